#pragma once
// The CATIA link: builds the board, component bodies, assemblies and drawings in CATIA and
// compares and moves assembly components. The entry routine creates one object at every run.
//
// The link reaches CATIA through its automation (platform/catia/ca_automation.h). The export's
// connection test through the MCAD link contract still refuses: the operations that build the
// board come later; the link's documents, planes, sketches, constraints and colours work.

#include <QString>
#include <array>

#include "mcad/mcad_link.h"
#include "platform/catia/ca_automation.h"
#include "shell/sinks.h"

class cls_CA : public UnreachableMcadLink {
 public:
  // Creating the link does nothing else: it connects to CATIA only when a job asks for it.
  cls_CA();

  QString SystemName() const override { return QStringLiteral("CATIA"); }

  // Colours the object with a decimal colour text (red in the low byte); an empty text leaves
  // it as it is. Failures of single calls are ignored.
  void SetColor(ICaObject* oObj, const QString& sColor);

 protected:
  QString ConnectingText() const override;
  QString RefusalText(bool bOnlyLoadedSW) const override;

  // The running CATIA, the board documents and the last component model part.
  ICaApplication* CatiaApp = nullptr;
  ICaProductDocument* AsmDoc = nullptr;
  ICaDocument* BoardDoc = nullptr;
  std::array<ICaDocument*, 17> ElemDocs{};
  ICaPartDocument* ModelPartDoc = nullptr;
  // Sketch axis data: origin, first direction, second direction.
  std::array<double, 9> SketchAxes{0, 0, 0, 1, 0, 0, 0, 1, 0};

  // New documents, from the template when it is a valid one of the kind. A part has its origin
  // planes hidden and closes the last model part. Nothing when none could be made (product and
  // drawing say so).
  ICaPartDocument* NewPartDoc(const QString& sTemplate);
  ICaProductDocument* NewProductDoc(const QString& sTemplate);
  ICaDrawingDocument* NewDrawingDoc(const QString& sTemplate);
  // Asks the user for the board document's file name and saves it there; the saved full name,
  // or "" (and the stop flag set) when the user gave none or the save failed.
  QString SaveDocAs(ICaDocument*& oDoc, StatusLabel* lblStatus);
  // Saves a component model part into the ComponentsPCB folder under sName, replacing an older
  // file (closed first when CATIA holds it open); the older file comes back when the save fails.
  void SavePart(ICaDocument*& oDoc, const QString& sName, const QString& sPartNumber);
  // A sketch named "Эскиз " & sName on the plane in the part's first body, open for edition;
  // its 2D factory.
  ICaFactory2D* CreateSketch(ICaPartDocument*& oPartDoc, ICaObject*& oPlane, ICaSketch*& oSketch,
                             const QString& sName);
  // A hidden plane at dOffset mm from the base plane (the XY origin plane when none is given;
  // the caller gets that reference back).
  ICaHybridShape* CreateOffsetPlane(ICaPartDocument*& oPartDoc, ICaObject*& oBasePlane,
                                    const QString& sName, double dOffset);
  ICaReference* MainBodyReference(ICaPart* oPart);
  // A hidden distance 0 between the same plane of two instances of the product.
  ICaConstraint* ConstraintTwoPlanes(ICaProduct* oProduct, const QString& sInst1,
                                     const QString& sInst2, const QString& sPlane);
  // A hidden coincidence of the nearest ends of two sketch lines; nothing when a line is missing.
  ICaConstraint* ConstraintTwoPoins(ICaConstraints* oConstraints, ICaLine2D* oLine1,
                                    ICaLine2D* oLine2);
  void SetObjectVisibility(ICaObject* oObj, int nShow);
  // Errors go to the caller.
  void SetPartNumber(ICaDocument* oPartDoc, const QString& sPartNumber);
  // "Top" in any case: camera 6, side 0, +1; "Bottom": camera 7, side 1, -1; other captions
  // leave the three as they are.
  static void LayerSideInfo(const QString& sCaption, int& nCamera, int& nSide, double& dDirection);
  // Errors go to the caller.
  void SetStandardView(int nCamera);

 private:
  // The application, raising an automation error when there is none.
  ICaApplication& Ca() const;
};

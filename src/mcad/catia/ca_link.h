#pragma once
// The CATIA link: builds the board, component bodies, assemblies and drawings in CATIA and
// compares and moves assembly components. The entry routine creates one object at every run.
//
// The link reaches CATIA through its automation (platform/catia/ca_automation.h); the export
// reaches the link through the MCAD link contract, whose connection test is IsCAOpen.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "mcad/mcad_link.h"
#include "model/board_model.h"
#include "model/component_pcb.h"
#include "model/entity.h"
#include "model/polygon.h"
#include "platform/catia/ca_automation.h"
#include "shell/element_layers.h"
#include "shell/sinks.h"

class cls_CA : public UnreachableMcadLink {
 public:
  // Creating the link does nothing else: it connects to CATIA only when a job asks for it.
  cls_CA();

  QString SystemName() const override { return QStringLiteral("CATIA"); }
  // The files of every document CATIA holds open (a document never saved has none); whether the
  // one of a file is saved; its closing (the link lets go of it where it holds it).
  QStringList OpenDocumentFiles() override;
  bool HoldsOneDocumentOfAName() const override { return true; }
  bool DocumentSaved(const QString& path) override;
  bool CloseDocument(const QString& path) override;

  // Connects to the running CATIA, or starts one; false (after "Не удалось подключиться к
  // CATIA.") when neither works, or at once when a stop is requested.
  bool IsCAOpen(StatusSink* pnStatus = nullptr);
  bool IsOpen(StatusSink* pnStatus, bool) override { return IsCAOpen(pnStatus); }
  // The board part (or the composite board product) saved where the user chose; none when
  // nothing was saved.
  std::optional<McadDocumentRef> CreatePlate(const PlateArgs& args) override;
  // The board part, then the component bodies grown in the components' part; the 3D text
  // arguments are not used.
  void CreateMonolith(const MonolithArgs& args) override;

  // Colours the object with a decimal colour text (red in the low byte); an empty text leaves
  // it as it is. Failures of single calls are ignored.
  void SetColor(ICaObject* oObj, const QString& sColor);

  // The board assembly (ca_assembly.cpp): a new product with the board document and the
  // checked components of both sides placed from their model files (missing models made from
  // the outlines first), tied to the loaded ECAD file and saved in McadOutputFolder; or the
  // product active in CATIA updated (replacing or only adding). No 3D attribute texts.
  void CreateUpdateAssembly(const AssemblyArgs& args) override;
  // The part number of a model file open in CATIA; "" when it is not open.
  QString PartNumber(const QString& ffn) override { return GetPartNumber(ffn); }
  QString GetPartNumber(const QString& ffn);
  // Nothing: CATIA's macro entry point.
  void CATMain() {}
  // The designator of an instance description "ECAD_REF_DES R12 ..." (also with the side text
  // before it, "ECAD_REF_DES TOP   R12"); "" without the marker.
  static QString RefDesFromDescription(const QString& sText);

  // Read-back and move (ca_occurrences.cpp): compares the instances of the active product built
  // from the loaded file with the top and bottom components (marking the moved ones), or moves
  // them to the board positions; the number found displaced or moved.
  int OccurrencesQueryOrModify(const OccurrencesArgs& args) override;

  // Drawings and notes (ca_drawings.cpp): three views of the board document, the composite
  // board or the assembly in a row, on a sheet fitted to them when there is no template; notes
  // with the designators and values of one side on a view of the active drawing.
  void CreateDrawingViews(const DrawingViewsArgs& args) override;
  void AttrToDrawView(const AttrToDrawViewArgs& args) override;

 protected:
  QString ConnectingText() const override;
  QString RefusalText(bool bOnlyLoadedSW) const override;

  // What the running member reads of the board, the settings and the program
  // (mcad/export_context.h): the context its arguments gave, else the program's.
  LinkContext Ctx;
  // The running CATIA, the board documents and the last component model part.
  ICaApplication* CatiaApp = nullptr;
  ICaProductDocument* AsmDoc = nullptr;
  ICaDocument* BoardDoc = nullptr;
  std::array<ICaDocument*, 17> ElemDocs{};
  ICaPartDocument* ModelPartDoc = nullptr;
  // The plane on which the features of each element stand in its document.
  std::array<ICaObject*, 17> ElemBasePlanes{};
  // Sketch axis data: origin, first direction, second direction.
  std::array<double, 9> SketchAxes{0, 0, 0, 1, 0, 0, 0, 1, 0};

  // New documents, from the template when it is a valid one of the kind. A part has its origin
  // planes hidden and closes the last model part. Nothing when none could be made (product and
  // drawing say so).
  ICaPartDocument* NewPartDoc(const QString& sTemplate);
  ICaProductDocument* NewProductDoc(const QString& sTemplate);
  ICaDrawingDocument* NewDrawingDoc(const QString& sTemplate);
  // Asks the user for the board document's file name and saves it there; the saved full name,
  // or "" (and the stop flag set) when the user gave none or the save failed. `mayTake`, when
  // given, is asked with the name picked before anything is written: false (it has said why)
  // leaves the document unsaved.
  QString SaveDocAs(ICaDocument*& oDoc, StatusLabel* lblStatus,
                    const std::function<bool(const QString& file)>& mayTake = {});
  // Saves a component model part into the ComponentsPCB folder under sName, replacing an older
  // file (closed first when CATIA holds it open); the older file comes back when the save fails.
  void SavePart(ICaDocument*& oDoc, const QString& sName, const QString& sPartNumber);
  // A STEP model imported into a new part document (Documents.Open) saved as partPath, a file of
  // the ComponentsPCB folder (SavePart), and closed; true when saved.
  bool ImportStepModel(const QString& stepPath, const QString& partPath);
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
  ICaConstraint* ConstraintTwoPoins(ICaConstraints* oConstraints, ICaCurve2D* oLine1,
                                    ICaCurve2D* oLine2);
  void SetObjectVisibility(ICaObject* oObj, int nShow);
  // Errors go to the caller.
  void SetPartNumber(ICaDocument* oPartDoc, const QString& sPartNumber);
  // "Top" in any case: camera 6, side 0, +1; "Bottom": camera 7, side 1, -1; other captions
  // leave the three as they are.
  static void LayerSideInfo(const QString& sCaption, int& nCamera, int& nSide, double& dDirection);
  // Errors go to the caller.
  void SetStandardView(int nCamera);

  // Outlines, polygons and extrusion (ca_outlines.cpp).
  // A pad or pocket of the sketch, named and coloured: by the two lengths, or from the sketch up
  // to the plane when one is given. Failing calls are skipped; nothing when no feature was made.
  ICaPrism* ExtrudeFeature(ICaSketch*& oSketch, const QString& sName, const QString& sColor,
                           bool bPad, StatusLabel* lblStatus, int nOrientation, double dLength1,
                           double dLength2, ICaObject* oLimitPlane);
  // Updates the part; on an update error the feature is deactivated, the part updated once more
  // and the result is false.
  bool UpdatePartInWork(ICaPartDocument*& oPartDoc, ICaObject* oFeature);
  // Draws the checked entities into the sketch of the factory, the ends of each closed contour
  // joined by coincidences; false when CATIA gave no line, arc or circle for one of them.
  bool DrawOutlines(ICaFactory2D* oFactory, const EntityArray& arrEntities);
  // Whether the feature named sName stands whole once grown and updated: a feature CATIA did not
  // make, or that its update left out, is said as "Не могу выдавить <name>.", one whose sketch
  // lacks what was drawn into it as "Эскиз <name> нарисован не полностью.", each as the message
  // of a failed step.
  bool GrownWhole(const QString& sName, const ICaPrism* feature, bool updated, bool drawnWhole);
  // The contours sketched on the base plane and grown up to the height plane (made at dHeight
  // when none is given, and handed back); nothing when the feature could not be built, which
  // the caller says. A feature grown from a sketch that lacks a contour's piece is said here.
  ICaPrism* ExtrudeOutline(const EntityArray& arrEntities, ICaPartDocument*& oPartDoc,
                           ICaObject*& oBasePlane, ICaObject*& oHeightPlane, const QString& sName,
                           const QString& sColor, StatusLabel* lblStatus, bool bPad,
                           double dHeight);
  // One layer of pours, polygons or mask windows with their cut-outs and drawn outlines.
  void CreatePolygons(const PolygonArray& arrPolygons, ICaPartDocument*& oPartDoc,
                      ICaObject* oBasePlane, const QString& sPlaneName, const QString& sCaption,
                      const QString& sColor, bool bPad, StatusLabel* lblStatus);

  // Tracks and silkscreen (ca_tracks.cpp). A strip is sketched as its closed outline (SlotLAC),
  // so that the pad has the strip's width.
  // One layer of strips with its height plane; mode "0" by layer, "1" by piece. Errors go to the
  // caller.
  void CreateWires(const EntityArray& arrEntities, ICaPartDocument*& oPartDoc,
                   ICaObject*& oBasePlane, const QString& sPlaneName, const QString& sCaption,
                   const QString& sMode, const QString& sColor, int nSide,
                   const ComponentArray& arrComps, StatusLabel* lblStatus);
  // Up to 50 disjoint strips of the layer and the components' silk per sketch and pad.
  void ExtrudeSlotsByLayer(const EntityArray& arrEntities, ICaPartDocument*& oPartDoc,
                           ICaObject* oBasePlane, ICaObject* oHeightPlane, const QString& sCaption,
                           const QString& sColor, int nSide, const ComponentArray& arrComps,
                           StatusLabel* lblStatus);
  // Errors go to the caller; false when a strip's outline was not drawn whole.
  bool DrawSlots(const EntityArray& arrGroup, ICaFactory2D* oFactory, StatusLabel* lblStatus);
  // One sketch and pad per strip, then per silk line of each checked component; nothing with an
  // empty colour.
  void CreateSlotsByPiece(const EntityArray& arrEntities, ICaPartDocument*& oPartDoc,
                          ICaObject* oBasePlane, ICaObject* oHeightPlane, const QString& sCaption,
                          const QString& sColor, int nSide, const ComponentArray& arrComps,
                          StatusLabel* lblStatus);
  void ExtrudeSlotsByPiece(const EntityArray& arrEntities, ICaPartDocument*& oPartDoc,
                           ICaObject* oBasePlane, ICaObject* oHeightPlane, const QString& sName,
                           const QString& sColor, int nSide, StatusLabel* lblStatus);

  // Holes and plating (ca_holes.cpp). Planes are found by name among the hybrid shapes of the
  // part's first body.
  ICaObject* PlaneByName(ICaPartDocument* oPartDoc, const QString& sName);
  // The checked holes of the chosen hole elements (only those touching the flagged kinds of
  // items of sPlane1's side when any kind is flagged), pocketed from sPlane1 up to sPlane2.
  void CreateHoles(ICaPartDocument*& oPartDoc, const ElementSwitches& bElemExtr,
                   const std::array<QString, kElementCount>& sArrColor, const QString& sPlane1,
                   const QString& sPlane2, StatusLabel* lblStatus, bool bCPads, bool bVPads,
                   bool bWires, bool bPours, bool bPolys, bool bBlindOnly);
  // One hole class in groups of up to 100 holes of one diameter (blind holes only with bBlind).
  void ExtrudeHoles(const HoleTable& arrHoles, ICaPartDocument*& oPartDoc, const QString& sColor,
                    const QString& sPlane1, const QString& sPlane2, StatusLabel* lblStatus,
                    bool bBlind);
  // Groups of equal holes from the first plane up to the second: pockets, or with a plating
  // thickness pads of rings (discs where the plating fills the hole). Errors are reported under
  // the procedure's name.
  void ExtrudeHoleGroups(const QString& sProcedure, const HoleTable& arrHoles,
                         ICaPartDocument*& oPartDoc, const QString& sPlane1, const QString& sPlane2,
                         const QString& sColor, StatusLabel* lblStatus, bool bBlind,
                         double dPlating);
  // The plating of every checked hole of each class whose plating is thicker than 0.
  void MetallizeHoles(ICaPartDocument*& oDoc, const QString& sPlane1, const QString& sPlane2,
                      const std::array<QString, kElementCount>& sArrColor, StatusLabel* lblStatus);
  // Rings dThick mm thick (discs where they fill the hole) between the two planes.
  void ExtrudeHolesMetall(const HoleTable& arrHoles, ICaPartDocument*& oDoc, const QString& sPlane1,
                          const QString& sPlane2, const QString& sColor, double dThick,
                          StatusLabel* lblStatus);

  // Component pads, via pads and components as simple bodies (ca_bodies.cpp).
  // Mode "0" by layer (up to 100 equal items per sketch and pad), "1" by piece; errors go to the
  // caller.
  void CreateSimpleFeatures(const ComponentArray& arrComps, ICaPartDocument*& oPartDoc,
                            ICaObject*& oBasePlane, const QString& sCaption, const QString& sColor,
                            const QString& sMode, StatusLabel* lblStatus, ICaObject*& oHeightPlane,
                            const QString& sPlaceOn, double dValue);
  // A group that fails is left as far as it got, unreported; the next group follows.
  void ExtrudeSimpleFeaturesByLayer(const ComponentArray& arrComps, ICaPartDocument*& oPartDoc,
                                    ICaObject*& oBasePlane, const QString& sCaption,
                                    const QString& sColor, const QString& sPlaceOn,
                                    ICaObject*& oHeightPlane, StatusLabel* lblStatus);
  void ExtrudeSimpleFeaturesByPiece(const ComponentArray& arrComps, ICaPartDocument*& oPartDoc,
                                    ICaObject*& oBasePlane, const QString& sCaption,
                                    const QString& sColor, const QString& sPlaceOn,
                                    ICaObject*& oHeightPlane, StatusLabel* lblStatus,
                                    double dValue);
  // One body (a pocket when dValue is not 0); bLibrary draws it in footprint coordinates without
  // its mounting offset.
  void ExtrudeSimpleFeature(clsComponentPCB* oComp, ICaPartDocument*& oPartDoc,
                            ICaObject*& oBasePlane, bool bLibrary, const QString& sCaption,
                            int nSide, StatusLabel* lblStatus, double dValue,
                            const QString& sPlaceOn, const QString& sColor,
                            ICaObject*& oHeightPlane);
  // The item's circle, or its four lines joined end to end; false when CATIA gave no circle or
  // line for it. Errors go to the caller.
  bool DrawSimpleOutline(clsComponentPCB& oComp, ICaFactory2D* oFactory, bool bLibrary,
                         double dValue);
  // 0 gives 1; 1 and any other value give 0.
  static int InvertFlag(int nSide);

  // The board part (ca_board.cpp): the board document kept after the save, or nothing.
  ICaDocument* CreatePlate(const ElementSwitches& bElemExtr,
                           const std::array<QString, kElementCount>& sArrColor,
                           const QString& sTemplatePlate, const QString& sTemplateAsse, bool bCPCB,
                           bool bCopperOneFile, bool bElemTopOneFile, bool bElemBotOneFile,
                           StatusLabel* lblStatus1, StatusLabel* lblStatus2, bool bCopyModels,
                           bool bEmptyCompsPCB);
  // One element step of the board part in the element's document on its base plane; the holes
  // of a part of its own follow its features.
  void GrowElement(int i, const ElementSwitches& bElemExtr,
                   const std::array<QString, kElementCount>& sArrColor, bool bOwnDoc,
                   StatusLabel* lblStatus);
  // The part document of element i; nothing when there is none.
  ICaPartDocument* ElemPart(int i) const;

  // The composite board (ca_composite.cpp): the parts saved into the folder, inserted into the
  // product and held on the substrate; the product document.
  ICaDocument* CreateCPCB(const QString& sFolder, ICaDocument* oProductDoc,
                          ICaPartDocument* oTElemDoc, ICaPartDocument* oBElemDoc,
                          ICaPartDocument* oCopperDoc, ICaPartDocument* oHolesMetallDoc,
                          StatusLabel* lblStatus);
  // Holes through the composite board product from each sketch of the holes part, cutting every
  // instance but the mask, silkscreen, component and hole parts; not called by the board part.
  void CreateAssemblyHoles(ICaProductDocument* oProductDoc, ICaPartDocument* oHolesPart,
                           StatusLabel* lblStatus);
  // Saves one part into the folder for the composite board; its path joins the file list.
  bool PrepareForInsert(ICaPartDocument* oPartDoc, const QString& sName, const QString& sFolder,
                        QStringList& Files, StatusLabel* lblStatus);

  // Assembly steps. InsertComponents takes CreateUpdateAssembly's values.
  void InsertComponents(const AssemblyArgs& a);
  // The file of a new board assembly in the folder: the ECAD file's name with every ".pcb" taken
  // out (letter case ignored), ".CATProduct".
  QString NewAssemblyPath(const QString& folder) const;
  // The document CATIA holds open under the path (compared without case, either separator);
  // none when closed or for an empty path.
  ICaDocument* OpenDocument(const QString& path);
  // The names of the files of a job whose new board document goes to `file` (and, with
  // newAssembly, whose new product goes beside it) are freed before it saves anything
  // (FreeNamesOfJob): false, said and with the stop request, when they stay held. Outside a job
  // a document of the new product's path open (the product of an earlier export of the board)
  // refuses it at once with the save message: it cannot be replaced.
  bool JobNamesFree(const QString& file, bool newAssembly, bool bCopyModels);
  // The board document as the first instance of AsmDoc, "Плата печатная", named after the
  // document; false (and the stop flag set) when it could not be inserted.
  bool InsertBoardIntoAssembly();
  // One instance of the model file at its place, with its name, designator description and,
  // with bFix, a hidden fix constraint; false when the file was not inserted.
  bool AssemblyComponentAdd(const QString& sModelPath, const QString& sRefDes,
                            const QString& sInstName, bool bFix, double dX, double dY, double dZ,
                            double dRot, double dSide);
  // The 12 values of a component at (dX, dY, dZ) turned by dRot, on the top (dSide > 0) or the
  // bottom (turned over as the board's source wants).
  CaPosition ComponentTransform(double dX, double dY, double dZ, double dRot, double dSide) const;
  // Parts for the components whose model is missing, saved into the ComponentsPCB folder.
  void Create3DComponents(const QString& sTemplatePart, bool bCopyModels, StatusLabel* lblStatus1,
                          StatusLabel* lblStatus2);
  // The ComponentsPCB folder the made models go into: made again when the board part's step
  // removed it while it was empty; when none is chosen (an update without copied models), the
  // one beside the product, else beside the board document.
  void MakeSureOfComponentsFolder();
  // The product's string parameter sName set to EcadFileName (made when missing); one CATIA did
  // not keep is said as a failed step.
  void SetStringParameter(ICaProduct* oProduct, const QString& sName, const QString& sValue);
  // Replace mode: the instances of checked board components taken out of AsmDoc; their number.
  int RemoveReplacedComponents(StatusLabel* lblStatus1, StatusLabel* lblStatus2);
  // The notes of one side's components on the view; their number.
  int AttrsAdd(ICaDrawingView* oView, const ComponentArray& arrComp, double dSide, bool bRefDes,
               bool bValue, const QString& sAttrPos, const QString& sFontSize,
               StatusLabel* lblStatus, bool bOnlyInSideView, double dUnit, double dCx, double dCy,
               double dShiftX, double dShiftY, double dMinX, double dMinY, double dMaxX,
               double dMaxY, double dRadius);

 private:
  // One run of CreatePlate with its documents, switches and steps (ca_board.cpp).
  class PlateRun;
  // The application, raising an automation error when there is none.
  ICaApplication& Ca() const;
};

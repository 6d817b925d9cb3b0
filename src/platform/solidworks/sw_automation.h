#pragma once
// SolidWorks automation as the SolidWorks link uses it: the application, its documents (part,
// assembly, drawing) with their view, extension, selection and sketch managers, features, sketches
// and reference planes. Only the members the link calls are here, in the shapes it calls them;
// members the link names by their effect carry a name saying that effect. Lengths are metres,
// angles radians. A refused call raises AutomationError (platform/automation_error.h);
// an object that is not there is nullptr.
//
// Objects are owned by the application: a pointer stays valid until the program ends.

#include <QObject>
#include <QString>
#include <QVector>
#include <memory>

#include "platform/automation_error.h"

// Document types as SolidWorks numbers them.
namespace SwDocType {
constexpr int None = 0;
constexpr int Part = 1;
constexpr int Assembly = 2;
constexpr int Drawing = 3;
}  // namespace SwDocType

// What ISwModelDoc::Save gives for an untitled document whose save dialog was left without a file
// name: nothing was tried, where the other non-zero results are saves that failed.
constexpr long kSwSaveNoFileName = 4;

// Anything the automation hands out; the link asks for the kind it expects with dynamic_cast,
// as automation clients ask an object for another of its interfaces.
class ISwObject {
 public:
  virtual ~ISwObject() = default;
};

class ISwFeature : public virtual ISwObject {
 public:
  virtual QString Name() = 0;
  // Raises AutomationError when another feature of the document has the name.
  virtual void SetName(const QString& name) = 0;
  // The feature's own object: a reference plane, a sketch, ...
  virtual ISwObject* GetSpecificFeature2() = 0;
  virtual bool Select(bool append) = 0;
  virtual bool DeSelect() = 0;
};

class ISwRefPlane : public virtual ISwObject {};

class ISwSketchSegment;

// A sketch is its feature too (dynamic_cast to ISwFeature).
class ISwSketch : public virtual ISwObject {
 public:
  // Its lines, arcs and circles (empty when it has none).
  virtual QVector<ISwSketchSegment*> GetSketchSegments() = 0;
};

class ISwModelView : public virtual ISwObject {
 public:
  virtual int FrameState() = 0;
  virtual void SetFrameState(int state) = 0;
};

// A callout shown at a selection; the link never passes one.
class ISwCallout;

class ISwModelDocExtension : public virtual ISwObject {
 public:
  // Selects the named entity of the type ("PLANE", "FACE", "SKETCH", "SKETCHREGION",
  // "SKETCHCONTOUR", "EXTSKETCHPOINT", ...); x, y, z in metres pick a face or a sketch region or
  // contour. append adds to the selection; mark tags the selected item. True when selected.
  virtual bool SelectByID2(const QString& name, const QString& type, double x, double y, double z,
                           bool append, int mark, ISwCallout* callout, int option) = 0;
  // Selects the objects in one request; the count selected.
  virtual int MultiSelect2(const QVector<ISwObject*>& objects, bool append, ISwObject* data) = 0;
};

class ISwSelectionMgr : public virtual ISwObject {
 public:
  // The selected object at index (1 = first); nullptr when there is none.
  virtual ISwObject* GetSelectedObject5(int index) = 0;
  // The selected object at index (1 = first) among those of the mark (-1: any mark): a sketch
  // segment as a segment, anything else as GetSelectedObject5 gives it.
  virtual ISwObject* GetSelectedObject6(int index, int mark) = 0;
  virtual ISwObject* CreateSelectData() = 0;
  // Whether picks in a sketch select its regions and contours.
  virtual void SetEnableContourSelection(bool on) = 0;
};

class ISwFeatureManager : public virtual ISwObject {
 public:
  virtual void SetEnableFeatureTree(bool on) = 0;
  // A boss of the selected sketch contours (or the selected sketch): end condition 0 blind by
  // the depth, 4 up to the plane selected with mark 1; two-sided unless single direction.
  // nullptr when nothing could be grown.
  virtual ISwFeature* FeatureExtrusion(bool singleDirection, bool flip, bool reverse,
                                       int endCondition1, int endCondition2, double depth1,
                                       double depth2, bool draft1, bool draft2, bool draftOutward1,
                                       bool draftOutward2, double draftAngle1, double draftAngle2,
                                       bool offsetReverse1, bool offsetReverse2,
                                       bool translateSurface1, bool translateSurface2, bool merge,
                                       bool useFeatureScope, bool useAutoSelect) = 0;
  // A cut of the same; it goes against the sketch plane's normal unless reversed.
  virtual ISwFeature* FeatureCut(bool singleDirection, bool flip, bool reverse, int endCondition1,
                                 int endCondition2, double depth1, double depth2, bool draft1,
                                 bool draft2, bool draftOutward1, bool draftOutward2,
                                 double draftAngle1, double draftAngle2, bool offsetReverse1,
                                 bool offsetReverse2, bool translateSurface1,
                                 bool translateSurface2, bool normalCut, bool useFeatureScope,
                                 bool useAutoSelect) = 0;
};

// A point of a sketch segment, in the sketch's own coordinates.
class ISwSketchPoint : public virtual ISwObject {
 public:
  virtual double X() = 0;
  virtual double Y() = 0;
  // Selects the point (data: selection data, nullptr for none). True when selected.
  virtual bool Select4(bool append, ISwObject* data) = 0;
};

// A line, arc or circle of a sketch. A circle has no end points (nullptr).
class ISwSketchSegment : public virtual ISwObject {
 public:
  virtual ISwSketchPoint* GetStartPoint2() = 0;
  virtual ISwSketchPoint* GetEndPoint2() = 0;
  virtual bool Select(bool append) = 0;
  virtual bool Select4(bool append, ISwObject* data) = 0;
  // Selects the segment with the mark; takes it out of the selection.
  virtual bool Select2(bool append, int mark) = 0;
  virtual bool DeSelect() = 0;
  // Construction geometry guides other entities (a text's baseline) and bounds no region.
  virtual bool ConstructionGeometry() = 0;
  virtual void SetConstructionGeometry(bool on) = 0;
};

// How a sketch text is written: character height (metres), width factor, slant (radians), the
// gap between lines (metres) and the spacing of characters as a factor.
class ISwTextFormat : public virtual ISwObject {
 public:
  virtual double CharHeight() = 0;
  virtual void SetCharHeight(double height) = 0;
  virtual double WidthFactor() = 0;
  virtual void SetWidthFactor(double factor) = 0;
  virtual double ObliqueAngle() = 0;
  virtual void SetObliqueAngle(double angle) = 0;
  virtual double LineSpacing() = 0;
  virtual void SetLineSpacing(double spacing) = 0;
  virtual double CharSpacingFactor() = 0;
  virtual void SetCharSpacingFactor(double factor) = 0;
};

// A text of a sketch. Its format comes as a copy that is given back to take effect.
class ISwSketchText : public virtual ISwObject {
 public:
  virtual ISwTextFormat* GetTextFormat() = 0;
  // useDocumentFormat: the document's own format replaces the one given. False when the text is
  // gone or the format is not one of this server's.
  virtual bool SetTextFormat(bool useDocumentFormat, ISwTextFormat* format) = 0;
};

class ISwSketchManager : public virtual ISwObject {
 public:
  // Opens a sketch on the selected plane or face, or closes the open one.
  virtual void InsertSketch(bool updateEditRebuild) = 0;
  // Whether new entities go straight into the sketch (no snapping, no inferred relations) and
  // whether they are shown as they are added.
  virtual bool AddToDB() = 0;
  virtual void SetAddToDB(bool on) = 0;
  virtual bool DisplayWhenAdded() = 0;
  virtual void SetDisplayWhenAdded(bool on) = 0;
  // New entities in the open sketch, left as the selection; nullptr when there is no open sketch
  // or the entity cannot be made.
  virtual ISwSketchSegment* CreateLine(double x1, double y1, double z1, double x2, double y2,
                                       double z2) = 0;
  // An arc from the start to the end through the third point.
  virtual ISwSketchSegment* Create3PointArc(double x1, double y1, double z1, double x2, double y2,
                                            double z2, double x3, double y3, double z3) = 0;
  virtual ISwSketchSegment* CreateCircleByRadius(double xc, double yc, double zc,
                                                 double radius) = 0;
  // A slot (creation type 0: straight, length type 0: centre to centre) of the width between
  // the two centres; its lines and end arcs are a closed contour of their own.
  virtual ISwObject* CreateSketchSlot(int creationType, int lengthType, double width, double x1,
                                      double y1, double z1, double x2, double y2, double z2,
                                      double x3, double y3, double z3, int direction,
                                      bool addDimension) = 0;
  virtual ISwObject* CreatePoint(double x, double y, double z) = 0;
  // The four sides of a rectangle, left selected: by two opposite corners (sides parallel to
  // the axes) or by three corners in turn. Empty when there is no open sketch or no area.
  virtual QVector<ISwSketchSegment*> CreateCornerRectangle(double x1, double y1, double z1,
                                                           double x2, double y2, double z2) = 0;
  virtual QVector<ISwSketchSegment*> Create3PointCornerRectangle(double x1, double y1, double z1,
                                                                 double x2, double y2, double z2,
                                                                 double x3, double y3,
                                                                 double z3) = 0;
  // An offset copy of the selected segments' chains at the distance: a positive distance grows a
  // closed chain outward. The selection stays. False when nothing selected can be offset.
  virtual bool SketchOffset2(double offset, bool bothDirections, bool chain, int capEnds,
                             int makeConstruction, bool addDimensions) = 0;
};

class ISwModelDoc : public virtual ISwObject {
 public:
  virtual QString GetPathName() = 0;  // empty until saved
  virtual QString GetTitle() = 0;
  virtual int GetType() = 0;
  virtual void SetVisible(bool visible) = 0;
  // nullptr while the document shows no window.
  virtual ISwModelView* ActiveView() = 0;
  virtual bool SetUserPreferenceToggle(int preference, bool on) = 0;
  virtual ISwModelDocExtension* Extension() = 0;
  virtual ISwSelectionMgr* SelectionManager() = 0;
  virtual ISwSketchManager* SketchManager() = 0;
  virtual ISwFeatureManager* FeatureManager() = 0;
  // Saves under the document's path; an untitled document asks for its file name. 0 saved;
  // kSwSaveNoFileName when no name was given; otherwise the save failed (SaveAs3's codes). A file
  // named in SolidWorks' own dialog that cannot be written raises AutomationError, whose
  // description names the file and why.
  virtual long Save() = 0;
  virtual void ClearSelection2(bool all) = 0;
  // The sketch open for editing; nullptr when none is.
  virtual ISwSketch* GetActiveSketch2() = 0;
  // A new reference plane at the offset from the selected plane (flip: on the other side);
  // nullptr when nothing fitting is selected.
  virtual ISwRefPlane* CreatePlaneAtOffset3(double offset, bool flip, bool lastFlag) = 0;
  // Properties of the selected feature: its colour, the optical values, whether it takes the
  // part's properties, suppression and its name. False when no feature is selected or the name
  // is taken.
  virtual bool SelectedFeatureProperties(int color, double ambient, double diffuse, double specular,
                                         double transparency, double glow, double emission,
                                         bool usePartProperties, bool suppressed,
                                         const QString& name) = 0;
  // Hides or shows the selected planes, sketches and points.
  virtual void HideSelectedEntities() = 0;
  virtual void ShowSelectedEntities() = 0;
  // Writes the document under the path; 0 when saved, else a failure code.
  virtual long SaveAs3(const QString& path, int version, int options) = 0;
  // What SolidWorks says of the document's last save that did not write its file: which file and
  // why ("Не удалось записать файл <file> (<why>)"); empty after a save that wrote it, or when it
  // says nothing.
  virtual QString LastSaveError() = 0;
  // Lets go of the document's file, so that the file can be deleted.
  virtual void ReleaseFile() = 0;
  // Whether the document has changes not saved to its file (an untitled document has).
  virtual bool GetSaveFlag() = 0;
  // Turns the view to a standard view (1 front, 2 back, 7 isometric, ...).
  virtual void ShowNamedView2(const QString& name, int viewId) = 0;
  virtual void ViewZoomTo2(double x1, double y1, double z1, double x2, double y2, double z2) = 0;
  virtual void ViewZoomtofit2() = 0;
  virtual ISwFeature* FeatureByName(const QString& name) = 0;
  // Adds a relation to the selected sketch entities ("sgMERGEPOINTS": the second point goes
  // onto the first).
  virtual void SketchAddConstraints(const QString& relation) = 0;
  // Deletes the selected sketch entities.
  virtual void EditDelete() = 0;
  // A circle in the open sketch, as the sketch manager's CreateCircleByRadius.
  virtual ISwSketchSegment* CreateCircleByRadius2(double xc, double yc, double zc,
                                                  double radius) = 0;
  // A line in the open sketch, left selected; nullptr without an open sketch or for a line
  // without length.
  virtual ISwSketchSegment* CreateLine2(double x1, double y1, double z1, double x2, double y2,
                                        double z2) = 0;
  // A text in the open sketch on the selected line (its baseline; without one, a level baseline
  // from the point), aligned 0 at its start, 1 centred, 2 at its end; flip 1 writes it mirrored
  // across the baseline, horizontal mirror 1 mirrored along it. Width factor and character
  // spacing in percent. nullptr without an open sketch.
  virtual ISwSketchText* InsertSketchText(double x, double y, double z, const QString& text,
                                          int alignment, int flip, int horizontalMirror,
                                          int widthFactor, int spacing) = 0;
};

class ISwFrame : public virtual ISwObject {
 public:
  // The main frame's window, as the program's event pump locks it.
  virtual QObject* GetHWnd() = 0;
};

class ISldWorks : public virtual ISwObject {
 public:
  virtual ISwModelDoc* ActiveDoc() = 0;
  // A new document from a template file; nullptr when none could be made.
  virtual ISwModelDoc* NewDocument(const QString& templateName, int paperSize, double width,
                                   double height) = 0;
  // A new part or assembly from the default template.
  virtual ISwModelDoc* NewPart() = 0;
  virtual ISwModelDoc* NewAssembly() = 0;
  // A new drawing: template choice 12 a custom template, 13 no template sheet.
  virtual ISwModelDoc* NewDrawing2(int templateChoice, const QString& templateName, int paperSize,
                                   double width, double height) = 0;
  // The default template of a document type for the paper.
  virtual QString GetDocumentTemplate(int docType, const QString& name, int paperSize, double width,
                                      double height) = 0;
  virtual void SetVisible(bool visible) = 0;
  // The open document of that path; nullptr when none.
  virtual ISwModelDoc* GetOpenDocumentByName(const QString& path) = 0;
  // Makes the document of that title active; nullptr (and errors set) when there is none.
  virtual ISwModelDoc* ActivateDoc2(const QString& title, bool silent, long& errors) = 0;
  virtual ISwFrame* Frame() = 0;
};

// The automation class "SldWorks.Application": attach to the running SolidWorks or start one.
class ISwApplicationClass {
 public:
  virtual ~ISwApplicationClass() = default;
  // The running SolidWorks; raises AutomationError when none runs.
  virtual ISldWorks* GetObject() = 0;
  // Starts SolidWorks; raises AutomationError when it cannot start.
  virtual ISldWorks* CreateObject() = 0;
};

// How the link reaches the class. The program installs the stand-in server; tests install their
// own. nullptr (the start) means SolidWorks is not installed: both calls are refused.
void InstallSolidWorksClass(std::shared_ptr<ISwApplicationClass> cls);
ISwApplicationClass* SolidWorksClass();

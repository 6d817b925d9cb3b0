#pragma once
// SolidWorks automation as the SolidWorks link uses it: the application, its documents (part,
// assembly, drawing) with their view, extension, selection and sketch managers, features, sketches
// and reference planes. Only the members the link calls are here, in the shapes it calls them;
// members the link names by their effect carry a name saying that effect. Lengths are metres,
// angles radians. A refused call raises AutomationError (platform/cad_standin/failure_plan.h);
// an object that is not there is nullptr.
//
// Objects are owned by the application: a pointer stays valid until the program ends.

#include <QObject>
#include <QString>
#include <memory>

#include "platform/cad_standin/failure_plan.h"

// Document types as SolidWorks numbers them.
namespace SwDocType {
constexpr int None = 0;
constexpr int Part = 1;
constexpr int Assembly = 2;
constexpr int Drawing = 3;
}  // namespace SwDocType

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
};

class ISwRefPlane : public virtual ISwObject {};

// A sketch is its feature too (dynamic_cast to ISwFeature).
class ISwSketch : public virtual ISwObject {};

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
};

class ISwSelectionMgr : public virtual ISwObject {
 public:
  // The selected object at index (1 = first); nullptr when there is none.
  virtual ISwObject* GetSelectedObject5(int index) = 0;
};

class ISwSketchManager : public virtual ISwObject {
 public:
  // Opens a sketch on the selected plane or face, or closes the open one.
  virtual void InsertSketch(bool updateEditRebuild) = 0;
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
  // Lets go of the document's file, so that the file can be deleted.
  virtual void ReleaseFile() = 0;
  // Turns the view to a standard view (1 front, 2 back, 7 isometric, ...).
  virtual void ShowNamedView2(const QString& name, int viewId) = 0;
  virtual void ViewZoomTo2(double x1, double y1, double z1, double x2, double y2, double z2) = 0;
  virtual void ViewZoomtofit2() = 0;
  virtual ISwFeature* FeatureByName(const QString& name) = 0;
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

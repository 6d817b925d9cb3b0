#pragma once
// SolidWorks automation for drawings, notes, configuration parameters, opened documents and
// pictures: what the model library services and the attribute notes of the SolidWorks link call.
// The objects of sw_automation.h offer these interfaces as further interfaces of theirs: a
// document is an ISwDocumentMore (a drawing also an ISwDrawingDoc), the application an
// ISwApplicationMore; the link asks with dynamic_cast. Configurations, rebuilds and closing are
// those of sw_automation_assembly.h. Lengths are metres, angles radians.

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

#include "platform/solidworks/sw_automation.h"
#include "platform/solidworks/sw_automation_assembly.h"

// The look of a note's characters (the document's format for notes, and a note's own).
class ISwNoteFormat : public virtual ISwObject {
 public:
  virtual double CharHeight() = 0;
  virtual void SetCharHeight(double metres) = 0;
  virtual double Escapement() = 0;  // the angle of the text
  virtual void SetEscapement(double radians) = 0;
  virtual QString TypeFaceName() = 0;
  virtual void SetTypeFaceName(const QString& name) = 0;
  virtual double LineSpacing() = 0;
  virtual void SetLineSpacing(double metres) = 0;
};

class ISwAnnotation : public virtual ISwObject {
 public:
  // Gives the annotation the text format (index 0: its first text; useDoc: the document's).
  virtual bool SetTextFormat(int index, bool useDoc, ISwNoteFormat* format) = 0;
  // Leader on or off and its kind; the note is left without one when the first flag is True.
  virtual bool SetLeader3(int style, int side, bool noLeader, bool smartArrow, bool multiJog,
                          bool underlined) = 0;
  virtual bool SetPosition(double x, double y, double z) = 0;
  // Adds the annotation to the selection with the mark.
  virtual bool Select2(bool append, int mark) = 0;
};

class ISwNote : public virtual ISwObject {
 public:
  virtual ISwAnnotation* GetAnnotation() = 0;
  // Where the text stands against its point (2: centred).
  virtual bool SetTextJustification(int justification) = 0;
  // The balloon around the text and its size (0, 0: none).
  virtual bool SetBalloon(int style, int size) = 0;
  // The box of the text on the sheet: x1, y1, z1, x2, y2, z2.
  virtual std::array<double, 6> GetExtent() = 0;
  virtual bool SetTextPoint(double x, double y, double z) = 0;
  virtual QString GetText() = 0;
};

// An arc of a detail circle: its centre and radius, and whether it closes on itself.
class ISwSketchArc : public virtual ISwObject {
 public:
  virtual ISwSketchPoint* GetCenterPoint2() = 0;
  virtual double GetRadius() = 0;
  virtual bool IsCircle() = 0;
};

class ISwDetailCircle : public virtual ISwObject {
 public:
  // The segments of the boundary: one arc (a circle) or lines (a sketched profile).
  virtual QVector<ISwSketchSegment*> GetSegments() = 0;
};

// A view of a drawing; the sheet itself is the view of type 1 before the drawing views.
class ISwView : public virtual ISwObject {
 public:
  virtual QString GetName2() = 0;
  virtual bool SetName2(const QString& name) = 0;
  // 1 sheet, 2 section, 3 detail, 4 projected, 7 named (from a model's named view), ...
  virtual int Type() = 0;
  virtual double ScaleDecimal() = 0;
  virtual void SetScaleDecimal(double scale) = 0;
  // The view's box on the sheet: x min, y min, x max, y max.
  virtual std::array<double, 4> GetOutline() = 0;
  // The view it was made from; nullptr for a view made from a model.
  virtual ISwView* GetBaseView() = 0;
  // A detail view's boundary; nullptr for other views.
  virtual ISwDetailCircle* GetDetailCircle() = 0;
  // The next view of the sheet; nullptr after the last.
  virtual ISwView* GetNextView() = 0;
  // Whether the view answers for its model (its model is loaded): only such views are measured,
  // looked for and selected.
  virtual bool IsLoaded() = 0;
  // The full path of the model it shows; empty for the sheet.
  virtual QString GetReferencedModelName() = 0;
  virtual std::array<double, 2> Position() = 0;
  virtual void SetPosition(double x, double y) = 0;
};

class ISwSheet : public virtual ISwObject {
 public:
  virtual QString GetName() = 0;
  virtual void GetSize(double& width, double& height) = 0;
  // The drawing views of the sheet, in order (empty when it has none).
  virtual QVector<ISwView*> GetViews() = 0;
};

// A drawing's own members.
class ISwDrawingDoc : public virtual ISwObject {
 public:
  virtual ISwSheet* GetCurrentSheet() = 0;
  virtual bool ActivateSheet(const QString& name) = 0;
  // The sheet as a view (type 1); its next view is the sheet's first drawing view.
  virtual ISwView* GetFirstView() = 0;
  // The view the user works in; nullptr when none is.
  virtual ISwView* ActiveDrawingView() = 0;
  // Makes the named view active; false when there is none of that name.
  virtual bool ActivateView(const QString& name) = 0;
  // A view of the model from its named view ("*Спереди", "*Bottom", ...) at the sheet point;
  // nullptr when the model cannot be opened or has no view of that name.
  virtual ISwView* CreateDrawViewFromModelView3(const QString& modelPath, const QString& viewName,
                                                double x, double y, double z) = 0;
  // A note with the text at the sheet's origin, in the selected drawing view (else the active
  // one); nullptr when none is made.
  virtual ISwNote* InsertNote(const QString& text) = 0;
};

// A block made of the selected sketch items; its feature carries its name.
class ISwSketchBlockDefinition : public virtual ISwObject {
 public:
  virtual ISwFeature* GetFeature() = 0;
};

class ISwMathPoint : public virtual ISwObject {
 public:
  virtual std::array<double, 3> ArrayData() = 0;
};

class ISwMathTransform;

class ISwMathUtility : public virtual ISwObject {
 public:
  virtual ISwMathPoint* CreatePoint(double x, double y, double z) = 0;
  // A transform of the 16 values (platform/solidworks/sw_automation_components.h); nullptr for
  // any other count.
  virtual ISwMathTransform* CreateTransform(const QVector<double>& data) = 0;
};

// Further members of every document.
class ISwDocumentMore : public virtual ISwObject {
 public:
  // The document's text format of a kind (0: notes).
  virtual ISwNoteFormat* GetUserPreferenceTextFormat(int kind) = 0;
  // The parameters of the configuration (the configuration manager's): parallel names and
  // values; false when it has none.
  virtual bool GetConfigurationParams(const QString& configuration, QStringList& names,
                                      QStringList& values) = 0;
  virtual QString ActiveConfigurationName() = 0;
  // Sets parameters (names like "$СВОЙСТВО@PartNo") of the configuration; false when refused.
  virtual bool SetConfigurationParams(const QString& configuration, const QStringList& names,
                                      const QStringList& values) = 0;
  // Draws the document's bodies again, shaded.
  virtual void GraphicsRedraw2() = 0;
  virtual void WindowRedraw() = 0;
  // The display mode of the active view (5: shaded with edges).
  virtual void SetDisplayMode(int mode) = 0;
  // Writes the window's picture as a Windows bitmap of the size; false when not written.
  virtual bool SaveBMP(const QString& path, int width, int height) = 0;
  virtual int GetSelectedObjectCount() = 0;
  // A block of the selected items at the insertion point; nullptr when nothing fits.
  virtual ISwSketchBlockDefinition* MakeSketchBlockFromSelected(ISwMathPoint* insertion) = 0;
};

// Further members of the application.
class ISwApplicationMore : public virtual ISwObject {
 public:
  // Opens a document file of the type (options 2: read-only); nullptr with errors set when it
  // cannot be opened. A document already open is given as it is.
  virtual ISwModelDoc* OpenDoc6(const QString& path, int type, int options,
                                const QString& configuration, long& errors, long& warnings) = 0;
  // Imports a model file of another format (STEP) into a new part named after the file, not yet
  // saved; nullptr with errors set when the file cannot be read.
  virtual ISwModelDoc* LoadFile4(const QString& path, const QString& argString, long& errors) = 0;
  virtual ISwMathUtility* GetMathUtility() = 0;
};

#pragma once
// SolidWorks on this platform: an in-process stand-in server behind the automation interfaces of
// sw_automation.h, with real state. The application holds documents (part, assembly, drawing)
// with path, title, type, frame state, visibility, user-preference toggles and a selection with
// marks. A part or assembly has a feature tree of unique names (standard planes, origin, planes
// parallel to the front one, sketches with segments, points and texts, bosses and cuts, folders,
// mates, blocks), configurations and, in an assembly, components; a drawing has sheets with views
// and notes. A document is saved as a readable text file (platform/cad_standin/text_document.h,
// format "solidworks") that reopens into the same objects.
//
// Once started, the server runs until the program ends (StandInLifetime); then it writes every
// unsaved document by its title: a drawing beside the model of its first view, the others into
// DATA/SolidWorks/unsaved. Every operation can be told to fail (failures) and is journaled.
//
// Coordinates: model space in metres. A sketch keeps its own coordinates: on a plane parallel to
// the front plane they are the model's X and Y, on flipped planes too: a flip only puts the
// plane on its base's other side.

#include <QHash>
#include <QMap>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/cad_standin/call_journal.h"
#include "platform/cad_standin/failure_plan.h"
#include "platform/cad_standin/profiles.h"
#include "platform/cad_standin/standin_lifetime.h"
#include "platform/cad_standin/text_document.h"
#include "platform/cad_standin/top_view_scene.h"
#include "platform/solidworks/sw_automation.h"
#include "platform/solidworks/sw_automation_assembly.h"
#include "platform/solidworks/sw_automation_components.h"
#include "platform/solidworks/sw_automation_drawing.h"
#include "platform/solidworks/sw_automation_sheets.h"

class SwDocument;
class SwApplication;

// The language SolidWorks runs in; it names the standard planes, the origin, new planes and
// untitled documents. Older English versions call the planes "Front", newer ones "Front Plane".
enum class SwLanguage { Russian, EnglishShort, English };

enum class SwFeatureKind { Plane, Origin, Sketch, Extrusion, Folder, Mate, Block };

class SwFeature : public ISwFeature {
 public:
  SwFeature(SwDocument* doc, SwFeatureKind kind, QString name)
      : doc_(doc), kind_(kind), name_(std::move(name)) {}
  QString Name() override;
  void SetName(const QString& name) override;
  ISwObject* GetSpecificFeature2() override { return this; }
  bool Select(bool append) override;
  bool DeSelect() override;

  SwFeatureKind kind() const { return kind_; }
  const QString& name() const { return name_; }
  SwDocument* doc() const { return doc_; }
  bool hidden = false;
  bool suppressed = false;
  int color = -1;        // red + 256 × green + 65536 × blue; -1 none
  bool deleted = false;  // taken out of its document: refuses to be renamed or selected

 protected:
  SwDocument* doc_;
  SwFeatureKind kind_;
  QString name_;
  friend class SwDocument;
};

// A plane parallel to the front one: a standard plane (front, top, right) or a plane at an
// offset from its base plane, on the base's other side when flipped.
class SwPlane : public SwFeature, public ISwRefPlane {
 public:
  enum class Standard { None, Front, Top, Right };
  SwPlane(SwDocument* doc, QString name) : SwFeature(doc, SwFeatureKind::Plane, std::move(name)) {}
  Standard standard = Standard::None;
  QString base;       // name of the base plane
  double offset = 0;  // metres, from the base
  bool flip = false;
  // Height above the front plane (metres) and whether its sketches see X mirrored (never: the
  // board's sides are drawn in the model's X, bottom texts turned by their own flags).
  double Z() const;
  bool Mirrored() const;
};

struct SwSketchSegment {
  ProfileCurve curve;
  bool construction = false;
  int id = 0;  // the sketch's own number of the segment, kept while others are deleted
};

// A text of a sketch: written from the point, or on a baseline from start to end (angle: its
// direction), in its format. Its region is the box over the baseline that its lines fill.
struct SwSketchText {
  SwSketchText() = default;
  SwSketchText(QString text_, QPointF at_, double height_, double angle_, QString font_)
      : text(std::move(text_)), at(at_), height(height_), angle(angle_), font(std::move(font_)) {}
  QString text;
  QPointF at;
  double height = 0;  // metres
  double angle = 0;   // radians
  QString font;
  QPointF start, end;      // the baseline, sketch coordinates
  int alignment = 0;       // 0 at the start, 1 centred, 2 at the end
  bool flip = false;       // mirrored across the baseline
  bool hMirror = false;    // mirrored along the baseline
  double widthFactor = 1;  // of the characters' width
  double charSpacing = 1;  // factor
  double oblique = 0;      // slant, radians
  double lineSpacing = 0;  // gap between lines, metres
  // The region's corners (sketch coordinates), counter-clockwise from the baseline's start;
  // empty for a text without lines or without a baseline length.
  QVector<QPointF> Region() const;
};

class SwSketch : public SwFeature, public ISwSketch {
 public:
  SwSketch(SwDocument* doc, QString name)
      : SwFeature(doc, SwFeatureKind::Sketch, std::move(name)) {}
  QString plane;     // the plane it is drawn on; empty on a face
  double faceZ = 0;  // on a face: its height (metres)
  QVector<SwSketchSegment> segments;
  QVector<QPointF> points;
  QVector<SwSketchText> texts;
  QVector<ISwSketchSegment*> GetSketchSegments() override;
  // Adds a segment under a new id; returns the id.
  int AddSegment(const ProfileCurve& curve, bool construction = false);
  // Index of the segment with the id in segments; -1 when it is gone.
  int IndexOf(int id) const;
  // The closed profiles of the non-construction segments (sketch coordinates); a poll given may
  // end the search (see ::FindProfiles).
  Profiles FindProfiles(OperationPoll* poll = nullptr) const;
  // Height of the sketch and whether X is mirrored against the model.
  double Z() const;
  bool Mirrored() const;
  QPointF ToModel(QPointF p) const;
  QPointF FromModel(QPointF p) const;
  // Writes the records of its segments, points and texts into a file's bytes. The lines written
  // last are kept with a copy of what they were made from and written again while the sketch
  // still holds exactly that.
  void WriteItems(TextDocumentBytes& out, const QString& lineEnd) const;

 private:
  int nextSegmentId_ = 0;
  struct SavedLines {
    QString name;
    QString lineEnd;
    QVector<SwSketchSegment> segments;
    QVector<QPointF> points;
    QVector<SwSketchText> texts;
    QByteArray lines;
    bool Holds(const SwSketch& s, const QString& lineEnd_) const;
  };
  mutable std::optional<SavedLines> saved_;
};

// A boss (material added) or a cut grown from a sketch: the whole sketch's profiles, or the
// regions and contours picked in it. End conditions: 0 blind (by depth), 4 up to a surface.
class SwExtrusion : public SwFeature {
 public:
  SwExtrusion(SwDocument* doc, QString name)
      : SwFeature(doc, SwFeatureKind::Extrusion, std::move(name)) {}
  bool boss = true;
  QString sketch;
  QVector<int> regions;   // region indices of the sketch's profiles
  QVector<int> contours;  // loop indices, each filled as its own area
  int endCondition1 = 0;
  int endCondition2 = 0;
  double depth1 = 0;  // metres
  double depth2 = 0;
  QString upToPlane;
  bool reverse = false;  // grows towards negative Z
  bool merge = true;     // a boss merged with the bodies it touches
};

// Folders, mates and blocks name what they hold; a mate has its type (0 coincident, 20 ...) and
// flip, a block its insertion point.
class SwGroupFeature : public SwFeature {
 public:
  SwGroupFeature(SwDocument* doc, SwFeatureKind kind, QString name)
      : SwFeature(doc, kind, std::move(name)) {}
  QStringList members;
  int mateType = 0;
  bool flip = false;
  QPointF at;
};

struct SwConfiguration {
  QString name;
  QString parent;
  QMap<QString, QString> parameters;
  QStringList suppressedComponents;  // instance names
  int options = 0;                   // the option code it was added with
};

struct SwComponent {
  QString path;
  QString instanceName;
  std::array<double, 16> transform{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  bool fixed = false;
  QString reference;
  bool excludeFromBOM = false;
  bool hidden = false;
  int id = 0;  // the document's own number of the component, kept while it is renamed
};

struct SwDrawingView {
  QString name;
  QString model;  // path of the model shown
  double scale = 1;
  QPointF at;  // on the sheet, metres
  int orientation = 1;
  // Drawings (sw_standin_drawing.cpp): 2 section, 3 detail, 4 projected, 7 a named view of a
  // model; the named view shown; the view it was made from (none for a model's view); the
  // model's extent in the view at scale 1 (metres); a detail view's boundary in its base view's
  // model metres; whether the view answers the query that admits it.
  int type = 7;
  QString namedView{};
  QString baseView{};
  double modelWidth = 0;
  double modelHeight = 0;
  QVector<ProfileCurve> detail{};
  bool loaded = true;
};

struct SwNote {
  QString text;
  QPointF at;
  QString view;  // the view it is attached to; empty on the sheet
  double height = 0;
  double angle = 0;
  // Its number in the drawing, font, justification (2 centred), balloon, leader and the point
  // of its text (sw_standin_drawing.cpp).
  int id = 0;
  QString font{};
  int justification = 0;
  int balloon = 0;
  bool leader = true;
  double lineSpacing = 0;
};

struct SwSheet {
  QString name;
  int paperSize = 12;
  double width = 0.42;
  double height = 0.297;
  // The scale new views take (sw_standin_sheets.cpp), template kind and projection.
  double scale = 1;
  int templateIn = 13;
  bool firstAngle = false;
  QVector<SwDrawingView> views;
  QVector<SwNote> notes;
};

// One selected item: a feature, a face at a point, a region or contour of a sketch, or the
// origin's point, with its mark.
struct SwSelected {
  QString type;  // the selection type it was selected with
  SwFeature* feature = nullptr;
  int index = -1;  // region or loop of a sketch; id of a sketch segment or its point
  int end = 0;     // a segment's point: 0 start, 1 end
  QPointF at;      // model point of a face pick
  double z = 0;
  int mark = 0;
  QString entity;  // an entity of a component, or a configuration or component, by its name;
                   // a drawing view or sheet
};

class SwModelView : public ISwModelView {
 public:
  int FrameState() override { return frameState; }
  void SetFrameState(int state) override { frameState = state; }
  int frameState = 1;
  int standardView = 0;  // last standard view shown
  bool zoomedToFit = false;
  std::array<double, 6> zoomWindow{};  // the last zoom window
  int displayMode = 0;
  int redraws = 0;
};

class SwDocument : public ISwModelDoc,
                   public ISwModelDocExtension,
                   public ISwSelectionMgr,
                   public ISwSketchManager,
                   public ISwFeatureManager,
                   public ISwModelDocConfigurations,
                   public ISwAssemblyDoc,
                   public ISwDocumentMore,
                   public ISwDrawingDoc,
                   public ISwAssemblyComponents,
                   public ISwFolderManager,
                   public ISwDrawingSheets {
 public:
  SwDocument(SwApplication* app, int type);
  ~SwDocument() override;

  // ISwDocumentMore and ISwDrawingDoc (sw_standin_drawing.cpp). The drawing members refuse in a
  // part or an assembly.
  ISwNoteFormat* GetUserPreferenceTextFormat(int kind) override;
  bool GetConfigurationParams(const QString& configuration, QStringList& names,
                              QStringList& values) override;
  QString ActiveConfigurationName() override;
  bool SetConfigurationParams(const QString& configuration, const QStringList& names,
                              const QStringList& values) override;
  void GraphicsRedraw2() override;
  void WindowRedraw() override;
  void SetDisplayMode(int mode) override;
  bool SaveBMP(const QString& path, int width, int height) override;
  int GetSelectedObjectCount() override;
  ISwSketchBlockDefinition* MakeSketchBlockFromSelected(ISwMathPoint* insertion) override;
  ISwSheet* GetCurrentSheet() override;
  bool ActivateSheet(const QString& name) override;
  ISwView* GetFirstView() override;
  ISwView* ActiveDrawingView() override;
  bool ActivateView(const QString& name) override;
  ISwView* CreateDrawViewFromModelView3(const QString& modelPath, const QString& viewName, double x,
                                        double y, double z) override;
  ISwNote* InsertNote(const QString& text) override;
  // ISwDrawingSheets (sw_standin_sheets.cpp).
  ISwView* CreateUnfoldedViewAt3(double x, double y, double z, bool notAligned) override;
  bool SetupSheet4(const QString& name, int paperSize, int templateIn, double scale1, double scale2,
                   bool firstAngle, const QString& templateName, double width, double height,
                   const QString& propertyViewName) override;
  bool NewSheet3(const QString& name, int paperSize, int templateIn, double scale1, double scale2,
                 bool firstAngle, const QString& templateName, double width, double height,
                 const QString& propertyViewName) override;
  QStringList GetSheetNames() override;
  ISwSheet* Sheet(const QString& name) override;
  int GetSelectedObjectType3(int index, int mark) override;
  int GetSelectedObjectCount2(int mark) override;
  void EditCopy() override;
  void Paste() override;
  bool DeleteSelection2(int options) override;
  // A drawing view or a sheet (as the view of type 1) as an automation object.
  ISwView* ViewObject(const QString& name, bool sheet);
  SwSheet* FindSheet(const QString& name);
  // The full path of the model a view shows (a path relative to the drawing made full).
  QString ModelOfView(const SwDrawingView& view) const;
  // The drawing's state: the current sheet (index), the active view's name, the number of the
  // last note; the named views of a model ("*" and the view's name in the server's
  // language) and the extent of a named view at scale 1 (metres; false for an unknown name).
  int currentSheet = 0;
  QString activeDrawingView;
  int notesMade = 0;
  QStringList NamedViews() const;
  bool NamedViewExtent(const QString& viewName, double& width, double& height) const;
  SwSheet* CurrentSheet();
  SwDrawingView* FindView(const QString& name, SwSheet** sheet = nullptr);
  SwNote* FindNote(int id, SwSheet** sheet = nullptr);
  // Building blocks for tests: a drawing view of a model's named view at the point and scale;
  // nullptr when the model cannot be read or has no such view.
  SwDrawingView* AddModelView(const QString& modelPath, const QString& viewName, QPointF at,
                              double scale);
  // Selects a drawing view or sheet by name, or a note by its number.
  bool SelectDrawingItem(const QString& type, const QString& name, int noteId, bool append,
                         int mark);
  bool SelectNoteObject(ISwNote* note);
  // An automation object the document hands out and owns until it ends.
  template <class T, class... A>
  T* Keep(A&&... args);

  // ISwModelDoc
  QString GetPathName() override;
  QString GetTitle() override;
  int GetType() override;
  void SetVisible(bool visible) override;
  ISwModelView* ActiveView() override;
  bool SetUserPreferenceToggle(int preference, bool on) override;
  // The document's managers; a failure plan can have each give nothing.
  ISwModelDocExtension* Extension() override;
  ISwSelectionMgr* SelectionManager() override;
  ISwSketchManager* SketchManager() override;
  ISwFeatureManager* FeatureManager() override;
  void ClearSelection2(bool all) override;
  ISwSketch* GetActiveSketch2() override;
  ISwRefPlane* CreatePlaneAtOffset3(double offset, bool flip, bool lastFlag) override;
  bool SelectedFeatureProperties(int color, double ambient, double diffuse, double specular,
                                 double transparency, double glow, double emission,
                                 bool usePartProperties, bool suppressed,
                                 const QString& name) override;
  void HideSelectedEntities() override;
  void ShowSelectedEntities() override;
  long SaveAs3(const QString& path, int version, int options) override;
  QString LastSaveError() override;
  void ReleaseFile() override;
  bool GetSaveFlag() override;
  void ShowNamedView2(const QString& name, int viewId) override;
  void ViewZoomTo2(double x1, double y1, double z1, double x2, double y2, double z2) override;
  void ViewZoomtofit2() override;
  ISwFeature* FeatureByName(const QString& name) override;
  // ISwModelDocExtension
  bool SelectByID2(const QString& name, const QString& type, double x, double y, double z,
                   bool append, int mark, ISwCallout* callout, int option) override;
  // ISwSelectionMgr
  ISwObject* GetSelectedObject5(int index) override;
  ISwObject* CreateSelectData() override;
  void SetEnableContourSelection(bool on) override;
  int MultiSelect2(const QVector<ISwObject*>& objects, bool append, ISwObject* data) override;
  // ISwFeatureManager
  void SetEnableFeatureTree(bool on) override;
  ISwFeature* FeatureExtrusion(bool singleDirection, bool flip, bool reverse, int endCondition1,
                               int endCondition2, double depth1, double depth2, bool draft1,
                               bool draft2, bool draftOutward1, bool draftOutward2,
                               double draftAngle1, double draftAngle2, bool offsetReverse1,
                               bool offsetReverse2, bool translateSurface1, bool translateSurface2,
                               bool merge, bool useFeatureScope, bool useAutoSelect) override;
  ISwFeature* FeatureCut(bool singleDirection, bool flip, bool reverse, int endCondition1,
                         int endCondition2, double depth1, double depth2, bool draft1, bool draft2,
                         bool draftOutward1, bool draftOutward2, double draftAngle1,
                         double draftAngle2, bool offsetReverse1, bool offsetReverse2,
                         bool translateSurface1, bool translateSurface2, bool normalCut,
                         bool useFeatureScope, bool useAutoSelect) override;
  void SketchAddConstraints(const QString& relation) override;
  void EditDelete() override;
  ISwSketchSegment* CreateCircleByRadius2(double xc, double yc, double zc, double radius) override;
  // ISwSketchManager
  void InsertSketch(bool updateEditRebuild) override;
  bool AddToDB() override;
  void SetAddToDB(bool on) override;
  bool DisplayWhenAdded() override;
  void SetDisplayWhenAdded(bool on) override;
  ISwSketchSegment* CreateLine(double x1, double y1, double z1, double x2, double y2,
                               double z2) override;
  ISwSketchSegment* Create3PointArc(double x1, double y1, double z1, double x2, double y2,
                                    double z2, double x3, double y3, double z3) override;
  ISwSketchSegment* CreateCircleByRadius(double xc, double yc, double zc, double radius) override;
  ISwObject* CreateSketchSlot(int creationType, int lengthType, double width, double x1, double y1,
                              double z1, double x2, double y2, double z2, double x3, double y3,
                              double z3, int direction, bool addDimension) override;
  ISwObject* CreatePoint(double x, double y, double z) override;
  bool SketchOffset2(double offset, bool bothDirections, bool chain, int capEnds,
                     int makeConstruction, bool addDimensions) override;

  // Assemblies and configurations (sw_standin_assembly.cpp).
  ISwConfiguration* GetConfigurationByName(const QString& name) override;
  ISwConfiguration* GetActiveConfiguration() override;
  QStringList GetConfigurationNames() override;
  bool ShowConfiguration2(const QString& name) override;
  bool DeleteConfiguration2(const QString& name) override;
  ISwConfiguration* AddConfiguration3(const QString& name, const QString& comment,
                                      const QString& alternateName, int options) override;
  ISwConfigurationManager* ConfigurationManager() override;
  bool DeleteSelection(bool confirm) override;
  void EditSuppress2() override;
  bool EditRebuild3() override;
  ISwComponent* AddComponent4(const QString& path, const QString& configuration, double x, double y,
                              double z) override;
  void UnfixComponent() override;
  ISwFeature* AddMate2(int mateType, int align, bool flip, double distance, double distanceUpper,
                       double distanceLower, double gearNumerator, double gearDenominator,
                       double angle, double angleUpper, double angleLower,
                       long& errorStatus) override;
  QVector<ISwComponent*> GetComponents(bool topLevelOnly) override;
  // Board assembly components (sw_standin_components.cpp).
  QVector<ISwComponent*> AddComponents3(const QStringList& paths, const QVector<double>& transforms,
                                        const QStringList& configurations) override;
  int GetComponentCount(bool topLevelOnly) override;
  void FixComponent() override;
  bool ReorderComponents(const QVector<ISwComponent*>& components, ISwFeature* folder,
                         int where) override;
  bool ForceRebuild3(bool topOnly) override;
  ISwFeature* InsertFeatureTreeFolder2(int type) override;
  // The folder holding the component (by instance name); nullptr when none does.
  SwGroupFeature* FolderOf(const QString& instanceName) const;
  // The configuration of the name (exact); nullptr when none.
  SwConfiguration* FindConfiguration(const QString& name);
  // The component of the instance name (letter case ignored) or of the id; nullptr when none.
  SwComponent* FindComponent(const QString& instanceName);
  SwComponent* ComponentById(int id);
  // Whether the component is suppressed in the active configuration.
  bool IsSuppressed(const SwComponent& c) const;
  // Rebuilds so far.
  int rebuilds = 0;

  // Sketch manager switches as SolidWorks starts with them; contour selection and the feature
  // tree's display.
  bool addToDB = false;
  bool displayWhenAdded = true;
  bool contourSelection = false;
  bool featureTree = true;
  // Segments and their points as automation objects (owned by the document).
  ISwSketchSegment* SegmentObject(SwSketch* sketch, int id);
  ISwSketchPoint* PointObject(SwSketch* sketch, int id, int end);
  // A segment's start (0) or end (1) point in sketch coordinates; false when the segment is gone
  // or is a circle.
  bool SegmentPoint(const SwSketch* sketch, int id, int end, QPointF& at) const;
  bool SelectSketchItem(const QString& type, SwSketch* sketch, int id, int end, bool append,
                        int mark = 0);
  // Segments taken out of the selection, made construction geometry or back; texts' formats.
  bool DeselectSketchItem(SwSketch* sketch, int id);
  bool SegmentConstruction(SwSketch* sketch, int id);
  void SetSegmentConstruction(SwSketch* sketch, int id, bool on);
  ISwTextFormat* TextFormatOf(SwSketch* sketch, int text);
  bool ApplyTextFormat(SwSketch* sketch, int text, bool useDocumentFormat, ISwTextFormat* format);
  ISwObject* GetSelectedObject6(int index, int mark) override;
  QVector<ISwSketchSegment*> CreateCornerRectangle(double x1, double y1, double z1, double x2,
                                                   double y2, double z2) override;
  QVector<ISwSketchSegment*> Create3PointCornerRectangle(double x1, double y1, double z1, double x2,
                                                         double y2, double z2, double x3, double y3,
                                                         double z3) override;
  ISwSketchSegment* CreateLine2(double x1, double y1, double z1, double x2, double y2,
                                double z2) override;
  ISwSketchText* InsertSketchText(double x, double y, double z, const QString& text, int alignment,
                                  int flip, int horizontalMirror, int widthFactor,
                                  int spacing) override;
  // The document's own text format for new sketch texts (character height in metres).
  double defaultCharHeight = 0.0035;

  // The server's own side: state for tests and for the operations to come.
  SwApplication* app() const { return app_; }
  // Closed by CloseDoc: the automation object stays, but every call on it fails as on a
  // released document.
  bool closed() const { return closed_; }
  int type() const { return type_; }
  const QString& path() const { return path_; }
  const QString& title() const { return title_; }
  bool readOnly() const { return readOnly_; }
  bool visible() const { return visible_; }
  SwModelView& view() { return view_; }
  const QMap<int, bool>& toggles() const { return toggles_; }
  const std::vector<std::unique_ptr<SwFeature>>& features() const { return features_; }
  SwFeature* Find(const QString& name) const;  // letter case ignored, as names are unique so
  SwPlane* FindPlane(const QString& name) const;
  SwSketch* FindSketch(const QString& name) const;
  SwPlane* StandardPlane(SwPlane::Standard which) const;
  QString OriginName() const;  // the origin feature's name
  const QVector<SwSelected>& selection() const { return selection_; }
  SwSketch* openSketch() const { return openSketch_; }
  int planesMade() const { return planesMade_; }
  QString language() const;

  QVector<SwConfiguration> configurations;
  QString activeConfiguration;
  QVector<SwComponent> components;
  QVector<SwSheet> sheets;
  // A body imported from a STEP file (LoadFile4): the file, kept in the document's file and read
  // again when it is opened, and the body seen from above (millimetres).
  QString importedFrom;
  QVector<TopViewArea> importedBody;

  // Building blocks for the link's later operations and for tests. Each refuses (nullptr,
  // false) a taken name or a missing reference.
  SwPlane* AddPlane(const QString& name, const QString& base, double offset, bool flip);
  SwSketch* AddSketch(const QString& name, const QString& plane);
  // A boss or cut of a sketch's regions (none given: every region of the sketch). Refused when
  // the sketch has nothing closed to grow or a region index is not there.
  SwExtrusion* AddExtrusion(const QString& name, const QString& sketch, bool boss, double depth1,
                            double depth2 = 0, bool reverse = false,
                            const QVector<int>& regions = {}, const QString& upToPlane = QString(),
                            int color = -1);
  SwGroupFeature* AddGroup(SwFeatureKind kind, const QString& name, const QStringList& members);
  // True when no other feature has the name (letter case ignored).
  bool IsNameFree(const QString& name, const SwFeature* except = nullptr) const;

  // The document as its file holds it, and back. Load throws TextDocumentError on a record it
  // cannot read.
  TextDocument ToText() const;
  void LoadText(const TextDocument& text);
  // The bytes of its file, as FormatTextDocument(ToText()) lays them out; a save of a large part
  // writes again the lines of the sketches that did not change since the last.
  QByteArray FileBytes() const;
  // The same, asking the poll as the records are laid out; nothing when the job was stopped.
  std::optional<QByteArray> FileBytes(OperationPoll& poll) const;
  // Saves under the document's path; an untitled document first asks for a file name through
  // the file dialog (cancelled: nothing saved, still no path). 0 when saved, as SaveAs3; a file
  // named in the dialog that cannot be written raises AutomationError naming it and why.
  long Save() override;
  // Not yet written, or changed since the file was written.
  bool IsUnsaved() const;
  // Writes the document to the file it holds when it changed since it was opened or saved and
  // the file shows less (or other), as its user saves it: no call of the links', nothing
  // journaled or planned to fail. A document that let go of its file, or was opened read-only, is
  // not written. `bytes`: its FileBytes(), when known already.
  void WriteOwnFile(std::optional<QByteArray> bytes = std::nullopt);
  // Whether WriteOwnFile may write it at all: it holds its file, not read-only, not closed.
  bool WritesOwnFile() const { return holdsFile_ && !readOnly_ && !closed_; }
  // The bodies seen from above (bosses and cuts in tree order), in millimetres.
  TopViewScene TopView() const;

 private:
  friend class SwApplication;
  friend class SwFeature;
  SwFeature* Adopt(std::unique_ptr<SwFeature> feature);
  // The records of its file in file order; a sketch's own records go to sketchItems, after the
  // sketch's.
  void EachRecord(const std::function<void(TextRecord&&)>& take,
                  const std::function<void(const SwSketch&)>& sketchItems) const;
  // Selections of components, configurations and the entities of components by qualified name
  // ("Point1@Origin@Board-1@Assem1"); false when the type is none of these.
  bool SelectAssemblyItem(const QString& name, const QString& type, bool append, int mark,
                          bool& selected);
  // The components' bodies through their transforms, added to an assembly's scene.
  void AddComponentAreas(TopViewScene& scene) const;
  int nextComponentId_ = 0;
  int matesMade_ = 0;
  void MakeStandardFeatures();
  bool Select(const SwSelected& item, bool append);
  bool SelectFace(double x, double y, double z, int mark, bool append);
  void SetPath(const QString& path);

  // A call on the document: journalled, refused on a closed one or by the failure plan.
  bool Call(const QString& name, const QStringList& args = {});
  // Whether a boss of the document (not suppressed) gives it a body to cut.
  bool HasBody() const;
  SwApplication* app_;
  bool closed_ = false;
  int type_;
  QString path_;
  QString title_;
  bool readOnly_ = false;
  // Why the last SaveAs3 wrote nothing; empty after a success or a failure a test planned.
  QString saveFailure_;
  QString lastSavePath_;  // the file the last SaveAs3 was to write
  // The document as it was when it was last opened or saved.
  QByteArray savedBytes_;
  // The size of its file when last formatted: the room the next one makes at once. The bytes of
  // the save before the last, whose memory the next save writes again (a large part is saved
  // many times; new memory for each save cost more than the writing).
  mutable qsizetype fileSize_ = 0;
  mutable QByteArray spare_;
  bool visible_ = true;
  bool holdsFile_ = false;
  // How the file it was opened from is written (encoding, line ends, comments), kept by a save.
  DocumentTextLayout layout_;
  SwModelView view_;
  QMap<int, bool> toggles_;
  std::vector<std::unique_ptr<SwFeature>> features_;
  // The features by their case-folded names: every name is unique regardless of letter case.
  QHash<QString, SwFeature*> byName_;
  void Rename(SwFeature* feature, const QString& name);
  // DeleteSelection2 in a part or an assembly: the selected sketches, bosses and cuts (options:
  // SwDeleteOption). Refuses all when a sketch holds a feature grown from it that is not taken
  // too, or when the selection holds anything else.
  bool DeleteSelectedFeatures(int options);
  // The features deleted: kept, so that the automation objects handed out stay valid.
  std::vector<std::unique_ptr<SwFeature>> deletedFeatures_;
  QVector<SwSelected> selection_;
  SwSketch* openSketch_ = nullptr;
  std::vector<std::unique_ptr<ISwObject>> sketchObjects_;
  std::vector<std::unique_ptr<ISwObject>> drawingObjects_;
  ISwSketchSegment* NewSegment(const ProfileCurve& curve);
  QVector<ISwSketchSegment*> NewRectangle(const std::array<QPointF, 4>& corners);
  SwExtrusion* ExtrudeSelection(bool boss, bool singleDirection, bool reverse, int endCondition1,
                                double depth1, double depth2, bool merge);
  int extrusionsMade_ = 0;
  int planesMade_ = 0;
  int sketchesMade_ = 0;
};

class SwApplication : public ISldWorks,
                      public ISwFrame,
                      public IHeldServer,
                      public ISwDocumentsApp,
                      public ISwApplicationMore,
                      public ISwMathUtility {
 public:
  SwApplication(QString dataFolder, SwLanguage language);
  ~SwApplication() override;

  // ISwApplicationMore, ISwMathUtility (sw_standin_drawing.cpp). OpenDoc6 refuses a type other
  // than the file's and a file that cannot be read.
  ISwModelDoc* OpenDoc6(const QString& path, int type, int options, const QString& configuration,
                        long& errors, long& warnings) override;
  // Reads a STEP file through the program's STEP reader (StepTopView): no reader, another kind
  // of file or one it cannot read is refused.
  ISwModelDoc* LoadFile4(const QString& path, const QString& argString, long& errors) override;
  ISwMathUtility* GetMathUtility() override;
  ISwMathPoint* CreatePoint(double x, double y, double z) override;
  std::vector<std::unique_ptr<ISwObject>> points;

  // ISldWorks
  ISwModelDoc* ActiveDoc() override;
  ISwModelDoc* NewDocument(const QString& templateName, int paperSize, double width,
                           double height) override;
  ISwModelDoc* NewPart() override;
  ISwModelDoc* NewAssembly() override;
  ISwModelDoc* NewDrawing2(int templateChoice, const QString& templateName, int paperSize,
                           double width, double height) override;
  QString GetDocumentTemplate(int docType, const QString& name, int paperSize, double width,
                              double height) override;
  void SetVisible(bool visible) override;
  ISwModelDoc* GetOpenDocumentByName(const QString& path) override;
  ISwModelDoc* ActivateDoc2(const QString& title, bool silent, long& errors) override;
  ISwFrame* Frame() override;
  // ISwFrame
  QObject* GetHWnd() override { return &window_; }
  // IHeldServer
  QString ProgramName() const override { return QStringLiteral("SolidWorks"); }
  QVector<EndWrite> UnsavedAtProgramEnd() override;
  void AtProgramEnd() override;
  // A job starts: what each open document that writes its own file holds is noted.
  void AtJobStart() override;
  // A job ended: every open document the job made or changed writes its own file (WriteOwnFile).
  void AtJobEnd() override;
  // ISwDocumentsApp (sw_standin_assembly.cpp)
  void CloseDoc(const QString& name) override;
  QVector<ISwModelDoc*> GetDocuments() override;
  bool GetUserPreferenceToggle(int preference) override;
  void SetUserPreferenceToggle(int preference, bool on) override;
  // Transforms of the math utility (sw_standin_components.cpp).
  ISwMathTransform* CreateTransform(const QVector<double>& data) override;
  // The application's own preference toggles (off when never set).
  QMap<int, bool> toggles;
  // Drawing views copied (EditCopy), with their models' full paths.
  QVector<SwDrawingView> viewClipboard;

  // The server's own side.
  SwLanguage language() const { return language_; }
  bool visible() const { return visible_; }
  const QString& dataFolder() const { return dataFolder_; }
  QVector<SwDocument*> Documents() const;
  SwDocument* active() const { return active_; }
  // Opens a document file (read-only: it cannot be saved under its own path). The document of
  // an already open path is returned as it is; nullptr for a missing or unreadable file, and
  // refusedFile then says why, naming the file and the line.
  SwDocument* Open(const QString& path, bool readOnly = false);
  QString refusedFile;
  // Closes the document: it lets go of its file and leaves the server (nothing is written).
  void Close(SwDocument* doc);
  // The open document of another path holding the file; nullptr when none.
  SwDocument* Holder(const QString& path, const SwDocument* except = nullptr) const;
  // The open document (but `except`) of the path's file name from another folder: SolidWorks
  // holds one document of a file name at a time, and refuses to save or open a second.
  SwDocument* Namesake(const QString& path, const SwDocument* except = nullptr) const;
  // The file that the default template of a type is (written on first use).
  QString DefaultTemplate(int docType);
  // The window handle published in the window table while the server runs; 0 when none.
  qint32 windowHandle = 0;

  FailurePlan failures;
  CallJournal journal;

  // Records the call and applies the failure plan: true when the call must give nothing.
  bool Call(const QString& name, const QStringList& args = {});

 private:
  friend class SwDocument;
  SwDocument* Make(int type, const TextDocument* from);
  // An unsaved document written at the program's end: to its file, else by its title.
  void WriteAtProgramEnd(SwDocument* d);
  QString NextTitle(int type);

  QString dataFolder_;
  SwLanguage language_;
  bool visible_ = false;
  QObject window_;
  std::vector<std::unique_ptr<SwDocument>> documents_;
  std::vector<std::unique_ptr<SwDocument>> closed_;  // kept: references stay valid
  SwDocument* active_ = nullptr;
  std::array<int, 4> untitled_{};
  // Since AtJobStart: the hash of the bytes each open document held then.
  std::optional<QHash<const SwDocument*, size_t>> jobStart_;
};

// The automation class on this platform. SolidWorks is not running at first; CreateObject starts
// it (unless starting is refused), GetObject attaches to the running one. The server then runs
// until the program ends.
class SwStandInClass : public ISwApplicationClass {
 public:
  // dataFolder: where the server keeps its templates and unsaved documents; empty means the
  // program's per-user data folder.
  explicit SwStandInClass(QString dataFolder = QString(),
                          SwLanguage language = SwLanguage::Russian);
  ISldWorks* GetObject() override;
  ISldWorks* CreateObject() override;

  // Starts the server as a user would, before the program attaches; returns it.
  SwApplication* Start();
  SwApplication* running() const { return running_.get(); }
  bool refuseStart = false;
  SwLanguage language;

 private:
  QString dataFolder_;
  std::shared_ptr<SwApplication> running_;
};

// Drawing views and notes as records of the document file (sw_standin_drawing.cpp).
void WriteDrawingView(TextRecord& record, const SwDrawingView& view);
SwDrawingView ReadDrawingView(const TextRecord& record);
void WriteNote(TextRecord& record, const SwNote& note);
SwNote ReadNote(const TextRecord& record);

// Draws the pictures SaveBMP writes: a Windows bitmap file of the size showing the scene. Without
// one (the core's tests) a bitmap of one colour is written.
void InstallSwBitmapRenderer(
    std::function<QByteArray(const TopViewScene& scene, int width, int height)> renderer);

// Type of a file by its extension: 1 part, 2 assembly, 3 drawing, 0 other (letter case ignored;
// templates count as their document type).
int SwFileType(const QString& path);

#pragma once
// Autodesk Inventor on this platform: an in-process stand-in server behind the automation
// interfaces of ai_automation.h, with real state. The application (visibility, window state,
// version, templates folder, camera, commands) holds documents: parts with work planes (the
// three standard ones and planes at an offset from another), work points, sketches (lines, arcs,
// circles, points) and extrusions grown from a sketch's closed profiles by a distance, up to a
// plane or between two planes, joined or cut, with their health; assemblies with occurrences
// (file, name, grounded, matrix); drawings with sheets and views of model files. Documents and
// occurrences carry attribute sets; documents carry property sets and, once a part or an assembly
// is saved, a thumbnail of its top view. A document is saved as a readable text file
// (platform/cad_standin/text_document.h, format "inventor") that reopens into the same objects;
// the Apprentice server reads and writes those files without the application.
//
// Once started, the server runs until the program ends (StandInLifetime); then it writes every
// unsaved document: back to its file, or by title into DATA/Inventor/unsaved. Every operation
// can be told to fail (failures) and is journaled.
//
// Coordinates: centimetres. Work planes are parallel to the XY plane: a plane's height is its
// base's height plus its offset (the YZ and XZ planes count as height 0).

#include <QHash>
#include <QMap>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/cad_standin/call_journal.h"
#include "platform/cad_standin/failure_plan.h"
#include "platform/cad_standin/profiles.h"
#include "platform/cad_standin/standin_lifetime.h"
#include "platform/cad_standin/text_document.h"
#include "platform/cad_standin/top_view_scene.h"
#include "platform/inventor/ai_automation.h"
#include "platform/inventor/ai_standin_assembly.h"
#include "platform/inventor/ai_standin_features.h"

class AiApplication;
class AiDocument;
class AiStandInClasses;

class AiAttribute : public IAiAttribute {
 public:
  AiAttribute(AiApplication* app, QString n, int t, QString v)
      : app_(app), name(std::move(n)), type(t), value(std::move(v)) {}
  QString Value() override;
  void SetValue(const QString& v) override;
  AiApplication* app_;
  QString name;
  int type;
  QString value;
};

class AiAttributeSet : public IAiAttributeSet {
 public:
  AiAttributeSet(AiApplication* app, QString n) : app_(app), name(std::move(n)) {}
  bool NameIsUsed(const QString& n) override;
  IAiAttribute* Item(const QString& n) override;
  IAiAttribute* Add(const QString& n, int valueType, const QString& value) override;
  AiAttribute* Find(const QString& n) const;
  AiApplication* app_;
  QString name;
  std::vector<std::unique_ptr<AiAttribute>> attributes;
};

class AiAttributeSets : public IAiAttributeSets {
 public:
  explicit AiAttributeSets(AiApplication* app) : app_(app) {}
  bool NameIsUsed(const QString& n) override;
  IAiAttributeSet* Item(const QString& n) override;
  IAiAttributeSet* Add(const QString& n) override;
  AiAttributeSet* Find(const QString& n) const;
  // The value of set/attribute, empty when either is missing.
  QString ValueOf(const QString& set, const QString& attribute) const;
  AiApplication* app_;
  std::vector<std::unique_ptr<AiAttributeSet>> sets;
};

class AiWorkPlane : public IAiWorkPlane {
 public:
  AiWorkPlane(AiDocument* doc, QString n) : doc_(doc), name(std::move(n)) {}
  IAiComponentDefinition* Parent() override;
  QString Name() override;
  void SetName(const QString& n) override;
  void SetVisible(bool v) override;
  void FlipNormal() override;  // ai_standin_text.cpp
  double Z() const;            // height above the XY plane
  AiDocument* doc_;
  QString name;
  QString base;  // name of the base plane; empty for a standard plane
  double offset = 0;
  bool visible = true;
  bool mirrored = false;  // faces down: sketches on it have x reversed
  // A plane or sketch was put on it, naming it: only then does a new name walk the part's planes
  // and sketches (a board part names thousands of planes as it makes them).
  bool referred = false;
};

struct AiWorkPoint {
  QString name;
  double x = 0, y = 0, z = 0;
};

class AiSketch : public IAiSketch {
 public:
  AiSketch(AiDocument* doc, QString n) : doc_(doc), name(std::move(n)) {}
  QString Name() override;
  void SetName(const QString& n) override;
  void SetVisible(bool v) override;
  void AddLine(QPointF from, QPointF to) override;
  void AddArcByCenterStartEnd(QPointF centre, QPointF start, QPointF end, bool clockwise) override;
  IAiSketchEntity* AddCircleByCenterRadius(QPointF centre, double radius) override;
  IAiSketchPoint* AddPoint(QPointF at) override;
  IAiSketchTextBox* AddTextBox(QPointF at, const QString& formattedText) override;
  // Rectangles, the origin and text boxes as objects (ai_standin_text.cpp).
  void AddTwoPointRectangle(QPointF a, QPointF b) override;
  void AddThreePointRectangle(QPointF a, QPointF b, QPointF c) override;
  void SetOriginPoint(IAiObject* workPoint) override;
  void Edit() override;
  void ExitEdit() override;
  // The closed outlines of its text boxes (cm, sketch coordinates): each box's text block.
  QVector<QVector<QPointF>> TextBoxOutlines() const;
  // The text boxes as seen from above (mm, model coordinates), for pictures.
  QVector<TopViewText> TopViewTexts() const;
  bool Mirrored() const;
  IAiSketchTextBox* TextBoxObject(int index);
  int TextBoxCount() override;
  IAiSketchTextBox* TextBoxItem(int index) override;
  // Curves, profiles and solids (ai_standin_features.cpp).
  IAiComponentDefinition* Parent() override;
  IAiSketchEntity* AddLineByTwoPoints(const AiSketchEnd& from, const AiSketchEnd& to) override;
  IAiSketchEntity* AddArcByThreePoints(const AiSketchEnd& start, QPointF onArc,
                                       const AiSketchEnd& end) override;
  QVector<IAiSketchEntity*> SketchEntities() override;
  QVector<IAiSketchEntity*> OffsetSketchEntitiesUsingDistance(
      const QVector<IAiSketchEntity*>& entities, double distance, bool direction,
      bool includeConnected) override;
  IAiProfile* AddProfileForSolid() override;
  IAiWorkPlane* PlanarEntity() override;
  void Delete() override;
  // Kept until the curves change; a poll given may end the search (see ::FindProfiles), and an
  // ended search is not kept.
  Profiles FindProfiles(OperationPoll* poll = nullptr) const;
  Profiles FindProfilesNow(OperationPoll* poll = nullptr) const;
  double Z() const;
  // Curves keep an id while others come and go: curveIds runs beside curves (a curve put into
  // curves directly gets its id when ids are next asked for).
  int AddCurve(const ProfileCurve& curve);
  int CurveIndex(int id);
  void SyncCurveIds();
  AiDocument* doc_;
  QString name;
  QString plane;
  bool visible = true;
  QVector<ProfileCurve> curves;
  QVector<int> curveIds;
  int curvesMade = 0;
  QVector<QPointF> points;
  struct TextBox {
    QPointF at;
    QString markup;
    QString text;  // the markup's plain text
    int horizontal = AiValue::kSketchTextLeft;
    int vertical = AiValue::kSketchTextBottom;
    double rotation = 0;
    bool showBoundaries = true;
    double lineSpacing = 1;
    double fontSize = 0.35;  // cm, from the markup
    int color = -1;          // red + 256 × green + 65536 × blue; -1: Inventor's own
  };
  QVector<TextBox> textBoxes;
  QString origin;  // the work point the origin sits on; empty: the plane's own
  bool editing = false;
  bool removed = false;  // taken out of its part
  // An extrusion of the part may name it: a new name of the sketch is given to them too.
  bool extruded = false;
  // The profiles last found and the curves and boxes they were found from (shared copies: any
  // change to the sketch's own detaches them).
  mutable Profiles profiles_;
  mutable QVector<ProfileCurve> profiledCurves_;
  mutable QVector<TextBox> profiledBoxes_;
  mutable bool profiled_ = false;
  std::vector<std::unique_ptr<IAiSketchTextBox>> textBoxObjects;
};

// A solid grown from a sketch's closed profiles.
struct AiExtrusion {
  enum class Extent { Distance, ToPlane, FromToPlanes };
  QString name;
  QString sketch;
  int operation = AiValue::kJoinOperation;
  Extent extent = Extent::Distance;
  double distance = 0;  // Distance: cm
  int direction = AiValue::kPositiveExtent;
  QString toPlane;    // ToPlane, FromToPlanes
  QString fromPlane;  // FromToPlanes
  int health = AiValue::kUpToDateHealth;
  QString renderStyle;
  // Closed loops of the sketch (their index in its profiles) that add no material.
  QVector<int> voidLoops;
  int id = 0;  // the feature object's, 0 for one made otherwise
};

struct AiOccurrence {
  QString name;
  QString file;
  bool grounded = false;
  // Rotation by rows in cells 0..2, 4..6, 8..10; translation (cm) in 3, 7, 11.
  std::array<double, 12> matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
  std::shared_ptr<AiAttributeSets> attributes;
  int id = 0;  // given by the application, never reused
};

struct AiViewTextBox {
  QPointF origin;
  double width = 0, height = 0;
  QString text;                      // plain, lines joined by a line break
  QString formatted;                 // the markup of a fitted box
  int horizontal = 0, vertical = 0;  // justifications
  double rotation = 0;
};

struct AiViewSketch {
  QString name;
  bool editing = false;
  QVector<AiViewTextBox> textBoxes;
};

struct AiDrawingView {
  QString kind;   // "base", "projected", "detail"
  QString model;  // the file shown
  double scale = 1;
  QPointF at;                    // centre on the sheet
  double width = 6, height = 4;  // on the sheet
  std::shared_ptr<AiAttributeSets> attributes;
  QVector<AiViewSketch> sketches;
  int id = 0;                      // given by the application, never reused
  int orientation = 0, style = 0;  // as placed from a model
  int parentId = 0;                // a projected or detail view's parent
  // A detail view's fence on the sheet: round with a radius, else the two corners.
  QPointF fenceCenter;
  double fenceRadius = 0;
  QPointF fenceCornerOne, fenceCornerTwo;
};

struct AiSheet {
  QString name;
  int size = 9997;
  QVector<AiDrawingView> views;
  int orientation = kAiLandscape;
  // cm; 0 takes the size's own
  double width = 0, height = 0;
};

// A view and a sheet with the rest of their fields at their defaults.
AiDrawingView MakeAiView(const QString& kind, const QString& model, double scale, QPointF at);
AiSheet MakeAiSheet(const QString& name, int size, const QVector<AiDrawingView>& views = {});

class AiDocument : public IAiDocument,
                   public IAiComponentDefinition,
                   public IAiWorkPlanes,
                   public IAiSketches {
 public:
  AiDocument(AiApplication* app, int type);
  ~AiDocument() override;

  // IAiDocument
  int DocumentType() override;
  QString FullFileName() override;
  QString DisplayName() override;
  void SetFullFileName(const QString& path) override;
  void Save() override;
  bool Dirty() override;
  void Activate() override;
  void Close(bool skipSave) override;
  IAiComponentDefinition* ComponentDefinition() override;
  IAiRenderStyles* RenderStyles() override;
  IAiSheets* Sheets() override;
  IAiSheet* ActiveSheet() override;
  IAiSelectSet* SelectSet() override;
  // IAiComponentDefinition
  IAiWorkPlanes* WorkPlanes() override;
  IAiSketches* Sketches() override;
  IAiAttributeSets* AttributeSets() override;
  IAiDocument* Document() override;
  IAiExtrudeFeatures* ExtrudeFeatures() override;
  IAiHoleFeatures* HoleFeatures() override;
  IAiOccurrences* Occurrences() override;
  IAiAssemblyConstraints* Constraints() override;
  // IAiWorkPlanes
  IAiWorkPlane* Item(int index) override;
  IAiWorkPlane* ItemByName(const QString& name) override;
  IAiWorkPlane* AddByPlaneAndOffset(IAiWorkPlane* plane, double offset) override;
  IAiWorkPlane* AddFixed(const AiPoint& origin, const AiPoint& xAxis,
                         const AiPoint& yAxis) override;  // ai_standin_text.cpp
  IAiObject* WorkPoint(int index) override;               // ai_standin_text.cpp
  // IAiSketches
  IAiSketch* Add(IAiWorkPlane* plane) override;
  int SketchCount() override;
  IAiSketch* SketchItem(int index) override;

  // The server's own side: state for tests and for the operations to come.
  AiApplication* app() const { return app_; }
  int type() const { return type_; }
  const QString& path() const { return path_; }
  const QString& title() const { return title_; }
  bool closed() const { return closed_; }
  // A call on the document or one of its objects: journalled and failed by the failure plan; a
  // closed document's objects are gone, and every call on them raises.
  bool Call(const QString& name, const QStringList& args = {});
  void Must(const QString& name, const QStringList& args = {});
  AiWorkPlane* FindPlane(const QString& name) const;
  AiSketch* FindSketch(const QString& name) const;
  // A plane or sketch of the document has taken a new name.
  void Renamed(AiWorkPlane* plane, const QString& old);
  void Renamed(AiSketch* sketch, const QString& old);
  const AiExtrusion* FindExtrusion(const QString& name) const;
  // The extrusion at the index has taken a new name.
  void ExtrusionRenamed(qsizetype index, const QString& old);
  const std::vector<std::unique_ptr<AiWorkPlane>>& planes() const { return planes_; }
  const std::vector<std::unique_ptr<AiSketch>>& sketches() const { return sketches_; }
  AiAttributeSets& attributes() { return *attributes_; }

  QVector<AiWorkPoint> workPoints;
  QVector<AiExtrusion> extrusions;
  QVector<AiOccurrence> occurrences;
  QVector<AiSheet> sheets;
  int activeSheet = 0;                            // index into sheets
  QVector<int> selectedViews;                     // ids of the views the user selected
  QVector<std::pair<int, int>> selectedSketches;  // (view id, sketch index) selected after them
  QStringList derived;                            // other files a part is made from
  QMap<QString, QString> properties;              // "set/index" -> value
  QMap<QString, int> renderStyles;                // name -> colour (the diffuse one)
  QMap<QString, AiRenderLook> renderLooks;        // name -> its other settings
  QVector<AiHoleFeature> holeFeatures;
  QVector<AiMate> mates;
  AiPartFeatures& features() { return *features_; }
  std::optional<QByteArray> thumbnail;  // PNG, written when a part or assembly is saved
  // A body imported from a STEP file (Documents.Open of one): the file, kept in the document's
  // file and read again when it is opened, and the body seen from above (millimetres).
  QString importedFrom;
  QVector<TopViewArea> importedBody;

  // Building blocks for the link's later operations and for tests.
  // A solid from the sketch's closed profiles. Refused (AutomationError) for a taken name, a
  // sketch without a closed loop, a plane that is missing or lies at the sketch's height.
  AiExtrusion& AddExtrusion(const AiExtrusion& e);
  AiOccurrence& AddOccurrence(const QString& file, const QString& name, bool grounded = false);
  // Occurrences, sheets and views as automation objects.
  AiAssemblyObjects& Objects();
  // The occurrence or view of the id; nullptr when it is gone.
  AiOccurrence* FindOccurrence(int id);
  AiDrawingView* FindView(int id, AiSheet** sheet = nullptr);
  // Gives the views without an id theirs (views added by hand, or read from a file).
  void NumberViews();
  // The files the document refers to: occurrences, views, derived parts (each once).
  QStringList References() const;

  TextDocument ToText() const;
  // Throws TextDocumentError on a record it cannot read.
  void LoadText(const TextDocument& text);
  bool IsUnsaved() const;
  // What the document holds now is what its file holds.
  void MarkSaved();
  // Solids seen from above, in centimetres.
  TopViewScene TopView() const;
  // Writes under the path; raises AutomationError when refused or failed.
  void WriteTo(const QString& path);
  // Writes the document to the file it holds when it is unsaved (changed since it was opened or
  // saved) and the file shows less (or other), as its user saves it: no call of the links',
  // nothing journaled or planned to fail; the document is saved then, as its user's save leaves
  // it. `bytes`: FormatTextDocument(ToText()) before its thumbnail is drawn, when known already.
  void WriteOwnFile(std::optional<QByteArray> bytes = std::nullopt);
  // Whether WriteOwnFile may write it at all: it holds its file and is not closed.
  bool WritesOwnFile() const { return holdsFile_ && !closed_; }

 private:
  friend class AiApplication;
  friend class AiPartFeatures;
  void MakeStandardPlanes();
  void SetPath(const QString& path);
  // The thumbnail of what a part or an assembly shows now, as a save makes it.
  void RenderThumbnail();
  QString NextName(const QString& stem, int& counter) const;
  // The view of a record owner "view:n", n counted over all sheets in order.
  AiDrawingView* ViewByOrdinal(const QString& owner);

  AiApplication* app_;
  int type_;
  QString path_;
  QString title_;
  bool closed_ = false;
  bool holdsFile_ = false;
  // How the file it was opened from is written (encoding, line ends, comments), kept by a save.
  DocumentTextLayout layout_;
  QByteArray savedBytes_;
  std::shared_ptr<AiAttributeSets> attributes_;
  std::vector<std::unique_ptr<AiWorkPlane>> planes_;
  std::vector<std::unique_ptr<AiSketch>> sketches_;
  // The planes and sketches by case-folded name, so that a lookup does not walk a part of
  // thousands of sketches at every call. A name two of them hold (a file written so) is looked
  // up by the walk, which finds the first.
  QHash<QString, QVector<AiWorkPlane*>> planeNames_;
  QHash<QString, QVector<AiSketch*>> sketchNames_;
  // The extrusions by case-folded name (the first of a name), kept while extrusions are only
  // added and renamed here; any other change to the list (its size shows it) makes it again.
  // Names two extrusions share (a file written so) leave it unused.
  mutable QHash<QString, qsizetype> extrusionNames_;
  mutable qsizetype indexedExtrusions_ = -1;
  mutable bool extrusionNamesShared_ = false;
  void IndexExtrusions() const;
  AiWorkPlane* AddPlane(std::unique_ptr<AiWorkPlane> plane);
  AiSketch* AddSketch(std::unique_ptr<AiSketch> sketch);
  std::unique_ptr<AiPartFeatures> features_;
  int planesMade_ = 0;
  int sketchesMade_ = 0;
  std::unique_ptr<AiAssemblyObjects> objects_;
  std::map<int, std::unique_ptr<IAiObject>> workPointObjects_;
};

class AiCamera : public IAiCamera, public IAiView {
 public:
  explicit AiCamera(AiApplication* app) : app_(app) {}
  void SetViewOrientationType(int orientation) override;
  void Fit() override;
  void Apply() override;
  IAiCamera* Camera() override;
  AiApplication* app_;
  int orientation = AiValue::kIsoTopRightView;
  bool fitted = false;
  int applied = 0;                  // orientation last applied
  AiDocument* appliedTo = nullptr;  // document active when applied
};

class AiApplication : public IAiApplication, public IAiDocuments, public IHeldServer {
 public:
  AiApplication(QString dataFolder, int majorVersion);
  ~AiApplication() override;

  // IAiApplication
  void SetVisible(bool visible) override;
  void SetWindowState(int state) override;
  int SoftwareVersionMajor() override;
  IAiDocuments* Documents() override;
  IAiDocument* ActiveDocument() override;
  IAiView* ActiveView() override;
  QString TemplatesPath() override;
  QString GetTemplateFile(int documentType) override;
  void ExecuteCommand(const QString& name) override;
  IAiTransientGeometry* TransientGeometry() override;
  // IAiDocuments
  int Count() override;
  IAiDocument* Item(int index) override;
  IAiDocument* Add(int documentType, const QString& templateFile, bool visible) override;
  // Inventor opens no STEP file as a document of its own: it imports it into a new part, titled
  // after the file and not saved yet, through the program's STEP reader (StepTopView); a file it
  // cannot read is refused.
  IAiDocument* Open(const QString& path, bool visible) override;
  // IHeldServer
  QString ProgramName() const override { return QStringLiteral("Autodesk Inventor"); }
  QVector<EndWrite> UnsavedAtProgramEnd() override;
  void AtProgramEnd() override;
  // An unsaved document written at the program's end: to its file, else by its title.
  void WriteAtProgramEnd(AiDocument* d);
  // A job starts: what each open document that writes its own file holds is noted.
  void AtJobStart() override;
  // A job ended: every open document the job made or changed writes its own file (WriteOwnFile).
  void AtJobEnd() override;

  // The server's own side.
  bool visible() const { return visible_; }
  int windowState() const { return windowState_; }
  int majorVersion = 24;
  // Sizes (cm at scale 1) of the next views placed from a model, in order; a view beyond them
  // is 6 x 4.
  QVector<QPointF> viewSizes;
  QString templatesFolder;  // empty: Inventor names none
  const QString& dataFolder() const { return dataFolder_; }
  QVector<AiDocument*> OpenDocuments() const;
  AiDocument* active() const { return active_; }
  AiCamera& camera() { return camera_; }
  QStringList commands;  // commands executed, in order
  int NextObjectId() { return ++objectIds_; }
  // The file an occurrence shows, loaded as Inventor loads it: an open document that is not made
  // active; the open one when there is one, nullptr when it cannot be read.
  AiDocument* LoadReferenced(const QString& path);
  // The open document holding the file (other than except); nullptr when none.
  AiDocument* Holder(const QString& path, const AiDocument* except = nullptr) const;
  void CloseDocument(AiDocument* doc);

  FailurePlan failures;
  CallJournal journal;
  // Records the call and applies the failure plan: true when the call must give nothing.
  bool Call(const QString& name, const QStringList& args = {});
  // Raises AutomationError instead of giving nothing.
  void Must(const QString& name, const QStringList& args = {});

 private:
  friend class AiDocument;
  QString NextTitle(int type);

  QString dataFolder_;
  bool visible_ = false;
  int windowState_ = 0;
  AiCamera camera_{this};
  AiGeometry geometry_{this};
  std::vector<std::unique_ptr<AiDocument>> documents_;
  std::vector<std::unique_ptr<AiDocument>> closed_;  // kept: references stay valid
  AiDocument* active_ = nullptr;
  std::array<int, 3> untitled_{};
  int objectIds_ = 0;
  // Since AtJobStart: the hash of what each open document held then (its thumbnail as it was).
  std::optional<QHash<const AiDocument*, size_t>> jobStart_;
};

// The Apprentice server: works on the files themselves.
class AiApprenticeDocument : public IAiApprenticeDocument {
 public:
  AiApprenticeDocument(QString path, TextDocument text)
      : path_(std::move(path)), text_(std::move(text)) {}
  QString FullFileName() override { return path_; }
  QString PropertyValue(int set, int index) override;
  void SetPropertyValue(int set, int index, const QString& value) override;
  void FlushToFile() override;
  std::optional<QByteArray> Thumbnail() override;
  int ReferenceCount() override;
  QString ReferenceFullFileName(int index) override;
  void ReplaceReference(int index, const QString& path) override;
  void Close() override { closed = true; }
  const TextDocument& text() const { return text_; }
  bool closed = false;

 private:
  friend class AiApprenticeServer;
  AiStandInClasses* owner_ = nullptr;
  QString path_;
  TextDocument text_;
};

class AiApprenticeServer : public IAiApprenticeServer {
 public:
  explicit AiApprenticeServer(AiStandInClasses* owner) : owner_(owner) {}
  IAiApprenticeDocument* Open(const QString& path) override;
  void SaveDocumentAs(IAiApprenticeDocument* doc, const QString& path) override;
  void Close() override;
  bool closed = false;

 private:
  AiStandInClasses* owner_;
  std::vector<std::unique_ptr<AiApprenticeDocument>> docs_;
};

// The automation classes on this platform. Inventor is not running at first; CreateObject starts
// it (unless starting is refused), GetObject attaches to the running one. The Apprentice server
// needs no running Inventor.
class AiStandInClasses : public IAiApplicationClass, public IAiApprenticeClass {
 public:
  // dataFolder: where the server keeps templates and unsaved documents; empty means the
  // program's per-user data folder.
  explicit AiStandInClasses(QString dataFolder = QString(), int majorVersion = 24);
  IAiApplication* GetObject() override;
  IAiApplication* CreateObject() override;
  IAiApprenticeServer* CreateServer() override;

  // Starts Inventor as a user would, before the program attaches; returns it.
  AiApplication* Start();
  AiApplication* running() const { return running_.get(); }
  bool refuseStart = false;
  int majorVersion;
  // Apprentice calls ("Apprentice.Open", ...) fail by this plan and are journaled here.
  FailurePlan apprenticeFailures;
  CallJournal apprenticeJournal;
  int serversMade = 0;
  int serversOpen = 0;  // made and not yet closed

  bool ApprenticeCall(const QString& name, const QStringList& args = {});
  // The Apprentice server wrote the file: an open document of it takes its properties.
  void FileWritten(const QString& path, const TextDocument& text);

 private:
  QString dataFolder_;
  std::shared_ptr<AiApplication> running_;
  std::vector<std::unique_ptr<AiApprenticeServer>> servers_;
};

// Type of a file by its extension: 12290 ".ipt", 12291 ".iam", 12292 ".idw", 0 any other
// (letter case ignored).
int AiFileType(const QString& path);
// Draws the picture stored as a saved part's or assembly's thumbnail (PNG bytes); the program
// installs the renderer of top views. None installed: documents are saved without a thumbnail.
void InstallAiThumbnailRenderer(std::function<QByteArray(const TopViewScene&)> renderer);

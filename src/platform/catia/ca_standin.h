#pragma once
// CATIA on this platform: an in-process stand-in server behind the automation interfaces of
// ca_automation.h, with real state. The application holds documents: parts (one body with
// sketches and planes, the three origin planes, constraints, an in-work object and a part
// number), products (part number and constraints) and drawings (standard and sheets with paper
// size, scale and orientation). Every object keeps its colour and show state, set through the
// document's selection. A document is saved as a readable text file
// (platform/cad_standin/text_document.h, format "catia") that reopens into the same objects; it
// is named "Part1.CATPart", "Product1.CATProduct", ... until saved, then by its file name.
//
// Refused: opening a missing or mangled file, saving over the file of another open document.
// Sketches hold arcs and circles too, and parts pads and pockets (ca_standin_shapes.h); a part
// update fails on one it cannot build (an open profile, a missing limit).
// Every operation can be told to fail (failures) and is journaled. Once started, the server runs
// until the program ends (StandInLifetime); then it writes every unsaved document into
// DATA/CATIA/unsaved.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/cad_standin/call_journal.h"
#include "platform/cad_standin/failure_plan.h"
#include "platform/cad_standin/profiles.h"
#include "platform/cad_standin/standin_lifetime.h"
#include "platform/cad_standin/text_document.h"
#include "platform/cad_standin/top_view_scene.h"
#include "platform/catia/ca_automation.h"

class CaApplication;
class CaDocument;
class CaCircle;
class CaPrism;
class CaAssemblyFeatures;

// Every object of the stand-in: its name, parent, colour and show state.
class CaNode : public virtual ICaObject {
 public:
  CaNode(CaApplication* app, ICaObject* parent, QString name)
      : app_(app), parent_(parent), name_(std::move(name)) {}
  QString Name() override;
  void SetName(const QString& name) override;
  ICaObject* Parent() override;
  const QString& name() const { return name_; }
  CaApplication* app() const { return app_; }
  int red = -1, green = -1, blue = -1;  // -1: the colour it inherits
  int show = 0;                         // 0 shown, 1 hidden

 protected:
  // The object an accessor gives; nothing when the failure plan has the operation give nothing.
  template <class T>
  T* Given(const char* operation, T* object) {
    return GivesNothing(operation) ? nullptr : object;
  }
  bool GivesNothing(const char* operation);
  // A call on the object: journalled and failed by the failure plan; on an object of a closed
  // document it raises, as the object is gone with its document.
  bool Call(const QString& operation, const QStringList& args = {});
  CaApplication* app_;
  ICaObject* parent_;
  QString name_;
};

class CaReference : public CaNode, public ICaReference {
 public:
  CaReference(CaApplication* app, ICaObject* target, QString path)
      : CaNode(app, nullptr, path), target(target) {}
  QString DisplayName() override { return name_; }
  ICaObject* target;  // nullptr for a reference made from a name
};

// A sketch point; it is its own reference ("sketch name/point name").
class CaPoint : public CaNode, public ICaPoint2D, public ICaReference {
 public:
  using CaNode::CaNode;
  void GetCoordinates(std::array<double, 2>& xy) override;
  QString DisplayName() override;
  double x = 0, y = 0;
};

class CaLine : public CaNode, public ICaLine2D {
 public:
  using CaNode::CaNode;
  ICaPoint2D* StartPoint() override;
  ICaPoint2D* EndPoint() override;
  CaPoint* start = nullptr;
  CaPoint* end = nullptr;
};

class CaConstraint : public CaNode, public ICaConstraint, public ICaLength {
 public:
  using CaNode::CaNode;
  int Type() override { return type; }
  ICaLength* Dimension() override;
  int Mode() override { return mode; }
  void SetMode(int m) override;
  double Value() override { return value; }
  void SetValue(double v) override;
  int type = 0;
  QStringList refs;  // display names of the constrained references
  double value = 0;
  int mode = 0;
};

class CaConstraints : public CaNode, public ICaConstraints {
 public:
  using CaNode::CaNode;
  int Count() override { return int(items.size()); }
  ICaConstraint* Item(int index) override;
  ICaConstraint* AddMonoEltCst(int type, ICaReference* ref) override;
  ICaConstraint* AddBiEltCst(int type, ICaReference* ref1, ICaReference* ref2) override;
  CaConstraint* Make(int type, const QStringList& refs);
  QVector<CaConstraint*> items;
};

class CaSketch : public CaNode, public ICaSketch, public ICaFactory2D {
 public:
  CaSketch(CaApplication* app, ICaObject* parent, QString name);
  void SetAbsoluteAxisData(const std::array<double, 9>& axis) override;
  ICaFactory2D* OpenEdition() override;
  void CloseEdition() override;
  ICaConstraints* Constraints() override { return Given("Constraints", constraints); }
  int GeometricElementsCount() override;
  ICaPoint2D* CreatePoint(double x, double y) override;
  ICaLine2D* CreateLine(double x1, double y1, double x2, double y2) override;
  ICaCircle2D* CreateClosedCircle(double xc, double yc, double r) override;
  ICaCircle2D* CreateCircle(double xc, double yc, double r, double start, double end) override;
  CaPoint* NewPoint(const QString& name, double x, double y);
  // The lines, arcs and circles as profile curves (sketch coordinates, mm).
  QVector<ProfileCurve> Curves() const;
  QString plane;  // display name of the plane it is drawn on
  std::array<double, 9> axis{0, 0, 0, 1, 0, 0, 0, 1, 0};
  bool editing = false;
  QVector<CaPoint*> points;
  QVector<CaLine*> lines;
  QVector<CaCircle*> circles;       // arcs and whole circles
  ICaFactory2D* factory = nullptr;  // made at the first edition
  CaConstraints* constraints;
  int elements = 0;  // geometry made so far, for names
};

class CaSketches : public CaNode, public ICaSketches {
 public:
  using CaNode::CaNode;
  int Count() override { return int(items.size()); }
  ICaSketch* Item(int index) override;
  ICaSketch* Add(ICaObject* plane) override;
  QVector<CaSketch*> items;
};

class CaPlane : public CaNode, public ICaHybridShape {
 public:
  using CaNode::CaNode;
  QString base;  // display name of the base plane; empty for an origin plane
  double offset = 0;
  bool reversed = false;
  bool inBody = false;
};

class CaBody : public CaNode, public ICaBody, public ICaHybridShapes {
 public:
  CaBody(CaApplication* app, ICaObject* bodies);
  ICaSketches* Sketches() override { return Given("Sketches", sketches); }
  void InsertHybridShape(ICaHybridShape* shape) override;
  ICaHybridShapes* HybridShapes() override {
    return Given("HybridShapes", static_cast<ICaHybridShapes*>(this));
  }
  int Count() override;
  ICaHybridShape* Item(const QString& name) override;
  CaSketches* sketches;
  QVector<CaPlane*> planes;  // the planes inserted into the body
  QVector<CaPrism*> shapes;  // pads and pockets in the order of the part's history
};

// The part's bodies: one body.
class CaBodies : public CaNode, public ICaBodies {
 public:
  CaBodies(CaApplication* app, ICaObject* part);
  int Count() override { return 1; }
  ICaBody* Item(int index) override;
  CaBody* body;
};

class CaParameter : public CaNode, public ICaParameter {
 public:
  using CaNode::CaNode;
  QString ValueAsString() override;
  void SetValue(const QString& v) override;
  QString value;
};

class CaParameters : public CaNode, public ICaParameters {
 public:
  using CaNode::CaNode;
  int Count() override { return int(items.size()); }
  ICaParameter* Item(const QString& name) override;
  ICaParameter* CreateString(const QString& name, const QString& value) override;
  CaParameter* Find(const QString& name) const;
  QVector<CaParameter*> items;
};

// A product: the product of a part document (which holds itself as its one product), the root
// product of a product document (which holds its component instances), or a component instance
// of a root product, showing the document of its file at its position.
class CaProduct : public CaNode, public ICaProduct, public ICaProducts, public ICaMove {
 public:
  CaProduct(CaApplication* app, ICaObject* parent, QString number);
  // An instance gives and sets the part number of the document it shows.
  QString PartNumber() override;
  void SetPartNumber(const QString& n) override;
  QString DescriptionInst() override;
  void SetDescriptionInst(const QString& text) override;
  ICaProducts* Products() override { return Given("Products", static_cast<ICaProducts*>(this)); }
  ICaProduct* ReferenceProduct() override;
  ICaMove* Move() override;
  ICaParameters* Parameters() override;
  int Count() override { return ofPart ? 1 : int(children.size()); }
  ICaProduct* Item(int index) override;
  void AddComponentsFromFiles(const QStringList& files, const QString& kind) override;
  void Remove(int index) override;
  ICaReference* CreateReferenceFromName(const QString& name) override;
  ICaObject* GetTechnologicalObject(const QString& name) override;
  void Update() override;
  void Apply(const CaPosition& transformation) override;
  void GetComponents(CaPosition& position) override;
  void SetComponents(const CaPosition& position) override;
  // An instance renamed keeps its product's names of instances in step.
  void SetName(const QString& name) override;
  // A new instance of the document at the end of the children, named after its part number.
  CaProduct* AddInstance(CaDocument* reference, const QString& file);
  // An instance read from the product's file at the end of the children.
  void AdoptInstance(CaProduct* instance);
  // An instance's product document has changed.
  void MarkModified();
  QString number;
  bool ofPart = false;
  CaConstraints* constraints;
  CaParameters* parameters;
  int updates = 0;
  // The instances of a root product; they join and leave it through AddInstance, AdoptInstance
  // and Remove, which keep the names below in step.
  QVector<CaProduct*> children;
  CaAssemblyFeatures* assemblyFeatures = nullptr;  // made when first asked for
  // Of an instance: the document shown (nullptr when its file could not be read), its file,
  // description and position.
  bool instance = false;
  CaDocument* reference = nullptr;
  QString file;
  QString description;
  CaPosition position{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

 private:
  void NameTaken(const QString& name);
  void NameFreed(const QString& name);
  // Of a root product: how many instances bear each name (a name may be given twice), and per
  // part number the lowest number that may still be free: a new instance's name is found
  // without going over the instances once per instance added.
  QHash<QString, int> instanceNames_;
  QHash<QString, int> lowestFree_;
};

class CaPart : public CaNode,
               public ICaPart,
               public ICaOriginElements,
               public ICaHybridShapeFactory,
               public ICaShapeFactory {
 public:
  CaPart(CaApplication* app, ICaObject* doc);
  ICaBodies* Bodies() override { return Given("Bodies", bodies); }
  ICaOriginElements* OriginElements() override {
    return Given("OriginElements", static_cast<ICaOriginElements*>(this));
  }
  ICaHybridShapeFactory* HybridShapeFactory() override {
    return Given("HybridShapeFactory", static_cast<ICaHybridShapeFactory*>(this));
  }
  ICaShapeFactory* ShapeFactory() override {
    return Given("ShapeFactory", static_cast<ICaShapeFactory*>(this));
  }
  ICaReference* CreateReferenceFromObject(ICaObject* object) override;
  ICaReference* CreateReferenceFromName(const QString& name) override;
  ICaObject* InWorkObject() override { return inWork; }
  void SetInWorkObject(ICaObject* object) override;
  void Update() override;
  void Inactivate(ICaObject* feature) override;
  ICaPrism* AddNewPadFromRef(ICaReference* profile, double length) override;
  ICaPrism* AddNewPocketFromRef(ICaReference* profile, double length) override;
  ICaObject* PlaneXY() override { return xy; }
  ICaObject* PlaneYZ() override { return yz; }
  ICaObject* PlaneZX() override { return zx; }
  ICaHybridShape* AddNewPlaneOffset(ICaObject* base, double offset, bool reversed) override;
  // The plane, sketch, pad or pocket of that name; nullptr when none.
  CaNode* Find(const QString& name) const;
  // The height of the named plane above the XY origin plane (mm); false when there is no such
  // plane.
  bool PlaneZ(const QString& name, double& z) const;
  // The built, active pads and pockets seen from above (mm).
  TopViewScene TopView() const;
  // The same seen from below: mirrored left to right, the lowest material nearest.
  TopViewScene BottomView() const;
  CaBodies* bodies;
  CaBody* body;
  CaPlane *xy, *yz, *zx;
  // A body imported from a STEP file (Documents.Open of one): the file, kept in the document's
  // file and read again when it is opened, and the body seen from above (mm).
  QString importedFrom;
  QVector<TopViewArea> importedBody;
  ICaObject* inWork = nullptr;
  int updates = 0;
  int planeCount = 0;  // planes made so far, for names
  int padCount = 0, pocketCount = 0;
  // The first pad or pocket an update may have to build: the ones before it are built or
  // deactivated, so that an update after every feature does not walk the whole history.
  int scanFrom = 0;
};

class CaSelection : public CaNode, public ICaSelection, public ICaVisProperties {
 public:
  using CaNode::CaNode;
  void Clear() override;
  void Add(ICaObject* object) override;
  int Count() override { return int(items.size()); }
  ICaObject* ItemValue(int index) override;
  ICaVisProperties* VisProperties() override {
    return Given("VisProperties", static_cast<ICaVisProperties*>(this));
  }
  void SetRealColor(int red, int green, int blue, int inheritance) override;
  void SetShow(int state) override;
  QVector<ICaObject*> items;
};

class CaCamera : public CaNode, public ICaCamera, public ICaViewpoint3D {
 public:
  using CaNode::CaNode;
  ICaViewpoint3D* Viewpoint3D() override {
    return Given("Viewpoint3D", static_cast<ICaViewpoint3D*>(this));
  }
};

class CaDrawingView;

class CaDrawingText : public CaNode, public ICaDrawingText {
 public:
  using CaNode::CaNode;
  QString Text() override;
  double Angle() override;
  void SetAngle(double degrees) override;
  void SetFrameType(int type) override;
  void SetAnchorPosition(int position) override;
  void SetParameterOnSubString(int parameter, int start, int length, int value) override;
  void SetFontName(int start, int length, const QString& name) override;
  void SetFontSize(int start, int length, double size) override;
  // One setting of a text parameter: parameter, start, length, value.
  struct Parameter {
    int parameter, start, length, value;
    bool operator==(const Parameter&) const = default;
  };
  QString text;
  double x = 0, y = 0;
  double angle = 0;  // degrees
  int frame = -1, anchor = -1;
  QString fontName;
  double fontSize = 0;
  QVector<Parameter> parameters;
};

class CaDrawingTexts : public CaNode, public ICaDrawingTexts {
 public:
  using CaNode::CaNode;
  int Count() override { return int(items.size()); }
  void Remove(int index) override;
  ICaDrawingText* Add(const QString& text, double x, double y) override;
  CaDrawingText* Make(const QString& text, double x, double y);
  QVector<CaDrawingText*> items;
};

// A box of a 3D document in its own millimetres.
struct CaBox {
  double minX = 0, minY = 0, minZ = 0, maxX = 0, maxY = 0, maxZ = 0;
};

// A view of a drawing sheet with its generative behaviour and links: it shows a document (from
// above, or projected from its reference view) at its scale; its box on the sheet follows the
// document's extent once the behaviour is updated. A view aligned with its reference view
// follows that view's Y.
class CaDrawingView : public CaNode,
                      public ICaDrawingView,
                      public ICaGenerativeBehavior,
                      public ICaGenerativeLinks {
 public:
  CaDrawingView(CaApplication* app, ICaObject* views, QString name);
  double X() override;
  void SetX(double x) override;
  double Y() override;
  void SetY(double y) override;
  double Scale() override;
  void SetScale(double s) override;
  void Activate() override;
  int ViewType() override;
  ICaDrawingTexts* Texts() override { return Given("Texts", texts); }
  ICaGenerativeLinks* GenerativeLinks() override {
    return Given("GenerativeLinks", static_cast<ICaGenerativeLinks*>(this));
  }
  ICaGenerativeBehavior* GenerativeBehavior() override {
    return Given("GenerativeBehavior", static_cast<ICaGenerativeBehavior*>(this));
  }
  void SetReferenceView(ICaDrawingView* view) override;
  void AlignedWithReferenceView() override;
  void Size(std::array<double, 4>& box) override;
  void SetDocument(ICaObject* document) override;
  void DefineFrontView(double h1, double h2, double h3, double v1, double v2, double v3) override;
  void DefineProjectionView(ICaGenerativeBehavior* of, int type) override;
  void Update() override;
  void CopyLinksTo(ICaDrawingView* view) override;
  // The sheet box for the document's extent, or an empty box at the origin before an update.
  std::array<double, 4> Box() const;
  void MoveY(double y);
  double x = 0, y = 0, scale = 1;
  int type = 0;
  CaDocument* document = nullptr;  // the 3D document shown
  QString documentPath;            // its file when read back
  CaDrawingView* reference = nullptr;
  bool aligned = false;
  bool linked = false;                 // generative links copied from another view
  std::array<double, 6> directions{};  // of a front view
  int projectionType = 0;
  int updates = 0;
  CaDrawingTexts* texts;
};

class CaDrawingViews : public CaNode, public ICaDrawingViews {
 public:
  using CaNode::CaNode;
  int Count() override { return int(items.size()); }
  ICaDrawingView* Item(int index) override;
  ICaDrawingView* Add(const QString& name) override;
  QVector<CaDrawingView*> items;
};

// Paper sizes: 0 letter, 1 legal, 2 A0 ... 6 A4 (portrait sizes below); orientation 0 portrait,
// 1 landscape.
class CaSheet : public CaNode, public ICaSheet {
 public:
  CaSheet(CaApplication* app, ICaObject* drawing, QString name);
  int PaperSize() override { return paper; }
  void SetPaperSize(int size) override;
  double Scale() override { return scale; }
  void SetScale(double s) override;
  int Orientation() override { return orientation; }
  void SetOrientation(int o) override;
  double PaperWidth() override;
  double PaperHeight() override;
  ICaDrawingViews* Views() override { return Given("Views", views); }
  void Update() override;
  // The short and the long side of the paper size (mm).
  static std::pair<double, double> PaperSides(int size);
  int paper = 2;  // the stand-in's own default sheet: A0 landscape-free
  double scale = 1;
  int orientation = 1;
  CaDrawingViews* views;
  CaDrawingView* activeView = nullptr;
  int updates = 0;
};

class CaDocument : public CaNode, public virtual ICaDocument {
 public:
  CaDocument(CaApplication* app, QString name, QString kind);
  QString FullName() override;
  void SaveAs(const QString& path) override;
  void Save() override;
  void Close() override;
  void Activate() override;
  bool Saved() override;
  ICaSelection* Selection() override { return Given("Selection", selection); }
  int CameraCount() override { return int(cameras.size()); }
  ICaCamera* Camera(int index) override;
  ICaProduct* Product() override { return Given("Product", product); }
  // What the document's geometry spans: a fixed extent when set, else a part's sketch points
  // between its lowest and highest planes, a product's instances where they stand.
  virtual CaBox Extent() const;
  std::optional<CaBox> fixedExtent;

  // The document as text and back; Read raises TextDocumentError on a bad record.
  virtual void Write(TextDocument& text) const = 0;
  virtual void Read(const TextDocument& text) = 0;
  const QString kind;  // "Part", "Product", "Drawing"
  QString path;        // empty until saved
  bool modified = true;
  QByteArray savedBytes;  // the document as it was when it was last opened or saved
  // How the file it was opened from is written (encoding, line ends, comments), kept by a save.
  DocumentTextLayout layout;
  bool closed = false;
  CaSelection* selection;
  QVector<CaCamera*> cameras;
  CaProduct* product = nullptr;
};

class CaPartDocument : public CaDocument, public ICaPartDocument {
 public:
  CaPartDocument(CaApplication* app, QString name);
  ICaPart* Part() override { return Given("Part", part); }
  void Write(TextDocument& text) const override;
  void Read(const TextDocument& text) override;
  CaBox Extent() const override;
  CaPart* part;
};

class CaProductDocument : public CaDocument, public ICaProductDocument {
 public:
  CaProductDocument(CaApplication* app, QString name);
  void Write(TextDocument& text) const override;
  void Read(const TextDocument& text) override;
  CaBox Extent() const override;
};

class CaDrawingDocument : public CaDocument, public ICaDrawingDocument {
 public:
  CaDrawingDocument(CaApplication* app, QString name);
  int Standard() override { return standard; }
  void SetStandard(int s) override;
  int SheetCount() override { return int(sheets.size()); }
  ICaSheet* Sheet(int index) override;
  ICaSheet* ActiveSheet() override;
  void Write(TextDocument& text) const override;
  void Read(const TextDocument& text) override;
  int standard = 0;
  QVector<CaSheet*> sheets;
};

class CaWindow : public CaNode, public ICaWindow, public ICaViewer {
 public:
  using CaNode::CaNode;
  ICaViewer* ActiveViewer() override {
    return Given("ActiveViewer", static_cast<ICaViewer*>(this));
  }
  void SetViewpoint3D(ICaViewpoint3D* viewpoint) override;
  void Reframe() override;
  QString viewpoint;  // name of the camera whose viewpoint it shows
  int reframes = 0;
};

class CaApplication : public CaNode,
                      public ICaApplication,
                      public ICaDocuments,
                      public IHeldServer {
 public:
  explicit CaApplication(QString dataFolder = QString());
  ~CaApplication() override;
  ICaDocuments* Documents() override {
    return Given("Documents", static_cast<ICaDocuments*>(this));
  }
  ICaDocument* ActiveDocument() override;
  ICaWindow* ActiveWindow() override;
  bool Visible() override { return visible; }
  void SetVisible(bool v) override;
  bool DisplayFileAlerts() override { return fileAlerts; }
  void SetDisplayFileAlerts(bool on) override;
  int Count() override { return int(documents.size()); }
  ICaDocument* Item(int index) override;
  ICaDocument* Add(const QString& type) override;
  ICaDocument* NewFrom(const QString& path) override;
  // CATIA opens no STEP file as a document of its own: it imports it into a new part document
  // named after the file and not saved yet, through the program's STEP reader (StepTopView); a
  // file it cannot read is refused.
  ICaDocument* Open(const QString& path) override;
  // IHeldServer: the documents never saved or changed since, each written to its file, else by
  // its title; nothing more to let go of.
  QString ProgramName() const override { return QStringLiteral("CATIA"); }
  QVector<EndWrite> UnsavedAtProgramEnd() override;
  void AtProgramEnd() override;
  void WriteAtProgramEnd(CaDocument* d);
  // A job starts: what each open document that has a file holds is noted.
  void AtJobStart() override;
  // A job ended: every open document that has a file, that the job made or changed, and that
  // changed since it was opened or saved writes it when the file shows less (or other); it is
  // saved then (Saved), as its user's save leaves it.
  void AtJobEnd() override;

  // Journals the call and asks the failure plan: true when the call must give nothing (it
  // raises AutomationError when told to).
  bool Call(const QString& operation, const QStringList& args = {});
  // Makes an object owned by the application.
  template <class T, class... A>
  T* Make(A&&... args) {
    auto owned = std::make_unique<T>(this, std::forward<A>(args)...);
    T* raw = owned.get();
    objects_.push_back(std::move(owned));
    return raw;
  }
  // The open document of that full name; nullptr when none.
  CaDocument* OpenByPath(const QString& path) const;
  // The open document (but `except`) named as the path's file from another folder: CATIA holds
  // one document of a name in a session, and refuses to save or open a second.
  CaDocument* Namesake(const QString& path, const CaDocument* except = nullptr) const;
  // The document of a file a product shows: the open one, else the file read and opened behind
  // the active document; raises AutomationError when the file cannot be read.
  CaDocument* LoadReference(const QString& path);
  // A new open, active, unsaved document of the kind ("Part", "Product", "Drawing").
  CaDocument* NewDocument(const QString& kind);
  // A document object of the kind, not yet among the open ones.
  CaDocument* MakeDocument(const QString& kind, const QString& name);
  void Forget(CaDocument* doc);
  // Writes the document at the path; raises AutomationError when it cannot.
  void WriteDocument(CaDocument* doc, const QString& path);
  // The document as its file holds it.
  TextDocument DocumentText(const CaDocument* doc) const;

  QVector<CaDocument*> documents;  // open, in the order opened
  CaDocument* active = nullptr;
  CaWindow* window;
  bool visible = false;
  bool fileAlerts = true;
  QString dataFolder;
  CallJournal journal;
  FailurePlan failures;

 private:
  std::vector<std::unique_ptr<ICaObject>> objects_;
  QHash<QString, int> untitled_;
  // Since AtJobStart: the hash of what each open document held then.
  std::optional<QHash<const CaDocument*, size_t>> jobStart_;
};

// The class "CATIA.Application" served by the stand-in: GetObject finds the running stand-in,
// CreateObject starts one (held until the program ends).
class CaStandInClass : public ICaApplicationClass {
 public:
  explicit CaStandInClass(QString dataFolder = QString()) : dataFolder_(std::move(dataFolder)) {}
  ICaApplication* GetObject() override;
  ICaApplication* CreateObject() override;
  // Starts the server as a user would; the running one when it runs.
  CaApplication* Start();
  CaApplication* Running() const { return app_.get(); }
  bool refuseStart = false;

 private:
  QString dataFolder_;
  std::shared_ptr<CaApplication> app_;
};

// What a CATIA file shows seen from above, as it was saved: a part's bodies, a product's through
// the parts of its instances where they stand (millimetres). Read without the running CATIA, as
// the shell reads a file for its thumbnail. None for a drawing, or a file that is no readable
// CATIA document.
std::optional<TopViewScene> CatiaFileTopView(const QString& path);

#pragma once
// Expedition PCB automation as the program uses it: attach to a running instance (never start
// one), its active document and the objects of the document the board reader and the write-back
// ask for. Every request answers with the argument values the program sends (unit code 4
// millimetres, unit code 0 the design's own unit; angle code 1 radians; side codes 1 top and
// 512 bottom; conductor layers from 1) and refuses any other with ExpeditionError. Collections
// count from 1.
//
// On this platform Expedition PCB is a stand-in server with real state: its open documents, one
// of them active, each a design file (platform/expedition_design.h) that the save request
// writes. Any write leaves the document unsaved. It keeps a journal of every request with its
// arguments; a designator it does not know answers none; moves, rotations and saves can be
// refused (a refused save leaves the document unsaved), and a test can make any request fail
// through a failure plan (EpServerState::planned).

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

#include "platform/expedition_design.h"

class PublishedWindowTable;

inline const QString kExpeditionProgId = QStringLiteral("MGCPCB.ExpeditionPCBApplication");

inline constexpr int kEpUnitMm = 4;
inline constexpr int kEpUnitDesign = 0;
inline constexpr int kEpAngleRad = 1;
inline constexpr int kEpSideTop = 1;
inline constexpr int kEpSideBottom = 512;

struct EpDocumentState {
  QString path;
  DocumentTextLayout layout;  // how its file was written: kept by a save
  bool saved = true;
  int saves = 0;  // save requests that wrote the file
  EpItemPtr root;
  bool closed = false;  // closed in Expedition: the objects of it the program holds are gone
};

struct EpServerState {
  bool running = false;
  bool visible = false;  // the Boolean property put after attaching
  QVector<std::shared_ptr<EpDocumentState>> documents;
  int active = -1;
  // "Object.Request(arguments)", one line per request, in order.
  QStringList journal;
  // Refusals: moves and rotations of these designators, every save.
  QSet<QString> refuseMove, refuseRotate;
  bool refuseSave = false;
  // Failures a test plans, asked before each request is answered with its "Object.Request" (the
  // journal's line up to its arguments: "Document.Vias", "Geometry.PointsArray",
  // "Application.ActiveDocument", "System.Attach", "Collection.Prepare"). A test hands it a
  // FailurePlan (platform/cad_standin/failure_plan.h):
  //   planned = [&plan](const QString& r) { return plan.Fails(r); };
  // True: the request answers nothing (no object, an empty collection, an empty text, 0, False;
  // a write or a save is not done). A plan that raises makes the request a refused one, an
  // ExpeditionError naming it.
  std::function<bool(const QString& request)> planned;
};

// Whether the plan makes the request of the object answer nothing; throws ExpeditionError when
// it refuses it.
bool EpPlannedFailure(const EpServerState& server, const QString& object, const QString& request);

// The shared core of every object the server hands out: the server, the document and the item.
class EpObject {
 public:
  EpObject(std::shared_ptr<EpServerState> server, std::shared_ptr<EpDocumentState> doc,
           EpItemPtr item, QString name)
      : server_(std::move(server)),
        doc_(std::move(doc)),
        item_(std::move(item)),
        name_(std::move(name)) {}
  virtual ~EpObject() = default;
  const EpItemPtr& Item() const { return item_; }

 protected:
  // Journals the request; ExpeditionError when the server no longer runs, the document is
  // closed or the plan refuses it. True when the plan makes it answer nothing.
  bool Log(const QString& request, const QStringList& args = {}) const;
  double Length(double mm, int unit) const;
  double LengthIn(double value, int unit) const;  // the other way: to mm
  static double Angle(double rad, int code);
  void Touch() const { doc_->saved = false; }

  std::shared_ptr<EpServerState> server_;
  std::shared_ptr<EpDocumentState> doc_;
  EpItemPtr item_;
  QString name_;
};

template <class T>
class EpCollection {
 public:
  explicit EpCollection(QVector<std::shared_ptr<T>> items = {},
                        std::shared_ptr<EpServerState> server = nullptr)
      : items_(std::move(items)), server_(std::move(server)) {}
  int Count() const { return items_.size(); }
  // Item by 1-based index.
  std::shared_ptr<T> Item(const QVariant& index) const {
    bool ok = false;
    const int i = index.toInt(&ok);
    if (!ok || i < 1 || i > items_.size()) throw ExpeditionError("index out of range");
    return items_[i - 1];
  }
  // The argument-free request made before a walk.
  void Prepare() const {
    if (!server_) return;
    server_->journal.push_back(QStringLiteral("Collection.Prepare()"));
    EpPlannedFailure(*server_, QStringLiteral("Collection"), QStringLiteral("Prepare"));
  }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  QVector<std::shared_ptr<T>> items_;
  std::shared_ptr<EpServerState> server_;
};

class EpExtents : public EpObject {
 public:
  using EpObject::EpObject;
  double MinX(int unit) const;
  double MinY(int unit) const;
  double MaxX(int unit) const;
  double MaxY(int unit) const;

 private:
  double Edge(int which, int unit, const char* request) const;
};

class EpGeometry : public EpObject {
 public:
  using EpObject::EpObject;
  EpPointsArray PointsArray(int unit) const;
  double LineWidth(int unit) const;
  bool IsCircle() const;
  bool IsRectangle() const;
  bool IsPointList() const;
  double CircleX(int unit) const;
  double CircleY(int unit) const;
  double Radius(int unit) const;
  double RectMinX(int unit) const;
  double RectMinY(int unit) const;
  double RectMaxX(int unit) const;
  double RectMaxY(int unit) const;
};

// Board outline, cut-out, silkscreen outline, trace, conductive area, component outline.
class EpOutline : public EpObject {
 public:
  using EpObject::EpObject;
  int Side() const;
  int Kind() const;
  QString NetName() const;
  std::shared_ptr<EpGeometry> Geometry() const;
  std::shared_ptr<EpExtents> Extents() const;
};

class EpPlacementOutline : public EpOutline {
 public:
  using EpOutline::EpOutline;
  double Height(int unit) const;
  double UnderHeight(int unit) const;
  void SetHeight(int unit, double value);
  void SetUnderHeight(int unit, double value);
};

class EpNet : public EpObject {
 public:
  using EpObject::EpObject;
  QString Name() const;
};

class EpHole : public EpObject {
 public:
  // owner: the pin, via or mounting item the hole belongs to.
  EpHole(std::shared_ptr<EpServerState> server, std::shared_ptr<EpDocumentState> doc,
         EpItemPtr item, EpItemPtr owner)
      : EpObject(std::move(server), std::move(doc), std::move(item), QStringLiteral("Hole")),
        owner_(std::move(owner)) {}
  double Diameter(int unit) const;
  // The hole's position (its pin's or via's unless the design gives its own).
  double X(int unit) const;
  double Y(int unit) const;

 private:
  double Position(const QString& key, int unit) const;
  EpItemPtr owner_;
};

class EpPad : public EpObject {
 public:
  using EpObject::EpObject;
  int Layer() const;
  double Rotation(int angleCode) const;
  EpCollection<EpGeometry> Shapes() const;
};

// Pin, via and mounting or tooling item.
class EpPadstack : public EpObject {
 public:
  using EpObject::EpObject;
  double X(int unit) const;
  double Y(int unit) const;
  QString Name() const;
  int Kind() const;
  std::shared_ptr<EpNet> Net() const;
  EpCollection<EpHole> Holes() const;
  EpCollection<EpPad> Pads(int a, int b) const;
  // The extents of the pads' shapes (the position alone when it has none).
  std::shared_ptr<EpExtents> Extents() const;
};

class EpTextFormat : public EpObject {
 public:
  using EpObject::EpObject;
  QString FontName() const;
  int HorizontalAlignment() const;
  int VerticalAlignment() const;
  bool Flipped() const;
  double Angle(int angleCode) const;
  double Size(int unit) const;
};

class EpText : public EpObject {
 public:
  using EpObject::EpObject;
  QString String() const;
  double X(int unit) const;
  double Y(int unit) const;
  int Kind() const;
  int Layer() const;
  std::shared_ptr<EpTextFormat> Format() const;
};

class EpProperty : public EpObject {
 public:
  using EpObject::EpObject;
  QString Value() const;
};

class EpComponent : public EpObject {
 public:
  using EpObject::EpObject;
  QString RefDes() const;
  QString PartNumber() const;
  QString CellName() const;
  QVariant Identifier() const;
  int Side() const;
  double X(int unit) const;
  double Y(int unit) const;
  double Rotation(int angleCode) const;
  // Turns the component and everything on it about its placement point to the new angle.
  void SetRotation(int angleCode, double angle);
  // Moves the component and everything on it by (dx, dy) in the design frame.
  void Move(double dx, double dy, int unit);
  EpCollection<EpText> Texts(bool a, int b, int c) const;
  EpCollection<EpPlacementOutline> PlacementOutlines() const;
  // Kind 1 assembly, 2 silkscreen outlines.
  EpCollection<EpOutline> Outlines(int kind, int a, int b) const;
  EpCollection<EpPadstack> Pins(const QString& filter) const;
  EpCollection<EpPadstack> Vias() const;
  // The property of that name (exact), or none.
  std::shared_ptr<EpProperty> FindProperty(const QString& name) const;
  void PutProperty(const QString& name, const QString& value);
};

class EpDocument : public EpObject {
 public:
  using EpObject::EpObject;
  QString Name() const;
  QString FullName() const;
  bool Saved() const;
  // Writes the design file; a refused or failed save leaves the document unsaved.
  void Save(QVariant* unused = nullptr);
  std::shared_ptr<EpOutline> BoardOutline() const;
  EpCollection<EpOutline> Cutouts(int a) const;
  EpCollection<EpPadstack> Vias(int a) const;
  EpCollection<EpOutline> Traces(int a, int layer) const;
  EpCollection<EpOutline> ConductiveAreas(int a, int layer) const;
  EpCollection<EpOutline> SilkscreenOutlines(int a, int b, int side, int c) const;
  EpCollection<EpText> Texts(int a, int layer, int b) const;
  EpCollection<EpText> SilkscreenTexts(int a, int b, int side, int c) const;
  EpCollection<EpPadstack> MountingHoles(int a) const;
  EpCollection<EpPadstack> ToolingHoles(int a) const;
  EpCollection<EpComponent> Components(int a, bool b, int c, const QString& filter) const;
  std::shared_ptr<EpComponent> FindComponent(const QString& refDes) const;
};

class EpApplication {
 public:
  explicit EpApplication(std::shared_ptr<EpServerState> server) : server_(std::move(server)) {}
  void SetVisible(bool visible);
  // The active document, or none.
  std::shared_ptr<EpDocument> ActiveDocument() const;

 private:
  std::shared_ptr<EpServerState> server_;
};

// The seam: attaching to the running instance registered under a name.
class IExpedition {
 public:
  virtual ~IExpedition() = default;
  // The running application registered under progId, or none.
  virtual std::shared_ptr<EpApplication> Attach(const QString& progId) = 0;
};

// The stand-in server; tests drive it directly, the program starts it from the session file.
class StandInExpedition : public IExpedition {
 public:
  StandInExpedition();
  std::shared_ptr<EpApplication> Attach(const QString& progId) override;

  // What a user does in Expedition PCB.
  void Run();
  void Quit();
  // Opens a design file (ExpeditionError when it cannot be read); returns its index.
  int OpenDocument(const QString& path, bool makeActive = true);
  // Opens a design built in memory at a path.
  int AddDocument(const QString& path, EpItemPtr root, bool makeActive = true);
  void Activate(int index);
  // Closes the design (the next one becomes active, as in Expedition); every object the program
  // got from it refuses from then on.
  void CloseDocument(int index);
  // Publishes the "Expedition PCB" window in the table; returns its handle.
  qint32 PublishWindow(PublishedWindowTable& windows);

  EpServerState& State() { return *state_; }
  const EpServerState& State() const { return *state_; }
  EpDocumentState& Document(int index) { return *state_->documents[index]; }
  // The component item of a document by designator; nullptr when there is none.
  EpItemPtr ComponentItem(int document, const QString& refDes) const;

 private:
  std::shared_ptr<EpServerState> state_;
};

// The "expedition <design path>" line of the session file: the program's stand-in runs, opens the
// design (made active) and, the first time, publishes its window. A design that cannot be read is
// not opened.
void StartExpeditionStandin(const QStringList& args);
// Registers StartExpeditionStandin as the session file's starter of "expedition".
void RegisterExpeditionStandinStarter();

// The title of the stand-in's window.
QString StandInExpeditionTitle(const QString& documentName);

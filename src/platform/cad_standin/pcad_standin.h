#pragma once
// A stand-in P-CAD PCB: one running instance per published window, with the design it holds
// open, answering the DBX calls of the library that its own folder carries.
//
// Each instance lives in a folder of its own under the data folder ("standins/pcad-N") with
// "pcb.exe" and "DBX/Dbx32.dll"; the library file carries the instance's stamp, by which the
// library loader (platform/library_loader.h) knows it. Its window is titled by its version
// ("P-CAD 2006 PCB - board.pcb"); 2004 and 2006 speak DBX 18000, 2001 and 2002 DBX 16000.
//
// The design is real state: its path, modified flag and save count, design attributes, nets,
// styles with their shapes by layer, layer items, and components with attributes, pads and
// pattern items. A design is a readable text file (one record per line, tab-separated
// key=value fields) that TSaveDesign writes at the design's path; writes set the modified flag
// and a save clears it. Every call goes into a journal with its arguments and status.
//
// A component's rotation is its turn as seen from its own side: a flipped component shows its
// pattern mirrored and turned clockwise as seen from the top (the frame the board reader
// measures it in). Its pads' rotations are counted the same way, from the side their flip flag
// names, so that a flipped pad at the component's rotation lies along its mirrored pattern.
// Turning a component adds the angle to its rotation and its pads' on either side, so a flipped
// component's drawing, pads and texts turn the other way round as seen from the top.
//
// The server refuses what P-CAD would: calls outside a conversation, a second conversation, a
// wrong DBX version, unknown designators and attributes, moves that leave the workspace (below
// zero), attribute writes whose record was not prepared (Long at 1204 not 0). A test can make any
// call fail once. Walks go on correctly after the current element was deleted; designators, item
// ids and net ids are looked up in constant time, and a layer walk takes constant time a step,
// so that a design of a large board answers as fast as P-CAD would.

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dbx.h"
#include "platform/document_text.h"

// The largest length or number a design holds (1/100000 mm: about 10.7 m), so that the sum or
// difference of any two still fits a Long.
constexpr qint32 kPcadLimit = (1 << 30) - 1;

struct PcadAttribute {
  QString name, value;
  qint32 textStyleId = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0, rotation = 0;
};

struct PcadPoint {
  qint32 x = 0, y = 0;
  bool operator==(const PcadPoint&) const = default;
};

struct PcadPad {
  qint32 styleId = 0, x = 0, y = 0, flip = 0, rotation = 0, number = 0;
};

// One item of a layer or of a pattern. Only the fields of its kind mean something.
struct PcadItem {
  qint32 id = 0, kind = 0, layer = 0, netId = 0, width = 0;
  qint32 startX = 0, startY = 0, endX = 0, endY = 0;                          // line
  qint32 radius = 0, centerX = 0, centerY = 0, startAngle = 0, endAngle = 0;  // arc
  QVector<PcadPoint> points;                       // polygon, pour, cut-out
  qint32 styleId = 0, x = 0, y = 0, rotation = 0;  // text style, pad or via style; position
  qint32 justification = 0, mirrored = 0;          // text
  qint32 flip = 0, number = 0;                     // pad
  QString text;
};

struct PcadComponent {
  QString refDes, compType, patternName, graphicName;
  qint32 refX = 0, refY = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0, rotation = 0;
  qint32 flip = 0, highlighted = 0, fixed = 0;
  QVector<PcadAttribute> attributes;
  QVector<PcadPad> pads;
  QVector<PcadItem> items;
};

struct PcadShape {
  qint32 kind = 0, width = 0, height = 0, holeDiameter = 0;
};

// A pad or via style with its shape on each layer it has one.
struct PcadStyle {
  qint32 id = 0, kind = 0, holeDiameter = 0;
  QString name;
  QMap<qint32, PcadShape> shapes;
};

struct PcadTextStyle {
  qint32 id = 0, height = 0, trueTypeHeight = 0, trueType = 0;
  QString font;
};

struct PcadNet {
  qint32 id = 0;
  QString name;
};

struct PcadDesign {
  QString path;  // empty or "Untitled..." while never saved
  bool modified = false;
  int saveCount = 0;
  QVector<PcadAttribute> attributes;
  QVector<PcadNet> nets;
  QVector<PcadTextStyle> textStyles;
  QVector<PcadStyle> padStyles, viaStyles;
  QVector<PcadItem> items;
  QVector<PcadComponent> components;
  // How its file was written (encoding, line ends, comments), kept by a save.
  DocumentTextLayout layout;
};

// The design's text file; false when it cannot be written.
bool WritePcadDesignFile(const PcadDesign& design, const QString& path);
// nullopt when the file cannot be read or is no design file: a number out of range, a record of
// a kind it does not know or out of its place (a shape not after its style, a point not after its
// item, a component's record not after its component), a field given twice in a record, a
// negative width, height or hole, a via of a style or an item of a net the design does not hold,
// a designator used twice (without regard to case), a last line without its line end (a file cut
// short); *error then names the file and the line. The path is the file's.
std::optional<PcadDesign> ReadPcadDesignFile(const QString& path, QString* error = nullptr);

// One DBX call: its name, its arguments as text and the status it returned.
struct PcadCall {
  QString name;
  QStringList args;
  qint32 status = 0;
  QString Text() const;  // "Name(a, b) = status"
};

// The calls made, in order. A read of a large design makes millions of them (one or more for
// each item), so they are kept packed: each call's name as the number of a name kept once, its
// arguments' characters one after another in large pieces. A call as a PcadCall of strings of
// its own took about 170 bytes, as much as the board model's share of the item it read.
class PcadJournal {
 public:
  void Add(const QString& name, const QStringList& args, qint32 status);
  qsizetype size() const { return count_; }
  bool isEmpty() const { return count_ == 0; }
  void clear() { *this = PcadJournal(); }
  // The call at i (from 0), made of the packed one.
  PcadCall operator[](qsizetype i) const;

 private:
  struct Call {
    quint32 piece = 0, at = 0;  // where its arguments begin
    qint32 status = 0;
    quint16 name = 0, args = 0;
  };
  static constexpr qsizetype kCallsPerPiece = 1 << 16;
  static constexpr qsizetype kCharsPerPiece = 1 << 20;
  std::vector<std::vector<Call>> calls_;
  // Each argument as its length in two characters (high half first), then its characters.
  std::vector<std::u16string> chars_;
  qsizetype count_ = 0;
  QStringList names_;
  QHash<QString, quint16> nameIndex_;
};

class StandinPcad : public IDbx {
 public:
  // year: 2001, 2002, 2004 or 2006.
  explicit StandinPcad(int year);

  // Starts an instance: its folder with pcb.exe and DBX/Dbx32.dll under dataFolder (empty: the
  // per-user application data folder), its window in the window table, its library offered to
  // the library loader, the design at designPath read when it is a design file (a missing file
  // gives an empty design with that path; an empty path gives a never-saved "Untitled" design).
  // A file that cannot be read is refused with a message naming the file and the line; the
  // instance then holds a never-saved design, so that nothing is saved over the file. The
  // instance stays running until Stop.
  static std::shared_ptr<StandinPcad> Start(int year, const QString& designPath,
                                            const QString& dataFolder = QString());
  // The instances started and not stopped.
  static QVector<std::shared_ptr<StandinPcad>> Running();
  // Withdraws the window and the library; every later call fails with a connection error.
  void Stop();
  // Forgets every instance without touching the window table or the loader (a test's end,
  // when those are thrown away anyway).
  static void StopAll();
  bool IsRunning() const { return running_; }

  int Year() const { return year_; }
  qint32 Version() const;
  QString WindowTitle() const;
  qint32 Window() const { return window_; }
  QString Folder() const { return folder_; }
  QString ExePath() const;
  QString LibraryPath() const;
  QString Stamp() const { return stamp_; }

  const PcadDesign& Design() const { return design_; }
  // Changes the design in place (a test's set-up); the designator index follows.
  PcadDesign& EditDesign();
  // Puts another design in place of the open one (closing the other without saving).
  void SwapDesign(PcadDesign design);
  const PcadComponent* Component(const QString& refDes) const;
  // The value of a component attribute named so (without regard to case); nullopt: none.
  std::optional<QString> ComponentAttribute(const QString& refDes, const QString& name) const;
  std::optional<QString> DesignAttribute(const QString& name) const;
  bool ConversationOpen() const { return conversation_ != 0; }

  // Every call in order.
  PcadJournal journal;
  QStringList JournalTexts() const;
  QStringList CallNames() const;
  // Makes the next call of that name fail with the status ("Name", or "Name:first argument" for
  // one designator or attribute); with `after`, the call after that many more of it.
  void FailNext(const QString& call, qint32 status, int after = 0);
  // The names of the calls asked of the server since it started, in the order each was first
  // asked (a first call that goes on as its next call counts both), and how often each was.
  QStringList Asked() const;
  int AskedCount(const QString& call) const { return asked_.value(call); }

  // IDbx
  qint32 TOpenDesign(qint32 flags, qint32 version, const QString& program,
                     DbxConversation& conv) override;
  qint32 TCloseDesign(DbxConversation& conv, qint32 flags) override;
  qint32 TGetDesignInfo(DbxConversation& conv, DbxDesignInfoRecord& info) override;
  qint32 TSaveDesign(DbxConversation& conv) override;
  qint32 TGetFirstDesignAttribute(DbxConversation& conv, DbxAttributeRecord& a) override;
  qint32 TGetNextDesignAttribute(DbxConversation& conv, DbxAttributeRecord& a) override;
  qint32 TAddDesignAttribute(DbxConversation& conv, DbxAttributeRecord& a) override;
  qint32 TModifyDesignAttribute(DbxConversation& conv, DbxAttributeRecord& a) override;
  qint32 TGetFirstLayerItem(DbxConversation& conv, qint32 layerId, DbxItemRecord& item) override;
  qint32 TGetNextLayerItem(DbxConversation& conv, DbxItemRecord& item) override;
  qint32 TGetFirstPolyPoint(DbxConversation& conv, qint32 itemId, DbxPointRecord& point) override;
  qint32 TGetNextPolyPoint(DbxConversation& conv, DbxPointRecord& point) override;
  qint32 TGetNetById(DbxConversation& conv, qint32 netId, DbxNetRecord& net) override;
  qint32 TGetTextStyle(DbxConversation& conv, qint32 styleId, DbxTextStyleRecord& style) override;
  qint32 TGetPadStyle(DbxConversation& conv, qint32 styleId, DbxPadViaStyleRecord& style) override;
  qint32 TGetViaStyle(DbxConversation& conv, qint32 styleId, DbxPadViaStyleRecord& style) override;
  qint32 TGetPadShapeByLayer(DbxConversation& conv, qint32 styleId, qint32 layerId,
                             DbxShapeRecord& shape) override;
  qint32 TGetViaShapeByLayer(DbxConversation& conv, qint32 styleId, qint32 layerId,
                             DbxShapeRecord& shape) override;
  qint32 TGetFirstComponent(DbxConversation& conv, DbxComponentRecord& comp) override;
  qint32 TGetNextComponent(DbxConversation& conv, DbxComponentRecord& comp) override;
  qint32 TGetCompByRefDes(DbxConversation& conv, const QString& refDes,
                          DbxComponentRecord& comp) override;
  qint32 TMoveComponent(DbxConversation& conv, qint32 dx, qint32 dy,
                        DbxComponentRecord& comp) override;
  qint32 TRotateComponent(DbxConversation& conv, qint32 angle, qint32& centerX, qint32& centerY,
                          DbxComponentRecord& comp) override;
  qint32 TGetFirstCompAttribute(DbxConversation& conv, const QString& refDes,
                                DbxAttributeRecord& a) override;
  qint32 TGetNextCompAttribute(DbxConversation& conv, DbxAttributeRecord& a) override;
  qint32 TAddCompAttribute(DbxConversation& conv, const QString& refDes,
                           DbxAttributeRecord& a) override;
  qint32 TModifyCompAttribute(DbxConversation& conv, const QString& refDes,
                              DbxAttributeRecord& a) override;
  qint32 TDeleteCompAttribute(DbxConversation& conv, const QString& refDes,
                              DbxAttributeRecord& a) override;
  qint32 TGetFirstCompItem(DbxConversation& conv, const QString& refDes,
                           DbxItemRecord& item) override;
  qint32 TGetNextCompItem(DbxConversation& conv, DbxItemRecord& item) override;
  qint32 TGetFirstCompPad(DbxConversation& conv, const QString& refDes, DbxPadRecord& pad) override;
  qint32 TGetNextCompPad(DbxConversation& conv, DbxPadRecord& pad) override;

 private:
  // A first/next walk: what it walks and where it stands (-1 before the first element).
  struct Walk {
    bool started = false;
    QString owner;  // designator, or layer or item id as text
    int index = -1;
  };
  // Where an item is kept: its component's index (-1: a free item) and its index there.
  struct ItemPlace {
    int component = -1, index = 0;
  };

  qint32 Log(const QString& name, const QStringList& args, qint32 status);
  // Status of the checks every call makes (running, conversation, scripted failure).
  std::optional<qint32> Refusal(const QString& name, const DbxConversation& conv,
                                const QString& firstArg = QString());
  int ComponentIndex(const QString& refDes) const;
  // Builds the lookups of designators, item ids and net ids when the design has changed.
  void EnsureIndex() const;
  void Reindex();
  void FillComponent(const PcadComponent& c, DbxComponentRecord& rec) const;
  void FillItem(const PcadItem& item, DbxItemRecord& rec) const;
  static void FillAttribute(const PcadAttribute& a, DbxAttributeRecord& rec);
  QVector<int> LayerItems(qint32 layerId) const;
  const PcadItem* ItemById(qint32 id) const;
  void Touch() { design_.modified = true; }

  int year_;
  bool running_ = true;
  qint32 window_ = 0;
  QString folder_, stamp_;
  PcadDesign design_;
  // Lookups of the design, rebuilt after EditDesign or SwapDesign.
  bool indexed_ = false;
  QHash<QString, int> byRefDes_;  // upper-cased designator to component index
  QHash<qint32, ItemPlace> itemById_;
  QHash<qint32, int> netById_;  // net id to its index in the design
  qint32 conversation_ = 0, lastConversation_ = 0;
  QVector<int> layerWalkItems_;  // the indexes of the walked layer's items
  Walk designAttrWalk_, layerWalk_, pointWalk_, compWalk_, compAttrWalk_, compItemWalk_,
      compPadWalk_;
  struct Failure {
    qint32 status = 0;
    int after = 0;  // calls of the name to let pass first
  };
  QMap<QString, Failure> failures_;
  QHash<QString, int> asked_;
  QStringList askedOrder_;
};

// Registers the "pcad" starter of the session file (platform/standin_session.h): each line
// "pcad <year> <design path>" starts an instance in the per-user data folder.
void RegisterPcadStandinStarter();

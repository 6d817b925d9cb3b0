#include "platform/cad_standin/pcad_standin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QUuid>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/cad_standin/text_document.h"
#include "platform/platform.h"
#include "platform/standin_session.h"
#include "platform/text_excerpt.h"

// --- The design file --------------------------------------------------------------------------

namespace {

const QString kDesignFormat = QStringLiteral("pcad-pcb");

// Absent number fields read as 0, so that a hand-written design names only what it uses. A value
// beyond the workspace is refused: the sum or difference of any two (an arc's extent, a moved
// point) still fits a Long. DBX fields are Longs: a fraction is refused, not cut off, or a save
// would write the design otherwise than it stood.
qint32 Long(const TextRecord& r, const QString& key) {
  return r.ExactWholeOr(key, 0, -kPcadLimit, kPcadLimit);
}

// The integer fields of an item under their file keys.
const QVector<QPair<const char*, qint32 PcadItem::*>>& ItemLongs() {
  static const QVector<QPair<const char*, qint32 PcadItem::*>> fields{
      {"id", &PcadItem::id},
      {"kind", &PcadItem::kind},
      {"layer", &PcadItem::layer},
      {"net", &PcadItem::netId},
      {"width", &PcadItem::width},
      {"sx", &PcadItem::startX},
      {"sy", &PcadItem::startY},
      {"ex", &PcadItem::endX},
      {"ey", &PcadItem::endY},
      {"r", &PcadItem::radius},
      {"cx", &PcadItem::centerX},
      {"cy", &PcadItem::centerY},
      {"sa", &PcadItem::startAngle},
      {"ea", &PcadItem::endAngle},
      {"style", &PcadItem::styleId},
      {"x", &PcadItem::x},
      {"y", &PcadItem::y},
      {"rotation", &PcadItem::rotation},
      {"just", &PcadItem::justification},
      {"mirrored", &PcadItem::mirrored},
      {"flip", &PcadItem::flip},
      {"number", &PcadItem::number},
  };
  return fields;
}

const QVector<QPair<const char*, qint32 PcadComponent::*>>& ComponentLongs() {
  static const QVector<QPair<const char*, qint32 PcadComponent::*>> fields{
      {"refx", &PcadComponent::refX},
      {"refy", &PcadComponent::refY},
      {"x1", &PcadComponent::x1},
      {"y1", &PcadComponent::y1},
      {"x2", &PcadComponent::x2},
      {"y2", &PcadComponent::y2},
      {"rotation", &PcadComponent::rotation},
      {"flip", &PcadComponent::flip},
      {"highlighted", &PcadComponent::highlighted},
      {"fixed", &PcadComponent::fixed},
  };
  return fields;
}

void WriteItem(TextDocument& doc, const QString& kind, const PcadItem& item) {
  TextRecord& r = doc.Add(kind);
  for (const auto& [key, member] : ItemLongs()) r.Set(key, item.*member);
  if (!item.text.isEmpty()) r.Set("text", item.text);
  for (const PcadPoint& p : item.points) doc.Add("point").Set("x", p.x).Set("y", p.y);
}

PcadItem ReadItem(const TextRecord& r) {
  PcadItem item;
  for (const auto& [key, member] : ItemLongs()) item.*member = Long(r, key);
  item.text = r.TextOr("text", QString());
  return item;
}

void WriteAttribute(TextDocument& doc, const QString& kind, const PcadAttribute& a) {
  doc.Add(kind)
      .Set("name", a.name)
      .Set("value", a.value)
      .Set("style", a.textStyleId)
      .Set("x1", a.x1)
      .Set("y1", a.y1)
      .Set("x2", a.x2)
      .Set("y2", a.y2)
      .Set("rotation", a.rotation);
}

PcadAttribute ReadAttribute(const TextRecord& r) {
  return PcadAttribute{r.Text("name"),   r.TextOr("value", QString()),
                       Long(r, "style"), Long(r, "x1"),
                       Long(r, "y1"),    Long(r, "x2"),
                       Long(r, "y2"),    Long(r, "rotation")};
}

void WriteStyle(TextDocument& doc, const QString& kind, const PcadStyle& s) {
  doc.Add(kind).Set("id", s.id).Set("kind", s.kind).Set("hole", s.holeDiameter).Set("name", s.name);
  for (auto it = s.shapes.cbegin(); it != s.shapes.cend(); ++it)
    doc.Add("shape")
        .Set("layer", it.key())
        .Set("kind", it->kind)
        .Set("width", it->width)
        .Set("height", it->height)
        .Set("hole", it->holeDiameter);
}

}  // namespace

bool WritePcadDesignFile(const PcadDesign& d, const QString& path) {
  TextDocument doc;
  doc.format = kDesignFormat;
  doc.layout = d.layout;
  doc.Add("design").Set("saves", d.saveCount);
  for (const PcadAttribute& a : d.attributes) WriteAttribute(doc, "attribute", a);
  for (const PcadNet& n : d.nets) doc.Add("net").Set("id", n.id).Set("name", n.name);
  for (const PcadTextStyle& t : d.textStyles)
    doc.Add("textstyle")
        .Set("id", t.id)
        .Set("height", t.height)
        .Set("ttheight", t.trueTypeHeight)
        .Set("truetype", t.trueType)
        .Set("font", t.font);
  for (const PcadStyle& s : d.padStyles) WriteStyle(doc, "padstyle", s);
  for (const PcadStyle& s : d.viaStyles) WriteStyle(doc, "viastyle", s);
  for (const PcadItem& item : d.items) WriteItem(doc, "item", item);
  for (const PcadComponent& c : d.components) {
    TextRecord& r = doc.Add("component")
                        .Set("refdes", c.refDes)
                        .Set("type", c.compType)
                        .Set("pattern", c.patternName)
                        .Set("graphic", c.graphicName);
    for (const auto& [key, member] : ComponentLongs()) r.Set(key, c.*member);
    for (const PcadAttribute& a : c.attributes) WriteAttribute(doc, "compattribute", a);
    for (const PcadPad& p : c.pads)
      doc.Add("comppad")
          .Set("style", p.styleId)
          .Set("x", p.x)
          .Set("y", p.y)
          .Set("flip", p.flip)
          .Set("rotation", p.rotation)
          .Set("number", p.number);
    for (const PcadItem& item : c.items) WriteItem(doc, "compitem", item);
  }
  return WriteTextDocument(path, doc);
}

namespace {

// Where the records that belong to an earlier one go: the style of a shape, the item of a point,
// the component of its attributes, pads and items.
struct DesignCursor {
  PcadStyle* style = nullptr;
  PcadItem* item = nullptr;
  PcadComponent* comp = nullptr;
  QSet<QString> designators;  // upper-cased, as the server looks them up
  // The via styles and nets read so far, and what an item named of them before they were read
  // (a file written by hand may list them after the items): checked once the file is read.
  QSet<qint32> viaStyleIds, netIds;
  struct Reference {
    TextRecord record;  // its kind and line, for the message
    qint32 id = 0;
  };
  QVector<Reference> laterViaStyles, laterNets;
  TextRecord last;  // the last record read
};

// A field given twice would leave it to the reader which of the two counts. A record holds a few
// dozen fields at most: each key is compared with the ones before it, with no set made for every
// record of a large design.
void RefuseRepeatedFields(const TextRecord& r) {
  const auto& fields = r.fields;
  for (qsizetype i = 1; i < fields.size(); ++i)
    for (qsizetype j = 0; j < i; ++j)
      if (fields[i].first == fields[j].first)
        r.Refuse(QStringLiteral("%1 is given twice").arg(TextExcerpt(fields[i].first)));
}

// A size (a width, a height, a hole's diameter): no negative one.
qint32 Size(const TextRecord& r, const QString& key) {
  const qint32 v = Long(r, key);
  if (v < 0) r.Refuse(key + QStringLiteral(" is negative"));
  return v;
}

// The record without its fields: what a message names of it.
TextRecord Named(const TextRecord& r) {
  TextRecord named(r.kind);
  named.line = r.line;
  return named;
}

// An item read, with what it names noted for the check at the end (a net id of 0 is no net).
PcadItem ReadCheckedItem(const TextRecord& r, DesignCursor& at) {
  PcadItem item = ReadItem(r);
  item.width = Size(r, QStringLiteral("width"));
  if (item.kind == DbxItem::Via && !at.viaStyleIds.contains(item.styleId))
    at.laterViaStyles.push_back({Named(r), item.styleId});
  if (item.netId != 0 && !at.netIds.contains(item.netId))
    at.laterNets.push_back({Named(r), item.netId});
  return item;
}

// Refuses an item whose via style or net the design does not hold: P-CAD keeps none such, and the
// reader would pass the via over or read the item without its net.
void CheckReferences(const DesignCursor& at) {
  for (const DesignCursor::Reference& ref : at.laterViaStyles)
    if (!at.viaStyleIds.contains(ref.id))
      ref.record.Refuse(QStringLiteral("no via style %1").arg(ref.id));
  for (const DesignCursor::Reference& ref : at.laterNets)
    if (!at.netIds.contains(ref.id)) ref.record.Refuse(QStringLiteral("no net %1").arg(ref.id));
}

// Takes one record of a design file into the design. A shape belongs to the style right above
// it, a point to the item right above it, a component's attributes, pads and items to the
// component above them with nothing of the design between: one that follows anything else would
// land on a record it was never written for, and is refused.
void TakeDesignRecord(PcadDesign& d, DesignCursor& at, const TextRecord& r) {
  const QString& k = r.kind;
  RefuseRepeatedFields(r);
  at.last = Named(r);
  if (k != u"shape" && k != u"padstyle" && k != u"viastyle") at.style = nullptr;
  if (k != u"point" && k != u"item" && k != u"compitem") at.item = nullptr;
  const bool ofComponent = k == u"compattribute" || k == u"comppad" || k == u"compitem";
  if (k != u"point" && k != u"component" && !ofComponent) at.comp = nullptr;
  if (k == u"design") {
    d.saveCount = Long(r, "saves");
  } else if (k == u"attribute") {
    d.attributes.push_back(ReadAttribute(r));
  } else if (k == u"net") {
    d.nets.push_back({Long(r, "id"), r.TextOr("name", QString())});
    at.netIds.insert(d.nets.last().id);
  } else if (k == u"textstyle") {
    d.textStyles.push_back({Long(r, "id"), Long(r, "height"), Long(r, "ttheight"),
                            Long(r, "truetype"), r.TextOr("font", QString())});
  } else if (k == u"padstyle" || k == u"viastyle") {
    QVector<PcadStyle>& styles = k == u"padstyle" ? d.padStyles : d.viaStyles;
    styles.push_back(
        {Long(r, "id"), Long(r, "kind"), Size(r, "hole"), r.TextOr("name", QString()), {}});
    if (k == u"viastyle") at.viaStyleIds.insert(styles.last().id);
    at.style = &styles.last();
  } else if (k == u"shape") {
    if (!at.style) r.Refuse(QStringLiteral("not right after a pad or via style"));
    at.style->shapes.insert(
        Long(r, "layer"), {Long(r, "kind"), Size(r, "width"), Size(r, "height"), Size(r, "hole")});
  } else if (k == u"item") {
    d.items.push_back(ReadCheckedItem(r, at));
    at.item = &d.items.last();
  } else if (k == u"point") {
    if (!at.item) r.Refuse(QStringLiteral("not right after an item"));
    at.item->points.push_back({Long(r, "x"), Long(r, "y")});
  } else if (k == u"component") {
    PcadComponent c;
    c.refDes = r.Text("refdes");
    const QString key = c.refDes.trimmed().toUpper();
    // A component P-CAD cannot name is lost from every read and cannot be found to be moved.
    if (key.isEmpty()) r.Refuse(QStringLiteral("refdes is empty"));
    if (at.designators.contains(key))
      r.Refuse(QStringLiteral("designator %1 is used twice").arg(TextExcerpt(c.refDes)));
    at.designators.insert(key);
    c.compType = r.TextOr("type", QString());
    c.patternName = r.TextOr("pattern", QString());
    c.graphicName = r.TextOr("graphic", QString());
    for (const auto& [name, member] : ComponentLongs()) c.*member = Long(r, name);
    d.components.push_back(c);
    at.comp = &d.components.last();
  } else if (ofComponent) {
    if (!at.comp) r.Refuse(QStringLiteral("not among the records of a component"));
    if (k == u"compattribute") {
      at.comp->attributes.push_back(ReadAttribute(r));
    } else if (k == u"comppad") {
      at.comp->pads.push_back({Long(r, "style"), Long(r, "x"), Long(r, "y"), Long(r, "flip"),
                               Long(r, "rotation"), Long(r, "number")});
    } else {
      at.comp->items.push_back(ReadCheckedItem(r, at));
      at.item = &at.comp->items.last();
    }
  } else {
    r.Refuse(QStringLiteral("no such record"));
  }
}

}  // namespace

std::optional<PcadDesign> ReadPcadDesignFile(const QString& path, QString* error) {
  PcadDesign d;
  d.path = path;
  DesignCursor at;
  // The records are taken as they are read, none kept beside the design. A record that does not
  // read ends the taking, but a file that breaks the format further on is refused for that, as
  // it would be before any record is taken.
  std::optional<TextDocumentError> failed;
  const auto take = [&](TextRecord&& r) {
    if (failed) return;
    try {
      TakeDesignRecord(d, at, r);
    } catch (const TextDocumentError& e) {
      failed = e;
    }
  };
  if (!ReadTextRecords(path, kDesignFormat, take, &d.layout, error)) return std::nullopt;
  if (!failed) {
    try {
      // A last line without its line end may be one cut short anywhere in it: a number cut
      // after any digit still reads, and the fields after it as 0. A last line that is a note
      // (a comment, a blank line) loses nothing.
      const DocumentTextLayout& l = d.layout;
      const bool noteLast = !l.notes.isEmpty() && l.notes.back().first == l.recordLines.size();
      if (!l.lastLineEnds && !noteLast && at.last.line > 0)
        at.last.Refuse(QStringLiteral("the file ends inside this line (cut short?)"));
      CheckReferences(at);
    } catch (const TextDocumentError& e) {
      failed = e;
    }
  }
  if (failed) {
    if (error) *error = FileErrorText(path, *failed);
    return std::nullopt;
  }
  return d;
}

QString PcadCall::Text() const {
  return name + QLatin1Char('(') + args.join(QStringLiteral(", ")) + QStringLiteral(") = ") +
         QString::number(status);
}

void PcadJournal::Add(const QString& name, const QStringList& args, qint32 status) {
  auto named = nameIndex_.constFind(name);
  if (named == nameIndex_.constEnd()) {
    named = nameIndex_.insert(name, quint16(names_.size()));
    names_.push_back(name);
  }
  qsizetype room = 0;
  for (const QString& a : args) room += 2 + a.size();
  // A call's arguments lie in one piece: the next one when they do not fit in the last.
  if (chars_.empty() || chars_.back().size() + std::size_t(room) > chars_.back().capacity()) {
    chars_.emplace_back();
    chars_.back().reserve(std::size_t(std::max(room, kCharsPerPiece)));
  }
  std::u16string& piece = chars_.back();
  if (calls_.empty() || qsizetype(calls_.back().size()) == kCallsPerPiece) {
    calls_.emplace_back();
    calls_.back().reserve(kCallsPerPiece);
  }
  calls_.back().push_back(Call{quint32(chars_.size() - 1), quint32(piece.size()), status, *named,
                               quint16(args.size())});
  for (const QString& a : args) {
    piece.push_back(char16_t(quint32(a.size()) >> 16));
    piece.push_back(char16_t(quint32(a.size()) & 0xFFFF));
    piece.append(reinterpret_cast<const char16_t*>(a.constData()), std::size_t(a.size()));
  }
  ++count_;
}

PcadCall PcadJournal::operator[](qsizetype i) const {
  const Call& c = calls_[std::size_t(i / kCallsPerPiece)][std::size_t(i % kCallsPerPiece)];
  PcadCall call{names_[c.name], {}, c.status};
  const std::u16string& piece = chars_[c.piece];
  std::size_t at = c.at;
  for (int k = 0; k < c.args; ++k) {
    const std::size_t length = (std::size_t(piece[at]) << 16) | piece[at + 1];
    call.args.push_back(
        QString(reinterpret_cast<const QChar*>(piece.data() + at + 2), qsizetype(length)));
    at += 2 + length;
  }
  return call;
}

// --- The server -------------------------------------------------------------------------------

namespace {

QVector<std::shared_ptr<StandinPcad>>& RunningList() {
  static QVector<std::shared_ptr<StandinPcad>> list;
  return list;
}

bool Same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString N(qint32 v) { return QString::number(v); }

// Turns a point about a centre by tenths of a degree, rounded to whole units. False (the point
// as it was) when the turned point would leave the workspace.
bool Turn(qint32& x, qint32& y, qint32 cx, qint32 cy, qint32 angle) {
  const double a = angle * M_PI / 1800.0;
  const double dx = double(x) - cx, dy = double(y) - cy;
  const double tx = std::round(cx + dx * std::cos(a) - dy * std::sin(a));
  const double ty = std::round(cy + dx * std::sin(a) + dy * std::cos(a));
  if (std::abs(tx) > kPcadLimit || std::abs(ty) > kPcadLimit) return false;
  x = static_cast<qint32>(tx);
  y = static_cast<qint32>(ty);
  return true;
}

qint32 AddAngle(qint32 a, qint32 b) {
  const qint64 r = (qint64(a) + b) % 3600;
  return static_cast<qint32>(r < 0 ? r + 3600 : r);
}

}  // namespace

StandinPcad::StandinPcad(int year) : year_(year) { design_.path = QStringLiteral("Untitled1.pcb"); }

qint32 StandinPcad::Version() const {
  return year_ == 2001 || year_ == 2002 ? kDbxVersion16 : kDbxVersion18;
}

QString StandinPcad::WindowTitle() const {
  return QStringLiteral("P-CAD %1 PCB - %2").arg(year_).arg(QFileInfo(design_.path).fileName());
}

QString StandinPcad::ExePath() const { return folder_ + QStringLiteral("/pcb.exe"); }
QString StandinPcad::LibraryPath() const { return folder_ + QStringLiteral("/DBX/Dbx32.dll"); }

std::shared_ptr<StandinPcad> StandinPcad::Start(int year, const QString& designPath,
                                                const QString& dataFolder) {
  auto pcad = std::make_shared<StandinPcad>(year);
  if (!designPath.isEmpty()) {
    QString error;
    if (!QFileInfo::exists(designPath)) {
      pcad->design_.path = designPath;  // a new design, first saved there
    } else if (std::optional<PcadDesign> d = ReadPcadDesignFile(designPath, &error)) {
      pcad->design_ = std::move(*d);
    } else {
      // As P-CAD: the file stays closed and untouched, the user is told why, and the window
      // holds a never-saved design that no save can write over the file.
      Platform().messages->Show(QStringLiteral("Unable to open file ") + error,
                                pcad->WindowTitle().section(QStringLiteral(" - "), 0, 0),
                                MsgStyle::Exclamation);
    }
  }
  pcad->Reindex();
  const QString data = dataFolder.isEmpty()
                           ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                           : dataFolder;
  // One folder per running instance; a folder left by an earlier run of the program is reused.
  for (int n = 1;; ++n) {
    const QString folder =
        QDir::cleanPath(QDir(data).filePath(QStringLiteral("standins/pcad-%1").arg(n)));
    bool taken = false;
    for (const auto& other : RunningList()) taken = taken || other->folder_ == folder;
    if (taken) continue;
    QDir().mkpath(folder + QStringLiteral("/DBX"));
    pcad->folder_ = folder;
    break;
  }
  pcad->stamp_ = QStringLiteral("pcad-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
  QFile exe(pcad->ExePath());
  if (exe.open(QIODevice::WriteOnly)) exe.write("P-CAD PCB stand-in\n");
  StandinLibraryLoader::WriteLibraryFile(pcad->LibraryPath(), pcad->stamp_);
  if (auto* loader = dynamic_cast<StandinLibraryLoader*>(Platform().libraries.get()))
    loader->Offer(pcad->stamp_, pcad);
  if (auto* table = dynamic_cast<PublishedWindowTable*>(Platform().windows.get()))
    pcad->window_ = table->Publish(pcad->WindowTitle(), pcad->ExePath());
  RunningList().push_back(pcad);
  return pcad;
}

QVector<std::shared_ptr<StandinPcad>> StandinPcad::Running() { return RunningList(); }

void StandinPcad::StopAll() {
  for (const auto& p : RunningList()) p->running_ = false;
  RunningList().clear();
}

void StandinPcad::Stop() {
  // The list may hold the last reference: keep this instance alive until Stop returns.
  std::shared_ptr<StandinPcad> self;
  for (const auto& p : RunningList())
    if (p.get() == this) self = p;
  running_ = false;
  conversation_ = 0;
  if (auto* loader = dynamic_cast<StandinLibraryLoader*>(Platform().libraries.get()))
    loader->Withdraw(stamp_);
  if (auto* table = dynamic_cast<PublishedWindowTable*>(Platform().windows.get()))
    table->Withdraw(window_);
  RunningList().removeIf([this](const std::shared_ptr<StandinPcad>& p) { return p.get() == this; });
}

PcadDesign& StandinPcad::EditDesign() {
  // The caller may add or rename components, items and nets: the lookups are rebuilt on the next
  // use.
  indexed_ = false;
  return design_;
}

void StandinPcad::SwapDesign(PcadDesign design) {
  design_ = std::move(design);
  Reindex();
  // The window's title names the design it shows.
  if (auto* table = dynamic_cast<PublishedWindowTable*>(Platform().windows.get()))
    for (PublishedWindow& w : table->windows)
      if (w.handle == window_ && window_ != 0) w.title = WindowTitle();
  designAttrWalk_ = layerWalk_ = pointWalk_ = compWalk_ = compAttrWalk_ = compItemWalk_ =
      compPadWalk_ = Walk{};
}

void StandinPcad::Reindex() {
  byRefDes_.clear();
  itemById_.clear();
  netById_.clear();
  for (int i = 0; i < design_.components.size(); ++i) {
    const PcadComponent& c = design_.components[i];
    byRefDes_.insert(c.refDes.toUpper(), i);
    for (int k = 0; k < c.items.size(); ++k) itemById_.insert(c.items[k].id, {i, k});
  }
  // A free item wins over a pattern item of the same id, as the lookup by id always found it
  // first.
  for (int k = 0; k < design_.items.size(); ++k) itemById_.insert(design_.items[k].id, {-1, k});
  for (int n = design_.nets.size() - 1; n >= 0; --n) netById_.insert(design_.nets[n].id, n);
  indexed_ = true;
}

void StandinPcad::EnsureIndex() const {
  if (!indexed_) const_cast<StandinPcad*>(this)->Reindex();
}

int StandinPcad::ComponentIndex(const QString& refDes) const {
  EnsureIndex();
  return byRefDes_.value(refDes.trimmed().toUpper(), -1);
}

const PcadComponent* StandinPcad::Component(const QString& refDes) const {
  const int i = ComponentIndex(refDes);
  return i < 0 ? nullptr : &design_.components[i];
}

std::optional<QString> StandinPcad::ComponentAttribute(const QString& refDes,
                                                       const QString& name) const {
  const PcadComponent* c = Component(refDes);
  if (!c) return std::nullopt;
  for (const PcadAttribute& a : c->attributes)
    if (Same(a.name, name)) return a.value;
  return std::nullopt;
}

std::optional<QString> StandinPcad::DesignAttribute(const QString& name) const {
  for (const PcadAttribute& a : design_.attributes)
    if (Same(a.name, name)) return a.value;
  return std::nullopt;
}

QStringList StandinPcad::JournalTexts() const {
  QStringList texts;
  for (qsizetype i = 0; i < journal.size(); ++i) texts.push_back(journal[i].Text());
  return texts;
}

QStringList StandinPcad::CallNames() const {
  QStringList names;
  for (qsizetype i = 0; i < journal.size(); ++i) names.push_back(journal[i].name);
  return names;
}

void StandinPcad::FailNext(const QString& call, qint32 status, int after) {
  failures_.insert(call, {status, after});
}

QStringList StandinPcad::Asked() const { return askedOrder_; }

qint32 StandinPcad::Log(const QString& name, const QStringList& args, qint32 status) {
  journal.Add(name, args, status);
  return status;
}

std::optional<qint32> StandinPcad::Refusal(const QString& name, const DbxConversation& conv,
                                           const QString& firstArg) {
  if (!running_) return DbxCode::ConnectionError;
  if (asked_[name]++ == 0) askedOrder_.push_back(name);
  for (const QString& key : {name + QLatin1Char(':') + firstArg, name}) {
    const auto it = failures_.find(key);
    if (it == failures_.end()) continue;
    if (it->after > 0) {
      --it->after;
      continue;
    }
    const qint32 status = it->status;
    failures_.erase(it);
    return status;
  }
  if (name != u"TOpenDesign" && (conversation_ == 0 || conv.Id() != conversation_))
    return DbxCode::InvalidConvHandle;
  return std::nullopt;
}

// --- Conversation and design ------------------------------------------------------------------

qint32 StandinPcad::TOpenDesign(qint32 flags, qint32 version, const QString& program,
                                DbxConversation& conv) {
  const QStringList args{N(flags), N(version), program};
  if (auto r = Refusal("TOpenDesign", conv)) return Log("TOpenDesign", args, *r);
  if (conversation_ != 0) return Log("TOpenDesign", args, DbxCode::AlreadyConnected);
  if (version != Version()) return Log("TOpenDesign", args, DbxCode::VersionIncompatible);
  if (!Same(program, QStringLiteral("pcb"))) return Log("TOpenDesign", args, DbxCode::BadInput);
  conversation_ = ++lastConversation_;
  conv.SetId(conversation_);
  return Log("TOpenDesign", args, DbxCode::Ok);
}

qint32 StandinPcad::TCloseDesign(DbxConversation& conv, qint32 flags) {
  const QStringList args{N(flags)};
  if (auto r = Refusal("TCloseDesign", conv)) return Log("TCloseDesign", args, *r);
  conversation_ = 0;
  designAttrWalk_ = layerWalk_ = pointWalk_ = compWalk_ = compAttrWalk_ = compItemWalk_ =
      compPadWalk_ = Walk{};
  return Log("TCloseDesign", args, DbxCode::Ok);
}

qint32 StandinPcad::TGetDesignInfo(DbxConversation& conv, DbxDesignInfoRecord& info) {
  if (auto r = Refusal("TGetDesignInfo", conv)) return Log("TGetDesignInfo", {}, *r);
  // P-CAD fills the path as a C string: a longer path is cut.
  info.SetCText(DbxDesignInfoRecord::kPath, DbxDesignInfoRecord::kPathLength, design_.path);
  info.SetLong(DbxDesignInfoRecord::kModified, design_.modified ? 1 : 0);
  return Log("TGetDesignInfo", {}, DbxCode::Ok);
}

qint32 StandinPcad::TSaveDesign(DbxConversation& conv) {
  if (auto r = Refusal("TSaveDesign", conv)) return Log("TSaveDesign", {}, *r);
  const QString& path = design_.path;
  if (path.isEmpty() || path.contains(QStringLiteral("Untitled"), Qt::CaseInsensitive))
    return Log("TSaveDesign", {path}, DbxCode::UnableToOpenFile);
  PcadDesign saved = design_;
  ++saved.saveCount;
  if (!WritePcadDesignFile(saved, path))
    return Log("TSaveDesign", {path}, DbxCode::UnableToOpenFile);
  ++design_.saveCount;
  design_.modified = false;
  return Log("TSaveDesign", {path}, DbxCode::Ok);
}

void StandinPcad::FillAttribute(const PcadAttribute& a, DbxAttributeRecord& rec) {
  rec.SetCText(DbxAttributeRecord::kName, DbxAttributeRecord::kNameLength, a.name);
  rec.SetCText(DbxAttributeRecord::kValue, DbxAttributeRecord::kValueLength, a.value);
  rec.SetLong(DbxAttributeRecord::kTextStyleId, a.textStyleId);
  rec.SetLong(DbxAttributeRecord::kX1, a.x1);
  rec.SetLong(DbxAttributeRecord::kY1, a.y1);
  rec.SetLong(DbxAttributeRecord::kX2, a.x2);
  rec.SetLong(DbxAttributeRecord::kY2, a.y2);
  rec.SetLong(DbxAttributeRecord::kRotation, a.rotation);
  // P-CAD's own bookkeeping of a read attribute; a write must clear it.
  rec.SetLong(DbxAttributeRecord::kReserved, 1);
}

qint32 StandinPcad::TGetFirstDesignAttribute(DbxConversation& conv, DbxAttributeRecord& a) {
  if (auto r = Refusal("TGetFirstDesignAttribute", conv))
    return Log("TGetFirstDesignAttribute", {}, *r);
  designAttrWalk_ = Walk{true, QString(), -1};
  return TGetNextDesignAttribute(conv, a);
}

qint32 StandinPcad::TGetNextDesignAttribute(DbxConversation& conv, DbxAttributeRecord& a) {
  if (auto r = Refusal("TGetNextDesignAttribute", conv))
    return Log("TGetNextDesignAttribute", {}, *r);
  if (!designAttrWalk_.started)
    return Log("TGetNextDesignAttribute", {}, DbxCode::GetFirstNotCalled);
  if (designAttrWalk_.index + 1 >= design_.attributes.size())
    return Log("TGetNextDesignAttribute", {}, DbxCode::NoMoreItems);
  const PcadAttribute& attr = design_.attributes[++designAttrWalk_.index];
  FillAttribute(attr, a);
  return Log("TGetNextDesignAttribute", {attr.name}, DbxCode::Ok);
}

qint32 StandinPcad::TAddDesignAttribute(DbxConversation& conv, DbxAttributeRecord& a) {
  const QStringList args{a.Name(), a.Value()};
  if (auto r = Refusal("TAddDesignAttribute", conv, a.Name()))
    return Log("TAddDesignAttribute", args, *r);
  if (a.Name().isEmpty()) return Log("TAddDesignAttribute", args, DbxCode::InvalidAttributeName);
  if (DesignAttribute(a.Name()))
    return Log("TAddDesignAttribute", args, DbxCode::DuplicateAttribute);
  design_.attributes.push_back({a.Name(), a.Value()});
  Touch();
  return Log("TAddDesignAttribute", args, DbxCode::Ok);
}

qint32 StandinPcad::TModifyDesignAttribute(DbxConversation& conv, DbxAttributeRecord& a) {
  const QStringList args{a.Name(), a.Value()};
  if (auto r = Refusal("TModifyDesignAttribute", conv, a.Name()))
    return Log("TModifyDesignAttribute", args, *r);
  for (PcadAttribute& attr : design_.attributes) {
    if (!Same(attr.name, a.Name())) continue;
    attr.value = a.Value();
    Touch();
    return Log("TModifyDesignAttribute", args, DbxCode::Ok);
  }
  return Log("TModifyDesignAttribute", args, DbxCode::ItemNotFound);
}

// --- Items, nets and styles -------------------------------------------------------------------

QVector<int> StandinPcad::LayerItems(qint32 layerId) const {
  QVector<int> found;
  for (int i = 0; i < design_.items.size(); ++i)
    if (design_.items[i].layer == layerId) found.push_back(i);
  return found;
}

const PcadItem* StandinPcad::ItemById(qint32 id) const {
  EnsureIndex();
  const auto it = itemById_.constFind(id);
  if (it == itemById_.cend()) return nullptr;
  return it->component < 0 ? &design_.items[it->index]
                           : &design_.components[it->component].items[it->index];
}

void StandinPcad::FillItem(const PcadItem& item, DbxItemRecord& rec) const {
  using S = DbxItemRecord::Sub;
  rec.Bytes().fill('\0');
  rec.SetLong(0, item.kind);
  switch (item.kind) {
    case DbxItem::Arc: {
      rec.Put(S::Arc, DbxItemRecord::kArcWidth, item.width);
      rec.Put(S::Arc, DbxItemRecord::kArcRadius, item.radius);
      rec.Put(S::Arc, DbxItemRecord::kArcCenterX, item.centerX);
      rec.Put(S::Arc, DbxItemRecord::kArcCenterY, item.centerY);
      rec.Put(S::Arc, DbxItemRecord::kArcStartAngle, item.startAngle);
      rec.Put(S::Arc, DbxItemRecord::kArcEndAngle, item.endAngle);
      rec.Put(S::Arc, DbxItemRecord::kArcNetId, item.netId);
      rec.Put(S::Arc, DbxItemRecord::kExtX1, item.centerX - item.radius);
      rec.Put(S::Arc, DbxItemRecord::kExtY1, item.centerY - item.radius);
      rec.Put(S::Arc, DbxItemRecord::kExtX2, item.centerX + item.radius);
      rec.Put(S::Arc, DbxItemRecord::kExtY2, item.centerY + item.radius);
      rec.Put(S::Arc, DbxItemRecord::kExtLayer, item.layer);
      break;
    }
    case DbxItem::Line:
      rec.Put(S::Line, DbxItemRecord::kLineWidth, item.width);
      rec.Put(S::Line, DbxItemRecord::kLineStartX, item.startX);
      rec.Put(S::Line, DbxItemRecord::kLineStartY, item.startY);
      rec.Put(S::Line, DbxItemRecord::kLineEndX, item.endX);
      rec.Put(S::Line, DbxItemRecord::kLineEndY, item.endY);
      rec.Put(S::Line, DbxItemRecord::kLineNetId, item.netId);
      rec.Put(S::Line, DbxItemRecord::kExtX1, std::min(item.startX, item.endX));
      rec.Put(S::Line, DbxItemRecord::kExtY1, std::min(item.startY, item.endY));
      rec.Put(S::Line, DbxItemRecord::kExtX2, std::max(item.startX, item.endX));
      rec.Put(S::Line, DbxItemRecord::kExtY2, std::max(item.startY, item.endY));
      rec.Put(S::Line, DbxItemRecord::kExtLayer, item.layer);
      break;
    case DbxItem::Pad:
      rec.Put(S::Pad, DbxPadRecord::kStyleId, item.styleId);
      rec.Put(S::Pad, DbxPadRecord::kX, item.x);
      rec.Put(S::Pad, DbxPadRecord::kY, item.y);
      rec.Put(S::Pad, DbxPadRecord::kFlip, item.flip);
      rec.Put(S::Pad, DbxPadRecord::kRotation, item.rotation);
      rec.Put(S::Pad, DbxPadRecord::kPadNumber, item.number);
      break;
    case DbxItem::Polygon:
    case DbxItem::Cutout:
      rec.Put(S::Polygon, DbxItemRecord::kPolyItemId, item.id);
      rec.Put(S::Polygon, DbxItemRecord::kPolyPointCount, static_cast<qint32>(item.points.size()));
      rec.Put(S::Polygon, DbxItemRecord::kPolyNetId, item.netId);
      rec.Put(S::Polygon, DbxItemRecord::kPolyLayer, item.layer);
      break;
    case DbxItem::Pour:
      rec.Put(S::Pour, DbxItemRecord::kPourItemId, item.id);
      rec.Put(S::Pour, DbxItemRecord::kPourWidth, item.width);
      rec.Put(S::Pour, DbxItemRecord::kPourPointCount, static_cast<qint32>(item.points.size()));
      rec.Put(S::Pour, DbxItemRecord::kPourNetId, item.netId);
      // A pattern's pour also tells its geometry and layer through the polygon fields.
      rec.Put(S::Polygon, DbxItemRecord::kPolyItemId, item.id);
      rec.Put(S::Polygon, DbxItemRecord::kPolyPointCount, static_cast<qint32>(item.points.size()));
      rec.Put(S::Polygon, DbxItemRecord::kPolyLayer, item.layer);
      break;
    case DbxItem::Text:
      rec.Put(S::Text, DbxItemRecord::kTextStyleId, item.styleId);
      rec.SetCText(rec.Offset(S::Text, DbxItemRecord::kTextText), DbxItemRecord::kTextLength,
                   item.text);
      rec.Put(S::Text, DbxItemRecord::kTextJustification, item.justification);
      rec.Put(S::Text, DbxItemRecord::kTextX, item.x);
      rec.Put(S::Text, DbxItemRecord::kTextY, item.y);
      rec.Put(S::Text, DbxItemRecord::kTextRotation, item.rotation);
      rec.Put(S::Text, DbxItemRecord::kTextMirrored, item.mirrored);
      break;
    case DbxItem::Via:
      rec.Put(S::Via, DbxItemRecord::kViaNetId, item.netId);
      rec.Put(S::Via, DbxItemRecord::kViaX, item.x);
      rec.Put(S::Via, DbxItemRecord::kViaY, item.y);
      rec.Put(S::Via, DbxItemRecord::kViaRotation, item.rotation);
      rec.Put(S::Via, DbxItemRecord::kViaStyleId, item.styleId);
      break;
    default:
      break;
  }
}

qint32 StandinPcad::TGetFirstLayerItem(DbxConversation& conv, qint32 layerId, DbxItemRecord& item) {
  if (auto r = Refusal("TGetFirstLayerItem", conv))
    return Log("TGetFirstLayerItem", {N(layerId)}, *r);
  if (item.Version() != Version())
    return Log("TGetFirstLayerItem", {N(layerId)}, DbxCode::VersionIncompatible);
  layerWalk_ = Walk{true, N(layerId), -1};
  layerWalkItems_ = LayerItems(layerId);
  return TGetNextLayerItem(conv, item);
}

qint32 StandinPcad::TGetNextLayerItem(DbxConversation& conv, DbxItemRecord& item) {
  if (auto r = Refusal("TGetNextLayerItem", conv)) return Log("TGetNextLayerItem", {}, *r);
  if (!layerWalk_.started) return Log("TGetNextLayerItem", {}, DbxCode::GetFirstNotCalled);
  if (item.Version() != Version())
    return Log("TGetNextLayerItem", {}, DbxCode::VersionIncompatible);
  const QVector<int>& items = layerWalkItems_;
  if (layerWalk_.index + 1 >= items.size())
    return Log("TGetNextLayerItem", {layerWalk_.owner}, DbxCode::NoMoreItems);
  const PcadItem& it = design_.items[items[++layerWalk_.index]];
  FillItem(it, item);
  return Log("TGetNextLayerItem", {layerWalk_.owner, N(it.id)}, DbxCode::Ok);
}

qint32 StandinPcad::TGetFirstPolyPoint(DbxConversation& conv, qint32 itemId,
                                       DbxPointRecord& point) {
  if (auto r = Refusal("TGetFirstPolyPoint", conv))
    return Log("TGetFirstPolyPoint", {N(itemId)}, *r);
  if (!ItemById(itemId)) return Log("TGetFirstPolyPoint", {N(itemId)}, DbxCode::InvalidItemId);
  pointWalk_ = Walk{true, N(itemId), -1};
  return TGetNextPolyPoint(conv, point);
}

qint32 StandinPcad::TGetNextPolyPoint(DbxConversation& conv, DbxPointRecord& point) {
  if (auto r = Refusal("TGetNextPolyPoint", conv)) return Log("TGetNextPolyPoint", {}, *r);
  if (!pointWalk_.started) return Log("TGetNextPolyPoint", {}, DbxCode::GetFirstNotCalled);
  const PcadItem* item = ItemById(pointWalk_.owner.toInt());
  if (!item || pointWalk_.index + 1 >= item->points.size())
    return Log("TGetNextPolyPoint", {pointWalk_.owner}, DbxCode::PointNotFound);
  const PcadPoint& p = item->points[++pointWalk_.index];
  point.SetLong(DbxPointRecord::kX, p.x);
  point.SetLong(DbxPointRecord::kY, p.y);
  return Log("TGetNextPolyPoint", {pointWalk_.owner, N(pointWalk_.index)}, DbxCode::Ok);
}

qint32 StandinPcad::TGetNetById(DbxConversation& conv, qint32 netId, DbxNetRecord& net) {
  if (auto r = Refusal("TGetNetById", conv)) return Log("TGetNetById", {N(netId)}, *r);
  EnsureIndex();
  const int n = netById_.value(netId, -1);
  if (n < 0) return Log("TGetNetById", {N(netId)}, DbxCode::NetNotFound);
  net.SetCText(DbxNetRecord::kName, DbxNetRecord::kNameLength, design_.nets[n].name);
  return Log("TGetNetById", {N(netId)}, DbxCode::Ok);
}

qint32 StandinPcad::TGetTextStyle(DbxConversation& conv, qint32 styleId,
                                  DbxTextStyleRecord& style) {
  if (auto r = Refusal("TGetTextStyle", conv)) return Log("TGetTextStyle", {N(styleId)}, *r);
  for (const PcadTextStyle& t : design_.textStyles) {
    if (t.id != styleId) continue;
    style.SetLong(DbxTextStyleRecord::kHeight, t.height);
    style.SetCText(DbxTextStyleRecord::kFontName, DbxTextStyleRecord::kFontNameLength, t.font);
    style.SetLong(DbxTextStyleRecord::kTrueTypeHeight, t.trueTypeHeight);
    style.SetLong(DbxTextStyleRecord::kTrueType, t.trueType);
    return Log("TGetTextStyle", {N(styleId)}, DbxCode::Ok);
  }
  return Log("TGetTextStyle", {N(styleId)}, DbxCode::ItemNotFound);
}

namespace {

const PcadStyle* FindStyle(const QVector<PcadStyle>& styles, qint32 id) {
  for (const PcadStyle& s : styles)
    if (s.id == id) return &s;
  return nullptr;
}

void FillStyle(const PcadStyle& s, DbxPadViaStyleRecord& rec) {
  rec.SetLong(DbxPadViaStyleRecord::kKind, s.kind);
  rec.SetCText(DbxPadViaStyleRecord::kName, DbxPadViaStyleRecord::kNameLength, s.name);
  rec.SetLong(DbxPadViaStyleRecord::kHoleDiameter, s.holeDiameter);
}

void FillShape(const PcadStyle& s, qint32 layerId, DbxShapeRecord& rec) {
  // A layer the style has no shape on answers "no pad on this layer".
  const PcadShape shape = s.shapes.value(layerId, PcadShape{DbxShapeRecord::kNoPad, 0, 0, 0});
  rec.SetLong(DbxShapeRecord::kKind, shape.kind);
  rec.SetLong(DbxShapeRecord::kHoleDiameter, shape.holeDiameter);
  rec.SetLong(DbxShapeRecord::kWidth, shape.width);
  rec.SetLong(DbxShapeRecord::kHeight, shape.height);
}

}  // namespace

qint32 StandinPcad::TGetPadStyle(DbxConversation& conv, qint32 styleId,
                                 DbxPadViaStyleRecord& style) {
  if (auto r = Refusal("TGetPadStyle", conv)) return Log("TGetPadStyle", {N(styleId)}, *r);
  const PcadStyle* s = FindStyle(design_.padStyles, styleId);
  if (!s) return Log("TGetPadStyle", {N(styleId)}, DbxCode::ItemNotFound);
  FillStyle(*s, style);
  return Log("TGetPadStyle", {N(styleId)}, DbxCode::Ok);
}

qint32 StandinPcad::TGetViaStyle(DbxConversation& conv, qint32 styleId,
                                 DbxPadViaStyleRecord& style) {
  if (auto r = Refusal("TGetViaStyle", conv)) return Log("TGetViaStyle", {N(styleId)}, *r);
  const PcadStyle* s = FindStyle(design_.viaStyles, styleId);
  if (!s) return Log("TGetViaStyle", {N(styleId)}, DbxCode::ItemNotFound);
  FillStyle(*s, style);
  return Log("TGetViaStyle", {N(styleId)}, DbxCode::Ok);
}

qint32 StandinPcad::TGetPadShapeByLayer(DbxConversation& conv, qint32 styleId, qint32 layerId,
                                        DbxShapeRecord& shape) {
  const QStringList args{N(styleId), N(layerId)};
  if (auto r = Refusal("TGetPadShapeByLayer", conv)) return Log("TGetPadShapeByLayer", args, *r);
  const PcadStyle* s = FindStyle(design_.padStyles, styleId);
  if (!s) return Log("TGetPadShapeByLayer", args, DbxCode::ItemNotFound);
  FillShape(*s, layerId, shape);
  return Log("TGetPadShapeByLayer", args, DbxCode::Ok);
}

qint32 StandinPcad::TGetViaShapeByLayer(DbxConversation& conv, qint32 styleId, qint32 layerId,
                                        DbxShapeRecord& shape) {
  const QStringList args{N(styleId), N(layerId)};
  if (auto r = Refusal("TGetViaShapeByLayer", conv)) return Log("TGetViaShapeByLayer", args, *r);
  const PcadStyle* s = FindStyle(design_.viaStyles, styleId);
  if (!s) return Log("TGetViaShapeByLayer", args, DbxCode::ItemNotFound);
  FillShape(*s, layerId, shape);
  return Log("TGetViaShapeByLayer", args, DbxCode::Ok);
}

// --- Components -------------------------------------------------------------------------------

void StandinPcad::FillComponent(const PcadComponent& c, DbxComponentRecord& rec) const {
  const int n = DbxComponentRecord::kNameLength;
  rec.SetCText(DbxComponentRecord::kRefDes, n, c.refDes);
  rec.SetCText(DbxComponentRecord::kCompType, n, c.compType);
  rec.SetCText(DbxComponentRecord::kPatternName, n, c.patternName);
  rec.SetCText(DbxComponentRecord::kGraphicName, n, c.graphicName);
  rec.SetLong(DbxComponentRecord::kRefX, c.refX);
  rec.SetLong(DbxComponentRecord::kRefY, c.refY);
  rec.SetLong(DbxComponentRecord::kX1, c.x1);
  rec.SetLong(DbxComponentRecord::kY1, c.y1);
  rec.SetLong(DbxComponentRecord::kX2, c.x2);
  rec.SetLong(DbxComponentRecord::kY2, c.y2);
  rec.SetLong(DbxComponentRecord::kRotation, c.rotation);
  rec.SetLong(DbxComponentRecord::kFlip, c.flip);
  rec.SetLong(DbxComponentRecord::kHighlighted, c.highlighted);
  rec.SetLong(DbxComponentRecord::kFixed, c.fixed);
}

qint32 StandinPcad::TGetFirstComponent(DbxConversation& conv, DbxComponentRecord& comp) {
  if (auto r = Refusal("TGetFirstComponent", conv)) return Log("TGetFirstComponent", {}, *r);
  compWalk_ = Walk{true, QString(), -1};
  return TGetNextComponent(conv, comp);
}

qint32 StandinPcad::TGetNextComponent(DbxConversation& conv, DbxComponentRecord& comp) {
  if (auto r = Refusal("TGetNextComponent", conv)) return Log("TGetNextComponent", {}, *r);
  if (!compWalk_.started) return Log("TGetNextComponent", {}, DbxCode::GetFirstNotCalled);
  if (compWalk_.index + 1 >= design_.components.size())
    return Log("TGetNextComponent", {}, DbxCode::NoMoreComponents);
  const PcadComponent& c = design_.components[++compWalk_.index];
  FillComponent(c, comp);
  return Log("TGetNextComponent", {c.refDes}, DbxCode::Ok);
}

qint32 StandinPcad::TGetCompByRefDes(DbxConversation& conv, const QString& refDes,
                                     DbxComponentRecord& comp) {
  if (auto r = Refusal("TGetCompByRefDes", conv, refDes))
    return Log("TGetCompByRefDes", {refDes}, *r);
  const int i = ComponentIndex(refDes);
  if (i < 0) return Log("TGetCompByRefDes", {refDes}, DbxCode::ComponentNotFound);
  FillComponent(design_.components[i], comp);
  return Log("TGetCompByRefDes", {refDes}, DbxCode::Ok);
}

namespace {

template <typename F>
void ForEachPoint(PcadComponent& c, F f) {
  f(c.refX, c.refY);
  for (PcadPad& p : c.pads) f(p.x, p.y);
  for (PcadItem& item : c.items) {
    f(item.startX, item.startY);
    f(item.endX, item.endY);
    f(item.centerX, item.centerY);
    f(item.x, item.y);
    for (PcadPoint& p : item.points) f(p.x, p.y);
  }
  for (PcadAttribute& a : c.attributes) {
    f(a.x1, a.y1);
    f(a.x2, a.y2);
  }
}

}  // namespace

qint32 StandinPcad::TMoveComponent(DbxConversation& conv, qint32 dx, qint32 dy,
                                   DbxComponentRecord& comp) {
  const QString refDes = comp.RefDes();
  const QStringList args{refDes, N(dx), N(dy)};
  if (auto r = Refusal("TMoveComponent", conv, refDes)) return Log("TMoveComponent", args, *r);
  const int i = ComponentIndex(refDes);
  if (i < 0) return Log("TMoveComponent", args, DbxCode::ComponentNotFound);
  PcadComponent& c = design_.components[i];
  // The workspace begins at zero: nothing of the component may leave it. Nor may any point go
  // beyond the largest length a design holds (reckoned wide, where a Long could overflow).
  bool outside = qint64(c.refX) + dx < 0 || qint64(c.refY) + dy < 0 ||
                 qint64(std::min(c.x1, c.x2)) + dx < 0 || qint64(std::min(c.y1, c.y2)) + dy < 0;
  auto beyond = [&](qint32 v, qint32 d) { return std::abs(qint64(v) + d) > kPcadLimit; };
  ForEachPoint(c,
               [&](qint32& x, qint32& y) { outside = outside || beyond(x, dx) || beyond(y, dy); });
  for (qint32 v : {c.x1, c.x2}) outside = outside || beyond(v, dx);
  for (qint32 v : {c.y1, c.y2}) outside = outside || beyond(v, dy);
  if (outside) return Log("TMoveComponent", args, DbxCode::ItemOutsideWorkspace);
  ForEachPoint(c, [&](qint32& x, qint32& y) {
    x += dx;
    y += dy;
  });
  c.x1 += dx;
  c.x2 += dx;
  c.y1 += dy;
  c.y2 += dy;
  Touch();
  FillComponent(c, comp);
  return Log("TMoveComponent", args, DbxCode::Ok);
}

qint32 StandinPcad::TRotateComponent(DbxConversation& conv, qint32 angle, qint32& centerX,
                                     qint32& centerY, DbxComponentRecord& comp) {
  const QString refDes = comp.RefDes();
  const QStringList args{refDes, N(angle), N(centerX), N(centerY)};
  if (auto r = Refusal("TRotateComponent", conv, refDes)) return Log("TRotateComponent", args, *r);
  const int i = ComponentIndex(refDes);
  if (i < 0) return Log("TRotateComponent", args, DbxCode::ComponentNotFound);
  PcadComponent& c = design_.components[i];
  // The angle adds to the component's rotation on either side. A flipped component's rotation is
  // its turn as seen from the bottom (its pattern mirrored, then turned clockwise as seen from
  // the top), so its drawing, pads and texts turn the other way round as seen from the top.
  // (A whole turn less keeps the negation of the smallest Long in range.)
  const qint32 turn = c.flip != 0 ? -(angle % 3600) : angle % 3600;
  PcadComponent turned = c;
  const qint32 cx = centerX, cy = centerY;
  bool inside = true;
  ForEachPoint(turned, [&](qint32& x, qint32& y) { inside = Turn(x, y, cx, cy, turn) && inside; });
  // Directions of the pattern's items turn with it: arc angles, text and pad rotations.
  for (PcadItem& item : turned.items) {
    if (item.kind == DbxItem::Arc) {
      item.startAngle = AddAngle(item.startAngle, turn);
      item.endAngle = AddAngle(item.endAngle, turn);
    } else if (item.kind == DbxItem::Text || item.kind == DbxItem::Pad ||
               item.kind == DbxItem::Via) {
      item.rotation = AddAngle(item.rotation, turn);
    }
  }
  qint32 xs[4] = {c.x1, c.x2, c.x2, c.x1}, ys[4] = {c.y1, c.y1, c.y2, c.y2};
  for (int k = 0; k < 4; ++k) inside = Turn(xs[k], ys[k], cx, cy, turn) && inside;
  turned.x1 = *std::min_element(xs, xs + 4);
  turned.x2 = *std::max_element(xs, xs + 4);
  turned.y1 = *std::min_element(ys, ys + 4);
  turned.y2 = *std::max_element(ys, ys + 4);
  if (!inside || turned.refX < 0 || turned.refY < 0 || turned.x1 < 0 || turned.y1 < 0)
    return Log("TRotateComponent", args, DbxCode::ItemOutsideWorkspace);
  turned.rotation = AddAngle(c.rotation, angle);
  // A pad's rotation is counted from the side its flip flag names, as its component's is.
  for (PcadPad& p : turned.pads) p.rotation = AddAngle(p.rotation, p.flip != 0 ? -turn : turn);
  for (PcadAttribute& a : turned.attributes) a.rotation = AddAngle(a.rotation, turn);
  c = turned;
  Touch();
  FillComponent(c, comp);
  return Log("TRotateComponent", args, DbxCode::Ok);
}

// --- Component attributes, items and pads -----------------------------------------------------

qint32 StandinPcad::TGetFirstCompAttribute(DbxConversation& conv, const QString& refDes,
                                           DbxAttributeRecord& a) {
  if (auto r = Refusal("TGetFirstCompAttribute", conv, refDes))
    return Log("TGetFirstCompAttribute", {refDes}, *r);
  if (ComponentIndex(refDes) < 0) {
    compAttrWalk_ = Walk{};
    return Log("TGetFirstCompAttribute", {refDes}, DbxCode::ComponentNotFound);
  }
  compAttrWalk_ = Walk{true, refDes, -1};
  return TGetNextCompAttribute(conv, a);
}

qint32 StandinPcad::TGetNextCompAttribute(DbxConversation& conv, DbxAttributeRecord& a) {
  if (auto r = Refusal("TGetNextCompAttribute", conv)) return Log("TGetNextCompAttribute", {}, *r);
  if (!compAttrWalk_.started) return Log("TGetNextCompAttribute", {}, DbxCode::GetFirstNotCalled);
  const int i = ComponentIndex(compAttrWalk_.owner);
  if (i < 0) return Log("TGetNextCompAttribute", {compAttrWalk_.owner}, DbxCode::ComponentNotFound);
  const QVector<PcadAttribute>& attrs = design_.components[i].attributes;
  if (compAttrWalk_.index + 1 >= attrs.size())
    return Log("TGetNextCompAttribute", {compAttrWalk_.owner}, DbxCode::NoMoreItems);
  const PcadAttribute& attr = attrs[++compAttrWalk_.index];
  FillAttribute(attr, a);
  return Log("TGetNextCompAttribute", {compAttrWalk_.owner, attr.name}, DbxCode::Ok);
}

qint32 StandinPcad::TAddCompAttribute(DbxConversation& conv, const QString& refDes,
                                      DbxAttributeRecord& a) {
  const QStringList args{refDes, a.Name(), a.Value()};
  if (auto r = Refusal("TAddCompAttribute", conv, refDes))
    return Log("TAddCompAttribute", args, *r);
  const int i = ComponentIndex(refDes);
  if (i < 0) return Log("TAddCompAttribute", args, DbxCode::ComponentNotFound);
  if (a.Name().isEmpty() || a.Long(DbxAttributeRecord::kReserved) != 0)
    return Log("TAddCompAttribute", args, DbxCode::InvalidAttributeName);
  if (ComponentAttribute(refDes, a.Name()))
    return Log("TAddCompAttribute", args, DbxCode::DuplicateAttribute);
  design_.components[i].attributes.push_back({a.Name(), a.Value()});
  Touch();
  return Log("TAddCompAttribute", args, DbxCode::Ok);
}

qint32 StandinPcad::TModifyCompAttribute(DbxConversation& conv, const QString& refDes,
                                         DbxAttributeRecord& a) {
  const QStringList args{refDes, a.Name(), a.Value()};
  if (auto r = Refusal("TModifyCompAttribute", conv, refDes))
    return Log("TModifyCompAttribute", args, *r);
  const int i = ComponentIndex(refDes);
  if (i < 0) return Log("TModifyCompAttribute", args, DbxCode::ComponentNotFound);
  if (a.Long(DbxAttributeRecord::kReserved) != 0)
    return Log("TModifyCompAttribute", args, DbxCode::BadInput);
  for (PcadAttribute& attr : design_.components[i].attributes) {
    if (!Same(attr.name, a.Name())) continue;
    attr.value = a.Value();
    Touch();
    return Log("TModifyCompAttribute", args, DbxCode::Ok);
  }
  return Log("TModifyCompAttribute", args, DbxCode::ItemNotFound);
}

qint32 StandinPcad::TDeleteCompAttribute(DbxConversation& conv, const QString& refDes,
                                         DbxAttributeRecord& a) {
  const QStringList args{refDes, a.Name()};
  if (auto r = Refusal("TDeleteCompAttribute", conv, refDes))
    return Log("TDeleteCompAttribute", args, *r);
  const int i = ComponentIndex(refDes);
  if (i < 0) return Log("TDeleteCompAttribute", args, DbxCode::ComponentNotFound);
  QVector<PcadAttribute>& attrs = design_.components[i].attributes;
  for (int k = 0; k < attrs.size(); ++k) {
    if (!Same(attrs[k].name, a.Name())) continue;
    attrs.removeAt(k);
    // A walk over this component goes on with the attribute that followed the deleted one.
    if (compAttrWalk_.started && Same(compAttrWalk_.owner, refDes) && k <= compAttrWalk_.index)
      --compAttrWalk_.index;
    Touch();
    return Log("TDeleteCompAttribute", args, DbxCode::Ok);
  }
  return Log("TDeleteCompAttribute", args, DbxCode::ItemNotFound);
}

qint32 StandinPcad::TGetFirstCompItem(DbxConversation& conv, const QString& refDes,
                                      DbxItemRecord& item) {
  if (auto r = Refusal("TGetFirstCompItem", conv, refDes))
    return Log("TGetFirstCompItem", {refDes}, *r);
  if (item.Version() != Version())
    return Log("TGetFirstCompItem", {refDes}, DbxCode::VersionIncompatible);
  if (ComponentIndex(refDes) < 0) {
    compItemWalk_ = Walk{};
    return Log("TGetFirstCompItem", {refDes}, DbxCode::ComponentNotFound);
  }
  compItemWalk_ = Walk{true, refDes, -1};
  return TGetNextCompItem(conv, item);
}

qint32 StandinPcad::TGetNextCompItem(DbxConversation& conv, DbxItemRecord& item) {
  if (auto r = Refusal("TGetNextCompItem", conv)) return Log("TGetNextCompItem", {}, *r);
  if (!compItemWalk_.started) return Log("TGetNextCompItem", {}, DbxCode::GetFirstNotCalled);
  if (item.Version() != Version()) return Log("TGetNextCompItem", {}, DbxCode::VersionIncompatible);
  const int i = ComponentIndex(compItemWalk_.owner);
  const QVector<PcadItem>* items = i < 0 ? nullptr : &design_.components[i].items;
  if (!items || compItemWalk_.index + 1 >= items->size())
    return Log("TGetNextCompItem", {compItemWalk_.owner}, DbxCode::NoMoreItems);
  const PcadItem& it = (*items)[++compItemWalk_.index];
  FillItem(it, item);
  return Log("TGetNextCompItem", {compItemWalk_.owner, N(it.id)}, DbxCode::Ok);
}

qint32 StandinPcad::TGetFirstCompPad(DbxConversation& conv, const QString& refDes,
                                     DbxPadRecord& pad) {
  if (auto r = Refusal("TGetFirstCompPad", conv, refDes))
    return Log("TGetFirstCompPad", {refDes}, *r);
  if (ComponentIndex(refDes) < 0) {
    compPadWalk_ = Walk{};
    return Log("TGetFirstCompPad", {refDes}, DbxCode::ComponentNotFound);
  }
  compPadWalk_ = Walk{true, refDes, -1};
  return TGetNextCompPad(conv, pad);
}

qint32 StandinPcad::TGetNextCompPad(DbxConversation& conv, DbxPadRecord& pad) {
  if (auto r = Refusal("TGetNextCompPad", conv)) return Log("TGetNextCompPad", {}, *r);
  if (!compPadWalk_.started) return Log("TGetNextCompPad", {}, DbxCode::GetFirstNotCalled);
  const int i = ComponentIndex(compPadWalk_.owner);
  const QVector<PcadPad>* pads = i < 0 ? nullptr : &design_.components[i].pads;
  if (!pads || compPadWalk_.index + 1 >= pads->size())
    return Log("TGetNextCompPad", {compPadWalk_.owner}, DbxCode::NoMoreItems);
  const PcadPad& p = (*pads)[++compPadWalk_.index];
  pad.SetLong(DbxPadRecord::kStyleId, p.styleId);
  pad.SetLong(DbxPadRecord::kX, p.x);
  pad.SetLong(DbxPadRecord::kY, p.y);
  pad.SetLong(DbxPadRecord::kFlip, p.flip);
  pad.SetLong(DbxPadRecord::kRotation, p.rotation);
  pad.SetLong(DbxPadRecord::kPadNumber, p.number);
  return Log("TGetNextCompPad", {compPadWalk_.owner, N(p.number)}, DbxCode::Ok);
}

// --- Session ----------------------------------------------------------------------------------

void RegisterPcadStandinStarter() {
  RegisterStandinStarter(QStringLiteral("pcad"), [](const QStringList& args) {
    bool ok = false;
    const int year = args.value(0).toInt(&ok);
    if (!ok || (year != 2001 && year != 2002 && year != 2004 && year != 2006)) return;
    StandinPcad::Start(year, args.value(1));
  });
}

#include "ecad/idf/idf_load.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <numbers>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ecad/idf/idf_board_reader.h"
#include "ecad/idf/idf_format.h"
#include "ecad/idf/idf_read.h"
#include "ecad/idf/idf_records.h"
#include "model/board_model.h"
#include "model/deferred_components.h"
#include "model/final_sorting.h"
#include "model/hole_numbers.h"
#include "model/load_report.h"
#include "model/outline_chaining.h"
#include "model/record_block.h"
#include "platform/large_block.h"
#include "platform/text_excerpt.h"
#include "shell/element_layers.h"
#include "shell/elements.h"
#include "shell/load_context.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/vb.h"

namespace {

const QString kElectricalEnd = QStringLiteral(".END_ELECTRICAL");
const QString kMechanicalEnd = QStringLiteral(".END_MECHANICAL");
const QString kProp = QStringLiteral("PROP ");

// The entities of a record's outline, without its empty places.
EntityArray SharedOutline(const EntityArray& outline) {
  EntityArray shared;
  shared.reserve(outline.size());
  for (const EntityPtr& e : outline)
    if (e) shared.push_back(e);
  return shared;
}

QString MatchKey(const clsComponentPCB& c) { return (c.GraphicName + c.PartNumber).toUpper(); }

// Angle in [0, 2π) at 6 decimals, so that an arc ending at 2π meets one starting at 0.
double NormalAngle(double a) {
  const double turn = 2 * std::numbers::pi;
  double r = std::fmod(Round(a, 6), Round(turn, 6));
  if (r < 0) r += Round(turn, 6);
  return Round(r, 6) == Round(turn, 6) ? 0 : Round(r, 6);
}

bool SamePoint(double x1, double y1, double x2, double y2) {
  return Round(x1, 6) == Round(x2, 6) && Round(y1, 6) == Round(y2, 6);
}

// A number's text as a hole row holds it, read without a text of its own.
double HoleNumber(const HoleRow& row, std::size_t field) {
  const QStringView v = row.view(field);
  return StrToDouble(QString::fromRawData(v.data(), v.size()));
}

// Digits, a minus and a decimal sign only: the text of a number that reads back as the number
// it was written from, so that writing what it reads gives the very same text.
bool IsPlainNumberText(QStringView text) {
  for (QChar c : text)
    if (!((c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || c == u',')) return false;
  return true;
}

// A row's block is written once with both of its coordinates moved. A board that already lies
// at the origin moves nothing: a row is written anew only where its texts would not read back
// as they stand.
void MoveHoles(HoleTable& table, double dx, double dy) {
  const bool still = dx == 0 && dy == 0;
  for (HoleRow& row : table) {
    if (row.isEmpty(HoleField::Diameter)) continue;
    if (still && IsPlainNumberText(row.view(HoleField::X)) &&
        IsPlainNumberText(row.view(HoleField::Y)))
      continue;
    const HoleNumberText x(HoleNumber(row, HoleField::X) - dx, LocaleDecimalSign());
    const HoleNumberText y(HoleNumber(row, HoleField::Y) - dy, LocaleDecimalSign());
    std::array<QStringView, HoleRow::kFields> fields = row.views();
    fields[HoleField::X] = x.view();
    fields[HoleField::Y] = y.view();
    row.assign(fields);
  }
}

// Components of the chosen sides moved by the outline's offset; Checked cleared when a library
// is to be matched.
void MoveComponents(ComponentArray& items, double dx, double dy, bool clearChecked) {
  for (size_t k = 0; k < items.size(); ++k) {
    clsComponentPCB* c = items[k].get();
    if (!c) continue;
    if (clearChecked) c->Checked = false;
    c->CompIndex = static_cast<int>(k);
    c->Pad1X -= dx;
    c->Xc -= dx;
    c->Pad1Y -= dy;
    c->Yc -= dy;
  }
}

// The hash of a pair of name texts by where their characters are.
struct NamePairHash {
  size_t operator()(const std::pair<const QChar*, const QChar*>& p) const {
    return std::hash<const QChar*>()(p.first) * 31 + std::hash<const QChar*>()(p.second);
  }
};

// The components of the chosen sides by their key, top side first, each in array order: a
// record then serves its components without a scan over the whole board.
std::unordered_map<QString, std::vector<clsComponentPCB*>> ComponentsByKey(const BoardModel& b,
                                                                           bool top, bool bottom) {
  std::unordered_map<QString, std::vector<clsComponentPCB*>> byKey;
  // The reader keeps each package and part name once, so the components of one kind share
  // their name texts: the key is made once per kind, not once per placement.
  std::unordered_map<std::pair<const QChar*, const QChar*>, std::vector<clsComponentPCB*>*,
                     NamePairHash>
      byNames;
  for (int s = 0; s < 2; ++s) {
    if ((s == 0 && !top) || (s == 1 && !bottom)) continue;
    for (const ComponentPtr& c : s == 0 ? b.CompsTop : b.CompsBot) {
      if (!c) continue;
      std::vector<clsComponentPCB*>*& list =
          byNames[{c->GraphicName.constData(), c->PartNumber.constData()}];
      if (!list) list = &byKey[MatchKey(*c)];
      list->push_back(c.get());
    }
  }
  return byKey;
}

// The placements each library record takes, in record order; a placement is marked as matched.
struct Claim {
  clsComponentPCB* record;
  std::vector<clsComponentPCB*> placements;
};

// The matching key of library record k, read from its text while it is kept as text: only the
// records that placements take are made.
QString LibraryKey(const DeferredComponents& records, std::size_t k) {
  const QString& text = records.Text(k);
  if (text.isEmpty()) {
    const ComponentPtr& rec = records[k];
    return rec ? MatchKey(*rec) : QString();
  }
  const qsizetype end = text.indexOf(u'\n');
  bool unpaired = false;
  const QList<QStringView> f =
      IdfSplitFieldViews(QStringView(text).first(end < 0 ? text.size() : end), &unpaired);
  return (f.value(0).toString() + f.value(1).toString()).toUpper();
}

std::vector<Claim> ClaimPlacements(const BoardModel& b, bool top, bool bottom) {
  const auto byKey = ComponentsByKey(b, top, bottom);
  std::vector<Claim> claims;
  for (std::size_t k = 0; k < b.IdfLibComps.size(); ++k) {
    const auto found = byKey.find(LibraryKey(b.IdfLibComps, k));
    if (found == byKey.end()) continue;
    Claim claim{nullptr, {}};
    for (clsComponentPCB* c : found->second)
      if (!c->Checked) claim.placements.push_back(c);  // of two records with one key the first
    if (claim.placements.empty()) continue;
    // Made only now that it is taken.
    claim.record = b.IdfLibComps[k].get();
    if (!claim.record) continue;
    for (clsComponentPCB* c : claim.placements) c->Checked = true;
    claims.push_back(std::move(claim));
  }
  return claims;
}

void MatchLibrary(BoardModel& b, bool top, bool bottom) {
  const std::vector<Claim> claims = ClaimPlacements(b, top, bottom);
  // Room for every placed outline of the board in one block, sized before anything is made.
  std::size_t entities = 0;
  for (const Claim& claim : claims)
    entities += claim.placements.size() * claim.record->ContourLibCount();
  RecordBlock<clsEntity> placed(entities);
  for (const Claim& claim : claims) {
    const clsComponentPCB& rec = *claim.record;
    // The record's outline itself, one array that all its placements share: it is only read
    // from here on (the board outline of each placement is made anew below), and copies of it
    // were a third of the memory of a large board. Taken (or made) before its first placement,
    // as the identifiers of a made one follow those of the placements before.
    const auto outline =
        std::make_shared<const EntityArray>(SharedOutline(claim.record->ContourLib()));
    for (clsComponentPCB* c : claim.placements) {
      c->IsCircle = rec.IsCircle;
      // Radius 0 means "not round": only a round record passes its radius on.
      c->Radius = rec.IsCircle ? rec.Radius : 0;
      c->SetContourLib(outline, &placed);
      c->HeightTotal = rec.HeightTotal;
      c->SetHeight(rec.Height());
      c->GraphicName = rec.GraphicName;
    }
  }
}

QStringList RemoveUnmatched(ComponentArray& items) {
  QStringList removed;
  bool any = false;
  for (ComponentPtr& c : items) {
    if (c && !c->Checked) {
      removed.append(c->RefDes);
      c.reset();
      any = true;
    }
  }
  if (any) CompactComponentArray(items);
  return removed;
}

// The statistics rows of the components kept, top side first, as the other readers fill them
// while they read: each counts with its own area, or with its outline's box when it has none.
void CountComponents(const BoardModel& b, const LoadContext& ctx) {
  double areaTotal = 0, massTotal = 0;
  int withoutMass = 0, made = 0;
  for (const ComponentArray* side : {&b.CompsTop, &b.CompsBot})
    for (const ComponentPtr& c : *side) {
      if (!c) continue;
      double area = c->Area, ownArea = c->BoundRectArea(), mass = c->Mass;
      UpdateBoardStatistics(ctx, area, areaTotal, ownArea, mass, massTotal, withoutMass, ++made);
    }
}

// The closing steps of every reader: final sorting and coincidence checks, then the report.
void Finish(BoardModel& board, const IdfRead& read) {
  const LoadContext& ctx = read.ctx;
  QString vias, nested;
  FinalSorting(board, read.settings.FindWiresInsideWires, ctx.status, vias, nested);
  QString missing;  // the IDF load lists its components without library data in a message
  WriteLoadReport(ctx, missing, vias, nested, SkippedRecordsReport(read));
}

}  // namespace

void CompactComponentArray(ComponentArray& items) {
  std::erase_if(items, [](const ComponentPtr& c) { return !c; });
}

void MergeArcsToCircle(EntityArray& outline) {
  if (outline.size() < 2) return;
  for (const EntityPtr& e : outline)
    if (!e || !e->IsArc()) return;
  const clsEntity& first = *outline.front();
  double x = first.Xe, y = first.Ye, a = first.Ae_rad;
  for (size_t k = 1; k < outline.size(); ++k) {
    const clsEntity& arc = *outline[k];
    if (!SamePoint(arc.Xs, arc.Ys, x, y) || NormalAngle(arc.As_rad) != NormalAngle(a)) return;
    x = arc.Xe;
    y = arc.Ye;
    a = arc.Ae_rad;
  }
  if (!SamePoint(x, y, first.Xs, first.Ys) || NormalAngle(a) != NormalAngle(first.As_rad)) return;
  clsEntity& circle = *outline.front();
  circle.Xs = circle.Xe;
  circle.Ys = circle.Ye;
  circle.As_rad = circle.Ae_rad;
  outline.resize(1);
}

namespace {

// One library record of an .ELECTRICAL or .MECHANICAL section, which ends with `endTag`; none
// when there is nothing to add.
ComponentPtr ReadIdfLibraryRecord(IdfRead& read, const IdfLines& lines, int& i,
                                  const QString& endTag) {
  if (i >= lines.size()) return nullptr;
  const QString& record2 = lines.text[i];
  if (record2.contains(endTag) || record2.contains(kProp)) return nullptr;
  bool unpaired = false;
  const QStringList f = IdfSplitFields(record2, &unpaired);
  if (unpaired) throw IdfRecordError(QStringLiteral("Есть непарная кавычка"));
  if (f.size() != 4)
    throw IdfRecordError(QStringLiteral("в записи компонента библиотеки не четыре поля: %1")
                             .arg(QuotedText(record2)));
  const double factor = IdfUnitToMm(f[2]);
  read.state.IdfUnitFactor = factor;
  if (factor == 0) {
    MsgExclamation(QStringLiteral("В строке ") + QString::number(lines.FileLineOf(i)) +
                   QStringLiteral(" не определена единица измерения"));
    return nullptr;
  }
  bool ok = false;
  const double h = IdfToDouble(f[3], &ok);
  if (!ok) throw IdfRecordError(QStringLiteral("высота %1 не число").arg(QuotedText(f[3])));
  const double height = Round(h * factor, 4);
  EntityArray outline;
  bool first = true;
  ++i;
  while (i < lines.size()) {
    const QString& t = lines.text[i];
    if (t.contains(endTag) || t.contains(kProp)) break;
    const bool more = ReadIdfLoopRecordOrSkip(read, lines, i, first, outline, endTag, kProp);
    if (read.ctx.StopRequested()) return nullptr;
    if (!more) break;
    ++i;
  }
  MergeArcsToCircle(outline);
  auto rec = std::make_shared<clsComponentPCB>();
  rec->SetIsComp(true);
  rec->SetFromIDF(true);
  rec->CompType = f[1];
  rec->PartNumber = f[1];
  rec->GraphicName = f[0];
  rec->HeightTotal = height;
  rec->SetHeight(height);
  if (!outline.empty() && outline.front()) {
    rec->IsCircle = outline.front()->IsCircle();
    rec->Radius = rec->IsCircle ? outline.front()->Rc : 0;
  }
  rec->SetContourLib(outline);
  return rec;
}

// The record made again from the lines its reading looked at, as it was made from them in the
// file: the reading takes the same steps on the same lines. What the first reading reported
// (points passed over) is not reported again.
ComponentPtr RemakeLibraryRecord(const QString& text, const QString& endTag) {
  BoardModel scratch;
  const LoadContext quiet;
  SettingsMirror settings;
  ThicknessTable thickness;
  IdfRead read(scratch, quiet, ElementSwitches{}, settings, thickness);
  int i = 0;
  return ReadIdfLibraryRecord(read, SplitIdfText(text), i, endTag);
}

ComponentPtr RemakeElectricalRecord(const QString& text) {
  return RemakeLibraryRecord(text, kElectricalEnd);
}

ComponentPtr RemakeMechanicalRecord(const QString& text) {
  return RemakeLibraryRecord(text, kMechanicalEnd);
}

// The lines from first to last (both included, as far as there are lines), one text.
QString LinesText(const IdfLines& lines, int first, int last) {
  last = std::min(last, lines.size() - 1);
  qsizetype length = 0;
  for (int k = first; k <= last; ++k) length += lines.text[k].size() + 1;
  QString text;
  text.reserve(length);
  for (int k = first; k <= last; ++k) {
    if (k > first) text += u'\n';
    text += lines.text[k];
  }
  return text;
}

// Reads the record whose record 2 is on line i and keeps it in the library as the lines its
// reading looked at, to be made again when it is asked for.
void ReadIdfLibraryRecordDeferred(IdfRead& read, const IdfLines& lines, int& i, bool electrical) {
  const int first = i;
  const int firstId = ObjectIdCounterNow();
  if (!ReadIdfLibraryRecord(read, lines, i, electrical ? kElectricalEnd : kMechanicalEnd)) return;
  read.board.IdfLibComps.push_back(LinesText(lines, first, i), firstId,
                                   electrical ? &RemakeElectricalRecord : &RemakeMechanicalRecord);
}

}  // namespace

void ReadIdfElectricalRecord(IdfRead& read, const IdfLines& lines, int& i) {
  ReadIdfLibraryRecordDeferred(read, lines, i, true);
}

void ReadIdfMechanicalRecord(IdfRead& read, const IdfLines& lines, int& i) {
  ReadIdfLibraryRecordDeferred(read, lines, i, false);
}

void ReadIdfLibraryFile(IdfRead& read, const QString& path) {
  const IdfLines lines = ReadIdfLines(path, read.state.OwnBoardFile);
  for (int i = 0; i < lines.size(); ++i) {
    const QString& t = lines.text[i];
    if (t == QLatin1String(".HEADER")) {
      ++i;
      if (i >= lines.size() || !CheckIdfHeaderRecord(lines.text[i], QStringLiteral("LIBRARY_FILE")))
        break;
    } else if (t == QLatin1String(".ELECTRICAL") || t == QLatin1String(".MECHANICAL")) {
      // Parts without electrical function (a transformer core, a heat sink, a logo): what the
      // mechanical designer needs, so read like electrical ones.
      ++i;
      try {
        if (t == QLatin1String(".ELECTRICAL"))
          ReadIdfElectricalRecord(read, lines, i);
        else
          ReadIdfMechanicalRecord(read, lines, i);
      } catch (const IdfRecordError& e) {
        // The record goes; its outline lines are passed over as lines of no section.
        read.SkipRecord(lines, i, e.Description());
      }
    }
  }
  ShowSkippedRecords(read, lines.fileName);
}

void ReadIdfPair(const QString& boardPath, const QString& libraryPath,
                 const ElementSwitches& elements, BoardModel& b, SettingsMirror& settings,
                 ThicknessTable& thickness, const LoadContext& ctx) {
  StatusSink* panel = ctx.status;
  try {
    IdfRead read(b, ctx, elements, settings, thickness);
    ShowLoadProgress(panel, QStringLiteral("Считывание параметров основания платы..."));
    if (!ReadIdfBoardFile(read, boardPath)) return;
    // The file's text is let go; the placed outlines made next do not take up its memory.
    ReturnFreeHeapMemory();
    if (b.BoardLAC.empty()) return;
    double lowX = 0, lowY = 0;
    ProfileExtremity(b.BoardLAC, b.BoardMinX, b.BoardMinY, b.BoardMaxX, b.BoardMaxY, lowX, lowY);
    PutOuterOutlineFirst(b.BoardLAC);
    ShiftBoardOutlineToOrigin(b);
    double gap = b.OutlineGap;
    if (!ProfilesContinuous(b.BoardLAC, lowX - b.BoardMinX, lowY - b.BoardMinY, gap)) return;
    b.OutlineGap = gap;
    for (HoleTable* table : {&b.PinHoles, &b.ViaHoles, &b.MountHoles})
      MoveHoles(*table, b.BoardMinX, b.BoardMinY);
    const bool top = elements[Elem::CompsTop], bottom = elements[Elem::CompsBot];
    bool withLibrary = (top || bottom) && !libraryPath.isEmpty();
    if (withLibrary) {
      ShowLoadProgress(panel, QStringLiteral("Считывание библиотечных данных..."));
      ReadIdfLibraryFile(read, libraryPath);
      withLibrary = !b.IdfLibComps.empty();
    }
    // Without library data the components still follow the board to the origin.
    if (top) MoveComponents(b.CompsTop, b.BoardMinX, b.BoardMinY, withLibrary);
    if (bottom) MoveComponents(b.CompsBot, b.BoardMinX, b.BoardMinY, withLibrary);
    if (withLibrary) {
      MatchLibrary(b, top, bottom);
      ShowLoadProgress(panel, QStringLiteral("Проверка библиотечных данных..."));
      QStringList missing;
      if (top) missing += RemoveUnmatched(b.CompsTop);
      if (bottom) missing += RemoveUnmatched(b.CompsBot);
      for (QString& refDes : missing) refDes = TextExcerpt(refDes);
      if (!missing.isEmpty())
        MsgExclamation(QStringLiteral("Не найдены библиотечные данные компонентов:") + "\r\n" +
                       missing.join(QStringLiteral(", ")));
    }
    CountComponents(b, ctx);
    Finish(b, read);
  } catch (const std::exception& e) {
    // A file that cannot be read at all (a bad record is skipped, not thrown): half a board would
    // pass for a whole one, so the model is emptied and the reason shown.
    ClearBoardModel(b);
    b.IdfLibComps.clear();
    ReportError(QStringLiteral("ReadIdfData"), e);
  }
}

void ReadIdfPair(const QString& boardPath, const QString& libraryPath,
                 const ElementSwitches& elements, BoardModel& board, const LoadContext& ctx) {
  ReadIdfPair(boardPath, libraryPath, elements, board, Settings(), Elements().ElemThickness, ctx);
}

void ReadIdfData(StatusSink* panel) {
  const LoadState& load = Load();
  // The library file is read only when the load dialog named one.
  const QString library = load.IdfFiles[2].isEmpty() ? QString() : load.IdfFiles[3];
  LoadContext ctx = ProgramLoadContext(panel);
  // The design of an IDF load is its board file: the load dialog names the pair, and the design
  // path it keeps may be that of an earlier load from another source.
  ctx.designPath = load.IdfFiles[1];
  ctx.designName = load.IdfFiles[0];
  ReadIdfPair(load.IdfFiles[1], library, load.ElemLoaded, Board(), Settings(),
              Elements().ElemThickness, ctx);
}

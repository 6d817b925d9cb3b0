#include "ecad/idf/idf_board_reader.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

#include "ecad/idf/idf_format.h"
#include "ecad/idf/idf_layer_outline_reader.h"
#include "ecad/idf/idf_read.h"
#include "ecad/idf/idf_records.h"
#include "model/board_model.h"
#include "model/component_pcb.h"
#include "model/entity_array.h"
#include "model/geometry.h"
#include "model/hole_sorts.h"
#include "platform/text_excerpt.h"
#include "shell/element_layers.h"
#include "shell/elements.h"
#include "shell/load_context.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/vb.h"

namespace {

const QString kNotIdf = QStringLiteral("Запись не соответствует спецификации IDF 3.0.");

constexpr int kEntriesPerPoll = 256;

double NumberOrThrow(QStringView text, const QString& what) {
  bool ok = false;
  const double v = IdfToDouble(text, &ok);
  if (!ok) throw IdfRecordError(QStringLiteral("%1 %2 не число").arg(what, QuotedText(text)));
  return v;
}

bool ContainsTag(const IdfLines& lines, int i, const QString& endTag, const QString& stopTag) {
  if (i >= lines.size()) return true;
  const QString& t = lines.text[i];
  return t.contains(endTag) || (!stopTag.isEmpty() && t.contains(stopTag));
}

// Index of the first line from i on that equals the tag (or the end of the file).
int SkipTo(const IdfLines& lines, int i, const QString& tag) {
  while (i < lines.size() && lines.text[i] != tag) ++i;
  return i;
}

}  // namespace

bool CheckIdfHeaderRecord(const QString& record, const QString& expectedType) {
  bool unpaired = false;
  const QStringList f = IdfSplitFields(record, &unpaired);
  const bool ok = !unpaired && f.size() == 5 && !f[0].isEmpty() && f[0] == expectedType &&
                  f[1] == QLatin1String("3.0");
  if (!ok) MsgExclamation(kNotIdf);
  return ok;
}

bool ReadIdfLoopRecord(IdfReaderState& state, const IdfLines& lines, int& i, bool& firstCall,
                       EntityArray& target, const QString& endTag, const QString& stopTag) {
  IdfLoopState& s = state.Loop;
  const double unit = state.IdfUnitFactor;
  // Each point is parsed into locals and taken over only when it could be read: a point record
  // that is skipped leaves the loop where the point before it left it.
  double x = 0, y = 0, angle = 0;
  if (firstCall) {
    const qint16 label = ParseIdfLoopPoint(lines.text[i], unit, x, y, angle);
    firstCall = false;
    s.X2 = x;
    s.Y2 = y;
    s.Label1 = label;
    ++i;
    if (ContainsTag(lines, i, endTag, stopTag)) return false;
  }
  qint16 label = ParseIdfLoopPoint(lines.text[i], unit, x, y, angle);
  if (label != s.Label1) {
    // A new label starts a new loop: its first point only starts it.
    s.X2 = x;
    s.Y2 = y;
    s.Label1 = label;
    ++i;
    if (ContainsTag(lines, i, endTag, stopTag)) return false;
    label = ParseIdfLoopPoint(lines.text[i], unit, x, y, angle);
  }
  s.X1 = s.X2;
  s.Y1 = s.Y2;
  s.X2 = x;
  s.Y2 = y;
  s.Label2 = label;
  const int loop = s.Label2;
  if (angle == 0) {
    AddLineToArray(target, s.X1, s.Y1, s.X2, s.Y2, 0, 0, QString(), loop, true);
  } else if (std::fabs(angle) == 360) {
    // A full circle: the previous point is the centre, this one lies on the circle. Library
    // outlines get it too, since writers (ours included) put round bodies that way.
    AddCircleToArray(target, s.X1, s.Y1, std::hypot(s.X1 - s.X2, s.Y1 - s.Y2), 0, 0, QString(),
                     loop);
    // Its two ends are the point given on the circle: left at the origin they would widen the
    // board extents to (0, 0) and spoil the shift of the whole board.
    clsEntity& circle = *target.back();
    circle.Xs = circle.Xe = s.X2;
    circle.Ys = circle.Ye = s.Y2;
    circle.As_rad = circle.Ae_rad = std::atan2(s.Y2 - s.Y1, s.X2 - s.X1);
  } else if (std::fabs(angle) < 360) {
    auto arc = std::make_shared<clsEntity>();
    arc->SignSide = 0;
    arc->LoopNumber = loop;
    // IDF gives an arc by its chord and sweep, whatever board the program shows.
    AddArcToEntity(*arc, s.X1, s.Y1, s.X2, s.Y2, angle, 0, 0, 0, 0, 0, 0, false);
    target.push_back(arc);
  }
  return true;
}

bool ReadIdfLoopRecordOrSkip(IdfRead& read, const IdfLines& lines, int& i, bool& firstCall,
                             EntityArray& target, const QString& endTag, const QString& stopTag) {
  try {
    return ReadIdfLoopRecord(read.state, lines, i, firstCall, target, endTag, stopTag);
  } catch (const IdfRecordError& e) {
    read.SkipRecord(lines, i, e.Description());
    return true;
  }
}

void Read_DRILLED_HOLES(IdfRead& read, const IdfLines& lines, int& i) {
  const QString holesText = QStringLiteral("Монтажн. отверстия");
  BoardModel& b = read.board;
  const auto Loaded = [&read](int element) { return read.loaded[element]; };
  // Room for every record in each table the records may go to, made once: the rows are large
  // and a table grown row by row would copy them again and again. Room not used is never touched.
  int records = 0;
  while (i + records < lines.size() &&
         lines.text[i + records] != QLatin1String(".END_DRILLED_HOLES"))
    ++records;
  for (HoleTable* table : {&b.PinHoles, &b.ViaHoles, &b.MountHoles})
    table->reserve(table->size() + static_cast<size_t>(records));
  // The holes of one part follow one another: they share one owner text.
  QString owner;
  for (; i < lines.size() && lines.text[i] != QLatin1String(".END_DRILLED_HOLES"); ++i) {
    IdfHoleFields h;
    try {
      h = ParseIdfHoleFields(lines.text[i], read.state.IdfUnitFactor);
    } catch (const IdfRecordError& e) {
      read.SkipRecord(lines, i, e.Description());
      continue;
    }
    if (h.type == HOLE_TYPE_PIN) {
      // A pin hole belongs to a component and is its own layer: both must be chosen.
      if (!Loaded(Elem::PinHoles) || (!Loaded(Elem::CompsTop) && !Loaded(Elem::CompsBot))) continue;
      // A designator made only of digits is marked so that it never reads as a number.
      const bool named = std::any_of(h.part.begin(), h.part.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
      });
      if (owner.size() != h.part.size() + (named ? 0 : 1) ||
          QStringView(owner).right(h.part.size()) != h.part || (!named && owner[0] != u'@'))
        owner = named ? h.part.toString() : u'@' + h.part.toString();
      AddHole(b, read.ctx, b.PinHoles, owner, HOLE_TYPE_PIN, h.x, h.y, h.diameter, QString(),
              QString());
    } else if (h.type == HOLE_TYPE_VIA) {
      if (!Loaded(Elem::ViaHoles)) continue;
      AddHole(b, read.ctx, b.ViaHoles, QStringLiteral("Vias"), HOLE_TYPE_VIA, h.x, h.y, h.diameter,
              QString(), QString());
    } else if (h.type == HOLE_TYPE_MTG || h.type == HOLE_TYPE_TOOL ||
               h.type == QLatin1String("Other")) {
      if (!Loaded(Elem::MountHoles)) continue;
      AddHole(b, read.ctx, b.MountHoles, holesText, HOLE_TYPE_MTG, h.x, h.y, h.diameter, QString(),
              QString());
    } else {
      AddHole(b, read.ctx, b.MountHoles, holesText, HOLE_TYPE_MTG, h.x, h.y, h.diameter, QString(),
              QString());
    }
  }
  SortHolesTableByKey(b.PinHoles, 0, UBoundTableRows(b.PinHoles));
}

void ReadIdfNotes(IdfRead& read, const IdfLines& lines, int& i) {
  for (; i < lines.size() && !lines.text[i].contains(QLatin1String(".END_NOTES")); ++i) {
    int element = -1;
    qint32 color = 0;
    try {
      // This load only; the store keeps its value.
      if (ParseIdfColorNote(lines.text[i], element, color))
        read.settings.ElemExtrudeColor[element] = color;
    } catch (const IdfRecordError& e) {
      read.SkipRecord(lines, i, e.Description());
    }
  }
}

namespace {

// Room for the fields of a placement record: a second record has six, one more tells a longer
// record from it.
constexpr int kPlacementFields = 8;

// The fields of one placement record, as views into it.
struct PlacementFields {
  explicit PlacementFields(const QString& record) {
    count = IdfSplitFieldViews(record, f, kPlacementFields, &unpaired);
  }
  QStringView f[kPlacementFields];
  int count = 0;
  bool unpaired = false;
};

bool IsSideWord(QStringView w) { return w == QLatin1String("TOP") || w == QLatin1String("BOTTOM"); }

bool IsPlacementStatus(QStringView w) {
  return w == QLatin1String("PLACED") || w == QLatin1String("UNPLACED") ||
         w == QLatin1String("ECAD") || w == QLatin1String("MCAD");
}

// Whether a record is an entry's second record (X, Y, offset, rotation, side, status), well
// formed or not: it ends in a side word and a status, or it begins with the two coordinates and
// is longer than a first record (package, part number, designator). A section with a line missing
// or one too many is read again in step from the next entry on, where pairing each line with the
// next would read every later entry from the wrong records.
bool IsSecondPlacementRecord(const PlacementFields& r) {
  if (r.unpaired) return false;
  if (r.count >= 2 && r.count <= kPlacementFields && IsSideWord(r.f[r.count - 2]) &&
      IsPlacementStatus(r.f[r.count - 1]))
    return true;
  bool x = false, y = false;
  if (r.count > 3) {
    IdfToDouble(r.f[0], &x);
    IdfToDouble(r.f[1], &y);
  }
  return x && y;
}

// What is wrong with a first record (`r`, the fields of `record`) that has no second record after
// it.
QString FirstRecordFault(const QString& record, const PlacementFields& r) {
  if (r.unpaired) return QStringLiteral("Есть непарная кавычка");
  if (r.count != 3)
    return QStringLiteral("в первой записи размещения не три поля: %1").arg(QuotedText(record));
  return QStringLiteral("размещение компонента без второй записи");
}

// Reads the entry of record 1 (`r1`) on line `first` and record 2 (`r2`) on the line after it.
// Throws IdfRecordError for an entry that cannot be read, with `fault` set to the line of the
// record at fault. The fields are read as views into the records; only those the component keeps
// become strings, and the package and part names, which a few hundred kinds share among thousands
// of placements, are kept once.
void ReadPlacementEntry(IdfRead& read, const IdfLines& lines, int first, const PlacementFields& r1,
                        const PlacementFields& r2, int& fault) {
  const auto Loaded = [&read](int element) { return read.loaded[element]; };
  const QString& record1 = lines.text[first];
  fault = first + 1;
  if (r2.unpaired) throw IdfRecordError(QStringLiteral("Есть непарная кавычка"));
  if (r2.count != 6)
    throw IdfRecordError(QStringLiteral("во второй записи размещения не шесть полей: %1")
                             .arg(QuotedText(lines.text[first + 1])));
  const QStringView side = r2.f[4];
  // Placements without designator (mechanical parts: a heat sink, a logo) are told apart by a
  // number in file order, counted whether or not the entry is loaded, so that each keeps its
  // name whatever sides are chosen.
  const QString noRefDes = QStringLiteral("NOREFDES");
  const int unnamed =
      r1.count == 3 && !r1.unpaired && r1.f[2] == noRefDes ? ++read.state.UnnamedPlacements : 0;
  if ((side == QLatin1String("TOP") && !Loaded(Elem::CompsTop)) ||
      (side == QLatin1String("BOTTOM") && !Loaded(Elem::CompsBot)))
    return;
  fault = first;
  if (r1.unpaired) throw IdfRecordError(QStringLiteral("Есть непарная кавычка"));
  if (r1.count != 3)
    throw IdfRecordError(
        QStringLiteral("в первой записи размещения не три поля: %1").arg(QuotedText(record1)));
  fault = first + 1;
  const QString refDes = r1.f[2].toString();
  if (read.settings.LoadRefDesByGOST && !Like(refDes, QStringLiteral("*[A-Z]#*"))) return;
  if (refDes == QLatin1String("BOARD") || refDes == QLatin1String("UNPLACED")) return;
  const QStringView status = r2.f[5];
  if (status != QLatin1String("ECAD") && status != QLatin1String("PLACED") &&
      status != QLatin1String("MCAD"))
    return;
  int target = 0;
  if (side == QLatin1String("TOP"))
    target = 1;
  else if (side == QLatin1String("BOTTOM"))
    target = -1;
  else
    return;  // no side of the board: dropped
  const double k = read.state.IdfUnitFactor;
  ComponentPtr c = MakeRecord(&read.components);
  c->SetFromIDF(true);
  c->SetIsComp(true);
  c->RefDes = unnamed > 0 ? noRefDes + QString::number(unnamed) : refDes;
  c->CompType = read.Shared(r1.f[1]);
  c->GraphicName = read.Shared(r1.f[0]);
  c->PartNumber = c->CompType;
  c->Pad1X = Round(NumberOrThrow(r2.f[0], QStringLiteral("координата X")) * k, 4);
  c->Pad1Y = Round(NumberOrThrow(r2.f[1], QStringLiteral("координата Y")) * k, 4);
  c->Xc = c->Pad1X;
  c->Yc = c->Pad1Y;
  c->Offset = Round(NumberOrThrow(r2.f[2], QStringLiteral("смещение")) * k, 4);
  c->RotationAng = DegToRad(NumberOrThrow(r2.f[3], QStringLiteral("угол")));
  c->SignSide = target;
  (target > 0 ? read.board.CompsTop : read.board.CompsBot).push_back(c);
}

}  // namespace

bool ReadIdfPlacement(IdfRead& read, const IdfLines& lines, int& i) {
  const QString end = QStringLiteral(".END_PLACEMENT");
  if (i >= lines.size() || lines.text[i] == end) return false;
  const PlacementFields r1(lines.text[i]);
  // A second record where a first one belongs: its first record is missing.
  if (IsSecondPlacementRecord(r1)) {
    read.SkipRecord(
        lines, i,
        QStringLiteral("вторая запись размещения без первой: %1").arg(QuotedText(lines.text[i])));
    return true;
  }
  if (i + 1 >= lines.size() || lines.text[i + 1] == end) {
    read.SkipRecord(lines, i, FirstRecordFault(lines.text[i], r1));
    ++i;
    return false;
  }
  const PlacementFields r2(lines.text[i + 1]);
  // Not followed by a second record: this line goes alone, and the next one is read as the first
  // record of the next entry.
  if (!IsSecondPlacementRecord(r2)) {
    read.SkipRecord(lines, i, FirstRecordFault(lines.text[i], r1));
    return true;
  }
  int fault = i;
  try {
    ReadPlacementEntry(read, lines, i, r1, r2, fault);
  } catch (const IdfRecordError& e) {
    // The entry goes; the next one is read from the line after its record 2.
    read.SkipRecord(lines, fault, e.Description());
  }
  ++i;
  return true;
}

namespace {

// The header, the .BOARD_OUTLINE line after it, the thickness and the outline loops. False when
// the file is refused (message shown). The index is left on the outline's end line.
bool ReadHeaderAndOutline(IdfRead& read, const IdfLines& lines, int& i) {
  if (i + 4 >= lines.size()) {
    MsgExclamation(kNotIdf);
    return false;
  }
  if (!CheckIdfHeaderRecord(lines.text[i + 1], QStringLiteral("BOARD_FILE"))) return false;
  bool unpaired = false;
  const QStringList r2 = IdfSplitFields(lines.text[i + 2], &unpaired);
  double factor = 0;
  if (!unpaired && r2.size() == 2 && !r2[0].isEmpty()) factor = IdfUnitToMm(r2[1]);
  const QStringList outline = IdfSplitFields(lines.text[i + 4]);
  const bool ownerOk =
      outline.size() == 2 && outline[0] == QLatin1String(".BOARD_OUTLINE") &&
      (outline[1] == OWNER_MCAD || outline[1] == OWNER_ECAD || outline[1] == OWNER_UNOWNED);
  if (factor <= 0 || lines.text[i + 3] != QLatin1String(".END_HEADER") || !ownerOk) {
    MsgExclamation(kNotIdf);
    return false;
  }
  read.state.IdfUnitFactor = factor;
  i += 5;
  if (i >= lines.size()) return true;
  try {
    const double thickness =
        Round(NumberOrThrow(lines.text[i], QStringLiteral("толщина платы")) * factor, 4);
    ThicknessTable& t = read.thickness;
    t[1][0] = NumText(thickness);
    FillThicknessUnitsRow(t, 0);
  } catch (const IdfRecordError& e) {
    read.SkipRecord(lines, i, e.Description());  // the thickness of the settings stays
  }
  ++i;
  const QString end = QStringLiteral(".END_BOARD_OUTLINE");
  bool first = true;
  while (i < lines.size() && !lines.text[i].contains(end)) {
    if (!ReadIdfLoopRecordOrSkip(read, lines, i, first, read.board.BoardLAC, end)) break;
    ++i;
  }
  return true;
}

// Record 2 and the loops of one .OTHER_OUTLINE from line i (the keyword line) to its end line,
// handed to the layer-outline reader.
void ReadOtherOutline(IdfRead& read, const IdfLines& lines, int& i) {
  const QString end = QStringLiteral(".END_OTHER_OUTLINE");
  if (++i >= lines.size() || lines.text[i] == end) return;  // no record 2: nothing to read
  const QString record2 = lines.text[i];
  EntityArray loop;
  bool first = true;
  ++i;
  while (i < lines.size() && lines.text[i] != end) {
    if (!ReadIdfLoopRecordOrSkip(read, lines, i, first, loop, end)) break;
    ++i;
  }
  OtherOutlineToArray(read, record2, loop);
}

}  // namespace

namespace {

// The scan of the board file's sections. False when the file was refused or the reading stopped.
bool ReadBoardLines(IdfRead& read, const IdfLines& lines) {
  const auto Loaded = [&read](int element) { return read.loaded[element]; };
  const LoadContext& ctx = read.ctx;
  if (lines.size() == 0 || lines.text[0] != QLatin1String(".HEADER")) {
    MsgExclamation(kNotIdf);
    return false;
  }
  for (int i = 0; i < lines.size(); ++i) {
    const QString key = IdfSectionKeyword(lines.text[i]);
    if (key.isEmpty()) continue;
    if (key == QLatin1String(".HEADER")) {
      if (i != 0) continue;  // one header, at the top
      if (!ReadHeaderAndOutline(read, lines, i)) return false;
    } else if (key == QLatin1String(".OTHER_OUTLINE")) {
      ReadOtherOutline(read, lines, i);
      if (ctx.StopRequested()) return false;
    } else if (key == QLatin1String(".DRILLED_HOLES")) {
      bool any = false;
      for (int e = Elem::CompsTop; e <= Elem::MountHoles; ++e) any = any || Loaded(e);
      if (any) {
        if (ctx.HasStatistics()) ShowLoadProgress(ctx.status, QStringLiteral("Поиск отверстий..."));
        ++i;
        Read_DRILLED_HOLES(read, lines, i);
      } else {
        i = SkipTo(lines, i, QStringLiteral(".END_DRILLED_HOLES"));
      }
    } else if (key == QLatin1String(".NOTES")) {
      ++i;
      ReadIdfNotes(read, lines, i);
    } else if (key == QLatin1String(".PLACEMENT")) {
      if (!Loaded(Elem::CompsTop) && !Loaded(Elem::CompsBot)) {
        i = SkipTo(lines, i, QStringLiteral(".END_PLACEMENT"));
        continue;
      }
      ++i;
      // Room for every entry's component in one block, made once (two records an entry).
      read.components = RecordBlock<clsComponentPCB>(
          static_cast<std::size_t>(SkipTo(lines, i, QStringLiteral(".END_PLACEMENT")) - i) / 2 + 1);
      // The stop poll runs the window's events: after the first entry and then every
      // kEntriesPerPoll entries, which a user cannot tell apart from every entry and which costs
      // a large board a twentieth of its load.
      int entries = 0;
      while (i < lines.size() && lines.text[i] != QLatin1String(".END_PLACEMENT")) {
        if (!ReadIdfPlacement(read, lines, i)) break;
        if (entries++ % kEntriesPerPoll == 0 && ctx.StopRequested()) return false;
        ++i;
      }
    }
  }
  return true;
}

}  // namespace

bool ReadIdfBoardFile(IdfRead& read, const QString& path) {
  // No unit before a valid header: a file without one is refused, never read with the unit of
  // an earlier file.
  read.state.IdfUnitFactor = 0;
  read.state.UnnamedPlacements = 0;
  const IdfLines lines = ReadIdfLines(path);
  read.state.OwnBoardFile = lines.ownFile;
  const bool readWhole = ReadBoardLines(read, lines);
  ShowSkippedRecords(read, lines.fileName);
  return readWhole;
}

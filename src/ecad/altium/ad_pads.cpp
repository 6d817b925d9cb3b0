#include "ecad/altium/ad_pads.h"

#include <QSet>

#include "ecad/altium/ad_components.h"
#include "ecad/altium/ad_read.h"
#include "ecad/altium/ad_records.h"
#include "ecad/altium/ad_tracks.h"
#include "model/board_model.h"
#include "model/record_block.h"
#include "shell/element_layers.h"
#include "shell/load_context.h"
#include "shell/sinks.h"

namespace {

// The designator of the pad's component, as the component itself is named (a component named by
// its identifier included), so that the outline built from pads finds its pads.
QString PadRefDes(ADRead& read, const QString& compId) {
  if (compId.isEmpty()) return {};
  return ADComponentTextsOf(read, compId).refDes;
}

// The shape of one side: its own shape field when given, else the common one.
ADPadShape SideShape(const ADRecordTable& pads, int row, int sideShapeCol, double sx, double sy) {
  if (!(sx > 0 && sy > 0)) return {};
  const QString& own = pads.Str(row, sideShapeCol);
  const QString& shape = own.isEmpty() ? pads.Str(row, ADCol::Shape) : own;
  if (shape.isEmpty()) return {};
  return ADPadShapeOf(shape, sx, sy);
}

const QString kMountOwner = QStringLiteral("Монтажн. отверстия");

// A via from one outer copper layer to the other goes through the board, whether or not its
// record says LAYER=MULTILAYER (files of other tools leave it out).
bool SpansTheBoard(const QString& start, const QString& end) {
  return (start == u"TOP" && end == u"BOTTOM") || (start == u"BOTTOM" && end == u"TOP");
}

// How many pads the rows make, so that they are made in one block sized for them all before the
// first is made: `sidesOf(row)` tells which sides of a row become pads.
template <typename SidesOf>
std::size_t PadsToMake(int rows, const SidesOf& sidesOf) {
  std::size_t room = 0;
  for (int r = 0; r < rows; ++r) {
    const auto s = sidesOf(r);
    room += std::size_t{s.top} + std::size_t{s.bottom};
  }
  return room;
}

}  // namespace

ADPadShape ADPadShapeOf(const QString& shape, double sizeX, double sizeY) {
  ADPadShape s;
  if (shape == u"ROUND") {
    s.circle = sizeX == sizeY;
  } else if (shape == u"ROUNDEDRECTANGLE" || shape == u"ROUDEDRECTANGLE") {
    // Files write "ROUNDEDRECTANGLE"; the misspelt form is accepted as well.
    s.slot = sizeX != sizeY;
  } else if (shape == u"OCTAGONAL") {
    s.octagon = sizeX == sizeY;
  }
  return s;
}

void FindADComponentPads(ADRead& read, ComponentArray& top, ComponentArray& bottom,
                         const QStringList* components) {
  StatusSink* panel = read.ctx.status;
  const ADRecordTable& pads = read.records.ADPadRecords;
  if (pads.IsEmpty()) return;
  const auto& E = read.loaded;
  const bool topOn = E[Elem::PadsTop] || E[Elem::CompsTop];
  const bool botOn = E[Elem::PadsBot] || E[Elem::CompsBot];
  const double dx = read.board.BoardMinX;
  const double dy = read.board.BoardMinY;
  int made = 0;
  QSet<QString> wanted;
  if (components) wanted = QSet<QString>(components->begin(), components->end());

  // The sizes of a pad's sides and which of them become pads; `looked` for a pad with a size
  // on the components asked for, made or not.
  struct Sides {
    double tx = 0, ty = 0, bx = 0, by = 0;
    bool looked = false, top = false, bottom = false;
  };
  const auto sidesOf = [&](int r) {
    Sides s;
    if (pads.Has(r, ADCol::XSize)) s.tx = s.bx = pads.Num(r, ADCol::XSize);
    if (pads.Has(r, ADCol::YSize)) s.ty = s.by = pads.Num(r, ADCol::YSize);
    if (pads.Has(r, ADCol::TopXSize)) s.tx = pads.Num(r, ADCol::TopXSize);
    if (pads.Has(r, ADCol::TopYSize)) s.ty = pads.Num(r, ADCol::TopYSize);
    if (pads.Has(r, ADCol::BotXSize)) s.bx = pads.Num(r, ADCol::BotXSize);
    if (pads.Has(r, ADCol::BotYSize)) s.by = pads.Num(r, ADCol::BotYSize);
    if (s.tx == 0 && s.ty == 0 && s.bx == 0 && s.by == 0) return s;
    const QString& comp = pads.Str(r, ADCol::Component);
    if (components && !comp.isEmpty() && !wanted.contains(comp)) return s;
    s.looked = true;
    const QString& layer = pads.Str(r, ADCol::Layer);
    if (layer == u"MULTILAYER") {
      const double hole = pads.Num(r, ADCol::HoleSize);
      s.top = topOn && s.tx > hole;
      s.bottom = botOn && s.bx > hole;
    } else if (layer == u"TOP") {
      s.top = topOn;
    } else if (layer == u"BOTTOM") {
      s.bottom = botOn;
    }
    return s;
  };
  // The pads are made in one block and take their places in arrays sized for them all: an array
  // grown place by place would hold the old and the new places at once.
  std::size_t topCount = 0, bottomCount = 0;
  for (int r = 0; r < pads.Rows(); ++r) {
    const Sides s = sidesOf(r);
    topCount += s.top;
    bottomCount += s.bottom;
  }
  top.reserve(top.size() + topCount);
  bottom.reserve(bottom.size() + bottomCount);
  RecordBlock<clsComponentPCB> block(topCount + bottomCount);
  // A component's pads follow one another: its designator is looked up once for the run.
  QString lastComp, refDes;
  bool looked = false;

  for (int r = 0; r < pads.Rows(); ++r) {
    const Sides s = sidesOf(r);
    if (!s.looked) continue;
    const QString& comp = pads.Str(r, ADCol::Component);
    const double x = pads.Num(r, ADCol::X) - dx;
    const double y = pads.Num(r, ADCol::Y) - dy;
    const double hole = pads.Num(r, ADCol::HoleSize);
    const double rot = pads.Num(r, ADCol::Rotation);
    const QString& name = pads.Str(r, ADCol::Name);
    if (!looked || comp != lastComp) {
      refDes = PadRefDes(read, comp);
      lastComp = comp;
      looked = true;
    }
    if (s.top) {
      const ADPadShape ts = SideShape(pads, r, ADCol::TopShape, s.tx, s.ty);
      AddPad(read.board, read.ctx, false, top, 1, ts.circle, ts.slot, ts.octagon, s.tx, s.ty, x, y,
             rot, true, false, hole, refDes, name, QString(), comp, false, &block);
      ++made;
    }
    if (s.bottom) {
      const ADPadShape bs = SideShape(pads, r, ADCol::BotShape, s.bx, s.by);
      AddPad(read.board, read.ctx, false, bottom, -1, bs.circle, bs.slot, bs.octagon, s.bx, s.by, x,
             y, rot, true, false, hole, refDes, name, QString(), comp, false, &block);
      ++made;
    }
    if (made % 10 == 0) ShowLoadProgress(panel, QStringLiteral("Поиск КПК..."), made);
  }

  read.ctx.ShowCount(QStringLiteral("padscount"), read.board.PadCount);
}

void FindADVias(ADRead& read) {
  StatusSink* panel = read.ctx.status;
  const ADRecordTable& vias = read.records.ADViaRecords;
  if (vias.IsEmpty()) return;
  const auto& E = read.loaded;
  BoardModel& B = read.board;
  const double dx = B.BoardMinX;
  const double dy = B.BoardMinY;
  int made = 0;

  // Which pads a via makes: a via through the board one on each side chosen (when its pad is
  // wider than its hole), any other one on the first outer layer it names that is chosen.
  struct Sides {
    bool through = false, top = false, bottom = false;
  };
  const auto sidesOf = [&](int r) {
    Sides s;
    const QString& start = vias.Str(r, ADCol::StartLayer);
    const QString& end = vias.Str(r, ADCol::EndLayer);
    s.through = SpansTheBoard(start, end);
    if (s.through) {
      const bool wider = vias.Num(r, ADCol::Diameter) > vias.Num(r, ADCol::HoleSize);
      s.top = wider && E[Elem::ViasTop];
      s.bottom = wider && E[Elem::ViasBot];
      return s;
    }
    const QString& layer = vias.Str(r, ADCol::Layer);
    const bool namesTop = layer == u"TOP" || start == u"TOP" || end == u"TOP";
    const bool namesBottom = layer == u"BOTTOM" || start == u"BOTTOM" || end == u"BOTTOM";
    s.top = namesTop && E[Elem::ViasTop];
    s.bottom = !s.top && namesBottom && E[Elem::ViasBot];
    return s;
  };
  RecordBlock<clsComponentPCB> block(PadsToMake(vias.Rows(), sidesOf));

  for (int r = 0; r < vias.Rows(); ++r) {
    const double d = vias.Num(r, ADCol::Diameter);
    const double x = vias.Num(r, ADCol::X) - dx;
    const double y = vias.Num(r, ADCol::Y) - dy;
    const double h = vias.Num(r, ADCol::HoleSize);
    const QString net = ADNetName(read.records, vias.Str(r, ADCol::Net));
    const QString& start = vias.Str(r, ADCol::StartLayer);
    const Sides s = sidesOf(r);

    auto addPad = [&](ComponentArray& arr, double side, bool blind) {
      AddPad(B, read.ctx, false, arr, side, true, false, false, d, d, x, y, 0, false, true, h,
             QString(), QString(), net, QString(), blind, &block);
      ++made;
    };
    if (s.through) {
      if (d > h) {
        if (s.top) addPad(B.VPadsTop, 1, false);
        if (s.bottom) addPad(B.VPadsBot, -1, false);
        if (h > 0 && E[Elem::ViaHoles])
          AddHole(B, read.ctx, B.ViaHoles, net, QStringLiteral("VIA"), x, y, h, QString(),
                  QString());
      }
    } else if (s.top) {
      const bool blind = h > 0 && E[Elem::ViaHoles] && start == u"TOP";
      addPad(B.VPadsTop, 1, blind);
      if (blind)
        AddHole(B, read.ctx, B.ViaHoles, net, QStringLiteral("VIA"), x, y, h, QStringLiteral("Top"),
                QString());
    } else if (s.bottom) {
      const bool blind = h > 0 && E[Elem::ViaHoles] && start == u"BOTTOM";
      addPad(B.VPadsBot, -1, blind);
      if (blind)
        AddHole(B, read.ctx, B.ViaHoles, net, QStringLiteral("VIA"), x, y, h,
                QStringLiteral("Bottom"), QString());
    }
    if (made % 10 == 0) ShowLoadProgress(panel, QStringLiteral("Поиск КППО..."), made);
  }
}

void FindADMountingHoles(ADRead& read) {
  StatusSink* panel = read.ctx.status;
  const ADRecordsState& R = read.records;
  BoardModel& B = read.board;
  const double dx = B.BoardMinX;
  const double dy = B.BoardMinY;
  int made = 0;
  auto add = [&](double x, double y, double h) {
    AddHole(B, read.ctx, B.MountHoles, kMountOwner, QStringLiteral("MTG"), x, y, h, QString(),
            QString());
    ++made;
    if (made % 10 == 0)
      ShowLoadProgress(panel, QStringLiteral("Поиск монтажных и технологических отверстий..."),
                       made);
  };

  const ADRecordTable& pads = R.ADPadRecords;
  for (int r = 0; r < pads.Rows(); ++r) {
    if (!pads.Str(r, ADCol::Component).isEmpty()) continue;
    if (pads.Str(r, ADCol::Layer) != u"MULTILAYER") continue;
    const double h = pads.Num(r, ADCol::HoleSize);
    if (h > 0) add(pads.Num(r, ADCol::X) - dx, pads.Num(r, ADCol::Y) - dy, h);
  }
  const ADRecordTable& vias = R.ADViaRecords;
  for (int r = 0; r < vias.Rows(); ++r)
    if (ADViaIsMountingHole(vias, r))
      add(vias.Num(r, ADCol::X) - dx, vias.Num(r, ADCol::Y) - dy, vias.Num(r, ADCol::HoleSize));
}

bool ADViaIsMountingHole(const ADRecordTable& vias, int r) {
  const bool through = vias.Str(r, ADCol::Layer) == u"MULTILAYER" ||
                       SpansTheBoard(vias.Str(r, ADCol::StartLayer), vias.Str(r, ADCol::EndLayer));
  const double h = vias.Num(r, ADCol::HoleSize);
  const double d = vias.Num(r, ADCol::Diameter);
  return through && h > 0 && d > 0 && d <= h;
}

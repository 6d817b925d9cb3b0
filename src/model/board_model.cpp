#include "model/board_model.h"

#include <cstdint>
#include <memory>

#include "model/hole_numbers.h"
#include "model/record_block.h"
#include "platform/program_state.h"
#include "shell/angles.h"
#include "shell/load_context.h"
#include "shell/load_state.h"
#include "shell/numbers.h"
#include "shell/sinks.h"
#include "shell/vb.h"

void BoardModel::reset() { *this = BoardModel(); }

BoardModel& Board() { return ProgramState<BoardModel>("Board()"); }

void ClearBoardModel(BoardModel& b) {
  for (HoleTable* table : {&b.PinHoles, &b.PinHolesChecked, &b.ViaHoles, &b.ViaHolesChecked,
                           &b.MountHoles, &b.MountHolesChecked}) {
    table->clear();
  }
  for (EntityArray* items : {&b.BoardLAC, &b.WiresTop, &b.WiresBot, &b.SilkTop, &b.SilkBot}) {
    items->clear();
  }
  for (ComponentArray* items :
       {&b.CompsTop, &b.CompsBot, &b.CPadsTop, &b.CPadsBot, &b.VPadsTop, &b.VPadsBot}) {
    items->clear();
  }
  for (PolygonArray* items :
       {&b.PoursTop, &b.PoursBot, &b.PolysTop, &b.PolysBot, &b.MasksTop, &b.MasksBot}) {
    items->clear();
  }
  b.PadCount = 0;
  b.HoleCount = 0;
  b.BoardMinX = 0;
  b.BoardMinY = 0;
  b.BoardMaxX = 0;
  b.BoardMaxY = 0;
}

void ClearBoardModel() {
  ClearBoardModel(Board());
  for (QString& layer : Load().ADBoardLayer) layer.clear();
}

int UBoundComps(const ComponentArray& items) { return static_cast<int>(items.size()) - 1; }
int UBoundPolys(const PolygonArray& items) { return static_cast<int>(items.size()) - 1; }
int UBoundEntities(const EntityArray& items) { return static_cast<int>(items.size()) - 1; }
int UBoundTableRows(const HoleTable& table) { return static_cast<int>(table.size()) - 1; }

bool IsOdd(int n) { return n % 2 != 0; }
bool IsEven(int n) { return n % 2 == 0; }

void ShowLoadProgress(StatusSink* panel, const QString& text, int n, int m, const QString& suffix) {
  if (!panel) return;
  QString counter;
  if (n > 0) counter = " " + QString::number(n);
  if (m > 0) {
    counter =
        n > 0 ? "  " + QString::number(n) + "/" + QString::number(m) : "  " + QString::number(m);
  }
  panel->SetText(text + counter + (suffix.isEmpty() ? QString() : " " + suffix));
}

void AddPad(BoardModel& board, const LoadContext& ctx, bool bottomSeenFromTop, ComponentArray& pads,
            double side, bool isCircle, bool isSlot, bool isOctagonal, double lenX, double lenY,
            double x, double y, double angle, bool isCompPad, bool isViaPad, double holeDiam,
            const QString& refDes, const QString& pinNumber, const QString& netName,
            const QString& compId, bool isDeadHole, RecordBlock<clsComponentPCB>* block) {
  pads.push_back(MakeRecord(block));
  clsComponentPCB& pad = *pads.back();
  pad.SignSide = side;
  pad.SetIsCompPad(isCompPad);
  pad.SetIsViaPad(isViaPad);
  pad.IsDeadHole = isDeadHole;
  pad.RefDes = refDes;
  pad.PinNumber = pinNumber;
  pad.NetName = netName;
  pad.CompID = compId;
  pad.IsCircle = isCircle;
  pad.IsSlot = isSlot;
  pad.IsOctagonal = isOctagonal;
  pad.PadHoleDiam = holeDiam;
  pad.Pad1X = x;
  pad.Pad1Y = y;
  pad.Xc = x;
  pad.Yc = y;
  pad.PadLenX0 = lenX;
  pad.PadLenY0 = lenY;
  if (isCircle) {
    pad.Radius = pad.PadLenY0 / 2;
  } else {
    double x1, y1, x2, y2, x3, y3, x4, y4;
    RectCorners(lenX, lenY, angle, x, y, x1, y1, x2, y2, x3, y3, x4, y4);
    pad.RotationAng = angle;
    if (side == 1 || (side == -1 && !bottomSeenFromTop)) {
      pad.X1 = x1;
      pad.X2 = x2;
      pad.X3 = x3;
      pad.X4 = x4;
    } else if (side == -1) {
      // The other sources give bottom pads as seen from the top: exchanging the X of opposite
      // corners mirrors the outline left-right about the pad centre.
      pad.X1 = x3;
      pad.X2 = x4;
      pad.X3 = x1;
      pad.X4 = x2;
    }
    pad.Y1 = y1;
    pad.Y2 = y2;
    pad.Y3 = y3;
    pad.Y4 = y4;
  }
  ++board.PadCount;
  if (board.PadCount % 10 == 0) ctx.ShowCount(QStringLiteral("padscount"), board.PadCount);
}

void AddPolygon(PolygonArray& polygons, const EntityArray& contour, double side, double lineWidth,
                const QString& netName, bool isCutout) {
  // Made whole before it joins the array: a contour whose rebuild fails (an arc of no sweep
  // through far-off points) leaves no polygon behind to be drawn or exported half made.
  auto polygon = std::make_shared<clsPolygon>();
  polygon->IsCoutout = isCutout;
  polygon->LineWidth = lineWidth;
  polygon->NetName = netName;
  polygon->SetPolyLAC(contour);
  polygon->SignSide = side;
  polygons.push_back(std::move(polygon));
}

void AddHole(BoardModel& board, const LoadContext& ctx, HoleTable& table, const QString& owner,
             const QString& kind, double x, double y, double diameter, const QString& side,
             const QString& extra) {
  if (table.empty() || !table.back().isEmpty(HoleField::Diameter)) table.emplace_back();
  const QString& sign = LocaleDecimalSign();
  // The identifier's digits in place: the row keeps them, a text of their own would go at once.
  const std::int64_t number = NextObjectNumber().Number();
  char16_t idChars[12];
  char16_t* const idEnd = idChars + 12;
  char16_t* idFirst = idEnd;
  for (std::int64_t n = number < 0 ? -number : number; idFirst == idEnd || n > 0; n /= 10)
    *--idFirst = static_cast<char16_t>(u'0' + n % 10);
  if (number < 0) *--idFirst = u'-';
  const QStringView id(idFirst, idEnd - idFirst);
  const HoleNumberText xs(x, sign), ys(y, sign), ds(diameter, sign);
  // A row taken up again keeps the fields a hole does not set.
  HoleRow& row = table.back();
  std::array<QStringView, HoleRow::kFields> fields = row.views();
  fields[HoleField::ItemId] = id;
  fields[HoleField::Owner] = owner;
  fields[HoleField::Kind] = kind;
  fields[HoleField::X] = xs.view();
  fields[HoleField::Y] = ys.view();
  fields[HoleField::Diameter] = ds.view();
  fields[HoleField::Side] = side;
  fields[HoleField::Extra] = extra;
  row.assign(fields);
  ++board.HoleCount;
  ctx.ShowCount(QStringLiteral("holescount"), board.HoleCount);
}

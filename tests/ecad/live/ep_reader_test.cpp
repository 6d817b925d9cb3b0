// The Expedition board reader on a stand-in design: outline, cut-outs, vias, pads, pin holes,
// layers, texts, mounting holes, and what the element switches let through.

#include <gtest/gtest.h>

#include <QDir>
#include <QHash>
#include <QPointF>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/library_box_on_board.h"
#include "ecad/live/ep_fixture.h"
#include "ecad/live/work_with_ep.h"
#include "model/pour_clearance.h"
#include "platform/cad_standin/failure_plan.h"
#include "shell/angles.h"
#include "shell/vb.h"

namespace {

const char* kBoard = R"EP(design units=mm layers=4
board-outline width=0.2 points="100 50 0; 200 50 0; 200 120 0; 100 120 0; 100 50 0"
cutout kind=0 circle="150 85 5"
cutout kind=1 rect="110 60 115 65"
cutout kind=0 other=""
cutout kind=0 rect="120 100 130 110"
via x=110 y=55 net=GND
  hole diameter=0.3
  pad layer=4 rotation=0 circle="110 55 0.3"
  pad layer=2 rotation=0 circle="110 55 0.3"
  pad layer=1 rotation=0 circle="110 55 0.3"
via x=112 y=55 net=SIG
  hole diameter=0
  pad layer=1 rotation=0 circle="112 55 0.25"
  pad layer=4 rotation=0 circle="112 55 0.25"
trace layer=1 net=N1 width=0.25 points="110 70 0; 120 70 0; 120 75 -5; 125 75 0"
trace layer=2 net=N2 width=0 points="110 80 0; 120 80 0"
trace layer=3 net=N3 width=0.1 points="110 90 0; 120 90 0"
area layer=1 net=GND width=0 points="150 60 0; 160 60 0; 160 70 0; 150 70 0; 150 60 0"
area layer=2 net=GND width=0.1 points="150 60 0; 160 60 0; 160 70 0; 150 60 0"
silk-outline side=1 width=0.15 points="101 51 0; 110 51 0"
silk-outline side=512 width=0.15 points="101 52 0; 110 52 0"
text layer=1 kind=0 x=150 y=100 string="TOP TEXT" font=Arial size=1.5 angle=0.5 halign=0 valign=1 flipped=0
text layer=1 kind=0 x=150 y=101 string="   " font=Arial size=1 angle=0 halign=0 valign=0 flipped=0
text layer=2 kind=0 x=150 y=102 string=BOT font=Arial size=1 angle=0 halign=1 valign=0 flipped=1
silk-text side=1 x=160 y=100 string=SILK font=Tahoma size=1 angle=0 halign=-1 valign=5 flipped=0
mounting-hole kind=8 x=105 y=55
  hole diameter=3.2
mounting-hole kind=4 x=106 y=56
  hole diameter=1
tooling-hole kind=16 x=195 y=115
  hole diameter=2
component refdes=R1 part=RC0805 cell=R0805 id=17 side=1 x=130 y=80 rotation=0
  text kind=0 x=1 y=1 string=10k font=X size=9 angle=1
  text kind=1 x=130 y=82 string=R1 font=Tahoma size=1 angle=0
  placement height=2 under=0.5 rect="129 79.5 131 80.5"
  placement height=3 under=0.2 rect="129.2 79.6 130.8 80.4"
  pin name=2 x=131 y=80 net=N1
    pad layer=1 rotation=0 rect="130.6 79.6 131.4 80.4"
  pin name=1 x=129 y=80 net=N2
    pad layer=1 rotation=0 rect="128.6 79.6 129.4 80.4"
  property name=Value value=10k
  property name=ComponentOffset value="1.5 (mm)"
  property name=ComponentMass value=0,25
  property name=ComponentColor value=65280
  property name=ComponentModelName value=RES_0805
  property name=НАИМЕНОВАНИЕ value="Резистор"
component refdes=U1 part=74HC00 cell=DIP14 id=18 side=512 x=170 y=90 rotation=0.5
  placement height=4 under=1 rect="165 87 175 93"
  pin name=1 x=167 y=89 net=N1
    hole diameter=0.8
    pad layer=1 rotation=0 circle="167 89 0.8"
    pad layer=2 rotation=0 circle="167 89 0.8"
    pad layer=4 rotation=0 circle="167 89 0.8"
  pin name=2 x=173 y=89 net=N2
    pad layer=4 rotation=0 rect="172.5 88.5 173.5 89.5"
  via x=170 y=95 net=GND
    hole diameter=0.4
    pad layer=1 rotation=0 circle="170 95 0.35"
    pad layer=4 rotation=0 circle="170 95 0.35"
component refdes=sw1 part=SW cell=TACT id=19 side=1 x=140 y=100 rotation=0
  assembly side=1 width=0.1 circle="140 100 3"
  pin name=A x=139 y=100 net=N3
    pad layer=1 rotation=0 rect="138.5 99.5 139.5 100.5"
)EP";

int Count(const HoleTable& t) {
  int n = 0;
  for (const HoleRow& r : t) n += !r[HoleField::Diameter].isEmpty();
  return n;
}

}  // namespace

TEST(ExpeditionReader, ReadsEveryLayerShiftedToTheOutlineCorner) {
  EpFixture f;
  f.Open(kBoard);
  f.Read();
  const BoardModel& b = f.board;
  EXPECT_EQ(b.BoardMinX, 100);
  EXPECT_EQ(b.BoardMinY, 50);
  EXPECT_EQ(b.BoardMaxX, 200);
  EXPECT_EQ(b.BoardMaxY, 120);
  // Outline (loop 0), the round cut-out (loop 1), the square one (loop 4: two cut-outs before it
  // were passed over but used up their numbers).
  ASSERT_EQ(b.BoardLAC.size(), 9u);
  QMap<int, int> loops;
  for (const EntityPtr& e : b.BoardLAC) ++loops[e->LoopNumber];
  EXPECT_EQ(loops, (QMap<int, int>{{0, 4}, {1, 1}, {4, 4}}));
  for (const EntityPtr& e : b.BoardLAC) {
    if (e->LoopNumber != 1) continue;
    EXPECT_TRUE(e->IsCircle());
    EXPECT_EQ(e->Xc, 50);
    EXPECT_EQ(e->Yc, 35);
    EXPECT_EQ(e->Rc, 5);
    EXPECT_EQ(e->SignSide, 0);
  }
  // Vias: pads on layer 1 and on the last layer; the inner layer-2 pad is left out; a via
  // without drill gives pads but no hole; the component's own via counts too.
  EXPECT_EQ(b.VPadsTop.size(), 3u);
  EXPECT_EQ(b.VPadsBot.size(), 3u);
  for (const ComponentPtr& p : b.VPadsTop) {
    EXPECT_TRUE(p->IsViaPad());
    EXPECT_EQ(p->RefDes, "Board Via Pads");
  }
  ASSERT_EQ(Count(b.ViaHoles), 2);
  EXPECT_EQ(b.ViaHoles[0][HoleField::Kind], "VIA");
  EXPECT_EQ(b.ViaHoles[0][HoleField::Owner], "GND");
  // Component pads: through pads on both outer layers, surface pads on their own.
  EXPECT_EQ(b.CPadsTop.size(), 4u);  // R1 x2, U1 pin 1, sw1
  EXPECT_EQ(b.CPadsBot.size(), 2u);  // U1 pins 1 and 2
  ASSERT_EQ(Count(b.PinHoles), 1);
  EXPECT_EQ(b.PinHoles[0][HoleField::Owner], "U1");
  EXPECT_EQ(b.PinHoles[0][HoleField::X], NumText(67));
  // Traces: a line and an arc on Top; width 0 taken as 0.5 on Bottom; layer 3 never read.
  ASSERT_EQ(b.WiresTop.size(), 3u);  // line, arc, text
  ASSERT_EQ(b.WiresBot.size(), 2u);  // line, text
  int arcs = 0;
  for (const EntityPtr& e : b.WiresTop) arcs += e->IsArc();
  EXPECT_EQ(arcs, 1);
  for (const EntityPtr& e : b.WiresBot)
    if (!e->IsText()) {
      EXPECT_EQ(e->LineWidth(), 0.5);
      EXPECT_EQ(e->SignSide, -1);
      EXPECT_EQ(e->NetName(), "N2");
    }
  EXPECT_EQ(b.PolysTop.size(), 1u);
  EXPECT_EQ(b.PolysBot.size(), 1u);
  EXPECT_EQ(b.PolysTop[0]->NetName, "GND");
  EXPECT_EQ(b.PolysTop[0]->SignSide, 1);
  EXPECT_EQ(b.SilkTop.size(), 2u);  // the outline and SILK
  EXPECT_EQ(b.SilkBot.size(), 1u);
  // Pours and masks are never read from Expedition.
  for (const PolygonArray* a : {&b.PoursTop, &b.PoursBot, &b.MasksTop, &b.MasksBot})
    EXPECT_TRUE(a->empty());
  ASSERT_EQ(Count(b.MountHoles), 2);
  QStringList kinds;
  for (const HoleRow& r : b.MountHoles) kinds << r[HoleField::Kind];
  EXPECT_EQ(kinds, (QStringList{"MTG", "TOOL"}));
  EXPECT_EQ(b.MountHoles[0][HoleField::Owner], "Монтажн. отверстия");
  EXPECT_EQ(b.CompCountTop, 2);
  EXPECT_EQ(b.CompCountBot, 1);
  EXPECT_EQ(ObjectIds().ObjectIdCounter > 0, true);
}

TEST(ExpeditionReader, TextsTakeTheirAlignmentFlipAndFont) {
  EpFixture f;
  f.Open(kBoard);
  f.Read();
  auto text = [&](const EntityArray& a, const QString& s) -> EntityPtr {
    for (const EntityPtr& e : a)
      if (e->Text == s) return e;
    return nullptr;
  };
  const EntityPtr top = text(f.board.WiresTop, "TOP TEXT");
  ASSERT_TRUE(top);
  EXPECT_EQ(top->Xt, 50);
  EXPECT_EQ(top->Yt, 50);
  EXPECT_EQ(top->TextRotation, 0.5);
  EXPECT_EQ(top->TextVerAlign, clsEntity::TEXT_TOP);
  EXPECT_EQ(top->TextHorAlign, clsEntity::TEXT_CENTER);
  EXPECT_EQ(top->TextFontSize, 1.5);
  EXPECT_TRUE(top->TextIsTrueType);
  EXPECT_EQ(top->SignSide, 0);
  const EntityPtr bot = text(f.board.WiresBot, "BOT");
  ASSERT_TRUE(bot);
  EXPECT_EQ(bot->TextVerAlign, clsEntity::TEXT_CENTER);
  EXPECT_EQ(bot->TextHorAlign, clsEntity::TEXT_RIGHT);
  EXPECT_TRUE(bot->TextIsFlipped);
  const EntityPtr silk = text(f.board.SilkTop, "SILK");
  ASSERT_TRUE(silk);
  EXPECT_EQ(silk->TextVerAlign, clsEntity::TEXT_BOTTOM);  // code 5: unchanged
  EXPECT_EQ(silk->TextHorAlign, clsEntity::TEXT_LEFT);
  EXPECT_EQ(silk->TextFontName, "Tahoma");
}

TEST(ExpeditionReader, EachElementSwitchLetsThroughOnlyItsLayer) {
  struct Case {
    const char* what;
    QList<int> on;
    std::function<bool(const BoardModel&)> expect;
  } cases[] = {
      // The components' own vias come with the components, which are not read here.
      {"via holes only: holes, no via pads",
       {0, 18},
       [](const BoardModel& b) { return Count(b.ViaHoles) == 1 && b.VPadsTop.empty(); }},
      {"via pads only: pads, no holes",
       {0, 3, 4},
       [](const BoardModel& b) {
         return Count(b.ViaHoles) == 0 && b.VPadsTop.size() == 2 && b.VPadsBot.size() == 2;
       }},
      {"top silkscreen alone leaves bottom silkscreen out",
       {0, 13},
       [](const BoardModel& b) { return b.SilkTop.size() == 2 && b.SilkBot.empty(); }},
      {"top conductors alone",
       {0, 5},
       [](const BoardModel& b) { return b.WiresTop.size() == 3 && b.WiresBot.empty(); }},
      {"pads of the top side read top components",
       {0, 1},
       [](const BoardModel& b) {
         return b.CompsTop.size() == 2 && b.CompsBot.empty() && b.CPadsTop.size() == 3 &&
                b.CPadsBot.empty();
       }},
      {"pour and mask switches read nothing",
       {0, 7, 8, 11, 12},
       [](const BoardModel& b) {
         return b.PoursTop.empty() && b.PoursBot.empty() && b.MasksTop.empty() &&
                b.MasksBot.empty() && b.CompsTop.empty();
       }},
      // The pin holes follow their own switch, whatever sides are read.
      {"pin holes alone",
       {0, 17},
       [](const BoardModel& b) {
         return Count(b.PinHoles) == 1 && b.CompsTop.empty() && b.CompsBot.empty() &&
                b.CPadsBot.empty();
       }},
      {"top components without pin holes",
       {0, 15},
       [](const BoardModel& b) { return Count(b.PinHoles) == 0 && b.CompsTop.size() == 2; }},
      {"top components and pin holes: the bottom component gives its hole",
       {0, 15, 17},
       [](const BoardModel& b) {
         return Count(b.PinHoles) == 1 && b.CompsBot.empty() && b.CompsTop.size() == 2;
       }},
  };
  for (const Case& c : cases) {
    EpFixture f;
    f.Open(kBoard);
    f.loaded.fill(false);
    for (int e : c.on) f.loaded[e] = true;
    f.Read();
    EXPECT_TRUE(c.expect(f.board)) << c.what;
  }
}

TEST(ExpeditionReader, ComponentsCarryPlacementHeightsPropertiesAndText) {
  EpFixture f;
  f.Open(kBoard);
  f.Read();
  const ComponentPtr r1 = f.Comp("R1");
  ASSERT_TRUE(r1);
  EXPECT_TRUE(r1->FromEPCB());
  EXPECT_TRUE(r1->IsComp());
  EXPECT_EQ(r1->CompType, "R0805");
  EXPECT_EQ(r1->GraphicName, "R0805");
  EXPECT_EQ(r1->CompID, "17");
  EXPECT_EQ(r1->PartNumber, "RC0805");
  EXPECT_EQ(r1->Value, "10k");
  EXPECT_EQ(r1->Offset, 1.5);
  EXPECT_EQ(r1->Mass, 0.25);
  EXPECT_EQ(r1->Color, "65280");
  EXPECT_EQ(r1->ModelName, "RES_0805");
  EXPECT_EQ(r1->Naimenovanie, "Резистор");
  EXPECT_EQ(r1->Height(), 3);       // the larger body height
  EXPECT_EQ(r1->HeightTotal, 3.5);  // largest space below + largest body height
  EXPECT_EQ(r1->Pad1X, 29);         // pin "1" is first in natural order
  EXPECT_EQ(r1->Pad1Y, 30);
  EXPECT_EQ(r1->RefDesX(), 30);
  EXPECT_EQ(r1->RefDesY(), 32);
  EXPECT_EQ(r1->RefDesFontName, "Tahoma");
  EXPECT_EQ(r1->RefDesFontSize, 1);
  EXPECT_EQ(r1->Xc, 30);
  EXPECT_EQ(r1->Yc, 30);
  EXPECT_EQ(r1->LibrMinX0, 0);
  EXPECT_EQ(r1->LibrMaxX0, 2);
  EXPECT_EQ(r1->LibrMinY0, -0.5);
  EXPECT_EQ(r1->LibrMaxY0, 0.5);
  EXPECT_EQ(r1->SignSide, 1);
  // Top corners: RectCorners' P3, P4, P1, P2 in X with P1..P4 in Y.
  EXPECT_EQ(QList<double>({r1->X1, r1->Y1, r1->X2, r1->Y2, r1->X3, r1->Y3, r1->X4, r1->Y4}),
            QList<double>({29, 29.5, 29, 30.5, 31, 30.5, 31, 29.5}));
  EXPECT_EQ(r1->ContourPcb().size(), 8u);

  // A component without placement outline, centre from its assembly circle; its designator
  // text is none (nothing carried over from R1).
  const ComponentPtr sw = f.Comp("sw1");
  ASSERT_TRUE(sw);
  EXPECT_EQ(sw->Height(), 0);
  EXPECT_EQ(sw->HeightTotal, 0);
  EXPECT_EQ(sw->Xc, 40);
  EXPECT_EQ(sw->Yc, 50);
  EXPECT_EQ(sw->LibrMinX0, 0);
  EXPECT_EQ(sw->LibrMaxX0, 0);
  EXPECT_EQ(sw->RefDesA, 0);
  EXPECT_EQ(sw->RefDesFontSize, 0);
  EXPECT_EQ(sw->RefDesFontName, "");
  EXPECT_EQ(sw->Value, "");
  EXPECT_EQ(sw->Offset, 0);
  ASSERT_EQ(sw->AssyLAC().size(), 1u);
  EXPECT_TRUE(sw->AssyLAC()[0]->IsCircle());
  EXPECT_EQ(sw->AssyLAC()[0]->SignSide, 1);
}

TEST(ExpeditionReader, BottomComponentsMirrorTheirFrameAndKeepTheirRotation) {
  EpFixture f;
  f.Open(kBoard);
  f.Read();
  const ComponentPtr u1 = f.Comp("U1");
  ASSERT_TRUE(u1);
  EXPECT_EQ(u1->SignSide, -1);
  EXPECT_EQ(u1->RotationAng, 0.5);
  EXPECT_EQ(u1->Height(), 4);
  EXPECT_EQ(u1->HeightTotal, 5);
  double radius = 0, x1, y1, x2, y2, w, h;
  bool round = false;
  // Measured in the frame it stands in as seen from the top: turned the other way round.
  EntitiesExtentsInFrame(u1->ContourPcb(), u1->Pad1X, u1->Pad1Y, -0.5, radius, x1, y1, x2, y2,
                         round, w, h);
  EXPECT_EQ(u1->LibrMinX0, x1);
  EXPECT_EQ(u1->LibrMaxX0, x2);
  EXPECT_EQ(u1->LibrMinY0, -y2);
  EXPECT_EQ(u1->LibrMaxY0, -y1);
  double p[8];
  RectCorners(w, h, -0.5, u1->Xc, u1->Yc, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
  EXPECT_EQ(QList<double>({u1->X1, u1->Y1, u1->X2, u1->Y2, u1->X3, u1->Y3, u1->X4, u1->Y4}),
            QList<double>(std::begin(p), std::end(p)));
}

// A part of a cell 5 x 2 mm with pin 1 at (-1.5, 0) and pin 2 at (1.5, 0), its 1.2 x 0.8 mm
// pads along its length, placed at (50, 40) (or elsewhere) with the rotation: as it is on the
// top; mirrored top to bottom and turned the other way round on the bottom, whose angles are
// counted from below.
QPointF CellPoint(bool bottom, double rotation, double lx, double ly, QPointF at = {50, 40}) {
  const double a = bottom ? -rotation : rotation, my = bottom ? -ly : ly;
  return at + QPointF(lx * std::cos(a) - my * std::sin(a), lx * std::sin(a) + my * std::cos(a));
}

QVector<QPointF> CellRect(bool bottom, double rotation, double x1, double y1, double x2, double y2,
                          QPointF at = {50, 40}) {
  return {CellPoint(bottom, rotation, x1, y1, at), CellPoint(bottom, rotation, x2, y1, at),
          CellPoint(bottom, rotation, x2, y2, at), CellPoint(bottom, rotation, x1, y2, at)};
}

QString PointsText(const QVector<QPointF>& ring) {
  QStringList points;
  for (const QPointF& p : ring + QVector<QPointF>{ring[0]})
    points << QStringLiteral("%1 %2 0").arg(p.x(), 0, 'g', 17).arg(p.y(), 0, 'g', 17);
  return points.join("; ");
}

// Pin 1 goes through the board (a pad on each layer), pin 2 is a surface pad of the part's side.
// The placement outline is the ring of cell points given, else the 5 x 2 mm rectangle.
QString CellDesign(bool bottom, double rotation, const QVector<QPointF>& cellRing = {}) {
  QVector<QPointF> placement = CellRect(bottom, rotation, -2.5, -1, 2.5, 1);
  if (!cellRing.isEmpty()) {
    placement.clear();
    for (const QPointF& p : cellRing) placement << CellPoint(bottom, rotation, p.x(), p.y());
  }
  QString text = QStringLiteral(
                     "design layers=2\nboard-outline points=\"0 0 0; 100 0 0; 100 100 0; 0 100 "
                     "0; 0 0 0\"\ncomponent refdes=VD1 part=P cell=C id=1 side=%1 x=50 y=40 "
                     "rotation=%2\n  placement height=1 under=0 points=\"%3\"\n")
                     .arg(bottom ? 512 : 1)
                     .arg(rotation, 0, 'g', 17)
                     .arg(PointsText(placement));
  for (int pin : {1, 2}) {
    const double lx = pin == 1 ? -1.5 : 1.5;
    const QPointF at = CellPoint(bottom, rotation, lx, 0);
    text += QStringLiteral("  pin name=%1 x=%2 y=%3 net=N\n")
                .arg(pin)
                .arg(at.x(), 0, 'g', 17)
                .arg(at.y(), 0, 'g', 17);
    const auto pad = [&](int layer) {
      return QStringLiteral("    pad layer=%1 rotation=%2 points=\"%3\"\n")
          .arg(layer)
          .arg(rotation, 0, 'g', 17)
          .arg(PointsText(CellRect(bottom, rotation, lx - 0.6, -0.4, lx + 0.6, 0.4)));
    };
    if (pin == 1 || !bottom) text += pad(1);
    if (pin == 1 || bottom) text += pad(2);
  }
  return text;
}

// Whether the four corners of a read body or pad are the rectangle's, in any order.
testing::AssertionResult CornersAre(const clsComponentPCB& c, const QVector<QPointF>& want) {
  const QPointF got[4] = {{c.X1, c.Y1}, {c.X2, c.Y2}, {c.X3, c.Y3}, {c.X4, c.Y4}};
  for (const QPointF& w : want) {
    if (std::none_of(std::begin(got), std::end(got), [&](const QPointF& g) {
          return std::hypot(g.x() - w.x(), g.y() - w.y()) < 1e-6;
        }))
      return testing::AssertionFailure() << "no corner at (" << w.x() << ", " << w.y() << ")";
  }
  return testing::AssertionSuccess();
}

// Body and pads as read lie on the cell as the design places it, on either side and at an angle
// other than a right one; turned by 0.3 rad through the write-back (about pin 1, which stays),
// they lie on it again at the new angle.
TEST(ExpeditionReader, BodiesAndPadsStandWhereTheDesignPlacesThemOnEitherSideAndAfterATurn) {
  const struct {
    bool bottom;
    double rotation;
  } cases[] = {{false, 0.5}, {true, 0.5}, {true, 2.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.bottom ? "bottom " : "top ") << c.rotation);
    EpFixture f;
    f.Open(CellDesign(c.bottom, c.rotation));
    QPointF at(50, 40);
    for (const double rotation : {c.rotation, c.rotation + 0.3}) {
      f.board = BoardModel();
      f.Read();
      const ComponentPtr vd1 = f.Comp("VD1");
      ASSERT_TRUE(vd1);
      EXPECT_EQ(vd1->RotationAng, rotation);
      EXPECT_TRUE(CornersAre(*vd1, CellRect(c.bottom, rotation, -2.5, -1, 2.5, 1, at))) << "body";
      // The cell's own extents about pin 1, whichever its side.
      EXPECT_NEAR(vd1->LibrMinX0, -1, 1e-9);
      EXPECT_NEAR(vd1->LibrMaxX0, 4, 1e-9);
      EXPECT_NEAR(vd1->LibrMinY0, -1, 1e-9);
      EXPECT_NEAR(vd1->LibrMaxY0, 1, 1e-9);
      ComponentArray pads = f.board.CPadsTop;
      pads.insert(pads.end(), f.board.CPadsBot.begin(), f.board.CPadsBot.end());
      ASSERT_EQ(pads.size(), 3u);
      EXPECT_EQ((c.bottom ? f.board.CPadsBot : f.board.CPadsTop).size(), 2u);
      for (const ComponentPtr& pad : pads) {
        SCOPED_TRACE(testing::Message()
                     << "pin " << pad->PinNumber.toStdString() << " side " << pad->SignSide);
        const double lx = pad->PinNumber == "1" ? -1.5 : 1.5;
        EXPECT_TRUE(
            CornersAre(*pad, CellRect(c.bottom, rotation, lx - 0.6, -0.4, lx + 0.6, 0.4, at)));
      }
      vd1->MoveX = vd1->MoveY = 0;
      vd1->Rotate = 0.3;
      vd1->ModelDisplacement = true;
      if (rotation == c.rotation) {
        RecordingProgressBar bar;
        RecordingStatusLabel label1, label2;
        ASSERT_EQ(f.link.ep.ModifyEPCB(f.board, 1, &bar, &label1, &label2), 1);
        at = CellPoint(c.bottom, rotation, -1.5, 0) -
             CellPoint(c.bottom, rotation + 0.3, -1.5, 0, {});
      }
    }
    EXPECT_EQ(ShownMessages(), QStringList());
  }
}

// An L-shaped cell turned by 30 degrees, whose placement outline is not symmetric about its
// middle, stands on its box about pin 1 as the design places the cell, on either side: not about
// the middle of the outline's extents along the board's axes.
TEST(ExpeditionReader, AnLShapedCellStandsOnItsBoxAboutPinOneAtAnOddAngle) {
  const QVector<QPointF> l = {{-2.5, -1}, {2.5, -1}, {2.5, 0}, {-0.5, 0}, {-0.5, 3}, {-2.5, 3}};
  for (const bool bottom : {false, true}) {
    SCOPED_TRACE(bottom ? "bottom" : "top");
    EpFixture f;
    f.Open(CellDesign(bottom, std::numbers::pi / 6, l));
    f.Read();
    const ComponentPtr vd1 = f.Comp("VD1");
    ASSERT_TRUE(vd1);
    EXPECT_TRUE(CornersAre(*vd1, CellRect(bottom, std::numbers::pi / 6, -2.5, -1, 2.5, 3)));
    const QPointF middle = CellPoint(bottom, std::numbers::pi / 6, 0, 1);
    EXPECT_NEAR(vd1->Xc, middle.x(), 1e-6);
    EXPECT_NEAR(vd1->Yc, middle.y(), 1e-6);
    EXPECT_TRUE(StandsOnItsLibraryBox(*vd1, 1e-6));
    EXPECT_EQ(ShownMessages(), QStringList());
  }
}

TEST(ExpeditionReader, ATurnedViaHasItsTwoPadsOnEachOther) {
  // A via's rotation is seen from the top for the pads of every layer.
  const QString pad = QStringLiteral("  pad layer=%1 rotation=0.5 points=\"%2\"\n");
  const QString ring = PointsText(CellRect(false, 0.5, -0.6, -0.4, 0.6, 0.4));
  EpFixture f;
  f.Open(
      "design layers=2\nboard-outline points=\"0 0 0; 100 0 0; 100 100 0; 0 100 0; 0 0 0\"\n"
      "via x=50 y=40 net=N\n  hole diameter=0.3\n" +
      pad.arg(1).arg(ring) + pad.arg(2).arg(ring));
  f.Read();
  ASSERT_EQ(f.board.VPadsTop.size(), 1u);
  ASSERT_EQ(f.board.VPadsBot.size(), 1u);
  for (const ComponentArray* pads : {&f.board.VPadsTop, &f.board.VPadsBot})
    EXPECT_TRUE(CornersAre(*pads->front(), CellRect(false, 0.5, -0.6, -0.4, 0.6, 0.4)));
}

TEST(ExpeditionReader, TheDemoBottomPartTurnedByHalfARadianStandsOnItsOutlineAndPads) {
  EpFixture f;
  QFile demo(QStringLiteral(VELMORA_EXAMPLES "/demo_board_expedition.pcb"));
  ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
  f.Open(QString::fromUtf8(demo.readAll()));
  f.Read();
  const ComponentPtr r3 = f.Comp("R3");
  ASSERT_TRUE(r3);
  ASSERT_EQ(r3->SignSide, -1);
  ASSERT_EQ(r3->RotationAng, 0.5);
  const double dx = f.board.BoardMinX, dy = f.board.BoardMinY;
  auto ring = [&](const EpItemPtr& item) {
    QVector<QPointF> corners;
    const EpPointsArray points = item->Geometry().Points();
    for (int k = 0; k < 4; ++k) corners << QPointF(points[k].x - dx, points[k].y - dy);
    return corners;
  };
  const EpItemPtr item = f.ep.ComponentItem(0, "R3");
  EXPECT_TRUE(CornersAre(*r3, ring(item->Children("placement")[0]))) << "body";
  int pads = 0;
  for (const ComponentPtr& pad : f.board.CPadsBot) {
    if (pad->RefDes != "R3") continue;
    ++pads;
    for (const EpItemPtr& pin : item->Children("pin")) {
      if (pin->Value("name") != pad->PinNumber) continue;
      EXPECT_TRUE(CornersAre(*pad, ring(pin->Children("pad")[0])))
          << "pin " << pad->PinNumber.toStdString();
    }
  }
  EXPECT_EQ(pads, 2);
}

TEST(ExpeditionReader, DesignatorFilterAndMissingComponents) {
  {
    EpFixture f;
    Settings().LoadRefDesByGOST = true;
    f.Open(kBoard);
    f.Read();
    EXPECT_FALSE(f.Comp("sw1"));  // no capital letter directly before a digit
    EXPECT_TRUE(f.Comp("R1"));
    EXPECT_EQ(f.board.CompCountTop, 1);
    Settings().LoadRefDesByGOST = false;
  }
  EpFixture f;
  f.Open("design\nboard-outline points=\"0 0 0; 10 0 0; 10 10 0; 0 0 0\"\n");
  f.Read();
  EXPECT_EQ(ShownMessages(), QStringList{"Компоненты недоступны"});
  EXPECT_EQ(f.board.BoardLAC.size(), 3u);
}

TEST(ExpeditionReader, ADocumentIsReadIntoASecondModelWithTheSettingsGiven) {
  // The reader proper takes the document, the model and the settings: the program's board, its
  // design file name and its settings stay as they were.
  EpFixture f;
  f.Open(kBoard);
  Board().reset();
  Board().BoardMinX = 7;
  SettingsMirror own = Settings();
  own.LoadRefDesByGOST = true;
  const auto app = Platform().expedition->Attach(kExpeditionProgId);
  ASSERT_TRUE(app);
  BoardModel second;
  ReadEPDocument(app->ActiveDocument(), second, f.ctx, f.loaded, own);
  f.Read();  // the same document with the program's settings
  const auto named = [](const BoardModel& b, const QString& refDes) {
    for (const ComponentArray* side : {&b.CompsTop, &b.CompsBot})
      for (const ComponentPtr& c : *side)
        if (c && c->RefDes == refDes) return true;
    return false;
  };
  EXPECT_TRUE(named(second, "R1"));
  EXPECT_FALSE(named(second, "sw1"));  // no capital letter directly before a digit
  EXPECT_TRUE(named(f.board, "sw1"));
  EXPECT_FALSE(Settings().LoadRefDesByGOST);
  EXPECT_TRUE(Board().CompsTop.empty() && Board().CompsBot.empty());
  EXPECT_EQ(Board().BoardMinX, 7);
  Board().reset();
}

TEST(ExpeditionReader, NoOutlineEndsTheReadWithItsMessage) {
  EpFixture f;
  f.Open(kBoard);
  f.ep.Document(0).root->children.removeIf(
      [](const EpItemPtr& i) { return i->type == u"board-outline" || i->type == u"cutout"; });
  f.Read();
  EXPECT_EQ(ShownMessages(), QStringList{"Контур печатной платы недоступен"});
  EXPECT_TRUE(f.board.CompsTop.empty());
  EXPECT_TRUE(f.board.VPadsTop.empty());
}

// Every request of a read made to fail in turn, at its first and at its last call: refused, it
// is told by name and the load stops with no part of the board shown as loaded; answering nothing,
// it crashes nothing, and a read it ends says why.
TEST(ExpeditionReader, EveryRequestMadeToFailIsToldAndStopsTheLoad) {
  EpFixture f;
  f.Open(kBoard);
  f.ep.State().journal.clear();
  f.Read();
  ASSERT_FALSE(App().bStopProcess);
  ASSERT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
  // Each request as the plan names it, with how often the read makes it.
  QStringList requests;
  QHash<QString, int> calls;
  for (const QString& line : f.ep.State().journal) {
    QString request = line.left(line.indexOf(u'('));
    if (!request.contains(u'.')) request.prepend(QStringLiteral("System."));
    if (calls[request]++ == 0) requests << request;
  }
  ASSERT_GT(requests.size(), 40);
  FailurePlan plan;
  f.ep.State().planned = [&plan](const QString& request) { return plan.Fails(request); };
  for (const QString& request : requests) {
    const QString object = request.section(u'.', 0, 0), name = request.section(u'.', 1);
    for (const PlannedFailure how : {PlannedFailure::AutomationError, PlannedFailure::Nothing}) {
      for (const int call : QSet<int>{1, calls[request]}) {
        SCOPED_TRACE(QStringLiteral("%1 call %2 %3")
                         .arg(request)
                         .arg(call)
                         .arg(how == PlannedFailure::Nothing ? "nothing" : "refused")
                         .toStdString());
        plan.Clear();
        plan.FailAt(request, call, how);
        f.board.reset();
        App().bStopProcess = false;
        Doubles().messages->shown.clear();
        f.Read();
        const bool stopped = App().bStopProcess;
        const QString told = ShownMessages().join(" | ");
        if (how == PlannedFailure::AutomationError) {
          EXPECT_TRUE(stopped);
          EXPECT_TRUE(told.contains(QStringLiteral("'%1' of object '%2'").arg(name, object)))
              << told.toStdString();
        } else {
          EXPECT_TRUE(!stopped || !told.isEmpty());
        }
      }
    }
  }
}

TEST(ExpeditionReader, CoincidentViasAndNestedConductorsAreReportedUnderTheirHeadings) {
  EpFixture f;
  Settings().FindWiresInsideWires = true;
  f.Open(R"EP(design
board-outline points="0 0 0; 50 0 0; 50 50 0; 0 50 0; 0 0 0"
via x=10 y=10 net=A
  hole diameter=0.3
  pad layer=1 rotation=0 circle="10 10 0.3"
via x=10 y=10 net=A
  hole diameter=0.4
  pad layer=1 rotation=0 circle="10 10 0.3"
trace layer=1 net=N width=2 points="5 20 0; 30 20 0"
trace layer=1 net=N width=0.2 points="10 20 0; 20 20 0"
)EP");
  f.ctx.report.createLogFile = true;
  f.ctx.report.now = [] { return Doubles().clock->now; };
  f.Read();
  QDir dir(f.dir.path());
  const QStringList reports = dir.entryList({"board_*.log"});
  ASSERT_EQ(reports.size(), 1);
  QFile report(dir.filePath(reports[0]));
  ASSERT_TRUE(report.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(report.readAll());
  EXPECT_FALSE(text.contains("Компоненты, геометрия которых не найдена:"));
  EXPECT_TRUE(text.contains("Координаты совпадающих перех. отв., мм:"));
  EXPECT_TRUE(text.contains("Проводники, лежащие внутри других проводников."));
  Settings().FindWiresInsideWires = false;
}

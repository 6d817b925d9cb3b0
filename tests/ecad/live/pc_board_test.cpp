// The P-CAD board reader on stand-in designs: the layer walks and item converters, vias and
// mounting holes, component pads and pin holes, components with their outline and attributes,
// and the whole read under both record layouts.

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/library_box_on_board.h"
#include "common/test_support.h"
#include "ecad/live/pc_read.h"
#include "ecad/live/work_with_pc.h"
#include "model/board_model.h"
#include "model/component_outlines.h"
#include "platform/cad_standin/pcad_standin.h"
#include "shell/angles.h"
#include "shell/app_state.h"
#include "shell/ecad_windows.h"
#include "shell/elements.h"
#include "shell/load_context.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/sinks.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr qint32 kMm = 100000;  // DBX units per millimetre

PcadItem Line(qint32 layer, double xs, double ys, double xe, double ye, double width = 0.2) {
  PcadItem i;
  i.kind = DbxItem::Line;
  i.layer = layer;
  i.startX = static_cast<qint32>(xs * kMm);
  i.startY = static_cast<qint32>(ys * kMm);
  i.endX = static_cast<qint32>(xe * kMm);
  i.endY = static_cast<qint32>(ye * kMm);
  i.width = static_cast<qint32>(width * kMm);
  return i;
}

PcadItem Arc(qint32 layer, double xc, double yc, double r, qint32 a1, qint32 a2) {
  PcadItem i;
  i.kind = DbxItem::Arc;
  i.layer = layer;
  i.centerX = static_cast<qint32>(xc * kMm);
  i.centerY = static_cast<qint32>(yc * kMm);
  i.radius = static_cast<qint32>(r * kMm);
  i.width = 20000;
  i.startAngle = a1;
  i.endAngle = a2;
  return i;
}

PcadItem Poly(qint32 kind, qint32 layer, QVector<PcadPoint> points) {
  PcadItem i;
  i.kind = kind;
  i.layer = layer;
  i.points = std::move(points);
  return i;
}

PcadItem Via(double x, double y, qint32 style) {
  PcadItem i;
  i.kind = DbxItem::Via;
  i.layer = 0;
  i.x = static_cast<qint32>(x * kMm);
  i.y = static_cast<qint32>(y * kMm);
  i.styleId = style;
  i.netId = 1;
  return i;
}

PcadStyle Style(qint32 id, qint32 kind, double hole, QMap<qint32, PcadShape> shapes) {
  PcadStyle s;
  s.id = id;
  s.kind = kind;
  s.holeDiameter = static_cast<qint32>(hole * kMm);
  s.name = QStringLiteral("S%1").arg(id);
  s.shapes = std::move(shapes);
  return s;
}

PcadShape Shape(qint32 kind, double w, double h, double hole = 0) {
  return {kind, static_cast<qint32>(w * kMm), static_cast<qint32>(h * kMm),
          static_cast<qint32>(hole * kMm)};
}

// A 10 x 10 mm component at (cx, cy) with pad 1 in its middle and an assembly rectangle.
PcadComponent Comp(const QString& refDes, double cx, double cy, qint32 flip, qint32 padStyle) {
  PcadComponent c;
  c.refDes = refDes;
  c.compType = QStringLiteral("RES");
  c.patternName = QStringLiteral("R0805");
  c.refX = static_cast<qint32>(cx * kMm);
  c.refY = static_cast<qint32>(cy * kMm);
  c.x1 = c.refX - 5 * kMm;
  c.y1 = c.refY - 2 * kMm;
  c.x2 = c.refX + 5 * kMm;
  c.y2 = c.refY + 2 * kMm;
  c.flip = flip;
  c.attributes = {{"RefDes", refDes}};
  c.pads = {{padStyle, c.refX, c.refY, flip, 0, 1}};
  const qint32 assy = flip ? 11 : 10;
  c.items = {Line(assy, cx - 5, cy - 2, cx + 5, cy - 2), Line(assy, cx + 5, cy - 2, cx + 5, cy + 2),
             Line(assy, cx + 5, cy + 2, cx - 5, cy + 2),
             Line(assy, cx - 5, cy + 2, cx - 5, cy - 2)};
  return c;
}

// The demo board: a 100 x 80 mm outline starting at (10, 20) with a round cut-out, copper
// lines, an arc and a text, a via, a mounting hole and two components.
PcadDesign Design(const QString& path) {
  PcadDesign d;
  d.path = path;
  d.nets = {{1, "GND"}};
  d.textStyles = {{1, 200000, 0, 0, "NoSuchFont"}};
  d.padStyles = {Style(1, 0, 0.9, {{1, Shape(0, 1.6, 1.6, 0.9)}, {2, Shape(0, 1.6, 1.6, 0.9)}}),
                 Style(2, 24, 3.2, {{1, Shape(12, 0, 0, 3.2)}})};
  d.viaStyles = {Style(3, 25, 0.4, {{1, Shape(0, 0.8, 0.8)}, {2, Shape(0, 0.8, 0.8)}})};
  d.items = {Line(3, 10, 20, 110, 20),   Line(3, 110, 20, 110, 100),
             Line(3, 110, 100, 10, 100), Line(3, 10, 100, 10, 20),
             Arc(3, 60, 60, 5, 0, 0),    Line(1, 20, 30, 40, 30),
             Arc(2, 50, 50, 2, 2700, 0), Via(30, 40, 3)};
  d.items.last().netId = 1;
  d.items[5].netId = 1;
  PcadItem text;
  text.kind = DbxItem::Text;
  text.layer = 1;
  text.text = QStringLiteral("Плата");
  text.x = 15 * kMm;
  text.y = 25 * kMm;
  text.rotation = 900;
  text.justification = 5;
  text.styleId = 1;
  d.items.append(text);
  PcadItem hole;
  hole.kind = DbxItem::Pad;
  hole.layer = 0;
  hole.styleId = 2;
  hole.x = 105 * kMm;
  hole.y = 95 * kMm;
  d.items.append(hole);
  d.items.append(Poly(DbxItem::Polygon, 1,
                      {{20 * kMm, 70 * kMm}, {40 * kMm, 70 * kMm}, {30 * kMm, 90 * kMm}}));
  d.items.append(Poly(DbxItem::Pour, 2, {{20 * kMm, 70 * kMm}}));
  // Items are known to the library by their ids.
  for (int i = 0; i < d.items.size(); ++i) d.items[i].id = 101 + i;
  d.components = {Comp("R1", 40, 60, 0, 1), Comp("C2", 80, 60, 1, 1)};
  d.components[0].attributes.append(PcadAttribute{"ComponentHeight", "5/7.5"});
  d.components[0].attributes.append(PcadAttribute{"Value", "{Value}"});
  d.components[1].attributes.append(PcadAttribute{"sorvek3Dname", "Корпус_<ya>щик"});
  d.components[1].rotation = 900;
  return d;
}

class PcBoardTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ResetState();
    FillingArrays();
    Load().ElemLoaded.fill(true);
    Load().SetSourceKind(QStringLiteral("3"));
    path = dir.filePath("board.pcb");
    Start(Design(path));
  }
  void TearDown() override {
    StandinPcad::StopAll();
    ResetState();
  }
  void Start(const PcadDesign& d) {
    StandinPcad::StopAll();
    ASSERT_TRUE(WritePcadDesignFile(d, path));
    pcad = StandinPcad::Start(GetParam(), path, dir.path());
    EcadWin().PcadWindowHandle = pcad->Window();
    EcadWin().DbxVersion = pcad->Version();
    ASSERT_TRUE(link.InstalDBXDLL());
  }
  static void ResetState() {
    Load().reset();
    Board().reset();
    EcadWin().reset();
    App().reset();
    Settings().reset();
    Elements().reset();
    ProgramLoad().reset();
  }
  // Runs a part of the reader inside a conversation of its own.
  template <typename F>
  void Inside(F&& f) {
    ASSERT_EQ(link.PCADStatus(), 0);
    f();
    link.Dbx()->TCloseDesign(link.Conversation, 0);
  }
  int Opened() const { return static_cast<int>(pcad->CallNames().count("TOpenDesign")); }
  // The top component C7 with pad 1 at (30, 30) and the pattern items given, as the component
  // reader reads it; nullptr when it reads none.
  ComponentPtr ReadC7(const QVector<PcadItem>& items) {
    PcadDesign d = Design(path);
    PcadComponent comp = Comp("C7", 30, 30, 0, 1);
    comp.items = items;
    d.components = {comp};
    Start(d);
    Board().reset();
    QString none;
    Inside([&] { Read().FindComps({"C7"}, nullptr, none); });
    return Board().CompsTop.size() == 1 ? Board().CompsTop[0] : nullptr;
  }
  // A read into the program's board with its switches and settings, as the program's read makes
  // it; for the parts of the reader run on their own.
  PCRead Read() { return PCRead(link, Board(), quiet, Load().ElemLoaded, Settings()); }

  QTemporaryDir dir;
  QString path;
  std::shared_ptr<StandinPcad> pcad;
  WorkWithPC link;
  const LoadContext quiet;
};

TEST_P(PcBoardTest, TheWholeBoardIsReadInOneConversationRelativeToTheOutlineCorner) {
  pcad->journal.clear();
  link.ReadPCData(nullptr);
  const BoardModel& b = Board();
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join("\n").toStdString();
  EXPECT_FALSE(pcad->ConversationOpen());
  // The check of the design and the read: two conversations, the read's one closed at its end.
  EXPECT_EQ(Opened(), 2);
  EXPECT_DOUBLE_EQ(b.BoardMinX, 10);
  EXPECT_DOUBLE_EQ(b.BoardMinY, 20);
  // Four sides and the round cut-out as two halves.
  EXPECT_EQ(b.BoardLAC.size(), 6u);
  ASSERT_EQ(b.WiresTop.size(), 2u);  // the line and the text
  EXPECT_DOUBLE_EQ(b.WiresTop[0]->Xs, 10);
  EXPECT_EQ(b.WiresTop[0]->NetName(), "GND");
  const clsEntity& text = *b.WiresTop[1];
  EXPECT_EQ(text.Text, "Плата");
  EXPECT_EQ(text.RefDes, "Text");
  EXPECT_DOUBLE_EQ(text.Xt, 5);
  EXPECT_DOUBLE_EQ(text.TextRotation, kPi / 2);
  EXPECT_DOUBLE_EQ(text.TextFontSize, 2);
  EXPECT_TRUE(text.TextFontName.isEmpty() || text.TextFontName != "NoSuchFont");
  EXPECT_EQ(text.TextVerAlign, clsEntity::TEXT_CENTER);
  EXPECT_EQ(text.TextHorAlign, clsEntity::TEXT_CENTER);
  // The arc from 270 to 0 degrees runs to a full turn.
  ASSERT_EQ(b.WiresBot.size(), 1u);
  EXPECT_NEAR(b.WiresBot[0]->As_rad, 3 * kPi / 2, 1e-9);
  EXPECT_NEAR(b.WiresBot[0]->Ae_rad, 2 * kPi, 1e-9);
  // The via: both pads and a through hole; the mounting hole.
  EXPECT_EQ(b.VPadsTop.size(), 1u);
  EXPECT_EQ(b.VPadsBot.size(), 1u);
  ASSERT_EQ(b.ViaHoles.size(), 1u);
  EXPECT_EQ(b.ViaHoles[0][HoleField::Owner], "GND");
  EXPECT_TRUE(b.ViaHoles[0][HoleField::Side].isEmpty());
  ASSERT_EQ(b.MountHoles.size(), 1u);
  EXPECT_EQ(b.MountHoles[0][HoleField::Owner], "Mount Holes");
  EXPECT_EQ(b.MountHoles[0][HoleField::Kind], "MTG");
  // Pads of both components on both sides, one pin hole each.
  EXPECT_EQ(b.CPadsTop.size(), 2u);
  EXPECT_EQ(b.CPadsBot.size(), 2u);
  EXPECT_EQ(b.PinHoles.size(), 2u);
  // A polygon of three points is a ring of three lines; a pour of one point is passed over.
  ASSERT_EQ(b.PolysTop.size(), 1u);
  EXPECT_EQ(b.PolysTop[0]->PolyLAC().size(), 3u);
  EXPECT_TRUE(b.PoursBot.empty());
  // The components.
  ASSERT_EQ(b.CompsTop.size(), 1u);
  ASSERT_EQ(b.CompsBot.size(), 1u);
  const clsComponentPCB& r1 = *b.CompsTop[0];
  EXPECT_TRUE(r1.FromPCAD());
  EXPECT_TRUE(r1.IsComp());
  EXPECT_EQ(r1.patternName, "R0805");
  EXPECT_DOUBLE_EQ(r1.Xc, 30);
  EXPECT_DOUBLE_EQ(r1.Yc, 40);
  EXPECT_DOUBLE_EQ(r1.Height(), 5);
  EXPECT_DOUBLE_EQ(r1.HeightTotal, 7.5);
  EXPECT_TRUE(r1.Value.isEmpty());
  EXPECT_NEAR(r1.AreaDef, 40, 1e-4);
  EXPECT_DOUBLE_EQ(r1.LibrMinX0, -5);
  EXPECT_DOUBLE_EQ(r1.LibrMaxX0, 5);
  const clsComponentPCB& c2 = *b.CompsBot[0];
  EXPECT_EQ(c2.SignSide, -1);
  EXPECT_DOUBLE_EQ(c2.RotationAng, kPi / 2);
  EXPECT_EQ(c2.ModelName, "Корпус_ящик");
  EXPECT_TRUE(c2.Color.isEmpty());
  // Turned back by -90 degrees on the bottom side the 10 x 4 rectangle is 4 wide, mirrored.
  EXPECT_NEAR(c2.LibrMinX0, -2, 1e-9);
  EXPECT_NEAR(c2.LibrMaxX0, 2, 1e-9);
  EXPECT_NEAR(c2.LibrMaxY0 - c2.LibrMinY0, 10, 1e-9);
  EXPECT_EQ(c2.AssyLAC().size(), 4u);
}

TEST_P(PcBoardTest, BothLayoutsReadTheSameBoard) {
  link.ReadPCData(nullptr);
  const size_t wires = Board().WiresTop.size(), comps = Board().CompsBot.size();
  const double x = Board().CompsBot[0]->X1;
  Board().reset();
  const int other = GetParam() == 2006 ? 2001 : 2006;
  StandinPcad::StopAll();
  auto second = StandinPcad::Start(other, path, dir.path());
  EcadWin().PcadWindowHandle = second->Window();
  EcadWin().DbxVersion = second->Version();
  ASSERT_TRUE(link.InstalDBXDLL());
  link.ReadPCData(nullptr);
  EXPECT_EQ(Board().WiresTop.size(), wires);
  EXPECT_EQ(Board().CompsBot.size(), comps);
  EXPECT_DOUBLE_EQ(Board().CompsBot[0]->X1, x);
  // An unknown version reads no items at all.
  Board().reset();
  PcItem item;
  Inside([&] {
    const qint32 version = EcadWin().DbxVersion;
    EcadWin().DbxVersion = 17000;
    EXPECT_NE(link.GetFirstLayerItem(3, item), 0);
    EcadWin().DbxVersion = version;
  });
}

TEST_P(PcBoardTest, LinesStartingAtOrLeftOfZeroAreNotRead) {
  Inside([&] {
    EntityArray lines;
    const PcItem::Line zero{20000, 0, 100, 50000, 100, 0, 0, 0, 0, 0, 1};
    PcItem::Line one = zero;
    one.startX = 1;
    EXPECT_FALSE(Read().AddLineToLAC(zero, lines, 1, false));
    EXPECT_TRUE(Read().AddLineToLAC(one, lines, 1, false));
    EXPECT_EQ(lines.size(), 1u);
    // Equal angles make a full circle of two halves, whatever the angle.
    for (qint32 a : {0, 900}) {
      EntityArray arcs;
      PcItem::Arc arc{10000, 100000, 500000, 500000, a, a, 0, 0, 0, 0, 0, 1};
      EXPECT_TRUE(Read().AddArcToLAC(arc, arcs, 1, 1));
      ASSERT_EQ(arcs.size(), 2u);
      EXPECT_DOUBLE_EQ(arcs[0]->As_rad, 0);
      EXPECT_DOUBLE_EQ(arcs[1]->Ae_rad, 2 * kPi);
      PolygonArray rings;
      Read().AddArcToPoly(arc, rings, 4, 1);
      EXPECT_EQ(rings.size(), 2u);
    }
  });
}

TEST_P(PcBoardTest, TextJustificationCodes) {
  struct Case {
    qint32 code;
    int ver, hor;
  };
  const Case cases[] = {{0, 0, 0},  {1, 0, 1}, {2, 0, 2}, {4, 1, 0},  {6, 1, 2},  {9, 2, 1},
                        {10, 2, 2}, {3, 2, 2}, {7, 2, 2}, {11, 2, 2}, {12, 2, 2}, {-1, 2, 2}};
  for (const Case& c : cases) {
    clsEntity e;
    e.TextVerAlign = 2;
    e.TextHorAlign = 2;
    PCRead::SetPCTextAlignment(e, c.code);
    EXPECT_EQ(e.TextVerAlign, c.ver) << c.code;
    EXPECT_EQ(e.TextHorAlign, c.hor) << c.code;
  }
}

TEST_P(PcBoardTest, ViaShapeCombinationsGivePadsAndHoleRows) {
  struct Case {
    PcadShape top, bottom;
    size_t padsTop, padsBot, holes;
    QString side;
  };
  const Case cases[] = {
      {Shape(0, 0.8, 0.8), Shape(0, 0.8, 0.8), 1, 1, 1, ""},
      {Shape(12, 0, 0), Shape(0, 0.8, 0.8), 0, 1, 1, "Bottom"},
      {Shape(0, 0.8, 0.8), Shape(12, 0, 0), 1, 0, 1, "Top"},
      {Shape(12, 0, 0), Shape(12, 0, 0), 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    PcadDesign d = Design(path);
    d.viaStyles = {Style(3, 25, 0.4, {{1, c.top}, {2, c.bottom}})};
    Start(d);
    Board().reset();
    Inside([&] { Read().ReadVias(nullptr); });
    const BoardModel& b = Board();
    EXPECT_EQ(b.VPadsTop.size(), c.padsTop);
    EXPECT_EQ(b.VPadsBot.size(), c.padsBot);
    ASSERT_EQ(b.ViaHoles.size(), c.holes);
    if (c.holes) {
      EXPECT_EQ(b.ViaHoles[0][HoleField::Side], c.side);
    }
    if (c.padsTop) {
      EXPECT_EQ(b.VPadsTop[0]->IsDeadHole, c.padsBot == 0);
    }
  }
}

TEST_P(PcBoardTest, ComponentPadsBySideShapeAndSwitches) {
  PcadDesign d = Design(path);
  // 1: through hole; 4: top-only surface pad; 5: bottom-only; 6: kind 10 with a hole.
  d.padStyles.append(Style(4, 0, 0, {{1, Shape(1, 1.5, 1.0)}}));
  d.padStyles.append(Style(5, 0, 0, {{2, Shape(1, 1.5, 1.5)}}));
  d.padStyles.append(Style(6, 0, 0.5, {{1, Shape(10, 1, 1, 0.5)}, {2, Shape(10, 1, 1, 0.5)}}));
  d.components = {Comp("R5", 40, 60, 1, 4), Comp("R6", 50, 60, 0, 5), Comp("XS", 60, 60, 0, 6)};
  Start(d);
  const QStringList refs{"R5", "R6", "XS"};
  ComponentArray top, bottom;
  Inside([&] { Read().FindCPads(top, bottom, refs, true, nullptr); });
  // The flipped top-only pad goes to the bottom, the bottom-only pad of a top part to the top,
  // kind 10 to neither side; its pin hole is owned by "@XS".
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0]->RefDes, "R6");
  EXPECT_TRUE(top[0]->IsCircle);
  ASSERT_EQ(bottom.size(), 1u);
  EXPECT_EQ(bottom[0]->RefDes, "R5");
  EXPECT_FALSE(bottom[0]->IsCircle);
  ASSERT_EQ(Board().PinHoles.size(), 1u);
  EXPECT_EQ(Board().PinHoles[0][HoleField::Owner], "@XS");
  // Without the pin-hole switch, or for the search of components without geometry, no holes
  // and no hole diameter.
  Board().reset();
  Load().ElemLoaded[Elem::PinHoles] = false;
  ComponentArray t2, b2;
  Inside([&] { Read().FindCPads(t2, b2, {"R1"}, true, nullptr); });
  EXPECT_TRUE(Board().PinHoles.empty());
}

TEST_P(PcBoardTest, DesignatorFilterAndSideSwitches) {
  PcadDesign d = Design(path);
  d.components = {Comp("R12", 20, 30, 0, 1), Comp("DD1", 30, 30, 0, 1), Comp("r13", 40, 30, 0, 1),
                  Comp("XT", 50, 30, 0, 1),  Comp("R_A", 60, 30, 0, 1), Comp("Р12", 70, 30, 0, 1),
                  Comp("C3", 80, 30, 1, 1)};
  Start(d);
  Settings().LoadRefDesByGOST = true;
  QStringList list;
  Inside([&] { list = link.ReadRefDesList(nullptr, false); });
  EXPECT_EQ(list, QStringList({"C3", "DD1", "R12"}));
  Load().ElemLoaded[Elem::CompsBot] = false;
  QString none;
  Inside([&] { Read().FindComps({"R12", "DD1", "r13", "C3"}, nullptr, none); });
  EXPECT_EQ(Board().CompsTop.size(), 2u);
  EXPECT_TRUE(Board().CompsBot.empty());
}

TEST_P(PcBoardTest, AnOutlineThatDoesNotCloseStillSortsAndReports) {
  PcadDesign d = Design(path);
  d.items.removeAt(3);  // the left side of the outline
  // A component with neither drawing nor pads is dropped and must be reported.
  PcadComponent bare = Comp("U9", 70, 70, 0, 1);
  bare.items.clear();
  bare.pads.clear();
  d.components.append(bare);
  Start(d);
  link.ReadPCData(nullptr);
  bool reported = false;
  for (const QString& m : ShownMessages()) reported = reported || m.contains("U9");
  EXPECT_TRUE(reported) << ShownMessages().join("\n").toStdString();
  EXPECT_FALSE(pcad->ConversationOpen());
}

TEST_P(PcBoardTest, AnOutlineWhoseFirstLineIsDrawnTwiceDoesNotLoadSilently) {
  // The bottom edge, where the chaining begins, once more at the end of the design's items: the
  // loop is not closed with the twin in it (its IDF would add a segment to a closed outline),
  // the chaining's message names the doubled lines and the load stops.
  PcadDesign d = Design(path);
  d.items.append(d.items[0]);
  d.items.last().id = 101 + int(d.items.size()) - 1;
  Start(d);
  link.ReadPCData(nullptr);
  const QString shown = ShownMessages().join("\n");
  EXPECT_TRUE(shown.contains(QStringLiteral("Не удалось получить профиль ПП")))
      << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("(сдвоенные)")));
  EXPECT_FALSE(pcad->ConversationOpen());
}

TEST_P(PcBoardTest, NoOutlineReadsNothingElse) {
  PcadDesign d = Design(path);
  d.items.erase(std::remove_if(d.items.begin(), d.items.end(),
                               [](const PcadItem& i) { return i.layer == 3; }),
                d.items.end());
  Start(d);
  link.ReadPCData(nullptr);
  EXPECT_TRUE(ShownMessages().last().contains("Контур печатной платы недоступен"));
  EXPECT_TRUE(Board().WiresTop.empty());
  EXPECT_FALSE(pcad->ConversationOpen());
}

TEST_P(PcBoardTest, DisplacedComponentsWrittenBackStandWhereTheDisplacementSays) {
  link.ReadPCData(nullptr);
  ASSERT_EQ(Board().CompsTop.size(), 1u);
  ASSERT_EQ(Board().CompsBot.size(), 1u);
  const ComponentPtr r1 = Board().CompsTop[0], c2 = Board().CompsBot[0];
  const double r1x = r1->Xc, r1y = r1->Yc, c2x = c2->Xc, c2y = c2->Yc;
  r1->MoveX = 1;
  r1->MoveY = 2;
  r1->ModelDisplacement = true;
  c2->MoveX = -3;
  c2->MoveY = 0.5;
  c2->ModelDisplacement = true;
  RecordingProgressBar bar;
  RecordingStatus label1, label2;
  EXPECT_EQ(link.ModifyPCAD(Load().EcadFileName, 2, &bar, &label1, &label2), 2);
  Board().reset();
  link.ReadPCData(nullptr);
  ASSERT_EQ(Board().CompsTop.size(), 1u);
  ASSERT_EQ(Board().CompsBot.size(), 1u);
  EXPECT_NEAR(Board().CompsTop[0]->Xc, r1x + 1, 1e-6);
  EXPECT_NEAR(Board().CompsTop[0]->Yc, r1y + 2, 1e-6);
  EXPECT_NEAR(Board().CompsBot[0]->Xc, c2x - 3, 1e-6);
  EXPECT_NEAR(Board().CompsBot[0]->Yc, c2y + 0.5, 1e-6);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join("\n").toStdString();
}

// Where the point (lx, ly) of a pattern stands on the board (mm) when P-CAD places the pattern on
// its side: mirrored on the bottom, then turned by the rotation (tenths of a degree) about pad 1
// at (px, py), counter-clockwise as seen from its own side.
void PatternPoint(double px, double py, qint32 flip, qint32 rotation, double lx, double ly,
                  double& x, double& y) {
  const double side = flip ? -1 : 1;
  const double a = side * rotation * kPi / 1800;  // as seen from the top
  const double mx = side * lx;
  x = px + mx * std::cos(a) - ly * std::sin(a);
  y = py + mx * std::sin(a) + ly * std::cos(a);
}

using PatternRing = std::vector<std::array<double, 2>>;

// A part 10 x 4 mm long with pad 1 at (0, 0) and pad 2 at (8, 0) of its pattern (of pad style 4,
// turned with the part), placed at pad 1 (px, py) with the rotation; its assembly drawing is the
// closed ring given (the 10 x 4 mm rectangle when none is).
PcadComponent TurnablePart(const QString& refDes, double px, double py, qint32 flip,
                           qint32 rotation, PatternRing drawing = {}) {
  auto at = [&](double lx, double ly, double& x, double& y) {
    PatternPoint(px, py, flip, rotation, lx, ly, x, y);
  };
  auto dbx = [](double mm) { return static_cast<qint32>(std::lround(mm * kMm)); };
  PcadComponent c;
  c.refDes = refDes;
  c.compType = QStringLiteral("DIODE");
  c.patternName = QStringLiteral("SMA");
  c.refX = dbx(px);
  c.refY = dbx(py);
  c.rotation = rotation;
  c.flip = flip;
  c.attributes = {{"RefDes", refDes}};
  for (int n : {1, 2}) {
    double x = 0, y = 0;
    at(n == 1 ? 0 : 8, 0, x, y);
    c.pads.push_back({4, dbx(x), dbx(y), flip, rotation % 3600, n});
  }
  if (drawing.empty()) drawing = {{-1, -2}, {9, -2}, {9, 2}, {-1, 2}};
  const size_t n = drawing.size();
  std::vector<double> xs(n), ys(n);
  for (size_t k = 0; k < n; ++k) at(drawing[k][0], drawing[k][1], xs[k], ys[k]);
  for (size_t k = 0; k < n; ++k)
    c.items.push_back(Line(flip ? 11 : 10, xs[k], ys[k], xs[(k + 1) % n], ys[(k + 1) % n]));
  // A silkscreen arc round pad 2 from -90 to 90 degrees of the pattern; mirrored it runs from 90
  // to 270.
  double ax = 0, ay = 0;
  at(8, 0, ax, ay);
  const qint32 turn = flip ? -rotation : rotation;
  auto angle = [](qint32 a) { return (a % 3600 + 3600) % 3600; };
  c.items.push_back(Arc(flip ? 7 : 6, ax, ay, 1.5, angle((flip ? 900 : -900) + turn),
                        angle((flip ? 2700 : 900) + turn)));
  c.x1 = dbx(*std::min_element(xs.begin(), xs.end()));
  c.y1 = dbx(*std::min_element(ys.begin(), ys.end()));
  c.x2 = dbx(*std::max_element(xs.begin(), xs.end()));
  c.y2 = dbx(*std::max_element(ys.begin(), ys.end()));
  return c;
}

// The difference of two angles brought into (-pi, pi].
double AngleDifference(double a, double b) { return std::remainder(a - b, 2 * kPi); }

TEST_P(PcBoardTest, TurnsWrittenBackAreReadAsTurnedOnBothSides) {
  // The turn found in the assembly is the change of the rotation as the reader measures it: on
  // the bottom side, as seen from the bottom, so the part turns the other way round as seen from
  // the top. Each part also moves 1 mm right and 2 mm down; it turns about its moved pad 1.
  const struct {
    qint32 flip;
    double turn;
  } cases[] = {{0, kPi / 4}, {0, kPi / 2}, {1, kPi / 4}, {1, kPi / 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "flip " << c.flip << " turn " << c.turn);
    PcadDesign d = Design(path);
    d.padStyles.append(Style(4, 0, 0, {{1, Shape(2, 1.5, 1.0)}}));
    d.components = {TurnablePart("VD1", 40, 60, c.flip, 300)};
    Start(d);
    Board().reset();
    link.ReadPCData(nullptr);
    ComponentArray& comps = c.flip ? Board().CompsBot : Board().CompsTop;
    ASSERT_EQ(comps.size(), 1u);
    const clsComponentPCB before = *comps[0];
    const ComponentArray padsBefore = c.flip ? Board().CPadsBot : Board().CPadsTop;
    ASSERT_EQ(padsBefore.size(), 2u);
    // The part as read: 10 x 4 in its own frame, whichever its side.
    EXPECT_NEAR(before.LibrMaxX0 - before.LibrMinX0, 10, 1e-4);
    EXPECT_NEAR(before.LibrMaxY0 - before.LibrMinY0, 4, 1e-4);
    comps[0]->MoveX = 1;
    comps[0]->MoveY = -2;
    comps[0]->Rotate = c.turn;
    comps[0]->ModelDisplacement = true;
    RecordingProgressBar bar;
    RecordingStatus label1, label2;
    ASSERT_EQ(link.ModifyPCAD(Load().EcadFileName, 1, &bar, &label1, &label2), 1);

    Board().reset();
    link.ReadPCData(nullptr);
    ASSERT_EQ(comps.size(), 1u);
    const clsComponentPCB& after = *comps[0];
    // Every point moves and then turns about the moved pad 1, seen from the top by the turn on
    // the top side and against it on the bottom side.
    const double seen = c.flip ? -c.turn : c.turn;
    const double cx = before.Pad1X + 1, cy = before.Pad1Y - 2;
    auto expectTurned = [&](double x0, double y0, double x, double y, const char* what) {
      const double dx = x0 + 1 - cx, dy = y0 - 2 - cy;
      EXPECT_NEAR(x, cx + dx * std::cos(seen) - dy * std::sin(seen), 1e-4) << what;
      EXPECT_NEAR(y, cy + dx * std::sin(seen) + dy * std::cos(seen), 1e-4) << what;
    };
    EXPECT_NEAR(AngleDifference(after.RotationAng, before.RotationAng + c.turn), 0, 1e-9);
    EXPECT_NEAR(after.LibrMinX0, before.LibrMinX0, 1e-4);
    EXPECT_NEAR(after.LibrMaxX0, before.LibrMaxX0, 1e-4);
    EXPECT_NEAR(after.LibrMinY0, before.LibrMinY0, 1e-4);
    EXPECT_NEAR(after.LibrMaxY0, before.LibrMaxY0, 1e-4);
    expectTurned(before.Pad1X, before.Pad1Y, after.Pad1X, after.Pad1Y, "pad 1");
    expectTurned(before.Xc, before.Yc, after.Xc, after.Yc, "centre");
    expectTurned(before.X1, before.Y1, after.X1, after.Y1, "corner 1");
    expectTurned(before.X2, before.Y2, after.X2, after.Y2, "corner 2");
    expectTurned(before.X3, before.Y3, after.X3, after.Y3, "corner 3");
    expectTurned(before.X4, before.Y4, after.X4, after.Y4, "corner 4");
    ASSERT_EQ(before.SilkLAC().size(), 1u);
    ASSERT_EQ(after.SilkLAC().size(), 1u);
    const clsEntity &arc0 = *before.SilkLAC()[0], &arc = *after.SilkLAC()[0];
    expectTurned(arc0.Xs, arc0.Ys, arc.Xs, arc.Ys, "arc start");
    expectTurned(arc0.Xe, arc0.Ye, arc.Xe, arc.Ye, "arc end");
    const ComponentArray& padsAfter = c.flip ? Board().CPadsBot : Board().CPadsTop;
    ASSERT_EQ(padsAfter.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
      ASSERT_EQ(padsAfter[k]->PinNumber, padsBefore[k]->PinNumber);
      expectTurned(padsBefore[k]->Xc, padsBefore[k]->Yc, padsAfter[k]->Xc, padsAfter[k]->Yc, "pad");
      EXPECT_NEAR(AngleDifference(padsAfter[k]->RotationAng, padsBefore[k]->RotationAng + seen), 0,
                  1e-9);
    }
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join("\n").toStdString();
  }
}

// Whether the corners of a read pad or body are the four corners of the rectangle (lx1, ly1) -
// (lx2, ly2) of the part's pattern as placed, in any order.
testing::AssertionResult LiesOnPattern(const clsComponentPCB& p, double px, double py, qint32 flip,
                                       qint32 rotation, double lx1, double ly1, double lx2,
                                       double ly2) {
  const double got[4][2] = {{p.X1, p.Y1}, {p.X2, p.Y2}, {p.X3, p.Y3}, {p.X4, p.Y4}};
  const double want[4][2] = {{lx1, ly1}, {lx2, ly1}, {lx2, ly2}, {lx1, ly2}};
  for (const auto& w : want) {
    double x = 0, y = 0;
    PatternPoint(px, py, flip, rotation, w[0], w[1], x, y);
    const bool found = std::any_of(std::begin(got), std::end(got), [&](const double* g) {
      return std::hypot(g[0] - x, g[1] - y) < 1e-4;
    });
    if (!found)
      return testing::AssertionFailure()
             << "no corner at (" << x << ", " << y << "); corners (" << p.X1 << ", " << p.Y1
             << ") (" << p.X2 << ", " << p.Y2 << ") (" << p.X3 << ", " << p.Y3 << ") (" << p.X4
             << ", " << p.Y4 << ")";
  }
  return testing::AssertionSuccess();
}

TEST_P(PcBoardTest, PadsLieAlongTheirBodyOnEitherSideReadAndTurnedBack) {
  // The part's 1.5 x 1 mm pads run along its 10 x 4 mm body. Surface pads of a bottom part go to
  // the bottom; through-hole pads give a pad on each layer, which lie on each other whatever
  // the part's side. Each part is read, turned by 45 degrees about pad 1 through the
  // write-back, and read again.
  const PcadStyle surface = Style(4, 0, 0, {{1, Shape(2, 1.5, 1.0)}});
  const PcadStyle through = Style(4, 0, 0.6, {{1, Shape(2, 1.5, 1.0)}, {2, Shape(2, 1.5, 1.0)}});
  const struct {
    qint32 flip, rotation;
    const PcadStyle& style;
  } cases[] = {{1, 300, surface},
               {1, 450, surface},
               {1, 900, surface},
               {1, 300, through},
               {0, 300, through}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "flip " << c.flip << " rotation " << c.rotation
                                    << (c.style.shapes.size() == 2 ? " through-hole" : ""));
    PcadDesign d = Design(path);
    d.padStyles.append(c.style);
    d.components = {TurnablePart("VD1", 40, 60, c.flip, c.rotation)};
    Start(d);
    for (const qint32 rotation : {c.rotation, c.rotation + 450}) {
      Board().reset();
      link.ReadPCData(nullptr);
      const double px = 40 - Board().BoardMinX, py = 60 - Board().BoardMinY;
      const ComponentArray& comps = c.flip ? Board().CompsBot : Board().CompsTop;
      ASSERT_EQ(comps.size(), 1u);
      EXPECT_TRUE(LiesOnPattern(*comps[0], px, py, c.flip, rotation, -1, -2, 9, 2)) << "body";
      ComponentArray pads = Board().CPadsTop;
      pads.insert(pads.end(), Board().CPadsBot.begin(), Board().CPadsBot.end());
      ASSERT_EQ(pads.size(), c.style.shapes.size() * 2);
      if (c.style.shapes.size() == 1) {
        EXPECT_TRUE(Board().CPadsTop.empty());
      }
      for (const ComponentPtr& pad : pads) {
        SCOPED_TRACE(testing::Message()
                     << "pad " << pad->PinNumber.toStdString() << " side " << pad->SignSide);
        const double lx = pad->PinNumber == "1" ? 0 : 8;
        EXPECT_TRUE(LiesOnPattern(*pad, px, py, c.flip, rotation, lx - 0.75, -0.5, lx + 0.75, 0.5));
      }
      comps[0]->Rotate = kPi / 4;
      comps[0]->ModelDisplacement = true;
      if (rotation == c.rotation) {
        RecordingProgressBar bar;
        RecordingStatus label1, label2;
        ASSERT_EQ(link.ModifyPCAD(Load().EcadFileName, 1, &bar, &label1, &label2), 1);
      }
    }
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join("\n").toStdString();
  }
}

// An L-shaped part turned by 30 degrees, whose drawing is not symmetric about its middle, stands
// on its box about pad 1 as P-CAD places its pattern, on either side: not about the middle of the
// drawing's extents along the board's axes, half a millimetre and more beside it.
TEST_P(PcBoardTest, AnLShapedPartStandsOnItsBoxAboutPadOneAtAnOddAngle) {
  const PatternRing l = {{-1, -2}, {9, -2}, {9, 0}, {3, 0}, {3, 6}, {-1, 6}};
  for (const qint32 flip : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "flip " << flip);
    PcadDesign d = Design(path);
    d.padStyles.append(Style(4, 0, 0, {{1, Shape(2, 1.5, 1.0)}}));
    d.components = {TurnablePart("VD1", 40, 60, flip, 300, l)};
    Start(d);
    Board().reset();
    link.ReadPCData(nullptr);
    const ComponentArray& comps = flip ? Board().CompsBot : Board().CompsTop;
    ASSERT_EQ(comps.size(), 1u);
    const clsComponentPCB& c = *comps[0];
    const double px = 40 - Board().BoardMinX, py = 60 - Board().BoardMinY;
    EXPECT_TRUE(LiesOnPattern(c, px, py, flip, 300, -1, -2, 9, 6));
    double x = 0, y = 0;
    PatternPoint(px, py, flip, 300, 4, 2, x, y);
    EXPECT_NEAR(c.Xc, x, 1e-4);
    EXPECT_NEAR(c.Yc, y, 1e-4);
    EXPECT_TRUE(StandsOnItsLibraryBox(c, 1e-4));
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join("\n").toStdString();
  }
}

TEST_P(PcBoardTest, ATurnedViaHasItsTwoPadsOnEachOther) {
  // A via is no flipped part: its one rotation is seen from the top for both of its pads.
  PcadDesign d = Design(path);
  d.viaStyles = {Style(3, 25, 0.4, {{1, Shape(2, 1.2, 0.6)}, {2, Shape(2, 1.2, 0.6)}})};
  for (PcadItem& item : d.items)
    if (item.kind == DbxItem::Via) item.rotation = 300;
  Start(d);
  Board().reset();
  link.ReadPCData(nullptr);
  ASSERT_EQ(Board().VPadsTop.size(), 1u);
  ASSERT_EQ(Board().VPadsBot.size(), 1u);
  const double x = 30 - Board().BoardMinX, y = 40 - Board().BoardMinY;
  for (const ComponentArray* pads : {&Board().VPadsTop, &Board().VPadsBot})
    EXPECT_TRUE(LiesOnPattern(*pads->front(), x, y, 0, 300, -0.6, -0.3, 0.6, 0.3));
}

TEST_P(PcBoardTest, TheDemoDesignLoadsWithoutFindings) {
  const QString demo = dir.filePath("demo_board.pcb");
  ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_EXAMPLES "/pcad/demo_board.pcb"), demo));
  StandinPcad::StopAll();
  pcad = StandinPcad::Start(GetParam(), demo, dir.path());
  EcadWin().PcadWindowHandle = pcad->Window();
  EcadWin().DbxVersion = pcad->Version();
  ASSERT_TRUE(link.InstalDBXDLL());
  link.ReadPCData(nullptr);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join("\n").toStdString();
  EXPECT_FALSE(Board().BoardLAC.empty());
  EXPECT_FALSE(Board().CompsTop.empty());
  EXPECT_FALSE(Board().ViaHoles.empty());
  EXPECT_FALSE(Board().MountHoles.empty());
}

// A rectangle as a polygon item of the kind on the layer, corners in mm.
PcadItem Rect(qint32 kind, qint32 layer, double x1, double y1, double x2, double y2) {
  const auto d = [](double mm) { return static_cast<qint32>(mm * kMm); };
  return Poly(kind, layer, {{d(x1), d(y1)}, {d(x2), d(y1)}, {d(x2), d(y2)}, {d(x1), d(y2)}});
}

// The outline of Design(): 100 x 80 mm from (10, 20).
QVector<PcadItem> Outline() {
  return {Line(3, 10, 20, 110, 20), Line(3, 110, 20, 110, 100), Line(3, 110, 100, 10, 100),
          Line(3, 10, 100, 10, 20)};
}

// Gives the items ids of their own, as the library knows them.
void NumberItems(PcadDesign& d) {
  for (int i = 0; i < d.items.size(); ++i) d.items[i].id = 101 + i;
}

TEST_P(PcBoardTest, TextsAreReadOnlyOnCopperAndSilkscreenAndKeepTheDefaultFontWhenItIsMissing) {
  Doubles().fonts->families = {"Quality"};
  PcadDesign d;
  d.path = path;
  d.textStyles = {{1, 200000, 0, 1, "Quality"}, {2, 150000, 0, 0, "NoSuchFont"}};
  const auto text = [](qint32 layer, qint32 style) {
    PcadItem t;
    t.kind = DbxItem::Text;
    t.layer = layer;
    t.styleId = style;
    t.text = QStringLiteral("T%1").arg(layer);
    t.x = 20 * kMm;
    t.y = 30 * kMm;
    t.justification = 2;
    return t;
  };
  for (qint32 layer = 1; layer <= 7; ++layer) d.items.append(text(layer, 1));
  d.items.append(text(6, 2));
  d.items.append(text(7, 9));  // a text style the design does not have: the text is skipped
  NumberItems(d);
  Start(d);
  const size_t expected[] = {0, 1, 1, 0, 0, 0, 2, 1};
  for (qint32 layer = 1; layer <= 7; ++layer) {
    EntityArray items;
    Inside([&] { Read().ReadLayerItems(layer, items, nullptr); });
    EXPECT_EQ(items.size(), expected[layer]) << "layer " << layer;
  }
  EntityArray silk;
  Inside([&] { Read().ReadLayerItems(6, silk, nullptr); });
  ASSERT_EQ(silk.size(), 2u);
  EXPECT_EQ(silk[0]->TextFontName, "Quality");
  EXPECT_TRUE(silk[0]->TextIsTrueType);
  // The missing font leaves the default; size and alignment are still taken.
  EXPECT_EQ(silk[1]->TextFontName, clsEntity().TextFontName);
  EXPECT_DOUBLE_EQ(silk[1]->TextFontSize, 1.5);
  EXPECT_EQ(silk[1]->TextHorAlign, clsEntity::TEXT_RIGHT);
  EXPECT_EQ(silk[1]->TextVerAlign, clsEntity::TEXT_BOTTOM);
  EXPECT_FALSE(silk[1]->TextIsTrueType);
}

TEST_P(PcBoardTest, PolygonPoursAndCutoutsNeedTwoPointsAndBecomeClosedRings) {
  struct Case {
    qint32 kind, layer;
    int points;
    size_t polygons, lines;
    double width;
  };
  const Case cases[] = {
      {DbxItem::Polygon, 1, 1, 0, 0, 0}, {DbxItem::Polygon, 2, 2, 1, 2, 0},
      {DbxItem::Polygon, 5, 3, 1, 3, 0}, {DbxItem::Pour, 1, 1, 0, 0, 0},
      {DbxItem::Pour, 2, 2, 1, 2, 0.3},  {DbxItem::Pour, 1, 4, 1, 4, 0.3},
      {DbxItem::Cutout, 3, 1, 0, 0, 0},  {DbxItem::Cutout, 1, 3, 1, 3, 0},
      {DbxItem::Pour, 4, 4, 0, 0, 0},  // a pour on a mask layer is not taken
  };
  for (const Case& c : cases) {
    PcadDesign d;
    d.path = path;
    QVector<PcadPoint> points;
    for (int i = 0; i < c.points; ++i)
      points.append({(20 + 10 * (i % 2)) * kMm, (30 + 5 * i) * kMm});
    d.items = {Poly(c.kind, c.layer, points)};
    d.items[0].width = 30000;
    NumberItems(d);
    Start(d);
    PolygonArray polygons;
    Inside([&] { Read().ReadPoursAndPolygons(polygons, c.layer, c.kind, nullptr); });
    SCOPED_TRACE(testing::Message()
                 << "kind " << c.kind << ", layer " << c.layer << ", " << c.points << " points");
    ASSERT_EQ(polygons.size(), c.polygons);
    if (!c.polygons) continue;
    const EntityArray ring = polygons[0]->PolyLAC();
    ASSERT_EQ(ring.size(), c.lines);
    // The last line closes the ring back to the first point.
    EXPECT_DOUBLE_EQ(ring.back()->Xe, ring.front()->Xs);
    EXPECT_DOUBLE_EQ(ring.back()->Ye, ring.front()->Ys);
    EXPECT_DOUBLE_EQ(ring.front()->LineWidth(), c.width);
    EXPECT_EQ(polygons[0]->SignSide, c.layer == 2 || c.layer == 5 ? -1 : 1);
  }
}

TEST_P(PcBoardTest, CutoutsOpenThePoursAndPolygonsTheyOverlap) {
  PcadDesign d;
  d.path = path;
  d.items = Outline();
  // A round opening of the board inside the polygon; a cut-out item of the board layer inside it
  // too; a copper cut-out inside the pour and one where there is no pour.
  d.items.append(Arc(3, 60, 80, 3, 0, 0));
  d.items.append(Rect(DbxItem::Pour, 1, 15, 25, 40, 60));
  d.items.append(Rect(DbxItem::Cutout, 1, 20, 30, 30, 40));
  d.items.append(Rect(DbxItem::Cutout, 1, 20, 80, 30, 90));
  d.items.append(Rect(DbxItem::Polygon, 1, 50, 30, 100, 90));
  d.items.append(Rect(DbxItem::Cutout, 3, 80, 40, 90, 50));
  NumberItems(d);
  Start(d);
  link.ReadPCData(nullptr);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join("\n").toStdString();
  const BoardModel& b = Board();
  ASSERT_EQ(b.PoursTop.size(), 2u);
  int pourCutouts = 0;
  for (const PolygonPtr& p : b.PoursTop) pourCutouts += p->IsCoutout;
  EXPECT_EQ(pourCutouts, 1);
  // The polygon gets both openings: the round last loop of the outline and the board's cut-out
  // item.
  ASSERT_EQ(b.PolysTop.size(), 3u);
  int polyCutouts = 0, roundCutouts = 0;
  for (const PolygonPtr& p : b.PolysTop) {
    if (!p->IsCoutout) continue;
    ++polyCutouts;
    const EntityArray contour = p->PolyLAC();
    roundCutouts += !contour.empty() && contour.front()->IsArc();
  }
  EXPECT_EQ(polyCutouts, 2);
  EXPECT_EQ(roundCutouts, 1);
  // The cut-out item is a new loop of the outline, numbered after the last one.
  ASSERT_EQ(b.BoardLAC.size(), 10u);
  const int lastLoop = b.BoardLAC[5]->LoopNumber;
  for (size_t i = 6; i < 10; ++i) EXPECT_EQ(b.BoardLAC[i]->LoopNumber, lastLoop + 1);
}

TEST_P(PcBoardTest, MaskLinesAndArcsBecomeSlotWindowsAndMaskTextsAreNotRead) {
  PcadDesign d;
  d.path = path;
  d.textStyles = {{1, 200000, 0, 0, "Quality"}};
  d.items = Outline();
  d.items.append(Line(4, 20, 30, 40, 30, 0.5));
  d.items.append(Rect(DbxItem::Polygon, 4, 50, 30, 60, 40));
  PcadItem text;
  text.kind = DbxItem::Text;
  text.layer = 4;
  text.styleId = 1;
  text.text = "MASK";
  text.x = 30 * kMm;
  text.y = 50 * kMm;
  d.items.append(text);
  d.items.append(Arc(5, 70, 60, 2, 0, 0));
  NumberItems(d);
  Start(d);
  link.ReadPCData(nullptr);
  const BoardModel& b = Board();
  // The polygon and the slot of the line on top; the full circle as two half rings below.
  ASSERT_EQ(b.MasksTop.size(), 2u);
  const EntityArray slot = b.MasksTop[1]->PolyLAC();
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (const EntityPtr& e : slot) {
    if (!e) continue;
    for (double x : {e->Xs, e->Xe}) minX = std::min(minX, x), maxX = std::max(maxX, x);
    for (double y : {e->Ys, e->Ye}) minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  // A strip 0.5 mm wide around the line from (10, 10) to (30, 10).
  EXPECT_NEAR(minY, 9.75, 1e-9);
  EXPECT_NEAR(maxY, 10.25, 1e-9);
  EXPECT_NEAR(minX, 10, 1e-9);
  EXPECT_NEAR(maxX, 30, 1e-9);
  EXPECT_EQ(b.MasksBot.size(), 2u);
  for (const PolygonPtr& p : b.MasksBot) EXPECT_EQ(p->SignSide, -1);
}

TEST_P(PcBoardTest, OfEqualFullCirclesTheLaterDecidesWhetherTheOutlineIsRound) {
  // Two circles of radius 3: the first 0.1 mm wide at (30, 30), the second 0.4 mm wide 0.3 mm to
  // the right. Measured against the second the outline is round, against the first it is not.
  PcadItem first = Arc(10, 30, 30, 3, 0, 0), second = Arc(10, 30.3, 30, 3, 1800, 1800);
  first.width = 10000;
  second.width = 40000;
  struct Case {
    QVector<PcadItem> items;
    bool round;
  };
  const Case cases[] = {{{first, second}, true}, {{second, first}, false}};
  for (const Case& c : cases) {
    const ComponentPtr k = ReadC7(c.items);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->IsCircle, c.round);
    EXPECT_DOUBLE_EQ(k->Radius, c.round ? 3 : 0);
  }
}

TEST_P(PcBoardTest, AnArcMeasuresByItsEndsAndTheAxisPointsItPassesWhicheverComesFirst) {
  // An arc from 45 to 135 degrees of radius 5 about a centre 5 mm below pad 1 at (30, 30): its
  // box runs from its ends (+-3.5355, -1.4645) up to its top at pad 1. Its centre lies outside
  // the drawing and measures nothing, before a line inside the box or after it.
  const PcadItem arc = Arc(10, 30, 25, 5, 450, 1350), line = Line(10, 27, 29, 33, 29);
  const QVector<PcadItem> orders[] = {{arc, line}, {line, arc}};
  const double h = 5 * std::sqrt(0.5);
  for (const QVector<PcadItem>& items : orders) {
    SCOPED_TRACE(items[0].kind == DbxItem::Arc ? "arc first" : "line first");
    const ComponentPtr k = ReadC7(items);
    ASSERT_TRUE(k);
    EXPECT_NEAR(k->LibrMinX0, -h, 1e-5);
    EXPECT_NEAR(k->LibrMaxX0, h, 1e-5);
    EXPECT_NEAR(k->LibrMinY0, h - 5, 1e-5);
    EXPECT_NEAR(k->LibrMaxY0, 0, 1e-5);
  }
}

TEST_P(PcBoardTest, CornersOfABottomComponentAreMirroredAboutItsCentreUnlessItIsRound) {
  PcadDesign d = Design(path);
  PcadComponent round = Comp("C8", 50, 40, 1, 1);
  round.items = {Arc(11, 50, 40, 3, 0, 0)};
  round.rotation = 450;
  d.components = {Comp("C2", 80, 60, 1, 1), round};
  d.components[0].rotation = 900;
  Start(d);
  Board().reset();
  QString none;
  Inside([&] { Read().FindComps({"C2", "C8"}, nullptr, none); });
  ASSERT_EQ(Board().CompsBot.size(), 2u);
  for (const ComponentPtr& c : Board().CompsBot) {
    SCOPED_TRACE(c->RefDes.toStdString());
    double P[8];
    RectCorners(c->LibrMaxX0 - c->LibrMinX0, c->LibrMaxY0 - c->LibrMinY0, c->RotationAng, c->Xc,
                c->Yc, P[0], P[1], P[2], P[3], P[4], P[5], P[6], P[7]);
    const double xs[4] = {c->X1, c->X2, c->X3, c->X4}, ys[4] = {c->Y1, c->Y2, c->Y3, c->Y4};
    for (int k = 0; k < 4; ++k) {
      // Mirrored: each X stands where the opposite corner's X is, the Ys stay.
      const double x = c->IsCircle ? P[2 * k] : 2 * c->Xc - P[2 * k];
      EXPECT_NEAR(xs[k], x, 1e-6) << k;
      EXPECT_NEAR(ys[k], P[2 * k + 1], 1e-6) << k;
    }
  }
  EXPECT_FALSE(Board().CompsBot[0]->IsCircle);
  EXPECT_TRUE(Board().CompsBot[1]->IsCircle);
  EXPECT_NE(Board().CompsBot[0]->X1, Board().CompsBot[0]->X3);
}

TEST_P(PcBoardTest, HeightAttributesInEitherOrder) {
  struct Case {
    QVector<PcadAttribute> attributes;
    double height, total;
  };
  const Case cases[] = {
      {{{"ComponentHeight", "5/7.5"}}, 5, 7.5},
      {{{"ComponentHeight", "5"}}, 5, 5},
      {{{"ComponentHeight", "5/7.5"}, {"ComponentHeightTotal", "8"}}, 5, 8},
      {{{"ComponentHeightTotal", "8"}, {"ComponentHeight", "5/7.5"}}, 5, 8},
      {{{"componentheight", "4"}, {"MaxComponentHeight", "6/9"}}, 6, 9},
      // The later height wins; the total taken from the first stays.
      {{{"MaxComponentHeight", "6/9"}, {"ComponentHeight", "4/5"}}, 4, 9},
  };
  for (const Case& c : cases) {
    PcadDesign d = Design(path);
    d.components = {Comp("R1", 40, 60, 0, 1)};
    d.components[0].attributes = c.attributes;
    Start(d);
    Board().reset();
    QString none;
    Inside([&] { Read().FindComps({"R1"}, nullptr, none); });
    ASSERT_EQ(Board().CompsTop.size(), 1u);
    EXPECT_DOUBLE_EQ(Board().CompsTop[0]->Height(), c.height) << c.attributes[0].name.toStdString();
    EXPECT_DOUBLE_EQ(Board().CompsTop[0]->HeightTotal, c.total)
        << c.attributes[0].name.toStdString();
  }
}

TEST_P(PcBoardTest, WithEverySwitchOffOnlyTheOutlineIsReadAndChained) {
  Load().ElemLoaded.fill(false);
  pcad->journal.clear();
  link.ReadPCData(nullptr);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join("\n").toStdString();
  const BoardModel& b = Board();
  EXPECT_EQ(b.BoardLAC.size(), 6u);
  EXPECT_GT(b.BoardLAC.back()->LoopNumber, b.BoardLAC.front()->LoopNumber);
  EXPECT_TRUE(b.WiresTop.empty() && b.WiresBot.empty() && b.SilkTop.empty() && b.SilkBot.empty());
  EXPECT_TRUE(b.CPadsTop.empty() && b.CPadsBot.empty() && b.VPadsTop.empty() && b.VPadsBot.empty());
  EXPECT_TRUE(b.CompsTop.empty() && b.CompsBot.empty() && b.PolysTop.empty() && b.PoursBot.empty());
  EXPECT_TRUE(b.MasksTop.empty() && b.PinHoles.empty() && b.ViaHoles.empty() &&
              b.MountHoles.empty());
  // Neither the components nor the free pads and vias were asked for.
  const QStringList calls = pcad->CallNames();
  for (const char* call : {"TGetFirstComponent", "TGetFirstCompPad", "TGetViaStyle", "TGetPadStyle",
                           "TGetCompByRefDes"})
    EXPECT_FALSE(calls.contains(call)) << call;
  EXPECT_FALSE(pcad->ConversationOpen());
}

TEST_P(PcBoardTest, ThePlacementPointIsPadOneElseTheReferencePoint) {
  struct Case {
    const char* name;
    qint32 padNumber;
    double padX, padY, expectX, expectY;
  };
  // The component's reference point is at (38, 58).
  const Case cases[] = {{"pad 1", 1, 41, 61, 41, 61},
                        {"no pad numbered 1", 2, 41, 61, 38, 58},
                        {"pad 1 on the board origin", 1, 0, 0, 38, 58}};
  for (const Case& c : cases) {
    PcadDesign d = Design(path);
    PcadComponent comp = Comp("R1", 40, 60, 0, 1);
    comp.refX = 38 * kMm;
    comp.refY = 58 * kMm;
    comp.pads = {{1, static_cast<qint32>(c.padX * kMm), static_cast<qint32>(c.padY * kMm), 0, 0,
                  c.padNumber}};
    d.components = {comp};
    Start(d);
    Board().reset();
    QString none;
    Inside([&] { Read().FindComps({"R1"}, nullptr, none); });
    ASSERT_EQ(Board().CompsTop.size(), 1u) << c.name;
    EXPECT_DOUBLE_EQ(Board().CompsTop[0]->Pad1X, c.expectX) << c.name;
    EXPECT_DOUBLE_EQ(Board().CompsTop[0]->Pad1Y, c.expectY) << c.name;
  }
}

TEST_P(PcBoardTest, TheAssemblyDrawingOutlinesBeforeTheSilkscreenAndNeitherListsTheComponent) {
  // Silkscreen: a 12 x 6 frame around the 10 x 4 assembly rectangle of Comp().
  const QVector<PcadItem> silk = {Line(6, 34, 57, 46, 57), Line(6, 46, 57, 46, 63),
                                  Line(6, 46, 63, 34, 63), Line(6, 34, 63, 34, 57)};
  struct Case {
    const char* name;
    bool assy, silk;
    double width;
    size_t assyItems, silkItems;
    bool listed;
  };
  const Case cases[] = {{"both", true, true, 10, 4, 4, false},
                        {"silkscreen only", false, true, 12, 0, 4, false},
                        {"neither", false, false, 0, 0, 0, true}};
  for (const Case& c : cases) {
    PcadDesign d = Design(path);
    PcadComponent comp = Comp("R1", 40, 60, 0, 1);
    if (!c.assy) comp.items.clear();
    if (c.silk) comp.items += silk;
    d.components = {comp};
    Start(d);
    Board().reset();
    QString noOutline;
    Inside([&] { Read().FindComps({"R1"}, nullptr, noOutline); });
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Board().CompsTop.size(), 1u);
    const clsComponentPCB& r1 = *Board().CompsTop[0];
    EXPECT_NEAR(r1.LibrMaxX0 - r1.LibrMinX0, c.width, 1e-9);
    const auto count = [](const EntityArray& a) {
      return static_cast<size_t>(std::count_if(a.begin(), a.end(), [](auto& e) { return !!e; }));
    };
    EXPECT_EQ(count(r1.AssyLAC()), c.assyItems);
    EXPECT_EQ(count(r1.SilkLAC()), c.silkItems);
    EXPECT_EQ(noOutline.contains("R1"), c.listed);
    if (c.listed) {
      EXPECT_TRUE(r1.X1 == 0 && r1.Y1 == 0 && r1.X3 == 0 && r1.Y3 == 0);
    }
  }
}

TEST_P(PcBoardTest, NoAttributeValueIsCarriedOverToTheNextComponent) {
  PcadDesign d = Design(path);
  d.components = {Comp("R1", 40, 60, 0, 1), Comp("R2", 60, 60, 0, 1)};
  d.components[0].attributes = {{"RefDes", "R1", 1, 39 * kMm, 61 * kMm, 41 * kMm, 63 * kMm, 900},
                                {"ComponentColor", "255"},
                                {"ComponentOffset", "1,5"},
                                {"ComponentMass", "2.25"},
                                {"Value", "10k"}};
  Start(d);
  Board().reset();
  QString none;
  Inside([&] { Read().FindComps({"R1", "R2"}, nullptr, none); });
  ASSERT_EQ(Board().CompsTop.size(), 2u);
  const clsComponentPCB& r1 = *Board().CompsTop[0];
  EXPECT_EQ(r1.Color, "255");
  EXPECT_DOUBLE_EQ(r1.Offset, 1.5);
  EXPECT_DOUBLE_EQ(r1.Mass, 2.25);
  EXPECT_EQ(r1.Value, "10k");
  EXPECT_DOUBLE_EQ(r1.RefDesX(), 40);
  EXPECT_DOUBLE_EQ(r1.RefDesA, kPi / 2);
  EXPECT_DOUBLE_EQ(r1.RefDesFontSize, 2);
  const clsComponentPCB& r2 = *Board().CompsTop[1];
  EXPECT_TRUE(r2.Color.isEmpty());
  EXPECT_EQ(r2.Offset, 0);
  EXPECT_EQ(r2.Mass, 0);
  EXPECT_TRUE(r2.Value.isEmpty());
  EXPECT_EQ(r2.RefDesFontSize, 0);
  EXPECT_EQ(r2.RefDesA, 0);
}

TEST_P(PcBoardTest, PadShapeKindsSizesAndPinHoles) {
  struct Case {
    PcadShape shape;
    bool round;
  };
  const Case cases[] = {{Shape(0, 1.6, 1.6, 0.9), true},
                        {Shape(1, 1.5, 1.5, 0.9), true},
                        {Shape(1, 1.5, 1.0, 0.9), false},
                        {Shape(2, 1.5, 1.5, 0.9), false}};
  for (const Case& c : cases) {
    PcadDesign d = Design(path);
    d.padStyles = {Style(1, 0, 0.9, {{1, c.shape}, {2, c.shape}})};
    d.components = {Comp("R5", 40, 60, 0, 1)};
    Start(d);
    Board().reset();
    ComponentArray top, bottom;
    Inside([&] { Read().FindCPads(top, bottom, {"R5"}, true, nullptr); });
    SCOPED_TRACE(testing::Message() << "kind " << c.shape.kind);
    ASSERT_EQ(top.size(), 1u);
    ASSERT_EQ(bottom.size(), 1u);
    EXPECT_EQ(top[0]->IsCircle, c.round);
    EXPECT_EQ(bottom[0]->IsCircle, c.round);
    EXPECT_DOUBLE_EQ(top[0]->PadHoleDiam, 0.9);
    EXPECT_EQ(top[0]->PinNumber, "1");
    // A designator after the rule owns its pin hole.
    ASSERT_EQ(Board().PinHoles.size(), 1u);
    EXPECT_EQ(Board().PinHoles[0][HoleField::Owner], "R5");
    EXPECT_EQ(Board().PinHoles[0][HoleField::Kind], "PIN");
  }
}

TEST_P(PcBoardTest, AComponentWithoutDrawingTakesItsContourFromItsPadsWithoutSecondHoles) {
  PcadDesign d = Design(path);
  PcadComponent bare = Comp("U5", 60, 40, 0, 1);
  bare.items.clear();
  bare.pads = {{1, 57 * kMm, 40 * kMm, 0, 0, 1}, {1, 63 * kMm, 40 * kMm, 0, 0, 2}};
  d.components.append(bare);
  Start(d);
  link.ReadPCData(nullptr);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join("\n").toStdString();
  ComponentPtr u5;
  for (const ComponentPtr& c : Board().CompsTop)
    if (c && c->RefDes == "U5") u5 = c;
  ASSERT_TRUE(u5);
  // Around both pads (47..53 mm from the board origin in X), the pads' 1.6 mm included.
  EXPECT_LT(std::min(u5->X1, u5->X3), 47);
  EXPECT_GT(std::max(u5->X1, u5->X3), 53);
  // The search read the pads without recording their holes a second time.
  int holes = 0;
  for (const auto& row : Board().PinHoles) holes += row[HoleField::Owner] == "U5";
  EXPECT_EQ(holes, 2);
}

TEST_P(PcBoardTest, PatternItemsGoToTheBoardModelByKindLayerAndSwitch) {
  PcadDesign d = Design(path);
  PcadComponent comp = Comp("R1", 40, 60, 0, 1);
  comp.items += {Line(1, 36, 58, 44, 58),
                 Line(3, 30, 50, 50, 50),
                 Line(4, 36, 62, 44, 62, 0.5),
                 Arc(5, 40, 60, 1, 0, 900),
                 Line(8, 36, 58, 44, 58),
                 Arc(9, 40, 60, 1, 0, 0),
                 Rect(DbxItem::Polygon, 1, 36, 56, 44, 64),
                 Rect(DbxItem::Pour, 2, 36, 56, 44, 64),
                 Rect(DbxItem::Cutout, 3, 38, 58, 42, 62),
                 Poly(DbxItem::Polygon, 2, {{37 * kMm, 57 * kMm}})};
  for (int i = 0; i < comp.items.size(); ++i) comp.items[i].id = 501 + i;
  d.components = {comp};
  struct Case {
    int off;  // an element switched off, or -1
    size_t wiresTop, boardLac, masksTop, masksBot, polysTop, polysBot, poursBot, boardCutouts;
  };
  const Case cases[] = {{-1, 1, 1, 1, 1, 1, 0, 1, 1},
                        {Elem::WiresTop, 0, 1, 1, 1, 1, 0, 1, 1},
                        {Elem::PolysTop, 1, 1, 1, 1, 0, 0, 1, 1},
                        {Elem::PoursBot, 1, 1, 1, 1, 1, 0, 0, 1},
                        {0, 1, 1, 1, 1, 1, 0, 1, 0}};
  for (const Case& c : cases) {
    Start(d);
    Board().reset();
    Load().ElemLoaded.fill(true);
    if (c.off >= 0) Load().ElemLoaded[static_cast<size_t>(c.off)] = false;
    QString none;
    PCRead read = Read();
    Inside([&] { read.FindComps({"R1"}, nullptr, none); });
    SCOPED_TRACE(testing::Message() << "off " << c.off);
    const BoardModel& b = Board();
    EXPECT_EQ(b.WiresTop.size(), c.wiresTop);
    EXPECT_EQ(b.BoardLAC.size(), c.boardLac);
    EXPECT_EQ(b.MasksTop.size(), c.masksTop);
    EXPECT_EQ(b.MasksBot.size(), c.masksBot);
    EXPECT_EQ(b.PolysTop.size(), c.polysTop);
    EXPECT_EQ(b.PolysBot.size(), c.polysBot);
    EXPECT_EQ(b.PoursBot.size(), c.poursBot);
    EXPECT_EQ(read.BoardCutoutItems.size(), c.boardCutouts);
    // Layers 8 and 9 add nothing; the component keeps its assembly outline.
    EXPECT_TRUE(b.WiresBot.empty() && b.SilkTop.empty() && b.SilkBot.empty());
    ASSERT_EQ(b.CompsTop.size(), 1u);
    EXPECT_NEAR(b.CompsTop[0]->LibrMaxX0 - b.CompsTop[0]->LibrMinX0, 10, 1e-9);
  }
}

// What a read put into a model, item by item where it counts: the extents, the counters, the
// components, the corners of the pads (a bottom pad is mirrored as P-CAD gives it), the holes and
// the cut-outs merged into the pours.
QStringList Summary(const BoardModel& b) {
  QStringList s;
  auto count = [&](const char* what, size_t n) { s << QString("%1=%2").arg(what).arg(n); };
  count("outline", b.BoardLAC.size());
  count("wires", b.WiresTop.size() + 1000 * b.WiresBot.size());
  count("silk", b.SilkTop.size() + 1000 * b.SilkBot.size());
  count("polys", b.PolysTop.size() + 1000 * b.PolysBot.size());
  count("masks", b.MasksTop.size() + 1000 * b.MasksBot.size());
  count("holes", b.PinHoles.size() + 1000 * b.ViaHoles.size() + 1000000 * b.MountHoles.size());
  s << QString("counts=%1/%2").arg(b.PadCount).arg(b.HoleCount);
  s << QString("extents=%1 %2 %3 %4 gap %5")
           .arg(b.BoardMinX)
           .arg(b.BoardMinY)
           .arg(b.BoardMaxX)
           .arg(b.BoardMaxY)
           .arg(b.OutlineGap);
  for (const PolygonArray* pours : {&b.PoursTop, &b.PoursBot})
    for (const PolygonPtr& p : *pours)
      s << QString("pour %1 %2").arg(p->SignSide).arg(p->IsCoutout);
  for (const ComponentArray* side : {&b.CompsTop, &b.CompsBot})
    for (const ComponentPtr& c : *side)
      s << QString("%1 %2 %3 %4 %5")
               .arg(c->RefDes)
               .arg(c->Xc)
               .arg(c->Yc)
               .arg(c->X1)
               .arg(c->SignSide);
  for (const ComponentArray* pads : {&b.CPadsTop, &b.CPadsBot, &b.VPadsTop, &b.VPadsBot})
    for (const ComponentPtr& p : *pads)
      s << QString("pad %1 %2 %3 %4 %5").arg(p->RefDes).arg(p->Xc).arg(p->Yc).arg(p->X1).arg(p->X3);
  for (const HoleRow& r : b.PinHoles) s << r[HoleField::Owner] + ' ' + r[HoleField::X];
  return s;
}

TEST_P(PcBoardTest, ADesignReadIntoASecondModelAndTheProgramsBoardLeaveEachOtherAlone) {
  // The design read into the second model: Design() with a pour opened by a cut-out, a bottom
  // component whose oblong pad is mirrored as P-CAD gives bottom pads, and a designator the GOST
  // filter would drop.
  const QString second = dir.filePath("second.pcb");
  PcadDesign a = Design(second);
  a.items.append(Rect(DbxItem::Pour, 1, 15, 25, 40, 60));
  a.items.append(Rect(DbxItem::Cutout, 1, 20, 30, 30, 40));
  NumberItems(a);
  a.padStyles.append(Style(4, 0, 0, {{1, Shape(1, 1.5, 1.0)}, {2, Shape(1, 1.5, 1.0)}}));
  a.components.append(Comp("VD3", 90, 40, 1, 4));
  a.components.append(Comp("XT", 70, 30, 0, 1));  // no designator by the GOST rule
  ASSERT_TRUE(WritePcadDesignFile(a, second));
  const auto serve = [&](const QString& design) {
    StandinPcad::StopAll();
    pcad = StandinPcad::Start(GetParam(), design, dir.path());
    EcadWin().PcadWindowHandle = pcad->Window();
    EcadWin().DbxVersion = pcad->Version();
    ASSERT_TRUE(link.InstalDBXDLL());
  };

  // The design read alone, by the program.
  serve(second);
  link.ReadPCData(nullptr);
  const QStringList alone = Summary(Board());
  ASSERT_TRUE(alone.contains("pour 1 1")) << alone.join("\n").toStdString();
  ASSERT_EQ(Board().CPadsBot.size(), 4u);
  ASSERT_EQ(Board().CompsTop.size(), 2u);

  // The program's board holds the first design, and the program has moved on: another source
  // chosen, pours switched off, designators filtered, its statistics list open.
  Board().reset();
  serve(path);
  link.ReadPCData(nullptr);
  const QStringList program = Summary(Board());
  ASSERT_NE(program, alone);
  Load().SetSourceKind("1");
  Load().ElemLoaded[Elem::PoursTop] = false;
  const ElementSwitches programSwitches = Load().ElemLoaded;
  Settings().LoadRefDesByGOST = true;
  RecordingStatistics programStats;
  ProgramLoad().statistics = &programStats;

  // The second design into a model of its own, with its own switches, settings and statistics.
  serve(second);
  BoardModel model;
  RecordingStatistics stats;
  LoadContext ctx;
  ctx.statistics = &stats;
  ElementSwitches all;
  all.fill(true);
  const SettingsMirror settings;
  link.ReadPCData(model, ctx, all, settings);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join("\n").toStdString();
  EXPECT_FALSE(pcad->ConversationOpen());
  EXPECT_EQ(Summary(model), alone);
  EXPECT_EQ(stats.Stat("padscount").toInt(), model.PadCount - model.PadCount % 10);
  EXPECT_EQ(stats.Stat("holescount").toInt(), model.HoleCount);
  EXPECT_EQ(stats.Stat("compscount").toULongLong(), model.CompsTop.size() + model.CompsBot.size());
  // The program's board, design file, switches, statistics and window events stayed as they were.
  EXPECT_EQ(Summary(Board()), program);
  EXPECT_EQ(Load().EcadFilePath, path);
  EXPECT_EQ(Load().ElemLoaded, programSwitches);
  EXPECT_TRUE(programStats.writes.isEmpty());
  EXPECT_EQ(Doubles().events->pumped, 0);

  // Now the program reads the same design with its own switches: the second model keeps its own.
  Board().reset();
  link.ReadPCData(nullptr);
  EXPECT_EQ(Summary(model), alone);
  EXPECT_TRUE(Board().PoursTop.empty());
  EXPECT_EQ(Board().CompsTop.size(), 1u);
  EXPECT_FALSE(programStats.writes.isEmpty());
}

namespace {

QString Num(double v) { return QString::number(v, 'g', 12); }

QString EntityText(const clsEntity& e) {
  return QStringList{Num(e.Xs),   Num(e.Ys), Num(e.Xe),           Num(e.Ye),     Num(e.Rc),
                     e.NetName(), e.Text,    Num(e.TextFontSize), e.TextFontName}
      .join(u' ');
}

QString PadText(const clsComponentPCB& p) {
  return QStringList{p.RefDes,        p.PinNumber,     Num(p.Xc),          Num(p.Yc),
                     Num(p.PadLenX0), Num(p.PadLenY0), Num(p.PadHoleDiam), p.NetName}
      .join(u' ');
}

QString ComponentText(const clsComponentPCB& c) {
  return QStringList{c.RefDes,
                     c.CompType,
                     Num(c.Xc),
                     Num(c.Yc),
                     Num(c.X1),
                     Num(c.Y3),
                     Num(c.RotationAng),
                     Num(c.Height()),
                     Num(c.HeightTotal),
                     c.Value,
                     c.ModelName,
                     c.Color,
                     Num(c.Offset),
                     c.RefDesFontName,
                     Num(c.RefDesFontSize),
                     QString::number(c.AssyLAC().size())}
      .join(u' ');
}

// Everything a read put into the board, one line a thing, to compare two reads of one design.
QStringList Print(const BoardModel& b) {
  QStringList out;
  const auto entities = [&](const char* what, const EntityArray& a) {
    for (const EntityPtr& e : a)
      if (e) out << QString::fromLatin1(what) + u' ' + EntityText(*e);
  };
  const auto polygons = [&](const char* what, const PolygonArray& a) {
    for (const PolygonPtr& p : a) {
      if (!p) continue;
      QStringList ring;
      for (const EntityPtr& e : p->PolyLAC())
        if (e) ring << EntityText(*e);
      out << QString::fromLatin1(what) + u' ' + p->NetName + u' ' + ring.join(u'|');
    }
  };
  const auto pads = [&](const char* what, const ComponentArray& a) {
    for (const ComponentPtr& c : a)
      if (c) out << QString::fromLatin1(what) + u' ' + PadText(*c);
  };
  entities("outline", b.BoardLAC);
  entities("wire top", b.WiresTop);
  entities("wire bottom", b.WiresBot);
  entities("silk top", b.SilkTop);
  entities("silk bottom", b.SilkBot);
  polygons("pour top", b.PoursTop);
  polygons("pour bottom", b.PoursBot);
  polygons("poly top", b.PolysTop);
  polygons("poly bottom", b.PolysBot);
  polygons("mask top", b.MasksTop);
  polygons("mask bottom", b.MasksBot);
  pads("pad top", b.CPadsTop);
  pads("pad bottom", b.CPadsBot);
  pads("via top", b.VPadsTop);
  pads("via bottom", b.VPadsBot);
  for (const auto* holes : {&b.PinHoles, &b.ViaHoles, &b.MountHoles})
    for (const HoleRow& row : *holes) {
      QStringList fields;
      // Not the identifier, which the program's counter gives.
      for (std::size_t f = 1; f < HoleRow::size(); ++f) fields << row.at(f);
      out << QStringLiteral("hole ") + fields.join(u' ');
    }
  for (const ComponentArray* side : {&b.CompsTop, &b.CompsBot})
    for (const ComponentPtr& c : *side)
      if (c) out << QStringLiteral("component ") + ComponentText(*c);
  return out;
}

}  // namespace

// Every DBX call of the read refused in turn (32004, "Server Error"), each of its calls on its own:
// the read loads the whole board, or the user is told; never a board with less of the design in
// silence. A refusal the read now names (the routine, the call and the library's text) ends the
// load as stopped.
TEST_P(PcBoardTest, EveryRefusedCallOfTheReadIsSaidAndNoneShortensTheBoardInSilence) {
  PcadDesign d = Design(path);
  // A pour of two points and the designator's text style, so that their calls are made too.
  d.items.append(Poly(DbxItem::Pour, 1, {{20 * kMm, 30 * kMm}, {90 * kMm, 30 * kMm}}));
  d.items.last().id = 101 + int(d.items.size()) - 1;
  d.components[0].attributes[0].textStyleId = 1;
  Start(d);
  const auto read = [&] {
    Board().reset();
    App().bStopProcess = false;
    Doubles().messages->shown.clear();
    link.ReadPCData(nullptr);
    return Print(Board());
  };
  read();  // the design attributes the check adds are in the design from now on
  QHash<QString, int> atStart;
  for (const QString& call : pcad->Asked()) atStart[call] = pcad->AskedCount(call);
  const QStringList full = read();
  ASSERT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
  ASSERT_FALSE(full.isEmpty());
  // The calls of one read, by name, and how often each is made.
  QList<QPair<QString, int>> calls;
  for (const QString& call : pcad->Asked()) {
    const int n = pcad->AskedCount(call) - atStart.value(call);
    if (n > 0) calls.append({call, n});
  }
  int runs = 0;
  for (const auto& [call, count] : calls) {
    for (int nth = 0; nth < count; ++nth) {
      SCOPED_TRACE(QStringLiteral("%1 refused at its call %2 of %3")
                       .arg(call)
                       .arg(nth + 1)
                       .arg(count)
                       .toStdString());
      Board().reset();
      App().bStopProcess = false;
      Doubles().messages->shown.clear();
      pcad->FailNext(call, 32004, nth);
      link.ReadPCData(nullptr);
      ++runs;
      const QStringList shown = ShownMessages();
      const bool stopped = App().bStopProcess;
      const QStringList now = Print(Board());
      QStringList lost;
      for (const QString& thing : full)
        if (!now.contains(thing)) lost << thing;
      EXPECT_TRUE(now == full || !shown.isEmpty())
          << "shortened in silence: " << lost.join(", ").toStdString();
      // A refusal named with its call ends the load as stopped.
      if (!shown.filter(call).isEmpty()) {
        EXPECT_TRUE(stopped) << shown.join('|').toStdString();
        EXPECT_TRUE(shown.filter(QStringLiteral("Server Error")).size() > 0)
            << shown.join('|').toStdString();
      }
      // A refused close leaves the conversation to the next one to end.
      if (call != u"TCloseDesign") {
        EXPECT_FALSE(pcad->ConversationOpen());
      }
    }
  }
  EXPECT_GT(runs, 100);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PcBoardTest, ::testing::Values(2006, 2001));

}  // namespace

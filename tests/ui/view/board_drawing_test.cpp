// The board drawing on recording pictures: the transform, the layers and their order, what is
// skipped, the component patterns and colours, the highlight of the tree's branch.

#include "ui/view/board_drawing.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "common/test_support.h"
#include "platform/recording_surface.h"
#include "shell/angles.h"
#include "shell/color_by_height.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/vb.h"
#include "ui/view/filled_tree.h"
#include "ui/view/view_builders.h"
#include "ui/view/view_doubles.h"

namespace {

constexpr double kNear = 0.05;  // twips

// Colours of the primitives in drawing order, repeats of one colour counted once; texts left out.
QVector<int> ColourRuns(const RecordingSurface& pic) {
  QVector<int> runs;
  for (const DrawOp& op : pic.SinceClear())
    if (op.kind != DrawOp::Print && (runs.isEmpty() || runs.back() != op.color))
      runs.push_back(op.color);
  return runs;
}

class BoardDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view.picPCB = {&top, &bottom};
    view.tree = &tree;
    view.lvComps = &rows;
    Board().BoardMaxX = 100;
    Board().BoardMaxY = 50;
  }
  // k = 1/150 mm a twip, X0 = 0, Y0 = 750 for the 100 x 50 board at zoom 1.
  BoardPainter Painter() { return BoardPainter(view); }
  void Select(const QString& key) { view.selectedNodeKey = key; }

  RecordingSurface top{0, 15000, 9000};
  RecordingSurface bottom{1, 15000, 9000};
  MapViewTree tree;
  RecordingComponentRows rows;
  DrawingView view;
};

TEST_F(BoardDrawingTest, FitsCentresZoomsPansAndMirrorsTheBottomByLayout) {
  struct Case {
    double w, h;
    float zoom, dx, dy;
    const char* layout;
    double x1, y1, x2, y2;      // top picture: (0, 0) and (w, h) of the board
    double bx1, by1, bx2, by2;  // bottom picture
  } cases[] = {
      // The width limits (15000 / 9000 < 100 / 50); zoom 1 fills it.
      {100, 50, 1, 0, 0, "1", 0, 8250, 15000, 750, 15000, 8250, 0, 750},
      // Zoom 0.5 leaves a quarter on each side; the pan moves right and down.
      {100, 50, 0.5f, 30, 20, "1", 3780, 6395, 11280, 2645, 11220, 6395, 3720, 2645},
      // The height limits; layout "4" flips the bottom picture top to bottom.
      {100, 100, 1, 0, 0, "4", 3000, 9000, 12000, 0, 3000, 0, 12000, 9000},
      // Equal ratios.
      {150, 90, 1, 0, 0, "3", 0, 9000, 15000, 0, 15000, 9000, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " zoom " << c.zoom);
    Board().BoardMaxX = c.w;
    Board().BoardMaxY = c.h;
    Board().BoardLAC = {LineEntity(0, 0, c.w, c.h)};
    view.mZoom = c.zoom;
    view.mDeltaX = c.dx;
    view.mDeltaY = c.dy;
    view.options.GraphicWindowLayout = QString::fromLatin1(c.layout);
    DrawPCB(view, Board());
    const DrawOp t = top.OfKind(DrawOp::Line).value(0), b = bottom.OfKind(DrawOp::Line).value(0);
    EXPECT_NEAR(t.x1, c.x1, kNear);
    EXPECT_NEAR(t.y1, c.y1, kNear);
    EXPECT_NEAR(t.x2, c.x2, kNear);
    EXPECT_NEAR(t.y2, c.y2, kNear);
    EXPECT_NEAR(b.x1, c.bx1, kNear);
    EXPECT_NEAR(b.y1, c.by1, kNear);
    EXPECT_NEAR(b.x2, c.bx2, kNear);
    EXPECT_NEAR(b.y2, c.by2, kNear);
  }
}

TEST_F(BoardDrawingTest, StoresTheBoardSizeAndCentreFromTheLowerLeftCorner) {
  Board().BoardMinX = 10, Board().BoardMinY = -4, Board().BoardMaxX = 110, Board().BoardMaxY = 36;
  DrawPCB(view, Board());
  EXPECT_DOUBLE_EQ(Board().BoardWidth, 100);
  EXPECT_DOUBLE_EQ(Board().BoardHeight, 40);
  EXPECT_DOUBLE_EQ(Board().BoardCenterX, 50);
  EXPECT_DOUBLE_EQ(Board().BoardCenterY, 20);
}

TEST_F(BoardDrawingTest, AllZeroExtentsEndSilentlyAndKeepThePreviousDrawing) {
  Board().BoardLAC = {LineEntity(0, 0, 100, 50)};
  DrawPCB(view, Board());
  const int clears = top.clears;
  Board().BoardMaxX = Board().BoardMaxY = 0;
  DrawPCB(view, Board());
  EXPECT_EQ(top.clears, clears);
  EXPECT_EQ(top.OfKind(DrawOp::Line).size(), 1);
  EXPECT_EQ(Board().BoardWidth, 0);
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

TEST_F(BoardDrawingTest, AFlatBoardIsReportedAsDrawPcbError) {
  Board().BoardMaxY = 0;
  DrawPCB(view, Board());
  ASSERT_EQ(Doubles().messages->shown.size(), 1);
  EXPECT_EQ(Doubles().messages->shown[0].text,
            MessageText(QStringLiteral("DrawPCB:Деление на ноль")));
}

TEST_F(BoardDrawingTest, NothingIsDrawnWhileTheMainWindowLoads) {
  view.MainLoading = true;
  DrawPCB(view, Board());
  EXPECT_TRUE(top.ops.isEmpty());
  EXPECT_EQ(Board().BoardWidth, 0);
}

// One item per element layer, each layer in a colour of its own (1000 + layer).
class LayerOrderTest : public BoardDrawingTest {
 protected:
  void SetUp() override {
    BoardDrawingTest::SetUp();
    for (int i = 0; i < 20; ++i) view.options.ElemViewColor[i] = 1000 + i;
    BoardModel& b = Board();
    b.BoardLAC = RectangleOutline(0, 0, 100, 50);
    b.PinHolesChecked = {Hole(10, 10, 1)};
    b.ViaHolesChecked = {Hole(20, 10, 1)};
    b.MountHolesChecked = {Hole(30, 10, 3)};
    b.CPadsTop = {RectItem(Kind::CompPad, 1, 1, 1, 2, 2)};
    b.CPadsBot = {RectItem(Kind::CompPad, -1, 1, 1, 2, 2)};
    b.VPadsTop = {RoundItem(Kind::ViaPad, 1, 5, 5, 1)};
    b.VPadsBot = {RoundItem(Kind::ViaPad, -1, 5, 5, 1)};
    b.WiresTop = {LineEntity(0, 20, 50, 20)};
    b.WiresBot = {LineEntity(0, 20, 50, 20)};
    b.PoursTop = {Area(RectangleOutline(60, 0, 70, 10))};
    b.PoursBot = {Area(RectangleOutline(60, 0, 70, 10))};
    b.PolysTop = {Area(RectangleOutline(75, 0, 80, 10))};
    b.PolysBot = {Area(RectangleOutline(75, 0, 80, 10))};
    b.MasksTop = {Area(RectangleOutline(82, 0, 85, 10))};
    b.MasksBot = {Area(RectangleOutline(82, 0, 85, 10))};
    b.SilkTop = {LineEntity(0, 30, 50, 30)};
    b.SilkBot = {LineEntity(0, 30, 50, 30)};
    b.CompsTop = {Component(1, QStringLiteral("R1"), 40, 40, 45, 45)};
    b.CompsBot = {Component(-1, QStringLiteral("R2"), 40, 40, 45, 45)};
    b.CompsTop[0]->Color = QStringLiteral("1015");
    b.CompsBot[0]->Color = QStringLiteral("1016");
  }
};

TEST_F(LayerOrderTest, DrawsTheLayersInTheirOrderOnTheirSide) {
  DrawPCB(view, Board());
  EXPECT_EQ(ColourRuns(top),
            (QVector<int>{1000, 1017, 1018, 1019, 1001, 1003, 1005, 1007, 1009, 1011, 1013, 1015}));
  EXPECT_EQ(ColourRuns(bottom),
            (QVector<int>{1000, 1017, 1018, 1019, 1002, 1004, 1006, 1008, 1010, 1012, 1014, 1016}));
  EXPECT_TRUE(top.visible);
}

TEST_F(LayerOrderTest, HiddenLayersUncheckedMasksAndPanningLeaveTheirPartsOut) {
  view.options.ElemVisible[0] = false;  // the outline is drawn all the same
  view.options.ElemVisible[5] = false;
  view.options.ElemVisible[18] = false;
  Board().MasksTop[0]->Checked = false;  // a mask window goes by its own mark
  DrawPCB(view, Board());
  EXPECT_EQ(ColourRuns(top), (QVector<int>{1000, 1017, 1019, 1001, 1003, 1007, 1009, 1013, 1015}));

  view.mPanning = true;
  DrawPCB(view, Board());
  EXPECT_EQ(ColourRuns(top), (QVector<int>{1000, 1017, 1019}));
  EXPECT_EQ(ColourRuns(bottom), (QVector<int>{1000, 1017, 1019}));
}

TEST_F(BoardDrawingTest, UncheckedEntitiesShowOnlyWhenHighlightedAndTextsNever) {
  EntityPtr shown = LineEntity(0, 10, 10, 10), unchecked = LineEntity(0, 20, 10, 20);
  EntityPtr text = LineEntity(0, 30, 10, 30);
  unchecked->Checked = false;
  text->Text = QStringLiteral("TEXT");
  Board().WiresTop = {shown, unchecked, text};
  FilledTree filled;
  unchecked->Checked = false;  // as the user left it
  view.tree = &filled.lookup;
  DrawPCB(view, Board());
  ASSERT_EQ(top.OfKind(DrawOp::Line).size(), 1);
  EXPECT_NEAR(top.OfKind(DrawOp::Line)[0].y1, 9000 - 10 * 150 - 750, kNear);

  Select(QStringLiteral("WIRE_TOP"));
  DrawPCB(view, Board());
  // Both conductors are now filled strips: a box between the sides and two filled ends; the
  // text stays out.
  EXPECT_EQ(top.OfKind(DrawOp::FilledBox).size(), 2);
  EXPECT_TRUE(top.OfKind(DrawOp::Line).isEmpty());
  for (const DrawOp& op : top.OfKind(DrawOp::FilledBox)) EXPECT_EQ(op.color, 65535);
}

TEST_F(BoardDrawingTest, EntityBranchNeedsTheSeparatorHolesDoNot) {
  tree.Add("PCB", "PCB");
  tree.Add("G", "Top проводники", "PCB");
  tree.Add("N1", "NET1", "G");
  tree.Add("N10", "NET10", "G");
  tree.Add("e1", "1", "N1");
  tree.Add("e10", "10", "N10");
  tree.Add("h1", "1", "N1");
  tree.Add("h10", "10", "N10");
  EntityPtr a = LineEntity(0, 10, 10, 10), b = LineEntity(0, 20, 10, 20);
  a->TreeNodeKey = "e1";
  b->TreeNodeKey = "e10";
  Board().WiresTop = {a, b};
  Board().ViaHolesChecked = {Hole(10, 10, 1, QString(), "h1"), Hole(20, 10, 1, QString(), "h10")};
  Select("N1");
  DrawPCB(view, Board());
  // The sibling NET10 keeps its plain line; its hole is filled as well.
  EXPECT_EQ(top.OfKind(DrawOp::Line).size(), 1);
  EXPECT_EQ(top.OfKind(DrawOp::FilledBox).size(), 1);
  int filledHoles = 0;  // the outer circle of each hole's fill
  for (const DrawOp& op : top.OfKind(DrawOp::Circle))
    filledHoles += op.color == 65535 && std::abs(op.r - 75) < kNear;
  EXPECT_EQ(filledHoles, 2);
}

TEST_F(BoardDrawingTest, ArcsKeepTheirAnglesOnTopAndAreMirroredOrReversedBelow) {
  struct Case {
    const char* layout;
    double as, ae;
    double start, end;  // on the bottom picture
  } cases[] = {
      {"1", 0.5, 2.0, Round(MirrorAngle(2.0), 6), Round(MirrorAngle(0.5), 6)},
      {"4", 0.5, 2.0, Round(ReverseAngle(2.0), 6), Round(ReverseAngle(0.5), 6)},
      {"2", 1.23456789, 1.23456789, 1.234568, 1.234568},  // equal: only rounded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    EntityPtr arc = ArcEntity(50, 25, 10, c.as, c.ae);
    if (c.as == c.ae) arc->Xe += 1;  // ends apart: still an arc, not a circle
    Board().WiresTop = Board().WiresBot = {arc};
    view.options.GraphicWindowLayout = QString::fromLatin1(c.layout);
    DrawPCB(view, Board());
    const DrawOp t = top.OfKind(DrawOp::Arc).value(0), b = bottom.OfKind(DrawOp::Arc).value(0);
    EXPECT_DOUBLE_EQ(t.start, c.as);
    EXPECT_DOUBLE_EQ(t.end, c.ae);
    EXPECT_NEAR(t.r, 1500, kNear);
    EXPECT_DOUBLE_EQ(b.start, c.start);
    EXPECT_DOUBLE_EQ(b.end, c.end);
  }
}

TEST_F(BoardDrawingTest, PatternModesDrawTheirPatternsInsteadOfTheOutline) {
  ComponentPtr keyed = Component(1, QStringLiteral("D1"), 10, 10, 20, 16);
  keyed->SetAssyLAC({LineEntity(10, 10, 20, 16)});
  keyed->SetSilkLAC({LineEntity(10, 10, 20, 10), LineEntity(10, 16, 20, 16)});
  keyed->SetContourPcb(RectangleOutline(10, 10, 20, 16));
  keyed->LibrMaxX0 = 10, keyed->LibrMaxY0 = 6;
  keyed->KeyPCB();
  Board().CompsTop = {keyed};
  struct Case {
    const char* mode;
    bool silkVisible;
    int lines, boxes, circles;
  } cases[] = {
      {"0", true, 1, 0, 0},   // assembly pattern
      {"1", true, 2, 0, 0},   // silkscreen pattern
      {"1", false, 0, 0, 0},  // silkscreen layer hidden: no pattern at all
      {"2", true, 4, 0, 0},   // outline pattern
      {"", true, 0, 1, 1},    // bounding rectangle and the key marker
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode '" << c.mode << "' silk " << c.silkVisible);
    Settings().reset();
    SaveSetting(QStringLiteral("ViewPatternAs"), QString::fromLatin1(c.mode));
    GetSettingReg();
    view.options = BoardViewOptions::FromSettings();
    view.options.ElemVisible[13] = c.silkVisible;
    DrawPCB(view, Board());
    EXPECT_EQ(top.OfKind(DrawOp::Line).size(), c.lines);
    EXPECT_EQ(top.OfKind(DrawOp::Box).size(), c.boxes);
    EXPECT_EQ(top.OfKind(DrawOp::Circle).size(), c.circles);
    EXPECT_EQ(top.OfKind(DrawOp::Print).size(), 1);
  }
  // Without a keyed prefix the plain mode shows the rectangle only.
  keyed->RefDes = QStringLiteral("R1");
  DrawPCB(view, Board());
  EXPECT_TRUE(top.OfKind(DrawOp::Circle).isEmpty());
  // An empty key letter (a list ending in a comma) is no key, though R10 has two digits in a row.
  keyed->RefDes = QStringLiteral("R10");
  view.options.KeyedRefDesPrefixes = {QStringLiteral("D"), QString()};
  DrawPCB(view, Board());
  EXPECT_TRUE(top.OfKind(DrawOp::Circle).isEmpty());
}

TEST_F(BoardDrawingTest, ColoursComeFromTheItemThePictureOrTheHeight) {
  view.options.ElemViewColor = {0, 11, 12, 13, 14};
  quint8 r, g, b;
  const int byHeight = ColorByHeight(7, r, g, b);
  struct Case {
    Kind kind;
    const char* color;
    int index;
    int expected;
  } cases[] = {
      {Kind::CompPad, "", 0, 11},
      {Kind::CompPad, "", 1, 12},
      {Kind::ViaPad, "", 0, 13},
      {Kind::ViaPad, "", 1, 14},
      {Kind::Comp, "", 0, byHeight},
      {Kind::CompPad, "255", 1, 255},
      {Kind::Comp, "4096", 0, 4096},
      // A colour text that is no number: the colour the item has without one, no message.
      {Kind::CompPad, "красный", 0, 11},
      {Kind::Comp, "12ab", 1, byHeight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.color << " on " << c.index);
    RecordingSurface& pic = c.index == 0 ? top : bottom;
    pic.Clear();
    ComponentPtr item = RectItem(c.kind, 1, 1, 1, 3, 2);
    item->Color = QString::fromUtf8(c.color);
    item->SetHeight(7);
    Painter().DrawCompsOrPads({item}, 0.01f, pic, 0, 0, false, -1);
    ASSERT_EQ(pic.OfKind(DrawOp::Box).size(), 1);
    EXPECT_EQ(pic.OfKind(DrawOp::Box)[0].color, c.expected);
  }
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

TEST_F(BoardDrawingTest, ComponentRowsTakeTheDrawingColour) {
  rows.colors.insert(QStringLiteral("Key_R1"), -1);
  ComponentPtr listed = Component(1, QStringLiteral("R1"), 1, 1, 3, 2);
  ComponentPtr unlisted = Component(1, QStringLiteral("R2"), 5, 1, 7, 2);
  ComponentPtr pad = RectItem(Kind::CompPad, 1, 5, 5, 6, 6);
  listed->Color = QStringLiteral("777");
  pad->RefDes = QStringLiteral("R1");
  pad->Color = QStringLiteral("888");
  Painter().DrawCompsOrPads({listed, unlisted, pad}, 0.01f, top, 0, 0, false, -1);
  EXPECT_EQ(rows.colors.value(QStringLiteral("Key_R1")), 777);  // pads colour no row
  EXPECT_EQ(rows.missed, 1);
  EXPECT_EQ(top.OfKind(DrawOp::Box).size(), 3);  // the missing row stops nothing
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

TEST_F(BoardDrawingTest, HighlightsALeafOrAGroupInTheHighlightColourOrTheItemsOwn) {
  ComponentPtr a = RectItem(Kind::CompPad, 1, 1, 1, 3, 2), b = RoundItem(Kind::CompPad, 1, 6, 6, 1);
  a->RefDes = b->RefDes = QStringLiteral("U1");
  Board().CPadsTop = {a, b};
  FilledTree filled;
  a->Checked = false;  // highlighted items are drawn all the same
  view.tree = &filled.lookup;
  struct Case {
    QString key;
    int sel;
    int boxColour;  // outline of the rectangular pad
    int fills;      // filled boxes
    int fillColour;
  } cases[] = {
      {a->TreeNodeKey, 65535, 65535, 1, 65535},           // the leaf of pad a
      {b->TreeNodeKey, 65535, -1, 0, 65535},              // the leaf of pad b: a is unchecked
      {QStringLiteral("CPADS_TOP"), 255, 255, 1, 255},    // the group
      {filled.ParentKey(a->TreeNodeKey), -1, 11, 1, 11},  // negative: the item's own colour
  };
  view.options.ElemViewColor[1] = 11;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key.toStdString());
    Select(c.key);
    view.options.GraphicalWindowSelColor = c.sel;
    top.Clear();
    Painter().DrawCompsOrPads(Board().CPadsTop, 0.01f, top, 0, 0, false, -1);
    const auto boxes = top.OfKind(DrawOp::Box);
    if (c.boxColour < 0) {
      EXPECT_TRUE(boxes.isEmpty());
    } else {
      ASSERT_EQ(boxes.size(), 1);
      EXPECT_EQ(boxes[0].color, c.boxColour);
    }
    const auto fills = top.OfKind(DrawOp::FilledBox);
    ASSERT_EQ(fills.size(), c.fills);
    if (c.fills) {
      EXPECT_EQ(fills[0].color, c.fillColour);
    }
    // The round pad keeps its own colour; its fill, when highlighted, is concentric circles.
    const auto circles = top.OfKind(DrawOp::Circle);
    EXPECT_EQ(circles[0].color, 11);
  }
}

// An item's node is the one keyed by its group's text and its ItemId, whatever key the item
// itself holds: a key the tree gave it earlier may name another node or none.
TEST_F(BoardDrawingTest, ItemsAreFoundByTheirGroupAndIdWhateverKeyTheyHold) {
  ComponentPtr a = RectItem(Kind::CompPad, 1, 1, 1, 3, 2);
  a->RefDes = QStringLiteral("U1");
  Board().CPadsTop = {a};
  FilledTree filled;
  view.tree = &filled.lookup;
  const QString own = a->TreeNodeKey;
  QString sameSizeOther = own;
  sameSizeOther[sameSizeOther.size() - 1] = sameSizeOther.back() == u'9' ? u'8' : u'9';
  Select(filled.ParentKey(own));  // the designator's sub-group, whose branch holds pad a
  for (const QString& held : {own, QString(), QStringLiteral("CPADS_TOP"), sameSizeOther}) {
    SCOPED_TRACE(held.toStdString());
    a->TreeNodeKey = held;
    top.Clear();
    Painter().DrawCompsOrPads(Board().CPadsTop, 0.01f, top, 0, 0, false, -1);
    EXPECT_EQ(top.OfKind(DrawOp::FilledBox).size(), 1);
  }
}

TEST_F(BoardDrawingTest, OneItemByIndexIsDrawnUncheckedAndNeverHighlighted) {
  ComponentPtr a = RectItem(Kind::CompPad, 1, 1, 1, 3, 2),
               b = RectItem(Kind::CompPad, 1, 5, 1, 7, 2);
  Board().CPadsTop = {a, b};
  FilledTree filled;
  b->Checked = false;
  view.tree = &filled.lookup;
  Select(QStringLiteral("CPADS_TOP"));
  Painter().DrawCompsOrPads(Board().CPadsTop, 0.01f, top, 0, 0, false, 1);
  ASSERT_EQ(top.OfKind(DrawOp::Box).size(), 1);
  EXPECT_NEAR(top.OfKind(DrawOp::Box)[0].x1, 500, kNear);
  EXPECT_TRUE(top.OfKind(DrawOp::FilledBox).isEmpty());
}

TEST_F(BoardDrawingTest, BlindViaShowsItsHoleInTheShapesColour) {
  ComponentPtr round = RoundItem(Kind::ViaPad, 1, 5, 5, 1);
  round->IsDeadHole = true;
  round->PadHoleDiam = 0.6;
  ComponentPtr through = RoundItem(Kind::ViaPad, 1, 9, 5, 1);
  through->PadHoleDiam = 0.6;
  Painter().DrawCompsOrPads({round, through}, 0.01f, top, 0, 0, false, -1);
  const auto circles = top.OfKind(DrawOp::Circle);
  ASSERT_EQ(circles.size(), 3);
  EXPECT_NEAR(circles[1].x1, circles[0].x1, kNear);
  EXPECT_NEAR(circles[1].y1, circles[0].y1, kNear);
  EXPECT_NEAR(circles[0].r, 100, kNear);
  EXPECT_NEAR(circles[1].r, 30, kNear);
  EXPECT_EQ(circles[1].color, circles[0].color);
}

TEST_F(BoardDrawingTest, DesignatorIsCentredAndReadsNormallyOnTheBottom) {
  ComponentPtr c = Component(-1, QStringLiteral("C12"), 10, 10, 20, 16);
  Board().CompsBot = {c};
  DrawPCB(view, Board());
  const auto prints = bottom.OfKind(DrawOp::Print);
  ASSERT_EQ(prints.size(), 1);
  EXPECT_EQ(prints[0].text, QStringLiteral("C12"));
  // Centre (15, 13) mirrored left to right: x = 15000 - 15 * 150, y = 9000 - 13 * 150 - 750.
  EXPECT_NEAR(prints[0].x1, 15000 - 2250 - 3 * 90 / 2.0, kNear);
  EXPECT_NEAR(prints[0].y1, 9000 - 1950 - 750 - 195 / 2.0, kNear);

  view.options.ShowRefDes = false;
  DrawPCB(view, Board());
  EXPECT_TRUE(bottom.OfKind(DrawOp::Print).isEmpty());
}

TEST_F(BoardDrawingTest, HolesGoToTheSidesTheirSideTextNames) {
  struct Case {
    const char* side;
    int top, bottom;
  } cases[] = {{"", 1, 1},       {"Top", 1, 0},   {"top", 1, 0},      {"Bottom", 0, 1},
               {"bottom", 0, 0}, {"Inner", 0, 0}, {"TopBottom", 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    Board().PinHolesChecked = {Hole(10, 20, 2, QString::fromLatin1(c.side))};
    DrawPCB(view, Board());
    EXPECT_EQ(top.OfKind(DrawOp::Circle).size(), c.top);
    EXPECT_EQ(bottom.OfKind(DrawOp::Circle).size(), c.bottom);
  }
  // Through hole: the bottom circle is the top one mirrored, radius half the diameter.
  Board().PinHolesChecked = {Hole(10, 20, 2)};
  DrawPCB(view, Board());
  const DrawOp t = top.OfKind(DrawOp::Circle)[0], b = bottom.OfKind(DrawOp::Circle)[0];
  EXPECT_NEAR(t.x1, 1500, kNear);
  EXPECT_NEAR(t.y1, 9000 - 3000 - 750, kNear);
  EXPECT_NEAR(b.x1, 15000 - 1500, kNear);
  EXPECT_NEAR(t.r, 150, kNear);
  // A table whose first row has no diameter draws nothing.
  Board().PinHolesChecked = {HoleRow{}, Hole(10, 20, 2)};
  DrawPCB(view, Board());
  EXPECT_TRUE(top.OfKind(DrawOp::Circle).isEmpty());
}

TEST_F(BoardDrawingTest, FillsStepFifteenTwipsInward) {
  BoardPainter p = Painter();
  p.FillCircle(top, 7, 100, 100, 40);  // 40, 25
  p.FillCircle(top, 7, 200, 100, 10);  // a small one: once
  const auto circles = top.OfKind(DrawOp::Circle);
  ASSERT_EQ(circles.size(), 3);
  EXPECT_EQ(circles[1].r, 25);
  EXPECT_EQ(circles[2].r, 10);
  EXPECT_EQ(circles[0].color, 65535);

  p.FillArc(top, 7, 0, 0, 20, 50, 0.1234567, 1.9876543);  // 50, 35, 20
  const auto arcs = top.OfKind(DrawOp::Arc);
  ASSERT_EQ(arcs.size(), 3);
  EXPECT_EQ(arcs[2].r, 20);
  EXPECT_DOUBLE_EQ(arcs[0].start, 0.123457);
  EXPECT_DOUBLE_EQ(arcs[0].end, 1.987654);
}

TEST_F(BoardDrawingTest, HatchRectFillsBoxesAndHatchesTurnedRectangles) {
  view.options.GraphicalWindowSelColor = -1;  // the caller's colour
  BoardPainter p = Painter();
  p.HatchRect(top, 9, true, 0, 0, 0, 0, 60, 30, 0, 0);
  p.HatchRect(top, 9, false, 0, 0, 60, 0, 60, 30, 0, 30);  // axis-parallel without the flag
  auto fills = top.OfKind(DrawOp::FilledBox);
  ASSERT_EQ(fills.size(), 2);
  EXPECT_EQ(fills[0].color, 9);
  // The opposite corners, whatever order the corners come in.
  EXPECT_EQ(std::abs(fills[1].x2 - fills[1].x1), 60);
  EXPECT_EQ(std::abs(fills[1].y2 - fills[1].y1), 30);

  top.Clear();
  // A square turned by 45 degrees, 60 twips across: lines 15 apart in X.
  p.HatchRect(top, 9, false, 30, 0, 60, 30, 30, 60, 0, 30);
  const auto lines = top.OfKind(DrawOp::Line);
  ASSERT_EQ(lines.size(), 1);  // P1 (0, 30) walks towards P4 (30, 0) while more than 15 apart
  EXPECT_EQ(lines[0].x1, 15);
  EXPECT_EQ(lines[0].y1, 15);

  top.Clear();
  p.HatchRect(top, 9, false, 0, 100, 100, 0, 110, 10, 10, 110);  // a long turned strip
  const auto hatch = top.OfKind(DrawOp::Line);
  ASSERT_EQ(hatch.size(), 6);
  EXPECT_NEAR(hatch[1].x1 - hatch[0].x1, 15, 1e-3);
  EXPECT_NEAR((hatch[0].y2 - hatch[0].y1) / (hatch[0].x2 - hatch[0].x1),
              (hatch[1].y2 - hatch[1].y1) / (hatch[1].x2 - hatch[1].x1), 1e-3);

  top.Clear();
  p.HatchRect(top, 9, false, 0, 10, 10, 20, 5, 25, -5, 15);  // at most 15 wide: one line P1-P3
  ASSERT_EQ(top.OfKind(DrawOp::Line).size(), 1);
}

TEST(RectExtrimityTest, PicksExtremesWithItsTieRules) {
  float x1 = 0, y1 = 0, x2 = 10, y2 = 0, x3 = 10, y3 = 5, x4 = 0, y4 = 5;
  RectExtrimity(x1, y1, x2, y2, x3, y3, x4, y4);
  EXPECT_EQ((std::array<float, 8>{x1, y1, x2, y2, x3, y3, x4, y4}),
            (std::array<float, 8>{0, 5, 0, 5, 10, 0, 10, 0}));
  // For an axis-parallel rectangle given in any order around it, P3 is opposite P1.
  const float corners[4][2] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}};
  for (int start = 0; start < 4; ++start) {
    for (int dir : {1, 3}) {
      float p[8];
      for (int n = 0; n < 4; ++n) {
        const float* c = corners[(start + dir * n) % 4];
        p[2 * n] = c[0], p[2 * n + 1] = c[1];
      }
      RectExtrimity(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
      SCOPED_TRACE(::testing::Message() << start << " " << dir);
      EXPECT_EQ(std::abs(p[4] - p[0]), 10);
      EXPECT_EQ(std::abs(p[5] - p[1]), 5);
    }
  }
}

TEST_F(BoardDrawingTest, CircleSlotIsAFullRingDownToTheCentreOrTheInnerCircle) {
  BoardPainter p = Painter();
  const float k = 1 / 150.f;
  p.DrawSlot(top, {CircleEntity(50, 25, 1)}, 3, 9000, 15000, k, 0, 750, false, false, true);
  const auto disc = top.OfKind(DrawOp::Arc);
  ASSERT_EQ(disc.size(), 11);  // 150, 135, ... 15, 0
  EXPECT_NEAR(disc.back().r, 0, 0.01);
  EXPECT_DOUBLE_EQ(disc[0].start, Round(static_cast<float>(TwoPi), 6));
  EXPECT_EQ(disc[0].end, 0);
  top.Clear();
  p.DrawSlot(top, {CircleEntity(50, 25, 1), CircleEntity(50, 25, 0.5)}, 3, 9000, 15000, k, 0, 750,
             false, false, true);
  const auto ring = top.OfKind(DrawOp::Arc);
  ASSERT_EQ(ring.size(), 6);  // 150 down to 75
  EXPECT_NEAR(ring.back().r, 75, 0.01);
}

// A highlighted conductor is drawn from its outline's corners and ends without the outline
// being made: the primitives, the outline reference it leaves in the entity and the object
// counter must be those of drawing the whole outline, for every end style (a straight end fills
// the circle of radius 0 at the origin; a drill circle leaves the strip out) and direction, on
// both pictures and both mirror layouts.
TEST_F(BoardDrawingTest, HighlightedLineDrawsAsItsWholeOutline) {
  struct Line {
    double xs, ys, xe, ye, width;
  };
  const Line lines[] = {{10, 10, 40, 10, 2},  {40, 30, 10, 30, 0.5}, {20, 5, 20, 45, 1},
                        {20, 45, 20, 5, 0},   {10, 10, 40, 35, 3},   {40, 10, 12, 33, 1.5},
                        {95, 48, 99, 49, 12}, {0, 0, 1e-7, 30, 1}};
  const struct {
    int endStyle;
    double hole;
  } ends[] = {{clsEntity::END_ROUND, 0},
              {clsEntity::END_SQUARE, 0},
              {clsEntity::END_NONE, 0},
              {clsEntity::END_NONE, 0.4}};
  tree.Add("PCB", "PCB");
  tree.Add("G", "Top проводники", "PCB");
  tree.Add("e", "1", "G");
  Select("G");
  const float k = 1 / 150.f;
  for (const char* layout : {"1", "4"}) {
    view.options.GraphicWindowLayout = QString::fromLatin1(layout);
    BoardPainter p = Painter();
    for (const Line& l : lines) {
      for (const auto& end : ends) {
        for (RecordingSurface* pic : {&top, &bottom}) {
          EntityPtr e = LineEntity(l.xs, l.ys, l.xe, l.ye);
          e->SetLineWidth(l.width);
          e->EndStyle = end.endStyle;
          e->HoleDiam = end.hole;
          e->TreeNodeKey = "e";
          EntityPtr whole = std::make_shared<clsEntity>(*e);
          SCOPED_TRACE(::testing::Message() << layout << " " << l.xs << "," << l.ys << " " << l.xe
                                            << "," << l.ye << " end " << end.endStyle << " hole "
                                            << end.hole << " pic " << pic->Index());
          pic->Clear();
          const int before = ObjectIds().ObjectIdCounter;
          p.DrawSlot(*pic, whole->SlotShapeLAC(), 5, pic->ScaleHeight(), pic->ScaleWidth(), k, 30,
                     700, true, false, false);
          const QVector<DrawOp> wanted = pic->SinceClear();
          const int wantedCount = ObjectIds().ObjectIdCounter - before;
          pic->Clear();
          const int start = ObjectIds().ObjectIdCounter;
          p.DrawEntities({e}, k, 5, *pic, QStringLiteral("Top проводники"), 30, 700);
          const QVector<DrawOp> drawn = pic->SinceClear();
          EXPECT_EQ(ObjectIds().ObjectIdCounter - start, wantedCount);
          EXPECT_EQ((std::array{e->Xpic, e->Ypic, e->Xul, e->Yul, e->Xlr, e->Ylr}),
                    (std::array{whole->Xpic, whole->Ypic, whole->Xul, whole->Yul, whole->Xlr,
                                whole->Ylr}));
          ASSERT_EQ(drawn.size(), wanted.size());
          for (qsizetype i = 0; i < drawn.size(); ++i) {
            const DrawOp &a = drawn[i], &b = wanted[i];
            EXPECT_TRUE(a.kind == b.kind && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 &&
                        a.y2 == b.y2 && a.r == b.r && a.start == b.start && a.end == b.end &&
                        a.color == b.color)
                << "primitive " << i;
          }
        }
      }
    }
  }
}

TEST_F(BoardDrawingTest, OutlineLinesAndArcsDrawnStraightIntoThePictures) {
  EntityPtr full = ArcEntity(50, 25, 10, 0, TwoPi);
  EntityPtr arc = ArcEntity(50, 25, 5, 0.5, 2.0);
  EntityArray outline{LineEntity(0, 0, 100, 0), full, arc};
  Painter().DrawBoardLineAndArcs(outline, 1 / 150.f, 5, true, true, 0, 750);
  EXPECT_EQ(top.OfKind(DrawOp::Circle).size(), 1);
  EXPECT_EQ(bottom.OfKind(DrawOp::Circle).size(), 1);
  ASSERT_EQ(bottom.OfKind(DrawOp::Arc).size(), 1);
  EXPECT_DOUBLE_EQ(bottom.OfKind(DrawOp::Arc)[0].start,
                   Round(MirrorAngle(static_cast<float>(2.0)), 6));
  EXPECT_NEAR(bottom.OfKind(DrawOp::Line)[0].x2, 0, kNear);
  EXPECT_TRUE(top.visible);
  top.Clear();
  Painter().DrawBoardLineAndArcs(outline, 1 / 150.f, 5, false, true, 0, 750);
  EXPECT_TRUE(top.SinceClear().isEmpty());
}

class DrawCompTest : public BoardDrawingTest {
 protected:
  RecordingSurface pic0{0, 3000, 3000}, pic1{1, 3000, 3000};
  QObject libraryWindow;
};

TEST_F(DrawCompTest, FitsTheLargerSpanToNinetyPercentAndCentresIt) {
  ComponentPtr c = Component(1, QStringLiteral("U7"), 10, 20, 30, 30);  // 20 x 10 mm
  c->Checked = false;
  pic1.visible = true;
  DrawComp(view, {c}, 0, true, pic0, pic1, &libraryWindow);
  const auto boxes = pic0.OfKind(DrawOp::Box);
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_NEAR(std::min(boxes[0].x1, boxes[0].x2), 150, 0.5);
  EXPECT_NEAR(std::max(boxes[0].x1, boxes[0].x2), 2850, 0.5);
  EXPECT_NEAR(std::min(boxes[0].y1, boxes[0].y2), 825, 0.5);
  EXPECT_NEAR(std::max(boxes[0].y1, boxes[0].y2), 2175, 0.5);
  EXPECT_TRUE(pic0.visible);
  EXPECT_FALSE(pic1.visible);
  EXPECT_EQ(pic1.clears, 1);
  // The library window was frozen and released, the pointer is back.
  EXPECT_EQ(Doubles().events->releases, 1);
  EXPECT_FALSE(Doubles().events->hourglass);

  // The bottom preview is mirrored: the designator sits at the mirrored centre.
  DrawComp(view, {c}, 0, false, pic0, pic1, &libraryWindow);
  EXPECT_TRUE(pic1.visible);
  EXPECT_FALSE(pic0.visible);
  ASSERT_EQ(pic1.OfKind(DrawOp::Print).size(), 1);
  EXPECT_NEAR(pic1.OfKind(DrawOp::Print)[0].x1, 1500 - 2 * 90 / 2.0, 0.5);
}

TEST_F(DrawCompTest, CoincidentCornersShowTheComponentAtOneMillimetre) {
  ComponentPtr c = Component(1, QStringLiteral("X1"), 5, 5, 5, 5);
  ComponentPtr round = RoundItem(Kind::Comp, 1, 5, 5, 0.25);
  round->X1 = round->X2 = round->X3 = round->X4 = 5;
  round->Y1 = round->Y2 = round->Y3 = round->Y4 = 5;
  DrawComp(view, {c, round}, 0, true, pic0, pic1, &libraryWindow);
  const auto prints = pic0.OfKind(DrawOp::Print);
  ASSERT_EQ(prints.size(), 1);
  EXPECT_NEAR(prints[0].x1 + 90, 1500, 0.5);  // centred
  DrawComp(view, {c, round}, 1, true, pic0, pic1, &libraryWindow);
  ASSERT_EQ(pic0.OfKind(DrawOp::Circle).size(), 1);
  EXPECT_NEAR(pic0.OfKind(DrawOp::Circle)[0].r, 0.25 * 2700, 0.5);  // 1 mm is 2700 twips
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

TEST_F(DrawCompTest, LeavesTheBusyPointerToWhoeverSetIt) {
  Doubles().events->hourglass = true;
  DrawComp(view, {Component(1, "R1", 0, 0, 2, 1)}, 0, true, pic0, pic1, &libraryWindow);
  EXPECT_TRUE(Doubles().events->hourglass);
  EXPECT_EQ(Doubles().events->releases, 0);
}

}  // namespace

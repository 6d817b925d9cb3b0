#include "model/component_outlines.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/test_support.h"
#include "model/board_model.h"
#include "model/final_sorting.h"
#include "model/geometry.h"
#include "shell/load_context.h"
#include "shell/load_state.h"
#include "shell/settings.h"
#include "shell/sinks.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class ComponentOutlinesTest : public ::testing::Test {
 protected:
};

ComponentPtr MakeComp(const QString& refDes, double x, double y, double angle, double side,
                      const QString& id = QString()) {
  auto c = std::make_shared<clsComponentPCB>();
  c->SetIsComp(true);
  c->RefDes = refDes;
  c->CompID = id;
  c->Pad1X = x;
  c->Pad1Y = y;
  c->RotationAng = angle;
  c->SignSide = side;
  return c;
}

// A square pad of the component, placed from its position in the component's own frame the way
// the component itself is placed (library X mirrored on the bottom, turned by side × angle). The
// pads keep their corners as computed on both sides, as an Altium file gives them.
void AddCompPad(ComponentArray& pads, const clsComponentPCB& comp, double lx, double ly,
                double size) {
  const double s = comp.SignSide;
  double x = s * lx + comp.Pad1X, y = ly + comp.Pad1Y;
  RotatePoint(comp.Pad1X, comp.Pad1Y, s * comp.RotationAng, x, y);
  AddPad(Board(), LoadContext(), false, pads, s, false, false, false, size, size, x, y,
         s * comp.RotationAng, true, false, 0.8, comp.RefDes, "1", "N", comp.CompID, false);
}

struct Corner {
  double x, y;
};

// The placed corner 1..4 of a library point, by the component placement rule.
Corner Placed(const clsComponentPCB& c, double lx, double ly) {
  double x = c.SignSide * lx + c.Pad1X, y = ly + c.Pad1Y;
  RotatePoint(c.Pad1X, c.Pad1Y, c.SignSide * c.RotationAng, x, y);
  return {x, y};
}

void ExpectRectangle(const clsComponentPCB& c, double minX, double minY, double maxX, double maxY) {
  constexpr double eps = 1e-9;
  EXPECT_NEAR(c.LibrMinX0, minX, eps);
  EXPECT_NEAR(c.LibrMinY0, minY, eps);
  EXPECT_NEAR(c.LibrMaxX0, maxX, eps);
  EXPECT_NEAR(c.LibrMaxY0, maxY, eps);
  const Corner expected[4] = {Placed(c, minX, maxY), Placed(c, maxX, maxY), Placed(c, maxX, minY),
                              Placed(c, minX, minY)};
  const double xs[4] = {c.X1, c.X2, c.X3, c.X4}, ys[4] = {c.Y1, c.Y2, c.Y3, c.Y4};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(xs[i], expected[i].x, eps) << "corner " << i + 1;
    EXPECT_NEAR(ys[i], expected[i].y, eps) << "corner " << i + 1;
  }
  EXPECT_NEAR(c.Xc, (c.X1 + c.X3) / 2, eps);
  EXPECT_NEAR(c.Yc, (c.Y1 + c.Y3) / 2, eps);
}

}  // namespace

TEST_F(ComponentOutlinesTest, FirstPadIsTheFirstInNaturalOrder) {
  Board().BoardMinX = 5;
  Board().BoardMinY = 2;
  struct Case {
    const char* name;
    PadPositionTable table;
    double x, y;
  } cases[] = {
      {"ordered by number", {{"3", "30", "3"}, {"1", "10", "1"}, {"2", "20", "2"}}, 5, -1},
      {"2 before 10", {{"10", "100", "10"}, {"2", "20", "2"}}, 15, 0},
      {"unnamed pad last", {{"", "99", "99"}, {"2", "20", "2"}, {"1", "10,5", "1.25"}}, 5.5, -0.75},
      {"single row", {{"A", "7", "8"}}, 2, 6},
      {"empty single row", {{"", "", ""}}, -5, -2},
      // Mended: every pad named alike still gives a position shifted like the others.
      {"one name for all", {{"A", "7", "8"}, {"A", "7", "8"}}, 2, 6},
  };
  for (Case& c : cases) {
    double x = -1, y = -1;
    FirstPadPosition(c.table, x, y);
    EXPECT_DOUBLE_EQ(x, c.x) << c.name;
    EXPECT_DOUBLE_EQ(y, c.y) << c.name;
  }
  PadPositionTable none;
  double x = -1, y = -1;
  FirstPadPosition(none, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

// The first pad of a part is found on its names alone, without a table of its pads' texts (a
// part of 200,000 pads held three texts a pad and their keys for it): the row the table's sort
// puts first, or -1 where several pads share the lowest key and the sort must say which.
TEST_F(ComponentOutlinesTest, FirstPadRowIsTheRowTheSortPutsFirst) {
  const struct {
    const char* what;
    QStringList names;
  } cases[] = {
      {"ordered by number", {"3", "1", "2"}},
      {"2 before 10", {"10", "2"}},
      {"unnamed pad last", {"", "2", "1"}},
      {"prefix and suffix", {"B2", "A10", "A9x", "A9"}},
      {"lowest shared", {"2", "1", "3", "1"}},
      {"other name shared", {"2", "1", "2"}},
      {"all alike", {"A", "A"}},
      {"single pad named beyond the key", {"12345678901234567890"}},
  };
  for (const auto& c : cases) {
    PadPositionTable table;
    for (int r = 0; r < c.names.size(); ++r)
      table.push_back({c.names[r], QString::number(r), QStringLiteral("0")});
    const int row = FirstPadRow(static_cast<int>(table.size()), [&c](int r) { return c.names[r]; });
    double x = -1, y = -1;
    FirstPadPosition(table, x, y);
    int sharing = 0;
    for (const QString& name : c.names) sharing += name == table[0][0];
    if (sharing > 1) {
      EXPECT_EQ(row, -1) << c.what;
    } else {
      EXPECT_EQ(row, static_cast<int>(x + Board().BoardMinX)) << c.what;
    }
  }
  EXPECT_EQ(FirstPadRow(0, [](int) { return QString(); }), -1);
  // A single pad is taken without its key: a name too long to key raises nothing.
  EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(ComponentOutlinesTest, RepeatedFirstNameStillGivesPadOne) {
  // Mended: a duplicated first name used to skip to the pad after it ("2").
  PadPositionTable table = {{"2", "20", "0"}, {"1", "10", "0"}, {"3", "30", "0"}, {"1", "10", "0"}};
  double x = 0, y = 0;
  FirstPadPosition(table, x, y);
  EXPECT_DOUBLE_EQ(x, 10);
  EXPECT_EQ(table[0][0], "1");
  EXPECT_EQ(table[2][0], "2");
}

TEST_F(ComponentOutlinesTest, RectangleAroundTwoPadsInBothSidesAndRotations) {
  for (double side : {1.0, -1.0}) {
    for (double angle : {0.0, kPi / 2, kPi / 6, -kPi}) {
      ComponentPtr comp = MakeComp("R1", 10, 20, angle, side);
      ComponentArray pads;
      AddCompPad(pads, *comp, -2.54, 0, 1.6);
      AddCompPad(pads, *comp, 2.54, 0, 1.6);
      ContourFromPads(comp, pads);
      ASSERT_TRUE(comp);
      SCOPED_TRACE(testing::Message() << "side " << side << " angle " << angle);
      ExpectRectangle(*comp, -3.19, -0.65, 3.19, 0.65);
    }
  }
}

TEST_F(ComponentOutlinesTest, BottomRectangleCoversItsAsymmetricPads) {
  // Mended: the box is measured in the component's own (mirrored) frame, so a bottom component
  // whose pads lie to one side gets its rectangle over the pads, not beside them.
  for (double angle : {0.0, kPi / 2}) {
    ComponentPtr comp = MakeComp("U1", 10, 20, angle, -1);
    ComponentArray pads;
    AddCompPad(pads, *comp, 1, 0, 1);
    AddCompPad(pads, *comp, 3, 0, 1);
    AddCompPad(pads, *comp, 3, 1, 1);
    ContourFromPads(comp, pads);
    ASSERT_TRUE(comp);
    ExpectRectangle(*comp, 0.65, -0.35, 3.35, 1.35);
    if (angle == 0) {
      EXPECT_NEAR(comp->X1, 9.35, 1e-9);  // library min X lies at the smaller board X - 0.65
      EXPECT_NEAR(std::min(comp->X1, comp->X2), 6.65, 1e-9);
    }
  }
}

TEST_F(ComponentOutlinesTest, OnlyPadsOfTheSameDesignatorAndIdentifierCount) {
  ComponentPtr comp = MakeComp("R1", 0, 0, 0, 1, "7");
  ComponentArray pads;
  AddCompPad(pads, *comp, -1, 0, 1);
  AddCompPad(pads, *comp, 1, 0, 1);
  ComponentPtr other = MakeComp("R1", 0, 0, 0, 1, "8");
  AddCompPad(pads, *other, 40, 0, 1);
  ContourFromPads(comp, pads);
  ASSERT_TRUE(comp);
  ExpectRectangle(*comp, -1.35, -0.35, 1.35, 0.35);
  ComponentPtr lonely = MakeComp("R9", 0, 0, 0, 1);
  ContourFromPads(lonely, pads);
  EXPECT_FALSE(lonely);
}

TEST_F(ComponentOutlinesTest, ComponentsWithoutPadsAreRemovedAndReported) {
  RecordingStatistics stat;
  stat.SetStat("compscount", "5");
  RecordingStatus status;
  LoadContext ctx;
  ctx.status = &status;
  ctx.statistics = &stat;
  BoardModel& b = Board();
  b.CompsTop = {MakeComp("R1", 0, 0, 0, 1), MakeComp("R2", 5, 0, 0, 1), MakeComp("R3", 9, 0, 0, 1),
                MakeComp("C1", 20, 0, 0, 1)};
  b.CompsBot = {MakeComp("R4", 0, 0, 0, -1)};
  QStringList asked, askedIds{"none"};
  // As the P-CAD reader finds them: by designator.
  const ComponentPadFinder findPads = [&](ComponentArray& top, ComponentArray& bot,
                                          const QStringList& refDes, const QStringList& compIds) {
    asked = refDes;
    askedIds = compIds;
    EXPECT_TRUE(bot.empty());
    AddCompPad(top, *b.CompsTop[0], -1, 0, 1);
    AddCompPad(top, *b.CompsTop[3], 2, 0, 1);
  };
  const QString report =
      FindComponentsWithoutGeometry(b, ctx, findPads, "R1\r\nR2\r\nR3\r\nC1\r\nR4");
  EXPECT_EQ(asked, (QStringList{"R1", "R2", "R3", "C1", "R4"}));
  EXPECT_TRUE(askedIds.isEmpty());
  EXPECT_EQ(report, "R2\r\nR3\r\nR4");
  ASSERT_EQ(b.CompsTop.size(), 2u);
  EXPECT_EQ(b.CompsTop[0]->RefDes, "R1");
  EXPECT_EQ(b.CompsTop[1]->RefDes, "C1");
  // Mended: a side that lost every component is a valid empty array, and the sorts pass.
  EXPECT_TRUE(b.CompsBot.empty());
  EXPECT_EQ(stat.Stat("compscount"), "2");
  EXPECT_EQ(status.history.value(0), "Поиск компонентов без геометрии...");
  QString vias, wires;
  FinalSorting(b, Settings().FindWiresInsideWires, nullptr, vias, wires);
  EXPECT_EQ(b.CompsTop[0]->RefDes, "C1");
}

TEST_F(ComponentOutlinesTest, AltiumPadsAreMatchedByIdentifier) {
  BoardModel& b = Board();
  // Two components share a designator; the identifier tells them apart.
  b.CompsTop = {MakeComp("R1", 0, 0, 0, 1, "11"), MakeComp("R1", 50, 0, 0, 1, "12")};
  QStringList filter;
  // As the Altium reader finds them: by identifier.
  const ComponentPadFinder findPads = [&](ComponentArray& top, ComponentArray&, const QStringList&,
                                          const QStringList& ids) {
    filter = ids;
    AddCompPad(top, *b.CompsTop[1], 0, 0, 1);
  };
  const QString report =
      FindComponentsWithoutGeometry(b, LoadContext(), findPads, "R1\r\nR1", "11\r\n12");
  EXPECT_EQ(filter, (QStringList{"11", "12"}));
  EXPECT_EQ(report, "R1");
  ASSERT_EQ(b.CompsTop.size(), 1u);
  EXPECT_EQ(b.CompsTop[0]->CompID, "12");
  EXPECT_NEAR(b.CompsTop[0]->Xc, 50, 1e-9);
}

TEST_F(ComponentOutlinesTest, OtherSourcesAndEmptyListsFetchNothing) {
  BoardModel& b = Board();
  b.CompsTop = {MakeComp("R1", 0, 0, 0, 1)};
  bool called = false;
  const ComponentPadFinder findPads = [&](ComponentArray&, ComponentArray&, const QStringList&,
                                          const QStringList&) { called = true; };
  EXPECT_EQ(FindComponentsWithoutGeometry(b, LoadContext(), findPads, ""), "");
  EXPECT_FALSE(called);
  EXPECT_EQ(b.CompsTop.size(), 1u);
  // A reader without a pad finder (Expedition): every listed one goes.
  EXPECT_EQ(FindComponentsWithoutGeometry(b, LoadContext(), ComponentPadFinder(), "R1\r\nR7"),
            "R1");
  EXPECT_TRUE(b.CompsTop.empty());
}

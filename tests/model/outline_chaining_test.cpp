#include "model/outline_chaining.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "common/profile_tolerance_by_pairs.h"
#include "common/test_support.h"
#include "model/board_model.h"
#include "model/entity_builders.h"
#include "shell/app_state.h"
#include "shell/vb.h"

namespace {

double LowestEndX(const EntityArray& items) {
  double minX, minY, maxX, maxY, lowX, lowY;
  ProfileExtremity(items, minX, minY, maxX, maxY, lowX, lowY);
  return lowX;
}

// Every loop runs end to start and closes on itself; loops are numbered 0, 1, ... in order.
void ExpectClosedLoops(const EntityArray& items, int loops) {
  int expectedLoop = 0;
  size_t first = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const clsEntity& e = *items[i];
    ASSERT_EQ(e.LoopNumber, expectedLoop) << i;
    const bool last = i + 1 == items.size() || items[i + 1]->LoopNumber != e.LoopNumber;
    if (!last) {
      EXPECT_EQ(items[i + 1]->Xs, e.Xe) << i;
      EXPECT_EQ(items[i + 1]->Ys, e.Ye) << i;
    } else {
      if (!e.IsCircle()) {
        EXPECT_EQ(e.Xe, items[first]->Xs) << i;
        EXPECT_EQ(e.Ye, items[first]->Ys) << i;
      }
      first = i + 1;
      ++expectedLoop;
    }
  }
  EXPECT_EQ(expectedLoop, loops);
}

QString ExpectedFailureMessage() {
  // As recorded: the message routine puts two CR after the colon.
  return QString::fromUtf8(
      "   Не удалось получить профиль ПП. Вероятные причины:\r\r\r\n\r\n"
      "   - контур ПП содержит лишние, иногда совпадающие (сдвоенные), линии;\r\n"
      "   - зазор между несовпадающими концами линий больше самой короткой линии или самой "
      "короткой хорды дуги.\r\n\r\n"
      "   В первом случае, удалите все лишние линии контура.\r\n"
      "   Во втором случае, уменьшите расстояние между несовпадающими концами линий.");
}

class OutlineChainingTest : public ::testing::Test {
 protected:
  void SetUp() override { App().bStopProcess = false; }
};

}  // namespace

TEST_F(OutlineChainingTest, RectangleInAnyOrderAndDirectionBecomesOneClosedLoop) {
  std::mt19937 rng(7);
  for (int run = 0; run < 40; ++run) {
    EntityArray items = RectangleOutline(0, 0, 10, 6);
    std::shuffle(items.begin(), items.end(), rng);
    for (EntityPtr& e : items) {
      if (rng() % 2) {
        std::swap(e->Xs, e->Xe);
        std::swap(e->Ys, e->Ye);
      }
    }
    const EntityArray given = items;
    double tolerance = 0.01;
    ASSERT_TRUE(ProfilesContinuous(items, LowestEndX(items), 0, tolerance)) << run;
    EXPECT_DOUBLE_EQ(tolerance, 5.94);  // 0.99 x the shorter side
    ASSERT_EQ(items.size(), 4u);
    ExpectClosedLoops(items, 1);
    // The loop begins with the first given entity that has an end at X = 0, running downward
    // when it is the left edge, reversed when it is a horizontal edge.
    const clsEntity* head = nullptr;
    for (const EntityPtr& e : given) {
      if (e->Xs == 0 || e->Xe == 0) {
        head = e.get();
        break;
      }
    }
    ASSERT_EQ(items[0].get(), head);
    if (head->Xs == head->Xe) {
      EXPECT_GT(head->Ys, head->Ye);
    }
  }
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
  EXPECT_FALSE(App().bStopProcess);
}

TEST_F(OutlineChainingTest, HorizontalFirstEdgeIsAlwaysReversed) {
  EntityArray items = {LineEntity(10, 6, 0, 6), LineEntity(0, 6, 0, 0), LineEntity(0, 0, 10, 0),
                       LineEntity(10, 0, 10, 6)};
  double tolerance = 0;
  ASSERT_TRUE(ProfilesContinuous(items, 0, 0, tolerance));
  EXPECT_EQ(items[0]->Xs, 0);  // (0, 6) -> (10, 6) reversed: its start was its lowest point
  EXPECT_EQ(items[0]->Xe, 10);
  ExpectClosedLoops(items, 1);
}

TEST_F(OutlineChainingTest, SmallGapIsBridgedAndTheToleranceWrittenBack) {
  // Shortest line 10 mm; the right edge starts 0.3 mm above the end of the bottom edge.
  EntityArray items = {LineEntity(0, 0, 10, 0), LineEntity(10, 0.3, 10, 20),
                       LineEntity(10, 20, 0, 20), LineEntity(0, 20, 0, 0)};
  EXPECT_DOUBLE_EQ(ProfileTolerance(items), 5.0985);
  double tolerance = 0.01;
  ASSERT_TRUE(ProfilesContinuous(items, 0, 0, tolerance));
  EXPECT_DOUBLE_EQ(tolerance, 5.0985);
  ExpectClosedLoops(items, 1);
  EXPECT_FALSE(App().bStopProcess);
}

TEST_F(OutlineChainingTest, EntityTurnedRoundAcrossAGapIsSnappedOntoThePreviousEnd) {
  // The loop runs clockwise from the bottom edge; the top edge, given right to left, misses the
  // left edge by 0.3 mm and is met by its end.
  EntityArray items = {LineEntity(0, 0, 10, 0), LineEntity(10, 0, 10, 20),
                       LineEntity(10, 20, 0.3, 20), LineEntity(0, 20, 0, 0)};
  double tolerance = 0.01;
  ASSERT_TRUE(ProfilesContinuous(items, 0, 0, tolerance));
  EXPECT_EQ(items[2]->Xs, 0);  // (0.3, 20) turned round and set onto the end of the left edge
  EXPECT_EQ(items[2]->Ys, 20);
  EXPECT_EQ(items[2]->Xe, 10);
  ExpectClosedLoops(items, 1);  // no joint stays open
}

TEST_F(OutlineChainingTest, GapTooLargeFailsWithTheMessageAndSetsTheStopFlag) {
  EntityArray items = {LineEntity(0, 0, 10, 0), LineEntity(10, 1.0, 10, 20),
                       LineEntity(10, 20, 0, 20), LineEntity(0, 20, 0, 0)};
  const EntityArray given = items;
  double tolerance = 0.01;
  EXPECT_FALSE(ProfilesContinuous(items, 0, 0, tolerance));
  EXPECT_DOUBLE_EQ(tolerance, 0.99);
  EXPECT_TRUE(App().bStopProcess);
  ASSERT_EQ(Doubles().messages->shown.size(), 1);
  EXPECT_EQ(Doubles().messages->shown[0].text, ExpectedFailureMessage());
  EXPECT_EQ(Doubles().messages->shown[0].style, 48);
  EXPECT_EQ(items, given);  // the order is kept
}

TEST_F(OutlineChainingTest, LoopWhoseFirstOrClosingLineIsDrawnTwiceIsRefusedWithTheMessage) {
  // The loop runs from the left edge down, along the bottom, up the right edge and back along
  // the top. A twin of its first or of its closing line, wherever it stands, is no part of a
  // closed loop: the chaining fails with its message, which names doubled lines, rather than
  // taking the twin into the loop as it closes.
  const struct {
    const char* doubled;
    int line;        // index into the rectangle below
    bool twinFirst;  // the twin stands before all the others
  } cases[] = {{"first line, twin last", 0, false},
               {"first line, twin first", 0, true},
               {"closing line, twin last", 3, false},
               {"closing line, twin first", 3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.doubled);
    Doubles().messages->shown.clear();
    App().bStopProcess = false;
    EntityArray items = {LineEntity(0, 20, 0, 0), LineEntity(0, 0, 10, 0),
                         LineEntity(10, 0, 10, 20), LineEntity(10, 20, 0, 20)};
    const clsEntity& line = *items[size_t(c.line)];
    const EntityPtr twin = LineEntity(line.Xs, line.Ys, line.Xe, line.Ye);
    items.insert(c.twinFirst ? items.begin() : items.end(), twin);
    double tolerance = 0.01;
    EXPECT_FALSE(ProfilesContinuous(items, 0, 0, tolerance));
    EXPECT_TRUE(App().bStopProcess);
    ASSERT_EQ(Doubles().messages->shown.size(), 1);
    EXPECT_EQ(Doubles().messages->shown[0].text, ExpectedFailureMessage());
  }
}

TEST_F(OutlineChainingTest, LinesRetracedIntoALoopOfNoAreaAreRefusedWithTheMessage) {
  // A board 50 x 81.28 mm whose left side is drawn three times, first in the file: the copies
  // chained into a loop of two lines one on the other, which became loop 0 and made the board a
  // cut-out of it; a stray track or arc drawn twice chained into a loop of its own. Each is
  // refused with the chaining's message, as a side drawn twice is; a narrow slot is kept.
  const double h = 81.28;
  auto board = [h] {
    return EntityArray{LineEntity(0, h, 0, 0), LineEntity(0, 0, 50, 0), LineEntity(50, 0, 50, h),
                       LineEntity(50, h, 0, h)};
  };
  auto withFirst = [&](EntityArray copies) {
    EntityArray items = board();
    items.insert(items.begin(), copies.begin(), copies.end());
    return items;
  };
  auto withLast = [&](EntityArray extra) {
    EntityArray items = board();
    items.insert(items.end(), extra.begin(), extra.end());
    return items;
  };
  const struct {
    const char* shape;
    EntityArray items;
    bool refused;
  } cases[] = {
      {"side three times the same way", withFirst({LineEntity(0, h, 0, 0), LineEntity(0, h, 0, 0)}),
       true},
      {"side out, back and out", withFirst({LineEntity(0, 0, 0, h), LineEntity(0, h, 0, 0)}), true},
      {"stray track drawn twice", withLast({LineEntity(5, 5, 20, 5), LineEntity(20, 5, 5, 5)}),
       true},
      {"stray arc drawn twice",
       withLast({ArcEntity(25, 40, 5, 0, 1.5), ArcEntity(25, 40, 5, 0, 1.5)}), true},
      {"slot 0.05 mm wide",
       withLast({LineEntity(10, 10, 30, 10), LineEntity(30, 10, 30, 10.05),
                 LineEntity(30, 10.05, 10, 10.05), LineEntity(10, 10.05, 10, 10)}),
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    Doubles().messages->shown.clear();
    App().bStopProcess = false;
    EntityArray items = c.items;
    double tolerance = 0;
    EXPECT_EQ(ProfilesContinuous(items, 0, 0, tolerance), !c.refused);
    EXPECT_EQ(App().bStopProcess, c.refused);
    if (c.refused) {
      ASSERT_EQ(Doubles().messages->shown.size(), 1);
      EXPECT_EQ(Doubles().messages->shown[0].text, ExpectedFailureMessage());
    } else {
      EXPECT_TRUE(Doubles().messages->shown.isEmpty());
      ExpectClosedLoops(items, 2);
    }
  }
}

TEST_F(OutlineChainingTest, ToleranceOfMinusOneJoinsExactly) {
  EntityArray items = {LineEntity(0, 0, 10, 0), LineEntity(10, 0.001, 10, 20),
                       LineEntity(10, 20, 0, 20), LineEntity(0, 20, 0, 0)};
  double tolerance = -1;
  EXPECT_FALSE(ProfilesContinuous(items, 0, 0, tolerance));
  EXPECT_EQ(tolerance, 0);
}

TEST_F(OutlineChainingTest, FailureClearsAPreviousStopFlagOnlyToSetItAgain) {
  App().bStopProcess = true;
  EntityArray items = RectangleOutline(0, 0, 4, 4);
  double tolerance = 0;
  EXPECT_TRUE(ProfilesContinuous(items, 0, 0, tolerance));
  EXPECT_FALSE(App().bStopProcess);
}

TEST_F(OutlineChainingTest, TextBeforeTheFirstDiscontinuityFailsAtOnce) {
  EntityArray items = RectangleOutline(0, 0, 4, 4);
  auto text = std::make_shared<clsEntity>();
  text->Text = "A";
  items.insert(items.begin() + 1, text);
  double tolerance = 0;
  EXPECT_FALSE(ProfilesContinuous(items, 0, 0, tolerance));
  EXPECT_TRUE(App().bStopProcess);
  ASSERT_EQ(Doubles().messages->shown.size(), 1);
  EXPECT_EQ(Doubles().messages->shown[0].text, ExpectedFailureMessage());
}

TEST_F(OutlineChainingTest, NoEntityAtTheStartXReportsTheErrorThenTheFailure) {
  EntityArray items = RectangleOutline(0, 0, 4, 4);
  double tolerance = 0;
  EXPECT_FALSE(ProfilesContinuous(items, -1, 0, tolerance));
  ASSERT_EQ(Doubles().messages->shown.size(), 2);
  EXPECT_TRUE(Doubles().messages->shown[0].text.startsWith("ProfilesContinuous:\r\r"));
  EXPECT_EQ(Doubles().messages->shown[1].text, ExpectedFailureMessage());
  EXPECT_TRUE(App().bStopProcess);
}

TEST_F(OutlineChainingTest, EntityMatchedByItsEndIsReversedAndAnArcKeepsItsShape) {
  // A 4 x 2 slot: two lines and two half circles, the right one listed against the flow.
  const double pi = std::acos(-1.0);
  EntityArray items = {LineEntity(1, 0, 3, 0), ArcEntity(3, 1, 1, -pi / 2, pi / 2),
                       LineEntity(3, 2, 1, 2), ArcEntity(1, 1, 1, pi / 2, 3 * pi / 2)};
  // Snap the computed arc ends onto the lines.
  items[1]->Xs = 3, items[1]->Ys = 0, items[1]->Xe = 3, items[1]->Ye = 2;
  items[3]->Xs = 1, items[3]->Ys = 2, items[3]->Xe = 1, items[3]->Ye = 0;
  // Reverse the line on top: its end meets the right arc.
  std::swap(items[2]->Xs, items[2]->Xe);
  std::swap(items[2]->Ys, items[2]->Ye);
  const clsEntity right = *items[1];
  double tolerance = 0;
  ASSERT_TRUE(ProfilesContinuous(items, LowestEndX(items), 0, tolerance));
  ExpectClosedLoops(items, 1);
  // The bottom line starts at the lowest end X; being horizontal it is reversed, so the loop runs
  // clockwise and meets the top line by its start, the right arc by its end.
  EXPECT_EQ(items[0]->Xs, 3);
  EXPECT_EQ(items[3]->Xc, 3);
  EXPECT_EQ(items[3]->Xs, 3);
  EXPECT_EQ(items[3]->Ys, 2);
  for (const EntityPtr& e : items) {
    if (e->Rc != 0 && e->Xc == 3) {
      EXPECT_EQ(e->As_rad, right.As_rad);
      EXPECT_EQ(e->Ae_rad, right.Ae_rad);
      EXPECT_EQ(e->Xm, right.Xm);
      EXPECT_EQ(e->Ym, right.Ym);
      EXPECT_EQ(e->Xc, right.Xc);
    }
  }
}

TEST_F(OutlineChainingTest, SeveralLoopsAreNumberedInTheOrderTheyClose) {
  EntityArray outer = RectangleOutline(0, 0, 50, 30);
  EntityArray hole1 = RectangleOutline(5, 5, 10, 10);
  EntityArray hole2 = RectangleOutline(20, 5, 30, 12);
  EntityArray items;
  for (size_t i = 0; i < 4; ++i) {
    items.push_back(hole2[3 - i]);
    items.push_back(outer[i]);
    items.push_back(hole1[(i + 2) % 4]);
  }
  items.insert(items.begin() + 5, CircleEntity(40, 20, 2));
  double tolerance = 0.01;
  ASSERT_TRUE(ProfilesContinuous(items, 0, 0, tolerance));
  ASSERT_EQ(items.size(), 13u);
  ExpectClosedLoops(items, 4);
  // Outer loop first; then the hole whose entity comes first in the given order; the circle
  // last.
  EXPECT_EQ(items[0].get(), outer[0].get());
  EXPECT_EQ(items[4].get(), hole2[3].get());
  EXPECT_EQ(items[8].get(), hole1[2].get());
  EXPECT_TRUE(items[12]->IsCircle());
  EXPECT_EQ(items[12]->LoopNumber, 3);
}

TEST_F(OutlineChainingTest, CircleSurroundingEverythingGoesFirstAsLoopZero) {
  EntityArray items = RectangleOutline(-3, -3, 3, 3);
  items.push_back(CircleEntity(10, 10, 2));
  items.push_back(CircleEntity(0, 0, 20));
  items.push_back(CircleEntity(-10, 10, 2));
  PutOuterOutlineFirst(items);
  ASSERT_TRUE(items[0]->IsCircle());
  EXPECT_EQ(items[0]->Rc, 20);
  EXPECT_TRUE(items[0]->IsCrcleOutline);
  EXPECT_EQ(items[0]->LoopNumber, 0);
  EXPECT_EQ(items[4]->Xc, 10);  // exchanged with the entity that stood at index 0
  EXPECT_EQ(items[4]->LoopNumber, 1);
  EXPECT_EQ(items[6]->LoopNumber, 2);

  double tolerance = 0.01;
  ASSERT_TRUE(ProfilesContinuous(items, -3, 0, tolerance));
  ASSERT_EQ(items.size(), 7u);
  EXPECT_EQ(items[0]->Rc, 20);
  ExpectClosedLoops(items, 4);
  EXPECT_EQ(items[5]->Xc, 10);
  EXPECT_EQ(items[6]->Xc, -10);
}

TEST_F(OutlineChainingTest, RoundBoardOfCirclesOnlyChains) {
  EntityArray items = {CircleEntity(5, 5, 1), CircleEntity(0, 0, 30), CircleEntity(-5, 5, 1)};
  PutOuterOutlineFirst(items);
  double tolerance = 0.01;
  ASSERT_TRUE(ProfilesContinuous(items, 0, 0, tolerance));
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->Rc, 30);
  EXPECT_EQ(items[0]->LoopNumber, 0);
  EXPECT_EQ(items[1]->LoopNumber, 1);
  EXPECT_EQ(items[2]->LoopNumber, 2);

  EntityArray single = {CircleEntity(0, 0, 30)};
  PutOuterOutlineFirst(single);
  EXPECT_TRUE(single[0]->IsCrcleOutline);
  EXPECT_TRUE(ProfilesContinuous(single, 0, 0, tolerance));
}

TEST_F(OutlineChainingTest, CircleThatDoesNotSurroundEverythingChangesNothing) {
  EntityArray items = RectangleOutline(0, 0, 10, 10);
  items.insert(items.begin() + 2,
               CircleEntity(5, 5, 5));  // touches the edges: not strictly outside
  const EntityArray given = items;
  PutOuterOutlineFirst(items);
  EXPECT_EQ(items, given);
  EXPECT_FALSE(items[2]->IsCrcleOutline);
  double tolerance = 0.01;
  ASSERT_TRUE(ProfilesContinuous(items, 0, 0, tolerance));
  EXPECT_EQ(items.back().get(), given[2].get());  // moved behind the chained loop
  EXPECT_EQ(items.back()->LoopNumber, 1);
}

TEST(PointsCoincideTest, ComparesAtFiveDecimals) {
  EXPECT_TRUE(PointsCoincide(0, 0, 0.010004, 0, 0.01));
  EXPECT_FALSE(PointsCoincide(0, 0, 0.010006, 0, 0.01));
  EXPECT_TRUE(PointsCoincide(1, 1, 1.000004, 1, 0));
  EXPECT_FALSE(PointsCoincide(1, 1, 1.00001, 1, 0));
  EXPECT_TRUE(PointsCoincide(0, 0, 3, 4, 5));
}

TEST(ProfileToleranceTest, FollowsTheGapAndTheShortestSegment) {
  struct Case {
    double gap;
    double expected;
  };
  // Shortest line 10: no gap gives 0.99 x 10; up to 0.6 the mean; above it 0.99 x gap.
  const Case cases[] = {{0, 9.9}, {0.3, 5.0985}, {0.6, 5.247}, {1.0, 0.99}, {12, 9.9}};
  for (const Case& c : cases) {
    EntityArray items = {LineEntity(0, 0, 10, 0), LineEntity(10, c.gap, 10, 30),
                         LineEntity(10, 30, 0, 30), LineEntity(0, 30, 0, 0)};
    if (c.gap >= 10) items[1] = LineEntity(10 + c.gap, 0, 10 + c.gap, 30);
    EXPECT_DOUBLE_EQ(ProfileTolerance(items), c.expected) << c.gap;
  }
  EXPECT_EQ(ProfileTolerance({}), 0);
  EXPECT_EQ(ProfileTolerance({CircleEntity(0, 0, 1)}), 0);
}

TEST(ProfileToleranceTest, FindsTheSmallestGapOfAnyTwoEntities) {
  // Compared with every pair taken one by one, on scattered segments; some of them repeated, as
  // a file may list a segment many times, and some of no length.
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> coord(0, 100);
  for (int run = 0; run < 30; ++run) {
    EntityArray items;
    const int n = 2 + run * 3;
    for (int i = 0; i < n; ++i) {
      const double x = coord(rng), y = coord(rng);
      items.push_back(LineEntity(x, y, x + coord(rng) / 10 + 0.5, y + coord(rng) / 10));
      if (i % 5 == 0) items.push_back(LineEntity(items.back()->Xe, items.back()->Ye, x, y + 3));
      if (run % 3 == 1 && i % 4 == 0)
        for (int copy = 0; copy < 3; ++copy)
          items.push_back(std::make_shared<clsEntity>(*items[rng() % items.size()]));
      if (run % 3 == 2 && i % 6 == 0) items.push_back(LineEntity(x, y, x, y));
    }
    std::shuffle(items.begin(), items.end(), rng);
    EXPECT_EQ(ProfileTolerance(items), ProfileToleranceByPairs(items)) << run;
  }
  // One segment listed many times: its length is the gap between copies and the shortest.
  EntityArray same;
  for (int copy = 0; copy < 5; ++copy) same.push_back(LineEntity(0, 0, 3, 4));
  EXPECT_EQ(ProfileTolerance(same), 4.95);
  EXPECT_EQ(ProfileTolerance({LineEntity(0, 0, 3, 4)}), 4.95);
}

TEST_F(OutlineChainingTest, ExtremityCountsArcsAndCirclesAndKeepsTheLowestEndsApart) {
  const double pi = std::acos(-1.0);
  // An arc bulging left below its ends, a line and a circle.
  EntityArray items = {ArcEntity(5, 5, 2, pi / 2, 3 * pi / 2), LineEntity(5, 3, 9, 8),
                       CircleEntity(20, 4, 1)};
  double minX, minY, maxX, maxY, lowX, lowY;
  ProfileExtremity(items, minX, minY, maxX, maxY, lowX, lowY);
  EXPECT_NEAR(minX, 3, 1e-12);  // the arc's leftmost point
  EXPECT_NEAR(minY, 3, 1e-12);
  EXPECT_NEAR(maxX, 21, 1e-12);  // the circle's right side
  EXPECT_NEAR(maxY, 8, 1e-12);
  EXPECT_NEAR(lowX, 5, 1e-12);  // the lowest end X: ends only
  EXPECT_NEAR(lowY, 3, 1e-12);

  ProfileExtremity({}, minX, minY, maxX, maxY, lowX, lowY);
  EXPECT_EQ(minX, 0);
  EXPECT_EQ(maxY, 0);
  EXPECT_EQ(lowX, 0);
}

TEST_F(OutlineChainingTest, OriginShiftPutsTheLowerLeftCornerAtZero) {
  const double pi = std::acos(-1.0);
  BoardModel& b = Board();
  b.BoardLAC = {LineEntity(105, 60, 140, 60), LineEntity(140, 60, 140, 90),
                LineEntity(140, 90, 105, 90), ArcEntity(105, 75, 15, pi / 2, 3 * pi / 2),
                CircleEntity(120, 75, 3)};
  double lowX, lowY;
  ProfileExtremity(b.BoardLAC, b.BoardMinX, b.BoardMinY, b.BoardMaxX, b.BoardMaxY, lowX, lowY);
  ASSERT_NEAR(b.BoardMinX, 90, 1e-9);
  auto text = std::make_shared<clsEntity>();
  text->Text = "T";
  text->Xt = 110;
  text->Yt = 70;
  b.BoardLAC.push_back(text);
  ShiftBoardOutlineToOrigin();
  // The extents keep their source values; the outline now spans (0, 0) .. (max - min).
  EXPECT_NEAR(b.BoardMinX, 90, 1e-9);
  double minX, minY, maxX, maxY, lx, ly;
  ProfileExtremity(b.BoardLAC, minX, minY, maxX, maxY, lx, ly);
  EXPECT_NEAR(minX, 0, 1e-9);
  EXPECT_NEAR(minY, 0, 1e-9);
  EXPECT_NEAR(maxX, b.BoardMaxX - b.BoardMinX, 1e-9);
  EXPECT_NEAR(maxY, b.BoardMaxY - b.BoardMinY, 1e-9);
  const clsEntity& arc = *b.BoardLAC[3];
  EXPECT_NEAR(arc.Xc, 15, 1e-9);
  EXPECT_NEAR(arc.Yc, 15, 1e-9);
  EXPECT_NEAR(arc.Xm, 0, 1e-9);
  EXPECT_EQ(arc.Rc, 15);
  EXPECT_NEAR(b.BoardLAC[4]->Xc, 30, 1e-9);
  EXPECT_NEAR(b.BoardLAC[5]->Xt, 20, 1e-9);
  EXPECT_NEAR(b.BoardLAC[5]->Yt, 10, 1e-9);
  // The chaining starts from the lowest end X shifted the same way.
  b.BoardLAC.pop_back();
  double tolerance = 0.01;
  EXPECT_TRUE(ProfilesContinuous(b.BoardLAC, lowX - b.BoardMinX, 0, tolerance));
  EXPECT_EQ(b.BoardLAC[0]->Xs, 50);  // the bottom line, reversed
  ExpectClosedLoops(b.BoardLAC, 2);  // the outline, then the circle
}

TEST_F(OutlineChainingTest, PolygonContoursAreChainedWithTheirOwnTolerance) {
  EntityArray contour = {LineEntity(4, 0, 4, 3), LineEntity(0, 3, 0, 0), LineEntity(0, 0, 4, 0),
                         LineEntity(0, 3, 4, 3)};
  PolygonArray polygons = {nullptr, std::make_shared<clsPolygon>()};
  polygons[1]->SetPolyLAC(contour);
  polygons.push_back(std::make_shared<clsPolygon>());  // empty contour: nothing to chain
  NormalizePolygonContours(polygons);
  const EntityArray chained = polygons[1]->PolyLAC();
  ASSERT_EQ(chained.size(), 4u);
  ExpectClosedLoops(chained, 1);
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
  EXPECT_TRUE(polygons[2]->PolyLAC().empty());
}

namespace {

// The plain chaining, entity by entity with a linear search of the working list, to check the
// indexed chaining against. Takes lines, arcs and circles only.
bool ReferenceChaining(EntityArray& items, double startX, double tol) {
  const bool outer = !items.empty() && items[0]->IsCrcleOutline && items[0]->IsCircle();
  EntityArray work, circles;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i]->IsCircle() && !(i == 0 && outer)) {
      circles.push_back(items[i]);
    } else {
      work.push_back(items[i]);
    }
  }
  const size_t n1 = work.size();
  EntityArray result;
  int loop = 0;
  size_t loopStart = 0;
  if (outer) {
    result.push_back(work[0]);
    work.erase(work.begin());
    result[0]->LoopNumber = 0;
    loop = 1;
    loopStart = 1;
  } else {
    auto it = std::find_if(work.begin(), work.end(),
                           [&](const EntityPtr& e) { return e->Xs == startX || e->Xe == startX; });
    if (it == work.end()) return false;
    EntityPtr e = *it;
    work.erase(it);
    e->LoopNumber = 0;
    double a, b, c, d;
    e->BoundRect(a, b, c, d);
    if (b >= e->Ys) {
      std::swap(e->Xs, e->Xe);
      std::swap(e->Ys, e->Ye);
    }
    result.push_back(e);
  }
  if (!(outer && n1 == 1)) {
    do {
      if (loopStart > 0) {
        if (work.empty()) return false;
        work[0]->LoopNumber = loop;
        result.push_back(work[0]);
        work.erase(work.begin());
      }
      for (size_t k = loopStart;; ++k) {
        if (k >= result.size()) return false;
        clsEntity& ek = *result[k];
        if (PointsCoincide(ek.Xe, ek.Ye, result[loopStart]->Xs, result[loopStart]->Ys, tol)) {
          ek.Xe = result[loopStart]->Xs;
          ek.Ye = result[loopStart]->Ys;
          loopStart = result.size();
          break;
        }
        for (size_t j = 0; j < work.size(); ++j) {
          clsEntity& c = *work[j];
          const bool byStart = PointsCoincide(c.Xs, c.Ys, ek.Xe, ek.Ye, tol);
          if (!byStart && !PointsCoincide(c.Xe, c.Ye, ek.Xe, ek.Ye, tol)) continue;
          if (!byStart) {
            std::swap(c.Xs, c.Xe);
            std::swap(c.Ys, c.Ye);
          }
          c.Xs = ek.Xe;  // snapped onto the previous end, whichever end met it
          c.Ys = ek.Ye;
          c.LoopNumber = loop;
          result.push_back(work[j]);
          work.erase(work.begin() + j);
          break;
        }
      }
      ++loop;
    } while (result.size() < n1);
  }
  for (const EntityPtr& c : circles) c->LoopNumber = loop++;
  result.insert(result.end(), circles.begin(), circles.end());
  items = result;
  return true;
}

EntityArray DeepCopy(const EntityArray& items) {
  EntityArray copy;
  for (const EntityPtr& e : items) copy.push_back(std::make_shared<clsEntity>(*e));
  return copy;
}

// Closed polygons with jittered joints, some sharing a corner, some segments duplicated, some
// circles, shuffled and turned at random.
EntityArray RandomOutline(std::mt19937& rng) {
  std::uniform_real_distribution<double> unit(0, 1);
  EntityArray items;
  const int loops = 1 + rng() % 4;
  for (int l = 0; l < loops; ++l) {
    const double cx = 100 * l, cy = 50 * (l % 2), r = 20 + 10 * unit(rng);
    const int sides = 3 + rng() % 12;
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < sides; ++i) {
      const double a = 2 * std::acos(-1.0) * (i + 0.3 * unit(rng)) / sides;
      pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    if (l == 1 && rng() % 2) pts[0] = {items[0]->Xs, items[0]->Ys};  // touching the first loop
    for (int i = 0; i < sides; ++i) {
      const auto [x0, y0] = pts[i];
      const auto [x1, y1] = pts[(i + 1) % sides];
      const double jitter = rng() % 3 == 0 ? 0.2 * unit(rng) : 0;
      items.push_back(LineEntity(x0 + jitter, y0, x1, y1));
    }
    if (rng() % 5 == 0) items.push_back(DeepCopy({items.back()})[0]);  // a doubled line
    if (rng() % 3 == 0) items.push_back(CircleEntity(cx, cy, 2));
  }
  std::shuffle(items.begin(), items.end(), rng);
  for (EntityPtr& e : items) {
    if (rng() % 2) {
      std::swap(e->Xs, e->Xe);
      std::swap(e->Ys, e->Ye);
    }
  }
  return items;
}

}  // namespace

TEST_F(OutlineChainingTest, IndexedChainingGivesTheResultsOfThePlainSearch) {
  std::mt19937 rng(2026);
  int succeeded = 0;
  for (int run = 0; run < 300; ++run) {
    EntityArray fast = RandomOutline(rng);
    EntityArray plain = DeepCopy(fast);
    double tolerance = 0.01;
    const double startX = LowestEndX(fast);
    const bool ok = ProfilesContinuous(fast, startX, 0, tolerance);
    ASSERT_EQ(ReferenceChaining(plain, startX, ProfileTolerance(plain)), ok) << run;
    if (!ok) continue;
    ++succeeded;
    ASSERT_EQ(fast.size(), plain.size()) << run;
    for (size_t i = 0; i < fast.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "run " << run << " entity " << i);
      EXPECT_EQ(fast[i]->ItemId, plain[i]->ItemId);
      EXPECT_EQ(fast[i]->LoopNumber, plain[i]->LoopNumber);
      EXPECT_EQ(fast[i]->Xs, plain[i]->Xs);
      EXPECT_EQ(fast[i]->Ys, plain[i]->Ys);
      EXPECT_EQ(fast[i]->Xe, plain[i]->Xe);
      EXPECT_EQ(fast[i]->Ye, plain[i]->Ye);
    }
  }
  EXPECT_GT(succeeded, 100);
  EXPECT_LT(succeeded, 300);  // failures are compared too
}

#include "platform/cad_standin/profiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/operation_poll.h"

namespace {

void Rect(QVector<ProfileCurve>& c, double x0, double y0, double x1, double y1) {
  c << ProfileCurve::Line({x0, y0}, {x1, y0}) << ProfileCurve::Line({x1, y0}, {x1, y1})
    << ProfileCurve::Line({x0, y1}, {x1, y1})  // drawn the other way round
    << ProfileCurve::Line({x0, y1}, {x0, y0});
}

}  // namespace

TEST(Profiles, FindsLoopsAndTheRegionsTheyBound) {
  QVector<ProfileCurve> c;
  Rect(c, 0, 0, 100, 60);                  // board outline
  c << ProfileCurve::Circle({20, 20}, 5);  // hole
  // A slot of two lines and two half circles, curves out of chain order.
  c << ProfileCurve::Line({50, 30}, {70, 30}) << ProfileCurve::Line({70, 40}, {50, 40})
    << ProfileCurve::Arc({50, 35}, {50, 40}, {50, 30}, false)
    << ProfileCurve::Arc({70, 35}, {70, 30}, {70, 40}, false);
  // An open chain and a branch close nothing.
  c << ProfileCurve::Line({110, 0}, {120, 0}) << ProfileCurve::Line({120, 0}, {120, 10});
  const Profiles p = FindProfiles(c, 1e-6);
  ASSERT_EQ(p.loops.size(), 3);
  EXPECT_NEAR(p.loops[0].area, 6000, 1e-6);
  EXPECT_NEAR(p.loops[1].area, M_PI * 25, 0.2);
  EXPECT_NEAR(p.loops[2].area, 200 + M_PI * 25, 0.2);
  EXPECT_EQ(p.loops[2].curves.size(), 4);
  EXPECT_EQ(p.loops[1].parent, 0);
  EXPECT_EQ(p.loops[2].parent, 0);
  EXPECT_EQ(p.regions[0].holes, (QVector<int>{1, 2}));

  struct Pick {
    QPointF at;
    int region;
  };
  for (const Pick& k : {Pick{{5, 5}, 0}, Pick{{20, 20}, 1}, Pick{{46, 35}, 2}, Pick{{60, 35}, 2},
                        Pick{{-1, 5}, -1}, Pick{{115, 5}, -1}})
    EXPECT_EQ(p.RegionAt(k.at), k.region) << k.at.x() << "," << k.at.y();
  EXPECT_EQ(p.LoopThrough({100, 30}, 1e-6), 0);
  EXPECT_EQ(p.LoopThrough({25, 20}, 1e-3), 1);
  EXPECT_EQ(p.LoopThrough({50, 50}, 1e-3), -1);
  EXPECT_EQ(p.RegionOutlines(0).size(), 3);
}

TEST(Profiles, BranchedOrOpenOutlinesCloseNothing) {
  QVector<ProfileCurve> c;
  Rect(c, 0, 0, 10, 10);
  c.removeLast();
  EXPECT_TRUE(FindProfiles(c, 1e-6).empty()) << "one side missing";
  Rect(c, 0, 0, 10, 10);  // now a closed square plus a three-sided duplicate: ends meet thrice
  EXPECT_TRUE(FindProfiles(c, 1e-6).empty());
  QVector<ProfileCurve> gap;
  Rect(gap, 0, 0, 10, 10);
  gap[1].end = {10, 10.001};
  EXPECT_TRUE(FindProfiles(gap, 1e-6).empty());
  EXPECT_EQ(FindProfiles(gap, 1e-2).loops.size(), 1) << "ends within the tolerance meet";
}

// Curves that touch or branch close nothing of their own, but where regions are formed (as
// Inventor and CATIA do) they bound the areas they enclose: outlines side by side, outlines
// meeting at a corner, a line across a loop; a line that ends open bounds nothing.
TEST(Profiles, TouchingOrBranchingCurvesFormTheAreasTheyEncloseWhenAsked) {
  const struct {
    const char* what;
    std::function<void(QVector<ProfileCurve>&)> draw;
    QVector<double> areas;  // of the formed areas, smallest first
  } cases[] = {
      {"three outlines side by side",
       [](QVector<ProfileCurve>& c) {
         for (int i = 0; i < 3; ++i) Rect(c, i, 0, i + 1, 0.5);
       },
       {0.5, 0.5, 0.5}},
      {"two outlines meeting at a corner",
       [](QVector<ProfileCurve>& c) {
         Rect(c, 0, 0, 1, 1);
         Rect(c, 1, 1, 3, 2);
       },
       {1, 2}},
      {"a square and its diagonal",
       [](QVector<ProfileCurve>& c) {
         Rect(c, 0, 0, 2, 2);
         c << ProfileCurve::Line({0, 0}, {2, 2});
       },
       {2, 2}},
      {"a square with a line ending open at its corner",
       [](QVector<ProfileCurve>& c) {
         Rect(c, 0, 0, 2, 2);
         c << ProfileCurve::Line({2, 2}, {3, 4});
       },
       {4}},
      {"a half disc on a square's side",
       [](QVector<ProfileCurve>& c) {
         Rect(c, 0, 0, 2, 2);
         c << ProfileCurve::Arc({1, 2}, {2, 2}, {0, 2}, false);
       },
       {M_PI / 2, 4}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    QVector<ProfileCurve> c;
    k.draw(c);
    EXPECT_TRUE(FindProfiles(c, 1e-6).empty());
    const Profiles p = FindProfiles(c, 1e-6, true);
    QVector<double> areas;
    for (const ProfileLoop& loop : p.loops) {
      areas << loop.area;
      EXPECT_EQ(loop.parent, -1);
      EXPECT_EQ(loop.formedGroup, 0);
      EXPECT_FALSE(loop.curves.isEmpty());
    }
    std::sort(areas.begin(), areas.end());
    ASSERT_EQ(areas.size(), k.areas.size());
    for (int i = 0; i < areas.size(); ++i) EXPECT_NEAR(areas[i], k.areas[i], 0.01);
  }
  // Formed areas inside a loop of its own are its holes; a loop that closes alone is as before.
  QVector<ProfileCurve> c;
  Rect(c, -10, -10, 10, 10);
  Rect(c, 0, 0, 1, 1);
  Rect(c, 1, 0, 2, 1);
  c << ProfileCurve::Circle({-5, -5}, 1);
  const Profiles p = FindProfiles(c, 1e-6, true);
  ASSERT_EQ(p.loops.size(), 4);
  EXPECT_NEAR(p.loops[0].area, 400, 1e-9);
  EXPECT_EQ(p.loops[0].formedGroup, -1);
  EXPECT_EQ(p.regions[0].holes, (QVector<int>{1, 2, 3}));
  EXPECT_EQ(p.loops[1].formedGroup, -1);  // the circle
  const int left = p.RegionAt({0.5, 0.5}), right = p.RegionAt({1.5, 0.5});
  EXPECT_TRUE((left == 2 && right == 3) || (left == 3 && right == 2)) << left << " " << right;
}

// A loop that another curve ends on midway or crosses closes by itself where regions are not
// formed (SolidWorks' way); where they are, it is split where they meet, as Inventor and CATIA
// split it: each piece an area of its own, none a hole in another.
TEST(Profiles, CurvesEndingOnOrCrossingALoopSplitItWhenAsked) {
  const struct {
    const char* what;
    std::function<void(QVector<ProfileCurve>&)> draw;
    int loopsAlone;         // loops found without forming regions
    QVector<double> areas;  // of the formed areas, smallest first
  } cases[] = {
      {"a chord across a square, ending midway on two sides",
       [](QVector<ProfileCurve>& c) {
         Rect(c, 0, 0, 4, 2);
         c << ProfileCurve::Line({1, 0}, {1, 2});
       },
       1,
       {2, 6}},
      {"a line crossing a square, its ends outside",
       [](QVector<ProfileCurve>& c) {
         Rect(c, 0, 0, 4, 2);
         c << ProfileCurve::Line({3, -1}, {3, 3});
       },
       1,
       {2, 6}},
      {"two overlapping squares",
       [](QVector<ProfileCurve>& c) {
         Rect(c, 0, 0, 2, 2);
         Rect(c, 1, 1, 3, 3);
       },
       2,
       {1, 3, 3}},
      {"a circle across a square's side",
       [](QVector<ProfileCurve>& c) {
         Rect(c, 0, 0, 4, 4);
         c << ProfileCurve::Circle({4, 2}, 1);
       },
       2,
       {M_PI / 2, M_PI / 2, 16 - M_PI / 2}},
      {"two strokes crossing, each a slot of two lines and two half circles",
       [](QVector<ProfileCurve>& c) {
         c << ProfileCurve::Line({0, -0.5}, {4, -0.5}) << ProfileCurve::Line({4, 0.5}, {0, 0.5})
           << ProfileCurve::Arc({4, 0}, {4, -0.5}, {4, 0.5}, false)
           << ProfileCurve::Arc({0, 0}, {0, 0.5}, {0, -0.5}, false);
         c << ProfileCurve::Line({2.5, -2}, {2.5, 2}) << ProfileCurve::Line({1.5, 2}, {1.5, -2})
           << ProfileCurve::Arc({2, 2}, {2.5, 2}, {1.5, 2}, false)
           << ProfileCurve::Arc({2, -2}, {1.5, -2}, {2.5, -2}, false);
       },
       2,
       {1, 1.5 + M_PI / 8, 1.5 + M_PI / 8, 1.5 + M_PI / 8, 1.5 + M_PI / 8}},
      // (its signed area is 0: taken whole it bounded no material)
      {"a bow-tie outline crossing itself, its two lobes",
       [](QVector<ProfileCurve>& c) {
         c << ProfileCurve::Line({0, 0}, {4, 2}) << ProfileCurve::Line({4, 2}, {4, 0})
           << ProfileCurve::Line({4, 0}, {0, 2}) << ProfileCurve::Line({0, 2}, {0, 0});
       },
       1,
       {2, 2}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    QVector<ProfileCurve> c;
    k.draw(c);
    EXPECT_EQ(FindProfiles(c, 1e-6).loops.size(), k.loopsAlone);
    const Profiles p = FindProfiles(c, 1e-6, true);
    QVector<double> areas;
    for (const ProfileLoop& loop : p.loops) {
      areas << loop.area;
      EXPECT_EQ(loop.parent, -1);
      EXPECT_EQ(loop.formedGroup, 0);
    }
    std::sort(areas.begin(), areas.end());
    ASSERT_EQ(areas.size(), k.areas.size());
    for (int i = 0; i < areas.size(); ++i) EXPECT_NEAR(areas[i], k.areas[i], 0.01);
  }
}

// A sketch of many curves takes the stand-ins seconds: the search asks the running job as it
// goes, and a stop ends it at the first question, long before its last curve, with no loops.
// Going on changes nothing of what is found; a sketch of a few curves never asks.
TEST(Profiles, AStopOfTheJobEndsTheSearchOfALargeSketchAtItsFirstQuestion) {
  QVector<ProfileCurve> large;
  for (int i = 0; i < 1100; ++i) Rect(large, i * 2, 0, i * 2 + 1, 1);  // 4,400 curves
  QVector<ProfileCurve> small;
  Rect(small, 0, 0, 10, 10);
  struct Case {
    const char* what;
    const QVector<ProfileCurve>& curves;
    bool stop;
    int loops;  // -1: interrupted
    bool asked;
  };
  const Case cases[] = {
      {"large sketch, stopped", large, true, -1, true},
      {"large sketch, going on", large, false, 1100, true},
      {"small sketch, stop asked for", small, true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool regions : {false, true}) {
      int questions = 0;
      OperationPoll poll([&] {
        ++questions;
        return c.stop;
      });
      const Profiles p = FindProfiles(c.curves, 1e-6, regions, &poll);
      EXPECT_EQ(p.interrupted, c.loops < 0);
      EXPECT_EQ(p.loops.size(), std::max(c.loops, 0));
      EXPECT_EQ(p.regions.size(), std::max(c.loops, 0));
      EXPECT_EQ(questions > 0, c.asked);
      if (c.stop) {
        EXPECT_LE(questions, 1);
      } else {
        EXPECT_EQ(p.loops.size(), FindProfiles(c.curves, 1e-6, regions).loops.size());
      }
    }
  }
}

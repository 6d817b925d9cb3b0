#include "platform/cad_standin/profiles.h"

#include <gtest/gtest.h>

#include <cmath>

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

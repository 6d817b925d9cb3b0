// Where a loop of a board outline crosses or touches itself: outlines of lines and arcs, with
// cut-outs, drawn either way round, and runs that are no loop.

#include "model/outline_crossing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "model/entity_builders.h"

namespace {

// The entities numbered as one loop.
EntityArray Loop(EntityArray entities, int number) {
  for (const EntityPtr& e : entities) e->LoopNumber = number;
  return entities;
}

EntityArray Lines(std::initializer_list<QPointF> points, int number) {
  EntityArray out;
  const QPointF* p = points.begin();
  for (size_t i = 0; i < points.size(); ++i) {
    const QPointF a = p[i], b = p[(i + 1) % points.size()];
    out.push_back(LineEntity(a.x(), a.y(), b.x(), b.y()));
  }
  return Loop(out, number);
}

EntityArray Join(std::initializer_list<EntityArray> loops) {
  EntityArray out;
  for (const EntityArray& l : loops) out.insert(out.end(), l.begin(), l.end());
  return out;
}

TEST(OutlineSelfCrossing, FindsTheLoopThatCrossesOrTouchesItself) {
  struct Case {
    const char* what;
    std::function<EntityArray()> outline;
    std::vector<QPointF> at;  // where it may be found; none: nowhere
  };
  const EntityArray board = Lines({{0, 0}, {40, 0}, {40, 30}, {0, 30}}, 1);
  const Case cases[] = {
      {"a rectangle", [&] { return board; }, {}},
      {"a bow-tie",
       [] {
         return Lines({{0, 0}, {40, 30}, {40, 0}, {0, 30}}, 1);
       },
       {{20, 15}}},
      {"a figure eight through one corner",
       [] {
         return Lines({{0, 0}, {10, 10}, {20, 0}, {20, 20}, {10, 10}, {0, 20}}, 1);
       },
       {{10, 10}}},
      {"a corner on the far side (a loop pinched shut)",
       [] {
         return Lines({{0, 0}, {20, 0}, {20, 20}, {10, 0}, {0, 20}}, 1);
       },
       {{10, 0}}},
      {"a rectangle with a bow-tie cut-out",
       [&] {
         return Join({board, Lines({{5, 5}, {15, 15}, {15, 5}, {5, 15}}, 2)});
       },
       {{10, 10}}},
      {"a rectangle with a square and a round cut-out",
       [&] {
         EntityArray circle{CircleEntity(30, 15, 4)};
         return Join({board, Lines({{5, 5}, {15, 5}, {15, 15}, {5, 15}}, 2), Loop(circle, 3)});
       },
       {}},
      // The round corner keeps clear of the straight sides it joins, though their ends miss
      // each other by a hundredth of a micrometre (as a real board's rounded cut-out does); the
      // arc's segments are followed whichever way it is stored.
      {"rounded corners, one arc stored reversed",
       [] {
         EntityArray e = {LineEntity(5, 0, 35.00001, 0), ArcEntity(35, 5, 5, -M_PI / 2, 0),
                          LineEntity(40, 5, 40, 30),     LineEntity(40, 30, 0, 30),
                          LineEntity(0, 30, 0, 5),       ArcEntity(5, 5, 5, M_PI, 1.5 * M_PI)};
         std::swap(e[5]->Xs, e[5]->Xe);
         std::swap(e[5]->Ys, e[5]->Ye);
         return Loop(e, 1);
       },
       {}},
      // An arc bulging out over the other three sides crosses each.
      {"an arc across the far side",
       [] {
         const double r = std::sqrt(250.0), a = M_PI / 2 + std::atan2(5.0, 15.0);
         return Loop({LineEntity(0, 30, 20, 30), LineEntity(20, 30, 20, 0), LineEntity(20, 0, 0, 0),
                      ArcEntity(5, 15, r, -a, a)},
                     1);
       },
       {{10, 0}, {20, 10}, {20, 20}, {10, 30}}},
      {"lines stored the other way round",
       [] {
         EntityArray e = Lines({{0, 0}, {40, 30}, {40, 0}, {0, 30}}, 1);
         for (size_t i : {0u, 2u}) {
           std::swap(e[i]->Xs, e[i]->Xe);
           std::swap(e[i]->Ys, e[i]->Ye);
         }
         return e;
       },
       {{20, 15}}},
      // Lines that do not join end to end are no loop: drawing them fails and says so.
      {"crossing lines that do not join",
       [] {
         return Loop({LineEntity(0, 0, 40, 30), LineEntity(0, 30, 40, 0), LineEntity(5, 5, 6, 6)},
                     1);
       },
       {}},
      {"a bow-tie left unchecked",
       [] {
         EntityArray e = Lines({{0, 0}, {40, 30}, {40, 0}, {0, 30}}, 1);
         for (const EntityPtr& x : e) x->Checked = false;
         return e;
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<QPointF> at = OutlineSelfCrossing(c.outline(), 0.001);
    ASSERT_EQ(at.has_value(), !c.at.empty());
    // (an arc's segments cross within their sagitta of the arc)
    if (at) {
      EXPECT_TRUE(std::any_of(
          c.at.cbegin(), c.at.cend(),
          [&](QPointF p) { return std::hypot(p.x() - at->x(), p.y() - at->y()) < 0.01; }))
          << at->x() << " " << at->y();
    }
  }
}

}  // namespace

TEST(LoopsOfTouchingContour, SplitsLobesMeetingAtAVertexAndKeepsEveryOtherContour) {
  // A pour of 0.27 x 0.09 mm as a real board has it: two lobes meeting at one corner, run as one
  // loop through it twice. It is grown as its two loops, each closed; a loop that touches nothing,
  // a bow-tie through a vertex (its lobes run opposite ways), a region whose cut-out is reached
  // along a seam drawn there and back, and an outline with a cut-out as its own loop stay as they
  // are.
  const double a = 0.135, b = 0.045;
  const struct {
    const char* contour;
    EntityArray items;
    size_t loops;
  } cases[] = {
      {"two lobes at a corner",
       Lines({{0, 0}, {a, 0}, {a, b}, {2 * a, b}, {2 * a, 2 * b}, {a, 2 * b}, {a, b}, {0, b}}, 0),
       2},
      {"three lobes in a row",
       Lines({{0, 0},
              {a, 0},
              {a, b},
              {2 * a, b},
              {2 * a, 2 * b},
              {3 * a, 2 * b},
              {3 * a, 3 * b},
              {2 * a, 3 * b},
              {2 * a, 2 * b},
              {a, 2 * b},
              {a, b},
              {0, b}},
             0),
       3},
      {"a rectangle", Lines({{0, 0}, {a, 0}, {a, b}, {0, b}}, 0), 1},
      {"a bow-tie through a vertex",
       Lines({{0, 0}, {a, b}, {2 * a, 2 * b}, {2 * a, 0}, {a, b}, {0, 2 * b}}, 0), 1},
      {"a cut-out along a seam",
       Lines({{0, 0},
              {10, 0},
              {10, 10},
              {0, 10},
              {0, 5},
              {3, 5},
              {3, 7},
              {7, 7},
              {7, 3},
              {3, 3},
              {3, 5},
              {0, 5}},
             0),
       1},
      {"an outline and its cut-out",
       Join({Lines({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0),
             Lines({{3, 3}, {3, 7}, {7, 7}, {7, 3}}, 1)}),
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.contour);
    const std::vector<EntityArray> loops = LoopsOfTouchingContour(c.items);
    ASSERT_EQ(loops.size(), c.loops);
    if (c.loops == 1) {
      EXPECT_EQ(loops[0], c.items);
      continue;
    }
    size_t pieces = 0;
    for (const EntityArray& loop : loops) {
      pieces += loop.size();
      for (size_t k = 0; k < loop.size(); ++k) {
        const clsEntity& e = *loop[k];
        const clsEntity& next = *loop[(k + 1) % loop.size()];
        EXPECT_NEAR(std::hypot(e.Xe - next.Xs, e.Ye - next.Ys), 0, 1e-12) << k;
      }
      EXPECT_FALSE(OutlineSelfCrossing(loop, 1e-6));
    }
    EXPECT_EQ(pieces, c.items.size());
  }
}

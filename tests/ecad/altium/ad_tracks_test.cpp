#include "ecad/altium/ad_tracks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ad_test_support.h"
#include "model/component_pcb.h"
#include "model/outline_chaining.h"
#include "model/polygon.h"
#include "shell/angles.h"

namespace {

class ADTracksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshLoadState();
    ReadFixture(AltiumFixture("tracks_silk.PcbDoc"));
  }
  static QStringList Texts(const EntityArray& items) {
    QStringList t;
    for (const EntityPtr& e : items)
      if (e->IsText()) t << e->Text;
    return t;
  }
  static std::vector<EntityPtr> Drawn(const EntityArray& items) {
    std::vector<EntityPtr> out;
    for (const EntityPtr& e : items)
      if (!e->IsText()) out.push_back(e);
    return out;
  }
};

TEST_F(ADTracksTest, CopperTakesEveryTrackWithItsNetAndDropsZeroLengthOnes) {
  const EntityArray& wires = Board().WiresTop;
  const auto drawn = Drawn(wires);
  // The component's own track and the free one; the track whose ends coincide is dropped.
  ASSERT_EQ(drawn.size(), 2u);
  QStringList nets;
  for (const auto& e : drawn) {
    nets << e->NetName();
    EXPECT_EQ(e->SignSide, 1);
    EXPECT_EQ(e->EndStyle, clsEntity::END_ROUND);
    EXPECT_EQ(e->LoopNumber, 0);
  }
  nets.sort();
  EXPECT_EQ(nets, (QStringList{"No Net", "VCC"}));
  // Shifted to the board origin (25.4 mm in X and Y).
  const auto vcc = std::find_if(drawn.begin(), drawn.end(),
                                [](const EntityPtr& e) { return e->NetName() == "VCC"; });
  EXPECT_NEAR((*vcc)->Xs, 22.86, 1e-9);
  EXPECT_NEAR((*vcc)->Ys, 25.4, 1e-9);
  EXPECT_NEAR((*vcc)->LineWidth(), 0.254, 1e-12);

  ASSERT_EQ(Board().WiresBot.size(), 1u);
  EXPECT_EQ(Board().WiresBot[0]->SignSide, -1);
  EXPECT_EQ(Board().WiresBot[0]->NetName(), "GND");
}

TEST_F(ADTracksTest, TextsFollowTheLinesInNaturalOrder) {
  // The builder's own order (the load's final sorting reorders the conductors afterwards).
  EntityArray wires;
  FindADTracksAndSilk(*LastRead(), wires, QStringLiteral("TOP"));
  EXPECT_EQ(Texts(wires), (QStringList{"C1", "R2", "R10"}));
  for (size_t i = 0; i < wires.size(); ++i) {
    if (i < 2) {
      EXPECT_FALSE(wires[i]->IsText());
    } else {
      EXPECT_TRUE(wires[i]->IsText());
    }
  }
  const EntityPtr r10 = wires.back();
  EXPECT_EQ(r10->RefDes, "Text");
  EXPECT_NEAR(r10->Xt, 2.54, 1e-9);
  EXPECT_NEAR(r10->Yt, 50.8, 1e-9);
  EXPECT_NEAR(r10->TextRotation, HalfPi, 1e-12);
  EXPECT_NEAR(r10->TextFontSize, 1.524, 1e-12);
  EXPECT_EQ(r10->TextFontName, "Arial");
  EXPECT_EQ(r10->TextVerAlign, clsEntity::TEXT_BOTTOM);
  EXPECT_EQ(r10->TextHorAlign, clsEntity::TEXT_LEFT);
  EXPECT_EQ(r10->NetName(), "Текст");
}

TEST_F(ADTracksTest, OverlayKeepsOnlyFreeLinesAndArcsAndTheShownTexts) {
  const EntityArray& silk = Board().SilkTop;
  // Free: the full circle (ENDANGLE=-360), the arc on "TopOverlay" and one track; the
  // component's arc and track stay with their components.
  const auto drawn = Drawn(silk);
  ASSERT_EQ(drawn.size(), 3u);
  int arcs = 0;
  for (const auto& e : drawn) {
    if (e->Rc > 0) {
      ++arcs;
      EXPECT_NEAR(std::fabs(e->Ae_rad - e->As_rad), e->Xc < 14 ? TwoPi : Pi, 1e-9);
    }
  }
  EXPECT_EQ(arcs, 2);
  // The designator text is shown although its component hides its name; a comment only when its
  // component shows comments; other texts of a component never.
  EXPECT_EQ(Texts(silk), (QStringList{"COMMENT_SHOWN", "DES_C"}));

  ASSERT_EQ(Board().SilkBot.size(), 1u);
  const EntityPtr m = Board().SilkBot[0];
  EXPECT_TRUE(m->TextIsFlipped);
  EXPECT_TRUE(m->TextIsTrueType);
  EXPECT_EQ(m->SignSide, -1);
  EXPECT_NEAR(m->TextRotation, Pi, 1e-12);
}

TEST_F(ADTracksTest, NetNamesComeFromTheNetRecords) {
  EXPECT_EQ(ADNetName(LastRead()->records, "0"), "GND");
  EXPECT_EQ(ADNetName(LastRead()->records, "1"), "VCC");
  EXPECT_EQ(ADNetName(LastRead()->records, "5"), "No Net");
  EXPECT_EQ(ADNetName(LastRead()->records, ""), "No Net");
  // Without Net records an empty identifier has an empty name.
  LastRead()->records.reset();
  EXPECT_EQ(ADNetName(LastRead()->records, ""), "");
  EXPECT_EQ(ADNetName(LastRead()->records, "0"), "No Net");
}

// Altium writes arc end angles past one turn (EA1=405, ENDANGLE=452.282): read into one turn with
// their sweep kept, the arcs reach as far as they bulge, in a pour's extents, a conductor's bounds
// and the outline a component takes its place from; an arc that comes round onto its start (45 to
// 405 degrees, 90 to 450) stays a whole circle.
TEST(ADArcsPastATurn, ReachTheirBulgeAndAWholeTurnStaysACircle) {
  FreshLoadState();
  ReadFixture(AltiumFixture("arcs_past_a_turn.PcbDoc"));
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();
  const BoardModel& B = Board();
  // The pour's arc from 315 to 405 degrees about (1000, 1000) mil of the board, radius 200 mil,
  // passes 0 degrees: its right end is 1200 mil (its ends stand at 1141.42).
  ASSERT_EQ(B.PoursTop.size(), 1u);
  double x0, y0, x1, y1, lowX, lowY;
  ProfileExtremity(B.PoursTop[0]->PolyLAC(), x0, y0, x1, y1, lowX, lowY);
  EXPECT_NEAR(x1, 30.48, 1e-6);

  // About (500, 1500) mil from 270 to 452.282 degrees: its bounds reach 0 and 90 degrees (its end
  // stands at 496.02 mil). About (1500, 1500) mil from 45 to 405: the whole circle.
  const struct {
    double xc, x0, y0, x1, y1;
  } arcs[] = {{12.7, 12.5989, 35.56, 15.24, 40.64}, {38.1, 35.56, 35.56, 40.64, 40.64}};
  for (const auto& a : arcs) {
    const auto e = std::find_if(B.WiresTop.begin(), B.WiresTop.end(), [&a](const EntityPtr& w) {
      return w->Rc > 0 && std::fabs(w->Xc - a.xc) < 1e-6;
    });
    ASSERT_NE(e, B.WiresTop.end()) << a.xc;
    (*e)->BoundRect(x0, y0, x1, y1);
    EXPECT_NEAR(x0, a.x0, 1e-3) << a.xc;
    EXPECT_NEAR(y0, a.y0, 1e-6) << a.xc;
    EXPECT_NEAR(x1, a.x1, 1e-6) << a.xc;
    EXPECT_NEAR(y1, a.y1, 1e-3) << a.xc;
  }

  // The bottom key drawn as one circle from 90 to 450 degrees stands on it, about (1500, 500).
  ASSERT_EQ(B.CompsBot.size(), 1u);
  EXPECT_NEAR(B.CompsBot[0]->Xc, 38.1, 1e-6);
  EXPECT_NEAR(B.CompsBot[0]->Yc, 12.7, 1e-6);
}

}  // namespace

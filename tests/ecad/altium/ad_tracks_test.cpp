#include "ecad/altium/ad_tracks.h"

#include <gtest/gtest.h>

#include "ad_test_support.h"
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

}  // namespace

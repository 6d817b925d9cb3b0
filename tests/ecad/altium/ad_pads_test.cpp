#include "ecad/altium/ad_pads.h"

#include <gtest/gtest.h>

#include "ad_test_support.h"
#include "model/component_pcb.h"
#include "shell/angles.h"

namespace {

class ADPadsTest : public ::testing::Test {
 protected:
  void SetUp() override { FreshLoadState(); }

  static const clsComponentPCB* Pin(const ComponentArray& pads, const QString& name) {
    for (const auto& p : pads)
      if (p->PinNumber == name) return p.get();
    return nullptr;
  }
  // The pin names of an array, sorted (the final sorting of the load orders the arrays).
  static QStringList Pins(const ComponentArray& pads) {
    QStringList names;
    for (const auto& p : pads) names << p->PinNumber;
    names.sort();
    return names;
  }
};

TEST_F(ADPadsTest, ShapeTableAcceptsBothSpellingsOfRoundedRectangles) {
  const struct {
    const char* shape;
    double x, y;
    bool circle, slot, octagon;
  } cases[] = {
      {"ROUND", 1, 1, true, false, false},
      {"ROUND", 1, 2, false, false, false},
      {"ROUNDEDRECTANGLE", 2, 1, false, true, false},
      {"ROUDEDRECTANGLE", 2, 1, false, true, false},
      {"ROUNDEDRECTANGLE", 1, 1, false, false, false},
      {"OCTAGONAL", 1, 1, false, false, true},
      {"OCTAGONAL", 1, 2, false, false, false},
      {"round", 1, 1, false, false, false},
      {"RECTANGLE", 1, 1, false, false, false},
  };
  for (const auto& c : cases) {
    const ADPadShape s = ADPadShapeOf(c.shape, c.x, c.y);
    EXPECT_EQ(s.circle, c.circle) << c.shape << " " << c.x << "x" << c.y;
    EXPECT_EQ(s.slot, c.slot) << c.shape << " " << c.x << "x" << c.y;
    EXPECT_EQ(s.octagon, c.octagon) << c.shape << " " << c.x << "x" << c.y;
  }
}

TEST_F(ADPadsTest, PadsTakeTheirSideSizesShapesAndLayers) {
  ReadFixture(AltiumFixture("pads.PcbDoc"));
  const BoardModel& B = Board();
  // All-zero sizes, a through pad no wider than its hole and a mechanical layer give nothing.
  EXPECT_EQ(Pins(B.CPadsTop), (QStringList{"", "1", "12", "2", "3", "4", "5", "6", "7"}));
  EXPECT_EQ(Pins(B.CPadsBot), (QStringList{"", "1", "11", "12", "2", "6"}));

  const struct {
    const char* pin;
    bool top;
    double x, y;
    bool circle, slot, octagon;
  } cases[] = {
      {"1", true, 1.524, 1.524, true, false, false},
      {"1", false, 1.524, 1.524, true, false, false},
      {"2", true, 1.524, 2.54, false, false, false},
      {"3", true, 2.54, 1.27, false, true, false},
      {"4", true, 2.54, 1.27, false, true, false},
      {"5", true, 1.524, 1.524, false, false, false},
      {"6", true, 1.524, 1.524, false, false, true},
      {"6", false, 1.524, 1.524, true, false, false},
      {"7", true, 1.27, 1.27, false, false, false},
      {"11", false, 1.27, 1.016, false, false, false},
      {"12", true, 1.524, 1.524, false, false, false},
      {"12", false, 2.032, 1.016, false, false, false},
  };
  for (const auto& c : cases) {
    const clsComponentPCB* p = Pin(c.top ? B.CPadsTop : B.CPadsBot, c.pin);
    ASSERT_NE(p, nullptr) << c.pin;
    EXPECT_NEAR(p->PadLenX0, c.x, 1e-9) << c.pin;
    EXPECT_NEAR(p->PadLenY0, c.y, 1e-9) << c.pin;
    EXPECT_EQ(p->IsCircle, c.circle) << c.pin;
    EXPECT_EQ(p->IsSlot, c.slot) << c.pin;
    EXPECT_EQ(p->IsOctagonal, c.octagon) << c.pin;
    EXPECT_EQ(p->SignSide, c.top ? 1 : -1) << c.pin;
    EXPECT_TRUE(p->IsCompPad()) << c.pin;
    EXPECT_EQ(p->NetName, "") << c.pin;
  }
  const clsComponentPCB* p1 = Pin(B.CPadsTop, "1");
  EXPECT_EQ(p1->RefDes, "U1");
  EXPECT_EQ(p1->CompID, "0");
  EXPECT_NEAR(p1->Xc, 25.4, 1e-9);
  EXPECT_NEAR(p1->Yc, 25.4, 1e-9);
  EXPECT_NEAR(p1->PadHoleDiam, 0.762, 1e-9);
  EXPECT_NEAR(Pin(B.CPadsTop, "4")->RotationAng, HalfPi, 1e-12);

  // The free through-hole pad is a pad without designator and a mounting hole; the free pad no
  // wider than its hole is only a mounting hole.
  EXPECT_EQ(Pin(B.CPadsTop, "")->RefDes, "");
  ASSERT_EQ(B.MountHoles.size(), 2u);
  for (const HoleRow& row : B.MountHoles) {
    EXPECT_EQ(row[HoleField::Owner], QStringLiteral("Монтажн. отверстия"));
    EXPECT_EQ(row[HoleField::Kind], "MTG");
    EXPECT_EQ(row[HoleField::Side], "");
  }
  EXPECT_EQ(B.MountHoles[0][HoleField::X], "45.72");
  EXPECT_EQ(B.MountHoles[0][HoleField::Diameter], "0.762");
  EXPECT_EQ(B.MountHoles[1][HoleField::Diameter], "1.016");
  // The component's through pads with holes are its pin holes.
  ASSERT_EQ(B.PinHoles.size(), 4u);
  EXPECT_EQ(B.PinHoles[0][HoleField::Owner], "U1");
  EXPECT_EQ(B.PinHoles[0][HoleField::Kind], "PIN");
}

TEST_F(ADPadsTest, ComponentSwitchesMakePadsWithoutThePadLayers) {
  ChooseElements({2, 15});
  ReadFixture(AltiumFixture("pads.PcbDoc"));
  EXPECT_EQ(Board().CPadsTop.size(), 9u);
  EXPECT_EQ(Board().CPadsBot.size(), 6u);
}

TEST_F(ADPadsTest, ViasGiveThroughAndBlindPadsAndTheirHoles) {
  ReadFixture(AltiumFixture("vias.PcbDoc"));
  const BoardModel& B = Board();
  ASSERT_EQ(B.VPadsTop.size(), 2u);
  ASSERT_EQ(B.VPadsBot.size(), 2u);
  const clsComponentPCB& through = *B.VPadsTop[0];
  EXPECT_TRUE(through.IsViaPad());
  EXPECT_TRUE(through.IsCircle);
  EXPECT_FALSE(through.IsDeadHole);
  EXPECT_NEAR(through.PadLenX0, 0.6096, 1e-9);
  EXPECT_NEAR(through.PadHoleDiam, 0.3048, 1e-9);
  EXPECT_EQ(through.NetName, "GND");
  EXPECT_EQ(through.RefDes, "");
  // Blind from the top: a blind top pad; from an inner layer to the bottom: a plain bottom pad.
  EXPECT_TRUE(B.VPadsTop[1]->IsDeadHole);
  EXPECT_FALSE(B.VPadsBot[1]->IsDeadHole);
  EXPECT_EQ(B.VPadsBot[1]->NetName, "No Net");

  ASSERT_EQ(B.ViaHoles.size(), 2u);
  EXPECT_EQ(B.ViaHoles[0][HoleField::Owner], "GND");
  EXPECT_EQ(B.ViaHoles[0][HoleField::Kind], "VIA");
  EXPECT_EQ(B.ViaHoles[0][HoleField::X], "25.4");
  EXPECT_EQ(B.ViaHoles[0][HoleField::Diameter], "0.3048");
  EXPECT_EQ(B.ViaHoles[0][HoleField::Side], "");
  EXPECT_EQ(B.ViaHoles[1][HoleField::Side], "Top");
  // A through via as wide as its hole is a plain mounting hole.
  ASSERT_EQ(B.MountHoles.size(), 1u);
  EXPECT_EQ(B.MountHoles[0][HoleField::Kind], "MTG");
  EXPECT_EQ(B.MountHoles[0][HoleField::Diameter], "0.762");
}

TEST_F(ADPadsTest, ViasFromTopToBottomGoThroughWithoutMultilayer) {
  // Other tools name a via's layer span only: LAYER=TOP or no LAYER at all, from TOP to BOTTOM.
  // Both are through vias: a pad on each side and a hole without a side; the one as wide as its
  // hole is a mounting hole.
  ReadFixture(AltiumFixture("via_span.PcbDoc"));
  const BoardModel& B = Board();
  ASSERT_EQ(B.VPadsTop.size(), 2u);
  ASSERT_EQ(B.VPadsBot.size(), 2u);
  for (const auto* side : {&B.VPadsTop, &B.VPadsBot})
    for (const auto& pad : *side) EXPECT_FALSE(pad->IsDeadHole);
  ASSERT_EQ(B.ViaHoles.size(), 2u);
  for (const HoleRow& r : B.ViaHoles) EXPECT_EQ(r[HoleField::Side], "");
  ASSERT_EQ(B.MountHoles.size(), 1u);
  EXPECT_EQ(B.MountHoles[0][HoleField::Diameter], "0.762");
}

TEST_F(ADPadsTest, ComponentListLimitsThePadsButKeepsFreePads) {
  ReadFixture(AltiumFixture("pads.PcbDoc"));
  ComponentArray top, bottom;
  const QStringList none{"42"};
  FindADComponentPads(*LastRead(), top, bottom, &none);
  EXPECT_EQ(Pins(top), (QStringList{""}));
  const QStringList mine{"0"};
  top.clear();
  FindADComponentPads(*LastRead(), top, bottom, &mine);
  EXPECT_EQ(top.size(), 9u);
}

}  // namespace

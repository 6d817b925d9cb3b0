#include "ecad/altium/ad_components.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ad_test_support.h"
#include "common/library_box_on_board.h"
#include "model/component_pcb.h"
#include "shell/angles.h"

namespace {

class ADComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshLoadState();
    Load().ADTopAssyLayer[0] = QStringLiteral("MECHANICAL13");
    Load().ADBotAssyLayer[0] = QStringLiteral("MECHANICAL14");
  }

  static const clsComponentPCB* Comp(const QString& refDes) {
    for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
      for (const auto& c : *side)
        if (c->RefDes == refDes) return c.get();
    return nullptr;
  }
  // The designators of a side, sorted (the final sorting of the load orders the arrays).
  static QStringList RefDes(const ComponentArray& comps) {
    QStringList names;
    for (const auto& c : comps) names << c->RefDes;
    names.sort();
    return names;
  }
  // Bounding box of the placed rectangle's corners.
  static void CornerBox(const clsComponentPCB& c, double& x0, double& y0, double& x1, double& y1) {
    x0 = std::min({c.X1, c.X2, c.X3, c.X4});
    x1 = std::max({c.X1, c.X2, c.X3, c.X4});
    y0 = std::min({c.Y1, c.Y2, c.Y3, c.Y4});
    y1 = std::max({c.Y1, c.Y2, c.Y3, c.Y4});
  }
};

TEST_F(ADComponentsTest, DesignatorsComeFromTheDesignatorTexts) {
  ReadFixture(AltiumFixture("comps.PcbDoc"));
  // ID6 has neither text nor height: not made. X8 has no outline and no pads: removed after
  // the reader listed it. DA7 got its rectangle from its pads.
  EXPECT_EQ(RefDes(Board().CompsTop),
            (QStringList{"12", "DA7", "ID5", "R1", "R13", "U3", "VD11", "r1"}));
  EXPECT_EQ(RefDes(Board().CompsBot), (QStringList{"C2"}));
  for (int i = 0; i < static_cast<int>(Board().CompsTop.size()); ++i) {
    EXPECT_TRUE(Board().CompsTop[i]->FromAD());
    EXPECT_TRUE(Board().CompsTop[i]->IsComp());
  }
  bool reported = false;
  for (const auto& m : Doubles().messages->shown) reported = reported || m.text.contains("X8");
  EXPECT_TRUE(reported);
  const clsComponentPCB* da7 = Comp("DA7");
  ASSERT_NE(da7, nullptr);
  EXPECT_NE(da7->X1, da7->X3);
}

// A component without an outline takes it from its pads, read once: the board's own pads when
// they are loaded, else pads made only for the outline, which the board neither keeps nor counts.
// Read again, a component of 200,000 pads took their memory twice and the count showed them twice.
TEST_F(ADComponentsTest, AComponentWithoutOutlineMeasuresItsPadsReadOnce) {
  ReadFixture(AltiumFixture("comps.PcbDoc"));
  const size_t pads = Board().CPadsTop.size() + Board().CPadsBot.size();
  EXPECT_EQ(Board().PadCount, static_cast<int>(pads));
  const clsComponentPCB* da7 = Comp("DA7");
  ASSERT_NE(da7, nullptr);
  double x0, y0, x1, y1;
  CornerBox(*da7, x0, y0, x1, y1);
  // Two 40 mil pads 100 mil apart, less 0.15 mm on every side.
  EXPECT_NEAR(x1 - x0, 140 * 0.0254 - 0.3, 1e-6);
  EXPECT_NEAR(y1 - y0, 40 * 0.0254 - 0.3, 1e-6);

  SetUp();
  ChooseElements({15, 16});
  ReadFixture(AltiumFixture("comps.PcbDoc"));
  EXPECT_TRUE(Board().CPadsTop.empty() && Board().CPadsBot.empty());
  EXPECT_EQ(Board().PadCount, 0);
  da7 = Comp("DA7");
  ASSERT_NE(da7, nullptr);
  double u0, v0, u1, v1;
  CornerBox(*da7, u0, v0, u1, v1);
  EXPECT_DOUBLE_EQ(u0, x0);
  EXPECT_DOUBLE_EQ(v0, y0);
  EXPECT_DOUBLE_EQ(u1, x1);
  EXPECT_DOUBLE_EQ(v1, y1);
}

TEST_F(ADComponentsTest, TextsHeldOnlyAsCodePointsKeepTheirText) {
  // The designator, the comment and a free overlay text carry their text only in WIDESTRING
  // (the comment with an empty TEXT, the others with none): the component is named by it, its
  // pads carry that name, and all three texts are drawn.
  ReadFixture(AltiumFixture("widestring.PcbDoc"));
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
  EXPECT_EQ(RefDes(Board().CompsTop), (QStringList{"VD1"}));
  const clsComponentPCB* vd1 = Comp("VD1");
  ASSERT_NE(vd1, nullptr);
  EXPECT_EQ(vd1->Value, QString::fromUtf8("10 кОм"));
  EXPECT_NEAR(vd1->RefDesFontSize, 1.016, 1e-9);
  ASSERT_EQ(Board().CPadsTop.size(), 2u);
  for (const auto& pad : Board().CPadsTop) EXPECT_EQ(pad->RefDes, "VD1");
  QStringList drawn;
  for (const auto& e : Board().SilkTop)
    if (e->IsText()) drawn << e->Text;
  drawn.sort();
  EXPECT_EQ(drawn, (QStringList{QString::fromUtf8("10 кОм"), "VD1",
                                QString::fromUtf8("\u03A9 \U0001F600")}));
}

TEST_F(ADComponentsTest, MultiLineTextsAreLinesSeparatedByCrLfWithoutControlCodes) {
  // Altium separates the lines of a multi-line text by the codes 10, 13, 1, or by a bare 10:
  // the lines come out separated by CR LF, as the program holds lines, and nothing else below
  // 32 is left, in the texts drawn and in the value the comment gives.
  ReadFixture(AltiumFixture("multiline_texts.PcbDoc"));
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
  const clsComponentPCB* u1 = Comp("U1");
  ASSERT_NE(u1, nullptr);
  EXPECT_EQ(u1->Value, QStringLiteral("10k\r\n1%"));
  QStringList drawn;
  for (const auto& e : Board().SilkTop)
    if (e->IsText()) drawn << e->Text;
  drawn.sort();
  EXPECT_EQ(drawn, (QStringList{"10k\r\n1%", "GND\r\nSCL\r\nSDA\r\nVCC", "U1", "V1\r\nV2"}));
}

TEST_F(ADComponentsTest, ComponentNamedByItsIdentifierKeepsItsPadOutline) {
  // Its designator text is empty but has a height: named "ID3". It has no drawing, so its
  // outline comes from its pads, which must carry that same name to be found.
  ReadFixture(AltiumFixture("designator_by_id.PcbDoc"));
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
  const clsComponentPCB* c = Comp("ID3");
  ASSERT_NE(c, nullptr);
  for (const auto& pad : Board().CPadsTop) EXPECT_EQ(pad->RefDes, "ID3");
  double x0, y0, x1, y1;
  CornerBox(*c, x0, y0, x1, y1);
  // Two 40 mil pads 100 mil apart, less 0.15 mm on every side.
  EXPECT_NEAR(x1 - x0, 140 * 0.0254 - 0.3, 1e-6);
  EXPECT_NEAR(y1 - y0, 40 * 0.0254 - 0.3, 1e-6);
}

TEST_F(ADComponentsTest, ComponentsWithoutOutlineAreListedByDesignatorAndIdentifier) {
  ReadFixture(AltiumFixture("comps.PcbDoc"));
  Board().CompsTop.clear();
  Board().CompsBot.clear();
  Board().PinHoles.clear();
  QString refDes = "old", ids = "old";
  FindComps(*LastRead(), refDes, ids);
  EXPECT_EQ(refDes, "DA7\r\nX8");
  EXPECT_EQ(ids, "7\r\n8");
  EXPECT_EQ(Board().CompsTop.size() + Board().CompsBot.size(), 10u);
}

TEST_F(ADComponentsTest, GostFilterKeepsLetterDigitDesignatorsOnly) {
  Settings().LoadRefDesByGOST = true;
  ReadFixture(AltiumFixture("comps.PcbDoc"));
  EXPECT_EQ(RefDes(Board().CompsTop), (QStringList{"DA7", "ID5", "R1", "R13", "U3", "VD11"}));
}

TEST_F(ADComponentsTest, TopComponentTakesItsSizeFromTheBodyAndKeepsItsDrawings) {
  ReadFixture(AltiumFixture("comps.PcbDoc"));
  const clsComponentPCB* r1 = Comp("R1");
  ASSERT_NE(r1, nullptr);
  EXPECT_EQ(r1->CompID, "0");
  EXPECT_EQ(r1->SignSide, 1);
  EXPECT_EQ(r1->CompIndex, 0);
  EXPECT_EQ(r1->Value, "10k");
  EXPECT_DOUBLE_EQ(r1->Height(), 2.54);
  EXPECT_DOUBLE_EQ(r1->HeightTotal, 2.54);  // no total height: the height
  EXPECT_EQ(r1->ModelName, "R0805.step");   // no model name: the default 3D model
  EXPECT_EQ(r1->CompType, "R0805");
  EXPECT_EQ(r1->GraphicName, "R0805");
  EXPECT_EQ(r1->PartNumber, "RES");
  EXPECT_NEAR(r1->RotationAng, HalfPi, 1e-12);
  // Pad "1" comes first although the file lists pad "2" first.
  EXPECT_NEAR(r1->Pad1X, 25.4, 1e-9);
  EXPECT_NEAR(r1->Pad1Y, 24.13, 1e-9);
  EXPECT_NEAR(r1->RefDesX(), 25.4, 1e-9);
  EXPECT_NEAR(r1->RefDesY(), 27.94, 1e-9);
  EXPECT_NEAR(r1->RefDesA, HalfPi, 1e-12);
  EXPECT_EQ(r1->RefDesFontName, "Arial");
  EXPECT_NEAR(r1->RefDesFontSize, 1.016, 1e-12);
  // Body 200 x 100 mil around (2000, 2000) mil; measured in the frame of pad 1 turned back by
  // the rotation.
  EXPECT_NEAR(r1->Xc, 25.4, 1e-9);
  EXPECT_NEAR(r1->Yc, 25.4, 1e-9);
  EXPECT_NEAR(r1->LibrMinX0, 0, 1e-9);
  EXPECT_NEAR(r1->LibrMaxX0, 2.54, 1e-9);
  EXPECT_NEAR(r1->LibrMinY0, -2.54, 1e-9);
  EXPECT_NEAR(r1->LibrMaxY0, 2.54, 1e-9);
  EXPECT_NEAR(r1->CylinderXc, 1.27, 1e-9);
  EXPECT_NEAR(r1->CylinderYc, 0, 1e-9);
  EXPECT_FALSE(r1->IsCircle);
  double x0, y0, x1, y1;
  CornerBox(*r1, x0, y0, x1, y1);
  EXPECT_NEAR(x0, 22.86, 1e-6);
  EXPECT_NEAR(x1, 27.94, 1e-6);
  EXPECT_NEAR(y0, 24.13, 1e-6);
  EXPECT_NEAR(y1, 26.67, 1e-6);
  EXPECT_EQ(r1->ContourPcb().size(), 4u);
  ASSERT_EQ(r1->AssyLAC().size(), 4u);
  ASSERT_EQ(r1->SilkLAC().size(), 4u);
  for (const EntityPtr& e : r1->SilkLAC()) {
    EXPECT_EQ(e->RefDes, "R1");
    EXPECT_EQ(e->SignSide, 0);
    EXPECT_NEAR(e->LineWidth(), 0.127, 1e-12);
  }
}

TEST_F(ADComponentsTest, RotationsFoldOnceAboveAFullTurnAndNegativeOnesComeRound) {
  ReadFixture(AltiumFixture("comps.PcbDoc"));
  // 360.5 degrees: 6.291912 - 6.283185; 360 degrees stays a full turn; -90 degrees is 270.
  EXPECT_NEAR(Comp("C2")->RotationAng, 0.008727, 1e-12);
  EXPECT_NEAR(Comp("U3")->RotationAng, TwoPi, 1e-12);
  EXPECT_NEAR(Comp("R13")->RotationAng, 1.5 * Pi, 1e-12);
}

TEST_F(ADComponentsTest, SizeComesFromAssemblyThenOverlayAndRoundBodiesAreCircles) {
  ReadFixture(AltiumFixture("comps.PcbDoc"));
  const clsComponentPCB* c2 = Comp("C2");
  ASSERT_NE(c2, nullptr);
  EXPECT_EQ(c2->SignSide, -1);
  EXPECT_EQ(c2->CompIndex, 0);
  EXPECT_DOUBLE_EQ(c2->Height(), 1.27);
  EXPECT_DOUBLE_EQ(c2->HeightTotal, 2.032);
  EXPECT_EQ(c2->ModelName, "CAP");
  EXPECT_TRUE(c2->ContourPcb().empty());
  // The bottom assembly drawing: 100 x 60 mil around (3000, 2000) mil. The centre is its box
  // about pad 1 (measured to 4 decimals) placed back, the drawing being symmetric.
  EXPECT_NEAR(c2->Xc, 50.8, 1e-4);
  EXPECT_NEAR(c2->Yc, 25.4, 1e-4);
  EXPECT_NEAR(c2->LibrMaxX0 - c2->LibrMinX0, 2.54, 0.02);  // turned back by 0.5 degree
  EXPECT_NEAR(c2->LibrMaxY0 - c2->LibrMinY0, 1.524, 0.03);

  // No body and no assembly layer chosen for the top: the overlay drawing (tracks and arc).
  const clsComponentPCB* u3 = Comp("U3");
  ASSERT_NE(u3, nullptr);
  EXPECT_EQ(u3->SilkLAC().size(), 5u);
  EXPECT_NEAR(u3->Xc, 76.2, 1e-9);
  EXPECT_NEAR(u3->Yc, 50.8, 1e-9);
  EXPECT_EQ(u3->CompType, "LM358");

  const clsComponentPCB* vd = Comp("VD11");
  ASSERT_NE(vd, nullptr);
  EXPECT_TRUE(vd->IsCircle);
  EXPECT_NEAR(vd->Radius, 2.54, 1e-9);
}

// An LQFP-32 turned by 225 degrees whose overlay (a square and the pin-1 dot beyond it) is not
// symmetric about its middle: its box in its own frame about pad 1 stands where the part stands,
// with the dot inside it, and not about the middle of the drawing's extents along the board's
// axes (0.8 mm beside it). The bottom copy (1500 mil to the right) is measured in its frame
// mirrored top to bottom.
TEST_F(ADComponentsTest, AnOffAxisPartStandsOnItsOwnBoxPlacedAtPadOne) {
  ReadFixture(AltiumFixture("off_axis_lqfp.PcbDoc"));
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();
  for (const char* refDes : {"U1", "U2"}) {
    SCOPED_TRACE(refDes);
    const clsComponentPCB* u = Comp(QString::fromLatin1(refDes));
    ASSERT_NE(u, nullptr);
    const bool top = u->SignSide > 0;
    EXPECT_NEAR(u->Pad1X, (top ? 1914.856 : 3414.856) * 0.0254, 1e-6);
    EXPECT_NEAR(u->Pad1Y, 1272.441 * 0.0254, 1e-6);
    // The square's corners and the dot's far edge, about pad 1 turned back by 225 degrees.
    EXPECT_NEAR(u->LibrMinX0, -0.371405, 1e-4);
    EXPECT_NEAR(u->LibrMaxX0, 5.971385, 1e-4);
    EXPECT_NEAR(u->LibrMinY0, top ? -1.242113 : -7.413399, 1e-4);
    EXPECT_NEAR(u->LibrMaxY0, top ? 7.413399 : 1.242113, 1e-4);
    EXPECT_TRUE(StandsOnItsLibraryBox(*u, 0.001));
    // Where the placed box's middle is: 0.83 mm from the middle of the drawing's extents along
    // the board's axes (49.657, 28.0416 for U1).
    EXPECT_NEAR(u->Xc, (top ? 1922.808250 : 3422.808250) * 0.0254, 1e-4);
    EXPECT_NEAR(u->Yc, 1108.591750 * 0.0254, 1e-4);
  }
}

// A capacitor's outline drawn as an arc from 0 to 360 degrees, whose end lands a floating-point
// step from its start, is its circle: the body is the 10 mm circle, not the 8.05 x 2.54 mm box of
// the plus sign and one point of the circle.
TEST_F(ADComponentsTest, AnArcOfAWholeTurnIsTheBodysCircle) {
  ReadFixture(AltiumFixture("full_circle_cap.PcbDoc"));
  const clsComponentPCB* c29 = Comp("C29");
  ASSERT_NE(c29, nullptr);
  EXPECT_TRUE(c29->IsCircle);
  EXPECT_NEAR(c29->Radius, 5, 1e-4);
  EXPECT_NEAR(c29->LibrMinX0, -2.46, 1e-4);
  EXPECT_NEAR(c29->LibrMaxX0, 7.54, 1e-4);
  EXPECT_NEAR(c29->LibrMinY0, -5, 1e-4);
  EXPECT_NEAR(c29->LibrMaxY0, 5, 1e-4);
  EXPECT_NEAR(c29->CylinderXc, 2.54, 1e-4);
  EXPECT_NEAR(c29->CylinderYc, 0, 1e-4);
  // Its centre is the circle's, 1200 and 480 mil from the board's corner.
  EXPECT_NEAR(c29->Xc, 30.48, 1e-4);
  EXPECT_NEAR(c29->Yc, 12.192, 1e-4);
  EXPECT_TRUE(StandsOnItsLibraryBox(*c29, 0.001));
}

TEST_F(ADComponentsTest, ThroughPadsMakePinHolesOfTheirComponent) {
  ReadFixture(AltiumFixture("comps.PcbDoc"));
  ASSERT_EQ(Board().PinHoles.size(), 2u);
  for (const HoleRow& row : Board().PinHoles) {
    EXPECT_EQ(row[HoleField::Owner], "U3");
    EXPECT_EQ(row[HoleField::Kind], "PIN");
    EXPECT_EQ(row[HoleField::Diameter], "0.762");
  }
  EXPECT_EQ(Board().PinHoles[0][HoleField::X], "74.93");
}

TEST_F(ADComponentsTest, LocationAsInTheFileReplacesTheFirstPad) {
  Settings().CompLocAsAD = true;
  ReadFixture(AltiumFixture("comps.PcbDoc"));
  EXPECT_NEAR(Comp("R1")->Pad1X, 25.4, 1e-9);
  EXPECT_NEAR(Comp("R1")->Pad1Y, 25.4, 1e-9);
  EXPECT_EQ(Board().PinHoles.size(), 2u);  // still made from the pads
}

// A component that owns no pad (a key switch whose pads belong to another footprint) stands at its
// own insertion point, not at the file's zero point off the board: its body in its own frame is
// measured about that point. One with pads still takes its first pad.
TEST_F(ADComponentsTest, AComponentWithoutPadsStandsAtItsOwnPoint) {
  ReadFixture(AltiumFixture("comps.PcbDoc"));
  const struct {
    const char* refDes;
    double x, y;
  } cases[] = {
      {"VD11", 88.9, 12.7},  // 4500, 1500 mil; the board's corner at 1000, 1000
      {"R13", 12.7, 12.7},   // 1500, 1500
      {"ID5", 12.7, 63.5},   // 1500, 3500
      {"12", 68.58, 63.5},   // 3700, 3500
      {"R1", 25.4, 24.13},   // its pad 1 at 2000, 1950
  };
  for (const auto& c : cases) {
    const clsComponentPCB* comp = Comp(QString::fromUtf8(c.refDes));
    ASSERT_NE(comp, nullptr) << c.refDes;
    EXPECT_NEAR(comp->Pad1X, c.x, 1e-9) << c.refDes;
    EXPECT_NEAR(comp->Pad1Y, c.y, 1e-9) << c.refDes;
  }
  // VD11's round body is centred on its point.
  EXPECT_NEAR(Comp("VD11")->CylinderXc, 0, 1e-9);
  EXPECT_NEAR(Comp("VD11")->CylinderYc, 0, 1e-9);
}

TEST_F(ADComponentsTest, BottomComponentOfASideNotChosenIsNotMade) {
  ChooseElements({15});
  ReadFixture(AltiumFixture("comps.PcbDoc"));
  EXPECT_TRUE(Board().CompsBot.empty());
  EXPECT_FALSE(Board().CompsTop.empty());
}

TEST_F(ADComponentsTest, StatisticsCountEveryComponentWithItsOwnArea) {
  RecordingStatistics stats;
  ProgramLoad().statistics = &stats;
  ReadFixture(AltiumFixture("comps.PcbDoc"));
  QStringList counts;
  double lastArea = -1;
  for (const auto& w : stats.writes) {
    if (w.first == "compscount") counts << w.second;
    if (w.first == "compsarea") lastArea = w.second.toDouble();
  }
  // Ten components made, counted one by one; the one without outline and pads is taken off
  // afterwards.
  ASSERT_GE(counts.size(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(counts[i], QString::number(i + 1));
  EXPECT_EQ(counts.last(), "9");
  double area = 0;
  for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
    for (const auto& c : *side)
      if (c->RefDes != "DA7") area += c->BoundRectArea();
  EXPECT_NEAR(lastArea, area, 1.0);
  EXPECT_GT(lastArea, 0);
}

}  // namespace

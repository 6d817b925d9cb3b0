#include "mcad/component_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "common/test_support.h"
#include "library/library_scan.h"
#include "mcad/mcad_fixture.h"
#include "mcad/recording_mcad_link.h"
#include "shell/angles.h"
#include "shell/turns.h"

namespace {

// A link whose part-number reader fails, as the Inventor one does on an unreadable file.
class FailingPartNumberLink : public RecordingMcadLink {
 public:
  using RecordingMcadLink::RecordingMcadLink;
  QString PartNumber(const QString& ffn) override {
    RecordingMcadLink::PartNumber(ffn);
    throw std::runtime_error("файл не читается");
  }
};

class PlacementTest : public McadTest {
 protected:
  void SetUp() override {
    McadTest::SetUp();
    Library().SetMcadMasks(QStringLiteral("2"));
    AddModelFileMatch(Library().Models, QStringLiteral("/lib"), QStringLiteral("R0805.sldprt"));
    links_[0] = std::make_unique<RecordingMcadLink>(QStringLiteral("Autodesk Inventor"));
    links_[1] = std::make_unique<RecordingMcadLink>(QStringLiteral("CATIA"));
    links_[2] = std::make_unique<RecordingMcadLink>(QStringLiteral("SolidWorks"));
    for (auto& l : links_) l->partNumbers[QStringLiteral("/lib/R0805.sldprt")] = l->system + "-PN";
    InstallMcadLinks([this](int i) -> IMcadLink* { return links_[size_t(i)].get(); });
    comp_ = Comp(QStringLiteral("R1"), QStringLiteral("R0805"), 0.2);
    comp_->Pad1X = 12.5;
    comp_->Pad1Y = 7;
    comp_->RotationAng = HalfPi;
  }
  QString Path(double factor, StatusLabel* label = nullptr) {
    const McadLinkUnits units{factor, QStringLiteral(".sldasm"), QStringLiteral(".sldprt"), {}};
    return ComponentModelPath(Settings(), *comp_, QStringLiteral("TOP"), refDes, x, y, rotation,
                              offset, units, occurrence, label);
  }
  static void Choose(int mcad) {
    Library().McadSelected = {};
    Library().McadSelected[size_t(mcad)] = true;
  }

  std::unique_ptr<RecordingMcadLink> links_[3];
  ComponentPtr comp_;
  QString refDes = "old", occurrence = "old";
  double x = -1, y = -1, rotation = -1, offset = -1;
};

TEST_F(PlacementTest, FoundModelGivesItsPathAndBoardValuesInTheLinksUnit) {
  for (int mcad : {kMcadInventor, kMcadCatia, kMcadSolidWorks}) {
    const McadLinkUnits units = LinkUnits(mcad);
    EXPECT_EQ(Path(units.factor), "/lib/R0805.sldprt");
    EXPECT_EQ(refDes, "R1");
    EXPECT_DOUBLE_EQ(x, 12.5 * units.factor);
    EXPECT_DOUBLE_EQ(y, 7 * units.factor);
    EXPECT_DOUBLE_EQ(offset, 0.2 * units.factor);
    EXPECT_DOUBLE_EQ(rotation, HalfPi);  // never scaled
    // OccurenceName "0" leaves the name to the MCAD system.
    EXPECT_EQ(occurrence, "");
  }
  EXPECT_DOUBLE_EQ(LinkUnits(kMcadInventor).factor, 0.1);
  EXPECT_DOUBLE_EQ(LinkUnits(kMcadCatia).factor, 1);
  EXPECT_DOUBLE_EQ(LinkUnits(kMcadSolidWorks).factor, 0.001);
  EXPECT_EQ(LinkUnits(kMcadInventor).asmExt + LinkUnits(kMcadInventor).partExt, ".iam.ipt");
  EXPECT_EQ(LinkUnits(kMcadCatia).asmExt + LinkUnits(kMcadCatia).partExt, ".CATProduct.CATPart");
  EXPECT_EQ(LinkUnits(kMcadSolidWorks).drawExt, ".slddrw");
}

TEST_F(PlacementTest, UncheckedComponentTouchesNothing) {
  comp_->Checked = false;
  RecordingStatusLabel label;
  EXPECT_EQ(Path(1, &label), "");
  EXPECT_EQ(refDes, "old");
  EXPECT_EQ(x, -1);
  EXPECT_EQ(offset, -1);
  EXPECT_EQ(occurrence, "old");
  EXPECT_TRUE(label.history.isEmpty());
}

TEST_F(PlacementTest, UnfoundModelFillsThePlacementButNotTheName) {
  comp_->CompType = QStringLiteral("C1206");
  RecordingStatusLabel label;
  EXPECT_EQ(Path(1, &label), "");
  EXPECT_EQ(label.history, QStringList{"Поиск..."});
  EXPECT_EQ(refDes, "R1");
  EXPECT_DOUBLE_EQ(x, 12.5);
  EXPECT_EQ(occurrence, "old");
  // Without a label the search runs all the same.
  comp_->CompType = QStringLiteral("R0805");
  EXPECT_EQ(Path(1), "/lib/R0805.sldprt");
}

TEST_F(PlacementTest, PartNumberIsAskedOfTheChosenSystemOnly) {
  Settings().OccurenceName = QStringLiteral("3");
  struct Case {
    std::array<bool, 3> chosen;
    int asked;  // -1: none
  };
  const Case cases[] = {{{false, false, true}, kMcadSolidWorks},
                        {{false, true, true}, kMcadCatia},
                        {{true, true, true}, kMcadInventor},
                        {{false, false, false}, -1}};
  for (const Case& c : cases) {
    for (auto& l : links_) l->log.clear();
    Library().McadSelected = c.chosen;
    occurrence = "old";
    EXPECT_EQ(Path(1), "/lib/R0805.sldprt");
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(links_[i]->log.size(), i == c.asked ? 1 : 0) << i << " for " << c.asked;
    EXPECT_EQ(occurrence, c.asked < 0 ? QString() : links_[size_t(c.asked)]->system + "-PN");
  }
}

TEST_F(PlacementTest, FailingPartNumberIsReportedAndThePathStillReturned) {
  links_[0] = std::make_unique<FailingPartNumberLink>(QStringLiteral("Autodesk Inventor"));
  Settings().OccurenceName = QStringLiteral("3");
  Choose(kMcadInventor);
  EXPECT_EQ(Path(0.1), "/lib/R0805.sldprt");
  ASSERT_EQ(ShownMessages().size(), 1);
  EXPECT_EQ(ShownMessages()[0], QStringLiteral("ComponentModelPath:\r\rфайл не читается"));
  EXPECT_EQ(occurrence, "old");
}

TEST_F(PlacementTest, AxesFollowTheSideAndTheSource) {
  const double a = 0.3, c = std::cos(a), s = std::sin(a);
  struct Case {
    double side;
    const char* source;
    std::array<double, 3> ax, ay, az;
  };
  const Case cases[] = {
      {1, "1", {c, s, 0}, {-s, c, 0}, {0, 0, 1}},
      {1, "3", {c, s, 0}, {-s, c, 0}, {0, 0, 1}},
      {-1, "1", {c, s, 0}, {s, -c, 0}, {0, 0, -1}},
      // Expedition counts a bottom rotation from below: turned the other way round.
      {-1, "2", {c, -s, 0}, {-s, -c, 0}, {0, 0, -1}},
      {-1, "3", {-c, s, 0}, {s, c, 0}, {0, 0, -1}},
      {-1, "4", {-c, s, 0}, {s, c, 0}, {0, 0, -1}},
      {-1, "5", {-c, s, 0}, {s, c, 0}, {0, 0, -1}},
  };
  for (const Case& k : cases) {
    Load().SetSourceKind(k.source);
    const ComponentPlacement p =
        PlaceComponentModel(ProgramExportContext(), k.side, 1, 2, a, 0.5, 1, 1.6);
    for (int i = 0; i < 3; ++i) {
      EXPECT_DOUBLE_EQ(p.AxisX[i], k.ax[i]) << k.side << k.source;
      EXPECT_DOUBLE_EQ(p.AxisY[i], k.ay[i]) << k.side << k.source;
      EXPECT_DOUBLE_EQ(p.AxisZ[i], k.az[i]) << k.side << k.source;
    }
    EXPECT_DOUBLE_EQ(p.X, 1);
    EXPECT_DOUBLE_EQ(p.Y, 2);
  }
}

TEST_F(PlacementTest, ZeroOffsetStandsOnTheBaseOrOnThePads) {
  Elements().ElemThickness[1][1] = QStringLiteral("0,035");
  Elements().ElemThickness[1][2] = QStringLiteral("0.07");
  struct Case {
    const char* placeOn;
    double side, offset, factor;
    double wantOffset, wantZ;
  };
  const Case cases[] = {
      {"0", 1, 0, 1, 0, 1.6},               // on the board face
      {"1", 1, 0, 1, 0.035, 1.635},         // on the top pads
      {"1", 1, 0, 0.1, 0.0035, 0.1635},     // in centimetres
      {"1", -1, 0, 1, 0.07, -0.07},         // on the bottom pads
      {"1", 1, 0.5, 1, 0.5, 2.1},           // a set offset stays
      {"0", -1, 0.25, 0.001, 0.25, -0.25},  // already in the link's unit
  };
  for (const Case& k : cases) {
    Settings().ComponentsPlaceOn = k.placeOn;
    const ComponentPlacement p =
        PlaceComponentModel(ProgramExportContext(), k.side, 0, 0, 0, k.offset, k.factor, 1.6);
    EXPECT_NEAR(p.Offset, k.wantOffset, 1e-12) << k.placeOn << ' ' << k.side;
    EXPECT_NEAR(p.Z, k.wantZ, 1e-12) << k.placeOn << ' ' << k.side;
  }
}

TEST_F(PlacementTest, MovesAreJudgedAtTheRoundingEdges) {
  struct Case {
    double pad1X, rotationAng;
    double readX, readRotation;
    int moved;
  };
  const Case cases[] = {
      {10.00001, 0, 10.00004, 0, 0},      // both round to 10.0000
      {10.00001, 0, 10.0001, 0, 1},       // one more unit at the fourth decimal
      {10.00005, 0, 10.00015, 0, 1},      // halves to even: 10.0000 and 10.0002
      {10.00005, 0, 10.00004, 0, 0},      // 10.0000 and 10.0000
      {10, 6.283190, 10, 0, 0},           // the board's full turn is 0
      {10, 0, 10, 6.2831853, 0},          // the read-back's full turn is 0 too
      {10, 6.2831853, 10, 6.2831853, 0},  // both a full turn
      {10, 1.5, 10, 1.500004, 0},         // rotation at 5 decimals
      {10, 1.5, 10, 1.50001, 1},
      // A negative rotation is read back within one turn: the same angle, not a turn.
      {10, -HalfPi, 10, OneAndHalfPi, 0},
      {10, -QuarterPi, 10, TwoPi - QuarterPi, 0},
      {10, -3 * QuarterPi, 10, 5 * QuarterPi, 0},
      // More decimals than the comparison's: 1.570796 read back as pi/2 has not turned.
      {10, 1.570796, 10, HalfPi, 0},
      {10, 3.141593, 10, Pi, 0},
      {10, 0.000001, 10, TwoPi - 0.000001, 0},
  };
  for (const Case& k : cases) {
    clsComponentPCB c;
    c.RefDes = QStringLiteral("R5");
    c.Pad1X = k.pad1X;
    c.Pad1Y = 3;
    c.RotationAng = k.rotationAng;
    RecordingStatusLabel label;
    EXPECT_EQ(DetectMovedComponent(c, k.readX, 3, k.readRotation, &label), k.moved)
        << k.pad1X << ' ' << k.readX << ' ' << k.rotationAng << ' ' << k.readRotation;
    EXPECT_EQ(c.ModelDisplacement, k.moved == 1);
    EXPECT_EQ(label.history.size(), k.moved);
    if (k.moved) {
      EXPECT_EQ(label.Text(), "R5 перемещать...");
      EXPECT_DOUBLE_EQ(c.MoveX, k.readX - k.pad1X);
      // No move is ever written as a whole turn.
      EXPECT_LT(std::fabs(c.Rotate), 1);
    }
  }
}

TEST_F(PlacementTest, MoveStaysUntilTheComponentIsFoundInPlace) {
  clsComponentPCB c;
  c.Pad1X = 5;
  c.Pad1Y = 5;
  c.RotationAng = 0.5;
  EXPECT_EQ(DetectMovedComponent(c, 6.5, 4, 0.75, nullptr), 1);
  EXPECT_DOUBLE_EQ(c.MoveX, 1.5);
  EXPECT_DOUBLE_EQ(c.MoveY, -1);
  EXPECT_DOUBLE_EQ(c.Rotate, 0.25);
  EXPECT_TRUE(c.ModelDisplacement);
  // Found in place: the flag goes, the moves keep what was found before.
  EXPECT_EQ(DetectMovedComponent(c, 5, 5, 0.5, nullptr), 0);
  EXPECT_FALSE(c.ModelDisplacement);
  EXPECT_DOUBLE_EQ(c.MoveX, 1.5);
  EXPECT_DOUBLE_EQ(c.Rotate, 0.25);
  // Turned from a full turn: the rotation is measured from 0.
  c.RotationAng = TwoPi;
  EXPECT_EQ(DetectMovedComponent(c, 5, 5, 0.1, nullptr), 1);
  EXPECT_NEAR(c.Rotate, 0.1, 1e-12);
}

TEST_F(PlacementTest, TurnIsTakenBetweenUnroundedAnglesTheShorterWay) {
  struct Case {
    double board, read, turn;
  };
  const Case cases[] = {
      {1.570796, Pi, Pi - 1.570796},  // written back, it lands on pi exactly
      {3.141593, OneAndHalfPi, OneAndHalfPi - 3.141593},
      {-HalfPi, 0, HalfPi},  // never a three-quarter turn back
      {-HalfPi, Pi, -HalfPi},
      {-3 * QuarterPi, 0.1, 3 * QuarterPi + 0.1},
      {0.1, TwoPi - 0.1, -0.2},
  };
  for (const Case& k : cases) {
    clsComponentPCB c;
    c.RotationAng = k.board;
    ASSERT_EQ(DetectMovedComponent(c, 0, 0, k.read, nullptr), 1) << k.board << ' ' << k.read;
    EXPECT_NEAR(c.Rotate, k.turn, 1e-15) << k.board << ' ' << k.read;
    // The board's rotation turned by it is the angle read back, within one turn.
    EXPECT_NEAR(OneTurnAngle(k.board + c.Rotate), OneTurnAngle(k.read), 1e-15);
  }
}

TEST_F(PlacementTest, ExtrudeOutlinePerMode) {
  clsComponentPCB rect;
  rect.LibrMinX0 = -1, rect.LibrMinY0 = -2, rect.LibrMaxX0 = 3, rect.LibrMaxY0 = 4;
  rect.X1 = 9, rect.Y1 = 24, rect.X2 = 13, rect.Y2 = 24, rect.X3 = 13, rect.Y3 = 18;
  rect.X4 = 9, rect.Y4 = 18;
  auto corners = [](const ComponentExtrudeOutline& o) {
    return std::array<double, 8>{o.P1x, o.P1y, o.P2x, o.P2y, o.P3x, o.P3y, o.P4x, o.P4y};
  };
  // Footprint box in the link's unit.
  ComponentExtrudeOutline o = ComponentExtrudeGeometry(rect, -1, 10);
  EXPECT_EQ(corners(o), (std::array<double, 8>{-10, -20, 30, -20, 30, 40, -10, 40}));
  EXPECT_FALSE(o.IsRound);
  EXPECT_EQ(o.Rotation, 0);
  // Unturned on the board: the placed box from its lower-left corner.
  o = ComponentExtrudeGeometry(rect, false, 1);
  EXPECT_EQ(corners(o), (std::array<double, 8>{9, 18, 13, 18, 13, 24, 9, 24}));
  // Turned: the placed corners as they are, with the rotation.
  rect.RotationAng = 0.5;
  o = ComponentExtrudeGeometry(rect, 0, 1);
  EXPECT_EQ(corners(o), (std::array<double, 8>{9, 24, 13, 24, 13, 18, 9, 18}));
  EXPECT_EQ(o.Rotation, 0.5);
  // Any other mode gives the roundness and the hole only.
  o = ComponentExtrudeGeometry(rect, 3, 1);
  EXPECT_EQ(corners(o), (std::array<double, 8>{}));

  clsComponentPCB round;
  round.IsCircle = true;
  round.Radius = 2;
  round.Xc = 20, round.Yc = 30, round.CylinderXc = 0.5, round.CylinderYc = -0.5;
  round.RotationAng = 1;
  o = ComponentExtrudeGeometry(round, true, 1);
  EXPECT_TRUE(o.IsRound);
  EXPECT_EQ(o.Xc, 0.5);
  EXPECT_EQ(o.Yc, -0.5);
  EXPECT_EQ(o.Radius, 2);
  o = ComponentExtrudeGeometry(round, 0, 0.1);
  EXPECT_DOUBLE_EQ(o.Xc, 2);
  EXPECT_DOUBLE_EQ(o.Yc, 3);
  EXPECT_DOUBLE_EQ(o.Radius, 0.2);
  EXPECT_EQ(o.Rotation, 0);  // a round outline is not turned

  // A blind pad hole gives its radius; a through one none.
  round.PadHoleDiam = 0.8;
  EXPECT_EQ(ComponentExtrudeGeometry(round, 0, 1).HoleRadius, 0);
  round.IsDeadHole = true;
  EXPECT_DOUBLE_EQ(ComponentExtrudeGeometry(round, 0, 1).HoleRadius, 0.4);
  EXPECT_DOUBLE_EQ(ComponentExtrudeGeometry(round, 7, 0.1).HoleRadius, 0.04);
}

}  // namespace

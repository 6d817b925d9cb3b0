#include "model/component_pcb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/entity_array.h"
#include "model/record_block.h"
#include "shell/angles.h"
#include "shell/app_state.h"

namespace {

// A library outline: the box (x0, y0)-(x1, y1) as four lines.
EntityArray LibBox(double x0, double y0, double x1, double y1) {
  EntityArray a;
  AddLineToArray(a, x0, y1, x1, y1, 0, 0, "", 0, false);
  AddLineToArray(a, x1, y1, x1, y0, 0, 0, "", 0, false);
  AddLineToArray(a, x1, y0, x0, y0, 0, 0, "", 0, false);
  AddLineToArray(a, x0, y0, x0, y1, 0, 0, "", 0, false);
  return a;
}

ComponentPtr Component(double side, double rotation = 0) {
  auto c = std::make_shared<clsComponentPCB>();
  c->SetIsComp(true);
  c->SignSide = side;
  c->Pad1X = 10;
  c->Pad1Y = 20;
  c->RotationAng = rotation;
  return c;
}

void ExpectCorners(const clsComponentPCB& c, std::initializer_list<double> want) {
  const double got[8] = {c.X1, c.Y1, c.X2, c.Y2, c.X3, c.Y3, c.X4, c.Y4};
  int i = 0;
  for (double w : want) {
    EXPECT_NEAR(got[i], w, 1e-9) << "coordinate " << i;
    ++i;
  }
}

}  // namespace

TEST(ComponentPCBTest, StartsCheckedWithEmptyContours) {
  clsComponentPCB c;
  EXPECT_TRUE(c.Checked);
  EXPECT_FALSE(c.ItemId.isEmpty());
  EXPECT_TRUE(c.ContourPcb().empty());
  EXPECT_TRUE(c.AssyLAC().empty());
  EXPECT_TRUE(c.SilkLAC().empty());
  EXPECT_TRUE(c.KeyLAC().empty());
  EXPECT_FALSE(c.ExtrudeByLayer || c.ExtrudeByPiece);
  EXPECT_FALSE(c.IsComp() || c.IsCompPad() || c.IsViaPad() || c.IsKey());
}

// A large board's records are nearly all pads and vias, which have no outline or drawing, no
// body height or designator place and none of a component's texts: the record holds none of
// their arrays and numbers until one is given, and four bytes for each of the texts (a record
// took 936 bytes with five empty arrays, the fields nothing sets and padding, then 752 with its
// texts as QStrings). A copy carries the drawings and texts as its own.
TEST(ComponentPCBTest, ARecordWithoutDrawingsHoldsNoArraysAndCopiesCarryThem) {
  EXPECT_LE(sizeof(clsComponentPCB), 504u);

  clsComponentPCB c;
  c.SetIsComp(true);
  c.SetContourLib(EntityArray{NewCircleEntity(0, 0, 0, 1)});
  c.SetAssyLAC({NewLineEntity(1, 0, 0, 1, 0)});
  c.SetSilkLAC({NewLineEntity(1, 0, 1, 1, 1), NewLineEntity(1, 1, 1, 1, 2)});
  c.SetHeight(2.5);
  c.SetRefDesX(3);
  c.Value = QStringLiteral("10k");
  clsComponentPCB copy = c;
  c.SetAssyLAC({});
  c.Value = QStringLiteral("22k");
  EXPECT_EQ(copy.Value, QStringLiteral("10k"));
  EXPECT_EQ(copy.Height(), 2.5);
  EXPECT_EQ(copy.RefDesX(), 3);
  EXPECT_TRUE(c.AssyLAC().empty());
  ASSERT_EQ(copy.AssyLAC().size(), 1u);
  EXPECT_EQ(copy.SilkLAC().size(), 2u);
  EXPECT_EQ(copy.ContourLib().size(), 1u);
  EXPECT_EQ(copy.ContourPcb().size(), c.ContourPcb().size());
  clsComponentPCB plain;
  plain = copy;
  EXPECT_EQ(plain.SilkLAC()[1], copy.SilkLAC()[1]);
  plain = clsComponentPCB();
  EXPECT_TRUE(plain.SilkLAC().empty() && plain.ContourPcb().empty());
}

TEST(ComponentPCBTest, KindAndSourceFlagsExcludeEachOther) {
  clsComponentPCB c;
  c.SetIsComp(true);
  c.SetFromAD(true);
  c.SetIsCompPad(true);
  EXPECT_FALSE(c.IsComp());
  EXPECT_TRUE(c.IsCompPad());
  EXPECT_TRUE(c.FromAD());  // kind and source are independent
  c.SetIsCompPad(false);
  EXPECT_FALSE(c.IsComp() || c.IsCompPad() || c.IsViaPad() || c.IsKey());
  c.SetFromPCAD(true);
  EXPECT_FALSE(c.FromAD());
  EXPECT_TRUE(c.FromPCAD());
  c.SetFromIDF(false);
  EXPECT_TRUE(c.FromPCAD());
}

TEST(ComponentPCBTest, NodeParentTextNamesTheTreeGroup) {
  clsComponentPCB c;
  c.SetIsComp(true);
  EXPECT_EQ(c.NodeParentText(), "");  // side 0
  c.SignSide = 1;
  EXPECT_EQ(c.NodeParentText(), QString::fromUtf8("Top компоненты"));
  c.SignSide = -1;
  EXPECT_EQ(c.NodeParentText(), QString::fromUtf8("Bottom компоненты"));
  c.SetIsCompPad(true);
  EXPECT_EQ(c.NodeParentText(), QString::fromUtf8("Bottom КПК"));
  c.SetIsViaPad(true);
  c.SignSide = 1;
  EXPECT_EQ(c.NodeParentText(), QString::fromUtf8("Top КППО"));
  c.SetIsViaPad(false);
  EXPECT_EQ(c.NodeParentText(), "");
}

TEST(ComponentPCBTest, TextPositionFallsBackToTheCentre) {
  clsComponentPCB c;
  c.Xc = 5;
  c.Yc = 6;
  EXPECT_EQ(c.RefDesX(), 5);
  EXPECT_EQ(c.RefDesY(), 6);
  c.SetRefDesY(2);  // a text exactly at X = 0
  EXPECT_EQ(c.RefDesX(), 0);
  EXPECT_EQ(c.RefDesY(), 2);
}

TEST(ComponentPCBTest, HeightsAndSizes) {
  clsComponentPCB c;
  c.LibrMinX0 = -2;
  c.LibrMaxX0 = 2;
  c.LibrMinY0 = -5;
  c.LibrMaxY0 = 5;
  EXPECT_EQ(c.LenX0(), 4);
  EXPECT_EQ(c.LenY0(), 10);
  EXPECT_DOUBLE_EQ(c.HeightForExtrude(), 2.4);  // no height known: 0.6 of the smaller size
  c.HeightTotal = 2;
  EXPECT_EQ(c.HeightForExtrude(), 0);  // only the part below the surface is known
  EXPECT_EQ(c.HeightDown(), 2);
  c.SetHeight(1.5);
  EXPECT_EQ(c.HeightForExtrude(), 1.5);
  EXPECT_DOUBLE_EQ(c.HeightDown(), 0.5);
  c.LibrMinX0 = 0;
  c.LibrMaxX0 = 2;
  c.LibrMinY0 = 0;
  c.LibrMaxY0 = 5;
  EXPECT_EQ(c.BoundRectArea(), 10);
  c.LibrMinX0 = 0.00004;
  c.LibrMaxX0 = 1.00002;
  EXPECT_EQ(c.LibrCylinderXc(), 0.5);  // 0.50003 at 4 decimals
}

TEST(ComponentPCBTest, PrintedComponentsHaveTheMarkerHeight) {
  clsComponentPCB pad;
  pad.SetIsPrintedComponent(true);
  EXPECT_EQ(pad.Height(), 0);  // not a component: nothing happens
  clsComponentPCB c;
  c.SetIsComp(true);
  EXPECT_FALSE(c.IsPrintedComponent());
  c.SetIsPrintedComponent(true);
  EXPECT_EQ(c.Height(), 0.001);
  EXPECT_EQ(c.HeightTotal, 0.001);
  EXPECT_TRUE(c.IsPrintedComponent());
  c.HeightTotal = 0.002;
  EXPECT_FALSE(c.IsPrintedComponent());
}

TEST(ComponentPCBTest, DiamStrShowsTheDiameter) {
  App().DecimalSign = ".";
  clsComponentPCB c;
  EXPECT_EQ(c.DiamStr(), "");
  c.Radius = 0.4;
  EXPECT_EQ(c.DiamStr(), QString::fromUtf8("  D = 0.8 мм"));
  c.Radius = 0.02;
  EXPECT_EQ(c.DiamStr(), QString::fromUtf8("  D = 0.04 мм"));
}

TEST(ComponentPCBTest, WithKeyMatchesTheKeyFollowedByADigit) {
  clsComponentPCB c;
  const QStringList keys{"VD", "C"};
  const struct {
    const char* refDes;
    bool keyed;
  } cases[] = {{"VD3", true}, {"1VD2", true}, {"VD", false}, {"AVD3", false},
               {"C12", true}, {"vd3", false}, {"R1", false}, {"2C1A", true}};
  for (const auto& k : cases) {
    c.RefDes = k.refDes;
    EXPECT_EQ(c.WithKey(keys), k.keyed) << k.refDes;
  }
  c.RefDes = "VD3";
  EXPECT_FALSE(c.WithKey({}));
  // An empty key (a list ending in a comma) takes nothing, not every designator with two digits
  // in a row or a leading one.
  for (const char* refDes : {"R10", "C12", "2R5"}) {
    c.RefDes = refDes;
    EXPECT_FALSE(c.WithKey({"D", ""})) << refDes;
  }
}

TEST(ComponentPCBTest, FoundModelNameIsTheFileNameBeforeItsLastPoint) {
  clsComponentPCB c;
  const struct {
    const char* file;
    const char* name;
  } cases[] = {{"R0805.SLDPRT", "R0805"}, {"a.b.c", "a.b"}, {"R0805", ""}, {".step", ""}, {"", ""}};
  for (const auto& k : cases) {
    c.SetFoundModelFileName(k.file);
    EXPECT_EQ(c.FoundModelName(), k.name) << k.file;
  }
}

TEST(ComponentPCBTest, CentreAndBoundRectOfRoundAndBoxRecords) {
  clsComponentPCB c;
  c.X1 = 0, c.Y1 = 4, c.X2 = 6, c.Y2 = 4, c.X3 = 6, c.Y3 = 0, c.X4 = 0, c.Y4 = 0;
  double x, y, x0, y0, x1, y1;
  c.CenterOfComp(x, y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 2);
  c.BoundRect(x0, y0, x1, y1);
  EXPECT_TRUE(x0 == 0 && y0 == 0 && x1 == 6 && y1 == 4);
  c.Radius = 1;
  c.Xc = 10;
  c.Yc = 10;
  c.CenterOfComp(x, y);
  EXPECT_EQ(x, 10);
  c.BoundRect(x0, y0, x1, y1);
  EXPECT_TRUE(x0 == 9 && y0 == 9 && x1 == 11 && y1 == 11);
}

TEST(ComponentContoursTest, PlacesATopComponentFromItsLibraryOutline) {
  ComponentPtr c = Component(1);
  c->SetContourLib(LibBox(-1, -2, 3, 4));
  EXPECT_EQ(c->LibrMinX0, -1);
  EXPECT_EQ(c->LibrMaxY0, 4);
  ExpectCorners(*c, {9, 24, 13, 24, 13, 18, 9, 18});
  EXPECT_EQ(c->Xc, 11);
  EXPECT_EQ(c->Yc, 21);
  EXPECT_EQ(c->RefDesX(), 11);
  EXPECT_EQ(c->RefDesY(), 21);
  const EntityArray pcb = c->ContourPcb();
  ASSERT_EQ(pcb.size(), 4u);
  EXPECT_EQ(pcb[0]->Xs, 9);
  EXPECT_EQ(pcb[0]->Ys, 24);
  EXPECT_EQ(pcb[0]->SignSide, 1);
}

TEST(ComponentContoursTest, MirrorsABottomComponent) {
  ComponentPtr c = Component(-1);
  c->RefDesA = 1;
  c->SetContourLib(LibBox(-1, -2, 3, 4));
  EXPECT_EQ(c->MinX0, 11);
  EXPECT_EQ(c->MaxX0, 7);
  ExpectCorners(*c, {11, 24, 7, 24, 7, 18, 11, 18});
  EXPECT_EQ(c->Xc, 9);
  EXPECT_EQ(c->Yc, 21);
  EXPECT_EQ(c->RefDesA, 0);
  EXPECT_EQ(c->ContourPcb()[0]->Xs, 11);
  EXPECT_EQ(c->ContourPcb()[0]->SignSide, -1);
}

TEST(ComponentContoursTest, TurnsTheCornersAboutTheReferencePoint) {
  ComponentPtr c = Component(1, HalfPi);
  c->SetContourLib(LibBox(-1, -2, 3, 4));
  // Library corner 1 (-1, 4) turned a quarter about the origin is (-4, -1).
  ExpectCorners(*c, {6, 19, 6, 23, 12, 23, 12, 19});
  EXPECT_NEAR(c->Xc, 9, 1e-9);
  EXPECT_NEAR(c->Yc, 21, 1e-9);
  EXPECT_TRUE(c->IsRect());
  EXPECT_NEAR(c->MinX0, 6, 1e-9);
  EXPECT_NEAR(c->MaxY0, 23, 1e-9);
  ComponentPtr b = Component(-1, HalfPi);  // bottom: mirrored, then turned the other way
  b->SetContourLib(LibBox(-1, -2, 3, 4));
  ExpectCorners(*b, {14, 19, 14, 23, 8, 23, 8, 19});
  EXPECT_NEAR(b->ContourPcb()[0]->Xs, 14, 1e-9);
}

TEST(ComponentContoursTest, CarriesArcsOntoTheBoard) {
  EntityArray lib = LibBox(-2, -2, 2, 2);
  double w = 0;
  AddArcToArray(lib, 0, 0, 1, 1.6 * Pi, 1.9 * Pi, 0, w, "", 0);
  ComponentPtr top = Component(1, HalfPi);
  top->SetContourLib(lib);
  const clsEntity& a = *top->ContourPcb()[4];
  EXPECT_NEAR(a.As_rad, 0.1 * Pi, 1e-9);
  EXPECT_NEAR(a.Ae_rad, 0.4 * Pi, 1e-9);
  EXPECT_NEAR(a.Xc, 10, 1e-9);
  EXPECT_NEAR(a.Yc, 20, 1e-9);
  EXPECT_NEAR(a.Xs, 10 + std::cos(0.1 * Pi), 1e-6);
  EXPECT_NEAR(a.Ys, 20 + std::sin(0.1 * Pi), 1e-6);
  EXPECT_EQ(a.DirectionArc(), 1);
  EXPECT_NEAR(top->Xc, 10, 1e-9);  // the component keeps the centre of its rectangle

  ComponentPtr bot = Component(-1);
  bot->SetContourLib(lib);
  const clsEntity& m = *bot->ContourPcb()[4];
  // Mirrored: the ends keep their places, the angles come from the mirrored end and start.
  EXPECT_NEAR(m.Ae_rad, MirrorAngle(1.6 * Pi), 1e-9);
  EXPECT_NEAR(m.As_rad, MirrorAngle(1.9 * Pi), 1e-9);
  EXPECT_NEAR(m.Xs, 10 - std::cos(1.6 * Pi), 1e-9);
  EXPECT_NEAR(std::atan2(m.Ys - 20, m.Xs - 10) + TwoPi, m.Ae_rad, 1e-6);
  EXPECT_NEAR(m.LenghtDbl(), 0.3 * Pi, 1e-9);
}

TEST(ComponentContoursTest, MirrorsThenTurnsTheArcsOfATurnedBottomComponent) {
  EntityArray lib = LibBox(-2, -2, 2, 2);
  double w = 0;
  AddArcToArray(lib, 1, 0, 1, 0.1 * Pi, 0.4 * Pi, 0, w, "", 0);
  ComponentPtr bot = Component(-1, HalfPi);
  bot->SetContourLib(lib);
  const clsEntity& m = *bot->ContourPcb()[4];
  // Centre (1, 0) mirrored to (-1, 0), then turned a quarter clockwise: (0, 1) from (10, 20).
  EXPECT_NEAR(m.Xc, 10, 1e-9);
  EXPECT_NEAR(m.Yc, 21, 1e-9);
  EXPECT_NEAR(m.As_rad, 0.1 * Pi, 1e-9);
  EXPECT_NEAR(m.Ae_rad, 0.4 * Pi, 1e-9);
  // The placed start point lies at Ae_rad, the end point at As_rad, the middle point between.
  EXPECT_NEAR(m.Xs, 10 + std::cos(0.4 * Pi), 1e-6);
  EXPECT_NEAR(m.Ys, 21 + std::sin(0.4 * Pi), 1e-6);
  EXPECT_NEAR(m.Xe, 10 + std::cos(0.1 * Pi), 1e-6);
  EXPECT_NEAR(m.Ye, 21 + std::sin(0.1 * Pi), 1e-6);
  EXPECT_NEAR(m.Xm, 10 + std::cos(0.25 * Pi), 1e-6);
  EXPECT_NEAR(m.Ym, 21 + std::sin(0.25 * Pi), 1e-6);
  EXPECT_EQ(m.DirectionArc(), -1);
  EXPECT_NEAR(m.LenghtDbl(), 0.3 * Pi, 1e-9);
}

TEST(ComponentContoursTest, KeepsTheArcAnglesOfATurnedBottomComponentWithinOneTurn) {
  // The arc over the top of its circle (0.4Pi to 0.6Pi), mirrored and turned by half a turn,
  // runs under the bottom of the placed circle: from 1.4Pi to 1.6Pi, not from -0.6Pi to -0.4Pi,
  // so that its box reaches down to the circle's lowest point.
  EntityArray lib = LibBox(-2, -2, 2, 2);
  double w = 0;
  AddArcToArray(lib, 0, 0, 1, 0.4 * Pi, 0.6 * Pi, 0, w, "", 0);
  ComponentPtr bot = Component(-1, Pi);
  bot->SetContourLib(lib);
  const clsEntity& m = *bot->ContourPcb()[4];
  EXPECT_NEAR(m.As_rad, 1.4 * Pi, 1e-9);
  EXPECT_NEAR(m.Ae_rad, 1.6 * Pi, 1e-9);
  double minX, minY, maxX, maxY;
  m.BoundRect(minX, minY, maxX, maxY);
  EXPECT_NEAR(minY, 19, 1e-9);
  EXPECT_NEAR(maxY, 20 - std::sin(0.4 * Pi), 1e-6);  // the end points, turned
  EXPECT_NEAR(m.LenghtDbl(), 0.2 * Pi, 1e-9);
}

TEST(ComponentContoursTest, EmptyPlacesAndMissingOutlinesDoNotFail) {
  ComponentPtr c = Component(1);
  c->SetContourLib(LibBox(-1, -2, 3, 4));
  c->SetContourLib(EntityArray(1));  // the outline is missing
  EXPECT_TRUE(c->ContourPcb().empty());
  ExpectCorners(*c, {9, 24, 13, 24, 13, 18, 9, 18});  // as before
  EntityArray gappy = LibBox(-1, -2, 3, 4);
  gappy.insert(gappy.begin(), nullptr);
  c->SetContourLib(gappy);
  const EntityArray pcb = c->ContourPcb();
  ASSERT_EQ(pcb.size(), 5u);
  EXPECT_FALSE(pcb[0]);
  EXPECT_EQ(pcb[1]->Xs, 9);
}

// The placed entities are new objects numbered in the library's order past its empty places;
// each lives on by itself; and giving a record its own library outline again (read in place)
// places it anew without losing it.
TEST(ComponentContoursTest, PlacedEntitiesAreNumberedInOrderAndOutliveTheirRecord) {
  ComponentPtr c = Component(1);
  EntityArray lib = LibBox(-1, -2, 3, 4);
  lib.insert(lib.begin() + 2, nullptr);
  c->SetContourLib(lib);
  const int first = ObjectIds().ObjectIdCounter;
  c->SetContourLib(c->ContourLib());
  EXPECT_EQ(ObjectIds().ObjectIdCounter, first + 4);
  ASSERT_EQ(c->ContourLib(), lib);
  EntityArray pcb = c->ContourPcb();
  ASSERT_EQ(pcb.size(), 5u);
  EXPECT_FALSE(pcb[2]);
  int id = first;
  for (size_t i : {0u, 1u, 3u, 4u}) {
    ASSERT_TRUE(pcb[i]);
    EXPECT_EQ(pcb[i]->ItemId, QString::number(id++));
    EXPECT_NE(pcb[i], lib[i]);
  }
  const EntityPtr kept = pcb[4];
  pcb.clear();
  c.reset();
  EXPECT_EQ(kept->Xs, 9);
  EXPECT_EQ(kept->Ys, 18);
  EXPECT_EQ(kept->Xe, 9);
  EXPECT_EQ(kept->Ye, 24);
}

TEST(ComponentContoursTest, SynthesisesAMissingLibraryOutline) {
  clsComponentPCB c;
  c.LibrMinX0 = -1, c.LibrMinY0 = -2, c.LibrMaxX0 = 3, c.LibrMaxY0 = 4;
  const EntityArray box = c.ContourLib();
  ASSERT_EQ(box.size(), 4u);
  EXPECT_TRUE(box[0]->Xs == -1 && box[0]->Ys == 4 && box[0]->Xe == 3 && box[0]->Ye == 4);
  EXPECT_TRUE(box[3]->Xs == -1 && box[3]->Ys == -2 && box[3]->Xe == -1 && box[3]->Ye == 4);
  EXPECT_EQ(c.ContourLib()[0], box[0]);  // stored
  clsComponentPCB r;
  r.Radius = 1;
  r.LibrMaxX0 = 2;
  const EntityArray circle = r.ContourLib();
  ASSERT_EQ(circle.size(), 1u);
  EXPECT_TRUE(circle[0]->IsCircle());
  EXPECT_EQ(circle[0]->Xc, 1);
}

TEST(ComponentContoursTest, KeyMarkerSitsInTheCornerOnTheOriginSide) {
  ComponentPtr c = Component(1);
  c->LibrMinX0 = -0.5, c->LibrMinY0 = -0.5, c->LibrMaxX0 = 1.5, c->LibrMaxY0 = 3;
  ComponentPtr k = c->KeyPCB();
  EXPECT_TRUE(k->IsCircle);
  EXPECT_NEAR(k->Radius, 1.0 / 7, 1e-12);
  EXPECT_NEAR(k->CylinderXc, -0.5 + 2.0 / 7, 1e-12);
  EXPECT_NEAR(k->CylinderYc, -0.5 + 2.0 / 7, 1e-12);
  EXPECT_NEAR(k->Xc, 10 - 0.5 + 2.0 / 7, 1e-12);
  EXPECT_NEAR(k->Yc, 20 - 0.5 + 2.0 / 7, 1e-12);
  EXPECT_EQ(k->Height(), 0.05);
  EXPECT_EQ(k->Color, "16777215");
  EXPECT_EQ(k->SignSide, 0);
  EXPECT_NE(k->ItemId, c->ItemId);
  ASSERT_EQ(c->KeyLAC().size(), 1u);
  EXPECT_TRUE(c->KeyLAC()[0]->IsCircle());
  EXPECT_NEAR(c->KeyLAC()[0]->Xc, k->Xc, 1e-12);
  EXPECT_EQ(c->KeyLAC()[0]->SignSide, 1);

  c->LibrMinX0 = -1.5, c->LibrMinY0 = -3, c->LibrMaxX0 = 0.5, c->LibrMaxY0 = 0.5;
  k = c->KeyPCB();
  EXPECT_NEAR(k->CylinderXc, 0.5 - 2.0 / 7, 1e-12);
  EXPECT_NEAR(k->CylinderYc, 0.5 - 2.0 / 7, 1e-12);
  c->SetIsComp(false);  // no group: the marker's X is the reference point's
  EXPECT_EQ(c->KeyPCB()->Xc, 10);
  ComponentPtr turned = Component(-1, HalfPi);
  turned->LibrMinX0 = -0.5, turned->LibrMinY0 = -0.5, turned->LibrMaxX0 = 1.5,
  turned->LibrMaxY0 = 3;
  k = turned->KeyPCB();
  // Mirrored to (10.5 - 2/7, 19.5 + 2/7), then turned a quarter clockwise about (10, 20).
  const double d = 0.5 - 2.0 / 7;
  EXPECT_NEAR(k->Xc, 10 - d, 1e-9);
  EXPECT_NEAR(k->Yc, 20 - d, 1e-9);
}

// Placements of one library outline shared as it is, their entities made in a board-wide block:
// each placement is as one placed on its own (every field, the identifiers too, as the counter
// runs the same), a block without room for a whole outline leaves the placement its own, and the
// entities outlive the block object and the library array.
TEST(ComponentContoursTest, PlacementsFromASharedOutlineAndBlockAreAsPlacedAlone) {
  auto placeAll = [](bool shared) {
    ObjectIds().reset();
    EntityArray box = LibBox(-1, -2, 3, 4);
    double w = 0;
    AddArcToArray(box, 0, 0, 1, 1.6 * Pi, 1.9 * Pi, 0, w, "", 0);
    auto lib = std::make_shared<const EntityArray>(box);
    std::vector<ComponentPtr> placed;
    RecordBlock<clsEntity> block(5 + 5 + 3);  // two outlines and part of a third
    for (int k = 0; k < 3; ++k) {
      ComponentPtr c = Component(k == 1 ? -1 : 1, k * HalfPi);
      if (shared)
        c->SetContourLib(lib, &block);
      else
        c->SetContourLib(box);
      placed.push_back(c);
    }
    EXPECT_EQ(block.Left(), shared ? 3u : 13u);
    return placed;
  };
  const std::vector<ComponentPtr> alone = placeAll(false);
  const std::vector<ComponentPtr> shared = placeAll(true);
  for (size_t k = 0; k < alone.size(); ++k) {
    const EntityArray& a = alone[k]->ContourPcb();
    const EntityArray& b = shared[k]->ContourPcb();
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(shared[k]->ContourLibCount(), 5u);
    for (size_t i = 0; i < a.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "placement " << k << " entity " << i);
      EXPECT_EQ(a[i]->ItemId, b[i]->ItemId);
      for (auto f : {&clsEntity::Xs, &clsEntity::Ys, &clsEntity::Xe, &clsEntity::Ye, &clsEntity::Xm,
                     &clsEntity::Ym, &clsEntity::Xc, &clsEntity::Yc, &clsEntity::Rc,
                     &clsEntity::As_rad, &clsEntity::Ae_rad, &clsEntity::SignSide})
        EXPECT_EQ(*a[i].*f, *b[i].*f);
      EXPECT_EQ(a[i]->LoopNumber, b[i]->LoopNumber);
    }
    for (double clsComponentPCB::*f :
         {&clsComponentPCB::X1, &clsComponentPCB::Y1, &clsComponentPCB::X3, &clsComponentPCB::Y3,
          &clsComponentPCB::Xc, &clsComponentPCB::Yc, &clsComponentPCB::MinX0})
      EXPECT_EQ(*alone[k].*f, *shared[k].*f);
  }
  EXPECT_EQ(&shared[0]->ContourLib(), &shared[2]->ContourLib());  // one array, not copies
}

// A record without an outline counts the one it would make: a circle or the box's four lines.
TEST(ComponentContoursTest, CountsTheLibraryOutlineWithoutMakingIt) {
  clsComponentPCB box, round;
  round.Radius = 2;
  const int before = ObjectIds().ObjectIdCounter;
  EXPECT_EQ(box.ContourLibCount(), 4u);
  EXPECT_EQ(round.ContourLibCount(), 1u);
  EXPECT_EQ(ObjectIds().ObjectIdCounter, before);
  EXPECT_EQ(box.ContourLib().size(), 4u);
  EXPECT_EQ(round.ContourLib().size(), 1u);
}

TEST(ComponentContoursTest, BoundRectAsEntityForRoundAndRectangularPads) {
  clsComponentPCB round;
  round.Radius = 0.8;
  round.PadHoleDiam = 0.6;
  round.Xc = 3;
  round.Yc = 4;
  round.SignSide = -1;
  round.RefDes = "U1";
  round.Checked = false;
  EntityPtr e = round.BoundRectAsEntity();
  EXPECT_TRUE(e->IsCircle());
  EXPECT_NEAR(e->LineWidth(), 0.5, 1e-12);
  EXPECT_NEAR(e->Rc, 0.55, 1e-12);
  EXPECT_EQ(e->Xc, 3);
  EXPECT_EQ(e->EndStyle, clsEntity::END_NONE);
  EXPECT_EQ(e->ItemId, round.ItemId);
  EXPECT_EQ(e->RefDes, "U1");
  EXPECT_FALSE(e->Checked);
  EXPECT_EQ(e->SignSide, -1);
  round.PadHoleDiam = 0;
  e = round.BoundRectAsEntity();
  EXPECT_NEAR(e->LineWidth(), 0.799, 1e-12);
  EXPECT_NEAR(e->Rc, 0.4, 1e-12);

  clsComponentPCB rect;
  rect.X1 = 0, rect.Y1 = 1, rect.X2 = 2, rect.Y2 = 1, rect.X3 = 2, rect.Y3 = 0, rect.X4 = 0,
  rect.Y4 = 0;
  rect.PadHoleDiam = 0.3;
  rect.Xc = 1;
  rect.Yc = 0.5;
  e = rect.BoundRectAsEntity();
  EXPECT_TRUE(e->IsLine());
  EXPECT_TRUE(e->Xs == 1 && e->Ys == 1 && e->Xe == 1 && e->Ye == 0);
  EXPECT_EQ(e->LineWidth(), 2);
  EXPECT_EQ(e->HoleDiam, 0.3);
  EXPECT_EQ(e->Xc, 1);
  // Its slot is the pad itself, with the hole.
  const EntityArray slot = e->SlotLAC();
  ASSERT_EQ(slot.size(), 5u);
  EXPECT_EQ(slot[4]->Rc, 0.15);
}

TEST(ComponentContoursTest, SimpleContourPcbOfPads) {
  clsComponentPCB comp;
  comp.SetIsComp(true);
  EXPECT_TRUE(comp.SimpleContourPcb().empty());
  clsComponentPCB pad;
  pad.SetIsCompPad(true);
  pad.SignSide = 1;
  pad.X1 = 0, pad.Y1 = 1, pad.X2 = 2, pad.Y2 = 1, pad.X3 = 2, pad.Y3 = 0, pad.X4 = 0, pad.Y4 = 0;
  const EntityArray box = pad.SimpleContourPcb();
  ASSERT_EQ(box.size(), 4u);
  EXPECT_TRUE(box[3]->Xs == 0 && box[3]->Ys == 0 && box[3]->Xe == 0 && box[3]->Ye == 1);
  pad.IsCircle = true;
  pad.Radius = 1;
  pad.Xc = 5;
  const EntityArray circle = pad.SimpleContourPcb();
  ASSERT_EQ(circle.size(), 1u);
  EXPECT_TRUE(circle[0]->IsCircle());
  EXPECT_EQ(pad.SimpleContourPcb(true).size(), 10u);
}

TEST(ComponentContoursTest, IsRectAcceptsAxisParallelCornersOnly) {
  clsComponentPCB c;
  c.X1 = 6, c.Y1 = 0, c.X2 = 6, c.Y2 = 4, c.X3 = 0, c.Y3 = 4, c.X4 = 0, c.Y4 = 0;  // turned
  EXPECT_TRUE(c.IsRect());
  EXPECT_TRUE(c.MinX0 == 0 && c.MaxX0 == 6 && c.MinY0 == 0 && c.MaxY0 == 4);
  const double h = std::sqrt(0.5);
  c.X1 = 0, c.Y1 = h, c.X2 = h, c.Y2 = 0, c.X3 = 0, c.Y3 = -h, c.X4 = -h, c.Y4 = 0;  // 45 degrees
  EXPECT_FALSE(c.IsRect());
  EXPECT_EQ(c.MaxX0, 6);  // unchanged
}

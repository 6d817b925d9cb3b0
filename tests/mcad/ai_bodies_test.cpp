// The Inventor link's component, pad and via bodies, checked on the planes, sketches and
// extrusions of the stand-in Inventor: groups of up to 100, their names and planes, key marks,
// the outlines drawn, the one-per-item way with clearance cuts.

#include <QRectF>
#include <functional>

#include "ai_part_fixture.h"
#include "model/board_model.h"
#include "model/polygon.h"
#include "shell/color_by_height.h"
#include "shell/elements.h"
#include "shell/messages.h"
#include "shell/settings.h"

namespace {

ComponentPtr Body(const QString& refDes, const QString& type, double x0, double height,
                  double offset = 0, double w = 4, double h = 2) {
  ComponentPtr c = Placed(Comp(refDes, type, offset), x0, 0, w, h);
  c->SetHeight(height);
  c->HeightTotal = height;
  return c;
}

bool Near(double a, double b) { return std::abs(a - b) < 1e-9; }

class AiBodiesTest : public AiPartTest {
 protected:
  void SetUp() override {
    AiPartTest::SetUp();
    Elements().ElemThickness[1][0] = QStringLiteral("1.5");
    Elements().ElemThickness[2][0] = QStringLiteral("0.15");
    Elements().ElemThickness[1][1] = QStringLiteral("0.05");
    Elements().ElemThickness[1][3] = QStringLiteral("0.05");
  }
  void Grow(const ComponentArray& items, const QString& name, const QString& colour = "-1",
            const QString& mode = "0", const QString& placeOn = "0", double clearance = 0) {
    IAiWorkPlane* placeOnPlane = topPads;
    link.CreateSimpleFeatures(items, top, name, colour, mode, &label, placeOnPlane, placeOn,
                              clearance);
  }
  const QString comps = QStringLiteral("Top  компоненты");
};

TEST_F(AiBodiesTest, NothingToGrowMakesNoPlane) {
  const size_t planes = part->planes().size();
  ComponentPtr unchecked = Body("R1", "R", 0, 1);
  unchecked->Checked = false;
  Grow({}, comps);
  Grow({unchecked}, comps);
  Grow({nullptr, Body("R2", "R", 0, 1)}, comps);
  // A mode other than "0" or "1" grows nothing.
  Grow({Body("R3", "R", 0, 1)}, comps, "-1", "2");
  Grow({Body("R4", "R", 0, 1)}, comps, "-1", "");
  EXPECT_EQ(part->planes().size(), planes);
  EXPECT_TRUE(part->extrusions.isEmpty());
  EXPECT_TRUE(ShownMessages().isEmpty());
  link.MovePoint(1, 2, 3, 4, 5);
  EXPECT_EQ(PartAI::OppositeDirection(AiValue::kPositiveExtent), AiValue::kNegativeExtent);
  EXPECT_EQ(PartAI::OppositeDirection(AiValue::kNegativeExtent), AiValue::kPositiveExtent);
  EXPECT_EQ(PartAI::OppositeDirection(7), 0);
}

TEST_F(AiBodiesTest, PadsGrowInFeaturesOfAHundredUpToThePadPlane) {
  ComponentArray pads;
  for (int i = 0; i < 250; ++i) pads.push_back(Pad(QStringLiteral("U%1").arg(i), 2.0 * i));
  Grow(pads, QStringLiteral("Top  КПК"), QStringLiteral("255"));
  ASSERT_EQ(Extrusions(),
            QStringList({"Top  КПК 1...100", "Top  КПК 101...200", "Top  КПК 201...250"}));
  for (const AiExtrusion& e : part->extrusions) {
    EXPECT_EQ(e.extent, AiExtrusion::Extent::ToPlane);
    EXPECT_EQ(e.toPlane, QStringLiteral("Top КПК"));
    EXPECT_EQ(e.operation, AiValue::kJoinOperation);
    EXPECT_EQ(part->renderStyles.value(e.name), 255);
    const AiSketch* s = part->FindSketch(e.sketch);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->plane, QStringLiteral("Top основание"));
    // Top sketches take the part's centre point as origin.
    EXPECT_EQ(s->origin, QStringLiteral("Центральная точка"));
  }
  EXPECT_EQ(SketchOf("Top  КПК 1...100")->FindProfiles().loops.size(), 100);
  EXPECT_EQ(SketchOf("Top  КПК 201...250")->FindProfiles().loops.size(), 50);
  // Via pads have no height plane: they rise by the layer's thickness.
  Grow({Pad("", 0, 10, true)}, QStringLiteral("Top  КППО"), QStringLiteral("0"));
  const AiExtrusion* via = part->FindExtrusion(QStringLiteral("Top  КППО 1"));
  ASSERT_TRUE(via);
  EXPECT_EQ(via->extent, AiExtrusion::Extent::Distance);
  EXPECT_TRUE(Near(via->distance, 0.005));
  EXPECT_EQ(via->direction, AiValue::kPositiveExtent);
}

TEST_F(AiBodiesTest, ComponentGroupsAreNamedAndNumberedPerKey) {
  ComponentArray items{Body("R1", "RES", 0, 1), Body("R2", "RES", 10, 1), Body("C1", "CAP", 20, 2),
                       Body("R3", "RES", 30, 1)};
  Grow(items, comps);
  // Groups of one type; the numbers start again for each key.
  EXPECT_EQ(Extrusions(), QStringList({"Top  компоненты 1...3 RES", "Top  компоненты 1 CAP"}));
  const AiExtrusion* res = part->FindExtrusion(QStringLiteral("Top  компоненты 1...3 RES"));
  ASSERT_TRUE(res);
  EXPECT_EQ(res->toPlane, QStringLiteral("Плоскость высоты Top  компоненты RES"));
  EXPECT_TRUE(Near(part->FindPlane(res->toPlane)->Z(), 0.15 + 0.1));
  EXPECT_FALSE(part->FindPlane(res->toPlane)->visible);
  EXPECT_TRUE(Near(part->FindPlane(QStringLiteral("Плоскость высоты Top  компоненты CAP"))->Z(),
                   0.15 + 0.2));
  // Element colour "-1": each group takes its first component's colour, else by height.
  quint8 r = 0, g = 0, b = 0;
  EXPECT_EQ(part->renderStyles.value(res->name), ColorByHeight(1, r, g, b));
  part->extrusions.clear();
  ComponentPtr own = Body("L1", "IND", 40, 1);
  own->Color = QStringLiteral("65280");
  Grow({own}, comps);
  EXPECT_EQ(part->renderStyles.value(QStringLiteral("Top  компоненты 1 IND")), 65280);
  // A colour of 0 or more for the element wins over the component's own.
  ComponentPtr other = Body("L2", "IND2", 50, 1);
  other->Color = QStringLiteral("65280");
  Grow({other}, comps, QStringLiteral("255"));
  EXPECT_EQ(part->renderStyles.value(QStringLiteral("Top  компоненты 1 IND2")), 255);
}

TEST_F(AiBodiesTest, PlanesOfOffsetsLowPartsAndPlaceOn) {
  App().DecimalSign = QStringLiteral(",");
  ComponentPtr raised = Body("R1", "RES", 0, 1, 1.5);
  Grow({raised}, comps);
  const QString label = QStringLiteral("Top  компоненты 1 RES Смещение = 1,5 мм");
  ASSERT_EQ(Extrusions(), QStringList({label}));
  const AiSketch* s = SketchOf(label);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->plane, QStringLiteral("Плоскость TOP RES Смещение = 1,5 мм"));
  const AiWorkPlane* side = part->FindPlane(s->plane);
  EXPECT_TRUE(Near(side->Z(), 0.15 + 0.15));
  EXPECT_FALSE(side->visible);
  EXPECT_TRUE(Near(part->FindPlane(part->extrusions[0].toPlane)->Z(), 0.15 + 0.25));

  // Offset 0: on the place-on plane with "1", else on the base plane.
  struct Case {
    const char* placeOn;
    const char* plane;
  };
  for (const Case c : {Case{"1", "Top КПК"}, Case{"0", "Top основание"}}) {
    part->extrusions.clear();
    Grow({Body("C1", QStringLiteral("CAP%1").arg(c.placeOn), 10, 1)}, comps, "-1", "0", c.placeOn);
    ASSERT_EQ(part->extrusions.size(), 1) << c.placeOn;
    EXPECT_EQ(SketchOf(part->extrusions[0].name)->plane, QString::fromUtf8(c.plane));
  }

  // A part below the seat: grown between the low plane and the height plane.
  part->extrusions.clear();
  ComponentPtr deep = Body("J1", "CON", 20, 2);
  deep->HeightTotal = 3;
  Grow({deep}, comps);
  ASSERT_EQ(part->extrusions.size(), 1);
  const AiExtrusion& e = part->extrusions[0];
  EXPECT_EQ(e.extent, AiExtrusion::Extent::FromToPlanes);
  EXPECT_EQ(e.fromPlane, QStringLiteral("Плоскость низоты Top  компоненты CON"));
  EXPECT_TRUE(Near(part->FindPlane(e.fromPlane)->Z(), 0.15 - 0.1));
  EXPECT_TRUE(Near(part->FindPlane(e.toPlane)->Z(), 0.15 + 0.2));

  // Height 0 and nothing below: 0.6 of the smaller library side (2 mm).
  part->extrusions.clear();
  Grow({Body("Z1", "FLAT", 30, 0)}, comps);
  ASSERT_EQ(part->extrusions.size(), 1);
  EXPECT_TRUE(Near(part->FindPlane(part->extrusions[0].toPlane)->Z(), 0.15 + 0.12));
}

TEST_F(AiBodiesTest, KeyMarksAreCutBlackOnWhiteAndJoinedWhenTheCutFails) {
  ComponentPtr white = Body("D1", "CHIP", 0, 1, 0, 10, 10);
  white->Color = QStringLiteral("16777215");
  ComponentPtr blue = Body("D2", "MCU", 20, 1, 0, 10, 10);
  blue->Color = QStringLiteral("16711680");
  Grow({white, blue}, comps);
  const AiExtrusion* whiteKeys =
      part->FindExtrusion(QStringLiteral("Top  компоненты 1 CHIP Ключи"));
  const AiExtrusion* blueKeys = part->FindExtrusion(QStringLiteral("Top  компоненты 1 MCU Ключи"));
  ASSERT_TRUE(whiteKeys && blueKeys);
  EXPECT_EQ(whiteKeys->operation, AiValue::kCutOperation);
  EXPECT_EQ(whiteKeys->direction, AiValue::kNegativeExtent);
  EXPECT_TRUE(Near(whiteKeys->distance, 0.005));
  EXPECT_EQ(whiteKeys->renderStyle, QStringLiteral("ключ"));
  // The style "ключ" takes the colour of the first marks made: black on the white body.
  EXPECT_EQ(part->renderStyles.value(QStringLiteral("ключ")), 0);
  EXPECT_EQ(part->FindSketch(whiteKeys->sketch)->plane,
            QStringLiteral("Плоскость высоты Top  компоненты CHIP"));
  EXPECT_EQ(part->FindSketch(whiteKeys->sketch)->curves.size(), 1);

  // A key mark off every body: the cut meets nothing and the mark stands on the top face.
  ComponentPtr lone = Body("D3", "FPGA", 40, 1, 0, 10, 10);
  lone->LibrMinX0 = 100;  // the mark's corner lies far outside the body
  lone->LibrMaxX0 = 110;
  Grow({lone}, comps);
  const AiExtrusion* joined = part->FindExtrusion(QStringLiteral("Top  компоненты 1 FPGA Ключи"));
  ASSERT_TRUE(joined);
  EXPECT_EQ(joined->operation, AiValue::kJoinOperation);
  EXPECT_EQ(joined->direction, AiValue::kPositiveExtent);
  // Without a keyed designator no marks.
  Grow({Body("R9", "RKEY", 60, 1)}, comps);
  EXPECT_FALSE(part->FindExtrusion(QStringLiteral("Top  компоненты 1 RKEY Ключи")));
}

// Key marks whose circles Inventor does not draw are neither cut nor joined: they are named.
TEST_F(AiBodiesTest, KeyMarksNotDrawnAreNamed) {
  app->failures.FailAlways(QStringLiteral("Sketch.AddCircle"), PlannedFailure::Nothing);
  Grow({Body("D1", "CHIP", 0, 1, 0, 10, 10)}, comps);
  EXPECT_TRUE(part->FindExtrusion(QStringLiteral("Top  компоненты 1 CHIP")));
  EXPECT_FALSE(part->FindExtrusion(QStringLiteral("Top  компоненты 1 CHIP Ключи")));
  EXPECT_EQ(ShownMessages(), QStringList{"Не могу выдавить \"Top  компоненты 1 CHIP Ключи\""});
}

// A keyed component's model part whose height plane Inventor does not make: the key mark is cut
// from that plane, so it is not made, and it is named as every mark not made is, where it was
// passed over in silence.
TEST_F(AiBodiesTest, AModelPartsKeyMarkWithoutItsHeightPlaneIsNamed) {
  app->failures.FailAlways(QStringLiteral("WorkPlanes.AddByPlaneAndOffset"),
                           PlannedFailure::Nothing);
  ComponentPtr c = Body("D1", "CHIP", 0, 1, 0, 10, 10);
  IAiWorkPlane* xy = part->Item(3);
  IAiWorkPlane* none = nullptr;
  link.ExtrudeSimpleFeature(c.get(), xy, true, QStringLiteral("Основание"),
                            AiValue::kPositiveExtent, &label, 0, QString(), QString(), none);
  EXPECT_FALSE(part->FindExtrusion(QStringLiteral("Основание Ключ")));
  EXPECT_EQ(ShownMessages().filter("Не могу выдавить \"Основание Ключ\"").size(), 1)
      << ShownMessages().join(" | ").toStdString();
}

TEST_F(AiBodiesTest, OutlinesOfRecords) {
  const auto draw = [&](clsComponentPCB& item, bool library, double clearance = 0) {
    IAiSketch* s =
        link.CreateSketch(top, QStringLiteral("Контур %1").arg(part->sketches().size()), false);
    link.DrawSimpleOutline(s, item, library, clearance);
    return static_cast<AiSketch*>(s);
  };
  // Axis-parallel at rotation 0: a two-point rectangle of the placed box.
  ComponentPtr straight = Body("R1", "R", 3, 1);
  const AiSketch* s = draw(*straight, false);
  EXPECT_EQ(app->journal.Count(QStringLiteral("SketchLines.AddAsTwoPointRectangle")), 1);
  EXPECT_EQ(SketchBoxMm(s), QRectF(3, 0, 4, 2));
  // Rotated by 30°: the three-point rectangle through the placed corners.
  ComponentPtr turned = Body("R2", "R", 0, 1);
  const double c = std::cos(M_PI / 6), sn = std::sin(M_PI / 6);
  turned->RotationAng = M_PI / 6;
  turned->X1 = 0, turned->Y1 = 0;
  turned->X2 = 4 * c, turned->Y2 = 4 * sn;
  turned->X3 = 4 * c - 2 * sn, turned->Y3 = 4 * sn + 2 * c;
  turned->X4 = -2 * sn, turned->Y4 = 2 * c;
  s = draw(*turned, false);
  ASSERT_EQ(s->curves.size(), 4);
  EXPECT_TRUE(Near(s->curves[0].end.x(), 0.4 * c));
  EXPECT_TRUE(Near(s->curves[1].end.x(), turned->X3 * 0.1));
  EXPECT_TRUE(Near(s->curves[2].end.y(), turned->Y4 * 0.1));
  EXPECT_EQ(s->FindProfiles().loops.size(), 1);
  // Round: a circle at the board centre, or at the library centre.
  ComponentPtr round = Body("C1", "C", 0, 1);
  round->IsCircle = true;
  round->Radius = 1.5;
  round->Xc = 7, round->Yc = 8;
  round->CylinderXc = 0.5, round->CylinderYc = -0.5;
  s = draw(*round, false);
  EXPECT_EQ(SketchBoxMm(s), QRectF(5.5, 6.5, 3, 3));
  s = draw(*round, true);
  EXPECT_EQ(SketchBoxMm(s), QRectF(-1, -2, 3, 3));
  // Library coordinates: the library box.
  s = draw(*straight, true);
  EXPECT_EQ(SketchBoxMm(s), QRectF(-2, -1, 4, 2));
  // A clearance grows the outline on every side.
  s = draw(*straight, false, 0.2);
  const QRectF grown = SketchBoxMm(s);
  EXPECT_NEAR(grown.left(), 2.8, 1e-9);
  EXPECT_NEAR(grown.width(), 4.4, 1e-9);
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(AiBodiesTest, ModelPartBodyAndIdfContours) {
  // The body of a component model part: library outline at the origin, planes without suffix.
  ComponentPtr c = Body("U1", "SOIC", 30, 1.2);
  c->HeightTotal = 1.5;
  c->Offset = 2;  // not used for the model part
  IAiWorkPlane* xy = part->Item(3);
  IAiWorkPlane* none = nullptr;
  link.ExtrudeSimpleFeature(c.get(), xy, true, QStringLiteral("Основание"),
                            AiValue::kPositiveExtent, &label, 0, QString(), QString(), none);
  const AiExtrusion* body = part->FindExtrusion(QStringLiteral("Основание"));
  ASSERT_TRUE(body);
  EXPECT_EQ(body->renderStyle, QStringLiteral("SOIC"));
  EXPECT_EQ(body->toPlane, QStringLiteral("Плоскость высоты"));
  EXPECT_EQ(body->fromPlane, QStringLiteral("Плоскость низоты"));
  EXPECT_TRUE(Near(part->FindPlane(body->toPlane)->Z(), 0.12));
  EXPECT_TRUE(Near(part->FindPlane(body->fromPlane)->Z(), -0.03));
  EXPECT_EQ(SketchBoxMm(part->FindSketch(body->sketch)), QRectF(-2, -1, 4, 2));
  EXPECT_EQ(part->FindSketch(body->sketch)->plane, part->Item(3)->Name());

  // A component from IDF is grown from its board contour.
  ComponentPtr idf = Body("U2", "QFN", 50, 1);
  idf->SetFromIDF(true);
  idf->SetContourPcb(Rectangle(6, 3));
  link.ExtrudeSimpleFeature(idf.get(), top, false, comps, AiValue::kPositiveExtent, &label, 0, "0",
                            "-1", topPads);
  const AiExtrusion* fromIdf = part->FindExtrusion(QStringLiteral("Top  компоненты QFN [U2]"));
  ASSERT_TRUE(fromIdf);
  EXPECT_EQ(SketchBoxMm(part->FindSketch(fromIdf->sketch)), QRectF(0, 0, 6, 3));
  EXPECT_EQ(fromIdf->toPlane, QStringLiteral("Плоскость высоты Top  компоненты QFN [U2]"));
  // One component with an offset: two blanks before "Смещение".
  App().DecimalSign = QStringLiteral(",");
  ComponentPtr raised = Body("R5", "RES", 70, 1, 0.5);
  link.ExtrudeSimpleFeature(raised.get(), top, false, comps, AiValue::kPositiveExtent, &label, 0,
                            "0", "-1", topPads);
  EXPECT_TRUE(part->FindExtrusion(QStringLiteral("Top  компоненты RES [R5]  Смещение = 0,5 мм")));
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(AiBodiesTest, ClearanceCutsPerPadOverlappingAPour) {
  IAiWorkPlane* pourPlane = TopPourWithBody(10);
  ComponentPtr inside = Pad("U1", 2, 2);
  ComponentPtr away = Pad("U2", 40, 40);
  IAiWorkPlane* placeOnPlane = pourPlane;
  link.CreateSimpleFeatures({inside, away}, top, QStringLiteral("Top  КПК"), "255", "1", &label,
                            placeOnPlane, "0", 0.2);
  ASSERT_EQ(Extrusions(), QStringList({"Заливка", "Top  КПК U1:1 id " + inside->ItemId}));
  const AiExtrusion& cut = part->extrusions[1];
  EXPECT_EQ(cut.operation, AiValue::kCutOperation);
  EXPECT_EQ(cut.toPlane, QStringLiteral("Top заливки"));
  EXPECT_EQ(cut.health, AiValue::kUpToDateHealth);
  const QRectF box = SketchBoxMm(part->FindSketch(cut.sketch));
  EXPECT_NEAR(box.left(), 1.8, 1e-9);
  EXPECT_NEAR(box.width(), 1.4, 1e-9);
}

TEST_F(AiBodiesTest, AFailedStepIsReportedRunOnceMoreThenPassedOver) {
  // The sketch's first attempt fails: reported once, then the body is made.
  app->failures.FailAt(QStringLiteral("Sketches.Add"), 1, PlannedFailure::AutomationError);
  ComponentPtr c = Body("R1", "RES", 0, 1);
  IAiWorkPlane* none = nullptr;
  link.ExtrudeSimpleFeature(c.get(), top, false, comps, AiValue::kPositiveExtent, &label, 0, "0",
                            "-1", none);
  EXPECT_EQ(ShownMessages().size(), 1);
  EXPECT_TRUE(ShownMessages().value(0).startsWith(QStringLiteral("ExtrudeSimpleFeature:")));
  EXPECT_TRUE(part->FindExtrusion(QStringLiteral("Top  компоненты RES [R1]")));
  // Failing every time: reported twice, passed over, no loop without end.
  app->failures.FailAlways(QStringLiteral("Sketches.Add"), PlannedFailure::AutomationError);
  ComponentPtr d = Body("R2", "RES", 10, 1);
  link.ExtrudeSimpleFeature(d.get(), top, false, comps, AiValue::kPositiveExtent, &label, 0, "0",
                            "-1", none);
  // Two reports of the step; without a sketch nothing more is tried, and the body is named.
  ASSERT_EQ(ShownMessages().size(), 4);
  EXPECT_TRUE(ShownMessages().value(2).startsWith(QStringLiteral("ExtrudeSimpleFeature:")));
  EXPECT_EQ(ShownMessages().value(3), "Не могу выдавить \"Top  компоненты RES [R2]\"");
  EXPECT_FALSE(part->FindExtrusion(QStringLiteral("Top  компоненты RES [R2]")));
}

TEST_F(AiBodiesTest, BottomBodiesHangBelowTheBasePlane) {
  ComponentPtr c = Body("R1", "RES", 0, 1, 0.5);
  c->SignSide = -1;
  IAiWorkPlane* placeOnPlane = bottomPads;
  link.CreateSimpleFeatures({c}, bottom, QStringLiteral("Bottom  компоненты"), "-1", "0", &label,
                            placeOnPlane, "0", 0);
  const QString name = QStringLiteral("Bottom  компоненты 1 RES Смещение = 0.5 мм");
  const AiExtrusion* e = part->FindExtrusion(name);
  ASSERT_TRUE(e);
  EXPECT_TRUE(Near(part->FindPlane(e->toPlane)->Z(), -0.15));
  const AiSketch* s = part->FindSketch(e->sketch);
  EXPECT_EQ(s->plane, QStringLiteral("Плоскость BOTTOM RES Смещение = 0.5 мм"));
  EXPECT_TRUE(Near(part->FindPlane(s->plane)->Z(), -0.05));
  EXPECT_EQ(app->camera().orientation, AiValue::kBackView);
}

}  // namespace

// The stop button pressed while a clearance pass tests the items of a large board against the
// pours: the pass lets window events run among those tests, so the question comes before it
// draws anything, and on "No" it ends there. Each pass gets more items than one stretch of the
// loop's poll, all away from the pour but the last; the stop comes at the first poll after those
// the pass makes before its loop.
TEST_F(AiBodiesTest, AStopDuringTheTestsAgainstThePoursEndsTheClearancePassBeforeItDraws) {
  IAiWorkPlane* pourPlane = TopPourWithBody(10);
  const auto square = [](double x0, double y0) {
    auto p = std::make_shared<clsPolygon>();
    p->SignSide = 1;
    p->SetPolyLAC({Line(x0, y0, x0 + 1, y0), Line(x0 + 1, y0, x0 + 1, y0 + 1),
                   Line(x0 + 1, y0 + 1, x0, y0 + 1), Line(x0, y0 + 1, x0, y0)});
    return p;
  };
  EntityArray strokes;
  ComponentArray pads;
  PolygonArray polygons;
  for (int i = 0; i <= kLoopCallsPerPump; ++i) {
    strokes.push_back(Stroke(100 + i, 100, 100 + i, 105));
    pads.push_back(Pad("U2", 100 + i, 100));
    polygons.push_back(square(100 + i, 100));
  }
  strokes.push_back(Stroke(2, 5, 8, 5));
  pads.push_back(Pad("U1", 2, 2));
  polygons.push_back(square(4, 4));
  IAiWorkPlane* layer = pourPlane;
  struct Pass {
    const char* what;
    int pollsBefore;  // polls the pass makes before its loop
    std::function<void()> run;
  };
  const Pass passes[] = {
      {"tracks", 0,
       [&] {
         link.ExtrudeSlotsByPiece(strokes, top, layer, QStringLiteral("Top  проводник"), "255",
                                  QString(), &label, 0.2);
       }},
      {"pads", 1,
       [&] {
         link.ExtrudeSimpleFeaturesByPiece(pads, top, QStringLiteral("Top  КПК"), "255", "0", layer,
                                           &label, 0.2);
       }},
      {"polygons", 0,
       [&] {
         link.CreatePolygons(polygons, top, QStringLiteral("Top заливки"),
                             QStringLiteral("Top  полигоны"), "255", AiValue::kCutOperation, &label,
                             layer, 0.2);
       }},
  };
  for (const Pass& p : passes) {
    SCOPED_TRACE(p.what);
    App().bStopProcess = false;
    polls = 0;
    const size_t sketches = part->sketches().size();
    label.SetText(QStringLiteral("Создание печатной платы..."));
    QString shownAtQuestion;
    Doubles().events->onPump = [&] {
      if (++polls != p.pollsBefore + 1) return;
      shownAtQuestion = label.Text();
      App().bStopProcess = true;  // "Продолжить выполнение?" answered No
    };
    p.run();
    Doubles().events->onPump = nullptr;
    // Asked while the pass still tested, before it named the item over the pour.
    EXPECT_EQ(shownAtQuestion, QStringLiteral("Создание печатной платы..."));
    EXPECT_EQ(part->sketches().size(), sketches);
    EXPECT_EQ(Extrusions(), QStringList{"Заливка"});
  }
}

// The Inventor link's outlines and solids, checked on the sketches, extrusions and render styles of
// the stand-in Inventor: entities joined through shared sketch points, the offset outwards,
// extrusions by each extent with their health, names and colours.

#include <QRectF>

#include "ai_part_fixture.h"
#include "shell/color_by_height.h"

namespace {

constexpr double kSquareRoot2 = 1.4142135623730951;

QString Gap(int i) {
  return QStringLiteral(
             "DrawOutlines:\r\r Не могу найти концы смежных линий\r\ni = %1, dGap = 0.01 мм")
      .arg(i);
}

// The box of the sketch's curves, millimetres.
bool Near(QRectF a, QRectF b) {
  return std::abs(a.left() - b.left()) < 1e-6 && std::abs(a.top() - b.top()) < 1e-6 &&
         std::abs(a.right() - b.right()) < 1e-6 && std::abs(a.bottom() - b.bottom()) < 1e-6;
}

using AiOutlinesTest = AiPartTest;

// ---------------------------------------------------------------------------------------------
// Outlines

TEST_F(AiOutlinesTest, NeighboursShareTheirSketchPointsWithinTheGap) {
  // A 10 × 10 mm square: the second side starts 0.005 mm off the first's end, the third is
  // stored reversed, the last ends 0.005 mm beside the first's start.
  const EntityArray square{Line(0, 0, 10, 0), Line(10.005, 0, 10, 10), Line(0, 10, 10, 10),
                           Line(0, 10, 0.005, 0)};
  const AiSketch* s = Drawn(square);
  EXPECT_TRUE(ShownMessages().isEmpty());
  ASSERT_EQ(s->curves.size(), 4);
  // Each side begins exactly where the one before ends; the last ends on the first's start.
  EXPECT_EQ(s->curves[1].start, s->curves[0].end);
  EXPECT_EQ(s->curves[2].start, s->curves[1].end);
  EXPECT_EQ(s->curves[2].end, QPointF(0, 1));
  EXPECT_EQ(s->curves[3].start, s->curves[2].end);
  EXPECT_EQ(s->curves[3].end, s->curves[0].start);
  EXPECT_EQ(s->FindProfiles().loops.size(), 1);

  // The last entity ends on the loop's first even when its own end is far outside the gap: on
  // the first's end when it misses the first's start. The first is drawn reversed here.
  const AiSketch* t = Drawn({Line(10, 0, 0, 0), Line(10, 0, 10, 10), Line(10, 10, 0, 3)}, 0,
                            QStringLiteral("треугольник"));
  EXPECT_TRUE(ShownMessages().isEmpty());
  ASSERT_EQ(t->curves.size(), 3);
  EXPECT_EQ(t->curves[1].start, t->curves[0].start);
  EXPECT_EQ(t->curves[2].end, t->curves[0].end);
  EXPECT_EQ(t->FindProfiles().loops.size(), 1);
}

TEST_F(AiOutlinesTest, EndsBeyondTheGapAreReportedAndLeaveTheOutlineOpen) {
  struct Case {
    const char* what;
    EntityArray entities;
    QStringList messages;
    int curves;
  };
  const Case cases[] = {
      // Entity 1 misses the first side's end by 0.05 mm: it is left out, and entity 2, with
      // nothing drawn before it, starts again from its own ends.
      {"a line beyond the gap",
       {Line(0, 0, 10, 0), Line(10.05, 0, 10, 10), Line(10, 10, 0, 10), Line(0, 10, 0, 0)},
       {Gap(1), Gap(2)},
       3},
      {"ends just within the gap",
       {Line(0, 0, 10, 0), Line(10.01, 0, 10, 10), Line(10, 10, 0, 0)},
       {},
       3},
  };
  for (const Case& c : cases) {
    Doubles().messages->shown.clear();
    const AiSketch* s = Drawn(c.entities, 0, QString::fromUtf8(c.what));
    EXPECT_EQ(ShownMessages(), c.messages) << c.what;
    EXPECT_EQ(s->curves.size(), c.curves) << c.what;
    EXPECT_EQ(s->FindProfiles().empty(), !c.messages.isEmpty()) << c.what;
  }
}

TEST_F(AiOutlinesTest, ArcsJoinTheNearestEndAndTiesAreReported) {
  const double h = 5 / kSquareRoot2;
  // A 10 mm square whose top right corner is an arc of radius 5 drawn from the far end: the arc
  // joins the nearest end of the line before, however far.
  const EntityArray rounded{Line(0, 0, 10, 0), Line(10, 0, 10, 5),
                            Arc({5, 10}, {10.3, 5}, {5 + h, 5 + h}, {5, 5}), Line(5, 10, 0, 10),
                            Line(0, 10, 0, 0)};
  const AiSketch* s = Drawn(rounded);
  EXPECT_TRUE(ShownMessages().isEmpty());
  ASSERT_EQ(s->curves.size(), 5);
  EXPECT_EQ(s->curves[2].kind, ProfileCurve::Kind::Arc);
  EXPECT_EQ(s->curves[2].start, s->curves[1].end);
  EXPECT_EQ(s->FindProfiles().loops.size(), 1);

  // An arc whose ends lie as far from the end of the line before as from its start: a tie.
  Drawn({Line(0, 0, 10, 0), Arc({5, 5}, {5, -5}, {10, 0}, {5, 0}), Line(5, -5, 0, 0)}, 0,
        QStringLiteral("tie"));
  EXPECT_EQ(ShownMessages().value(0), Gap(1));
}

TEST_F(AiOutlinesTest, ZeroLengthLinesAndCirclesLeaveTheChainWhole) {
  // A circle loop between two line loops, a zero-length line inside the first loop and a round
  // cut-out standing alone.
  EntityArray board{Line(0, 0, 20, 0), Line(20, 0, 20, 0), Line(20, 0, 20, 20), Line(20, 20, 0, 20),
                    Line(0, 20, 0, 0)};
  board.push_back(Circle(5, 5, 2, 1));
  for (EntityPtr e : {Line(12, 12, 16, 12, 2), Line(16, 16, 16, 12, 2), Line(16, 16, 12, 16, 2),
                      Line(12, 16, 12, 12, 2)})
    board.push_back(e);
  const AiSketch* s = Drawn(board);
  EXPECT_TRUE(ShownMessages().isEmpty());
  EXPECT_EQ(s->curves.size(), 9);
  EXPECT_EQ(s->FindProfiles().loops.size(), 3);
  // A loop of one circle draws the circle alone.
  const AiSketch* round = Drawn({Circle(3, 4, 1.5, 0)}, 0, QStringLiteral("круг"));
  ASSERT_EQ(round->curves.size(), 1);
  EXPECT_EQ(round->curves[0].kind, ProfileCurve::Kind::Circle);
  EXPECT_DOUBLE_EQ(round->curves[0].radius, 0.15);
}

TEST_F(AiOutlinesTest, UncheckedEntitiesAreLeftOutAndAStopEndsTheDrawing) {
  EntityArray square = Rectangle(10, 10);
  square.push_back(Circle(5, 5, 1, 1));
  square[4]->Checked = false;
  EXPECT_EQ(Drawn(square)->curves.size(), 4);
  StopAtPoll(3);  // the start, then one per entity
  EXPECT_EQ(Drawn(Rectangle(10, 10), 0, QStringLiteral("стоп"))->curves.size(), 2);
}

TEST_F(AiOutlinesTest, ClearanceLeavesOnlyTheOutlineGrownOutwards) {
  for (bool clockwise : {false, true}) {
    const QString name = clockwise ? QStringLiteral("по часовой") : QStringLiteral("против");
    const AiSketch* s = Drawn(Rectangle(10, 6, clockwise), 0.5, name);
    EXPECT_TRUE(ShownMessages().isEmpty()) << clockwise;
    EXPECT_EQ(s->curves.size(), 4) << clockwise;
    EXPECT_TRUE(Near(SketchBoxMm(s), QRectF(QPointF(-0.5, -0.5), QPointF(10.5, 6.5)))) << clockwise;
    EXPECT_EQ(s->FindProfiles().loops.size(), 1) << clockwise;
  }
  // A round pad grows by the clearance; a clearance of 0 leaves the outline as drawn.
  const AiSketch* pad = Drawn({Circle(0, 0, 1, 0)}, 0.25, QStringLiteral("КП"));
  ASSERT_EQ(pad->curves.size(), 1);
  EXPECT_DOUBLE_EQ(pad->curves[0].radius, 0.125);
  const AiSketch* same = Drawn(Rectangle(10, 6), 0, QStringLiteral("0"));
  EXPECT_TRUE(Near(SketchBoxMm(same), QRectF(QPointF(0, 0), QPointF(10, 6))));
}

TEST_F(AiOutlinesTest, OffsetOfAnEmptySketchDoesNothingAndAnOpenOneIsReported) {
  IAiSketch* empty = NewSketch(QStringLiteral("пусто"));
  link.OffsetOutlineUsingDistance(empty, 0.1);
  EXPECT_TRUE(ShownMessages().isEmpty());
  IAiSketch* open = NewSketch(QStringLiteral("открыт"));
  open->AddLineByTwoPoints(QPointF(0, 0), QPointF(1, 0));
  link.OffsetOutlineUsingDistance(open, 0.1);
  EXPECT_EQ(ShownMessages(), QStringList{"OffsetOutlineUsingDistance:\r\rКонтур не замкнут"});
  EXPECT_EQ(static_cast<AiSketch*>(open)->curves.size(), 1);
}

// ---------------------------------------------------------------------------------------------
// Extrusions

TEST_F(AiOutlinesTest, EachExtentMakesItsSolid) {
  struct Case {
    const char* name;
    IAiWorkPlane* to;
    IAiWorkPlane* from;
    long direction;
    double distance;
    AiExtrusion::Extent extent;
    double bottom, top;  // mm
  };
  const Case cases[] = {
      {"вверх", nullptr, nullptr, AiValue::kPositiveExtent, 0.2, AiExtrusion::Extent::Distance, 0,
       2},
      {"вниз", nullptr, nullptr, AiValue::kNegativeExtent, 0.1, AiExtrusion::Extent::Distance, -1,
       0},
      {"до плоскости", top, nullptr, AiValue::kPositiveExtent, 0, AiExtrusion::Extent::ToPlane, 0,
       1.5},
      {"между", topPads, bottomPads, AiValue::kPositiveExtent, 0, AiExtrusion::Extent::FromToPlanes,
       -0.05, 1.55},
  };
  for (const Case& c : cases) {
    const QString name = QString::fromUtf8(c.name);
    IAiSketch* s = NewSketch(name);
    link.DrawOutlines(Rectangle(10, 10), s, 0);
    IAiFeature* f = link.ExtrudeFeature(s, name, QStringLiteral("255"), AiValue::kJoinOperation,
                                        false, name, &label, c.direction, c.distance, c.to, c.from);
    ASSERT_TRUE(f) << c.name;
    EXPECT_EQ(f->Name(), name);
    const AiExtrusion* e = part->FindExtrusion(name);
    ASSERT_TRUE(e) << c.name;
    EXPECT_EQ(e->extent, c.extent) << c.name;
    EXPECT_EQ(e->renderStyle, name);
    double b = 0, t = 0;
    ExtrusionHeights(*part, *e, b, t);
    EXPECT_NEAR(b * 10, c.bottom, 1e-9) << c.name;
    EXPECT_NEAR(t * 10, c.top, 1e-9) << c.name;
    EXPECT_EQ(label.Text(), name + " (выращивание)...");
  }
}

TEST_F(AiOutlinesTest, ARefusedToExtentFallsBackToTheSketchPlane) {
  classes->running()->failures.FailAt("ExtrudeFeatures.AddByToExtent", 1,
                                      PlannedFailure::AutomationError);
  IAiSketch* s = NewSketch(QStringLiteral("Основание печатной платы"));
  link.DrawOutlines(Rectangle(10, 10), s, 0);
  ASSERT_TRUE(link.ExtrudeFeature(s, QStringLiteral("Основание печатной платы"), QString(),
                                  AiValue::kJoinOperation, false, QStringLiteral("Основание"),
                                  nullptr, AiValue::kPositiveExtent, 0, top, nullptr));
  const AiExtrusion& e = part->extrusions.back();
  EXPECT_EQ(e.extent, AiExtrusion::Extent::FromToPlanes);
  EXPECT_EQ(e.toPlane, "Top основание");
  EXPECT_EQ(e.fromPlane, "Bottom основание");
  // No colour: the colour of the height of the distance, 0 for a plane.
  quint8 r = 0, g = 0, b = 0;
  EXPECT_EQ(part->renderStyles.value("Основание"), ColorByHeight(0, r, g, b));
}

TEST_F(AiOutlinesTest, TheProfileFlagMakesEveryLoopButTheOutlineACutOut) {
  EntityArray board = Rectangle(20, 20);
  board.push_back(Circle(5, 5, 2, 1));
  board.push_back(Circle(15, 15, 3, 2));
  for (bool flag : {true, false}) {
    const QString name = flag ? QStringLiteral("с вырезами") : QStringLiteral("все");
    IAiSketch* s = NewSketch(name);
    link.DrawOutlines(board, s, 0);
    ASSERT_TRUE(link.ExtrudeFeature(s, name, "0", AiValue::kJoinOperation, flag, name, nullptr,
                                    AiValue::kPositiveExtent, 0.1, nullptr, nullptr));
    const AiExtrusion* e = part->FindExtrusion(name);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->voidLoops.size(), flag ? 2 : 0);
    // The outline is the last path and keeps adding material.
    const Profiles p = static_cast<AiSketch*>(s)->FindProfiles();
    for (int loop : e->voidLoops) EXPECT_LT(p.loops[loop].area, 400 * 0.01 - 1e-9);
  }
}

// A cut-out Inventor does not take as one would be grown as material: the feature is still grown,
// named as lacking its cut-outs.
TEST_F(AiOutlinesTest, CutOutsInventorDoesNotTakeAreNamed) {
  EntityArray board = Rectangle(20, 20);
  board.push_back(Circle(5, 5, 2, 1));
  board.push_back(Circle(15, 15, 3, 2));
  const struct {
    const char* operation;
    int call;  // 0: every call
    PlannedFailure how;
    qsizetype voids;
  } cases[] = {
      {"Profile.Count", 0, PlannedFailure::Nothing, 0},
      {"Profile.Item", 1, PlannedFailure::Nothing, 1},
      {"Profile.Item", 2, PlannedFailure::AutomationError, 1},
      {"ProfilePath.SetAddsMaterial", 0, PlannedFailure::Nothing, 0},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation + std::to_string(c.call));
    Doubles().messages->shown.clear();
    const QString name = QStringLiteral("Основание %1").arg(++n);
    IAiSketch* s = NewSketch(name);
    link.DrawOutlines(board, s, 0);
    if (c.call == 0)
      app->failures.FailAlways(c.operation, c.how);
    else
      app->failures.FailAt(c.operation, app->failures.Calls(c.operation) + c.call, c.how);
    EXPECT_TRUE(link.ExtrudeFeature(s, name, "0", AiValue::kJoinOperation, true, name, nullptr,
                                    AiValue::kPositiveExtent, 0.1, nullptr, nullptr));
    app->failures.Clear();
    const AiExtrusion* e = part->FindExtrusion(name);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->voidLoops.size(), c.voids);
    EXPECT_EQ(ShownMessages(), QStringList{"Не могу сделать вырезы в \"" + name + "\""});
  }
}

TEST_F(AiOutlinesTest, AStopEndsTheExtrusionBeforeOrAfterTheSolid) {
  EntityArray board = Rectangle(20, 20);
  board.push_back(Circle(5, 5, 2, 1));
  IAiSketch* s = NewSketch(QStringLiteral("a"));
  link.DrawOutlines(board, s, 0);
  // During the profile loop: no solid.
  App().bStopProcess = false;
  polls = 0;
  StopAtPoll(2);  // the status, then the one cut-out path
  EXPECT_EQ(link.ExtrudeFeature(s, "a", "0", AiValue::kJoinOperation, true, "a", &label,
                                AiValue::kPositiveExtent, 0.1, nullptr, nullptr),
            nullptr);
  EXPECT_TRUE(part->extrusions.isEmpty());
  // After the solid: the feature as made, unnamed and uncoloured.
  App().bStopProcess = false;
  polls = 0;
  StopAtPoll(2);
  IAiFeature* f = link.ExtrudeFeature(s, "a", "0", AiValue::kJoinOperation, false, "a", &label,
                                      AiValue::kPositiveExtent, 0.1, nullptr, nullptr);
  ASSERT_TRUE(f);
  ASSERT_EQ(part->extrusions.size(), 1);
  EXPECT_EQ(part->extrusions[0].name, "Выдавливание1");
  EXPECT_TRUE(part->extrusions[0].renderStyle.isEmpty());
  EXPECT_TRUE(part->renderStyles.isEmpty());
}

TEST_F(AiOutlinesTest, AFeatureNotComputedIsDeletedAndGivesNothing) {
  // A cut with no solid under it cannot be computed: the feature is deleted and, unlike the
  // reference the add call gave, nothing comes back, so the caller sees the failure.
  IAiSketch* mask = NewSketch(QStringLiteral("Top  маска"), top);
  link.DrawOutlines(Rectangle(5, 5), mask, 0);
  EXPECT_EQ(link.ExtrudeFeature(mask, QStringLiteral("Top  маска"), "0", AiValue::kCutOperation,
                                true, QStringLiteral("Top  маска"), nullptr,
                                AiValue::kNegativeExtent, 0.01, nullptr, nullptr),
            nullptr);
  EXPECT_TRUE(part->extrusions.isEmpty());
  EXPECT_TRUE(part->renderStyles.isEmpty());
  EXPECT_FALSE(link.IsFeatureHealthy(nullptr));
  // With the board under it the same cut is made.
  IAiWorkPlane* b = bottom;
  IAiWorkPlane* t = top;
  ASSERT_TRUE(link.DrawAndExtrude(Rectangle(20, 20), b, t, QStringLiteral("Основание"), "0",
                                  QString(), nullptr, AiValue::kJoinOperation, 0));
  IAiSketch* again = NewSketch(QStringLiteral("Top  маска 2"), top);
  link.DrawOutlines(Rectangle(5, 5), again, 0);
  IAiFeature* cut =
      link.ExtrudeFeature(again, QStringLiteral("Top  маска"), "0", AiValue::kCutOperation, true,
                          QString(), nullptr, AiValue::kNegativeExtent, 0.01, nullptr, nullptr);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->HealthStatus(), AiValue::kUpToDateHealth);
}

TEST_F(AiOutlinesTest, StylesAreSharedByNameAndKeepTheirFirstColour) {
  struct Case {
    const char* name;
    const char* style;
    const char* colour;
    const char* expectedStyle;
    int expectedColour;
  };
  const Case cases[] = {
      {"ключ 1", "ключ", "0", "ключ", 0},
      {"ключ 2", "ключ", "16777215", "ключ", 0},  // white, yet the style stays black
      {"Top  маркировка 1", "Top  маркировка 1", "255", "Top  маркировка", 255},
      {"Top  маркировка 2", "Top  маркировка 2", "16711680", "Top  маркировка", 255},
      {"bottom", "BOTTOM  МАРКИРОВКА 7", "16711680", "Bottom  маркировка", 0xFF0000},
      {"синий", "синий", "16711680", "синий", 0xFF0000},
      {"зелёный", "зелёный", "65280", "зелёный", 0x00FF00},
  };
  for (const Case& c : cases) {
    const QString name = QString::fromUtf8(c.name);
    IAiSketch* s = NewSketch(name);
    link.DrawOutlines({Circle(3, 3, 1, 0)}, s, 0);
    ASSERT_TRUE(link.ExtrudeFeature(s, name, c.colour, AiValue::kJoinOperation, false,
                                    QString::fromUtf8(c.style), nullptr, AiValue::kPositiveExtent,
                                    0.05, nullptr, nullptr))
        << c.name;
    const AiExtrusion* e = part->FindExtrusion(name);
    ASSERT_TRUE(e) << c.name;
    EXPECT_EQ(e->renderStyle, QString::fromUtf8(c.expectedStyle)) << c.name;
    EXPECT_EQ(part->renderStyles.value(e->renderStyle), c.expectedColour) << c.name;
  }
  EXPECT_EQ(part->renderStyles.size(), 5);
  const AiRenderLook look = part->renderLooks.value("синий");
  EXPECT_EQ(look.opacity, 1);
  EXPECT_EQ(look.reflectivity, 0);
  EXPECT_EQ(look.ambient, 0xFF0000);
  EXPECT_EQ(look.emissive, 0);
  EXPECT_EQ(look.specular, 0);
  EXPECT_EQ(look.texture, "");
}

TEST_F(AiOutlinesTest, AnEmptyColourTakesTheColourOfTheHeight) {
  Settings().ColorSchema = 1;
  IAiSketch* s = NewSketch(QStringLiteral("T_Comp"));
  link.DrawOutlines(Rectangle(4, 4), s, 0);
  ASSERT_TRUE(link.ExtrudeFeature(s, "T_Comp", QString(), AiValue::kJoinOperation, false, "T_Comp",
                                  nullptr, AiValue::kPositiveExtent, 0.7, nullptr, nullptr));
  quint8 r = 0, g = 0, b = 0;
  EXPECT_EQ(part->renderStyles.value("T_Comp"), ColorByHeight(7, r, g, b));
  // A colour text that is no number leaves the style black.
  IAiRenderStyle* bad = link.ApplyRenderStyle(part, 0, QStringLiteral("ошибка"), "красный");
  ASSERT_TRUE(bad);
  EXPECT_EQ(part->renderStyles.value("ошибка"), 0);
  // A stop gives no style.
  App().bStopProcess = true;
  EXPECT_EQ(link.ApplyRenderStyle(part, 0, QStringLiteral("стоп"), "0"), nullptr);
}

TEST_F(AiOutlinesTest, DrawAndExtrudeGrowsTheOutlineToThePlane) {
  IAiWorkPlane* b = bottom;
  IAiWorkPlane* t = top;
  EntityArray board = Rectangle(30, 20);
  board.push_back(Circle(10, 10, 3, 1));
  IAiFeature* f =
      link.DrawAndExtrude(board, b, t, QStringLiteral("Основание печатной платы"),
                          QStringLiteral("3381555"), QString(), &label, AiValue::kJoinOperation, 0);
  ASSERT_TRUE(f);
  EXPECT_EQ(label.history.front(), "Основание печатной платы (рисование)... ");
  const AiExtrusion* e = part->FindExtrusion("Основание печатной платы");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->sketch, "Эскиз Основание печатной платы");
  EXPECT_EQ(e->extent, AiExtrusion::Extent::ToPlane);
  EXPECT_EQ(e->voidLoops.size(), 1);
  EXPECT_EQ(e->renderStyle, "Основание печатной платы");
  EXPECT_EQ(part->renderStyles.value(e->renderStyle), 3381555);
  // An outline left open grows nothing; its sketch stays.
  EXPECT_EQ(link.DrawAndExtrude({Line(0, 0, 10, 0), Line(10.5, 0, 10, 10), Line(10, 10, 0, 0)}, b,
                                t, QStringLiteral("открыт"), "0", QStringLiteral("стиль"), nullptr,
                                AiValue::kJoinOperation, 0),
            nullptr);
  EXPECT_TRUE(part->FindSketch("Эскиз открыт"));
  EXPECT_FALSE(part->FindExtrusion("открыт"));
}

}  // namespace

// The Inventor link's tracks, silkscreen strokes and texts, checked on the stand-in Inventor:
// groups of up to 50 strokes, the component silkscreen, clearance cuts, text boxes with their
// markup, alignment, rotation and mirrored planes.

#include <QRectF>

#include "ai_part_fixture.h"
#include "mcad/inventor/ai_markup.h"
#include "model/board_model.h"
#include "model/polygon.h"
#include "shell/elements.h"

namespace {

EntityPtr Text(const QString& text, double x, double y, double size = 2,
               const QString& font = QString()) {
  auto e = std::make_shared<clsEntity>();
  e->SignSide = 1;
  e->Text = text;
  e->Xt = x;
  e->Yt = y;
  e->Xs = e->Xe = x;
  e->Ys = e->Ye = y;
  e->TextFontSize = size;
  e->TextFontName = font;
  return e;
}

class AiStripsTest : public AiPartTest {
 protected:
  void SetUp() override {
    AiPartTest::SetUp();
    Elements().ElemThickness[1][5] = QStringLiteral("0.035");
    Elements().ElemThickness[1][6] = QStringLiteral("0.035");
    Elements().ElemThickness[1][13] = QStringLiteral("0.02");
  }
  void Grow(const EntityArray& entities, const QString& planeName, const QString& name,
            const QString& colour, const ComponentArray& components = {}) {
    IAiWorkPlane* layer = nullptr;
    link.ExtrudeEntities(entities, top, planeName, name, colour, "0", components, &label, layer, 0);
  }
  const QString tracks = QStringLiteral("Top  проводники");
  const QString silk = QStringLiteral("Top  маркировка");
};

TEST_F(AiStripsTest, StrokesGrowInGroupsOfFiftyUpToTheLayerPlane) {
  EntityArray strokes;
  for (int i = 0; i < 120; ++i) strokes.push_back(Stroke(2.0 * i, 0, 2.0 * i, 5));
  Grow(strokes, QStringLiteral("Top проводники"), tracks, QStringLiteral("255"));
  ASSERT_EQ(Extrusions(), QStringList({"Top  проводники 1...50", "Top  проводники 51...100",
                                       "Top  проводники 101...120"}));
  const AiWorkPlane* layer = part->FindPlane(QStringLiteral("Top проводники"));
  ASSERT_TRUE(layer);
  EXPECT_NEAR(layer->Z(), 0.15 + 0.0035, 1e-12);
  for (const AiExtrusion& e : part->extrusions) {
    EXPECT_EQ(e.toPlane, layer->name);
    EXPECT_EQ(e.renderStyle, tracks);
    EXPECT_EQ(part->FindSketch(e.sketch)->plane, QStringLiteral("Top основание"));
  }
  EXPECT_EQ(SketchOf("Top  проводники 1...50")->FindProfiles().loops.size(), 50);
  EXPECT_EQ(SketchOf("Top  проводники 101...120")->FindProfiles().loops.size(), 20);
  // The caller's array keeps its strokes.
  EXPECT_TRUE(strokes[0] && strokes[119]);

  // Strokes that touch an earlier one go into a later group; numbering runs on.
  part->extrusions.clear();
  Grow({Stroke(0, 0, 10, 0), Stroke(5, -5, 5, 5), Stroke(20, 0, 30, 0)},
       QStringLiteral("Top проводники"), QStringLiteral("Top  проводники 2"), "255");
  ASSERT_EQ(Extrusions(), QStringList({"Top  проводники 2 1...2", "Top  проводники 2 3"}));
  EXPECT_NEAR(SketchBoxMm(SketchOf("Top  проводники 2 3")).left(), 4.9, 1e-9);
}

TEST_F(AiStripsTest, AFailedGroupStepIsReportedRunOnceMoreThenPassedOver) {
  IAiWorkPlane* layer = link.CreateOffsetPlane(top, QStringLiteral("Top проводники"), 0.0035);
  // The first group's sketch fails once: reported, made on the second try.
  app->failures.FailAt(QStringLiteral("Sketches.Add"), 1, PlannedFailure::AutomationError);
  link.ExtrudeSlotsByLayer({Stroke(0, 0, 5, 0)}, top, layer, tracks, "255", {}, &label);
  ASSERT_EQ(ShownMessages().size(), 1);
  EXPECT_TRUE(ShownMessages()[0].startsWith(QStringLiteral("ExtrudeSlotsByLayer:")));
  EXPECT_EQ(Extrusions(), QStringList({"Top  проводники 1"}));
  // Failing every time: two reports for the group, which is passed over and named; the next
  // group follows.
  app->failures.FailAt(QStringLiteral("Sketches.Add"), 3, PlannedFailure::AutomationError);
  app->failures.FailAt(QStringLiteral("Sketches.Add"), 4, PlannedFailure::AutomationError);
  link.ExtrudeSlotsByLayer({Stroke(0, 10, 5, 10), Stroke(2, 8, 2, 12)}, top, layer,
                           QStringLiteral("Top  проводники 2"), "255", {}, &label);
  ASSERT_EQ(ShownMessages().size(), 4);
  EXPECT_EQ(ShownMessages()[3], "Не могу выдавить \"Top  проводники 2 1\"");
  EXPECT_EQ(Extrusions(), QStringList({"Top  проводники 1", "Top  проводники 2 2"}));
}

TEST_F(AiStripsTest, ComponentSilkscreenStrokesByCheckedStateAndTextsOfAll) {
  ComponentPtr on = Comp("R1");
  on->SetSilkLAC({Stroke(0, 10, 5, 10), Stroke(0, 20, 5, 20), Text("R1", 0, 30)});
  ComponentPtr off = Comp("R2");
  off->Checked = false;
  off->SetSilkLAC({Stroke(10, 10, 15, 10), Text("R2", 10, 30)});
  EntityPtr layerText = Text("PCB-1", 40, 40);
  Grow({Stroke(0, 0, 5, 0), layerText}, QStringLiteral("Top маркировки"), silk,
       QStringLiteral("16777215"), {on, off});
  const EntityPtr onText = on->SilkLAC()[2];
  const EntityPtr offText = off->SilkLAC()[1];
  EXPECT_EQ(Extrusions(),
            QStringList({"Top  маркировка 1...3", "Top  маркировка " + layerText->TextForExtrName(),
                         "Top  маркировка R1 " + onText->TextForExtrName(),
                         "Top  маркировка R2 " + offText->TextForExtrName()}));
  EXPECT_EQ(SketchOf("Top  маркировка 1...3")->FindProfiles().loops.size(), 3);
  // Texts rise to the layer plane too, styled by their text name.
  const AiExtrusion* t = part->FindExtrusion("Top  маркировка R2 " + offText->TextForExtrName());
  ASSERT_TRUE(t);
  EXPECT_EQ(t->toPlane, QStringLiteral("Top маркировки"));
  EXPECT_EQ(part->FindSketch(t->sketch)->textBoxes.size(), 1);

  // An element without a colour grows its strokes and no texts.
  part->extrusions.clear();
  Grow({Stroke(50, 0, 55, 0), Text("X", 50, 10)}, QStringLiteral("Top маркировки"),
       QStringLiteral("Top  маркировка 2"), QString(), {on});
  EXPECT_EQ(Extrusions(), QStringList({"Top  маркировка 2 1...3"}));
}

TEST_F(AiStripsTest, ClearanceCutsAndPolygonBorders) {
  IAiWorkPlane* pourPlane = TopPourWithBody(20);
  const EntityArray lines{Stroke(2, 5, 12, 5, 0.3), Stroke(50, 50, 60, 50), Text("T", 5, 10)};
  IAiWorkPlane* layer = pourPlane;
  link.ExtrudeEntities(lines, top, QString(), tracks, "255", "1", {}, &label, layer, 0.2);
  // Only the stroke over the pour is cut, named per stroke; no texts with a clearance.
  ASSERT_EQ(Extrusions(), QStringList({"Заливка", "Top  проводник 1"}));
  const AiExtrusion& cut = part->extrusions[1];
  EXPECT_EQ(cut.operation, AiValue::kCutOperation);
  EXPECT_EQ(cut.toPlane, QStringLiteral("Top заливки"));
  EXPECT_EQ(cut.health, AiValue::kUpToDateHealth);
  const AiSketch* s = part->FindSketch(cut.sketch);
  EXPECT_EQ(s->origin, QStringLiteral("Центральная точка"));
  // The cut is the track's width plus the clearance on each side: 0.3 + 2 × 0.2 mm.
  const QRectF box = SketchBoxMm(s);
  EXPECT_NEAR(box.height(), 0.7, 1e-9);
  EXPECT_NEAR(box.left(), 2 - 0.35, 1e-3);  // the round end, as sampled

  // A polygon's border line, one feature per stroke, gets its width.
  IAiWorkPlane* borderPlane = link.CreateOffsetPlane(top, QStringLiteral("Top полигоны"), 0.0035);
  link.CreateSlotsByPiece({Stroke(30, 0, 40, 0, 0.5)}, top, borderPlane,
                          QStringLiteral("Top  полигон 1 линия"), "255",
                          QStringLiteral("Top  полигон"), {}, &label, 0);
  const AiExtrusion* border = part->FindExtrusion(QStringLiteral("Top  полигон 1 линия 1"));
  ASSERT_TRUE(border);
  EXPECT_EQ(border->operation, AiValue::kJoinOperation);
  EXPECT_EQ(border->renderStyle, QStringLiteral("Top  полигон"));
  EXPECT_NEAR(SketchBoxMm(part->FindSketch(border->sketch)).height(), 0.5, 1e-9);
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(AiStripsTest, TextMarkup) {
  struct Case {
    const char* text;
    const char* font;
    bool point;
    const char* markup;
  };
  const Case cases[] = {
      {"R1\r\nC2", "", false, "<StyleOverride FontSize='0.25'>R1<Br/>C2</StyleOverride>"},
      {"R1", "GOST type A", false,
       "<StyleOverride FontSize='0.25' Font='GOST type A'>R1</StyleOverride>"},
      {"R<5 & >2", "O'Brien", false,
       "<StyleOverride FontSize='0.25' Font='O&apos;Brien'>R&lt;5 &amp; &gt;2</StyleOverride>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StyledTextMarkup(QString::fromUtf8(c.text), 0.25, QString::fromUtf8(c.font), c.point),
              QString::fromUtf8(c.markup));
  App().DecimalSign = QStringLiteral(",");
  EXPECT_EQ(StyledTextMarkup("X", 0.25, QString(), false),
            QStringLiteral("<StyleOverride FontSize='0,25'>X</StyleOverride>"));
  EXPECT_EQ(StyledTextMarkup("X", 0.25, QString(), true),
            QStringLiteral("<StyleOverride FontSize='0.25'>X</StyleOverride>"));
}

TEST_F(AiStripsTest, TextBoxesUnderACommaLocaleAndWithMarkupCharacters) {
  App().DecimalSign = QStringLiteral(",");
  IAiSketch* sketch = link.CreateSketch(top, QStringLiteral("Тексты"), false);
  EntityPtr less = Text("R<5", 10, 20, 1.5, "O'Brien");
  EntityPtr two = Text("VD1\r\nVD2", 30, 20);
  // The comma markup is refused once; the point markup is taken.
  EXPECT_TRUE(link.DrawText(sketch, *less));
  EXPECT_TRUE(link.DrawText(sketch, *two));
  EXPECT_TRUE(ShownMessages().isEmpty());
  const AiSketch* s = static_cast<AiSketch*>(sketch);
  ASSERT_EQ(s->textBoxes.size(), 2);
  EXPECT_EQ(s->textBoxes[0].text, QStringLiteral("R<5"));
  EXPECT_EQ(
      s->textBoxes[0].markup,
      QStringLiteral("<StyleOverride FontSize='0.15' Font='O&apos;Brien'>R&lt;5</StyleOverride>"));
  EXPECT_EQ(s->textBoxes[1].text, QStringLiteral("VD1\nVD2"));
  EXPECT_EQ(s->textBoxes[0].at, QPointF(1, 2));
  EXPECT_FALSE(s->textBoxes[0].showBoundaries);
  EXPECT_EQ(s->textBoxes[0].lineSpacing, 0.8);
  // Not a text: nothing drawn.
  EXPECT_FALSE(link.DrawText(sketch, *Stroke(0, 0, 1, 0)));
  // A box refused for another reason is reported and gives false.
  app->failures.FailAlways(QStringLiteral("Sketch.AddTextBox"), PlannedFailure::AutomationError);
  EXPECT_FALSE(link.DrawText(sketch, *Text("Q", 0, 0)));
  ASSERT_EQ(ShownMessages().size(), 1);
  EXPECT_TRUE(ShownMessages()[0].startsWith(QStringLiteral("DrawText:")));
}

TEST_F(AiStripsTest, EveryLineBreakOfATextIsABreakOfTheMarkupAndNoControlCodeIsLeft) {
  // Lines however a source separated them (Altium's LF CR SOH, a bare LF or CR, CR LF): each is
  // a line of the box, and Inventor's markup is given no character below 32, which it refuses.
  IAiSketch* sketch = link.CreateSketch(top, QStringLiteral("Строки"), false);
  EntityPtr lines = Text(QStringLiteral("GND\n\r\x01SCL\nSDA\rVCC\r\n5V\x01"), 10, 20);
  EXPECT_TRUE(link.DrawText(sketch, *lines));
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join("\n").toStdString();
  const AiSketch* s = static_cast<AiSketch*>(sketch);
  ASSERT_EQ(s->textBoxes.size(), 1);
  EXPECT_EQ(s->textBoxes[0].text, QStringLiteral("GND\nSCL\nSDA\nVCC\n5V"));
  EXPECT_EQ(s->textBoxes[0].markup,
            QStringLiteral("<StyleOverride FontSize='0.2'>GND<Br/>SCL<Br/>SDA<Br/>VCC<Br/>5V"
                           "</StyleOverride>"));
}

TEST_F(AiStripsTest, AlignmentAndRotation) {
  struct Case {
    int value;
    long horizontal;
    long vertical;
  };
  const Case cases[] = {
      {0, 19970, 25603}, {1, 19969, 25601}, {2, 19971, 25602}, {3, 0, 0}, {-1, 0, 0}};
  for (const Case& c : cases) {
    clsEntity e;
    e.TextHorAlign = c.value;
    e.TextVerAlign = c.value;
    EXPECT_EQ(PartAI::HorizontalTextAlignment(e), c.horizontal) << c.value;
    EXPECT_EQ(PartAI::VerticalTextAlignment(e), c.vertical) << c.value;
  }
  IAiSketch* sketch = link.CreateSketch(top, QStringLiteral("Повороты"), false);
  EntityPtr steep = Text("A", 0, 0);
  steep->TextRotation = 100 * M_PI / 180;
  steep->TextHorAlign = clsEntity::TEXT_CENTER;
  steep->TextVerAlign = clsEntity::TEXT_TOP;
  EntityPtr slight = Text("B", 0, 0);
  slight->TextRotation = 30 * M_PI / 180;
  ASSERT_TRUE(link.DrawText(sketch, *steep));
  ASSERT_TRUE(link.DrawText(sketch, *slight));
  const AiSketch* s = static_cast<AiSketch*>(sketch);
  EXPECT_DOUBLE_EQ(s->textBoxes[0].rotation, M_PI / 2);
  EXPECT_EQ(s->textBoxes[0].horizontal, 19969);
  EXPECT_EQ(s->textBoxes[0].vertical, 25602);
  EXPECT_DOUBLE_EQ(s->textBoxes[1].rotation, 0);
  EXPECT_EQ(s->textBoxes[1].horizontal, 19970);
  EXPECT_EQ(s->textBoxes[1].vertical, 25603);
}

TEST_F(AiStripsTest, MirroredTextsOnBothSides) {
  IAiWorkPlane* topLayer = link.CreateOffsetPlane(top, QStringLiteral("Top маркировки"), 0.002);
  IAiWorkPlane* bottomLayer =
      link.CreateOffsetPlane(bottom, QStringLiteral("Bottom маркировки"), -0.002);
  EntityPtr upper = Text("TOP", 12, 5);
  upper->TextIsFlipped = true;
  EntityPtr lower = Text("BOT", 14, 7);
  lower->TextIsFlipped = true;
  lower->SignSide = -1;
  link.Create3DText({upper}, top, topLayer, silk, "255", &label);
  link.Create3DText({lower}, bottom, bottomLayer, QStringLiteral("Bottom  маркировка"), "255",
                    &label);
  EXPECT_TRUE(ShownMessages().isEmpty());
  struct Case {
    EntityPtr text;
    QString name;
    double z;
  };
  for (const Case& c : {Case{upper, silk, 0.15}, Case{lower, "Bottom  маркировка", 0}}) {
    const QString feature = c.name + " " + c.text->TextForExtrName();
    const AiSketch* s = SketchOf(feature);
    ASSERT_TRUE(s) << feature.toStdString();
    const AiWorkPlane* plane = part->FindPlane(s->plane);
    EXPECT_EQ(plane->name, "Плоскость текста id " + c.text->ItemId);
    EXPECT_TRUE(plane->mirrored);
    EXPECT_FALSE(plane->visible);
    EXPECT_NEAR(plane->Z(), c.z, 1e-12);
    // The anchor's x is negated on the reversed plane, so the text lands at its board place.
    EXPECT_EQ(s->textBoxes[0].at, QPointF(-c.text->Xt * 0.1, c.text->Yt * 0.1));
    const QVector<QVector<QPointF>> seen = ExtrusionOutlines(*part, *part->FindExtrusion(feature));
    ASSERT_EQ(seen.size(), 1);
    for (QPointF p : seen[0]) EXPECT_LE(p.x(), c.text->Xt + 1e-9);
  }
  EXPECT_EQ(app->journal.Count(QStringLiteral("WorkPlane.FlipNormal")), 1);
  EXPECT_EQ(app->journal.Count(QStringLiteral("WorkPlanes.AddFixed")), 1);
}

}  // namespace

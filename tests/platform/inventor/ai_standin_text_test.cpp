// The stand-in Inventor's rectangles, text boxes, planes facing down and fixed planes, work
// points and sketch origins: refusals, the solid of a text block and the document file keeping
// it all.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ai_standin_base.h"
#include "common/ai_reopen.h"
#include "platform/inventor/ai_standin.h"
#include "platform/inventor/ai_standin_assembly.h"

namespace {

class AiTextTest : public AiStandInBase {
 protected:
  void SetUp() override {
    AiStandInBase::SetUp();
    part = NewDoc(AiValue::kPartDocument);
  }
  AiDocument* part = nullptr;
};

TEST_F(AiTextTest, RectanglesPlanesAndPointsRefuseWhatCannotBe) {
  auto* s = static_cast<AiSketch*>(part->Add(part->Item(3)));
  EXPECT_THROW(s->AddTwoPointRectangle({0, 0}, {0, 1}), AutomationError);
  EXPECT_THROW(s->AddThreePointRectangle({0, 0}, {1, 0}, {2, 0}), AutomationError);
  s->AddTwoPointRectangle({1, 1}, {0, 0});
  s->AddThreePointRectangle({5, 0}, {6, 1}, {5, 2});
  EXPECT_EQ(s->FindProfiles().loops.size(), 2);
  EXPECT_THROW(part->WorkPoint(2), AutomationError);
  EXPECT_THROW(s->SetOriginPoint(nullptr), AutomationError);
  s->SetOriginPoint(part->WorkPoint(1));
  EXPECT_EQ(s->origin, QStringLiteral("Центральная точка"));
  // Fixed planes lie parallel to XY here.
  IAiTransientGeometry& g = *app->TransientGeometry();
  EXPECT_THROW(
      part->AddFixed(g.CreatePoint(0, 0, 0), g.CreateVector(0, 0, 1), g.CreateVector(0, 1, 0)),
      AutomationError);
  auto* fixed = static_cast<AiWorkPlane*>(
      part->AddFixed(g.CreatePoint(0, 0, 0.2), g.CreateVector(-1, 0, 0), g.CreateVector(0, 1, 0)));
  EXPECT_TRUE(fixed->mirrored);
  EXPECT_DOUBLE_EQ(fixed->Z(), 0.2);
  fixed->FlipNormal();
  EXPECT_FALSE(fixed->mirrored);
}

TEST_F(AiTextTest, TextBlocksAreSolidAndTheFileKeepsTheirLook) {
  IAiWorkPlane* plane = part->AddByPlaneAndOffset(part->Item(3), 0.1);
  plane->FlipNormal();
  plane->SetName(QStringLiteral("Зеркало"));
  auto* s = static_cast<AiSketch*>(part->Add(plane));
  s->SetName(QStringLiteral("Текст"));
  IAiSketchTextBox* box =
      s->AddTextBox({-1, 0}, QStringLiteral("<StyleOverride FontSize='0.5'>AB</StyleOverride>"));
  box->SetHorizontalJustification(AiValue::kSketchTextRight);
  box->SetVerticalJustification(AiValue::kSketchTextTop);
  box->SetRotation(0);
  box->SetShowBoundaries(false);
  box->SetLineSpacing(0.8);
  // Two characters of 0.5 cm: a block 0.6 cm wide left of the anchor, 0.4 cm high below it.
  const QVector<QVector<QPointF>> blocks = s->TextBoxOutlines();
  ASSERT_EQ(blocks.size(), 1);
  EXPECT_DOUBLE_EQ(blocks[0][0].x(), -1.6);
  EXPECT_DOUBLE_EQ(blocks[0][0].y(), -0.4);
  AiExtrusion e;
  e.name = QStringLiteral("Буквы");
  e.sketch = s->name;
  e.distance = 0.01;
  part->AddExtrusion(e);
  // Seen from above the plane facing down puts the block at x 1 to 1.6 cm.
  const QVector<QVector<QPointF>> seen = ExtrusionOutlines(*part, part->extrusions.back());
  ASSERT_EQ(seen.size(), 1);
  for (QPointF p : seen[0]) EXPECT_TRUE(p.x() >= 10 - 1e-9 && p.x() <= 16 + 1e-9);
  ASSERT_EQ(part->TopView().areas.size(), 1);
  EXPECT_TRUE(part->TopView().areas[0].texts.value(0).mirrored);

  const QString path = dir.filePath(QStringLiteral("text.ipt"));
  auto* back = SavedAndReopened(app, part, path);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->FindPlane(QStringLiteral("Зеркало"))->mirrored);
  const AiSketch::TextBox& b = back->FindSketch(QStringLiteral("Текст"))->textBoxes.value(0);
  EXPECT_EQ(b.text, QStringLiteral("AB"));
  EXPECT_EQ(b.horizontal, AiValue::kSketchTextRight);
  EXPECT_EQ(b.vertical, AiValue::kSketchTextTop);
  EXPECT_FALSE(b.showBoundaries);
  EXPECT_DOUBLE_EQ(b.lineSpacing, 0.8);
  EXPECT_DOUBLE_EQ(b.fontSize, 0.5);
}

TEST_F(AiTextTest, TextsOfASketchWithoutSolidShowAtItsHeightInTheirColour) {
  IAiWorkPlane* plane = part->AddByPlaneAndOffset(part->Item(3), 0.3);
  auto* s = static_cast<AiSketch*>(part->Add(plane));
  s->SetName(QStringLiteral("Надписи"));
  s->Edit();
  EXPECT_TRUE(s->editing);
  IAiSketchTextBox* box =
      s->AddTextBox({1, 2}, QStringLiteral("<StyleOverride FontSize='0.2'>R1</StyleOverride>"));
  EXPECT_THROW(box->SetColor(256, 0, 0), AutomationError);
  box->SetColor(0, 0, 255);
  s->ExitEdit();
  EXPECT_FALSE(s->editing);
  ASSERT_EQ(part->TopView().areas.size(), 1);
  const TopViewArea area = part->TopView().areas[0];
  EXPECT_TRUE(area.outlines.isEmpty());
  EXPECT_DOUBLE_EQ(area.top, 3);
  ASSERT_EQ(area.texts.size(), 1);
  EXPECT_EQ(area.texts[0].text, QStringLiteral("R1"));
  EXPECT_EQ(area.texts[0].color, 0xFF0000);

  const QString path = dir.filePath(QStringLiteral("texts.ipt"));
  auto* back = SavedAndReopened(app, part, path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->FindSketch(QStringLiteral("Надписи"))->textBoxes.value(0).color, 0xFF0000);
}

// The sketches and their text boxes are counted and read in order; a box deleted leaves its
// sketch, the boxes after it move up, and its object refuses work from then on.
TEST_F(AiTextTest, TextBoxesAreReadAndDeletedByTheirPlace) {
  IAiWorkPlane* plane = part->AddByPlaneAndOffset(part->Item(3), 0.3);
  EXPECT_EQ(part->SketchCount(), 0);
  IAiSketch* s = part->Add(plane);
  ASSERT_EQ(part->SketchCount(), 1);
  EXPECT_EQ(part->SketchItem(1), s);
  EXPECT_THROW(part->SketchItem(2), AutomationError);
  s->AddTextBox({1, 2}, QStringLiteral("<StyleOverride FontSize='0.2'>R1</StyleOverride>"));
  s->AddTextBox({3, 2}, QStringLiteral("<StyleOverride FontSize='0.2'>C1</StyleOverride><Br/>"
                                       "<StyleOverride FontSize='0.2'>10n</StyleOverride>"));
  ASSERT_EQ(s->TextBoxCount(), 2);
  EXPECT_THROW(s->TextBoxItem(3), AutomationError);
  EXPECT_EQ(s->TextBoxItem(2)->Text(), QStringLiteral("C1\n10n"));
  IAiSketchTextBox* first = s->TextBoxItem(1);
  EXPECT_EQ(first->Text(), QStringLiteral("R1"));
  first->Delete();
  EXPECT_THROW(first->Text(), AutomationError);
  EXPECT_THROW(first->Delete(), AutomationError);
  ASSERT_EQ(s->TextBoxCount(), 1);
  EXPECT_EQ(s->TextBoxItem(1)->Text(), QStringLiteral("C1\n10n"));
  ASSERT_EQ(part->TopView().areas.size(), 1);
  EXPECT_EQ(part->TopView().areas[0].texts.size(), 1);
}

}  // namespace

// The SolidWorks stand-in's sketch texts, construction lines, rectangles and marked selections:
// a text written on its baseline bounds a region that grows into a body, keeps its format through
// a save and a reopen, and a rectangle leaves its sides selected.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/test_support.h"
#include "platform/solidworks/sw_standin.h"
#include "sw_standin_base.h"

namespace {

class SwStandInTextTest : public SwStandInBase {
 protected:
  void SetUp() override {
    SwStandInBase::SetUp();
    doc = static_cast<SwDocument*>(app->NewPart());
    ASSERT_TRUE(doc->SelectByID2("Спереди", "PLANE", 0, 0, 0, false, 0, nullptr, 0));
    doc->InsertSketch(true);
    sketch = doc->openSketch();
    ASSERT_TRUE(sketch);
  }

  SwDocument* doc = nullptr;
  SwSketch* sketch = nullptr;
};

TEST_F(SwStandInTextTest, TextOnAConstructionBaselineGrowsItsRegionAndIsSaved) {
  EXPECT_EQ(doc->CreateLine2(0.01, 0.01, 0, 0.01, 0.01, 0), nullptr);  // no length
  ISwSketchSegment* line = doc->CreateLine2(0.01, 0.02, 0, 0.04, 0.02, 0);
  ASSERT_TRUE(line);
  ASSERT_TRUE(line->DeSelect());
  EXPECT_TRUE(doc->selection().isEmpty());
  ASSERT_TRUE(line->Select2(true, 1));
  EXPECT_EQ(doc->selection().front().mark, 1);
  line->SetConstructionGeometry(true);
  EXPECT_TRUE(line->ConstructionGeometry());
  EXPECT_EQ(doc->GetSelectedObject6(1, 0), nullptr);  // only marked 1
  EXPECT_TRUE(dynamic_cast<ISwSketchSegment*>(doc->GetSelectedObject6(1, 1)));

  ISwSketchText* text = doc->InsertSketchText(0.01, 0.02, 0, "AB\r\nC", 0, 1, 0, 68, 100);
  ASSERT_TRUE(text);
  ISwTextFormat* format = text->GetTextFormat();
  ASSERT_TRUE(format);
  EXPECT_DOUBLE_EQ(format->WidthFactor(), 0.68);
  format->SetCharHeight(0.002);
  format->SetLineSpacing(0.001);
  // Nothing changes until the format is given back.
  EXPECT_DOUBLE_EQ(sketch->texts[0].height, doc->defaultCharHeight);
  ASSERT_TRUE(text->SetTextFormat(false, format));
  const SwSketchText& t = sketch->texts[0];
  EXPECT_EQ(t.start, QPointF(0.01, 0.02));
  EXPECT_EQ(t.end, QPointF(0.04, 0.02));
  EXPECT_TRUE(t.flip);
  // Flipped, mirrored across the baseline: the first line below it, the second above.
  const QVector<QPointF> region = t.Region();
  ASSERT_EQ(region.size(), 4);
  double top = -1, bottom = 1;
  for (QPointF p : region) {
    top = std::max(top, p.y());
    bottom = std::min(bottom, p.y());
  }
  EXPECT_NEAR(top, 0.02 + 0.003, 1e-12);
  EXPECT_NEAR(bottom, 0.02 - 0.002, 1e-12);

  doc->InsertSketch(true);
  ISwFeature* f = doc->FeatureExtrusion(true, false, false, 0, 0, 0.0001, 0, false, false, false,
                                        false, 0, 0, false, false, false, false, true, true, true);
  ASSERT_TRUE(f);
  const TopViewScene scene = doc->TopView();
  ASSERT_EQ(scene.areas.size(), 1);
  ASSERT_EQ(scene.areas[0].texts.size(), 1);
  EXPECT_TRUE(scene.areas[0].texts[0].mirrored);
  EXPECT_NEAR(scene.areas[0].texts[0].length, 30, 1e-9);

  const QString path = dir.filePath("text.sldprt");
  ASSERT_EQ(doc->SaveAs3(path, 0, 0), 0);
  const QString sketchName = sketch->name();
  app->Close(doc);
  SwDocument* back = app->Open(path);
  ASSERT_TRUE(back);
  const SwSketchText& r = back->FindSketch(sketchName)->texts[0];
  EXPECT_EQ(r.text, "AB\r\nC");
  EXPECT_EQ(r.end, t.end);
  EXPECT_TRUE(r.flip);
  EXPECT_DOUBLE_EQ(r.height, 0.002);
  EXPECT_DOUBLE_EQ(r.lineSpacing, 0.001);
  EXPECT_DOUBLE_EQ(r.widthFactor, 0.68);
  EXPECT_EQ(r.Region(), region);
}

TEST_F(SwStandInTextTest, RectanglesLeaveTheirSidesSelectedFirstSideFirst) {
  const QVector<ISwSketchSegment*> plain = doc->CreateCornerRectangle(0, 0.01, 0, 0.02, 0, 0);
  ASSERT_EQ(plain.size(), 4);
  EXPECT_EQ(doc->selection().size(), 4);
  auto* first = dynamic_cast<ISwSketchSegment*>(doc->GetSelectedObject6(1, 0));
  ASSERT_TRUE(first);
  EXPECT_DOUBLE_EQ(first->GetStartPoint2()->X(), 0);
  EXPECT_DOUBLE_EQ(first->GetStartPoint2()->Y(), 0.01);
  const QVector<ISwSketchSegment*> turned =
      doc->Create3PointCornerRectangle(0.05, 0, 0, 0.06, 0.01, 0, 0.05, 0.02, 0);
  ASSERT_EQ(turned.size(), 4);
  EXPECT_EQ(sketch->FindProfiles().loops.size(), 2);
  // No area, no rectangle.
  EXPECT_TRUE(doc->CreateCornerRectangle(0, 0, 0, 0.01, 0, 0).isEmpty());
  EXPECT_TRUE(doc->Create3PointCornerRectangle(0, 0, 0, 0.01, 0, 0, 0.02, 0, 0).isEmpty());
  EXPECT_EQ(sketch->segments.size(), 8);
}

}  // namespace

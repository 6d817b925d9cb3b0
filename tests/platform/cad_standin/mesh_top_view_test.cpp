#include "platform/cad_standin/mesh_top_view.h"

#include <gtest/gtest.h>

#include <iterator>

#include "platform/platform.h"

namespace {

// Faces of a wedge on the ground: a roof sloping up from z = 1 to z = 3, a flat step at z = 3, a
// wall standing on edge, the floor turned down, and a face whose first triangle slopes up while
// the other stands on edge.
MeshBody Wedge() {
  MeshBody body;
  body.faces = {
      {{{MeshPoint{0, 0, 1}, MeshPoint{4, 0, 3}, MeshPoint{4, 2, 3}},
        {MeshPoint{0, 0, 1}, MeshPoint{4, 2, 3}, MeshPoint{0, 2, 1}}}},
      {{{MeshPoint{4, 0, 3}, MeshPoint{6, 0, 3}, MeshPoint{6, 2, 3}}}},
      {{{MeshPoint{0, 0, 0}, MeshPoint{4, 0, 0}, MeshPoint{4, 0, 3}}}},
      {{{MeshPoint{0, 0, 0}, MeshPoint{4, 2, 0}, MeshPoint{4, 0, 0}}}},
      {{{MeshPoint{6, 0, 0}, MeshPoint{7, 0, 0.5}, MeshPoint{7, 2, 0.5}},
        {MeshPoint{6, 0, 0}, MeshPoint{6, 2, 0}, MeshPoint{6, 2, 3}}}},
  };
  return body;
}

TEST(MeshTopViewTest, FacesTurnedUpBecomeAreasBetweenTheirLowestAndHighestPoints) {
  const TopViewScene scene = MeshTopView(Wedge(), "wedge.step");
  EXPECT_EQ(scene.title, "wedge.step");
  struct Expected {
    const char* name;
    qsizetype outlines;
    double bottom, top;
  };
  const Expected expected[] = {{"Face1", 2, 1, 3}, {"Face2", 1, 3, 3}, {"Face5", 1, 0, 0.5}};
  ASSERT_EQ(scene.areas.size(), qsizetype(std::size(expected)));
  for (qsizetype i = 0; i < scene.areas.size(); ++i) {
    const TopViewArea& area = scene.areas[i];
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(area.name, expected[i].name);
    EXPECT_EQ(area.outlines.size(), expected[i].outlines);
    EXPECT_EQ(area.bottom, expected[i].bottom);
    EXPECT_EQ(area.top, expected[i].top);
    EXPECT_FALSE(area.cut);
    EXPECT_EQ(area.color, -1);
  }
  // Seen from above the roof keeps its corners' places.
  EXPECT_EQ(scene.areas[0].outlines[0], (QVector<QPointF>{{0, 0}, {4, 0}, {4, 2}}));
}

// The stand-ins ask the program's reader for STEP files alone, and get none without one.
TEST(MeshTopViewTest, OnlyStepFilesGoToTheInstalledReader) {
  EXPECT_FALSE(StepTopView("/lib/HDR1X3.step"));
  QStringList asked;
  Platform().links.stepTopView = [&asked](const QString& path) {
    asked << path;
    return std::optional<TopViewScene>(TopViewScene{path, {}});
  };
  struct Case {
    const char* path;
    bool step;
  };
  const Case cases[] = {{"/lib/HDR1X3.step", true},    {"/lib/HDR1X3.STP", true},
                        {"C:/Lib/HDR1X3.Step", true},  {"/lib/HDR1X3.step.bak", false},
                        {"/lib/HDR1X3.sldprt", false}, {"/lib/step", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(IsStepFile(c.path), c.step);
    const std::optional<TopViewScene> scene = StepTopView(c.path);
    EXPECT_EQ(scene.has_value(), c.step);
    if (scene) {
      EXPECT_EQ(scene->title, c.path);
    }
  }
  EXPECT_EQ(asked, QStringList({"/lib/HDR1X3.step", "/lib/HDR1X3.STP", "C:/Lib/HDR1X3.Step"}));
}

}  // namespace

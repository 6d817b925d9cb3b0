// STEP models read with Open CASCADE: the faces of the bodies as triangles, and what a STEP file
// that cannot be read gives.

#include "platform/step/step_mesh.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "step_files.h"

namespace {

// Twice the area of a triangle seen from above.
double DoubleArea(const QVector<QPointF>& t) {
  return std::abs((t[1].x() - t[0].x()) * (t[2].y() - t[0].y()) -
                  (t[2].x() - t[0].x()) * (t[1].y() - t[0].y()));
}

TEST(StepMeshTest, BoxAndCylinderAreSeenFromAboveAsTheirTwoTopFaces) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Корпус.step");
  ASSERT_TRUE(WriteBoxAndCylinder(path));
  QString error;
  const std::optional<MeshBody> body = ReadStepMesh(path, &error);
  ASSERT_TRUE(body) << error.toStdString();
  // The box's six faces and the cylinder's side, top and bottom, all within the bodies.
  EXPECT_EQ(body->faces.size(), 9);
  for (const MeshFace& face : body->faces)
    for (const MeshTriangle& t : face.triangles)
      for (const MeshPoint& p : t) {
        EXPECT_TRUE(p.x > -1e-6 && p.x < 10 + 1e-6 && p.y > -1e-6 && p.y < 6 + 1e-6);
        EXPECT_TRUE(p.z > -1e-6 && p.z < 6 + 1e-6);
      }

  // From above: the box's top and the cylinder's, each flat at its height; walls and the faces
  // turned down add nothing.
  const TopViewScene scene = MeshTopView(*body, "Корпус.step");
  ASSERT_EQ(scene.areas.size(), 2);
  struct Expected {
    double height, area;
  };
  const Expected expected[] = {{2, 60}, {6, M_PI * 4}};
  std::array<bool, 2> seen{};
  for (const TopViewArea& a : scene.areas) {
    EXPECT_NEAR(a.bottom, a.top, 1e-6);
    double area = 0;
    for (const QVector<QPointF>& t : a.outlines) area += DoubleArea(t) / 2;
    for (size_t i = 0; i < std::size(expected); ++i) {
      if (std::abs(a.top - expected[i].height) > 1e-6) continue;
      seen[i] = true;
      // The circle's polygon lies inside it, within a few hundredths.
      EXPECT_NEAR(area, expected[i].area, expected[i].area * 0.03) << a.top;
      EXPECT_LE(area, expected[i].area + 1e-9);
    }
  }
  EXPECT_EQ(seen, (std::array<bool, 2>{true, true}));
}

TEST(StepMeshTest, AFileThatHoldsNoStepBodyGivesNoneAndSaysWhy) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    QByteArray content;  // none: the file is not there
    bool exists;
  };
  const Case cases[] = {
      {"missing.step", {}, false},
      {"empty.step", {}, true},
      {"text.stp", "ISO-10303-21; HDR1X3 (Velmora demo library)\n", true},
      {"cut.step", "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('x'),'2;1');\nDATA;\n#1=", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(c.name);
    if (c.exists) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.content);
    }
    QString error;
    EXPECT_FALSE(ReadStepMesh(path, &error));
    EXPECT_FALSE(error.isEmpty());
  }
}

}  // namespace

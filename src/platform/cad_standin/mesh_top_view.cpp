#include "platform/cad_standin/mesh_top_view.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "platform/link_services.h"
#include "platform/platform.h"

namespace {

// A triangle turned this little towards the viewer (the upward part of its unit normal) stands
// on edge: a side wall that rounding tilted, seen from above as a line.
constexpr double kLeastUpward = 1e-6;

bool FacesUp(const MeshTriangle& t) {
  const double ux = t[1].x - t[0].x, uy = t[1].y - t[0].y, uz = t[1].z - t[0].z;
  const double vx = t[2].x - t[0].x, vy = t[2].y - t[0].y, vz = t[2].z - t[0].z;
  const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
  const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
  return length > 0 && nz / length > kLeastUpward;
}

}  // namespace

TopViewScene MeshTopView(const MeshBody& body, const QString& title) {
  TopViewScene scene;
  scene.title = title;
  for (qsizetype f = 0; f < body.faces.size(); ++f) {
    TopViewArea area;
    area.name = QStringLiteral("Face%1").arg(f + 1);
    bool any = false;
    for (const MeshTriangle& t : body.faces[f].triangles) {
      if (!FacesUp(t)) continue;
      area.outlines.push_back(
          {QPointF(t[0].x, t[0].y), QPointF(t[1].x, t[1].y), QPointF(t[2].x, t[2].y)});
      const auto [low, high] = std::minmax({t[0].z, t[1].z, t[2].z});
      area.bottom = any ? std::min(area.bottom, low) : low;
      area.top = any ? std::max(area.top, high) : high;
      any = true;
    }
    if (any) scene.areas.push_back(std::move(area));
  }
  return scene;
}

std::optional<TopViewScene> StepTopView(const QString& path) {
  const auto& reader = Platform().links.stepTopView;
  if (!reader || !IsStepFile(path)) return std::nullopt;
  return reader(path);
}

bool IsStepFile(const QString& path) {
  const QString suffix = QFileInfo(path).suffix();
  return suffix.compare(QLatin1String("stp"), Qt::CaseInsensitive) == 0 ||
         suffix.compare(QLatin1String("step"), Qt::CaseInsensitive) == 0;
}

#pragma once
// A STEP model of our own, written as text: a box from the origin to (dx, dy, dz) millimetres,
// one solid of six planar faces, as another CAD program would save a simple component body.

#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

inline QString StepBoxText(double dx, double dy, double dz) {
  QStringList lines;
  int next = 100;  // the geometry's entities; 1 to 15 are the product's, in the head below
  const auto add = [&](const QString& entity) {
    lines << QStringLiteral("#%1=%2;").arg(next).arg(entity);
    return next++;
  };
  const auto num = [](double v) { return QString::number(v, 'f', 4); };
  const auto point = [&](double x, double y, double z) {
    return add(QStringLiteral("CARTESIAN_POINT('',(%1,%2,%3))").arg(num(x), num(y), num(z)));
  };
  const auto direction = [&](double x, double y, double z) {
    return add(QStringLiteral("DIRECTION('',(%1,%2,%3))").arg(num(x), num(y), num(z)));
  };
  const auto placement = [&](std::array<double, 3> at, std::array<double, 3> axis,
                             std::array<double, 3> ref) {
    const int p = point(at[0], at[1], at[2]);
    const int a = direction(axis[0], axis[1], axis[2]);
    const int r = direction(ref[0], ref[1], ref[2]);
    return add(QStringLiteral("AXIS2_PLACEMENT_3D('',#%1,#%2,#%3)").arg(p).arg(a).arg(r));
  };
  // Corner i at (x, y, z) = the bits of i times the sizes.
  std::array<std::array<double, 3>, 8> corner{};
  std::array<int, 8> vertex{};
  for (int i = 0; i < 8; ++i) {
    corner[size_t(i)] = {(i & 1) * dx, ((i >> 1) & 1) * dy, ((i >> 2) & 1) * dz};
    const auto& c = corner[size_t(i)];
    vertex[size_t(i)] = add(QStringLiteral("VERTEX_POINT('',#%1)").arg(point(c[0], c[1], c[2])));
  }
  // Each edge once, from its lower corner to its higher one.
  std::map<std::pair<int, int>, int> edges;
  const auto edge = [&](int a, int b) {
    const std::pair<int, int> key{std::min(a, b), std::max(a, b)};
    auto it = edges.find(key);
    if (it == edges.end()) {
      const auto& s = corner[size_t(key.first)];
      const auto& e = corner[size_t(key.second)];
      const double length = std::abs(e[0] - s[0]) + std::abs(e[1] - s[1]) + std::abs(e[2] - s[2]);
      const int d =
          direction((e[0] - s[0]) / length, (e[1] - s[1]) / length, (e[2] - s[2]) / length);
      const int v = add(QStringLiteral("VECTOR('',#%1,%2)").arg(d).arg(num(length)));
      const int line = add(QStringLiteral("LINE('',#%1,#%2)").arg(point(s[0], s[1], s[2])).arg(v));
      const int curve = add(QStringLiteral("EDGE_CURVE('',#%1,#%2,#%3,.T.)")
                                .arg(vertex[size_t(key.first)])
                                .arg(vertex[size_t(key.second)])
                                .arg(line));
      it = edges.emplace(key, curve).first;
    }
    return add(QStringLiteral("ORIENTED_EDGE('',*,*,#%1,%2)")
                   .arg(it->second)
                   .arg(a < b ? QStringLiteral(".T.") : QStringLiteral(".F.")));
  };
  // The corners of each face counter-clockwise seen from outside, and its outward normal.
  const struct {
    std::array<int, 4> corners;
    std::array<double, 3> normal, ref;
  } faces[] = {
      {{0, 2, 3, 1}, {0, 0, -1}, {1, 0, 0}}, {{4, 5, 7, 6}, {0, 0, 1}, {1, 0, 0}},
      {{0, 1, 5, 4}, {0, -1, 0}, {1, 0, 0}}, {{2, 6, 7, 3}, {0, 1, 0}, {1, 0, 0}},
      {{0, 4, 6, 2}, {-1, 0, 0}, {0, 1, 0}}, {{1, 3, 7, 5}, {1, 0, 0}, {0, 1, 0}},
  };
  QStringList faceRefs;
  for (const auto& f : faces) {
    QStringList loop;
    for (int k = 0; k < 4; ++k)
      loop << QStringLiteral("#%1").arg(edge(f.corners[size_t(k)], f.corners[size_t((k + 1) % 4)]));
    const int edgeLoop = add(QStringLiteral("EDGE_LOOP('',(%1))").arg(loop.join(',')));
    const int bound = add(QStringLiteral("FACE_OUTER_BOUND('',#%1,.T.)").arg(edgeLoop));
    const int plane = add(QStringLiteral("PLANE('',#%1)")
                              .arg(placement(corner[size_t(f.corners[0])], f.normal, f.ref)));
    faceRefs << QStringLiteral("#%1").arg(
        add(QStringLiteral("ADVANCED_FACE('',(#%1),#%2,.T.)").arg(bound).arg(plane)));
  }
  const int shell = add(QStringLiteral("CLOSED_SHELL('',(%1))").arg(faceRefs.join(',')));
  const int solid = add(QStringLiteral("MANIFOLD_SOLID_BREP('BOX',#%1)").arg(shell));
  const int origin = placement({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
  const QString head = QStringLiteral(
      "ISO-10303-21;\n"
      "HEADER;\n"
      "FILE_DESCRIPTION(('box'),'2;1');\n"
      "FILE_NAME('box.step','2026-01-01T00:00:00',(''),(''),'','','');\n"
      "FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));\n"
      "ENDSEC;\n"
      "DATA;\n"
      "#1=APPLICATION_CONTEXT('automotive design');\n"
      "#2=APPLICATION_PROTOCOL_DEFINITION('international standard','automotive_design',2000,#1);\n"
      "#3=PRODUCT_CONTEXT('',#1,'mechanical');\n"
      "#4=PRODUCT('BOX','BOX','',(#3));\n"
      "#5=PRODUCT_DEFINITION_FORMATION('','',#4);\n"
      "#6=PRODUCT_DEFINITION_CONTEXT('part definition',#1,'design');\n"
      "#7=PRODUCT_DEFINITION('design','',#5,#6);\n"
      "#8=PRODUCT_DEFINITION_SHAPE('','',#7);\n"
      "#9=SHAPE_DEFINITION_REPRESENTATION(#8,#10);\n"
      "#10=ADVANCED_BREP_SHAPE_REPRESENTATION('',(#%1,#%2),#11);\n"
      "#11=(GEOMETRIC_REPRESENTATION_CONTEXT(3)GLOBAL_UNCERTAINTY_ASSIGNED_CONTEXT((#15))"
      "GLOBAL_UNIT_ASSIGNED_CONTEXT((#12,#13,#14))REPRESENTATION_CONTEXT('',''));\n"
      "#12=(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.));\n"
      "#13=(NAMED_UNIT(*)PLANE_ANGLE_UNIT()SI_UNIT($,.RADIAN.));\n"
      "#14=(NAMED_UNIT(*)SI_UNIT($,.STERADIAN.)SOLID_ANGLE_UNIT());\n"
      "#15=UNCERTAINTY_MEASURE_WITH_UNIT(LENGTH_MEASURE(1.E-07),#12,'distance_accuracy_value','');"
      "\n");
  return head.arg(origin).arg(solid) + lines.join('\n') +
         QStringLiteral("\nENDSEC;\nEND-ISO-10303-21;\n");
}

// The box written to the path; false when the file was not written.
inline bool WriteStepBox(const QString& path, double dx, double dy, double dz) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return file.write(StepBoxText(dx, dy, dz).toUtf8()) > 0;
}

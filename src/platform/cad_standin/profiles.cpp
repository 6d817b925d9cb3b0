#include "platform/cad_standin/profiles.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

double Distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

double SignedArea(const QVector<QPointF>& poly) {
  double a = 0;
  for (qsizetype i = 0; i < poly.size(); ++i) {
    const QPointF& p = poly[i];
    const QPointF& q = poly[(i + 1) % poly.size()];
    a += p.x() * q.y() - q.x() * p.y();
  }
  return a / 2;
}

double SegmentDistance(QPointF p, QPointF a, QPointF b) {
  const QPointF ab = b - a;
  const double len2 = QPointF::dotProduct(ab, ab);
  double t = len2 > 0 ? QPointF::dotProduct(p - a, ab) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return Distance(p, a + t * ab);
}

}  // namespace

ProfileCurve ProfileCurve::Line(QPointF a, QPointF b) {
  ProfileCurve c;
  c.kind = Kind::Line;
  c.start = a;
  c.end = b;
  return c;
}

ProfileCurve ProfileCurve::Arc(QPointF centre, QPointF start, QPointF end, bool clockwise) {
  ProfileCurve c;
  c.kind = Kind::Arc;
  c.centre = centre;
  c.start = start;
  c.end = end;
  c.radius = Distance(centre, start);
  c.clockwise = clockwise;
  return c;
}

ProfileCurve ProfileCurve::Circle(QPointF centre, double radius) {
  ProfileCurve c;
  c.kind = Kind::Circle;
  c.centre = centre;
  c.radius = radius;
  c.start = c.end = centre + QPointF(radius, 0);
  return c;
}

QVector<QPointF> CurvePoints(const ProfileCurve& c) {
  if (c.kind == ProfileCurve::Kind::Line) return {c.start, c.end};
  const double r = c.kind == ProfileCurve::Kind::Circle ? c.radius : Distance(c.centre, c.start);
  double a0 = 0, sweep = 2 * M_PI;
  if (c.kind == ProfileCurve::Kind::Arc) {
    a0 = std::atan2(c.start.y() - c.centre.y(), c.start.x() - c.centre.x());
    const double a1 = std::atan2(c.end.y() - c.centre.y(), c.end.x() - c.centre.x());
    sweep = a1 - a0;
    if (c.clockwise) {
      while (sweep >= 0) sweep -= 2 * M_PI;
    } else {
      while (sweep <= 0) sweep += 2 * M_PI;
    }
  }
  const int steps = std::max(2, int(std::ceil(std::abs(sweep) / qDegreesToRadians(5.0))));
  QVector<QPointF> pts;
  pts.reserve(steps + 1);
  for (int i = 0; i <= steps; ++i) {
    const double a = a0 + sweep * i / steps;
    pts.push_back(c.centre + QPointF(r * std::cos(a), r * std::sin(a)));
  }
  if (c.kind == ProfileCurve::Kind::Arc) {
    pts.front() = c.start;
    pts.back() = c.end;
  }
  return pts;
}

bool PolygonContains(const QVector<QPointF>& poly, QPointF p) {
  bool inside = false;
  for (qsizetype i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const QPointF& a = poly[i];
    const QPointF& b = poly[j];
    if ((a.y() > p.y()) != (b.y() > p.y()) &&
        p.x() < (b.x() - a.x()) * (p.y() - a.y()) / (b.y() - a.y()) + a.x())
      inside = !inside;
  }
  return inside;
}

Profiles FindProfiles(const QVector<ProfileCurve>& curves, double tolerance) {
  // Ends that meet become one vertex.
  QVector<QPointF> vertices;
  auto vertexOf = [&](QPointF p) {
    for (qsizetype i = 0; i < vertices.size(); ++i)
      if (Distance(vertices[i], p) <= tolerance) return int(i);
    vertices.push_back(p);
    return int(vertices.size() - 1);
  };
  QVector<std::pair<int, int>> ends(curves.size(), {-1, -1});
  QVector<QVector<int>> atVertex;
  for (qsizetype i = 0; i < curves.size(); ++i) {
    const ProfileCurve& c = curves[i];
    if (c.kind == ProfileCurve::Kind::Circle) continue;
    if (Distance(c.start, c.end) <= tolerance) continue;  // a curve of no length closes nothing
    ends[i] = {vertexOf(c.start), vertexOf(c.end)};
    atVertex.resize(vertices.size());
    atVertex[ends[i].first].push_back(int(i));
    atVertex[ends[i].second].push_back(int(i));
  }

  Profiles result;
  QVector<bool> used(curves.size(), false);
  for (qsizetype i = 0; i < curves.size(); ++i) {
    if (used[i]) continue;
    const ProfileCurve& c = curves[i];
    if (c.kind == ProfileCurve::Kind::Circle) {
      used[i] = true;
      if (c.radius <= tolerance) continue;
      ProfileLoop loop;
      loop.curves = {int(i)};
      loop.outline = CurvePoints(c);
      loop.outline.pop_back();
      result.loops.push_back(loop);
      continue;
    }
    if (ends[i].first < 0) continue;
    // Walk the chain from the curve's start; every vertex on the way must join exactly two
    // curves, and the walk must come back to where it began.
    ProfileLoop loop;
    const int first = ends[i].first;
    int vertex = first;
    int curve = int(i);
    bool closed = false;
    while (true) {
      used[curve] = true;
      const bool forward = ends[curve].first == vertex;
      QVector<QPointF> pts = CurvePoints(curves[curve]);
      if (!forward) std::reverse(pts.begin(), pts.end());
      pts.pop_back();
      loop.curves.push_back(curve);
      loop.outline += pts;
      vertex = forward ? ends[curve].second : ends[curve].first;
      if (atVertex[vertex].size() != 2) break;
      if (vertex == first) {
        closed = true;
        break;
      }
      const int next = atVertex[vertex][0] == curve ? atVertex[vertex][1] : atVertex[vertex][0];
      if (used[next]) break;
      curve = next;
    }
    if (closed && loop.outline.size() >= 3) result.loops.push_back(loop);
  }

  for (ProfileLoop& loop : result.loops) loop.area = std::abs(SignedArea(loop.outline));
  // The parent is the smallest loop that holds the loop's first point.
  for (qsizetype i = 0; i < result.loops.size(); ++i) {
    double best = -1;
    for (qsizetype j = 0; j < result.loops.size(); ++j) {
      if (i == j || result.loops[j].area <= result.loops[i].area) continue;
      if (!PolygonContains(result.loops[j].outline, result.loops[i].outline.front())) continue;
      if (best < 0 || result.loops[j].area < best) {
        best = result.loops[j].area;
        result.loops[i].parent = int(j);
      }
    }
  }
  result.regions.resize(result.loops.size());
  for (qsizetype i = 0; i < result.loops.size(); ++i) {
    result.regions[i].outer = int(i);
    const int parent = result.loops[i].parent;
    if (parent >= 0) result.regions[parent].holes.push_back(int(i));
  }
  return result;
}

int Profiles::RegionAt(QPointF p) const {
  int best = -1;
  for (qsizetype i = 0; i < loops.size(); ++i) {
    if (!PolygonContains(loops[i].outline, p)) continue;
    if (best < 0 || loops[i].area < loops[best].area) best = int(i);
  }
  return best;
}

int Profiles::LoopThrough(QPointF p, double tolerance) const {
  for (qsizetype i = 0; i < loops.size(); ++i) {
    const QVector<QPointF>& o = loops[i].outline;
    for (qsizetype k = 0; k < o.size(); ++k)
      if (SegmentDistance(p, o[k], o[(k + 1) % o.size()]) <= tolerance) return int(i);
  }
  return -1;
}

QVector<QVector<QPointF>> Profiles::RegionOutlines(int region) const {
  QVector<QVector<QPointF>> out;
  if (region < 0 || region >= regions.size()) return out;
  out.push_back(loops[regions[region].outer].outline);
  for (int h : regions[region].holes) out.push_back(loops[h].outline);
  return out;
}

QVector<QVector<QPointF>> Profiles::AllOutlines() const {
  QVector<QVector<QPointF>> out;
  for (const ProfileLoop& loop : loops) out.push_back(loop.outline);
  return out;
}

#include "platform/cad_standin/profiles.h"

#include <QHash>
#include <QMultiHash>
#include <QSet>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/operation_poll.h"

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

// --- Areas formed where curves touch or branch --------------------------------------------------

// A straight piece of a curve (an arc in its steps), with the curve it belongs to.
struct Piece {
  QPointF a, b;
  int curve = -1;
};

struct Box {
  double x0, y0, x1, y1;
  bool Meets(const Box& o, double tolerance) const {
    return x0 <= o.x1 + tolerance && o.x0 <= x1 + tolerance && y0 <= o.y1 + tolerance &&
           o.y0 <= y1 + tolerance;
  }
};

Box BoxOf(const Piece& p) {
  return {std::min(p.a.x(), p.b.x()), std::min(p.a.y(), p.b.y()), std::max(p.a.x(), p.b.x()),
          std::max(p.a.y(), p.b.y())};
}

// Where along s (0..1, its ends left out) the piece o ends on it or crosses it, added to cuts;
// true when any was.
bool CutsAlong(const Piece& s, const Piece& o, double tolerance, QVector<double>& cuts) {
  const QPointF d = s.b - s.a;
  const double length = std::hypot(d.x(), d.y());
  if (length <= tolerance) return false;
  bool cut = false;
  auto cutAt = [&](QPointF p) {
    const double t = QPointF::dotProduct(p - s.a, d) / (length * length);
    if (t * length > tolerance && (1 - t) * length > tolerance) cuts << t, cut = true;
  };
  for (QPointF p : {o.a, o.b})
    if (SegmentDistance(p, s.a, s.b) <= tolerance) cutAt(p);
  const QPointF e = o.b - o.a;
  const double cross = d.x() * e.y() - d.y() * e.x();
  // Parallel pieces meet only where one ends on the other (above).
  if (std::abs(cross) <= 1e-12 * length * std::hypot(e.x(), e.y())) return cut;
  const QPointF w = o.a - s.a;
  const double t = (w.x() * e.y() - w.y() * e.x()) / cross;
  const double u = (w.x() * d.y() - w.y() * d.x()) / cross;
  if (t > 0 && t < 1 && u > 0 && u < 1) cutAt(s.a + t * d);
  return cut;
}

// The pieces of the curves (all of them but those of no length) with the places along each
// where another piece ends on it or crosses it, and which curves meet another one so: those
// cannot close a loop of their own. Pairs are found by a sweep along x, so that a sketch of
// many curves is not compared piece by piece.
struct CutPieces {
  QVector<Piece> pieces;
  QVector<QVector<double>> cuts;  // per piece, in order
  QVector<bool> met;              // per curve
};

CutPieces CutCurves(const QVector<ProfileCurve>& curves, const QVector<bool>& drawn,
                    double tolerance) {
  CutPieces r;
  r.met.fill(false, curves.size());
  for (int c = 0; c < curves.size(); ++c) {
    if (!drawn[c]) continue;
    const QVector<QPointF> pts = CurvePoints(curves[c]);
    for (qsizetype k = 0; k + 1 < pts.size(); ++k) r.pieces.push_back({pts[k], pts[k + 1], c});
  }
  QVector<Box> boxes;
  boxes.reserve(r.pieces.size());
  for (const Piece& p : r.pieces) boxes << BoxOf(p);
  QVector<int> order(r.pieces.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) { return boxes[a].x0 < boxes[b].x0; });
  r.cuts.resize(r.pieces.size());
  for (qsizetype n = 0; n < order.size(); ++n) {
    const int i = order[n];
    for (qsizetype m = n + 1; m < order.size(); ++m) {
      const int k = order[m];
      if (boxes[k].x0 > boxes[i].x1 + tolerance) break;
      if (!boxes[i].Meets(boxes[k], tolerance)) continue;
      const bool onI = CutsAlong(r.pieces[i], r.pieces[k], tolerance, r.cuts[i]);
      const bool onK = CutsAlong(r.pieces[k], r.pieces[i], tolerance, r.cuts[k]);
      if ((onI || onK) && r.pieces[i].curve != r.pieces[k].curve)
        r.met[r.pieces[i].curve] = r.met[r.pieces[k].curve] = true;
    }
  }
  for (QVector<double>& c : r.cuts) std::sort(c.begin(), c.end());
  return r;
}

// The pieces cut where they meet, as a graph: points merged within the tolerance, each edge once
// with the curves it lies on, edges that end open taken away.
class PieceGraph {
 public:
  explicit PieceGraph(double tolerance) : tolerance_(tolerance) {}

  void Add(QPointF a, QPointF b, int curve) {
    const int u = Vertex(a), v = Vertex(b);
    if (u == v) return;
    const QPair<int, int> key(std::min(u, v), std::max(u, v));
    const auto it = edgeIndex_.constFind(key);
    if (it != edgeIndex_.cend()) {
      if (!edges_[*it].curves.contains(curve)) edges_[*it].curves << curve;
      return;
    }
    edgeIndex_.insert(key, int(edges_.size()));
    edges_.push_back({u, v, {curve}, true});
  }

  // Edges with an end no other edge meets bound nothing: taken away, again and again.
  void PruneOpenEnds() {
    QVector<int> degree(vertices_.size(), 0);
    for (const Edge& e : edges_) ++degree[e.u], ++degree[e.v];
    bool pruned = true;
    while (pruned) {
      pruned = false;
      for (Edge& e : edges_) {
        if (!e.alive || (degree[e.u] > 1 && degree[e.v] > 1)) continue;
        e.alive = false;
        --degree[e.u], --degree[e.v];
        pruned = true;
      }
    }
  }

  // The bounded areas between the edges, each walked counter-clockwise with the area on its left.
  QVector<ProfileLoop> Areas() const;

 private:
  struct Edge {
    int u, v;
    QVector<int> curves;
    bool alive;
  };
  int Vertex(QPointF p) {
    const double cell = std::max(tolerance_ * 4, 1e-12);
    const qint64 cx = qint64(std::floor(p.x() / cell)), cy = qint64(std::floor(p.y() / cell));
    for (qint64 dx = -1; dx <= 1; ++dx)
      for (qint64 dy = -1; dy <= 1; ++dy)
        for (int i : grid_.values(qMakePair(cx + dx, cy + dy)))
          if (Distance(vertices_[i], p) <= tolerance_) return i;
    vertices_ << p;
    grid_.insert(qMakePair(cx, cy), int(vertices_.size()) - 1);
    return int(vertices_.size()) - 1;
  }
  double tolerance_;
  QVector<QPointF> vertices_;
  QMultiHash<QPair<qint64, qint64>, int> grid_;
  QVector<Edge> edges_;
  QHash<QPair<int, int>, int> edgeIndex_;
};

QVector<ProfileLoop> PieceGraph::Areas() const {
  // Half-edge 2k runs from edge k's u to its v, 2k + 1 back; each vertex's outgoing ones by angle.
  const int halves = int(edges_.size()) * 2;
  auto from = [&](int h) { return h % 2 == 0 ? edges_[h / 2].u : edges_[h / 2].v; };
  auto to = [&](int h) { return h % 2 == 0 ? edges_[h / 2].v : edges_[h / 2].u; };
  QVector<QVector<int>> out(vertices_.size());
  for (int h = 0; h < halves; ++h)
    if (edges_[h / 2].alive) out[from(h)] << h;
  QVector<int> place(halves, -1);
  for (QVector<int>& list : out) {
    auto angle = [&](int h) {
      const QPointF d = vertices_[to(h)] - vertices_[from(h)];
      return std::atan2(d.y(), d.x());
    };
    std::sort(list.begin(), list.end(), [&](int a, int b) { return angle(a) < angle(b); });
    for (int i = 0; i < list.size(); ++i) place[list[i]] = i;
  }
  // Groups of edges that meet: areas of one group lie side by side.
  QVector<int> group(vertices_.size(), -1);
  int groups = 0;
  for (int start = 0; start < vertices_.size(); ++start) {
    if (group[start] >= 0 || out[start].isEmpty()) continue;
    QVector<int> stack{start};
    group[start] = groups;
    while (!stack.isEmpty()) {
      const int v = stack.takeLast();
      for (int h : out[v])
        if (group[to(h)] < 0) group[to(h)] = groups, stack << to(h);
    }
    ++groups;
  }
  QVector<ProfileLoop> areas;
  QVector<bool> walked(halves, false);
  for (int first = 0; first < halves; ++first) {
    if (walked[first] || place[first] < 0) continue;
    ProfileLoop area;
    QSet<int> curves;
    // Turning as far right as the edges allow keeps the area on the left.
    for (int h = first, steps = 0; !walked[h] && steps < halves; ++steps) {
      walked[h] = true;
      area.outline << vertices_[from(h)];
      for (int c : edges_[h / 2].curves) curves.insert(c);
      const QVector<int>& around = out[to(h)];
      h = around[(place[h ^ 1] + around.size() - 1) % around.size()];
    }
    const double signedArea = SignedArea(area.outline);
    if (signedArea <= tolerance_ * tolerance_ || area.outline.size() < 3) continue;
    area.curves = QVector<int>(curves.cbegin(), curves.cend());
    std::sort(area.curves.begin(), area.curves.end());
    area.formedGroup = group[from(first)];
    areas << area;
  }
  return areas;
}

// The areas the chosen curves bound where they touch, branch or cross.
QVector<ProfileLoop> FormedAreas(const CutPieces& cut, const QVector<bool>& chosen,
                                 double tolerance) {
  PieceGraph graph(tolerance);
  for (int i = 0; i < cut.pieces.size(); ++i) {
    const Piece& p = cut.pieces[i];
    if (!chosen[p.curve]) continue;
    QPointF at = p.a;
    for (double t : cut.cuts[i]) {
      const QPointF next = p.a + t * (p.b - p.a);
      graph.Add(at, next, p.curve);
      at = next;
    }
    graph.Add(at, p.b, p.curve);
  }
  graph.PruneOpenEnds();
  return graph.Areas();
}

Box BoxOfPoints(const QVector<QPointF>& points) {
  Box b{1e300, 1e300, -1e300, -1e300};
  for (QPointF p : points) {
    b.x0 = std::min(b.x0, p.x());
    b.y0 = std::min(b.y0, p.y());
    b.x1 = std::max(b.x1, p.x());
    b.y1 = std::max(b.y1, p.y());
  }
  return b;
}

// Whether the closed polygon's edges cross or touch one another (a bow-tie), neighbours meeting
// at their shared point left out. A sweep along x, as CutCurves does.
bool CrossesItself(const QVector<QPointF>& outline, double tolerance) {
  const int n = int(outline.size());
  if (n < 4) return false;
  QVector<Piece> edges;
  QVector<Box> boxes;
  for (int i = 0; i < n; ++i) {
    edges.push_back({outline[i], outline[(i + 1) % n], i});
    boxes << BoxOf(edges.back());
  }
  QVector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) { return boxes[a].x0 < boxes[b].x0; });
  QVector<double> cuts;
  for (int m = 0; m < n; ++m)
    for (int k = m + 1; k < n; ++k) {
      const int i = order[m], j = order[k];
      if (boxes[j].x0 > boxes[i].x1 + tolerance) break;
      const int apart = std::abs(i - j);
      if (apart == 1 || apart == n - 1 || !boxes[i].Meets(boxes[j], tolerance)) continue;
      if (CutsAlong(edges[i], edges[j], tolerance, cuts) ||
          CutsAlong(edges[j], edges[i], tolerance, cuts))
        return true;
    }
  return false;
}

// A loop another curve ends on or crosses is no outline of its own: its curves bound areas with
// those it meets, as do the curves left over (ends met by more than two). Only loops and curves
// whose boxes meet another's can meet it, so only those are cut into pieces: most sketches hold
// outlines apart from each other.
void FormRegions(const QVector<ProfileCurve>& curves, const QVector<std::pair<int, int>>& ends,
                 double tolerance, Profiles& result) {
  QVector<bool> inLoop(curves.size(), false);
  for (const ProfileLoop& loop : result.loops)
    for (int c : loop.curves) inLoop[c] = true;
  // The loops, then the curves left over, each with its box.
  QVector<QVector<int>> items;
  QVector<Box> boxes;
  for (const ProfileLoop& loop : result.loops) {
    items << loop.curves;
    boxes << BoxOfPoints(loop.outline);
  }
  for (int i = 0; i < curves.size(); ++i)
    if (ends[i].first >= 0 && !inLoop[i]) {
      items << QVector<int>{i};
      boxes << BoxOfPoints(CurvePoints(curves[i]));
    }
  QVector<int> order(items.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) { return boxes[a].x0 < boxes[b].x0; });
  QVector<bool> drawn(curves.size(), false);
  // A loop that crosses itself bounds its lobes, as crossing curves do.
  for (const ProfileLoop& loop : result.loops)
    if (CrossesItself(loop.outline, tolerance))
      for (int c : loop.curves) drawn[c] = true;
  for (qsizetype n = 0; n < order.size(); ++n)
    for (qsizetype m = n + 1; m < order.size(); ++m) {
      const int i = order[n], k = order[m];
      if (boxes[k].x0 > boxes[i].x1 + tolerance) break;
      if (!boxes[i].Meets(boxes[k], tolerance)) continue;
      for (int item : {i, k})
        for (int c : items[item]) drawn[c] = true;
    }
  if (!drawn.contains(true)) return;
  const CutPieces cut = CutCurves(curves, drawn, tolerance);
  QVector<ProfileLoop> kept;
  QVector<bool> chosen(curves.size(), false);
  for (const ProfileLoop& loop : result.loops) {
    const bool met =
        std::any_of(loop.curves.cbegin(), loop.curves.cend(), [&](int c) { return cut.met[c]; });
    if (!met) kept << loop;
    for (int c : loop.curves) chosen[c] = met;
  }
  for (int i = 0; i < curves.size(); ++i)
    if (drawn[i] && !inLoop[i]) chosen[i] = true;
  result.loops = kept;
  if (chosen.contains(true)) result.loops += FormedAreas(cut, chosen, tolerance);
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

Profiles FindProfiles(const QVector<ProfileCurve>& curves, double tolerance, bool formRegions,
                      OperationPoll* poll) {
  // The work of each step counted as it is done: the ends compared, the loops tested.
  const auto stopped = [poll](qsizetype work) { return poll && poll->Stopped(work); };
  Profiles interrupted;
  interrupted.interrupted = true;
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
    if (stopped(2 * vertices.size() + 1)) return interrupted;
    ends[i] = {vertexOf(c.start), vertexOf(c.end)};
    atVertex.resize(vertices.size());
    atVertex[ends[i].first].push_back(int(i));
    atVertex[ends[i].second].push_back(int(i));
  }

  Profiles result;
  QVector<bool> used(curves.size(), false);
  for (qsizetype i = 0; i < curves.size(); ++i) {
    if (stopped(1)) return interrupted;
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
  if (formRegions) FormRegions(curves, ends, tolerance, result);
  if (stopped(curves.size())) return interrupted;

  for (ProfileLoop& loop : result.loops) loop.area = std::abs(SignedArea(loop.outline));
  // The parent is the smallest loop that holds the loop's first point.
  for (qsizetype i = 0; i < result.loops.size(); ++i) {
    if (stopped(result.loops.size())) return interrupted;
    double best = -1;
    for (qsizetype j = 0; j < result.loops.size(); ++j) {
      if (i == j || result.loops[j].area <= result.loops[i].area) continue;
      const int group = result.loops[i].formedGroup;
      if (group >= 0 && result.loops[j].formedGroup == group) continue;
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

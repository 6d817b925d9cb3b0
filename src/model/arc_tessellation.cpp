#include "model/arc_tessellation.h"

#include <cmath>
#include <stdexcept>

#include "shell/angles.h"
#include "shell/messages.h"
#include "shell/vb.h"

namespace {

// Far more than any board needs (a 1 m circle gives about 5200 segments); a corrupt radius must
// not make millions of entities.
constexpr double kMaxSegments = 100000;

EntityPtr Segment(const clsEntity& arc, double xs, double ys, double xe, double ye) {
  auto s = std::make_shared<clsEntity>();
  s->Checked = arc.Checked;
  s->SignSide = arc.SignSide;
  s->LoopNumber = arc.LoopNumber;
  s->SetLineWidth(arc.LineWidth());
  s->SetNetName(arc.NetName());
  s->Xs = xs;
  s->Ys = ys;
  s->Xe = xe;
  s->Ye = ye;
  return s;
}

// Walks the segments of an arc or circle in order, calling onSegment(xs, ys, xe, ye) for each;
// returns their count. Throws on sizes no segment can be made of.
template <class Emit>
int Tessellate(const clsEntity& arc, Emit onSegment) {
  const double L = arc.LenghtDbl();
  double a0, d, xs, ys, xe, ye;
  if (arc.IsCircle()) {
    a0 = 0;
    d = 1;
    xs = xe = arc.Xc + arc.Rc;
    ys = ye = arc.Yc;
  } else {
    // The chain starts at the arc's actual start point, which need not lie at As_rad (a chord
    // arc with a negative sweep, the inner side of a slot, an arc reversed by chaining): its
    // angle is measured from the point itself.
    xs = arc.Xs;
    ys = arc.Ys;
    xe = arc.Xe;
    ye = arc.Ye;
    a0 = std::atan2(ys - arc.Yc, xs - arc.Xc);
    d = arc.DirectionArc() < 0 ? -1 : 1;
  }
  if (!std::isfinite(L) || !std::isfinite(a0) || !std::isfinite(arc.Rc))
    throw std::domain_error("недопустимые размеры дуги");

  double step = 0.6;
  double n = Round(L / step);
  bool tooShort = false;
  while (n < 6) {
    step *= 0.9;
    if (step < 0.05) {
      tooShort = true;
      break;
    }
    n = Round(L / step);
  }
  if (tooShort) {
    onSegment(xs, ys, xe, ye);
    return 1;
  }
  if (n > kMaxSegments) n = kMaxSegments;

  const int count = static_cast<int>(n);
  const double delta = (L / n) / std::fabs(arc.Rc);
  double px = xs, py = ys;
  for (int k = 1; k < count; ++k) {
    const double a = a0 + d * k * delta;
    const double qx = arc.Xc + std::fabs(arc.Rc) * std::cos(a);
    const double qy = arc.Yc + std::fabs(arc.Rc) * std::sin(a);
    onSegment(px, py, qx, qy);
    px = qx;
    py = qy;
  }
  onSegment(px, py, xe, ye);
  return count;
}

}  // namespace

EntityArray ArcToLines(const clsEntity& arc) {
  try {
    EntityArray result;
    Tessellate(arc, [&](double xs, double ys, double xe, double ye) {
      result.push_back(Segment(arc, xs, ys, xe, ye));
    });
    return result;
  } catch (const std::exception& e) {
    ReportError("ArcToLines", e);
    return {};
  }
}

int ArcToLineStarts(const clsEntity& arc, std::vector<double>& x, std::vector<double>& y) {
  return Tessellate(arc, [&](double xs, double ys, double, double) {
    x.push_back(xs);
    y.push_back(ys);
  });
}

EntityArray ArcsToLines(const EntityArray& outline) {
  try {
    EntityArray result;
    for (const EntityPtr& e : outline) {
      if (!e) continue;
      if (e->IsArc() || e->IsCircle()) {
        EntityArray segments = ArcToLines(*e);
        result.insert(result.end(), segments.begin(), segments.end());
      } else if (e->IsLine()) {
        result.push_back(e);
      }
    }
    return result;
  } catch (const std::exception& e) {
    ReportError("ArcsToLines", e);
    return {};
  }
}

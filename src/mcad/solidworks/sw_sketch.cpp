// The SolidWorks link's sketch geometry: board entities drawn as lines, arcs, circles and slots,
// chained contour by contour, optionally replaced by an offset copy.

#include <algorithm>
#include <cmath>
#include <exception>

#include "mcad/body_batches.h"
#include "mcad/solidworks/sw_interface_of.h"
#include "mcad/solidworks/sw_link.h"
#include "platform/platform.h"
#include "shell/messages.h"

namespace {

// Positions of an entity in its contour (EntityLoopPosition).
constexpr int kLoopFirst = 4;
constexpr int kLoopInside = 2;
constexpr int kLoopLast = 3;

}  // namespace

bool cls_SW::DrawOutlines(const EntityArray& entities, ISwModelDoc*& doc, double dOffset,
                          double& dPickX, double& dPickY, bool bSlotMode, int* pNotDrawn) {
  const double offset = dOffset * 0.001;
  const int n = int(entities.size());
  QVector<ISwSketchSegment*> seg(n, nullptr);
  // A segment drawn of each contour, and whether it is the outline (contour 0) or a hole.
  QVector<SketchLoopHead> heads;
  ISwSketchManager* sm = nullptr;
  bool addToDB = true;
  bool display = false;
  bool result = false;
  auto restore = [&] {
    try {
      if (sm) {
        if (display) sm->SetDisplayWhenAdded(true);
        if (!addToDB) sm->SetAddToDB(false);
      }
    } catch (const std::exception&) {
    }
    Ctx().platform.events->LockWindowUpdate(nullptr);
  };
  try {
    WindowLockSW();
    sm = &Must(Doc(doc).SketchManager());
    addToDB = sm->AddToDB();
    if (!addToDB) sm->SetAddToDB(true);
    display = sm->DisplayWhenAdded();
    if (display) sm->SetDisplayWhenAdded(false);
    int loopStart = 0;
    bool stopped = false;
    for (int i = 0; i < n; ++i) {
      const clsEntity* e = entities[i].get();
      if (e && e->Checked) {
        const double xs = e->Xs * 0.001, ys = e->Ys * 0.001;
        const double xe = e->Xe * 0.001, ye = e->Ye * 0.001;
        const double xm = e->Xm * 0.001, ym = e->Ym * 0.001;
        const double xc = e->Xc * 0.001, yc = e->Yc * 0.001, rc = e->Rc * 0.001;
        const double width = e->LineWidth() * 0.001;
        if (i == 0) {
          dPickX = e->IsCircle() ? xc - rc : xs;
          dPickY = e->IsCircle() ? yc : ys;
        }
        // A slot is a sketch object of its own, kept out of the contour's chain.
        bool drawn = true;
        if (e->IsCircle()) {
          seg[i] = sm->CreateCircleByRadius(xc, yc, 0, rc);
          drawn = seg[i];
        } else if (e->IsLine() && bSlotMode) {
          drawn = sm->CreateSketchSlot(0, 0, width, xs, ys, 0, xe, ye, 0, 0, 0, 0, 1, false);
        } else if (e->IsLine()) {
          seg[i] = sm->CreateLine(xs, ys, 0, xe, ye, 0);
          drawn = seg[i];
        } else if (e->IsArc()) {
          seg[i] = sm->Create3PointArc(xs, ys, 0, xe, ye, 0, xm, ym, 0);
          drawn = seg[i];
        }
        if (!drawn && pNotDrawn) ++*pNotDrawn;
        if (seg[i] && std::none_of(heads.cbegin(), heads.cend(), [&](const SketchLoopHead& h) {
              return h.loop == e->LoopNumber;
            }))
          heads.push_back({e->LoopNumber, seg[i], e->LoopNumber == 0});
        if (!seg[i]) {
          // The nearest segment drawn before stands in; nothing is merged here.
          for (int j = i - 1; j >= 0; --j)
            if (seg[j]) {
              seg[i] = seg[j];
              break;
            }
        } else {
          switch (EntityLoopPosition(entities, 0, i)) {
            case kLoopFirst:
              loopStart = i;
              break;
            case kLoopInside:
              if (i > 0) MergeSketchPoints(doc, seg[i - 1], seg[i]);
              break;
            case kLoopLast: {
              if (i > 0) MergeSketchPoints(doc, seg[i - 1], seg[i]);
              int first = -1;
              for (int j = loopStart; j <= i; ++j)
                if (seg[j]) {
                  first = j;
                  break;
                }
              if (first >= 0 && first < i) MergeSketchPoints(doc, seg[i], seg[first]);
              if (e->LoopNumber == 0 && seg[loopStart]) {
                if (ISwSketchPoint* p = seg[loopStart]->GetStartPoint2()) {
                  dPickX = p->X();
                  dPickY = p->Y();
                }
              }
              break;
            }
            default:
              break;
          }
        }
      }
      if (Ctx().IsStopProcess()) {
        stopped = true;
        break;
      }
    }
    if (!stopped) {
      if (offset > 0) ProcessSketchSegments(doc, seg, offset, heads);
      result = true;
    }
    restore();
  } catch (const std::exception& e) {
    restore();
    ReportError(QStringLiteral("DrawOutlines"), e);
    return false;
  }
  return result;
}

void cls_SW::MergeSketchPoints(ISwModelDoc*& doc, ISwSketchSegment* segA, ISwSketchSegment* segB) {
  if (!segA || !segB) return;
  ISwSketchPoint* a[2] = {segA->GetStartPoint2(), segA->GetEndPoint2()};
  ISwSketchPoint* b[2] = {segB->GetStartPoint2(), segB->GetEndPoint2()};
  if (!a[0] || !a[1] || !b[0] || !b[1]) throw AutomationError();
  double ax[2], ay[2], bx[2], by[2];
  for (int k = 0; k < 2; ++k) {
    ax[k] = a[k]->X();
    ay[k] = a[k]->Y();
    bx[k] = b[k]->X();
    by[k] = b[k]->Y();
  }
  // A start to B start, A start to B end, A end to B start, A end to B end: the first of the
  // nearest pairs.
  int bestA = 0, bestB = 0;
  double best = std::hypot(ax[0] - bx[0], ay[0] - by[0]);
  for (int pair = 1; pair < 4; ++pair) {
    const int ia = pair / 2, ib = pair % 2;
    const double d = std::hypot(ax[ia] - bx[ib], ay[ia] - by[ib]);
    if (d < best) {
      best = d;
      bestA = ia;
      bestB = ib;
    }
  }
  ISwModelDoc& d = Doc(doc);
  d.ClearSelection2(true);
  a[bestA]->Select4(true, nullptr);
  b[bestB]->Select4(true, nullptr);
  d.SketchAddConstraints(QStringLiteral("sgMERGEPOINTS"));
  d.ClearSelection2(true);
  segB->Select(false);
}

void cls_SW::ProcessSketchSegments(ISwModelDoc*& doc, const QVector<ISwSketchSegment*>& segments,
                                   double dOffset, const QVector<SketchLoopHead>& loops) {
  ISwModelDoc& d = Doc(doc);
  if (loops.isEmpty()) {
    Must(d.SketchManager()).SketchOffset2(dOffset, false, true, 0, 0, false);
  } else {
    // Every contour is offset, one at a time from a segment of its own: the outline outwards, a
    // hole inwards, so that the contour grows as a whole.
    for (const SketchLoopHead& l : loops) {
      d.ClearSelection2(true);
      Must(l.segment).Select4(false, nullptr);
      Must(d.SketchManager())
          .SketchOffset2(l.outline ? dOffset : -dOffset, false, true, 0, 0, false);
    }
    d.ClearSelection2(true);
  }
  try {
    for (ISwSketchSegment* s : segments) {
      if (s) {
        try {
          s->Select4(true, nullptr);
        } catch (const std::exception&) {
        }
      }
      if (Ctx().IsStopProcess()) return;
    }
    d.EditDelete();
  } catch (const std::exception&) {
  }
}

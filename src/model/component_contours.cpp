// The contours of a component record and the geometry derived from them: the placement of the
// library outline on the board, the outline synthesised from the library box or the radius, the
// key marker, the one-entity form of a pad, the simple pad outline and the rectangle test.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

#include "model/arc_tessellation.h"
#include "model/component_pcb.h"
#include "model/geometry.h"
#include "model/record_block.h"
#include "shell/angles.h"
#include "shell/vb.h"

namespace {

// A placed arc angle brought into [0, 2Pi) by at most one turn either way. The bottom side
// subtracts the rotation from a mirrored angle and can fall below 0; the arc's box, quadrants
// and middle angle read angles within one turn.
double WithinOneTurn(double a) {
  if (a >= TwoPi) return a - TwoPi;
  if (a < 0) return a + TwoPi;
  return a;
}

// Turns points about one centre by one angle as RotatePoint does, each point once: the corners
// of a placed outline and the ends of its lines are mostly the same few points (a rectangle's
// corner ends one line and starts the next, and is a corner of its box), and a turn costs a
// square root and three trigonometric functions. A point is known again only by the very bits of
// both its coordinates, so every result is the one RotatePoint gives.
class PointTurner {
 public:
  PointTurner(double cx, double cy, double angle) : cx_(cx), cy_(cy), angle_(angle) {}

  void Turn(double& x, double& y) {
    const std::uint64_t bx = std::bit_cast<std::uint64_t>(x), by = std::bit_cast<std::uint64_t>(y);
    for (int k = 0; k < count_; ++k) {
      if (seen_[k].x == bx && seen_[k].y == by) {
        x = seen_[k].turnedX;
        y = seen_[k].turnedY;
        return;
      }
    }
    RotatePoint(cx_, cy_, angle_, x, y);
    Seen& slot = seen_[count_ < kKept ? count_++ : (oldest_++ % kKept)];
    slot = {bx, by, x, y};
  }

 private:
  static constexpr int kKept = 8;
  struct Seen {
    std::uint64_t x, y;
    double turnedX, turnedY;
  };
  double cx_, cy_, angle_;
  Seen seen_[kKept];
  int count_ = 0;
  int oldest_ = 0;
};

}  // namespace

void clsComponentPCB::SetContourLib(const EntityArray& newContourLib) {
  SetContourLib(EntityArray(newContourLib));
}

void clsComponentPCB::SetContourLib(EntityArray&& newContourLib) {
  SetContourLib(std::make_shared<const EntityArray>(std::move(newContourLib)));
}

void clsComponentPCB::SetContourLib(std::shared_ptr<const EntityArray> newContourLib,
                                    RecordBlock<clsEntity>* placed) {
  Drawings& drawings = mDrawings.Edit();
  drawings.contourLib = std::move(newContourLib);
  if (!drawings.contourLib) drawings.contourLib = std::make_shared<const EntityArray>();
  const EntityArray& lib = *drawings.contourLib;

  // Library extents over every entity; empty places are skipped. Without any entity the record
  // keeps its extents and placement as they were and gets an empty board outline.
  bool first = true;
  size_t made = 0;
  for (const EntityPtr& L : lib) {
    if (!L) continue;
    ++made;
    double minX, minY, maxX, maxY;
    L->BoundRect(minX, minY, maxX, maxY);
    if (first) {
      LibrMinX0 = minX;
      LibrMinY0 = minY;
      LibrMaxX0 = maxX;
      LibrMaxY0 = maxY;
      first = false;
    } else {
      if (minX < LibrMinX0) LibrMinX0 = minX;
      if (minY < LibrMinY0) LibrMinY0 = minY;
      if (maxX > LibrMaxX0) LibrMaxX0 = maxX;
      if (maxY > LibrMaxY0) LibrMaxY0 = maxY;
    }
  }
  if (first) {
    drawings.contourPcb.clear();
    return;
  }

  Xc = (LibrMaxX0 + LibrMinX0) * 0.5;
  Yc = (LibrMaxY0 + LibrMinY0) * 0.5;
  if (!IsComp()) return;

  // A component is mirrored when it lies on the bottom side (its tree group "Bottom компоненты").
  const double s = SignSide == -1 ? -1 : 1;
  MinX0 = s * LibrMinX0 + Pad1X;
  MinY0 = LibrMinY0 + Pad1Y;
  MaxX0 = s * LibrMaxX0 + Pad1X;
  MaxY0 = LibrMaxY0 + Pad1Y;
  const double turn = s * RotationAng;
  PointTurner turner(Pad1X, Pad1Y, turn);
  X1 = MinX0;
  Y1 = MaxY0;
  X2 = MaxX0;
  Y2 = MaxY0;
  X3 = MaxX0;
  Y3 = MinY0;
  X4 = MinX0;
  Y4 = MinY0;
  // No turn leaves the corners exactly where they are (see RotatedRectCorners).
  if (turn != 0) {
    turner.Turn(X1, Y1);
    turner.Turn(X2, Y2);
    turner.Turn(X3, Y3);
    turner.Turn(X4, Y4);
  }
  Xc = (X3 + X1) * 0.5;
  Yc = (Y3 + Y1) * 0.5;
  SetRefDesX(Xc);
  SetRefDesY(Yc);
  RefDesA = 0;

  // Mirror (bottom side) and shift by the reference point; then turn about it.
  auto place = [&](double& x, double& y) {
    x = s * x + Pad1X;
    y = y + Pad1Y;
  };

  // The placed entities are made in one block that they share (the caller's, for the outlines
  // of a whole board, else one of this record's own), in the order of the library's, so they
  // take their identifiers as they would one by one: a large board places tens of thousands of
  // outlines, and an allocation of its own for each entity was about a tenth of the load's time.
  // (Not make_shared: it rounds its counter up to a whole entity, which costs more than a
  // counter of its own.)
  const bool shared = placed && placed->Left() >= made;
  std::shared_ptr<clsEntity[]> block;
  if (!shared) block.reset(new clsEntity[made]);
  size_t next = 0;
  EntityArray pcb(lib.size());
  for (size_t i = 0; i < lib.size(); ++i) {
    const EntityPtr& L = lib[i];
    if (!L) continue;
    pcb[i] = shared ? placed->Make() : EntityPtr(block, &block[next++]);
    clsEntity* e = pcb[i].get();
    e->SignSide = s;
    e->LoopNumber = L->LoopNumber;
    double xs = L->Xs, ys = L->Ys, xe = L->Xe, ye = L->Ye;
    place(xs, ys);
    place(xe, ye);
    if (L->Rc > 0) {
      e->Rc = L->Rc;
      double cx = L->Xc, cy = L->Yc;
      place(cx, cy);
      if (RotationAng != 0) turner.Turn(cx, cy);
      e->Xc = cx;
      e->Yc = cy;
    }
    if (L->IsArc()) {
      double xm = L->Xm, ym = L->Ym;
      place(xm, ym);
      if (RotationAng != 0) {
        turner.Turn(xs, ys);
        turner.Turn(xe, ye);
        turner.Turn(xm, ym);
      }
      e->Xm = xm;
      e->Ym = ym;
      if (s > 0) {
        e->As_rad = WithinOneTurn(L->As_rad + RotationAng);
        e->Ae_rad = WithinOneTurn(L->Ae_rad + RotationAng);
      } else {
        // Mirroring reverses the turning sense: the angles swap while the end points keep their
        // places, so the placed start point lies at Ae_rad.
        e->Ae_rad = WithinOneTurn(MirrorAngle(L->As_rad) - RotationAng);
        e->As_rad = WithinOneTurn(MirrorAngle(L->Ae_rad) - RotationAng);
      }
    } else if (L->IsLine() && RotationAng != 0) {
      turner.Turn(xs, ys);
      turner.Turn(xe, ye);
    }
    e->Xs = xs;
    e->Ys = ys;
    e->Xe = xe;
    e->Ye = ye;
  }
  drawings.contourPcb = std::move(pcb);
}

std::size_t clsComponentPCB::ContourLibCount() const {
  const std::shared_ptr<const EntityArray>& contourLib = mDrawings.Read().contourLib;
  if (contourLib && !IsEmptyEntityArray(*contourLib)) {
    std::size_t n = 0;
    for (const EntityPtr& e : *contourLib)
      if (e) ++n;
    return n;
  }
  return Radius > 0 ? 1 : 4;
}

const EntityArray& clsComponentPCB::ContourLib() {
  std::shared_ptr<const EntityArray>& contourLib = mDrawings.Edit().contourLib;
  if (contourLib && !IsEmptyEntityArray(*contourLib)) return *contourLib;
  if (Radius > 0) {
    contourLib = std::make_shared<const EntityArray>(EntityArray{
        NewCircleEntity(0, (LibrMaxX0 + LibrMinX0) * 0.5, (LibrMaxY0 + LibrMinY0) * 0.5, Radius)});
  } else {
    // Clockwise from the top left corner.
    contourLib = std::make_shared<const EntityArray>(
        EntityArray{NewLineEntity(0, LibrMinX0, LibrMaxY0, LibrMaxX0, LibrMaxY0),
                    NewLineEntity(0, LibrMaxX0, LibrMaxY0, LibrMaxX0, LibrMinY0),
                    NewLineEntity(0, LibrMaxX0, LibrMinY0, LibrMinX0, LibrMinY0),
                    NewLineEntity(0, LibrMinX0, LibrMinY0, LibrMinX0, LibrMaxY0)});
  }
  return *contourLib;
}

clsComponentPCB::PartFrame clsComponentPCB::FrameOnBoard() const {
  if (SignSide >= 0) return {1, 1, RotationAng};
  if (FromAD()) return {1, -1, RotationAng};
  if (FromEPCB()) return {1, -1, -RotationAng};
  return {-1, 1, -RotationAng};
}

ComponentPtr clsComponentPCB::KeyPCB() {
  const double m = LenX0() <= LenY0() ? LenX0() : LenY0();
  const double r = m / 14;
  const double d = m / 7;
  auto k = std::make_shared<clsComponentPCB>();
  k->IsCircle = true;
  // In the corner of the library box on the side of the library origin, d from both edges.
  k->CylinderXc =
      (Round(LibrMinX0, 3) + Round(LibrMaxX0, 3)) * 0.5 >= 0 ? LibrMinX0 + d : LibrMaxX0 - d;
  k->CylinderYc =
      (Round(LibrMinY0, 3) + Round(LibrMaxY0, 3)) * 0.5 >= 0 ? LibrMinY0 + d : LibrMaxY0 - d;
  // A component's marker goes where its part stands, so that it lies on the body whichever way
  // the source turns its bottom parts over; a record that is no component (no side group) keeps
  // the reference point's X and is not turned.
  const QString group = NodeParentText();
  const bool placed = group == "Top компоненты" || group == "Bottom компоненты";
  const PartFrame f = placed ? FrameOnBoard() : PartFrame{0, 1, 0};
  double x = k->CylinderXc * f.mirrorX + Pad1X;
  double y = k->CylinderYc * f.mirrorY + Pad1Y;
  if (RotationAng != 0) RotatePoint(Pad1X, Pad1Y, f.turn, x, y);
  k->Xc = x;
  k->Yc = y;
  k->Radius = r;
  k->SetHeight(0.05);
  k->Color = "16777215";
  mDrawings.Edit().keyLAC = {NewCircleEntity(SignSide, x, y, r)};  // loop 0
  return k;
}

EntityPtr clsComponentPCB::BoundRectAsEntity() const {
  auto e = std::make_shared<clsEntity>();
  e->SignSide = SignSide;
  e->RefDes = RefDes;
  e->ItemId = ItemId;
  e->Checked = Checked;
  e->EndStyle = clsEntity::END_NONE;
  if (Radius != 0) {
    e->Xc = Xc;
    e->Yc = Yc;
    if (PadHoleDiam > 0) {
      // A ring over the annulus from the hole to the rim.
      const double w = Radius - PadHoleDiam / 2;
      e->SetLineWidth(w);
      e->Rc = PadHoleDiam / 2 + w / 2;
    } else {
      // A ring that fills the disc to within 0.0005 of its centre and rim.
      e->SetLineWidth(Radius - 0.001);
      e->Rc = Radius * 0.5;
    }
    return e;
  }
  e->Xs = (X1 + X2) / 2;
  e->Ys = (Y1 + Y2) / 2;
  e->Xe = (X3 + X4) / 2;
  e->Ye = (Y3 + Y4) / 2;
  e->SetLineWidth(Round(std::sqrt((X2 - X1) * (X2 - X1) + (Y2 - Y1) * (Y2 - Y1)), 4));
  if (PadHoleDiam > 0) {
    e->HoleDiam = PadHoleDiam;
    e->Xc = Xc;
    e->Yc = Yc;
  }
  return e;
}

EntityArray clsComponentPCB::SimpleContourPcb(bool bArcsToLines) const {
  if (!IsCompPad()) return {};
  if (IsCircle) {
    EntityArray circle{NewCircleEntity(SignSide, Xc, Yc, Radius)};
    return bArcsToLines ? ArcsToLines(circle) : circle;
  }
  return {NewLineEntity(SignSide, X1, Y1, X2, Y2), NewLineEntity(SignSide, X2, Y2, X3, Y3),
          NewLineEntity(SignSide, X3, Y3, X4, Y4), NewLineEntity(SignSide, X4, Y4, X1, Y1)};
}

bool clsComponentPCB::IsRect() {
  const double x1 = Round(X1, 4), x2 = Round(X2, 4), x3 = Round(X3, 4), x4 = Round(X4, 4);
  const double y1 = Round(Y1, 4), y2 = Round(Y2, 4), y3 = Round(Y3, 4), y4 = Round(Y4, 4);
  if (x1 == x4 && x2 == x3 && y1 == y2 && y3 == y4) {
    MinX0 = std::min(X1, X3);
    MaxX0 = std::max(X1, X3);
    MinY0 = std::min(Y1, Y3);
    MaxY0 = std::max(Y1, Y3);
    return true;
  }
  if (x1 == x2 && x3 == x4 && y1 == y4 && y2 == y3) {
    MinX0 = std::min(X2, X4);
    MaxX0 = std::max(X2, X4);
    MinY0 = std::min(Y2, Y4);
    MaxY0 = std::max(Y2, Y4);
    return true;
  }
  return false;
}

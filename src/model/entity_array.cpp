#include "model/entity_array.h"

#include <cmath>

#include "model/geometry.h"
#include "model/record_block.h"
#include "shell/angles.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/segments.h"
#include "shell/vb.h"

namespace {

// The slot a new entity goes into: a last element holding no object, else a new last element.
// The entity comes from the block while it has room.
EntityPtr& AppendSlot(EntityArray& arr, RecordBlock<clsEntity>* block = nullptr) {
  if (arr.empty() || arr.back()) arr.emplace_back();
  arr.back() = MakeRecord(block);
  return arr.back();
}

}  // namespace

bool AddLineToArray(EntityArray& arr, double xs, double ys, double xe, double ye, double side,
                    double width, const QString& netName, int loopNumber, bool joinShort,
                    RecordBlock<clsEntity>* block) {
  const double length = Distance(xs, ys, xe, ye);
  if (length == 0) return false;
  if (length < kShortestLineMm) {
    if (!joinShort) return false;
    if (!arr.empty() && arr.back() && arr.back()->LoopNumber == loopNumber) {
      clsEntity& last = *arr.back();
      if (Round(xe, 3) != Round(last.Xs, 3) && Round(ye, 3) != Round(last.Ys, 3)) {
        last.Xe = xe;
        last.Ye = ye;
      }
      return false;
    }
  }
  EntityPtr& e = AppendSlot(arr, block);
  e->SignSide = side;
  e->SetLineWidth(width);
  e->LoopNumber = loopNumber;
  e->SetNetName(netName);
  e->Xs = Round(xs, 4);
  e->Ys = Round(ys, 4);
  e->Xe = Round(xe, 4);
  e->Ye = Round(ye, 4);
  return true;
}

bool AddArcToArray(EntityArray& arr, double xc, double yc, double radius, double startAngle,
                   double endAngle, double side, double& width, const QString& netName,
                   int loopNumber, RecordBlock<clsEntity>* block) {
  try {
    EntityPtr& e = AppendSlot(arr, block);
    e->SignSide = side;
    e->SetNetName(netName);
    e->LoopNumber = loopNumber;
    AddArcToEntity(*e, 0, 0, 0, 0, 0, xc, yc, startAngle, endAngle, radius, width, true);
    return true;
  } catch (const std::exception& ex) {
    ReportError("AddArcToArray", ex);
    return false;
  }
}

void AddArcToEntity(clsEntity& e, double xs, double ys, double xe, double ye, double sweepDeg,
                    double xc, double yc, double startAngle, double endAngle, double radius,
                    double width) {
  AddArcToEntity(e, xs, ys, xe, ye, sweepDeg, xc, yc, startAngle, endAngle, radius, width,
                 sweepDeg == 0 || Load().SourceAD);
}

void AddArcToEntity(clsEntity& e, double xs, double ys, double xe, double ye, double sweepDeg,
                    double xc, double yc, double startAngle, double endAngle, double radius,
                    double width, bool byCentre) {
  try {
    double middle;
    if (byCentre) {
      if (endAngle == 0) endAngle = TwoPi;
      xs = xc + radius * std::cos(startAngle);
      ys = yc + radius * std::sin(startAngle);
      xe = xc + radius * std::cos(endAngle);
      ye = yc + radius * std::sin(endAngle);
      if (startAngle < endAngle)
        middle = (startAngle + endAngle) / 2;
      else if (TwoPi - endAngle > startAngle)
        middle = (startAngle + endAngle + TwoPi) / 2;
      else
        middle = (startAngle + endAngle - TwoPi) / 2;
    } else {
      const double sign = sweepDeg < 0 ? -1 : 1;
      const double sweep = DegToRad(std::fabs(sweepDeg));
      ArcFromChord(xs, ys, xe, ye, sweep, sign, xc, yc, radius, startAngle, endAngle, middle);
    }
    e.Xc = xc;
    e.Yc = yc;
    e.Rc = radius;
    e.As_rad = startAngle;
    e.Ae_rad = endAngle;
    e.Xs = xs;
    e.Ys = ys;
    e.Xe = xe;
    e.Ye = ye;
    e.Xm = xc + radius * std::cos(middle);
    e.Ym = yc + radius * std::sin(middle);
    e.SetLineWidth(width);
  } catch (const std::exception& ex) {
    ReportError("AddArcToEntity", ex);
  }
}

bool AddCircleToArray(EntityArray& arr, double xc, double yc, double radius, double side,
                      double width, const QString& netName, int loopNumber) {
  EntityPtr& e = AppendSlot(arr);
  e->SignSide = side;
  e->SetLineWidth(width);
  e->LoopNumber = loopNumber;
  e->SetNetName(netName);
  e->Rc = radius;
  e->Xc = xc;
  e->Yc = yc;
  return true;
}

EntityPtr CopyArcEntity(const clsEntity& src) {
  auto e = std::make_shared<clsEntity>();
  e->Ae_rad = src.Ae_rad;
  e->As_rad = src.As_rad;
  e->Xc = src.Xc;
  e->Yc = src.Yc;
  e->Rc = src.Rc;
  e->Xe = src.Xe;
  e->Ye = src.Ye;
  e->Xs = src.Xs;
  e->Ys = src.Ys;
  e->Xm = src.Xm;
  e->Ym = src.Ym;
  return e;
}

void EntitiesBoundRect(const EntityArray& arr, double& minX, double& minY, double& maxX,
                       double& maxY) {
  minX = minY = maxX = maxY = 0;
  if (IsEmptyEntityArray(arr)) return;
  arr.front()->BoundRect(minX, minY, maxX, maxY);
  for (size_t i = 1; i < arr.size(); ++i) {
    if (!arr[i]) continue;
    double a, b, c, d;
    arr[i]->BoundRect(a, b, c, d);
    if (a < minX) minX = a;
    if (b < minY) minY = b;
    if (c > maxX) maxX = c;
    if (d > maxY) maxY = d;
  }
}

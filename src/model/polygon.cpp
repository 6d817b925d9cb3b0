#include "model/polygon.h"

clsPolygon::clsPolygon() : ItemId(NextObjectID()) {}

void clsPolygon::SetPolyLAC(const EntityArray& newPolyLAC) { mPolyLAC = newPolyLAC; }

void clsPolygon::BoundRect(double& dMinX, double& dMinY, double& dMaxX, double& dMaxY) const {
  dMinX = dMinY = dMaxX = dMaxY = 0;
}

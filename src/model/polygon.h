#pragma once
// The record of one copper pour, polygon, solder-mask window or cut-out: a closed outline of
// entities with its side, stroke width, net and flags. Held as std::shared_ptr (PolygonPtr) by
// the model arrays. Assigning an outline rebuilds it: runs of equal segments that tessellate an
// arc or circle become one true arc or circle.

#include <QString>
#include <memory>
#include <vector>

#include "model/entity.h"

class clsPolygon;
using PolygonPtr = std::shared_ptr<clsPolygon>;
using PolygonArray = std::vector<PolygonPtr>;

class clsPolygon {
 public:
  // ItemId from NextObjectID; Checked true; empty outline.
  clsPolygon();

  ObjectId ItemId;
  double LineWidth = 0;  // stroke width of the outline, mm
  double SignSide = 0;   // +1 top, -1 bottom
  QString NetName;
  QString TreeNodeKey;
  bool Checked = true;
  bool Selected = false;
  bool Flooded = false;    // no reader sets it
  bool IsCoutout = false;  // an opening rather than a filled area

  // Stores the outline up to its first empty place, rebuilt (see above). Entities that are not
  // merged stay the same objects. When the rebuild fails the outline stays as given and the
  // error goes to the caller.
  void SetPolyLAC(const EntityArray& newPolyLAC);
  const EntityArray& PolyLAC() const { return mPolyLAC; }
  void BoundRect(double& dMinX, double& dMinY, double& dMaxX, double& dMaxY) const;

 private:
  EntityArray mPolyLAC;
};

#pragma once
// Measures outlines of the board model in a component's own frame and tests objects against
// the copper pours by their bounding boxes. Millimetres, radians.

#include "model/component_pcb.h"
#include "model/entity.h"
#include "model/polygon.h"

struct BoardModel;

// The point halfway between the start of a and the end of b (the centre of an outline made of
// two half circles).
void EntitiesMidPoint(const clsEntity& a, const clsEntity& b, double& x, double& y);

// Extents of the outline in the frame centred at (frameX, frameY) and turned by frameAngle,
// rounded to 4 decimals, with their width and height. largestRadius is the largest arc or circle
// radius when the outline is a circle of that radius (isRound true), else 0; isRound is left as
// passed when the outline has no arc or circle.
void EntitiesExtentsInFrame(const EntityArray& items, double frameX, double frameY,
                            double frameAngle, double& largestRadius, double& minX, double& minY,
                            double& maxX, double& maxY, bool& isRound, double& width,
                            double& height);

// True when the box of the one object given (a component, else a track or pad entity by its
// slot outline, else a polygon) comes within the clearance of a checked pour of its side, the
// pour grown by the clearance and half its stroke. A pour never conflicts with its own net;
// touching boxes do not count. An error is reported as "IntersectionWithPour:" and gives false.
bool IntersectionWithPour(const BoardModel& board, double clearance,
                          const clsComponentPCB* component, clsEntity* entity,
                          const clsPolygon* polygon);
// The same against the pours of Board().
bool IntersectionWithPour(double clearance, const clsComponentPCB* component, clsEntity* entity,
                          const clsPolygon* polygon);

// While one lives on this thread, IntersectionWithPour measures each pour's outline once and keeps
// its box: the board part of an export asks about each of a large board's thousands of pads and
// tracks in turn, and each question measured every pour again. The pours must keep their outlines
// meanwhile. Scopes nest; the outermost keeps the boxes.
class PourBoxesKept {
 public:
  PourBoxesKept();
  ~PourBoxesKept();
  PourBoxesKept(const PourBoxesKept&) = delete;
  PourBoxesKept& operator=(const PourBoxesKept&) = delete;

 private:
  bool outermost_ = false;
};

// True when the cut-out's box overlaps the box of a checked polygon of the array that is not a
// cut-out itself. An error is reported as "IntersectionCutPolyWithPolys:" and gives false.
bool IntersectionCutPolyWithPolys(const PolygonArray& polygons, const clsPolygon* cutout);

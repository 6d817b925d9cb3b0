#pragma once
// Building blocks that append a line, an arc or a circle to an entity array, fill one entity
// with an arc, copy the arc fields of an entity and measure an entity array. Appending reuses a
// last element that holds no object, else grows the array by one; the new entity has a fresh
// ItemId and Checked true.

#include <QString>

#include "model/entity.h"

template <class T>
class RecordBlock;

// The shortest line AddLineToArray keeps as a line of its own (mm). Writers of files that the
// program reads back leave out what this would drop.
inline constexpr double kShortestLineMm = 0.001;

// Appends a line with its coordinates rounded to 4 decimals; returns whether it did. A line of
// length 0 is dropped. A line shorter than kShortestLineMm is dropped unless joinShort: then, when
// the last element is a line of the same contour, that line's end moves to the new end (only when
// both X and Y of the new end differ from its start at 3 decimals) and nothing is appended;
// otherwise it is appended like any other. A reader that makes many entities at once gives a
// block to make them in (the entity is made as usual when the block is full).
bool AddLineToArray(EntityArray& arr, double xs, double ys, double xe, double ye, double side,
                    double width, const QString& netName, int loopNumber, bool joinShort,
                    RecordBlock<clsEntity>* block = nullptr);

// Appends the counter-clockwise arc from startAngle to endAngle; false (after reporting
// "AddArcToArray:") on a failure. A block as for AddLineToArray.
bool AddArcToArray(EntityArray& arr, double xc, double yc, double radius, double startAngle,
                   double endAngle, double side, double& width, const QString& netName,
                   int loopNumber, RecordBlock<clsEntity>* block = nullptr);

// Fills an entity with an arc: from centre, radius and angles when the sweep is 0 or the source
// is an Altium file; otherwise from the chord end points and the signed sweep in degrees (the
// end points keep the values passed). Reports "AddArcToEntity:" on a failure.
void AddArcToEntity(clsEntity& e, double xs, double ys, double xe, double ye, double sweepDeg,
                    double xc, double yc, double startAngle, double endAngle, double radius,
                    double width);
// The same with the rule given by the caller instead of read from Load(): from centre, radius and
// angles when byCentre, else from the chord and the sweep.
void AddArcToEntity(clsEntity& e, double xs, double ys, double xe, double ye, double sweepDeg,
                    double xc, double yc, double startAngle, double endAngle, double radius,
                    double width, bool byCentre);

// Appends a circle; always true.
bool AddCircleToArray(EntityArray& arr, double xc, double yc, double radius, double side,
                      double width, const QString& netName, int loopNumber);

// A new entity with the arc fields (angles, centre, radius, start, end and middle point) of the
// given one; every other field has its creation value.
EntityPtr CopyArcEntity(const clsEntity& e);

// Bounding rectangle of the entities; four zeros when the array is empty.
void EntitiesBoundRect(const EntityArray& arr, double& minX, double& minY, double& maxX,
                       double& maxY);

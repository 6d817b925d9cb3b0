#pragma once
// The program's own layer outlines inside standard IDF: an .OTHER_OUTLINE whose identifier
// begins with a layer code ("TCP", "BWR", ...) carries one pad, via pad, track, pour, polygon,
// mask window or silkscreen item; its loop is the item's shape. Outlines of other programs and
// the plating rings ("METALLIZATION_HOLE_") are left alone.

#include <QString>

#include "model/component_pcb.h"
#include "model/entity.h"
#include "model/polygon.h"
#include "shell/elements.h"

struct IdfRead;

// Adds the item of one layer outline (record 2 "identifier thickness side" and its loop) to its
// array of the read's model when its element is switched on, or nothing. Shows
// "OtherOutlineToArray:" with the description when the loop or the identifier does not fit the
// code; what was added before stays.
void OtherOutlineToArray(IdfRead& read, const QString& record2, EntityArray& loop);

// The centre line of a track or silkscreen item from its outline loop (loop number 0), as the
// writer draws the outline of a stroke: a strip of two sides and two ends (a line or an arc), a
// ring (two circles), a disc (one circle: a circle, or an arc whose ends nearly meet, whose width
// leaves no hole) or a sector (three pieces: an arc whose width leaves no hole, its rim the outer
// arc). A disc or ring comes back as the two halves of its circle.
void AddIdfEntToArray(EntityArray& target, EntityArray& loop, double side, double width,
                      const QString& net);

// One polygon whose contour is the loop, each entity carrying the width.
void AddIdfPolyToArray(PolygonArray& target, EntityArray& loop, double side, double width,
                       const QString& net);

// A number of an identifier ("_" as decimal sign): 0 for an empty text; unless unscaled, times
// the unit factor (mm per unit) and rounded to 4 decimals (mm).
double IdfIdNumber(const QString& text, bool unscaled, double unitFactor);

// Writes the thickness (mm text) into the element's mm cell of the table only when that cell is
// empty, and recomputes the other unit cells of the row.
void SetElemThicknessIfEmpty(ThicknessTable& table, const QString& thicknessMm, int element);

// Net of an identifier: empty or "No_Net" (any letter case) is the model's "No Net".
QString IdfNetName(const QString& text);

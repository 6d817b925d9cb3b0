#pragma once
// Conductors and free silkscreen of an Altium file: the lines, arcs and texts of one layer become
// entities of one model array. Also the text visibility rule and the net-name lookup that the
// other Altium builders share.

#include <QString>

#include "model/entity.h"

struct ADRead;
struct ADRecordsState;

// Appends the arcs, tracks and shown texts of one layer ("TOP", "BOTTOM", "TOPOVERLAY" or
// "BOTTOMOVERLAY") to the array: lines and arcs first (sorted by designator), then the texts in
// natural order. Overlay lines and arcs of a component stay with the component.
void FindADTracksAndSilk(ADRead& read, EntityArray& entities, const QString& layer);

// Whether row `row` of the Text table becomes a text entity: a free text, a designator text, or
// a comment text whose component shows its comment.
bool IsADTextShown(ADRecordsState& R, int row);

// The name of the net with this identifier; "No Net" when no Net record has it.
QString ADNetName(ADRecordsState& R, const QString& netId);

#pragma once
// Pads, vias and holes of an Altium file, built from the Pad and Via record tables.

#include <QStringList>

#include "model/component_pcb.h"

struct ADRead;

// Appends the component pads of both sides (counted in the read's board). With a component list
// only the pads of those components (and free pads) are taken; nullptr takes all.
void FindADComponentPads(ADRead& read, ComponentArray& top, ComponentArray& bottom,
                         const QStringList* components);

// Appends the via pads of both sides and the via holes to the read's board.
void FindADVias(ADRead& read);

// Appends the mounting holes to the read's board: free through-hole pads and vias that are plain
// holes.
void FindADMountingHoles(ADRead& read);
// Whether row `row` of the Via table is a plain hole that FindADMountingHoles takes.
class ADRecordTable;
bool ADViaIsMountingHole(const ADRecordTable& vias, int row);

// The pad shape flags of one side for the shape text and the side's sizes.
struct ADPadShape {
  bool circle = false;
  bool slot = false;
  bool octagon = false;
};
ADPadShape ADPadShapeOf(const QString& shape, double sizeX, double sizeY);

#pragma once
// Pads, vias and holes of an Altium file, built from the Pad and Via record tables.

#include <QStringList>

#include "model/component_pcb.h"

class StatusSink;

// Appends the component pads of both sides. With a component list only the pads of those
// components (and free pads) are taken; nullptr takes all.
void FindADComponentPads(ComponentArray& top, ComponentArray& bottom, const QStringList* components,
                         StatusSink* panel);

// Appends the via pads of both sides and the via holes.
void FindADVias(StatusSink* panel);

// Appends the mounting holes: free through-hole pads and vias that are plain holes.
void FindADMountingHoles(StatusSink* panel);

// The pad shape flags of one side for the shape text and the side's sizes.
struct ADPadShape {
  bool circle = false;
  bool slot = false;
  bool octagon = false;
};
ADPadShape ADPadShapeOf(const QString& shape, double sizeX, double sizeY);

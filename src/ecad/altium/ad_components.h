#pragma once
// Components of an Altium file: designator and comment texts, heights, rotation, reference
// point, body outline and the rotated rectangle of the body; the pin holes of their pads.

#include <QString>

#include "model/component_pcb.h"

struct ADRead;

// The designator and comment texts of a component: the text of its designator text, trimmed
// ("ID" and the identifier when that text is empty but has a height; a later designator text
// replaces an earlier one), and the text of its comment text; the scan ends once both are known.
// Its pads carry the same designator, so that the outline built from pads finds them.
struct ADComponentTexts {
  QString refDes;      // empty: the component is not made
  QString value;       // the comment's text as it stands
  int refDesRow = -1;  // the designator text's row of ADTextRecords, -1 when none
};
ADComponentTexts ADComponentTextsOf(ADRead& read, const QString& compId);

// Appends the components of the chosen sides to the read's CompsTop/CompsBot and, when the pin
// holes are loaded, their pin holes to PinHoles. A component's corners and centre are its box in
// its own frame (about pad 1, turned back by its rotation) carried back onto the board. Returns, as
// CR LF lists, the designators and the identifiers of the components for which no outline was
// found.
void FindComps(ADRead& read, QString& refDesList, QString& idList);

// The outline of the component's first ComponentBody record; empty when it has none.
EntityArray ComponentBodyContour(ADRead& read, const QString& compId);
// Reads every ComponentBody line into the read's body shapes and lets the lines go; the outlines
// above come from the shapes then, as they would have from the lines.
void ReadADComponentBodyShapes(ADRead& read);

// The component's tracks and arcs on a layer, with their extents (all 0 when there are none).
EntityArray ComponentLayerContour(ADRead& read, const QString& compId, const QString& refDes,
                                  const QString& layer, double& minX, double& minY, double& maxX,
                                  double& maxY);

// The reference point (first pad in natural order, board coordinates); makes the component's
// pin holes on the way when they are loaded. False, x and y left as they are, for a component that
// owns no pad.
bool ComponentFirstPad(ADRead& read, const QString& compId, const QString& refDes, double& x,
                       double& y);

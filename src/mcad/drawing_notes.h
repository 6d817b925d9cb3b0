#pragma once
// The note of one component on a drawing view: its text, place, angle and font, and the status
// text of that step.

#include <QString>

#include "model/component_pcb.h"

struct DrawingNote {
  QString note;          // in/out: left as it came when neither text is shown
  QString refDes;        // out
  QString value;         // out
  QString fontName;      // out in mode "2"
  QString fontSizeText;  // out in mode "2": the font height in the user's number format
  double fontHeight = 0;
  double x = 0, y = 0;  // in/out: drawing coordinates in the link's unit
  double angle = 0;     // in/out: radians
  QString statusText;   // out
};

// Places the component's note by position mode: "0" at the centre, upright; "1" at the centre,
// upright or turned a quarter for a component turned by a quarter; "2" at the designator's place,
// angle and font of the ECAD design (angle snapped to a right angle for Autodesk Inventor). Any
// other mode keeps the coordinates passed. Coordinates become (v - origin) * factor, x times
// xSign. The text is the designator and/or the value in the form of the chosen MCAD system.
void DrawingNoteText(const clsComponentPCB& comp, const QString& positionMode, DrawingNote& note,
                     bool showRefDes, bool showValue, double xSign, double factor, double originX,
                     double originY, double fontFactor);

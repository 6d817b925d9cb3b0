#pragma once
// The designator and value texts the links grow on the board's faces: which components carry
// them, the plane and sketch names, and the groups of equal components one text body serves.

#include <QString>
#include <QStringList>

#include "mcad/export_context.h"
#include "model/board_model.h"
#include "model/component_pcb.h"

// The names of the plane and sketch that carry one side's attribute texts.
struct AttributePlane {
  double sideSign = 0;  // +1 top, -1 bottom
  QString planeName;
  QString sketchName;
  bool withRefDes = false;
  bool withValue = false;
};

// The checked components of the array in order; false when there are none. A face height of
// exactly 0 is the bottom side. By the attribute choice (0 designator, 1 value, 2 and 3 both)
// the names are set; any other choice leaves them as they came.
bool RefDesValuePlane(const ComponentArray& comps, ComponentArray& checked, int attributeChoice,
                      double faceHeight, AttributePlane& plane);

// One group of texts per call, taken out of comps; false when no group is left. Position mode
// "2" takes all that is left as one group (texts at the designators' own places). Otherwise the
// first component with a designator and the following ones of the same type (letter case
// ignored) and the same offset form the group; components without a designator are passed over
// and leave the array too. The font size is the largest, or, when the two sizes differ and the
// size factor is above 0, the factor times the smaller side of the first member's footprint,
// kept between the smallest and the largest.
struct AttributeGroup {
  ComponentArray members;
  QString type;
  QString fontSize;
  double bodyHeight = 0;
  double offset = 0;
};
bool EqualComponentsGroup(ComponentArray& comps, AttributeGroup& group, const QString& positionMode,
                          double sizeFactor, const QString& largestFontSize,
                          const QString& smallestFontSize);

// A checked component of either side of the context's board has exactly this designator, or the
// one a component reference with its side text names (DesignatorOfReference). The context's stop
// poll runs after each component; a stop ends the search with false.
bool FindCheckedByRefDes(const ExportContext& context, const QString& refDes);

// The designators whose texts a job writes anew: the checked components (printed ones passed
// over, as the texts are) of the top side and, with `bottom`, of the bottom side, each once.
QStringList TextDesignators(const BoardModel& board, bool bottom);

#pragma once

// The loop the links' attribute notes share: the board's components in order, the skipped ones
// and those whose note would be empty left out, each one's note made and said in the status line,
// then put on the drawing by the link's own calls.

#include <cstddef>
#include <functional>

#include "mcad/drawing_notes.h"
#include "model/component_pcb.h"

class StatusLabel;

struct NotesLoopSteps {
  // The component's note made into note (which comes in empty); false passes the component over,
  // as one outside the view.
  std::function<bool(const clsComponentPCB& comp, DrawingNote& note)> make;
  // The note put on the drawing; false ends the loop (the run was stopped).
  std::function<bool(const DrawingNote& note)> place;
};

// False when place ended the loop. i holds the index reached and note the last note made, for the
// links' error messages.
bool ForEachComponentNote(const ComponentArray& comps, std::size_t& i, DrawingNote& note,
                          StatusLabel* lblStatus, const NotesLoopSteps& steps);

#include "mcad/notes_loop.h"

#include "mcad/body_batches.h"
#include "shell/show_status.h"

bool ForEachComponentNote(const ComponentArray& comps, std::size_t& i, DrawingNote& note,
                          StatusLabel* lblStatus, const NotesLoopSteps& steps) {
  for (i = 0; i < comps.size(); ++i) {
    const clsComponentPCB* comp = comps[i].get();
    if (IsSkippedComponent(comp)) continue;
    note = DrawingNote();
    if (!steps.make(*comp, note)) continue;
    // A component without a text to show (no value, no designator) gets no note: the programs
    // refuse an empty text, and the refusal would end the run for every component after it.
    if (note.note.isEmpty()) continue;
    ShowStatus(lblStatus, note.statusText);
    if (!steps.place(note)) return false;
  }
  return true;
}

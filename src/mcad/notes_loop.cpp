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
    ShowStatus(lblStatus, note.statusText);
    if (!steps.place(note)) return false;
  }
  return true;
}

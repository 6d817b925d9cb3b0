#pragma once
// Running the reader of the chosen ECAD source: the step of the board load that turns the load
// dialog's choices into a filled board model.

class StatusSink;

// The Altium file slot that the load dialog's file switches give: 0 when switch 0 is ticked,
// else 1 when switch 1 is, else 0.
int AltiumFileSlot(bool fileLoad0, bool fileLoad1);

// Runs on the emptied model the reader of the source kind (Settings().SourceKind), the first
// whose condition holds: P-CAD with a P-CAD window title, Expedition with an Expedition window
// title, Altium with a file name in slot nFile (read from that slot), IDF with a board file name.
// The CAM source with a file name runs no reader and leaves the model empty. Returns false when
// none of these applies: nothing was read and the load ends there. The panel gets the readers'
// progress texts.
bool ReadSourceBoard(int nFile, StatusSink* panel);

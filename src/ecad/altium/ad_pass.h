#pragma once
// The reader's one pass over the lines of an Altium file: every record of a kind that the chosen
// element layers need goes into its record table, with the progress shown in the panel.

class FileLines;
struct ADRead;

// Fills the read's record tables from the lines (the tables are expected empty). A record kind is
// parsed only when one of the element layers that need it is chosen for loading. Window events
// run through the read's context.
void ReadADRecords(ADRead& read, const FileLines& lines);

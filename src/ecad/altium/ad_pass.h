#pragma once
// The reader's one pass over the lines of an Altium file: every record of a kind that the chosen
// element layers need goes into its record table, with the progress shown in the panel.

#include <QStringList>

class StatusSink;

// Fills the record tables from the lines (the tables are expected empty). A record kind is
// parsed only when one of the element layers that need it is chosen for loading.
void ReadADRecords(const QStringList& lines, StatusSink* panel);

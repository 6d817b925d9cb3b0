#pragma once
// The Altium reader: reads a whole board from Altium file slot k (0 or 1) into the emptied board
// model, and lists the layers a file uses.

#include <QString>
#include <QStringList>

class StatusSink;

// Fills the record tables in one pass over the file, builds the outline, then the chosen element
// layers in a fixed order, and ends with the final sorting and the load report. Errors are
// reported; whatever was built stays.
void ReadADData(int k, StatusSink* panel);

// The distinct LAYER values of file slot k in the order of their first appearance, at most 83;
// empty for a refused file or on an error.
QStringList ReadADLayers(int k);

// The messages of the reader.
inline const QString kADOutlineMessage = QStringLiteral("Не могу прочитать контур платы");

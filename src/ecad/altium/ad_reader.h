#pragma once
// The Altium reader: reads a whole board from an Altium file into an emptied board model, and
// lists the layers a file uses.

#include <QString>
#include <QStringList>

#include "shell/element_layers.h"

class StatusSink;
struct ADFileLayers;
struct ADRead;
struct BoardModel;
struct LoadContext;
struct SettingsMirror;

// Reads the file into the board: the reader's record tables in one pass over the file, the
// outline (from the Board record or the outline layer of `layers`), then the element layers
// switched on in a fixed order, outlines from pads for the components without one, the final
// sorting and the load report beside the context's design file. Progress, statistics, window
// events, the stop poll and the report's options go through the context only; the attribute
// names and designator rules come from the settings given. Errors are reported as "ReadADData";
// whatever was built stays.
void ReadADFile(const QString& path, const ADFileLayers& layers, const ElementSwitches& elements,
                BoardModel& board, const LoadContext& ctx, const SettingsMirror& settings);
// The same with a read the caller holds (its board, context, layers and switches); its record
// tables are emptied first and stay filled after the read for the caller to look at.
void ReadADFile(const QString& path, ADRead& read);

// The program's load of Altium file slot k (0 or 1) of Load() into Board(): the slot's path and
// layers, Load()'s element switches, the program's settings and load context with the panel.
void ReadADData(int k, StatusSink* panel);

// The distinct LAYER values of the file in the order of their first appearance, at most 83;
// empty for a refused file or on an error (reported as "ReadADLayers").
QStringList ReadADFileLayers(const QString& path);
// The same for file slot k of Load().
QStringList ReadADLayers(int k);

// The messages of the reader.
inline const QString kADOutlineMessage = QStringLiteral("Не могу прочитать контур платы");

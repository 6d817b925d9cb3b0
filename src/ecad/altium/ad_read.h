#pragma once
// One read of an Altium file: the model it builds, the context it reports to, the file's chosen
// layers, element switches and the settings it follows, and the reader's own record tables. Every
// builder of the reader works on one of these, so two files can be read into two models side by
// side.

#include <QHash>
#include <QString>

#include "ecad/altium/ad_board.h"
#include "ecad/altium/ad_records.h"
#include "shell/element_layers.h"

struct BoardModel;
struct LoadContext;
struct SettingsMirror;

// The layers of one Altium file as the load dialog chose them.
struct ADFileLayers {
  QString board;    // outline layer; empty: the outline of the Board record
  QString topAssy;  // assembly layer of the top components' outlines
  QString botAssy;  // assembly layer of the bottom components' outlines
};

struct ADRead {
  ADRead(BoardModel& target, const LoadContext& context, const ADFileLayers& fileLayers,
         const ElementSwitches& elements, const SettingsMirror& values)
      : board(target), ctx(context), layers(fileLayers), loaded(elements), settings(values) {}
  ADRead(const ADRead&) = delete;
  ADRead& operator=(const ADRead&) = delete;

  BoardModel& board;
  const LoadContext& ctx;
  ADFileLayers layers;
  ElementSwitches loaded;
  const SettingsMirror& settings;
  ADRecordsState records;
  // Whether the record tables outlive the read (for a caller that looks at them or builds from
  // them again). A read that keeps nothing lets each table go once the last builder that uses
  // it is done, so that a large board's tables and its model do not fill memory together.
  bool keepRecords = true;
  // A read that keeps nothing reads its component bodies into shapes before the components
  // are made, and lets their lines go: the shape of each component by its identifier.
  bool bodiesAsShapes = false;
  ADRegionShapes bodyShapes;
  QHash<QString, int> bodyShapeOf;
};

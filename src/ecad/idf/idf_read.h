#pragma once
// One read of an IDF pair: the model it builds, the context it reports to, the element switches,
// the settings it follows and writes (the designator rule, the colour notes of this load), the
// thickness table it fills, and the reader's own state (unit factor, loop points). Every step of
// the IDF reader works on one of these, so two pairs can be read into two models side by side.

#include <QString>
#include <QStringView>
#include <unordered_map>
#include <vector>

#include "ecad/idf/idf_records.h"
#include "model/component_pcb.h"
#include "model/record_block.h"
#include "shell/element_layers.h"
#include "shell/elements.h"

struct BoardModel;
struct IdfLines;
struct LoadContext;
struct SettingsMirror;

// A record the reader could not read and passed over.
struct IdfSkippedRecord {
  QString fileName;
  int line = 0;  // 1-based line in the file
  QString description;
};

struct IdfRead {
  IdfRead(BoardModel& target, const LoadContext& context, const ElementSwitches& elements,
          SettingsMirror& settingsMirror, ThicknessTable& thicknessTable)
      : board(target),
        ctx(context),
        loaded(elements),
        settings(settingsMirror),
        thickness(thicknessTable) {}
  IdfRead(const IdfRead&) = delete;
  IdfRead& operator=(const IdfRead&) = delete;

  BoardModel& board;
  const LoadContext& ctx;
  ElementSwitches loaded;
  SettingsMirror& settings;
  ThicknessTable& thickness;
  IdfReaderState state;
  // In reading order, over both files.
  std::vector<IdfSkippedRecord> skipped;
  // Where the components of the placement section are made, sized when the section begins.
  RecordBlock<clsComponentPCB> components{0};

  // Notes that the record on line i could not be read and is passed over.
  void SkipRecord(const IdfLines& lines, int i, const QString& description);

  // The text of a field that many records repeat (package and part names), one string for all.
  const QString& Shared(QStringView field);

 private:
  struct ViewHash {
    size_t operator()(QStringView v) const { return qHash(v); }
  };
  // Keyed by views into their own values.
  std::unordered_map<QStringView, QString, ViewHash> shared_;
};

// One message for the records of the file that were passed over (nothing when there are none):
// the file named once, then each record's line and what is wrong with it.
void ShowSkippedRecords(const IdfRead& read, const QString& fileName);

// The records passed over in both files, one line each ("Файл <name>, строка <n> — <what>"),
// joined by CR LF, for the load report; empty when there are none.
QString SkippedRecordsReport(const IdfRead& read);

#pragma once
// Loading an Altium fixture the way the board load does: an emptied model, the file in slot 0,
// the chosen element layers, then ReadADData.

#include <QString>
#include <initializer_list>

#include "common/test_support.h"
#include "ecad/altium/ad_records.h"
#include "model/board_model.h"
#include "model/entity.h"
#include "shell/app_state.h"
#include "shell/load_state.h"
#include "shell/settings.h"
#include "shell/sinks.h"

inline QString AltiumFixture(const QString& name) {
  return TestDataDir() + QStringLiteral("/altium/") + name;
}

// Chooses exactly the given element layers (none given: all twenty).
inline void ChooseElements(std::initializer_list<int> elements = {}) {
  for (bool& e : Load().ElemLoaded) e = elements.size() == 0;
  for (int e : elements) Load().ElemLoaded[e] = true;
}

// Empties the model and the program state a load starts from.
inline void FreshLoadState() {
  Board().reset();
  ADRecords().reset();
  ObjectIds().reset();
  Load().reset();
  Settings().reset();
  App().DecimalSign = QStringLiteral(".");
  Load().SetSourceKind(QStringLiteral("1"));
  // No load report file beside the fixtures.
  Settings().CreateLogFile = false;
  ChooseElements();
}

#if __has_include("ecad/altium/ad_reader.h")
#include "ecad/altium/ad_reader.h"

// Reads the file into the emptied model from slot 0; the outline layer, when given, is set after
// the model is emptied (emptying the model clears it).
inline void ReadFixture(const QString& path, StatusSink* panel = nullptr,
                        const QString& outlineLayer = QString()) {
  ClearBoardModel();
  Load().AdFilePaths[0] = path;
  Load().ADBoardLayer[0] = outlineLayer;
  ReadADData(0, panel);
}
#else
// Until the whole load driver is built: the outline, the pass and the element builders, in the
// driver's order (components and the post-load steps aside).
#include <QFile>

#include "ecad/altium/ad_board.h"
#include "ecad/altium/ad_pads.h"
#include "ecad/altium/ad_pass.h"
#include "ecad/altium/ad_pours.h"
#include "ecad/altium/ad_tracks.h"
#include "shell/messages.h"
#include "shell/text_codec.h"
#include "shell/text_helpers.h"

inline QStringList FixtureLines(const QString& path) {
  QFile f(path);
  QStringList lines;
  if (!f.open(QIODevice::ReadOnly)) return lines;
  const QString text = DecodeText(f.readAll()).text;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    lines << CollapseSpaces(text.mid(start, i - start));
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines << CollapseSpaces(text.mid(start));
  return lines;
}

inline void ReadFixture(const QString& path, StatusSink* panel = nullptr,
                        const QString& outlineLayer = QString()) {
  ClearBoardModel();
  Load().AdFilePaths[0] = path;
  Load().ADBoardLayer[0] = outlineLayer;
  ADRecords().reset();
  ObjectIds().reset();
  const QStringList lines = FixtureLines(path);
  if (!ReadBoard(lines, 0)) {
    MsgExclamation(QStringLiteral("Не могу прочитать контур платы"));
    return;
  }
  ReadADRecords(lines, panel);
  const auto& E = Load().ElemLoaded;
  BoardModel& B = Board();
  if (E[1] || E[2]) FindADComponentPads(B.CPadsTop, B.CPadsBot, nullptr, panel);
  if (E[3] || E[4] || E[17] || E[18]) FindADVias(panel);
  if (E[5]) FindADTracksAndSilk(B.WiresTop, QStringLiteral("TOP"), panel);
  if (E[6]) FindADTracksAndSilk(B.WiresBot, QStringLiteral("BOTTOM"), panel);
  if (E[7]) FindADPours(B.PoursTop, QStringLiteral("TOP"), panel);
  if (E[8]) FindADPours(B.PoursBot, QStringLiteral("BOTTOM"), panel);
  if (E[9]) FindADPolygons(B.PolysTop, QStringLiteral("TOP"), panel);
  if (E[10]) FindADPolygons(B.PolysBot, QStringLiteral("BOTTOM"), panel);
  if (E[13]) FindADTracksAndSilk(B.SilkTop, QStringLiteral("TOPOVERLAY"), panel);
  if (E[14]) FindADTracksAndSilk(B.SilkBot, QStringLiteral("BOTTOMOVERLAY"), panel);
  if (E[19]) FindADMountingHoles(panel);
}
#endif

#include <QMap>
#include <QPair>

// True when every contour of the array is closed: each end point of its lines and arcs (at 3
// decimals) is shared by an even number of ends.
inline bool ContoursClosed(const EntityArray& items) {
  QMap<int, QMap<QPair<qint64, qint64>, int>> ends;
  auto key = [](double x, double y) { return qMakePair(qRound64(x * 1000), qRound64(y * 1000)); };
  for (const EntityPtr& e : items) {
    if (!e || e->IsCircle()) continue;
    ends[e->LoopNumber][key(e->Xs, e->Ys)]++;
    ends[e->LoopNumber][key(e->Xe, e->Ye)]++;
  }
  for (const auto& loop : ends)
    for (int n : loop)
      if (n % 2 != 0) return false;
  return true;
}

#include "ecad/altium/ad_reader.h"

#include <QByteArrayMatcher>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <deque>
#include <stdexcept>
#include <utility>

#include "ecad/altium/ad_board.h"
#include "ecad/altium/ad_components.h"
#include "ecad/altium/ad_format.h"
#include "ecad/altium/ad_lines.h"
#include "ecad/altium/ad_pads.h"
#include "ecad/altium/ad_pass.h"
#include "ecad/altium/ad_pours.h"
#include "ecad/altium/ad_read.h"
#include "ecad/altium/ad_records.h"
#include "ecad/altium/ad_tracks.h"
#include "model/board_model.h"
#include "model/component_outlines.h"
#include "model/entity.h"
#include "model/final_sorting.h"
#include "model/load_report.h"
#include "platform/large_block.h"
#include "shell/element_layers.h"
#include "shell/load_context.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/sinks.h"
#include "shell/text_codec.h"
#include "shell/vb.h"

namespace {

// At most 83 layer names, as the load dialog's lists take them.
constexpr int kMaxLayers = 83;

// The distinct LAYER values in the order of their first appearance. The field is found in the
// bytes, without decoding the whole file into lines: "|LAYER=" then the name up to the next "|"
// of the same line, or to the line's end when the field is the line's last (its trailing blanks
// off, as the line reader trims its lines); the first line (the header) is skipped. Names are
// decoded in the file's encoding and their runs of blanks collapsed, as the reader's lines are.
QStringList LayerNamesOf(const QByteArray& bytes) {
  static const QByteArrayMatcher field(QByteArrayLiteral("|LAYER="));
  const char* data = bytes.constData();
  const qsizetype n = bytes.size();
  qsizetype at = 0;
  while (at < n && data[at] != '\r' && data[at] != '\n') ++at;
  const bool utf8 = IsValidUtf8(bytes);
  QList<QByteArray> seen;
  QStringList names;
  while (names.size() < kMaxLayers) {
    at = field.indexIn(bytes, at);
    if (at < 0) break;
    const qsizetype from = at + 7;
    qsizetype end = from;
    while (end < n && data[end] != '|' && data[end] != '\r' && data[end] != '\n') ++end;
    at = end;
    qsizetype last = end;
    if (end >= n || data[end] != '|')
      while (last > from && data[last - 1] == ' ') --last;
    if (last == from) continue;
    const QByteArray name(data + from, last - from);
    if (seen.contains(name)) continue;
    seen.push_back(name);
    QString text = utf8 ? QString::fromUtf8(name) : DecodeWindows1251(name);
    while (text.contains(QStringLiteral("  ")))
      text.replace(QStringLiteral("  "), QStringLiteral(" "));
    if (!names.contains(text)) names.push_back(text);
  }
  return names;
}

struct LayerCacheKey {
  QString path;
  qint64 size = 0;
  QDateTime modified;
  bool operator==(const LayerCacheKey&) const = default;
};

constexpr std::size_t kLayerCacheSize = 4;

std::deque<std::pair<LayerCacheKey, QStringList>>& LayerCache() {
  static std::deque<std::pair<LayerCacheKey, QStringList>> cache;
  return cache;
}

// The layers whose tracks and arcs the builders after one of them still read.
struct TrackUsers {
  bool bottom = false, topOverlay = false, bottomOverlay = false, components = false;
};

// Lets go of the track and arc rows none of the users left will read: a copper or overlay layer
// takes its own rows (an overlay only those of no component), the components those of a
// component. A read that keeps its tables keeps them whole.
void LetGoOfSpentTracks(ADRead& read, const TrackUsers& users) {
  if (read.keepRecords) return;
  for (ADRecordTable* table : {&read.records.ADArcRecords, &read.records.ADTrackRecords}) {
    const ADRecordTable& t = *table;
    table->KeepRows([&t, &users](int r) {
      if (users.components && t.Has(r, ADCol::Component)) return true;
      const QString& layer = t.Str(r, ADCol::Layer);
      if (users.bottom && layer.compare(u"BOTTOM", Qt::CaseInsensitive) == 0) return true;
      if (!t.Str(r, ADCol::Component).isEmpty()) return false;
      return (users.topOverlay && layer.compare(u"TOPOVERLAY", Qt::CaseInsensitive) == 0) ||
             (users.bottomOverlay && layer.compare(u"BOTTOMOVERLAY", Qt::CaseInsensitive) == 0);
    });
  }
}

// Before the components: of the other record tables only what the components, the outlines from
// pads and the mounting holes look at stays, so that the model's last builders do not find the
// whole of the tables beside them.
void LetGoOfSpentRecords(ADRead& read) {
  if (read.keepRecords) return;
  ADRecordsState& R = read.records;
  const ElementSwitches& E = read.loaded;
  const bool comps = E[Elem::CompsTop] || E[Elem::CompsBot];
  LetGoOfSpentTracks(read, {false, false, false, comps});
  const ADRecordTable& texts = R.ADTextRecords;
  R.ADTextRecords.KeepRows(
      [&texts, comps](int r) { return comps && texts.Has(r, ADCol::Component); });
  const ADRecordTable& vias = R.ADViaRecords;
  const bool mounting = E[Elem::MountHoles];
  R.ADViaRecords.KeepRows(
      [&vias, mounting](int r) { return mounting && ADViaIsMountingHole(vias, r); });
  R.ADNetRecords.Clear();
  R.ADFillRecords.Clear();
  R.lookups.nets = ADLookups::RowIndex();
  for (ADRecordTable* table : {&R.ADComponentRecords, &R.ADArcRecords, &R.ADTrackRecords,
                               &R.ADPadRecords, &R.ADViaRecords, &R.ADTextRecords})
    table->DropEmptyColumns();
  if (comps)
    ReadADComponentBodyShapes(read);
  else
    R.ADComponentBodyLines.clear();
}

}  // namespace

void ReadADFile(const QString& path, const ADFileLayers& layers, const ElementSwitches& elements,
                BoardModel& board, const LoadContext& ctx, const SettingsMirror& settings) {
  ADRead read(board, ctx, layers, elements, settings);
  read.keepRecords = false;
  ReadADFile(path, read);
}

void ReadADFile(const QString& path, ADRead& read) {
  BoardModel& board = read.board;
  const LoadContext& ctx = read.ctx;
  try {
    read.records.reset();
    read.records.HeightTotalKey = read.settings.AttributeNameHeightTotal.toUpper() + u'=';
    StatusSink* panel = ctx.status;
    ShowLoadProgress(panel, QStringLiteral("Чтение..."));
    ResetObjectIDs();

    {
      // The file is read in blocks twice (its text rule, kinds and outline lines first), never
      // held whole.
      ADFileStream file(path);
      ADFileSurvey survey;
      SurveyADFile(read, file, survey);
      if (!ReadBoard(read, path, survey.header, survey.outlineLines)) {
        MsgExclamation(kADOutlineMessage);
        ShowLoadProgress(panel, QString());
        return;
      }
      ReadADRecords(read, file, survey);
      if (!read.keepRecords) read.records.ForgetSharedTexts();
    }  // the builders work on the record tables only

    // The tables are only read from here on: the columns no record filled go before the
    // model's records are made, and so does the free memory the reading left in the heap, so
    // that the records do not come on top of them.
    if (!read.keepRecords) {
      ADRecordsState& R = read.records;
      for (ADRecordTable* table : {&R.ADComponentRecords, &R.ADArcRecords, &R.ADTrackRecords,
                                   &R.ADPadRecords, &R.ADViaRecords, &R.ADTextRecords})
        table->DropEmptyColumns();
    }
    ReturnFreeHeapMemory();
    const ElementSwitches& E = read.loaded;
    BoardModel& B = board;
    if (E[Elem::PadsTop] || E[Elem::PadsBot])
      FindADComponentPads(read, B.CPadsTop, B.CPadsBot, nullptr);
    if (E[Elem::ViasTop] || E[Elem::ViasBot] || E[Elem::PinHoles] || E[Elem::ViaHoles])
      FindADVias(read);
    const bool comps = E[Elem::CompsTop] || E[Elem::CompsBot];
    if (E[Elem::WiresTop]) {
      FindADTracksAndSilk(read, B.WiresTop, QStringLiteral("TOP"));
      LetGoOfSpentTracks(read, {E[Elem::WiresBot], E[Elem::SilkTop], E[Elem::SilkBot], comps});
    }
    if (E[Elem::WiresBot]) {
      FindADTracksAndSilk(read, B.WiresBot, QStringLiteral("BOTTOM"));
      LetGoOfSpentTracks(read, {false, E[Elem::SilkTop], E[Elem::SilkBot], comps});
    }
    if (E[Elem::PoursTop]) FindADPours(read, B.PoursTop, QStringLiteral("TOP"));
    if (E[Elem::PoursBot]) FindADPours(read, B.PoursBot, QStringLiteral("BOTTOM"));
    // Pours are the only builders of the region lines, which can be megabytes each.
    if (!read.keepRecords) read.records.ADRegionLines.clear();
    if (E[Elem::PolysTop]) FindADPolygons(read, B.PolysTop, QStringLiteral("TOP"));
    if (E[Elem::PolysBot]) FindADPolygons(read, B.PolysBot, QStringLiteral("BOTTOM"));
    if (E[Elem::SilkTop]) FindADTracksAndSilk(read, B.SilkTop, QStringLiteral("TOPOVERLAY"));
    if (E[Elem::SilkBot]) FindADTracksAndSilk(read, B.SilkBot, QStringLiteral("BOTTOMOVERLAY"));
    LetGoOfSpentRecords(read);
    QString withoutGeometry;
    if (comps) {
      QString refDesList, idList;
      FindComps(read, refDesList, idList);
      // The components without outline get one from their pads. The board's pads, when they
      // were made, are those pads already, read where they are: made again they would take the
      // memory of all of them a second time (a component of 200,000 pads). Else this read still
      // holds their records; pads made only to measure outlines are no pads of the board and
      // are not counted.
      if (E[Elem::PadsTop] || E[Elem::PadsBot]) {
        withoutGeometry =
            FindComponentsWithoutGeometry(board, ctx, B.CPadsTop, B.CPadsBot, refDesList, idList);
      } else {
        const ComponentPadFinder findPads = [&read, &B](ComponentArray& top, ComponentArray& bottom,
                                                        const QStringList&,
                                                        const QStringList& compIds) {
          const int counted = B.PadCount;
          FindADComponentPads(read, top, bottom, compIds.isEmpty() ? nullptr : &compIds);
          B.PadCount = counted;
        };
        withoutGeometry = FindComponentsWithoutGeometry(board, ctx, findPads, refDesList, idList);
      }
    }
    if (E[Elem::MountHoles]) FindADMountingHoles(read);
    // The final sortings and the report work on the model alone.
    if (!read.keepRecords) {
      read.records = ADRecordsState();
      read.bodyShapes = ADRegionShapes();
      read.bodyShapeOf = QHash<QString, int>();
    }

    QString coincidentVias, nestedConductors;
    FinalSorting(board, read.settings.FindWiresInsideWires, panel, coincidentVias,
                 nestedConductors);
    // What the read and the sorts let go goes back to the system; the model stays.
    ReturnFreeHeapMemory();
    WriteLoadReport(ctx, withoutGeometry, coincidentVias, nestedConductors);
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ReadADData"), e);
  }
}

void ReadADData(int k, StatusSink* panel) {
  if (k != 0 && k != 1) {
    ReportError(
        QStringLiteral("ReadADData"),
        std::out_of_range(QStringLiteral("Неверный номер файла Altium: %1").arg(k).toStdString()));
    return;
  }
  const LoadState& load = Load();
  const ADFileLayers layers{load.ADBoardLayer[k], load.ADTopAssyLayer[k], load.ADBotAssyLayer[k]};
  ReadADFile(load.AdFilePaths[k], layers, load.ElemLoaded, Board(), ProgramLoadContext(panel),
             Settings());
}

QStringList ReadADLayers(int k) {
  if (k != 0 && k != 1) {
    ReportError(
        QStringLiteral("ReadADLayers"),
        std::out_of_range(QStringLiteral("Неверный номер файла Altium: %1").arg(k).toStdString()));
    return {};
  }
  return ReadADFileLayers(Load().AdFilePaths[k]);
}

QStringList ReadADFileLayers(const QString& path) {
  try {
    if (!IsADAsciiFile(ReadFirstLine(path), path)) return {};
    // The load dialog asks at every opening, refresh and tab change: a file read once is not
    // read again while its size and time stay the same.
    const QFileInfo info(path);
    const LayerCacheKey key{info.absoluteFilePath(), info.size(), info.lastModified()};
    for (const auto& [cached, names] : LayerCache())
      if (cached == key) return names;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
      throw std::runtime_error(QStringLiteral("Не удалось открыть файл %1")
                                   .arg(QDir::toNativeSeparators(path))
                                   .toStdString());
    const QStringList names = LayerNamesOf(file.readAll());
    auto& cache = LayerCache();
    if (cache.size() >= kLayerCacheSize) cache.pop_front();
    cache.push_back({key, names});
    return names;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ReadADLayers"), e);
    return {};
  }
}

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
#include "ecad/altium/ad_pads.h"
#include "ecad/altium/ad_pass.h"
#include "ecad/altium/ad_pours.h"
#include "ecad/altium/ad_records.h"
#include "ecad/altium/ad_tracks.h"
#include "model/board_model.h"
#include "model/component_outlines.h"
#include "model/entity.h"
#include "model/final_sorting.h"
#include "model/line_files.h"
#include "model/load_report.h"
#include "platform/platform.h"
#include "shell/element_layers.h"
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
// of the same line; the first line (the header) is skipped. Names are decoded in the file's
// encoding and their runs of blanks collapsed, as the reader's lines are.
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
    if (end >= n || data[end] != '|' || end == from) continue;
    const QByteArray name(data + from, end - from);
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

}  // namespace

void ReadADData(int k, StatusSink* panel) {
  try {
    if (k != 0 && k != 1)
      throw std::out_of_range(
          QStringLiteral("Неверный номер файла Altium: %1").arg(k).toStdString());
    // The post-load step finds the pads of components without outline through this reader.
    PadFinders().FindADComponentPads = [](ComponentArray& top, ComponentArray& bottom,
                                          const QStringList& compIds) {
      FindADComponentPads(top, bottom, compIds.isEmpty() ? nullptr : &compIds, nullptr);
    };
    ADRecords().reset();
    ADRecords().HeightTotalKey = Settings().AttributeNameHeightTotal.toUpper() + u'=';
    ShowLoadProgress(panel, QStringLiteral("Чтение..."));
    ObjectIds().reset();

    QStringList lines = ReadFileLines(Load().AdFilePaths[k]);
    if (!ReadBoard(lines, k)) {
      MsgExclamation(kADOutlineMessage);
      ShowLoadProgress(panel, QString());
      return;
    }
    ReadADRecords(lines, panel);
    lines.clear();  // the builders work on the record tables only

    const auto& E = Load().ElemLoaded;
    BoardModel& B = Board();
    if (E[Elem::PadsTop] || E[Elem::PadsBot])
      FindADComponentPads(B.CPadsTop, B.CPadsBot, nullptr, panel);
    if (E[Elem::ViasTop] || E[Elem::ViasBot] || E[Elem::PinHoles] || E[Elem::ViaHoles])
      FindADVias(panel);
    if (E[Elem::WiresTop]) FindADTracksAndSilk(B.WiresTop, QStringLiteral("TOP"), panel);
    if (E[Elem::WiresBot]) FindADTracksAndSilk(B.WiresBot, QStringLiteral("BOTTOM"), panel);
    if (E[Elem::PoursTop]) FindADPours(B.PoursTop, QStringLiteral("TOP"), panel);
    if (E[Elem::PoursBot]) FindADPours(B.PoursBot, QStringLiteral("BOTTOM"), panel);
    if (E[Elem::PolysTop]) FindADPolygons(B.PolysTop, QStringLiteral("TOP"), panel);
    if (E[Elem::PolysBot]) FindADPolygons(B.PolysBot, QStringLiteral("BOTTOM"), panel);
    if (E[Elem::SilkTop]) FindADTracksAndSilk(B.SilkTop, QStringLiteral("TOPOVERLAY"), panel);
    if (E[Elem::SilkBot]) FindADTracksAndSilk(B.SilkBot, QStringLiteral("BOTTOMOVERLAY"), panel);
    QString withoutGeometry;
    if (E[Elem::CompsTop] || E[Elem::CompsBot]) {
      QString refDesList, idList;
      FindComps(refDesList, idList, k, panel);
      withoutGeometry = FindComponentsWithoutGeometry(refDesList, panel, idList);
    }
    if (E[Elem::MountHoles]) FindADMountingHoles(panel);

    QString coincidentVias, nestedConductors;
    FinalSorting(panel, coincidentVias, nestedConductors);
    WriteLoadReport(withoutGeometry, coincidentVias, nestedConductors);
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ReadADData"), e);
  }
}

QStringList ReadADLayers(int k) {
  try {
    if (k != 0 && k != 1)
      throw std::out_of_range(
          QStringLiteral("Неверный номер файла Altium: %1").arg(k).toStdString());
    const QString path = Load().AdFilePaths[k];
    if (!IsADAsciiFile(ReadFirstLine(path))) return {};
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

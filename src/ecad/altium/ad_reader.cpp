#include "ecad/altium/ad_reader.h"

#include <stdexcept>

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
#include "shell/vb.h"

namespace {}  // namespace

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
    const QStringList lines = ReadFileLines(path);
    // At most 83 names, as the load dialog's lists take them.
    constexpr int kMaxLayers = 83;
    QStringList names;
    for (qsizetype i = 0; i < lines.size(); ++i) {
      const QString& line = lines[i];
      if (line.trimmed().isEmpty()) continue;
      if (i == 0) {
        if (!IsADAsciiFile(line)) return {};
        continue;
      }
      const qsizetype at = line.indexOf(u"|LAYER=");
      if (at < 0) continue;
      const qsizetype from = at + 7;
      const qsizetype bar = line.indexOf(u'|', from);
      if (bar < 0) continue;
      const QString name = line.mid(from, bar - from);
      if (name.isEmpty()) continue;
      if (names.size() < kMaxLayers && !names.contains(name)) names.append(name);
    }
    return names;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ReadADLayers"), e);
    return {};
  }
}

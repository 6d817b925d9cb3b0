// Memory of reading a large input against the size of its file: the stand-in MS Excel's workbook
// of 25 million cells through the parts-list check, an IDF library of 100,000 records through the
// IDF load, the stand-in P-CAD PCB's design of 700,000 items (its opening and the read through
// DBX), an Altium board of 200,000 short pad records, one of 200,000 pads in the shortest records
// the reader takes and one whose 200,000 pads all belong to one component without an outline. Each
// read runs in a process of its own (this program started again), so that its memory is counted
// from the start of a process that has done nothing else: the figure is the process's peak resident
// memory above its start. Prints figures; never fails.
//
//   bench_input_memory                       generates the inputs, reads each, prints
//   bench_input_memory --one <kind> <path>   one read (excel: the folder of the session file;
//                                            idf: the library file; pcad, altium: the file)
//   bench_input_memory --generate <folder>   writes the six inputs into the folder
//   bench_input_memory --altium              the three Altium boards alone

#include <malloc.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "aims.h"
#include "altium_board_generator.h"
#include "altium_board_load.h"
#include "ecad/altium/ad_reader.h"
#include "ecad/idf/idf_load.h"
#include "ecad/live/work_with_pc.h"
#include "load_measures.h"
#include "model/board_model.h"
#include "pcad_design_generator.h"
#include "pcad_design_load.h"
#include "platform/cad_standin/pcad_standin.h"
#include "platform/platform.h"
#include "shell/elements.h"
#include "shell/load_context.h"
#include "shell/load_state.h"
#include "shell/settings.h"
#include "shell/work_with_ex.h"

using namespace load_measures;

namespace {

// --- The inputs -------------------------------------------------------------------------------

// A parts list of a million rows of 25 one-character cells (numbers and letters), under a header
// row with the columns the check looks for: 25 million cells in about 48 MiB, a workbook of
// the sheet's size. The session file names it as the active workbook.
QString WriteWorkbook(const QString& folder) {
  const QString path = folder + QStringLiteral("/perechen.txt");
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return QString();
  QByteArray row;
  row = QStringLiteral("Формат\t\tОбозначение\tНаименование\tКол.").toUtf8();
  for (int c = 5; c < 25; ++c) row += "\tx";
  f.write(row + '\n');
  for (int r = 1; r < 1000000; ++r) {
    row.clear();
    for (int c = 0; c < 25; ++c) {
      if (c > 0) row += '\t';
      row += (r + c) % 3 ? char('0' + (r + c) % 10) : char('a' + (r + c) % 26);
    }
    f.write(row + '\n');
  }
  QFile session(folder + u'/' + StandInExcel::SessionFileName());
  if (!session.open(QIODevice::WriteOnly)) return QString();
  session.write("*" + path.toUtf8() + '\n');
  return path;
}

// A board file of one rectangle and a library of 100,000 rectangular outlines, as exporters
// write them; no placement takes a record, so what the load keeps of the library is its records.
QString WriteIdfPair(const QString& folder) {
  QFile board(folder + QStringLiteral("/lib.emn"));
  if (!board.open(QIODevice::WriteOnly)) return QString();
  board.write(
      ".HEADER\r\nBOARD_FILE 3.0 \"Bench\" 2024/01/01.00:00:00 1\r\n\"LIB\" MM\r\n.END_HEADER\r\n"
      ".BOARD_OUTLINE UNOWNED\r\n1.6\r\n0 0 0 0\r\n0 100 0 0\r\n0 100 80 0\r\n0 0 80 0\r\n"
      "0 0 0 0\r\n.END_BOARD_OUTLINE\r\n");
  const QString path = folder + QStringLiteral("/lib.emp");
  QFile library(path);
  if (!library.open(QIODevice::WriteOnly)) return QString();
  library.write(".HEADER\r\nLIBRARY_FILE 3.0 \"Bench\" 2024/01/01.00:00:00 1\r\n.END_HEADER\r\n");
  std::string text;
  for (int p = 0; p < 100000; ++p) {
    const std::string w = std::to_string(1 + p % 7), h = std::to_string(1 + p % 3);
    text += ".ELECTRICAL\r\nP" + std::to_string(p) + " N" + std::to_string(p % 1000) + " MM " +
            std::to_string(1 + p % 9) + "\r\n0 -" + w + " -" + h + " 0\r\n0 " + w + " -" + h +
            " 0\r\n0 " + w + ' ' + h + " 0\r\n0 -" + w + ' ' + h + " 0\r\n0 -" + w + " -" + h +
            " 0\r\n.END_ELECTRICAL\r\n";
    if (text.size() > (1u << 20)) {
      library.write(text.data(), static_cast<qint64>(text.size()));
      text.clear();
    }
  }
  library.write(text.data(), static_cast<qint64>(text.size()));
  return path;
}

// The P-CAD benchmark's design with its conductors grown to 700,000 items in all (the
// components' pattern items counted, their pads not).
QString WritePcadDesign(const QString& folder) {
  AltiumBoardParams params;
  params.tracks = 700000 - 18016;
  return WritePcadBenchDesign(folder, params);
}

// The Board record of a plain 40,000 by 30,000 mil outline.
void WriteBoardRecord(altium_bench::Writer& w) {
  using altium_bench::Vertex;
  w.Line("|RECORD=Board|KIND=Protel_Advanced_PCB|VERSION=5.00|LAYER=UNKNOWN|KIND=0" +
         Vertex(0, 0, 0) + Vertex(1, 40000, 0) + Vertex(2, 40000, 30000) + Vertex(3, 0, 30000) +
         "|MAINCONTOURVERTEXCOUNT=4");
}

// An Altium board of 2,000 components and 200,000 pad records of the few fields an exporter
// must write, about 90 bytes each.
QString WriteShortPadBoard(const QString& folder) {
  const QString path = folder + QStringLiteral("/short_pads.PcbDoc");
  altium_bench::Writer w(path);
  if (!w.ok()) return QString();
  WriteBoardRecord(w);
  const auto mil = [](int v) { return std::to_string(v) + "mil"; };
  for (int c = 0; c < 2000; ++c)
    w.Line("|RECORD=Component|ID=" + std::to_string(c) +
           "|LAYER=TOP|X=" + mil(500 + (c % 50) * 780) + "|Y=" + mil(500 + (c / 50) * 700) +
           "|PATTERN=P100|SOURCEDESIGNATOR=U" + std::to_string(c + 1));
  for (int p = 0; p < 200000; ++p) {
    const int c = p / 100, k = p % 100;
    w.Line("|RECORD=Pad|COMPONENT=" + std::to_string(c) + "|LAYER=TOP|NAME=" +
           std::to_string(k + 1) + "|X=" + mil(300 + (c % 50) * 780 + (k % 10) * 50) +
           "|Y=" + mil(300 + (c / 50) * 700 + (k / 10) * 50) + "|XSIZE=24mil|YSIZE=30mil");
  }
  w.Flush();
  return path;
}

// An Altium board of 200,000 pads written with the shortest records the reader takes: a free pad
// on a layer of its own, its place and its two sizes, the lengths in mil ("24mil" makes the
// record's bare numbers mils), about 58 bytes a record.
QString WriteShortestPadBoard(const QString& folder) {
  const QString path = folder + QStringLiteral("/shortest_pads.PcbDoc");
  altium_bench::Writer w(path);
  if (!w.ok()) return QString();
  WriteBoardRecord(w);
  for (int p = 0; p < 200000; ++p)
    w.Line("|RECORD=Pad|LAYER=TOP|X=" + std::to_string(500 + (p % 500) * 70) +
           "|Y=" + std::to_string(500 + (p / 500) * 70) + "|XSIZE=24mil|YSIZE=30");
  w.Flush();
  return path;
}

// An Altium board of one component that owns 200,000 small pads (a large connector or a test
// field as one part) and has no outline of its own, so that the load makes one from its pads.
QString WriteOneOwnerBoard(const QString& folder) {
  const QString path = folder + QStringLiteral("/one_owner_pads.PcbDoc");
  altium_bench::Writer w(path);
  if (!w.ok()) return QString();
  WriteBoardRecord(w);
  const auto mil = [](int v) { return std::to_string(v) + "mil"; };
  w.Line(
      "|RECORD=Component|ID=0|LAYER=TOP|X=20000mil|Y=15000mil|PATTERN=FIELD|"
      "SOURCEDESIGNATOR=X1");
  w.Line(
      "|RECORD=Text|LAYER=TOPOVERLAY|COMPONENT=0|TEXT=X1|DESIGNATOR=TRUE|X=20000mil|"
      "Y=15100mil|HEIGHT=40mil|ROTATION=0|FONTNAME=Arial");
  for (int p = 0; p < 200000; ++p)
    w.Line("|RECORD=Pad|COMPONENT=0|LAYER=TOP|NAME=" + std::to_string(p + 1) +
           "|X=" + mil(500 + (p % 500) * 70) + "|Y=" + mil(500 + (p / 500) * 70) +
           "|XSIZE=24mil|YSIZE=30mil");
  w.Flush();
  return path;
}

// --- One read in this process -----------------------------------------------------------------

// "peak <MiB above the start of the process> <MiB resident before the read>"
void PrintPeak(double start, double before) {
  std::printf("peak %.1f %.1f\n", PeakMB() - start, before - start);
}

int ReadOne(const QString& kind, const QString& path) {
  const double start = CurrentMB();
  if (kind == u"excel") {
    // The program's MS Excel: the one whose session file lies in the folder.
    Platform().excel = std::make_unique<StandInExcel>(path);
    CheckExcelPartsList();
    PrintPeak(start, start);
  } else if (kind == u"idf") {
    FillingArrays();
    Settings().reset();
    Settings().CreateLogFile = false;
    Load().reset();
    Load().ElemLoaded.fill(true);
    Load().SourceIDF = true;
    const QString board = QFileInfo(path).path() + QStringLiteral("/lib.emn");
    Load().IdfFiles = {"lib.emn", board, "lib.emp", path};
    ReadIdfData(nullptr);
    std::printf("records %zu\n", Board().IdfLibComps.size());
    PrintPeak(start, start);
  } else if (kind == u"pcad") {
    std::shared_ptr<StandinPcad> pcad = StandinPcad::Start(2006, path, QFileInfo(path).path());
    PreparePcadRead(*pcad);
    WorkWithPC link;
    if (!link.InstalDBXDLL()) return 1;
    malloc_trim(0);
    // What the stand-in keeps of the open design, and its peak while it opened the file.
    std::printf("opened %.1f %.1f\n", PeakMB() - start, CurrentMB() - start);
    const double before = CurrentMB();
    ResetPeak();
    link.ReadPCData(nullptr);
    PrintModelCounts();
    PrintPeak(start, before);
    // What of it stays: the stand-in's journal of the calls, and the model.
    const double held = CurrentMB();
    const qsizetype calls = pcad->journal.size();
    pcad->journal = {};
    malloc_trim(0);
    const double withoutJournal = CurrentMB();
    ClearBoardModel();
    malloc_trim(0);
    std::printf("held %.1f %.1f %lld\n", held - withoutJournal, withoutJournal - CurrentMB(),
                static_cast<long long>(calls));
    StandinPcad::StopAll();
  } else if (kind == u"altium") {
    PrepareAltiumLoad(path);
    ReadADData(0, nullptr);
    PrintModelCounts();
    PrintPeak(start, start);
    const double held = CurrentMB();
    ClearBoardModel();
    malloc_trim(0);
    std::printf("held 0 %.1f 0\n", held - CurrentMB());
  } else {
    return 1;
  }
  return 0;
}

struct Figures {
  double peak = -1, before = 0, openedPeak = 0, opened = 0;
  double journal = 0, model = 0, calls = 0;  // MiB held after the read, and the calls journaled
};

Figures ReadInProcess(const QString& kind, const QString& path) {
  Figures f;
  for (const QByteArray& line : OutputOfThisProgram({QStringLiteral("--one"), kind, path})) {
    const QList<QByteArray> w = line.split(' ');
    if (w.value(0) == "peak" && w.size() >= 3) {
      f.peak = w[1].toDouble();
      f.before = w[2].toDouble();
    } else if (w.value(0) == "held" && w.size() >= 4) {
      f.journal = w[1].toDouble();
      f.model = w[2].toDouble();
      f.calls = w[3].toDouble();
    } else if (w.value(0) == "opened" && w.size() >= 3) {
      f.openedPeak = w[1].toDouble();
      f.opened = w[2].toDouble();
    } else if (!line.isEmpty()) {
      std::printf("  %s\n", line.constData());
    }
  }
  return f;
}

double FileMiB(const QString& path) { return QFileInfo(path).size() / 1048576.0; }

// The Excel, IDF and P-CAD inputs, each written into the folder and read.
bool ReadTheOtherInputs(const QString& folder) {
  const QString workbook = WriteWorkbook(folder);
  if (workbook.isEmpty()) return false;
  const Figures excel = ReadInProcess(QStringLiteral("excel"), folder);
  std::printf("Excel workbook, 25,000,000 cells, %.1f MiB: peak %.1f MiB\n", FileMiB(workbook),
              excel.peak);
  PrintAim("parts-list check, workbook of 25 M cells, peak / file size",
           excel.peak / FileMiB(workbook), "x", 10);
  QFile::remove(workbook);

  const QString library = WriteIdfPair(folder);
  if (library.isEmpty()) return false;
  const Figures idf = ReadInProcess(QStringLiteral("idf"), library);
  std::printf("IDF library, 100,000 records, %.1f MiB: peak %.1f MiB\n", FileMiB(library),
              idf.peak);
  PrintAim("IDF load, library of 100,000 records, peak / file size", idf.peak / FileMiB(library),
           "x", 10);

  const QString design = WritePcadDesign(folder);
  if (design.isEmpty()) return false;
  const Figures pcad = ReadInProcess(QStringLiteral("pcad"), design);
  const double pcadPeak = std::max(pcad.openedPeak, pcad.peak);
  std::printf(
      "P-CAD design, 700,000 items, %.1f MiB: peak %.1f MiB (%.1f x); the stand-in's opening "
      "%.1f MiB at its peak, %.1f MiB held; the read %.1f MiB above that, of which held at its "
      "end: the model %.1f MiB, the stand-in's journal of %.0f calls %.1f MiB\n",
      FileMiB(design), pcadPeak, pcadPeak / FileMiB(design), pcad.openedPeak, pcad.opened,
      pcad.peak - pcad.before, pcad.model, pcad.calls, pcad.journal);

  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() >= 4 && args[1] == u"--one") return ReadOne(args[2], args[3]);
  if (args.size() >= 3 && args[1] == u"--generate") {
    const QString folder = args[2];
    const bool written =
        !WriteWorkbook(folder).isEmpty() && !WriteIdfPair(folder).isEmpty() &&
        !WritePcadDesign(folder).isEmpty() && !WriteShortPadBoard(folder).isEmpty() &&
        !WriteShortestPadBoard(folder).isEmpty() && !WriteOneOwnerBoard(folder).isEmpty();
    return written ? 0 : 1;
  }
  // "--altium": the three Altium boards alone.
  const bool altiumOnly = args.size() >= 2 && args[1] == u"--altium";

  QTemporaryDir dir;
  std::printf("(peak: the process's peak resident memory above its start, MiB)\n");

  if (!altiumOnly && !ReadTheOtherInputs(dir.path())) return 1;

  const QString pads = WriteShortPadBoard(dir.path());
  if (pads.isEmpty()) return 1;
  const Figures altium = ReadInProcess(QStringLiteral("altium"), pads);
  std::printf(
      "Altium board, 200,000 short pad records, %.1f MiB: peak %.1f MiB (%.1f x); the model "
      "held %.1f MiB after the load, %.2f KiB a pad\n",
      FileMiB(pads), altium.peak, altium.peak / FileMiB(pads), altium.model,
      altium.model * 1024 / 200000);
  QFile::remove(pads);

  const QString shortest = WriteShortestPadBoard(dir.path());
  if (shortest.isEmpty()) return 1;
  const Figures least = ReadInProcess(QStringLiteral("altium"), shortest);
  std::printf(
      "Altium board, 200,000 pads in the shortest records, %.1f MiB (%.1f bytes a record): peak "
      "%.1f MiB (%.1f x), %.0f bytes a pad; the model held %.1f MiB after the load, %.0f bytes a "
      "pad\n",
      FileMiB(shortest), FileMiB(shortest) * 1048576 / 200001, least.peak,
      least.peak / FileMiB(shortest), least.peak * 1048576 / 200000, least.model,
      least.model * 1048576 / 200000);
  PrintAim("Altium load, 200,000 pads in the shortest records, peak / file size",
           least.peak / FileMiB(shortest), "x", 10);
  QFile::remove(shortest);

  const QString owner = WriteOneOwnerBoard(dir.path());
  if (owner.isEmpty()) return 1;
  const Figures one = ReadInProcess(QStringLiteral("altium"), owner);
  std::printf(
      "Altium board, one component of 200,000 small pads without an outline, %.1f MiB: peak "
      "%.1f MiB; the model held %.1f MiB after the load\n",
      FileMiB(owner), one.peak, one.model);
  PrintAim("Altium load, one component of 200,000 pads, peak / file size",
           one.peak / FileMiB(owner), "x", 10);
  return 0;
}

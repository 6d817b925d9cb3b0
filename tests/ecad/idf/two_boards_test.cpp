#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/test_support.h"
#include "ecad/altium/ad_pads.h"
#include "ecad/altium/ad_read.h"
#include "ecad/altium/ad_reader.h"
#include "ecad/idf/idf_load.h"
#include "ecad/idf/idf_test_state.h"
#include "ecad/idf/idf_writer.h"
#include "model/board_model.h"
#include "shell/elements.h"
#include "shell/load_context.h"
#include "shell/settings.h"
#include "shell/sinks.h"

// Boards read into models of their own, each with its own context, while the program's board and
// load state stay as they were.

namespace {

const QString kDemo = QStringLiteral(VELMORA_EXAMPLES "/demo_board.PcbDoc");

QString IdfFixture(const char* name) { return TestDataDir() + "/idf/" + QLatin1String(name); }

QString FileText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

ElementSwitches AllElements() {
  ElementSwitches e;
  e.fill(true);
  return e;
}

// What a load put into a model, item by item where it counts.
QStringList Summary(const BoardModel& b) {
  QStringList s;
  auto count = [&](const char* what, size_t n) { s << QString("%1=%2").arg(what).arg(n); };
  count("outline", b.BoardLAC.size());
  count("cpads", b.CPadsTop.size() + 1000 * b.CPadsBot.size());
  count("vpads", b.VPadsTop.size() + 1000 * b.VPadsBot.size());
  count("wires", b.WiresTop.size() + 1000 * b.WiresBot.size());
  count("silk", b.SilkTop.size() + 1000 * b.SilkBot.size());
  count("pours", b.PoursTop.size() + 1000 * b.PoursBot.size());
  count("holes", b.PinHoles.size() + 1000 * b.ViaHoles.size() + 1000000 * b.MountHoles.size());
  count("library", b.IdfLibComps.size());
  s << QString("counts=%1/%2").arg(b.PadCount).arg(b.HoleCount);
  s << QString("extents=%1 %2 %3 %4")
           .arg(b.BoardMinX)
           .arg(b.BoardMinY)
           .arg(b.BoardMaxX)
           .arg(b.BoardMaxY);
  for (const ComponentArray* side : {&b.CompsTop, &b.CompsBot})
    for (const ComponentPtr& c : *side)
      s << QString("%1 %2 %3 %4").arg(c->RefDes).arg(c->Pad1X).arg(c->Pad1Y).arg(c->SignSide);
  for (const EntityPtr& e : b.BoardLAC)
    s << QString("outline %1 %2 %3 %4 %5 %6 %7")
             .arg(e->Xs)
             .arg(e->Ys)
             .arg(e->Xe)
             .arg(e->Ye)
             .arg(e->Xc)
             .arg(e->Yc)
             .arg(e->Rc);
  for (const ComponentPtr& p : b.CPadsTop) s << QString("pad %1 %2").arg(p->Xc).arg(p->Yc);
  for (const HoleRow& r : b.PinHoles) s << r[HoleField::Owner] + ' ' + r[HoleField::X];
  return s;
}

class TwoBoards : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetIdfTestState();
    Load().SetSourceKind("1");  // whatever the models get, the program shows an Altium board
  }
  void TearDown() override { ResetIdfTestState(); }

  // Asserts that the program's board and load state were left alone (the program shows an
  // Altium board, chosen in SetUp).
  static void ExpectProgramUntouched() {
    EXPECT_EQ(Summary(Board()), Summary(BoardModel()));
    EXPECT_TRUE(Load().AdFilePaths[0].isEmpty());
    EXPECT_TRUE(Load().IdfFiles[1].isEmpty());
    EXPECT_EQ(Load().ElemLoaded, ElementSwitches{});
    EXPECT_TRUE(Load().SourceAD);
  }
};

TEST_F(TwoBoards, ReadSideBySideEachModelGetsOnlyItsOwnBoard) {
  // Each board read alone first, the Altium board while the program shows none, the IDF pair
  // while it shows an IDF board.
  const LoadContext quiet;
  BoardModel altiumAlone, idfAlone;
  ReadADFile(kDemo, ADFileLayers{}, AllElements(), altiumAlone, quiet, Settings());
  Load().SetSourceKind("4");
  ReadIdfPair(IdfFixture("hand.emn"), IdfFixture("hand.emp"), AllElements(), idfAlone, quiet);
  Load().SetSourceKind("1");
  ASSERT_FALSE(altiumAlone.CompsTop.empty());
  ASSERT_FALSE(idfAlone.CompsTop.empty());
  ASSERT_NE(Summary(altiumAlone), Summary(idfAlone));

  // Now both at once, each with its own statistics: the Altium read is held open while the IDF
  // pair is read into the second model.
  BoardModel a, b;
  RecordingStatistics statsA, statsB;
  LoadContext ctxA, ctxB;
  ctxA.statistics = &statsA;
  ctxB.statistics = &statsB;
  ADRead readA(a, ctxA, ADFileLayers{}, AllElements(), Settings());
  ReadADFile(kDemo, readA);
  ReadIdfPair(IdfFixture("hand.emn"), IdfFixture("hand.emp"), AllElements(), b, ctxB);

  EXPECT_EQ(Summary(a), Summary(altiumAlone));
  EXPECT_EQ(Summary(b), Summary(idfAlone));
  EXPECT_EQ(statsA.Stat("compscount").toULongLong(), a.CompsTop.size() + a.CompsBot.size());
  EXPECT_EQ(statsA.Stat("holescount").toInt(), a.HoleCount);
  EXPECT_EQ(statsB.Stat("holescount").toInt(), b.HoleCount);
  EXPECT_NE(a.HoleCount, b.HoleCount);
  // The Altium read still holds its own record tables: its pads are found again from them.
  ComponentArray top, bottom;
  FindADComponentPads(readA, top, bottom, nullptr);
  EXPECT_EQ(top.size(), a.CPadsTop.size());
  EXPECT_EQ(bottom.size(), a.CPadsBot.size());
  ExpectProgramUntouched();
  // No context had a pump: no window events ran anywhere.
  EXPECT_EQ(Doubles().events->pumped, 0);
}

TEST_F(TwoBoards, BoardWrittenFromItsOwnModelReadsBackIntoAnother) {
  const LoadContext quiet;
  BoardModel altium;
  ReadADFile(kDemo, ADFileLayers{}, AllElements(), altium, quiet, Settings());
  altium.PinHolesChecked = altium.PinHoles;  // every hole checked, as the tree leaves them
  altium.ViaHolesChecked = altium.ViaHoles;
  altium.MountHolesChecked = altium.MountHoles;
  const QStringList before = Summary(altium);

  QTemporaryDir dir;
  IdfWriteOptions options;
  options.fromAltium = true;
  ASSERT_TRUE(WriteIdfPair(altium, dir.path(), "demo", "demo.emn", "demo.emp", options));
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());

  BoardModel back;
  ReadIdfPair(dir.filePath("demo.emn"), dir.filePath("demo.emp"), AllElements(), back, quiet);
  EXPECT_EQ(Summary(altium), before);
  QStringList written, read;
  for (const BoardModel* m : {&altium, &back})
    for (const ComponentArray* side : {&m->CompsTop, &m->CompsBot})
      for (const ComponentPtr& c : *side) (m == &altium ? written : read) << c->RefDes;
  written.sort();
  read.sort();
  EXPECT_EQ(read, written);
  EXPECT_EQ(back.PinHoles.size() + back.ViaHoles.size() + back.MountHoles.size(),
            altium.PinHoles.size() + altium.ViaHoles.size() + altium.MountHoles.size());
  ExpectProgramUntouched();
}

TEST_F(TwoBoards, SettingsAndThicknessGivenToTheReadAndTheExportAreTheOnesUsed) {
  // The read takes the colour notes and the board's thickness into the settings and table it is
  // given; the program's stay as they were.
  const LoadContext quiet;
  const SettingsMirror settingsBefore = Settings();
  const ThicknessTable thicknessBefore = Elements().ElemThickness;
  SettingsMirror own;
  ThicknessTable ownThickness;
  BoardModel b;
  ReadIdfPair(IdfFixture("hand.emn"), IdfFixture("hand.emp"), AllElements(), b, own, ownThickness,
              quiet);
  ASSERT_FALSE(b.CompsTop.empty());
  EXPECT_EQ(own.ElemExtrudeColor[19], 255);
  EXPECT_EQ(own.ElemExtrudeColor[18], 65280);
  EXPECT_FALSE(ownThickness[1][0].isEmpty());
  EXPECT_EQ(Settings().ElemExtrudeColor, settingsBefore.ElemExtrudeColor);
  EXPECT_EQ(Elements().ElemThickness, thicknessBefore);

  // The export writes in the unit, with the colours and thicknesses it is given, whatever the
  // program's settings and table say, and its headers carry the given time and version.
  b.PinHolesChecked = b.PinHoles;
  IdfWriteSettings given;
  given.exportUnit = QStringLiteral("THOU");
  given.colours[19] = 4242;
  given.now = QDateTime(QDate(2031, 2, 3), QTime(4, 5, 6));
  given.thickness[4][0] = QStringLiteral("62.99");  // the board, in the THOU column
  given.versionMajor = 9;
  given.versionMinor = 8;
  given.version = QStringLiteral("9.8.7");
  QTemporaryDir dir;
  ASSERT_TRUE(WriteIdfPair(b, dir.path(), "own", "own.emn", "own.emp", IdfWriteOptions{}, given));
  const QString board = FileText(dir.filePath("own.emn"));
  EXPECT_TRUE(board.contains("\"own\" THOU\r\n")) << board.left(200).toStdString();
  EXPECT_TRUE(board.contains("\"COLOR_MHOLES 4242\"\r\n"));
  EXPECT_TRUE(board.contains("BOARD_FILE 3.0 \"Velmora V9.8\" 2031/02/03.04:05:06 1\r\n"))
      << board.left(200).toStdString();
  EXPECT_TRUE(board.contains(".BOARD_OUTLINE UNOWNED\r\n62.99\r\n"));
  const QString library = FileText(dir.filePath("own.emp"));
  EXPECT_TRUE(library.contains("LIBRARY_FILE 3.0 9.8.7 2031/02/03.04:05:06 1\r\n"))
      << library.left(200).toStdString();
  EXPECT_TRUE(library.contains(" THOU "));
  EXPECT_EQ(Settings().ExportIdfUnit, settingsBefore.ExportIdfUnit);
  ExpectProgramUntouched();
}

TEST_F(TwoBoards, EachReadWritesItsLoadReportAsItsContextSays) {
  // Two copies of a pair whose library has a record that cannot be read, which the load report
  // lists. The context that asks for a report gets one stamped by its own clock and version; the
  // other gets none, whatever the program's settings say.
  QTemporaryDir dir;
  QFile library(IdfFixture("hand.emp"));
  ASSERT_TRUE(library.open(QIODevice::ReadOnly));
  // A record 2 of three fields is skipped.
  const QByteArray broken = library.readAll().replace("R0805 10K MM 0.6", "R0805 10K MM");
  for (const char* folder : {"with", "without"}) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
    ASSERT_TRUE(QFile::copy(IdfFixture("hand.emn"), dir.filePath(folder) + "/hand.emn"));
    QFile f(dir.filePath(folder) + "/hand.emp");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(broken);
  }
  const auto read = [&](const char* folder, const LoadReportOptions& report) {
    LoadContext ctx;
    ctx.designPath = dir.filePath(folder) + "/hand.emn";
    ctx.designName = QStringLiteral("hand.emn");
    ctx.report = report;
    BoardModel b;
    ReadIdfPair(ctx.designPath, dir.filePath(folder) + "/hand.emp", AllElements(), b, ctx);
    return QDir(dir.filePath(folder)).entryList({"hand_*.log"}, QDir::Files);
  };
  const QStringList with =
      read("with", {true, [] { return QDateTime(QDate(2031, 2, 3), QTime(4, 5, 6)); }, "9.8.7"});
  const QStringList without = read("without", LoadReportOptions());

  EXPECT_TRUE(without.isEmpty()) << without.join(' ').toStdString();
  ASSERT_EQ(with.size(), 1);
  EXPECT_TRUE(with[0].contains("2031")) << with[0].toStdString();
  const QString report = FileText(dir.filePath("with") + '/' + with[0]);
  EXPECT_TRUE(report.startsWith("Velmora\t9.8.7\r\n")) << report.left(80).toStdString();
  EXPECT_TRUE(report.contains("hand.emp")) << report.toStdString();
  ExpectProgramUntouched();
}

}  // namespace

#include "ecad/idf/idf_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <numbers>
#include <optional>
#include <string>

#include "common/kicad_idf_reader.h"
#include "common/test_support.h"
#include "common/written_files.h"
#include "ecad/idf/idf_format.h"
#include "ecad/idf/idf_load.h"
#include "ecad/idf/idf_test_print.h"
#include "ecad/idf/idf_test_state.h"
#include "model/board_model.h"
#include "model/component_pcb.h"
#include "model/entity_array.h"
#include "model/polygon.h"
#include "platform/held_files.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/load_context.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/text_codec.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The message of a pair not written: the file that failed and the reason.
QString PairNotWrittenText(const QString& path, const QString& reason) {
  return MessageText("Не удалось записать файл\r\n" + path + "\r\n" + reason +
                     "\r\nНи один из двух файлов IDF не заменен.");
}

// What the system says of a new file whose place a folder takes.
QString FolderInTheWayReason(const QString& path) {
  QSaveFile file(path);
  return file.open(QIODevice::WriteOnly) ? QString() : file.errorString();
}

HoleRow Hole(const QString& owner, const QString& kind, const QString& x, const QString& y,
             const QString& d) {
  HoleRow r;
  r[HoleField::Owner] = owner;
  r[HoleField::Kind] = kind;
  r[HoleField::X] = x;
  r[HoleField::Y] = y;
  r[HoleField::Diameter] = d;
  return r;
}

ComponentPtr Comp(ComponentArray& side, double sign, const QString& refDes, const QString& type,
                  int index) {
  auto c = std::make_shared<clsComponentPCB>();
  c->SetIsComp(true);
  c->SignSide = sign;
  c->RefDes = refDes;
  c->CompType = type;
  c->CompIndex = index;
  side.push_back(c);
  return c;
}

// A line with its ends as given, unrounded (as the ends of arcs computed from centre and angles
// are, and unlike AddLineToArray's).
void RawLine(EntityArray& a, double xs, double ys, double xe, double ye) {
  auto e = std::make_shared<clsEntity>();
  e->Xs = xs;
  e->Ys = ys;
  e->Xe = xe;
  e->Ye = ye;
  a.push_back(e);
}

class IdfWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetIdfTestState();
    FillingArrays();
    for (int e = 0; e < 20; ++e) Elements().ElemThickness[1][e] = "0";
    Elements().ElemThickness[1][0] = "1,5";
    Elements().ElemThickness[4][0] = "59,055";
    design_ = dir_.filePath("Плата 1.PcbDoc");
    QFile f(design_);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    Load().EcadFilePath = design_;
    Load().SourceAD = true;
  }
  QStringList ReadLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QStringList lines = QString::fromLatin1(bytes).split("\r\n");
    lines.removeLast();
    return lines;
  }
  // A square outline: a board without one is not exported.
  static void GiveTheBoardAnOutline() {
    const double corners[5][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    for (int k = 0; k < 4; ++k)
      AddLineToArray(Board().BoardLAC, corners[k][0], corners[k][1], corners[k + 1][0],
                     corners[k + 1][1], 0, 0, "", 0, false);
  }
  // The lines of a section from its keyword line to its end line, both included.
  static QStringList Section(const QStringList& lines, const QString& start, int from = 0) {
    const int a = lines.indexOf(start, from);
    if (a < 0) return {};
    const QString end = ".END_" + start.mid(1).section(' ', 0, 0);
    return lines.mid(a, lines.indexOf(end, a) - a + 1);
  }

  QTemporaryDir dir_;
  QString design_;
};

TEST_F(IdfWriterTest, WritesHeaderAndOutlineBesideTheDesignFile) {
  GiveTheBoardAnOutline();
  ExportIdf(0);
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
  const QStringList b = ReadLines(dir_.filePath("PLATA_1.emn"));
  ASSERT_GE(b.size(), 12);
  EXPECT_EQ(b[0], ".HEADER");
  EXPECT_EQ(b[1], QString("BOARD_FILE 3.0 \"Velmora V%1.%2\" 2026/12/11.09:05:07 1")
                      .arg(App().VersionMajor)
                      .arg(App().VersionMinor));
  EXPECT_EQ(b[2], "\"PLATA_1\" MM");
  EXPECT_EQ(b[3], ".END_HEADER");
  EXPECT_EQ(b[4], ".BOARD_OUTLINE UNOWNED");
  EXPECT_EQ(b[5], "1.5");
  EXPECT_EQ(b[6], "0 0.0 0.0 0.0");
  EXPECT_EQ(b[7], "0 10.0 0.0 0.0");
  EXPECT_EQ(b[8], "0 10.0 10.0 0.0");
  EXPECT_EQ(b[9], "0 0.0 10.0 0.0");
  EXPECT_EQ(b[10], "0 0.0 0.0 0.0");
  EXPECT_EQ(b[11], ".END_BOARD_OUTLINE");
  EXPECT_EQ(b.last(), ".END_PLACEMENT");
  EXPECT_EQ(b[b.size() - 2], ".PLACEMENT");  // no checked component
  EXPECT_EQ(
      ReadLines(dir_.filePath("PLATA_1.emp")),
      (QStringList{".HEADER", "LIBRARY_FILE 3.0 " + App().AppVersion + " 2026/12/11.09:05:07 1",
                   ".END_HEADER"}));

  Settings().ExportIdfUnit = "thou";
  ExportIdf(5);  // the sixth pair, in THOU
  const QStringList t = ReadLines(dir_.filePath("PLATA_1.idf"));
  ASSERT_GE(t.size(), 8);
  EXPECT_EQ(t[2], "\"PLATA_1\" THOU");
  EXPECT_EQ(t[5], "59.055");
  EXPECT_EQ(t[7], "0 393.70079 0.0 0.0");
  EXPECT_TRUE(QFile::exists(dir_.filePath("PLATA_1.lib")));
}

TEST_F(IdfWriterTest, MissingDesignFileIsReportedAndNothingWritten) {
  Load().EcadFilePath = dir_.filePath("gone.PcbDoc");
  ExportIdf(0);
  ASSERT_EQ(Doubles().messages->shown.size(), 1);
  EXPECT_EQ(Doubles().messages->shown[0].text,
            MessageText("Файл\r\n" + dir_.filePath("gone.PcbDoc") + "\r\nне найден"));
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"Плата 1.PcbDoc"});
}

TEST_F(IdfWriterTest, AWriteTheDiskCannotHoldKeepsTheEarlierFilesAndNamesTheFileAndWhy) {
  GiveTheBoardAnOutline();
  ExportIdf(0);
  const QString boardPath = dir_.filePath("PLATA_1.emn");
  const QByteArray board = ReadBytes(boardPath);
  const QByteArray library = ReadBytes(dir_.filePath("PLATA_1.emp"));
  ASSERT_FALSE(board.isEmpty());
  const QStringList files = FolderEntries(dir_.path());
  // The board grew since (a cut-out): its file no longer fits where the old one did.
  const double cut[5][2] = {{2, 2}, {2, 4}, {4, 4}, {4, 2}, {2, 2}};
  for (int k = 0; k < 4; ++k)
    AddLineToArray(Board().BoardLAC, cut[k][0], cut[k][1], cut[k + 1][0], cut[k + 1][1], 0, 0, "",
                   1, false);
  {
    FileSizeLimit limit(board.size());
    ExportIdf(0);
  }
  EXPECT_EQ(ShownMessages(), QStringList{PairNotWrittenText(boardPath, SystemReason(EFBIG))});
  EXPECT_EQ(ReadBytes(boardPath), board);
  EXPECT_EQ(ReadBytes(dir_.filePath("PLATA_1.emp")), library);
  EXPECT_EQ(FolderEntries(dir_.path()), files);
}

TEST_F(IdfWriterTest, WritesLinesArcsAndCirclesAsLoopPoints) {
  struct Case {
    const char* name;
    std::function<void(EntityArray&)> build;
    QStringList expected;
    double factor = 1;
  };
  const Case cases[] = {
      {"labels 0, 0, 1",
       [](EntityArray& a) {
         AddLineToArray(a, 0, 0, 1, 0, 0, 0, "", 0, false);
         AddLineToArray(a, 1, 0, 1, 1, 0, 0, "", 0, false);
         AddLineToArray(a, 5, 5, 6, 5, 0, 0, "", 1, false);
       },
       {"0 0.0 0.0 0.0", "0 1.0 0.0 0.0", "0 1.0 1.0 0.0", "1 5.0 5.0 0.0", "1 6.0 5.0 0.0"}},
      {"circle",
       [](EntityArray& a) { AddCircleToArray(a, 10, 5, 2, 0, 0, "", 0); },
       {"0 10.0 5.0 0.0", "0 8.0 5.0 360.0"}},
      {"thou",
       [](EntityArray& a) { AddLineToArray(a, 0, 0, 25.4, 12.000001, 0, 0, "", 0, false); },
       {"0 0.0 0.0 0.0", "0 1000.0 472.44094 0.0"},
       MmToIdfUnit("THOU")},
      {"arc across 0 degrees",
       [](EntityArray& a) {
         double w = 0;
         AddArcToArray(a, 0, 0, 10, 350 * kPi / 180, 10 * kPi / 180, 0, w, "", 0);
       },
       {"0 9.84808 -1.73648 0.0", "0 9.84808 1.73648 20.0"}},
      {"clockwise arc",
       [](EntityArray& a) {
         Load().SourceAD = false;  // an Altium design gives arcs by centre and angles only
         auto e = std::make_shared<clsEntity>();
         AddArcToEntity(*e, 0, 0, 10, 0, -90, 0, 0, 0, 0, 0, 0);
         a.push_back(e);
       },
       {"0 0.0 0.0 0.0", "0 10.0 0.0 -90.0"}},
      {"clockwise outline round a counter-clockwise cut-out: both turned round",
       [](EntityArray& a) {
         Load().SourceAD = false;
         AddLineToArray(a, 0, 0, 0, 10, 0, 0, "", 0, false);
         AddLineToArray(a, 0, 10, 10, 10, 0, 0, "", 0, false);
         auto arc = std::make_shared<clsEntity>();  // clockwise round (10, 5), through (15, 5)
         AddArcToEntity(*arc, 10, 10, 10, 0, -180, 0, 0, 0, 0, 0, 0);
         a.push_back(arc);
         AddLineToArray(a, 10, 0, 0, 0, 0, 0, "", 0, false);
         for (const auto& [x0, y0, x1, y1] :
              {std::array<double, 4>{2, 2, 4, 2}, {4, 2, 4, 4}, {4, 4, 2, 4}, {2, 4, 2, 2}})
           AddLineToArray(a, x0, y0, x1, y1, 0, 0, "", 1, false);
       },
       {"0 0.0 0.0 0.0", "0 10.0 0.0 0.0", "0 10.0 10.0 180.0", "0 0.0 10.0 0.0", "0 0.0 0.0 0.0",
        "1 2.0 2.0 0.0", "1 2.0 4.0 0.0", "1 4.0 4.0 0.0", "1 4.0 2.0 0.0", "1 2.0 2.0 0.0"}},
      {"circles after an outline",
       [](EntityArray& a) {
         AddLineToArray(a, 0, 0, 1, 0, 0, 0, "", 0, false);
         AddCircleToArray(a, 5, 5, 1, 0, 0, "", 0);
         AddCircleToArray(a, 7, 5, 1, 0, 0, "", 0);
       },
       {"0 0.0 0.0 0.0", "0 1.0 0.0 0.0", "1 5.0 5.0 0.0", "1 4.0 5.0 360.0", "2 7.0 5.0 0.0",
        "2 6.0 5.0 360.0"}},
      {"a loop ending a hair off its start ends on its first point's digits",
       [](EntityArray& a) {
         RawLine(a, 0, 0, 10, 0);
         RawLine(a, 10, 0, 10, 10);
         RawLine(a, 10, 10, 0.00002, 0.00003);  // written "0.00002 0.00003" until now
       },
       {"0 0.0 0.0 0.0", "0 10.0 0.0 0.0", "0 10.0 10.0 0.0", "0 0.0 0.0 0.0"}},
      {"arcs stored against the loop are run from the end the loop meets",
       [](EntityArray& a) {
         // A D-shape listed clockwise; its arc, from 270 to 90 degrees round (5, 5), is met at
         // its end (5, 10) and left at its start (5, 0). Written counter-clockwise.
         double w = 0;
         AddLineToArray(a, 0, 0, 0, 10, 0, 0, "", 0, false);
         AddLineToArray(a, 0, 10, 5, 10, 0, 0, "", 0, false);
         AddArcToArray(a, 5, 5, 5, 1.5 * kPi, 0.5 * kPi, 0, w, "", 0);
         AddLineToArray(a, 5, 0, 0, 0, 0, 0, "", 0, false);
       },
       {"0 0.0 0.0 0.0", "0 5.0 0.0 0.0", "0 5.0 10.0 180.0", "0 0.0 10.0 0.0", "0 0.0 0.0 0.0"}},
      {"a loop that begins with an arc stored against it",
       [](EntityArray& a) {
         double w = 0;
         AddArcToArray(a, 5, 5, 5, 1.5 * kPi, 0.5 * kPi, 0, w, "", 0);
         AddLineToArray(a, 5, 0, 0, 0, 0, 0, "", 0, false);
         AddLineToArray(a, 0, 0, 0, 10, 0, 0, "", 0, false);
         AddLineToArray(a, 0, 10, 5, 10, 0, 0, "", 0, false);
       },
       {"0 5.0 10.0 0.0", "0 0.0 10.0 0.0", "0 0.0 0.0 0.0", "0 5.0 0.0 0.0", "0 5.0 10.0 180.0"}},
      {"steps the reader would drop are left out, the loop still ending on its first point",
       [](EntityArray& a) {
         // 0.0006 mm up the right side; and a last step of 0.00101 mm that reads back as
         // 0.00099 mm (0.000714 is written 0.00071 and read 0.0007): the point before the last
         // gives way.
         RawLine(a, 0, 0, 10, 0);
         RawLine(a, 10, 0, 10, 0.0006);
         RawLine(a, 10, 0.0006, 10, 10);
         RawLine(a, 10, 10, 0, 10);
         RawLine(a, 0, 10, 0.000714, 0.000714);
         RawLine(a, 0.000714, 0.000714, 0, 0);
       },
       {"0 0.0 0.0 0.0", "0 10.0 0.0 0.0", "0 10.0 10.0 0.0", "0 0.0 10.0 0.0", "0 0.0 0.0 0.0"}},
      {"relabelled circle before a later loop",
       [](EntityArray& a) {
         AddLineToArray(a, 0, 0, 1, 0, 0, 0, "", 0, false);
         AddCircleToArray(a, 5, 5, 1, 0, 0, "", 0);
         AddLineToArray(a, 8, 8, 9, 8, 0, 0, "", 1, false);
       },
       {"0 0.0 0.0 0.0", "0 1.0 0.0 0.0", "2 5.0 5.0 0.0", "2 4.0 5.0 360.0", "1 8.0 8.0 0.0",
        "1 9.0 8.0 0.0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EntityArray a;
    c.build(a);
    QStringList lines;
    WriteIdfLoops(a, lines, c.factor);
    EXPECT_EQ(lines.join(" | ").toStdString(), c.expected.join(" | ").toStdString());
  }
}

TEST_F(IdfWriterTest, BoardWithoutAnOutlineIsNotExported) {
  // Other programs refuse a board file without an outline: the export names what is missing
  // and writes neither file.
  const struct {
    const char* name;
    std::function<void(EntityArray&)> build;
  } cases[] = {
      {"no outline", [](EntityArray&) {}},
      {"only a line of no length",
       [](EntityArray& a) {
         auto e = std::make_shared<clsEntity>();
         e->Xs = e->Xe = 5;
         a.push_back(e);
       }},
      {"only a text",
       [](EntityArray& a) {
         auto e = std::make_shared<clsEntity>();
         e->Text = "T";
         e->Xe = 5;
         a.push_back(e);
       }},
  };
  Comp(Board().CompsTop, 1, "R1", "RES", 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Board().BoardLAC.clear();
    c.build(Board().BoardLAC);
    Doubles().messages->shown.clear();
    ExportIdf(0);
    ASSERT_EQ(Doubles().messages->shown.size(), 1);
    EXPECT_EQ(Doubles().messages->shown[0].text,
              MessageText("Не найден контур платы. Файлы IDF не записаны."));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"Плата 1.PcbDoc"});
  }
}

TEST_F(IdfWriterTest, AnOutlineAnotherProgramRefusesIsNotWrittenAndItsPlaceIsNamed) {
  // What the model holds as the outline is checked as the export dialog checks it: a board read
  // with its keep-out as the outline, whose first loop is one side drawn down and up again (it was
  // written (0, 81.28), (0, 0), (0, 81.28), the board a cut-out of it, and KiCad refused the pair);
  // a 170 x 50 mm board whose load skipped its top side, its pieces written as one path (the
  // corner arc of radius 0.15 mm from the far end of the left side, with a radius of metres); a
  // bow-tie. Each is refused, naming the place, and nothing is written. A board with a cut-out is
  // written.
  const double h = 81.28;
  auto line = [](EntityArray& a, double xs, double ys, double xe, double ye, int loop) {
    RawLine(a, xs, ys, xe, ye);
    a.back()->LoopNumber = loop;
  };
  const struct {
    const char* shape;
    std::function<void(EntityArray&)> build;
    const char16_t* refusal;  // none: written
    const char* x;
    const char* y;
  } cases[] = {
      {"a side drawn down and up before the board",
       [&](EntityArray& a) {
         line(a, 0, h, 0, 0, 0);
         line(a, 0, 0, 0, h, 0);
         line(a, 0, h, 0, 0, 1);
         line(a, 0, 0, 50, 0, 1);
         line(a, 50, 0, 50, h, 1);
         line(a, 50, h, 0, h, 1);
       },
       kIdfOutlineNoAreaMessage, "0", "81.28"},
      {"pieces not joined by the load",
       [&](EntityArray& a) {
         line(a, 0, 0, 170, 0, 0);
         line(a, 170, 0, 170, 49.85, 0);
         line(a, 0, 50, 0, 0, 0);
         double w = 0;
         AddArcToArray(a, 169.85, 49.85, 0.15, 0, kPi / 2, 0, w, "", 0);
       },
       kIdfOutlineOpenMessage, "170", "49.85"},
      {"a bow-tie",
       [&](EntityArray& a) {
         line(a, 0, 0, 20, 20, 0);
         line(a, 20, 20, 20, 0, 0);
         line(a, 20, 0, 0, 20, 0);
         line(a, 0, 20, 0, 0, 0);
       },
       kIdfOutlineCrossingMessage, "10", "10"},
      {"a board with a cut-out",
       [&](EntityArray& a) {
         line(a, 0, 0, 50, 0, 0);
         line(a, 50, 0, 50, 40, 0);
         line(a, 50, 40, 0, 40, 0);
         line(a, 0, 40, 0, 0, 0);
         line(a, 10, 10, 10, 20, 1);
         line(a, 10, 20, 20, 20, 1);
         line(a, 20, 20, 20, 10, 1);
         line(a, 20, 10, 10, 10, 1);
       },
       nullptr, nullptr, nullptr},
  };
  App().DecimalSign = ".";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    Board().BoardLAC.clear();
    c.build(Board().BoardLAC);
    Doubles().messages->shown.clear();
    ExportIdf(0);
    if (!c.refusal) {
      EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
      EXPECT_TRUE(QFile::exists(dir_.filePath("PLATA_1.emn")));
      ExpectKiCadReadsIdf(dir_.filePath("PLATA_1.emn"));
      continue;
    }
    EXPECT_EQ(ShownMessages(),
              QStringList{MessageText(QString::fromUtf16(c.refusal).arg(c.x, c.y))});
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"Плата 1.PcbDoc"});
  }
}

TEST_F(IdfWriterTest, WritesEveryCheckedHoleWithItsClassFields) {
  BoardModel& b = Board();
  b.PinHolesChecked = {Hole("@U5", "PIN", "1", "2", "0,8"), Hole("R1", "PIN", "3", "4", "0.9")};
  // A via table whose first row has no owner still writes every row in use.
  b.ViaHolesChecked = {Hole("", "VIA", "5", "6", "0.3"), HoleRow{},
                       Hole("Vias", "VIA", "7", "8", "0.4")};
  b.MountHolesChecked = {Hole("x", "TOOL", "25.4", "0", "3.2")};
  QStringList lines;
  WriteIdfDrilledHoles(Board(), lines, 1);
  EXPECT_EQ(lines, (QStringList{".DRILLED_HOLES", "0.8 1.0 2.0 PTH U5 PIN ECAD",
                                "0.9 3.0 4.0 PTH R1 PIN ECAD", "0.3 5.0 6.0 PTH BOARD VIA ECAD",
                                "0.4 7.0 8.0 PTH BOARD VIA ECAD",
                                "3.2 25.4 0.0 NPTH BOARD TOOL UNOWNED", ".END_DRILLED_HOLES"}));
  lines.clear();
  b.PinHolesChecked.clear();
  b.ViaHolesChecked.clear();
  WriteIdfDrilledHoles(Board(), lines, MmToIdfUnit("THOU"));
  EXPECT_EQ(lines[1], "125.98425 1000.0 0.0 NPTH BOARD TOOL UNOWNED");
}

// The hole tables' texts are read for the file without the general reading where they are plain
// decimals: every form of text must come out as that reading gives it, under either sign.
TEST_F(IdfWriterTest, HoleTextsAreReadAsTheGeneralReadingReadsThem) {
  const QStringList texts{"0",
                          "-0",
                          "12",
                          "-12.5",
                          "0,8",
                          ".5",
                          "-.25",
                          "5.",
                          "1.000005",
                          "-2.0000049",
                          "123456789012345",
                          "1234567890123456",
                          "0.1234567890123456",
                          "1e3",
                          " 7",
                          "+3",
                          "1.2.3",
                          "",
                          "-",
                          ".",
                          "99999999.99999",
                          "0.3",
                          "2.675",
                          "1,5,"};
  for (const char* sign : {".", ","}) {
    App().DecimalSign = sign;
    for (const double factor : {1.0, MmToIdfUnit("THOU")}) {
      for (const QString& t : texts) {
        SCOPED_TRACE((t + " " + sign + " " + QString::number(factor)).toStdString());
        Board().MountHolesChecked = {Hole("x", "TOOL", t, t, t.isEmpty() ? "1" : t)};
        QStringList lines;
        WriteIdfDrilledHoles(Board(), lines, factor);
        const QString x = FormatIdfCoord(StrToDouble(t), factor);
        const QString d = t.isEmpty() ? FormatIdfCoord(1, factor) : x;
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[1], d + ' ' + x + ' ' + x + " NPTH BOARD TOOL UNOWNED");
      }
    }
  }
}

TEST_F(IdfWriterTest, WritesEighteenColourNotes) {
  Settings().ElemExtrudeColor[0] = 0;
  Settings().ElemExtrudeColor[17] = 0;
  Settings().ElemExtrudeColor[19] = 255;
  QStringList mm, thou;
  WriteIdfNotes(mm, 1);
  WriteIdfNotes(thou, MmToIdfUnit("THOU"));
  ASSERT_EQ(mm.size(), 20);
  EXPECT_EQ(mm[1], "0.0 0.0 3.5 10.0 \"COLOR_SUBSTR 0\"");
  EXPECT_EQ(mm[18], "0.0 0.0 3.5 10.0 \"COLOR_MHOLES 255\"");
  EXPECT_EQ(thou[16], "0.0 0.0 137.795 393.701 \"COLOR_PHOLES 0\"");
}

TEST_F(IdfWriterTest, PlacementAddsThePadThicknessAndKeepsTheAngle) {
  Elements().ElemThickness[1][1] = "0,035";
  Elements().ElemThickness[1][2] = "0.05";
  ComponentPtr r = Comp(Board().CompsTop, 1, "R1", "CAP 0805", 12);
  r->Pad1X = 10;
  r->Pad1Y = 20.12345;
  r->Offset = 0.5;
  r->RotationAng = 3 * kPi / 2;
  ComponentPtr u = Comp(Board().CompsBot, -1, "U1", "", 3);
  u->RotationAng = -kPi / 2;
  Comp(Board().CompsTop, 1, "R2", "X", 4)->Checked = false;
  QStringList lines;
  WriteIdfPlacement(Board(), lines, 1, IdfWriteOptionsOfLoad(0), Elements().ElemThickness);
  EXPECT_EQ(lines, (QStringList{".PLACEMENT", "TopComp12 \"CAP 0805\" R1",
                                "10.0 20.123 0.535 270.0 TOP PLACED", "BottomComp3 \"\" U1",
                                "0.0 0.0 0.05 -90.0 BOTTOM PLACED", ".END_PLACEMENT"}));
}

TEST_F(IdfWriterTest, LibraryListsOneEntryPerPackageAndPlacementsFindIt) {
  auto build = [] {
    Board().reset();
    for (int k : {3, 7}) {
      ComponentPtr c = Comp(Board().CompsTop, 1, QString("C%1").arg(k), "CAP", k);
      c->patternName = k == 3 ? "C0805" : "c0805";
      c->PartNumber = "GRM 21";
      c->SetHeight(1.25);
      c->Color = "255";
      c->Value = "10 nF";
    }
  };
  auto electricals = [](const QStringList& lines) {
    QStringList r2;
    for (int i = 0; i + 1 < lines.size(); ++i)
      if (lines[i] == ".ELECTRICAL") r2 << lines[i + 1];
    return r2;
  };
  const QString date = "2026/12/11.09:05:07";
  build();
  Load().SetSourceKind("3");  // P-CAD: one footprint and type, one entry
  QStringList lib;
  WriteIdfLibraryFile(Board(), lib, date, 1, IdfWriteOptionsOfLoad(0));
  EXPECT_EQ(electricals(lib), QStringList{"C0805 CAP MM 1.25"});
  EXPECT_TRUE(lib.contains("PROP COMPONENTCOLOR 255"));
  EXPECT_TRUE(lib.contains("PROP VALUE \"10 nF\""));
  EXPECT_TRUE(lib.contains("PROP COMPONENTPARTNUMBER \"GRM 21\""));

  Load().SetSourceKind("1");  // Altium: one entry per component
  lib.clear();
  WriteIdfLibraryFile(Board(), lib, date, 1, IdfWriteOptionsOfLoad(0));
  EXPECT_EQ(electricals(lib), (QStringList{"TopComp3 CAP MM 1.25", "TopComp7 CAP MM 1.25"}));

  // Altium with the sixth pair: placement and library entry share type and part number.
  lib.clear();
  WriteIdfLibraryFile(Board(), lib, date, 1, IdfWriteOptionsOfLoad(5));
  EXPECT_EQ(electricals(lib), QStringList{"CAP \"GRM 21\" MM 1.25"});
  QStringList placement;
  WriteIdfPlacement(Board(), placement, 1, IdfWriteOptionsOfLoad(5), Elements().ElemThickness);
  EXPECT_EQ(placement[1], "CAP \"GRM 21\" C3");
}

// In the file an entry is listed once per record 2 line, found again by the line's bytes: texts
// whose bytes agree only because the code page lacks a character ("?" for each) stay apart, and
// a line of other letters is found again like one of ASCII.
TEST_F(IdfWriterTest, AValueOfSeveralLinesIsOneFieldAndNoControlCodeReachesTheFiles) {
  // Lines as Altium separates them (LF CR SOH), a bare LF and a stray code: the value is one
  // quoted field with its lines joined by blanks, in the files as in a list of records, and no
  // byte of either file below 32 is anything but the CR LF that ends a record.
  GiveTheBoardAnOutline();
  ComponentPtr c = Comp(Board().CompsTop, 1, "R1", "RES", 1);
  c->Value = QStringLiteral(
      "10k\n\r\x01"
      "1%\n0805\x02");
  c->PartNumber = QStringLiteral("RC\t0805");
  QStringList lib;
  WriteIdfLibraryFile(Board(), lib, "2026/12/11.09:05:07", 1, IdfWriteOptionsOfLoad(0));
  EXPECT_TRUE(lib.contains("PROP VALUE \"10k 1% 0805\"")) << lib.join("\n").toStdString();
  EXPECT_TRUE(lib.contains("PROP COMPONENTPARTNUMBER \"RC 0805\""));
  ExportIdf(0);
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
  for (const char* name : {"PLATA_1.emn", "PLATA_1.emp"}) {
    QFile f(dir_.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    const QByteArray bytes = f.readAll();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
      if (static_cast<unsigned char>(bytes[i]) >= 32) continue;
      const bool lineEnd = bytes[i] == '\r' ? i + 1 < bytes.size() && bytes[i + 1] == '\n'
                                            : bytes[i] == '\n' && i > 0 && bytes[i - 1] == '\r';
      EXPECT_TRUE(lineEnd) << name << " byte " << i << " is " << int(bytes[i]);
    }
    if (QByteArray(name).endsWith("emp")) {
      EXPECT_TRUE(ReadLines(dir_.filePath(name)).contains("PROP VALUE \"10k 1% 0805\""));
    }
  }
}

TEST_F(IdfWriterTest, LibraryFileListsEachRecordTwoLineOnceByItsText) {
  GiveTheBoardAnOutline();
  const struct {
    const char* type;
    const char* part;
  } comps[] = {{"CAP", "GRM 21"}, {"CAP", "GRM 21"}, {"КОНД", "X"}, {"КОНД", "X"},
               {"中", "P"},       {"文", "P"},       {"?", "P"},    {"CAP", "GRM 22"}};
  int index = 0;
  for (const auto& c : comps) {
    ComponentPtr p = Comp(Board().CompsTop, 1, QString("C%1").arg(index), c.type, index);
    p->PartNumber = c.part;
    p->SetHeight(1.25);
    ++index;
  }
  ExportIdf(5);  // Altium with the sixth pair: entries named by type and part number
  // The letters the code page lacks are written "?": their components are named.
  EXPECT_EQ(ShownMessages(),
            QStringList{MessageText(QString::fromUtf16(kIdfAlteredNamesMessage) +
                                    "\r\nКомпонент C4 — ? P C4\r\nКомпонент C5 — ? P C5")});
  QFile f(dir_.filePath("PLATA_1" + Elements().IdfExtensionPairs[1][5]));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = f.readAll().split('\n');
  QList<QByteArray> heads;
  for (qsizetype k = 0; k + 1 < lines.size(); ++k)
    if (lines[k] == ".ELECTRICAL\r") heads << lines[k + 1].chopped(1);
  QList<QByteArray> expected;
  for (const char* line : {"CAP \"GRM 21\" MM 1.25", "КОНД X MM 1.25", "中 P MM 1.25",
                           "文 P MM 1.25", "? P MM 1.25", "CAP \"GRM 22\" MM 1.25"})
    expected << EncodeText(QString::fromUtf8(line), TextEncoding::Windows1251);
  EXPECT_EQ(heads, expected);
}

TEST_F(IdfWriterTest, LayerOutlinesCarryCodeLineNumberAndFields) {
  BoardModel& b = Board();
  Elements().ElemThickness[1][1] = "0,035";
  Elements().ElemThickness[1][5] = "0.035";
  Elements().ElemThickness[1][2] = "0.05";
  AddPad(b, LoadContext(), true, b.CPadsTop, 1, true, false, false, 1.6, 1.6, 5, 5, 0, true, false,
         0.8, "R5", "", "", "", false);
  AddPad(b, LoadContext(), true, b.CPadsTop, 1, false, false, false, 2, 1, 9, 5, kPi / 4 + 0.0001,
         true, false, 0, "U1", "3", "Gnd", "", false);
  AddPad(b, LoadContext(), true, b.VPadsTop, 1, true, false, false, 0.6, 0.6, 2, 2, 0, false, true,
         0.3, "", "", "", "", false);
  double w = 0.254;
  AddLineToArray(b.WiresTop, 0, 10, 10, 10, 1, w, "gnd", 0, false);
  auto text = std::make_shared<clsEntity>();
  text->Text = "T";
  b.SilkTop.push_back(text);
  AddCircleToArray(b.SilkTop, 20, 20, 2, 1, 0.15, "", 0);
  EntityArray square;
  AddLineToArray(square, 0, 0, 1, 0, 0, 0, "", 0, false);
  AddLineToArray(square, 1, 0, 1, 1, 0, 0, "", 0, false);
  AddLineToArray(square, 1, 1, 0, 0, 0, 0, "", 0, false);
  AddPolygon(b.PoursTop, square, 1, 0.2, "No Net", false);
  AddPolygon(b.PolysTop, square, 1, 0.2, "", false);
  AddPolygon(b.MasksTop, square, 1, 0, "", false);
  AddPad(b, LoadContext(), true, b.CPadsBot, -1, true, false, false, 1, 1, 5, 5, 0, true, false, 0,
         "R7", "1", "", "", false);

  QStringList lines{".HEADER", "x"};
  WriteIdfLayerOutlines(lines, Board(), Load().ElemChecked, b.CPadsTop, b.VPadsTop, b.WiresTop,
                        b.PoursTop, b.PolysTop, b.MasksTop, b.SilkTop, 1, 1,
                        {Elements().ElemThickness, 1});
  WriteIdfLayerOutlines(lines, Board(), Load().ElemChecked, b.CPadsBot, b.VPadsBot, b.WiresBot,
                        b.PoursBot, b.PolysBot, b.MasksBot, b.SilkBot, -1, 1,
                        {Elements().ElemThickness, 1});
  QStringList ids;
  for (int i = 0; i < lines.size(); ++i) {
    if (lines[i] != ".OTHER_OUTLINE UNOWNED") continue;
    ids << lines[i + 1];
    // The number after the code is the identifier's own 1-based line number.
    EXPECT_TRUE(lines[i + 1].contains(QString::number(i + 2) + "---") ||
                lines[i + 1].contains(QString::number(i + 2) + " "))
        << lines[i + 1].toStdString();
  }
  ASSERT_EQ(ids.size(), 9);
  EXPECT_TRUE(ids[0].startsWith("TCP4---R5---NO---0 0.035 TOP")) << ids[0].toStdString();
  EXPECT_TRUE(ids[1].contains("---U1---3---45---GND 0.035 TOP")) << ids[1].toStdString();
  EXPECT_TRUE(ids[2].startsWith("TVP")) << ids[2].toStdString();
  EXPECT_TRUE(ids[3].startsWith("TWR") && ids[3].endsWith("---0_254---GND 0.035 TOP"))
      << ids[3].toStdString();
  EXPECT_TRUE(ids[4].startsWith("TPR") && ids[4].contains("---0_2---F---NO_NET "));
  EXPECT_TRUE(ids[5].startsWith("TPL") && ids[5].contains("---0_2---T "));
  EXPECT_TRUE(ids[6].startsWith("TMS") && ids[6].contains("---0---T "));
  EXPECT_TRUE(ids[7].startsWith("TSL") && ids[7].contains("---0_15 "));  // the text is skipped
  EXPECT_TRUE(ids[8].startsWith("BCP") && ids[8].endsWith(" 0.05 BOTTOM"));
  EXPECT_FALSE(lines.join("\n").contains("METALLIZATION"));
}

TEST_F(IdfWriterTest, PlatingRingsOnlyForChosenClassesWithAThickness) {
  BoardModel& b = Board();
  Elements().ElemThickness[1][0] = "1.5";
  Elements().ElemThickness[1][1] = "0.035";
  Elements().ElemThickness[1][2] = "0.035";
  Elements().ElemThickness[1][18] = "0,025";
  b.ViaHolesChecked = {Hole("Vias", "VIA", "1", "1", "0.4")};
  b.PinHolesChecked = {Hole("R1", "PIN", "3", "3", "0.8")};
  Load().ElemChecked[18] = true;
  Load().ElemChecked[17] = true;  // pin holes chosen, but their plating thickness is 0
  const EntityArray none;
  const ComponentArray noPads;
  const PolygonArray noPolys;
  QStringList lines;
  WriteIdfLayerOutlines(lines, Board(), Load().ElemChecked, noPads, noPads, none, noPolys, noPolys,
                        noPolys, none, 1, 1, {Elements().ElemThickness, 1});
  ASSERT_EQ(lines.count(".OTHER_OUTLINE UNOWNED"), 1);
  EXPECT_EQ(lines[1], "METALLIZATION_HOLE_2 1.57 TOP");
  // A ring between 0.35 and 0.4: two circles read back as a pad with a hole.
  EXPECT_TRUE(lines.contains("0 0.8 1.0 360.0")) << lines.join("|").toStdString();
  EXPECT_TRUE(lines.contains("1 0.825 1.0 360.0")) << lines.join("|").toStdString();

  lines.clear();
  Elements().ElemThickness[1][18] = "0.3";  // at least the radius: a disc
  WriteIdfLayerOutlines(lines, Board(), Load().ElemChecked, noPads, noPads, none, noPolys, noPolys,
                        noPolys, none, 1, 1, {Elements().ElemThickness, 1});
  EXPECT_EQ(lines.count("0 1.0 1.0 0.0"), 1);
  EXPECT_FALSE(lines.join("|").contains("\n1 "));

  lines.clear();
  WriteIdfLayerOutlines(lines, Board(), Load().ElemChecked, noPads, noPads, none, noPolys, noPolys,
                        noPolys, none, -1, 1, {Elements().ElemThickness, 1});
  EXPECT_TRUE(lines.isEmpty());  // no rings on the bottom side
}

TEST_F(IdfWriterTest, UnwritableTargetIsReportedAndEarlierFilesStay) {
  GiveTheBoardAnOutline();
  const QString lib = dir_.filePath("PLATA_1.emp");
  {
    QFile f(lib);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old library\r\n");
  }
  // A folder standing where the board file goes: it cannot be replaced.
  ASSERT_TRUE(QDir(dir_.path()).mkdir("PLATA_1.emn"));
  ExportIdf(0);
  ASSERT_EQ(Doubles().messages->shown.size(), 1);
  // The board file is named with the reason, and the library file is not attempted after it
  // failed.
  const QString board = dir_.filePath("PLATA_1.emn");
  EXPECT_EQ(Doubles().messages->shown[0].text,
            PairNotWrittenText(board, FolderInTheWayReason(board)));
  QFile f(lib);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "old library\r\n");
}

// The library file cannot be written once the board file is: the new board file must not stay
// beside the old library file. Both old files stay, and the message says so.
TEST_F(IdfWriterTest, ThePairIsReplacedAsAPairOrNotAtAll) {
  GiveTheBoardAnOutline();
  ExportIdf(0);
  const QString boardPath = dir_.filePath("PLATA_1.emn");
  const QString libraryPath = dir_.filePath("PLATA_1.emp");
  const QByteArray oldBoard = ReadBytes(boardPath), oldLibrary = ReadBytes(libraryPath);
  ASSERT_FALSE(oldBoard.isEmpty());
  // The board changed since: a hundred components, which make the library file the larger one.
  for (int k = 0; k < 100; ++k) Comp(Board().CompsTop, 1, QString("R%1").arg(k), "RES", k);
  QTemporaryDir trial;
  ASSERT_TRUE(
      WriteIdfPair(Board(), trial.path(), "PLATA_1", "t.emn", "t.emp", IdfWriteOptionsOfLoad(0)));
  const qint64 newBoardSize = QFileInfo(trial.filePath("t.emn")).size();
  ASSERT_LT(newBoardSize, QFileInfo(trial.filePath("t.emp")).size());
  const QStringList entries = FolderEntries(dir_.path());
  std::optional<FileSizeLimit> limit;
  const struct {
    const char* what;
    bool folder;  // the library file's place taken by a folder
    std::function<void()> spoil, mend;
    std::function<QString()> reason;  // the reason the message gives, asked while it holds
  } cases[] = {
      {"held by another program", false, [&] { HoldFile(libraryPath); },
       [&] { ReleaseFile(libraryPath); },
       [] { return QStringLiteral("файл открыт другой программой"); }},
      {"a disk with room for the board file only", false, [&] { limit.emplace(newBoardSize); },
       [&] { limit.reset(); }, [] { return SystemReason(EFBIG); }},
      {"a folder in its place", true,
       [&] {
         QFile::remove(libraryPath);
         QDir().mkpath(libraryPath + "/inside");
       },
       [&] {
         QDir(libraryPath).removeRecursively();
         WriteBytes(libraryPath, oldLibrary);
       },
       [&] { return FolderInTheWayReason(libraryPath); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Doubles().messages->shown.clear();
    c.spoil();
    ExportIdf(0);
    const bool libraryStays =
        c.folder ? QFileInfo(libraryPath).isDir() : ReadBytes(libraryPath) == oldLibrary;
    const QString reason = c.reason();
    c.mend();
    EXPECT_EQ(ShownMessages(), QStringList{PairNotWrittenText(libraryPath, reason)});
    EXPECT_EQ(ReadBytes(boardPath), oldBoard);
    EXPECT_TRUE(libraryStays);
    EXPECT_EQ(FolderEntries(dir_.path()), entries);
  }
  // Once the library file can be written again, both are replaced.
  Doubles().messages->shown.clear();
  ExportIdf(0);
  EXPECT_TRUE(ShownMessages().isEmpty());
  EXPECT_EQ(ReadBytes(boardPath), ReadBytes(trial.filePath("t.emn")));
  EXPECT_EQ(ReadBytes(libraryPath), ReadBytes(trial.filePath("t.emp")));
}

TEST_F(IdfWriterTest, ReadOnlyFolderIsReportedAndNothingIsLost) {
  GiveTheBoardAnOutline();
  const QString sub = dir_.filePath("ro");
  ASSERT_TRUE(QDir().mkpath(sub));
  const QString design = sub + "/Board.PcbDoc";
  QFile(design).open(QIODevice::WriteOnly);
  const QString old = sub + "/BOARD.emn";
  {
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old board\r\n");
  }
  QString reason;
  {
    const UnwritableFolder locked(sub);
    if (!locked.Locked())
      GTEST_SKIP() << "no way to make a folder unwritable here; see the test with a folder in "
                      "the way of the target";
    reason = locked.Reason();
    Load().EcadFilePath = design;
    ExportIdf(0);
  }
  ASSERT_EQ(Doubles().messages->shown.size(), 1);
  EXPECT_EQ(Doubles().messages->shown[0].text, PairNotWrittenText(old, reason));
  QFile f(old);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "old board\r\n");
}

// A board file the system refuses to write is named with the system's reason in Russian, not
// with Qt's "Existing file ... is not writable"; neither file changes.
TEST_F(IdfWriterTest, AWriteProtectedFileIsNamedWithTheSystemsReason) {
  GiveTheBoardAnOutline();
  const QString board = dir_.filePath("PLATA_1.emn");
  WriteBytes(board, "old board\r\n");
  const UnwritableFile locked(board);
  if (!locked.Locked()) GTEST_SKIP() << "no way to make a file unwritable here";
  ExportIdf(0);
  EXPECT_EQ(ShownMessages(), QStringList{PairNotWrittenText(board, locked.Reason())});
  EXPECT_EQ(ReadBytes(board), "old board\r\n");
  EXPECT_FALSE(QFileInfo::exists(dir_.filePath("PLATA_1.emp")));
}

TEST_F(IdfWriterTest, NeverOverwritesThePairTheBoardWasLoadedFrom) {
  GiveTheBoardAnOutline();
  // Loaded from board.brd and board.lib; the export names its files BOARD.*, which FileExists
  // takes for the same files. A pair that would replace either writes nothing at all.
  auto write = [&](const QString& name) {
    QFile f(dir_.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("source\r\n");
    return dir_.filePath(name);
  };
  const QString board = write("board.brd");
  const QString library = write("board.lib");
  Load().SetSourceKind("4");
  Load().EcadFilePath = dir_.filePath("board.PcbDoc");  // the folder the export writes into
  QFile(Load().EcadFilePath).open(QIODevice::WriteOnly);
  Load().IdfFiles = {"board.brd", board, "board.lib", library};
  const struct {
    int pair;
    QString refused;  // empty: written
  } cases[] = {{1, board}, {2, board}, {5, library}, {0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pair);
    Doubles().messages->shown.clear();
    ExportIdf(c.pair);
    const QString written =
        dir_.filePath(QString("BOARD") + Elements().IdfExtensionPairs[0][c.pair]);
    if (c.refused.isEmpty()) {
      EXPECT_TRUE(Doubles().messages->shown.isEmpty());
      EXPECT_EQ(ReadLines(written).value(0), ".HEADER");
    } else {
      ASSERT_EQ(Doubles().messages->shown.size(), 1);
      EXPECT_EQ(
          Doubles().messages->shown[0].text,
          MessageText("Файл уже загружен как исходная плата и не будет перезаписан:" + c.refused));
    }
  }
  for (const QString& source : {board, library}) {
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "source\r\n");
  }
  EXPECT_FALSE(QFile::exists(dir_.filePath("BOARD.pro")));  // nothing of a refused pair
  EXPECT_FALSE(QFile::exists(dir_.filePath("BOARD.idf")));
}

// An outline at +-1e308 thou is 5e306 mm wide once the load has shifted it to the origin: its
// numbers were written "inf", and the pair read back had no outline. Nothing is written.
TEST_F(IdfWriterTest, AnOutlineTooLargeToWriteIsRefusedAndNothingIsWritten) {
  auto write = [&](const QString& name, const QByteArray& text) {
    QFile f(dir_.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return dir_.filePath(name);
  };
  const QString board = write(
      "big.emn",
      ".HEADER\r\nBOARD_FILE 3.0 \"x\" 2024/01/01.00:00:00 1\r\n\"big\" THOU\r\n.END_HEADER\r\n"
      ".BOARD_OUTLINE UNOWNED\r\n62.0\r\n0 -1e308 -1e308 0.0\r\n0 1e308 -1e308 0.0\r\n"
      "0 1e308 1e308 0.0\r\n0 -1e308 1e308 0.0\r\n0 -1e308 -1e308 0.0\r\n.END_BOARD_OUTLINE\r\n"
      ".PLACEMENT\r\n.END_PLACEMENT\r\n");
  const QString library = write(
      "big.emp", ".HEADER\r\nLIBRARY_FILE 3.0 \"x\" 2024/01/01.00:00:00 1\r\n.END_HEADER\r\n");
  ElementSwitches all;
  all.fill(true);
  ReadIdfPair(board, library, all, Board(), LoadContext());
  ASSERT_EQ(Board().BoardLAC.size(), 4u);
  // Joined with a tolerance as wide as the board, its sides shrink to points: the load says it
  // got no outline, and the model keeps what it read.
  ASSERT_EQ(ShownMessages().size(), 1);
  EXPECT_TRUE(ShownMessages()[0].contains(QStringLiteral("Не удалось получить профиль ПП")));
  Doubles().messages->shown.clear();
  ExportIdf(0);
  EXPECT_EQ(ShownMessages(),
            QStringList{MessageText(QString::fromUtf16(kIdfOutlineNotNumbersMessage))});
  EXPECT_FALSE(QFile::exists(dir_.filePath("PLATA_1.emn")));
  EXPECT_FALSE(QFile::exists(dir_.filePath("PLATA_1.emp")));
}

// A component at 1e308 mm and a track with an end that is no number were written as "inf" and
// "nan" and the export said nothing. Each is named and left out; the rest of the board is written
// and reads back.
TEST_F(IdfWriterTest, ItemsWithNumbersThatCannotBeWrittenAreNamedAndLeftOut) {
  GiveTheBoardAnOutline();
  BoardModel& b = Board();
  EntityArray body;
  AddCircleToArray(body, 0, 0, 1, 0, 0, "", 0);
  for (const auto& [refDes, x] : {std::pair{"R1", 5.0}, {"R2", 1e308}}) {
    ComponentPtr c = Comp(b.CompsTop, 1, refDes, "RES", int(b.CompsTop.size()));
    c->SetContourLib(body);
    c->Pad1X = x;
  }
  double w = 0.2;
  AddLineToArray(b.WiresTop, 1, 1, 5, 1, 1, w, "GND", 0, false);
  auto nan = std::make_shared<clsEntity>();
  nan->SignSide = 1;
  nan->SetLineWidth(0.2);
  nan->Xs = 1;
  nan->Ys = 2;
  nan->Xe = std::nan("");
  nan->Ye = 2;
  b.WiresTop.push_back(nan);
  for (const char* unit : {"MM", "THOU"}) {
    SCOPED_TRACE(unit);
    Doubles().messages->shown.clear();
    IdfWriteSettings settings = IdfWriteSettingsOfProgram();
    settings.exportUnit = unit;
    EXPECT_FALSE(ExportIdfBesideDesign(b, Load().EcadFilePath, {}, Elements().IdfExtensionPairs,
                                       IdfWriteOptionsOfLoad(0), settings));
    EXPECT_EQ(ShownMessages(),
              QStringList{MessageText(QString::fromUtf16(kIdfRefusedItemsMessage) +
                                      "\r\nПроводник id " + nan->ItemId + "\r\nКомпонент R2")});
    const QString boardFile = dir_.filePath("PLATA_1.emn"),
                  libraryFile = dir_.filePath("PLATA_1.emp");
    for (const QString& file : {boardFile, libraryFile}) {
      const QString text = ReadLines(file).join('\n').toLower();
      EXPECT_FALSE(text.contains("inf") || text.contains("nan")) << file.toStdString();
    }
    BoardModel back;
    ElementSwitches all;
    all.fill(true);
    ReadIdfPair(boardFile, libraryFile, all, back, LoadContext());
    ASSERT_EQ(back.CompsTop.size(), 1u);
    EXPECT_EQ(back.CompsTop[0]->RefDes, "R1");
    EXPECT_EQ(back.WiresTop.size(), 1u);
  }
}

TEST_F(IdfWriterTest, ExportingTwiceReplacesBothFiles) {
  GiveTheBoardAnOutline();
  ExportIdf(0);
  Comp(Board().CompsTop, 1, "R1", "RES", 0);
  ExportIdf(0);
  EXPECT_TRUE(ReadLines(dir_.filePath("PLATA_1.emn")).contains("TopComp0 RES R1"));
  EXPECT_EQ(ReadLines(dir_.filePath("PLATA_1.emp")).count(".ELECTRICAL"), 1);
}

}  // namespace

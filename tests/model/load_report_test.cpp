#include "model/load_report.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cerrno>

#include "common/test_support.h"
#include "platform/file_write.h"
#include "shell/app_state.h"
#include "shell/load_context.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/sinks.h"

namespace {

class LoadReportTest : public ::testing::Test {
 protected:
  void SetUp() override { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
  void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

}  // namespace

TEST_F(LoadReportTest, AppendTextLineSeparatesOnlyNonEmptyAccumulators) {
  QString a, b;
  AppendTextLine("R1", a, "", b);
  EXPECT_EQ(a, "R1");
  EXPECT_EQ(b, "");
  AppendTextLine("R2", a, "", b);
  EXPECT_EQ(a, "R1\r\nR2");
  EXPECT_EQ(b, "");
  AppendTextLine("R3", a, "id3", b);
  EXPECT_EQ(a, "R1\r\nR2\r\nR3");
  EXPECT_EQ(b, "id3");
}

TEST_F(LoadReportTest, StatisticsTotalsAndRowsWhileMainWindowLoads) {
  RecordingStatistics stat;
  LoadContext ctx;
  double areaTotal = 0, massTotal = 0;
  int noMass = 0;
  double area = 0, defArea = 12.4, mass = 0;
  // No window follows the load: totals move, rows stay.
  UpdateBoardStatistics(ctx, area, areaTotal, defArea, mass, massTotal, noMass, 1);
  EXPECT_DOUBLE_EQ(areaTotal, 12.4);
  EXPECT_EQ(noMass, 1);
  EXPECT_TRUE(stat.writes.isEmpty());

  ctx.statistics = &stat;
  UpdateBoardStatistics(ctx, area, areaTotal, defArea, mass, massTotal, noMass, 2);
  double area3 = 5.5, mass3 = 3.6;
  UpdateBoardStatistics(ctx, area3, areaTotal, defArea, mass3, massTotal, noMass, 3);
  using W = QPair<QString, QString>;
  const QList<W> expected = {W{"compscount", "2"}, W{"compsarea", "25"}, W{"compsmass0", "2"},
                             W{"compscount", "3"}, W{"compsarea", "30"}, W{"compsmass", "4"}};
  EXPECT_EQ(stat.writes, expected);
  EXPECT_DOUBLE_EQ(massTotal, 3.6);
}

TEST_F(LoadReportTest, ReportFileNameIsSafeWhateverTheDateFormat) {
  EXPECT_EQ(LoadReportFileName("C:\\Boards\\main.PcbDoc", "11.12.2026 3:26:01"),
            "C:\\Boards\\main_11.12.2026_3.26.01.log");
  EXPECT_EQ(LoadReportFileName("/boards/main.v2.PcbDoc", "12/11/2026 3:26:01 AM"),
            "/boards/main.v2_12.11.2026_3.26.01_AM.log");
  // A design name without extension keeps its whole name (the folder's dot is no extension).
  EXPECT_EQ(LoadReportFileName("/boards.d/main", "1.1.2026 1:02:03"),
            "/boards.d/main_1.1.2026_1.02.03.log");
}

TEST_F(LoadReportTest, DefaultDateTimeTextUsesShortDateAndLongTime) {
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  const QString text = DefaultDateTimeText(QDateTime(QDate(2026, 12, 11), QTime(3, 26, 1)));
  EXPECT_TRUE(text.startsWith("11.12.2026 ")) << text.toStdString();
  EXPECT_TRUE(text.endsWith("3:26:01")) << text.toStdString();
}

TEST_F(LoadReportTest, ReportLinesHaveHeaderAndOneSectionPerList) {
  const QStringList lines = LoadReportLines("2.1.5", "main.PcbDoc", "11.12.2026 3:26:01",
                                            "R1\r\nR2", "", "\r\nX = 1.0\r\nY = 2.0\r\n");
  const QStringList expected = {"Velmora\t2.1.5",
                                "Отчет о загрузке файла\tmain.PcbDoc",
                                "Дата\t\t\t11.12.2026 3:26:01",
                                "",
                                "Компоненты, геометрия которых не найдена:",
                                "R1",
                                "R2",
                                "Проводники, лежащие внутри других проводников.",
                                "Координаты одного конца, мм:",
                                "",
                                "X = 1.0",
                                "Y = 2.0",
                                ""};
  EXPECT_EQ(lines, expected);
  const QStringList vias = LoadReportLines("1", "b", "d", "", "\r\nX = 3.0\r\nY = 4.0\r\n", "");
  EXPECT_EQ(vias.mid(4, 2),
            (QStringList{"Координаты совпадающих перех. отв., мм:",
                         "(относительно левого нижнего угла габаритного прямоугольника платы)"}));
}

TEST_F(LoadReportTest, MessageTextsPerNonEmptyList) {
  EXPECT_TRUE(LoadReportMessages("", "", "").isEmpty());
  const QStringList texts = LoadReportMessages("R1", "", "L");
  ASSERT_EQ(texts.size(), 2);
  EXPECT_EQ(texts[0], "Компоненты, геометрия\r\nкоторых не найдена:\r\nR1\r\n");
  EXPECT_EQ(texts[1],
            "Проводники, лежащие\r\nвнутри других проводников.\r\nКоординаты одного конца, "
            "мм:\r\nL\r\n");
  EXPECT_EQ(LoadReportMessages("", "V", "")[0],
            "Координаты совпадающих\r\nперех. отв., мм:\r\nV\r\n");
}

namespace {

QStringList Shown() {
  QStringList texts;
  for (const RecordedMessage& m : Doubles().messages->shown) texts << m.text;
  return texts;
}

}  // namespace

TEST_F(LoadReportTest, WritesReportFileAndShowsEachList) {
  QTemporaryDir dir;
  Settings().CreateLogFile = true;
  QString list1 = "R1\r\nC5";
  WriteLoadReport(dir.filePath("main.PcbDoc"), "main.PcbDoc", list1, "",
                  "\r\nX = 1,0\r\nY = 2,0\r\n");

  // The fake clock stands at 11.12.2026 9:05:07.
  QFile file(dir.filePath("main_11.12.2026_9.05.07.log"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly))
      << QDir(dir.path()).entryList().join(' ').toStdString();
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_EQ(text, "Velmora\t" + App().AppVersion + "\r\n" +
                      "Отчет о загрузке файла\tmain.PcbDoc\r\n"
                      "Дата\t\t\t11.12.2026 9:05:07\r\n"
                      "\r\n"
                      "Компоненты, геометрия которых не найдена:\r\nR1\r\nC5\r\n"
                      "Проводники, лежащие внутри других проводников.\r\n"
                      "Координаты одного конца, мм:\r\n\r\nX = 1,0\r\nY = 2,0\r\n\r\n");
  EXPECT_EQ(Shown(), (QStringList{MessageText(LoadReportMessages("R1\r\nC5", "", "")[0]),
                                  MessageText(LoadReportMessages("", "", "L")[0])
                                      .replace("L\r\n", "\r\nX = 1,0\r\nY = 2,0\r\n\r\n")}));
  EXPECT_EQ(Doubles().messages->shown[0].style, MsgStyle::Exclamation);
}

TEST_F(LoadReportTest, SettingOffShowsMessagesWithoutFile) {
  QTemporaryDir dir;
  Settings().CreateLogFile = false;
  QString list1 = "R1";
  WriteLoadReport(dir.filePath("main.PcbDoc"), QString(), list1, "", "");
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(Shown(),
            QStringList{MessageText("Компоненты, геометрия\r\nкоторых не найдена:\r\nR1\r\n")});
}

// The report of a load that brings its own options: the setting, the clock and the version are
// the ones given, whatever the program's are.
TEST_F(LoadReportTest, GivenOptionsDecideTheFileItsStampAndHeader) {
  QTemporaryDir dir;
  Settings().CreateLogFile = false;
  LoadReportOptions options;
  options.createLogFile = true;
  const QDateTime moment(QDate(2025, 3, 4), QTime(17, 1, 2));
  options.now = [moment] { return moment; };
  options.version = QStringLiteral("9.9.9");
  QString list1 = "R7";
  WriteLoadReport(options, dir.filePath("b.PcbDoc"), "b.PcbDoc", list1, "", "");
  const QString stamp = DefaultDateTimeText(moment);
  QFile file(LoadReportFileName(dir.filePath("b.PcbDoc"), stamp));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly))
      << QDir(dir.path()).entryList().join(' ').toStdString();
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(text.startsWith("Velmora\t9.9.9\r\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("Дата\t\t\t" + stamp + "\r\n")) << text.toStdString();
  EXPECT_NE(stamp, DefaultDateTimeText(Platform().clock->Now()));

  // Off in the options: no file, though the program's setting now asks for one.
  Settings().CreateLogFile = true;
  options.createLogFile = false;
  QTemporaryDir other;
  WriteLoadReport(options, other.filePath("b.PcbDoc"), "b.PcbDoc", list1, "", "");
  EXPECT_TRUE(QDir(other.path()).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(Shown().size(), 2);
}

TEST_F(LoadReportTest, NoFindingsWriteNothingAndShowNothing) {
  QTemporaryDir dir;
  QString empty;
  WriteLoadReport(dir.filePath("main.PcbDoc"), QString(), empty, "", "");
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(LoadReportTest, UnwritableReportStillShowsTheFindings) {
  QString list1 = "R1";
  WriteLoadReport("/nonexistent/folder/main.PcbDoc", QString(), list1, "V", "");
  const QStringList shown = Shown();
  ASSERT_EQ(shown.size(), 3);
  // The file and the system's reason.
  EXPECT_EQ(shown[0], MessageText(QStringLiteral("Не удалось записать файл отчета о загрузке:"
                                                 "/nonexistent/folder/main_11.12.2026_9.05.07.log"
                                                 "\r\n") +
                                  SystemReason(ENOENT)));
  EXPECT_EQ(shown[1], MessageText(LoadReportMessages("R1", "", "")[0]));
  EXPECT_EQ(shown[2], MessageText(LoadReportMessages("", "V", "")[0]));
}

TEST_F(LoadReportTest, SecondReportWithinOneSecondReplacesTheFirst) {
  QTemporaryDir dir;
  const QString design = dir.filePath("b.PcbDoc");
  QString first = "R1", second = "R2";
  WriteLoadReport(design, QString(), first, "", "");
  WriteLoadReport(design, QString(), second, "", "");
  const QStringList files = QDir(dir.path()).entryList(QDir::Files);
  ASSERT_EQ(files.size(), 1);
  QFile f(dir.filePath(files[0]));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(text.contains("R2"));
  EXPECT_FALSE(text.contains("R1"));
}

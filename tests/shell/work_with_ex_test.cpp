// The parts-list check against the MS Excel stand-in.

#include "shell/work_with_ex.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "common/test_support.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/messages.h"

namespace {

class PartsListCheckTest : public ::testing::Test {
 public:
  // Starts MS Excel with one active workbook of that text.
  void OpenActive(const QString& text) {
    const QString path = dir.filePath(QStringLiteral("book%1.txt").arg(++books));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    f.close();
    Doubles().excel->Run();
    Doubles().excel->OpenWorkbook(path);
  }
  QTemporaryDir dir;
  int books = 0;
};

TEST_F(PartsListCheckTest, EachWayToFindNoPartsListEndsWithItsMessage) {
  struct Case {
    const char* what;
    std::function<void(PartsListCheckTest&)> setUp;
    QStringList messages;
  };
  const QString noList = kExcelNoPartsList;
  const std::vector<Case> cases = {
      {"not running", [](PartsListCheckTest&) {}, {kExcelNotAttached}},
      {"no workbook", [](PartsListCheckTest&) { Doubles().excel->Run(); }, {kExcelNoWorkbooks}},
      {"no active workbook",
       [](PartsListCheckTest& t) {
         t.OpenActive("Поз.\t\tНаименование\tКол.\n");
         Doubles().excel->DeactivateWorkbooks();
       },
       {kExcelNoActiveWorkbook}},
      {"headers without an empty cell",
       [](PartsListCheckTest& t) {
         t.OpenActive("Поз. обозначение\tНаименование\tКол.\tПримечание\n");
       },
       {noList}},
      {"an empty header cell between named ones",
       [](PartsListCheckTest& t) {
         t.OpenActive("Формат\t\tОбозначение\tНаименование\tКол.\tПримечание\nA4\t\tX\tY\t1\n");
       },
       {}},
      {"one header holding both words counts as the designation",
       [](PartsListCheckTest& t) { t.OpenActive("Поз.\t\tОбозначение Наименование\tКол.\n"); },
       {noList}},
      {"headers in capitals",
       [](PartsListCheckTest& t) { t.OpenActive("ПОЗ.\t\tНАИМЕНОВАНИЕ\tКОЛ.\n"); },
       {}},
      {"headers in small letters",
       [](PartsListCheckTest& t) { t.OpenActive("поз.\t\tнаименование\tкол.\n"); },
       {}},
      {"an error value reads as an empty header",
       [](PartsListCheckTest& t) { t.OpenActive("Поз.\t#N/A\tНаименование\tКол.\n"); },
       {}},
      {"the used range starts below row 1 and right of column A",
       [](PartsListCheckTest& t) {
         t.OpenActive("\n\n\t\tПоз.\t\tНаименование\tКол.\n\t\tR1\t\tРезистор\t1\n");
       },
       {}},
      {"the header row is the used range's first row, not the sheet's",
       [](PartsListCheckTest& t) {
         t.OpenActive("\nПеречень элементов\nПоз.\t\tНаименование\tКол.\n");
       },
       {noList}},
      {"a single cell",
       [](PartsListCheckTest& t) { t.OpenActive("\n\tНаименование\n"); },
       {noList}},
      {"an empty sheet", [](PartsListCheckTest& t) { t.OpenActive(""); }, {noList}},
      {"a chart sheet",
       [](PartsListCheckTest& t) {
         t.OpenActive("[worksheet Лист1]\nПоз.\t\tНаименование\tКол.\n[*chart Диаграмма1]\n");
       },
       {noList}},
  };
  for (const Case& c : cases) {
    Doubles() = InstallPlatformDoubles();
    c.setUp(*this);
    const int workbooks = Doubles().excel->State().workbooks.size();
    const bool running = Doubles().excel->State().running;
    CheckExcelPartsList();
    EXPECT_EQ(ShownMessages(), c.messages) << c.what;
    for (const RecordedMessage& m : Doubles().messages->shown) EXPECT_EQ(m.style, 48) << c.what;
    // MS Excel is attached, never started, and left as it was.
    EXPECT_EQ(WorkWithEX().ExcelApp != nullptr, running) << c.what;
    EXPECT_EQ(Doubles().excel->State().startAttempts, 0) << c.what;
    EXPECT_EQ(Doubles().excel->State().writes, 0) << c.what;
    EXPECT_EQ(Doubles().excel->State().running, running) << c.what;
    EXPECT_EQ(Doubles().excel->State().workbooks.size(), workbooks) << c.what;
  }
}

TEST_F(PartsListCheckTest, EveryCheckStartsWithoutTheLinksOfTheLastOne) {
  OpenActive("Поз.\t\tНаименование\tКол.\n");
  CheckExcelPartsList();
  ASSERT_NE(WorkWithEX().ExcelWorkbook, nullptr);
  Doubles().excel->Quit();
  CheckExcelPartsList();
  EXPECT_EQ(WorkWithEX().ExcelApp, nullptr);
  EXPECT_EQ(WorkWithEX().ExcelWorkbook, nullptr);
  EXPECT_EQ(ShownMessages(), QStringList{kExcelNotAttached});
}

TEST_F(PartsListCheckTest, AWorkbookMsExcelCouldNotOpenIsNamedWithItsLine) {
  // The program's MS Excel, found through the session file of its data folder.
  const QString good = dir.filePath(QStringLiteral("good.txt"));
  const QString bad = dir.filePath(QStringLiteral("bad.txt"));
  for (const auto& [path, bytes] :
       {std::pair{good, QByteArray("Поз.\t\tНаименование\tКол.\n")},
        std::pair{bad, QByteArray("Поз.\t\tНаименование\n") + QByteArray("\x00\x01\n", 3)},
        std::pair{dir.filePath(StandInExcel::SessionFileName()), ("*" + bad + "\n").toUtf8()}}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  Platform().excel = std::make_unique<StandInExcel>(dir.path());
  CheckExcelPartsList();
  const QString failure =
      "Файл " + bad + ", строка 2 — не текст книги MS Excel (управляющие символы)";
  EXPECT_EQ(ShownMessages(), QStringList({MessageText(failure), kExcelNoWorkbooks}));
  // With a readable workbook beside it the check goes on to that one.
  QFile session(dir.filePath(StandInExcel::SessionFileName()));
  ASSERT_TRUE(session.open(QIODevice::WriteOnly));
  session.write((bad + "\n*" + good + "\n").toUtf8());
  session.close();
  Doubles().messages->shown.clear();
  CheckExcelPartsList();
  EXPECT_EQ(ShownMessages(), QStringList({MessageText(failure)}));
}

TEST_F(PartsListCheckTest, MsExcelRunningWithNoWorkbookOpenIsToldSo) {
  // The program's MS Excel with its workbooks closed: an empty session file, or one naming only a
  // workbook that is gone.
  Platform().excel = std::make_unique<StandInExcel>(dir.path());
  for (const QString& listed : {QString(), dir.filePath(QStringLiteral("gone.txt"))}) {
    QFile session(dir.filePath(StandInExcel::SessionFileName()));
    ASSERT_TRUE(session.open(QIODevice::WriteOnly));
    session.write((listed + "\n").toUtf8());
    session.close();
    Doubles().messages->shown.clear();
    CheckExcelPartsList();
    EXPECT_EQ(ShownMessages(), QStringList{kExcelNoWorkbooks}) << listed.toStdString();
    EXPECT_NE(WorkWithEX().ExcelApp, nullptr);
    EXPECT_EQ(WorkWithEX().ExcelWorkbook, nullptr);
  }
}

TEST(CellText, EmptyAndErrorValuesGiveNoTextAndNumbersTheLocaleSign) {
  App().DecimalSign = QStringLiteral(",");
  struct Case {
    QString cell, text;
  };
  const std::vector<Case> cases = {{"", ""},       {"#DIV/0!", ""}, {"#N/A", ""},
                                   {"1.5", "1,5"}, {"12", "12"},    {"Кол.", "Кол."}};
  for (const Case& c : cases)
    EXPECT_EQ(CellText(ExcelValue::FromCellText(c.cell)), c.text) << c.cell.toStdString();
  App().DecimalSign = QStringLiteral(".");
}

TEST(FindPartsListColumns, TheLastColumnOfAClassWins) {
  const ExcelRangeValue v = ExcelRangeValue::Grid(
      ExcelCells{{"Формат", "", "Наименование", "", "Формат А", "Кол.", "Наименование"}}, 0, 0, 1,
      7);
  const PartsListColumns found = FindPartsListColumns(v);
  EXPECT_EQ(found.format, 5);
  EXPECT_EQ(found.emptyHeader, 4);
  EXPECT_EQ(found.designation, 0);
  EXPECT_EQ(found.name, 7);
  EXPECT_EQ(found.quantity, 6);
}

}  // namespace

// The MS Excel stand-in: workbooks read from their text files, the used range, the session file
// by which the program finds it running, and the starts and writes it refuses.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/excel.h"

namespace {

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QString& text) {
  const QString path = dir.filePath(name);
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text.toUtf8());
  return path;
}

ExcelValue Text(const QString& t) { return ExcelValue::FromCellText(t); }

TEST(ExcelStandIn, WorkbookFilesHoldSheetsCellsAndTheActiveSheet) {
  QTemporaryDir dir;
  const QString path = WriteFile(dir, "list.txt",
                                 "loose\r\n"
                                 "[worksheet Перечень]\n"
                                 "\n"
                                 "\t\tПоз.\t\tКол.\n"
                                 "\t\tR1\t#N/A\t2.5\n"
                                 "[*worksheet Second sheet]\n"
                                 "x\n"
                                 "[chart Диаграмма 1]\n");
  const ExcelWorkbookState wb = ReadExcelWorkbookFile(path);
  ASSERT_EQ(wb.sheets.size(), 4);
  EXPECT_EQ(wb.sheets[0].name, "Лист1");
  EXPECT_EQ(wb.sheets[1].name, "Перечень");
  EXPECT_EQ(wb.sheets[2].name, "Second sheet");
  EXPECT_TRUE(wb.sheets[3].isChart);
  EXPECT_EQ(wb.activeSheet, 2);
  const ExcelValue n = Text("2.5");
  EXPECT_EQ(n.kind, ExcelValue::Kind::Number);
  EXPECT_EQ(n.number, 2.5);
  EXPECT_EQ(Text("#N/A").kind, ExcelValue::Kind::Error);
  EXPECT_EQ(Text("").kind, ExcelValue::Kind::Empty);
  EXPECT_EQ(Text("R1").kind, ExcelValue::Kind::Text);

  // The used range of "Перечень" starts at row 2, column 3.
  StandInExcel excel;
  excel.Run();
  excel.AddWorkbook(wb);
  ExcelSheetObject sheet(std::make_shared<ExcelState>(excel.State()), 0, 1);
  const ExcelRange used = sheet.UsedRange(1033);
  EXPECT_EQ(used.Row(), 2);
  EXPECT_EQ(used.Column(), 3);
  EXPECT_EQ(used.RowsCount(), 2);
  EXPECT_EQ(used.ColumnsCount(), 3);
  const ExcelRangeValue v = used.Value();
  ASSERT_FALSE(v.isSingle);
  EXPECT_EQ(v.grid[0][0], Text("Поз."));
  EXPECT_EQ(v.grid[0][1].kind, ExcelValue::Kind::Empty);
  EXPECT_EQ(v.grid[1][1].kind, ExcelValue::Kind::Error);
  EXPECT_EQ(v.grid[1][2], Text("2.5"));
}

TEST(ExcelStandIn, OneCellOrAnEmptySheetGiveOneValueAndAChartHasNoUsedRange) {
  StandInExcel excel;
  excel.Run();
  ExcelWorkbookState wb;
  wb.sheets = {ExcelSheet{"one", false, {{Text(""), Text("")}, {Text(""), Text("Итого")}}},
               ExcelSheet{"empty", false, {}}, ExcelSheet{"chart", true, {}}};
  excel.AddWorkbook(wb);
  auto state = std::make_shared<ExcelState>(excel.State());
  const ExcelRangeValue one = ExcelSheetObject(state, 0, 0).UsedRange(1033).Value();
  EXPECT_TRUE(one.isSingle);
  EXPECT_EQ(one.single, Text("Итого"));
  const ExcelRange empty = ExcelSheetObject(state, 0, 1).UsedRange(1033);
  EXPECT_EQ(empty.Row(), 1);
  EXPECT_TRUE(empty.Value().isSingle);
  EXPECT_EQ(empty.Value().single.kind, ExcelValue::Kind::Empty);
  EXPECT_FALSE(ExcelSheetObject(state, 0, 2).IsWorksheet());
  EXPECT_THROW(ExcelSheetObject(state, 0, 2).UsedRange(1033), ExcelError);
}

TEST(ExcelStandIn, ItIsFoundRunningOnlyWhileStartedAndRefusesStartsAndWrites) {
  StandInExcel excel;
  EXPECT_EQ(excel.GetObject(kExcelProgId), nullptr);
  EXPECT_EQ(excel.CreateObject(kExcelProgId), nullptr);
  EXPECT_EQ(excel.State().startAttempts, 1);
  EXPECT_FALSE(excel.State().running);

  excel.Run();
  const auto app = excel.GetObject(kExcelProgId);
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(excel.GetObject(QStringLiteral("Word.Application")), nullptr);
  EXPECT_EQ(app->WorkbooksCount(), 0);
  EXPECT_EQ(app->ActiveWorkbook(), nullptr);
  ExcelWorkbookState wb;
  wb.path = "/b/list.txt";
  wb.sheets = {ExcelSheet{"s", false, {{Text("a"), Text("b")}}}};
  excel.AddWorkbook(wb, false);
  EXPECT_EQ(app->WorkbooksCount(), 1);
  EXPECT_EQ(app->ActiveWorkbook(), nullptr);
  excel.AddWorkbook(wb, true);
  ASSERT_NE(app->ActiveWorkbook(), nullptr);
  ExcelRange range = app->ActiveWorkbook()->ActiveSheet()->UsedRange(1033);
  EXPECT_THROW(range.SetValue(ExcelRangeValue()), ExcelError);
  EXPECT_EQ(excel.State().writes, 1);
  EXPECT_EQ(range.Value().grid[0][1], Text("b"));  // unchanged

  excel.Quit();
  EXPECT_THROW(app->WorkbooksCount(), ExcelError);
  EXPECT_EQ(excel.GetObject(kExcelProgId), nullptr);
}

TEST(ExcelStandIn, TheProgramFindsItRunningWhenTheSessionFileListsWorkbooks) {
  QTemporaryDir dir;
  StandInExcel excel(dir.path());
  EXPECT_EQ(excel.GetObject(kExcelProgId), nullptr);  // no session file

  const QString a = WriteFile(dir, "a.txt", "Поз.\tНаименование\n");
  const QString b = WriteFile(dir, "b.txt", "[worksheet B]\nКол.\n");
  WriteFile(dir, StandInExcel::SessionFileName(), "\n");
  EXPECT_EQ(excel.GetObject(kExcelProgId), nullptr);  // lists nothing

  WriteFile(dir, StandInExcel::SessionFileName(), a + "\n" + dir.filePath("missing.txt") + "\n");
  auto app = excel.GetObject(kExcelProgId);
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->WorkbooksCount(), 1);
  EXPECT_EQ(app->ActiveWorkbook(), nullptr);

  WriteFile(dir, StandInExcel::SessionFileName(), a + "\n*" + b + "\n");
  app = excel.GetObject(kExcelProgId);
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->WorkbooksCount(), 2);
  ASSERT_NE(app->ActiveWorkbook(), nullptr);
  EXPECT_EQ(app->ActiveWorkbook()->FullName(), b);
  EXPECT_EQ(app->ActiveWorkbook()->ActiveSheet()->Name(), "B");
}

}  // namespace

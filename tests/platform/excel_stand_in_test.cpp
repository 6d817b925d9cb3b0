// The MS Excel stand-in: workbooks read from their text files, the used range, the session file
// by which the program finds it running, and the starts and writes it refuses.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/excel.h"

namespace {

QString WriteBytes(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  return path;
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QString& text) {
  return WriteBytes(dir, name, text.toUtf8());
}

// Every row of every sheet as its cells' texts joined by "|".
QStringList CellTexts(const ExcelWorkbookState& wb) {
  QStringList out;
  for (const ExcelSheet& sheet : wb.sheets) {
    out << QStringLiteral("[%1%2]").arg(sheet.isChart ? "chart " : "", sheet.name);
    for (int r = 0; r < sheet.cells.Rows(); ++r) {
      QStringList cells;
      for (int c = 0; c < sheet.cells.RowSize(r); ++c) {
        const ExcelValue v = sheet.cells.At(r, c);
        cells << (v.kind == ExcelValue::Kind::Number ? QString::number(v.number) : v.text);
      }
      out << cells.join('|');
    }
  }
  return out;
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
  EXPECT_EQ(v.At(0, 0), Text("Поз."));
  EXPECT_EQ(v.At(0, 1).kind, ExcelValue::Kind::Empty);
  EXPECT_EQ(v.At(1, 1).kind, ExcelValue::Kind::Error);
  EXPECT_EQ(v.At(1, 2), Text("2.5"));
}

TEST(ExcelStandIn, ReadsAWorkbookAsAPersonWritesItInAnEditor) {
  QTemporaryDir dir;
  const QString plain = QStringLiteral("[*worksheet Перечень]\nПоз.\t\tКол.\nR1\tРезистор\t2.5\n");
  const ExcelWorkbookState expected = ReadExcelWorkbookFile(WriteFile(dir, "plain.txt", plain));
  // CP1251 "Перечень", "Поз.", "Кол.", "Резистор".
  const QByteArray cp1251 =
      "[*worksheet \xCF\xE5\xF0\xE5\xF7\xE5\xED\xFC]\r\n\xCF\xEE\xE7.\t\t\xCA\xEE\xEB.\r\n"
      "R1\t\xD0\xE5\xE7\xE8\xF1\xF2\xEE\xF0\t2.5\r\n";
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"byte-order mark", "\xEF\xBB\xBF" + plain.toUtf8()},
      {"CR LF", plain.toUtf8().replace("\n", "\r\n")},
      {"no line end at the end", plain.toUtf8().chopped(1)},
      {"blanks and tabs after the header and the cells",
       QString(plain).replace("]\n", "] \t\n").replace("2.5\n", "2.5  \t\t\n").toUtf8()},
      {"Windows-1251", cp1251},
  };
  for (const auto& c : cases) {
    const ExcelWorkbookState wb = ReadExcelWorkbookFile(WriteBytes(dir, "book.txt", c.bytes));
    EXPECT_EQ(CellTexts(wb), CellTexts(expected)) << c.what;
    EXPECT_EQ(wb.activeSheet, 0) << c.what;
  }
  EXPECT_EQ(CellTexts(expected), QStringList({"[Перечень]", "Поз.||Кол.", "R1|Резистор|2.5"}));
}

TEST(ExcelStandIn, RefusesWhatIsNoTextWorkbookNamingTheFileAndTheLine) {
  QTemporaryDir dir;
  QByteArray wide = "[worksheet A]\nx";
  wide += QByteArray(kExcelMaxColumns, '\t') + "y\n";
  QByteArray tall = "[worksheet A]\n";
  tall += QByteArray(kExcelMaxRows, '\n') + "z\n";
  const struct {
    const char* what;
    QByteArray bytes;
    QString message;  // after the path
  } cases[] = {
      {"a binary workbook", QByteArray("PK\x03\x04\x14\x00\x06\x00", 8) + "\nmore",
       ", строка 1 — не текст книги MS Excel (управляющие символы)"},
      {"a control byte in a cell", QByteArray("a\tb\n\n[worksheet B]\nc\x01\n"),
       ", строка 4 — не текст книги MS Excel (управляющие символы)"},
      {"more columns than a sheet has", wide, ", строка 2 — в строке больше 16384 столбцов"},
      {"more rows than a sheet has", tall, ", строка 1048578 — на листе больше 1048576 строк"},
  };
  for (const auto& c : cases) {
    const QString path = WriteBytes(dir, "book.txt", c.bytes);
    try {
      ReadExcelWorkbookFile(path);
      ADD_FAILURE() << c.what << ": read";
    } catch (const ExcelError& e) {
      EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Файл ") + path + c.message) << c.what;
    }
  }
  // Exactly as many columns as a sheet has are read.
  wide = "x" + QByteArray(kExcelMaxColumns - 1, '\t') + "y\n";
  EXPECT_EQ(ReadExcelWorkbookFile(WriteBytes(dir, "book.txt", wide)).sheets[0].cells.RowSize(0),
            kExcelMaxColumns);
  // Numbers a sheet cannot hold stay text.
  for (const char* t : {"nan", "inf", "-inf", "1e999"})
    EXPECT_EQ(Text(t).kind, ExcelValue::Kind::Text) << t;
}

TEST(ExcelStandIn, AWideSparseUsedRangeTakesTheRoomOfWhatTheSheetHolds) {
  // Many rows and one cell far to the right: the used range spans rows times columns, its value
  // only the cells the sheet holds.
  constexpr int kRows = 2000, kColumn = 2000;
  QByteArray bytes = "Поз.\tКол.\n";
  for (int r = 1; r < kRows - 1; ++r) bytes += QByteArray::number(r) + "\n";
  bytes += QByteArray(kColumn - 1, '\t') + "far\n";
  QTemporaryDir dir;
  StandInExcel excel;
  excel.Run();
  excel.OpenWorkbook(WriteBytes(dir, "wide.txt", bytes));
  const ExcelRange used =
      excel.GetObject(kExcelProgId)->ActiveWorkbook()->ActiveSheet()->UsedRange(1033);
  EXPECT_EQ(used.RowsCount(), kRows);
  EXPECT_EQ(used.ColumnsCount(), kColumn);
  const ExcelRangeValue v = used.Value();
  EXPECT_EQ(v.Rows(), kRows);
  EXPECT_EQ(v.Columns(), kColumn);
  EXPECT_EQ(v.At(0, 1), Text("Кол."));
  EXPECT_EQ(v.At(7, 0), Text("7"));
  EXPECT_EQ(v.At(7, kColumn - 1).kind, ExcelValue::Kind::Empty);
  EXPECT_EQ(v.At(kRows - 1, kColumn - 1), Text("far"));
  EXPECT_EQ(v.At(kRows, 0).kind, ExcelValue::Kind::Empty);
  EXPECT_LE(v.Cells().CellCount(), 2 * kRows + kColumn);
}

TEST(ExcelStandIn, OneCellOrAnEmptySheetGiveOneValueAndAChartHasNoUsedRange) {
  StandInExcel excel;
  excel.Run();
  ExcelWorkbookState wb;
  wb.sheets = {ExcelSheet{"one", false, ExcelCells{{"", ""}, {"", "Итого"}}},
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
  wb.sheets = {ExcelSheet{"s", false, ExcelCells{{"a", "b"}}}};
  excel.AddWorkbook(wb, false);
  EXPECT_EQ(app->WorkbooksCount(), 1);
  EXPECT_EQ(app->ActiveWorkbook(), nullptr);
  excel.AddWorkbook(wb, true);
  ASSERT_NE(app->ActiveWorkbook(), nullptr);
  ExcelRange range = app->ActiveWorkbook()->ActiveSheet()->UsedRange(1033);
  EXPECT_THROW(range.SetValue(ExcelRangeValue()), ExcelError);
  EXPECT_EQ(excel.State().writes, 1);
  EXPECT_EQ(range.Value().At(0, 1), Text("b"));  // unchanged

  excel.Quit();
  EXPECT_THROW(app->WorkbooksCount(), ExcelError);
  EXPECT_EQ(excel.GetObject(kExcelProgId), nullptr);
}

TEST(ExcelStandIn, TheProgramFindsItRunningWhileTheSessionFileIsThere) {
  QTemporaryDir dir;
  StandInExcel excel(dir.path());
  EXPECT_EQ(excel.GetObject(kExcelProgId), nullptr);  // no session file

  const QString a = WriteFile(dir, "a.txt", "Поз.\tНаименование\n");
  const QString b = WriteFile(dir, "b.txt", "[worksheet B]\nКол.\n");
  const QString broken = WriteBytes(dir, "broken.xlsx", QByteArray("PK\x03\x04", 4));
  // MS Excel runs with every workbook closed: the file is there and lists nothing, or only
  // workbooks that are gone.
  for (const QString& listed : {QString(), dir.filePath("gone.txt")}) {
    WriteFile(dir, StandInExcel::SessionFileName(), listed + "\n");
    auto empty = excel.GetObject(kExcelProgId);
    ASSERT_NE(empty, nullptr) << listed.toStdString();
    EXPECT_EQ(empty->WorkbooksCount(), 0);
    EXPECT_EQ(empty->ActiveWorkbook(), nullptr);
  }
  QFile::remove(dir.filePath(StandInExcel::SessionFileName()));
  EXPECT_EQ(excel.GetObject(kExcelProgId), nullptr) << "MS Excel has ended";

  // A workbook it cannot read is not opened; MS Excel keeps its complaint for the program.
  WriteFile(dir, StandInExcel::SessionFileName(), "*" + broken + "\n");
  auto withBroken = excel.GetObject(kExcelProgId);
  ASSERT_NE(withBroken, nullptr);
  EXPECT_EQ(withBroken->WorkbooksCount(), 0);
  EXPECT_EQ(
      excel.TakeOpenFailures(),
      QStringList("Файл " + broken + ", строка 1 — не текст книги MS Excel (управляющие символы)"));
  EXPECT_TRUE(excel.TakeOpenFailures().isEmpty());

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

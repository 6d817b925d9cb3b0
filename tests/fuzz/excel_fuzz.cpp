// The Excel stand-in's workbook reader and used range: whatever the bytes, a workbook is read or
// refused with a message naming the file; the used range of each worksheet spans every filled
// cell, its value gives each cell as the sheet holds it, and the value makes no cells of its own
// (a sheet of a few far-apart cells never builds rows times columns).
// Seeds: tests/fuzz/seeds/excel

#include "fuzz_support.h"
#include "platform/excel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzPlatform();
  const QString path = QStringLiteral("/fuzz/Перечень.xls");
  ExcelWorkbookState workbook;
  try {
    workbook = ParseExcelWorkbook(FuzzBytes(data, size), path);
  } catch (const ExcelError& e) {
    FuzzCheck(QString::fromUtf8(e.what()).contains(path), "a refused workbook is named");
    return 0;
  }
  FuzzCheck(!workbook.sheets.isEmpty(), "a workbook read has a sheet");
  StandInExcel excel;
  excel.Run();
  excel.AddWorkbook(workbook);
  auto sheetObject = excel.GetObject(kExcelProgId)->ActiveWorkbook()->ActiveSheet();
  FuzzCheck(sheetObject != nullptr, "a workbook read has an active sheet");
  const ExcelSheet& sheet = workbook.sheets[workbook.activeSheet];
  if (sheet.isChart) return 0;
  const ExcelRange range = sheetObject->UsedRange(1049);
  const ExcelRangeValue value = range.Value();
  FuzzCheck(value.Rows() == range.RowsCount() && value.Columns() == range.ColumnsCount(),
            "the used range's value has the range's size");
  FuzzCheck(value.isSingle || value.Cells().CellCount() == sheet.cells.CellCount(),
            "the used range's value refers to the sheet's cells, making none of its own");
  for (int r = 0; r < sheet.cells.Rows(); ++r) {
    for (int c = 0; c < sheet.cells.RowSize(r); ++c) {
      const ExcelValue cell = sheet.cells.At(r, c);
      const int row = r - (range.Row() - 1), column = c - (range.Column() - 1);
      const bool inside =
          row >= 0 && row < range.RowsCount() && column >= 0 && column < range.ColumnsCount();
      if (cell.kind != ExcelValue::Kind::Empty)
        FuzzCheck(inside, "every filled cell lies in the used range");
      if (!inside) continue;
      const ExcelValue got = value.isSingle ? value.single : value.At(row, column);
      FuzzCheck(got == cell, "the used range gives each cell as the sheet holds it");
    }
  }
  return 0;
}

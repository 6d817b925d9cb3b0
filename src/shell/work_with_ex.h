#pragma once
// The parts-list check in MS Excel: attaches to a running MS Excel (never starts one) and looks
// in the first row of the used range of the active sheet of the active workbook for the column
// headers of a parts list. Missing headers are reported; present ones end the check silently.
// Nothing is read beyond the header row and nothing is changed, in MS Excel or in the program.

#include <QString>
#include <memory>

#include "platform/excel.h"

// The attached MS Excel and its active workbook: emptied at the start of every check and left
// as the check found them.
struct ExcelLinks {
  std::shared_ptr<ExcelApplication> ExcelApp;
  std::shared_ptr<ExcelWorkbookObject> ExcelWorkbook;
};
ExcelLinks& WorkWithEX();

// The check of the main window's command "Загрузить БПО из активного файла MS Excel".
void CheckExcelPartsList();

// The text of one cell value: empty for an empty cell or an error value, else the value as text
// (a number with the locale's decimal sign).
QString CellText(const ExcelValue& value);

// The header columns found in the first row (1-based; 0 = not found). A later column of a class
// replaces an earlier one.
struct PartsListColumns {
  int format = 0;       // "Формат"
  int emptyHeader = 0;  // a cell without a header
  int designation = 0;  // "Обозначение"
  int name = 0;         // "Наименование"
  int quantity = 0;     // "Кол."
};
PartsListColumns FindPartsListColumns(const ExcelRangeValue& values);

inline const QString kExcelNotAttached = QStringLiteral("Не удалось подключиться к MS Excel");
inline const QString kExcelNoWorkbooks = QStringLiteral("Загруженные файлы MS Excel не обнаружены");
inline const QString kExcelNoActiveWorkbook =
    QStringLiteral("Не удалось обнаружить активный файл MS Excel");
inline const QString kExcelNoPartsList = QStringLiteral("Документ с элеметами схемы не обнаружен");

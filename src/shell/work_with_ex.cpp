#include "shell/work_with_ex.h"

#include "platform/platform.h"
#include "shell/messages.h"
#include "shell/vb.h"

ExcelLinks& WorkWithEX() {
  static ExcelLinks links;
  return links;
}

QString CellText(const ExcelValue& value) {
  switch (value.kind) {
    case ExcelValue::Kind::Text:
      return value.text;
    case ExcelValue::Kind::Number:
      return NumText(value.number);
    case ExcelValue::Kind::Empty:
    case ExcelValue::Kind::Error:
      break;
  }
  return QString();
}

PartsListColumns FindPartsListColumns(const ExcelRangeValue& values) {
  PartsListColumns found;
  // A single value has no header row.
  if (values.isSingle || values.Rows() == 0) return found;
  const int columns = values.Columns();
  for (int c = 1; c <= columns; ++c) {
    const QString h = CellText(values.At(0, c - 1));
    auto has = [&h](const QString& word) { return h.contains(word, Qt::CaseInsensitive); };
    if (has(QStringLiteral("Формат")))
      found.format = c;
    else if (h.isEmpty())
      found.emptyHeader = c;
    else if (has(QStringLiteral("Обозначение")))
      found.designation = c;
    else if (has(QStringLiteral("Наименование")))
      found.name = c;
    else if (has(QStringLiteral("Кол.")))
      found.quantity = c;
  }
  return found;
}

void CheckExcelPartsList() {
  ExcelLinks& links = WorkWithEX();
  links.ExcelApp.reset();
  links.ExcelWorkbook.reset();
  // Every automation failure from here on ends in the check's own messages.
  try {
    links.ExcelApp = Platform().excel->GetObject(kExcelProgId);
  } catch (const std::exception&) {
    links.ExcelApp.reset();
  }
  // A workbook MS Excel could not open is named with its fault before the check goes on
  // without it.
  for (const QString& failure : Platform().excel->TakeOpenFailures()) MsgExclamation(failure);
  if (!links.ExcelApp) {
    MsgExclamation(kExcelNotAttached);
    return;
  }
  ExcelRangeValue values;
  try {
    if (links.ExcelApp->WorkbooksCount() == 0) {
      MsgExclamation(kExcelNoWorkbooks);
      return;
    }
    links.ExcelWorkbook = links.ExcelApp->ActiveWorkbook();
    if (!links.ExcelWorkbook) {
      MsgExclamation(kExcelNoActiveWorkbook);
      return;
    }
    if (const auto sheet = links.ExcelWorkbook->ActiveSheet())
      values = sheet->UsedRange(1033).Value();
  } catch (const std::exception&) {
    // A sheet without a used range (a chart) reads as an empty sheet.
    values = ExcelRangeValue();
  }
  const PartsListColumns found = FindPartsListColumns(values);
  if (found.emptyHeader == 0 || found.name == 0 || found.quantity == 0)
    MsgExclamation(kExcelNoPartsList);
}

#include "platform/excel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/text_codec.h"

ExcelValue ExcelValue::FromCellText(const QString& cell) {
  static const QStringList kErrors = {QStringLiteral("#NULL!"),  QStringLiteral("#DIV/0!"),
                                      QStringLiteral("#VALUE!"), QStringLiteral("#REF!"),
                                      QStringLiteral("#NAME?"),  QStringLiteral("#NUM!"),
                                      QStringLiteral("#N/A")};
  ExcelValue v;
  if (cell.isEmpty()) return v;
  if (kErrors.contains(cell)) {
    v.kind = Kind::Error;
    v.text = cell;
    return v;
  }
  bool ok = false;
  const double n = cell.trimmed().toDouble(&ok);
  // "nan" and "inf" convert, but a sheet holds them as text.
  if (ok && std::isfinite(n) && !cell.trimmed().isEmpty()) {
    v.kind = Kind::Number;
    v.number = n;
    return v;
  }
  v.kind = Kind::Text;
  v.text = cell;
  return v;
}

int ExcelRangeValue::Columns() const {
  if (isSingle) return 1;
  int widest = width;
  for (const QVector<ExcelValue>& row : grid) widest = std::max(widest, int(row.size()));
  return widest;
}

const ExcelValue& ExcelRangeValue::At(int row, int column) const {
  static const ExcelValue kEmpty;
  if (isSingle) return row == 0 && column == 0 ? single : kEmpty;
  if (row < 0 || row >= grid.size()) return kEmpty;
  const QVector<ExcelValue>& r = grid[row];
  return column >= 0 && column < r.size() ? r[column] : kEmpty;
}

// --- Objects handed out --------------------------------------------------------------------

namespace {

const ExcelSheet& SheetOf(const ExcelState& state, int workbook, int sheet) {
  if (workbook < 0 || workbook >= state.workbooks.size())
    throw ExcelError("The workbook is no longer open");
  const ExcelWorkbookState& wb = state.workbooks[workbook];
  if (sheet < 0 || sheet >= wb.sheets.size()) throw ExcelError("The sheet no longer exists");
  return wb.sheets[sheet];
}

ExcelValue CellAt(const ExcelSheet& sheet, int row, int column) {
  if (row < 0 || row >= sheet.cells.size()) return {};
  const QVector<ExcelValue>& r = sheet.cells[row];
  if (column < 0 || column >= r.size()) return {};
  return r[column];
}

void RequireRunning(const ExcelState& state) {
  if (!state.running) throw ExcelError("MS Excel is not running");
}

}  // namespace

ExcelRange::ExcelRange(std::shared_ptr<ExcelState> state, int workbook, int sheet, int firstRow,
                       int firstColumn, int rows, int columns)
    : state_(std::move(state)),
      workbook_(workbook),
      sheet_(sheet),
      firstRow_(firstRow),
      firstColumn_(firstColumn),
      rows_(rows),
      columns_(columns) {}

ExcelRangeValue ExcelRange::Value() const {
  RequireRunning(*state_);
  const ExcelSheet& sheet = SheetOf(*state_, workbook_, sheet_);
  ExcelRangeValue v;
  if (rows_ == 1 && columns_ == 1) {
    v.single = CellAt(sheet, firstRow_ - 1, firstColumn_ - 1);
    return v;
  }
  v.isSingle = false;
  v.width = columns_;
  v.grid.resize(rows_);
  for (int r = 0; r < rows_; ++r) {
    const int sheetRow = firstRow_ - 1 + r;
    if (sheetRow < 0 || sheetRow >= sheet.cells.size()) continue;
    const QVector<ExcelValue>& cells = sheet.cells[sheetRow];
    // Only the row's cells up to its last filled one inside the range are copied.
    const int from = std::max(firstColumn_ - 1, 0);
    int to = std::min(int(cells.size()), firstColumn_ - 1 + columns_);
    while (to > from && cells[to - 1].kind == ExcelValue::Kind::Empty) --to;
    if (to > from) v.grid[r] = cells.mid(from, to - from);
  }
  return v;
}

void ExcelRange::SetValue(const ExcelRangeValue&) {
  ++state_->writes;
  throw ExcelError("The workbook is read-only for this program");
}

ExcelSheetObject::ExcelSheetObject(std::shared_ptr<ExcelState> state, int workbook, int sheet)
    : state_(std::move(state)), workbook_(workbook), sheet_(sheet) {}

QString ExcelSheetObject::Name() const { return SheetOf(*state_, workbook_, sheet_).name; }

bool ExcelSheetObject::IsWorksheet() const { return !SheetOf(*state_, workbook_, sheet_).isChart; }

ExcelRange ExcelSheetObject::UsedRange(int) const {
  RequireRunning(*state_);
  const ExcelSheet& sheet = SheetOf(*state_, workbook_, sheet_);
  if (sheet.isChart) throw ExcelError("A chart sheet has no used range");
  int top = -1, bottom = -1, left = -1, right = -1;
  for (int r = 0; r < sheet.cells.size(); ++r) {
    for (int c = 0; c < sheet.cells[r].size(); ++c) {
      if (sheet.cells[r][c].kind == ExcelValue::Kind::Empty) continue;
      if (top < 0) top = r;
      bottom = r;
      left = left < 0 ? c : std::min(left, c);
      right = std::max(right, c);
    }
  }
  if (top < 0) return ExcelRange(state_, workbook_, sheet_, 1, 1, 1, 1);
  return ExcelRange(state_, workbook_, sheet_, top + 1, left + 1, bottom - top + 1,
                    right - left + 1);
}

ExcelWorkbookObject::ExcelWorkbookObject(std::shared_ptr<ExcelState> state, int workbook)
    : state_(std::move(state)), workbook_(workbook) {}

QString ExcelWorkbookObject::FullName() const {
  if (workbook_ < 0 || workbook_ >= state_->workbooks.size())
    throw ExcelError("The workbook is no longer open");
  return state_->workbooks[workbook_].path;
}

std::shared_ptr<ExcelSheetObject> ExcelWorkbookObject::ActiveSheet() const {
  RequireRunning(*state_);
  if (workbook_ < 0 || workbook_ >= state_->workbooks.size())
    throw ExcelError("The workbook is no longer open");
  const ExcelWorkbookState& wb = state_->workbooks[workbook_];
  if (wb.activeSheet < 0 || wb.activeSheet >= wb.sheets.size()) return nullptr;
  return std::make_shared<ExcelSheetObject>(state_, workbook_, wb.activeSheet);
}

ExcelApplication::ExcelApplication(std::shared_ptr<ExcelState> state) : state_(std::move(state)) {}

int ExcelApplication::WorkbooksCount() const {
  RequireRunning(*state_);
  return state_->workbooks.size();
}

std::shared_ptr<ExcelWorkbookObject> ExcelApplication::ActiveWorkbook() const {
  RequireRunning(*state_);
  const int i = state_->activeWorkbook;
  if (i < 0 || i >= state_->workbooks.size()) return nullptr;
  return std::make_shared<ExcelWorkbookObject>(state_, i);
}

// --- Workbook files -------------------------------------------------------------------------

namespace {

// The text of a refusal (UTF-8, as every ExcelError text).
std::string WorkbookError(const QString& path, int line, const QString& why) {
  const QString text = line <= 0
                           ? QStringLiteral("Файл %1 — %2").arg(path, why)
                           : QStringLiteral("Файл %1, строка %2 — %3").arg(path).arg(line).arg(why);
  return text.toStdString();
}

// A control character other than tab, CR and LF has no place in a text a person writes; it is
// what a binary workbook (.xls, .xlsx) is full of.
bool HasControlCharacter(QStringView line) {
  for (QChar c : line)
    if (c.unicode() < 0x20 && c != QLatin1Char('\t')) return true;
  return false;
}

}  // namespace

ExcelWorkbookState ParseExcelWorkbook(const QByteArray& bytes, const QString& path) {
  const QString text = DecodeText(bytes).text;
  static const QRegularExpression kHeader(QStringLiteral("^\\[(\\*?)(worksheet|chart) (.*)\\]$"));
  ExcelWorkbookState wb;
  wb.path = path;
  int marked = -1;
  const QStringView all(text);
  qsizetype start = 0;
  int lineNumber = 0;
  while (start < all.size()) {
    qsizetype end = all.indexOf(QLatin1Char('\n'), start);
    if (end < 0) end = all.size();
    QStringView line = all.sliced(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    // Blanks and tabs at the end of a line are what an editor leaves behind: they fill no cell.
    while (!line.isEmpty() && (line.back() == QLatin1Char(' ') || line.back() == QLatin1Char('\t')))
      line.chop(1);
    if (HasControlCharacter(line))
      throw ExcelError(WorkbookError(
          path, lineNumber, QStringLiteral("не текст книги MS Excel (управляющие символы)")));
    const QRegularExpressionMatch m = kHeader.match(line);
    if (m.hasMatch()) {
      ExcelSheet sheet;
      sheet.name = m.captured(3);
      sheet.isChart = m.captured(2) == QStringLiteral("chart");
      if (!m.captured(1).isEmpty()) marked = wb.sheets.size();
      wb.sheets.push_back(sheet);
      continue;
    }
    if (wb.sheets.isEmpty()) wb.sheets.push_back(ExcelSheet{QStringLiteral("Лист1"), false, {}});
    ExcelSheet& sheet = wb.sheets.last();
    if (sheet.cells.size() >= kExcelMaxRows)
      throw ExcelError(WorkbookError(
          path, lineNumber, QStringLiteral("на листе больше %1 строк").arg(kExcelMaxRows)));
    if (line.count(QLatin1Char('\t')) >= kExcelMaxColumns)
      throw ExcelError(WorkbookError(
          path, lineNumber, QStringLiteral("в строке больше %1 столбцов").arg(kExcelMaxColumns)));
    QVector<ExcelValue> row;
    if (!line.isEmpty())
      for (QStringView cell : line.split(QLatin1Char('\t')))
        row.push_back(ExcelValue::FromCellText(cell.toString()));
    sheet.cells.push_back(std::move(row));
  }
  if (wb.sheets.isEmpty()) wb.sheets.push_back(ExcelSheet{QStringLiteral("Лист1"), false, {}});
  wb.activeSheet = marked >= 0 ? marked : 0;
  return wb;
}

ExcelWorkbookState ReadExcelWorkbookFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw ExcelError(WorkbookError(path, 0, QStringLiteral("файл не открывается")));
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError)
    throw ExcelError(WorkbookError(path, 0, QStringLiteral("файл не читается")));
  return ParseExcelWorkbook(bytes, path);
}

QString ExcelSessionFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

// --- The server -----------------------------------------------------------------------------

StandInExcel::StandInExcel(QString sessionFolder)
    : sessionFolder_(std::move(sessionFolder)), state_(std::make_shared<ExcelState>()) {}

void StandInExcel::ReadSession() {
  openFailures_.clear();
  QFile f(QDir(sessionFolder_).filePath(SessionFileName()));
  state_->running = false;
  state_->workbooks.clear();
  state_->activeWorkbook = -1;
  if (!f.open(QIODevice::ReadOnly)) return;
  for (QString line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
    line = line.trimmed();
    if (line.isEmpty()) continue;
    const bool active = line.startsWith(QLatin1Char('*'));
    if (active) line = line.mid(1).trimmed();
    // A listed workbook that is gone was closed; one that cannot be read is not opened, and
    // MS Excel says why.
    if (!QFileInfo::exists(line)) continue;
    try {
      AddWorkbook(ReadExcelWorkbookFile(line), active);
    } catch (const ExcelError& e) {
      openFailures_.push_back(QString::fromUtf8(e.what()));
    }
  }
  // The file is there while MS Excel runs, whether or not any workbook is still open in it.
  state_->running = true;
}

QStringList StandInExcel::TakeOpenFailures() { return std::exchange(openFailures_, {}); }

std::shared_ptr<ExcelApplication> StandInExcel::GetObject(const QString& progId) {
  if (progId != kExcelProgId) return nullptr;
  if (!sessionFolder_.isEmpty()) ReadSession();
  if (!state_->running) return nullptr;
  return std::make_shared<ExcelApplication>(state_);
}

std::shared_ptr<ExcelApplication> StandInExcel::CreateObject(const QString&) {
  ++state_->startAttempts;
  return nullptr;
}

void StandInExcel::Run() { state_->running = true; }

void StandInExcel::Quit() {
  state_->running = false;
  state_->workbooks.clear();
  state_->activeWorkbook = -1;
}

int StandInExcel::OpenWorkbook(const QString& path, bool makeActive) {
  return AddWorkbook(ReadExcelWorkbookFile(path), makeActive);
}

int StandInExcel::AddWorkbook(const ExcelWorkbookState& workbook, bool makeActive) {
  state_->workbooks.push_back(workbook);
  const int index = state_->workbooks.size() - 1;
  if (makeActive) state_->activeWorkbook = index;
  return index;
}

void StandInExcel::DeactivateWorkbooks() { state_->activeWorkbook = -1; }

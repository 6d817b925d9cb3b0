#include "platform/excel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/text_codec.h"

ExcelValue ExcelValue::FromCellText(QStringView cell) {
  static const QStringList kErrors = {QStringLiteral("#NULL!"),  QStringLiteral("#DIV/0!"),
                                      QStringLiteral("#VALUE!"), QStringLiteral("#REF!"),
                                      QStringLiteral("#NAME?"),  QStringLiteral("#NUM!"),
                                      QStringLiteral("#N/A")};
  ExcelValue v;
  if (cell.isEmpty()) return v;
  if (kErrors.contains(cell)) {
    v.kind = Kind::Error;
    v.text = cell.toString();
    return v;
  }
  bool ok = false;
  const QStringView trimmed = cell.trimmed();
  const double n = trimmed.toDouble(&ok);
  // "nan" and "inf" convert, but a sheet holds them as text.
  if (ok && std::isfinite(n) && !trimmed.isEmpty()) {
    v.kind = Kind::Number;
    v.number = n;
    return v;
  }
  v.kind = Kind::Text;
  v.text = cell.toString();
  return v;
}

// --- Cells ----------------------------------------------------------------------------------

namespace {

// An array that grows by pieces of its own: growing never copies what it holds, so a sheet's
// millions of cells never stand twice in memory while they are read.
template <class T>
class PiecedArray {
 public:
  void push_back(T value) {
    if (pieces_.empty() || pieces_.back().size() == kPiece) pieces_.emplace_back();
    pieces_.back().push_back(value);
    ++size_;
  }
  T operator[](qsizetype i) const { return pieces_[i / kPiece][i % kPiece]; }
  qsizetype size() const { return size_; }

 private:
  static constexpr qsizetype kPiece = 1 << 16;
  std::vector<std::vector<T>> pieces_;
  qsizetype size_ = 0;
};

}  // namespace

struct ExcelCells::Data {
  QString text;
  // Where each row's text begins.
  PiecedArray<qsizetype> rowText;
  // Each row's first cell; one entry more closes the last row.
  PiecedArray<qsizetype> rowCell;
  // Where each cell ends, counted from its row's start; it begins after the tab that ends the
  // cell before it.
  PiecedArray<quint32> cellEnd;
};

ExcelCells::ExcelCells() : ExcelCells(QString()) {}

ExcelCells::ExcelCells(QString text) : d_(std::make_shared<Data>()) {
  d_->text = std::move(text);
  d_->rowCell.push_back(0);
}

ExcelCells::ExcelCells(std::initializer_list<QStringList> rows) {
  QString text;
  for (const QStringList& row : rows) text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
  *this = ExcelCells(text);
  qsizetype start = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const qsizetype length = text.indexOf(QLatin1Char('\n'), start) - start;
    AppendRow(start, length);
    start += length + 1;
  }
}

void ExcelCells::AppendRow(qsizetype start, qsizetype length) {
  if (length > qsizetype(std::numeric_limits<quint32>::max()))
    throw ExcelError("A line of 4 G characters or more");
  if (d_.use_count() > 1) d_ = std::make_shared<Data>(*d_);
  Data& d = *d_;
  d.rowText.push_back(start);
  if (length > 0) {
    const QStringView line = QStringView(d.text).sliced(start, length);
    for (qsizetype tab = line.indexOf(QLatin1Char('\t')); tab >= 0;
         tab = line.indexOf(QLatin1Char('\t'), tab + 1))
      d.cellEnd.push_back(quint32(tab));
    d.cellEnd.push_back(quint32(length));
  }
  d.rowCell.push_back(d.cellEnd.size());
}

int ExcelCells::Rows() const { return int(d_->rowText.size()); }

int ExcelCells::RowSize(int row) const {
  if (row < 0 || row >= Rows()) return 0;
  return int(d_->rowCell[row + 1] - d_->rowCell[row]);
}

qsizetype ExcelCells::CellCount() const { return d_->cellEnd.size(); }

QStringView ExcelCells::Text(int row, int column) const {
  if (column < 0 || column >= RowSize(row)) return {};
  const Data& d = *d_;
  const qsizetype cell = d.rowCell[row] + column;
  const qsizetype begin = column == 0 ? 0 : qsizetype(d.cellEnd[cell - 1]) + 1;
  return QStringView(d.text).sliced(d.rowText[row] + begin, d.cellEnd[cell] - begin);
}

ExcelValue ExcelCells::At(int row, int column) const {
  return ExcelValue::FromCellText(Text(row, column));
}

ExcelRangeValue ExcelRangeValue::Grid(ExcelCells cells, int firstRow, int firstColumn, int rows,
                                      int columns) {
  ExcelRangeValue v;
  v.isSingle = false;
  v.cells_ = std::move(cells);
  v.firstRow_ = firstRow;
  v.firstColumn_ = firstColumn;
  v.rows_ = rows;
  v.columns_ = columns;
  return v;
}

ExcelValue ExcelRangeValue::At(int row, int column) const {
  if (isSingle) return row == 0 && column == 0 ? single : ExcelValue();
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return {};
  return cells_.At(firstRow_ + row, firstColumn_ + column);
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
  if (rows_ == 1 && columns_ == 1) {
    ExcelRangeValue v;
    v.single = sheet.cells.At(firstRow_ - 1, firstColumn_ - 1);
    return v;
  }
  return ExcelRangeValue::Grid(sheet.cells, firstRow_ - 1, firstColumn_ - 1, rows_, columns_);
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
  const ExcelCells& cells = sheet.cells;
  for (int r = 0; r < cells.Rows(); ++r) {
    // A row's filled cells lie between its first and its last filled one.
    int last = cells.RowSize(r) - 1;
    while (last >= 0 && !cells.IsFilled(r, last)) --last;
    if (last < 0) continue;
    int first = 0;
    while (!cells.IsFilled(r, first)) ++first;
    if (top < 0) top = r;
    bottom = r;
    left = left < 0 ? first : std::min(left, first);
    right = std::max(right, last);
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

namespace {

// The workbook of a file's decoded text, which its sheets keep and refer to.
ExcelWorkbookState ParseWorkbookText(const QString& text, const QString& path) {
  static const QRegularExpression kHeader(QStringLiteral("^\\[(\\*?)(worksheet|chart) (.*)\\]$"));
  ExcelWorkbookState wb;
  wb.path = path;
  int marked = -1;
  const QStringView all(text);
  auto addSheet = [&](const QString& name, bool isChart) {
    wb.sheets.push_back(ExcelSheet{name, isChart, ExcelCells(text)});
  };
  qsizetype start = 0;
  int lineNumber = 0;
  while (start < all.size()) {
    qsizetype end = all.indexOf(QLatin1Char('\n'), start);
    if (end < 0) end = all.size();
    QStringView line = all.sliced(start, end - start);
    const qsizetype lineStart = start;
    start = end + 1;
    ++lineNumber;
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    // Blanks and tabs at the end of a line are what an editor leaves behind: they fill no cell.
    while (!line.isEmpty() && (line.back() == QLatin1Char(' ') || line.back() == QLatin1Char('\t')))
      line.chop(1);
    if (HasControlCharacter(line))
      throw ExcelError(WorkbookError(
          path, lineNumber, QStringLiteral("не текст книги MS Excel (управляющие символы)")));
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      const QRegularExpressionMatch m = kHeader.match(line);
      if (m.hasMatch()) {
        if (!m.captured(1).isEmpty()) marked = wb.sheets.size();
        addSheet(m.captured(3), m.captured(2) == QStringLiteral("chart"));
        continue;
      }
    }
    if (wb.sheets.isEmpty()) addSheet(QStringLiteral("Лист1"), false);
    ExcelCells& cells = wb.sheets.last().cells;
    if (cells.Rows() >= kExcelMaxRows)
      throw ExcelError(WorkbookError(
          path, lineNumber, QStringLiteral("на листе больше %1 строк").arg(kExcelMaxRows)));
    if (line.count(QLatin1Char('\t')) >= kExcelMaxColumns)
      throw ExcelError(WorkbookError(
          path, lineNumber, QStringLiteral("в строке больше %1 столбцов").arg(kExcelMaxColumns)));
    cells.AppendRow(lineStart, line.size());
  }
  if (wb.sheets.isEmpty()) addSheet(QStringLiteral("Лист1"), false);
  wb.activeSheet = marked >= 0 ? marked : 0;
  return wb;
}

}  // namespace

ExcelWorkbookState ParseExcelWorkbook(const QByteArray& bytes, const QString& path) {
  return ParseWorkbookText(DecodeText(bytes).text, path);
}

ExcelWorkbookState ReadExcelWorkbookFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw ExcelError(WorkbookError(path, 0, QStringLiteral("файл не открывается")));
  QString text;
  {
    // The bytes go once decoded: the sheets keep only the text.
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
      throw ExcelError(WorkbookError(path, 0, QStringLiteral("файл не читается")));
    text = DecodeText(bytes).text;
  }
  return ParseWorkbookText(text, path);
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

int StandInExcel::AddWorkbook(ExcelWorkbookState workbook, bool makeActive) {
  state_->workbooks.push_back(std::move(workbook));
  const int index = state_->workbooks.size() - 1;
  if (makeActive) state_->activeWorkbook = index;
  return index;
}

void StandInExcel::DeactivateWorkbooks() { state_->activeWorkbook = -1; }

#pragma once
// MS Excel automation as the program uses it: attach to a running MS Excel (never start one), the
// number of open workbooks, the active workbook, its active sheet and the values of the sheet's
// used range.
//
// On this platform MS Excel is a stand-in server with real state: whether it runs, its open
// workbooks with their sheets (worksheets or charts) and the active ones. A workbook is a
// readable text file at its path: a sheet begins with a line "[worksheet NAME]" or
// "[chart NAME]" ("[*worksheet NAME]" marks the active sheet, else the first one is active);
// every further line is a row of tab-separated cells, the first line after the header being row
// 1. Lines before the first header belong to a worksheet "Лист1". A cell reads as a number when
// it is one (with "."), as an error value when it is one of Excel's error texts (#N/A, #VALUE!,
// ...), else as text; an empty cell is empty.
//
// The file is what a person writes in a text editor: UTF-8 (with or without a byte-order mark)
// or Windows-1251, CR LF or LF, blanks and tabs at the ends of lines (trailing tabs are empty
// cells). What is no such text (control bytes, as in a binary workbook) or holds more rows or
// columns than a sheet has is refused with the file and the line.
//
// The program finds MS Excel running while the session file "excel_session.txt" is in its data
// folder; the file lists the open workbooks, one path per line (an empty file: MS Excel runs with
// no workbook); a line starting with "*" names the active workbook (no such line: no workbook is
// active). A listed file that is gone is passed over; one that cannot be read is not opened, and
// MS Excel's complaint about it waits for the program (TakeOpenFailures). Tests start the server
// themselves.
//
// The server refuses to be started and to be written to, and counts both attempts.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>
#include <initializer_list>
#include <memory>
#include <stdexcept>

// An automation call MS Excel refused.
class ExcelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One cell value.
struct ExcelValue {
  enum class Kind { Empty, Text, Number, Error };
  Kind kind = Kind::Empty;
  QString text;       // the text, or the error's text
  double number = 0;  // Kind::Number

  static ExcelValue FromCellText(QStringView cell);
  static ExcelValue FromCellText(const QString& cell) { return FromCellText(QStringView(cell)); }
  bool operator==(const ExcelValue& o) const {
    return kind == o.kind && text == o.text && number == o.number;
  }
};

// The cells of a worksheet as the text they were read from, row by row; a cell's value is made
// when it is asked for. A sheet of millions of cells then takes its text (two bytes a character,
// shared with the workbook's other sheets) and four bytes a cell, not an object of its own for
// each cell. A row holds the cells written in it, up to its last one. Copies share the cells.
class ExcelCells {
 public:
  ExcelCells();
  // Rows of cell texts, as a workbook file would hold them (no tab or line end in a cell).
  ExcelCells(std::initializer_list<QStringList> rows);
  // Cells read from `text`, which the rows appended refer to.
  explicit ExcelCells(QString text);

  // The line text[start, start + length) as the next row: its cells are its pieces between tabs
  // (none for an empty line). A line of 4 G characters or more is refused with ExcelError.
  void AppendRow(qsizetype start, qsizetype length);

  int Rows() const;
  // The cells the row holds (0 beyond the last row).
  int RowSize(int row) const;
  // Cells held in all rows.
  qsizetype CellCount() const;
  // The value at row, column (from 0); empty beyond what the sheet holds.
  ExcelValue At(int row, int column) const;
  bool IsFilled(int row, int column) const { return !Text(row, column).isEmpty(); }

 private:
  QStringView Text(int row, int column) const;
  struct Data;
  std::shared_ptr<Data> d_;  // never changed once shared: AppendRow copies a shared one first
};

// The Value of a range: one value for a single cell, else a grid of rows by columns. The grid is
// counted from 0 here; the automation's 1-based row r, column c is At(r - 1, c - 1). The grid
// refers to the sheet's cells as they were when it was read (a later change of the sheet does not
// reach it): a wide or long range takes no room of its own.
struct ExcelRangeValue {
  bool isSingle = true;
  ExcelValue single;

  // The grid of rows by columns of `cells` from (firstRow, firstColumn) on (from 0).
  static ExcelRangeValue Grid(ExcelCells cells, int firstRow, int firstColumn, int rows,
                              int columns);
  int Rows() const { return isSingle ? 1 : rows_; }
  int Columns() const { return isSingle ? 1 : columns_; }
  // The value at row, column (from 0); empty beyond the range.
  ExcelValue At(int row, int column) const;
  // The sheet's cells the grid refers to.
  const ExcelCells& Cells() const { return cells_; }

 private:
  ExcelCells cells_;
  int firstRow_ = 0, firstColumn_ = 0, rows_ = 0, columns_ = 0;
};

// The most rows and columns a worksheet has.
constexpr int kExcelMaxRows = 1048576;
constexpr int kExcelMaxColumns = 16384;

struct ExcelSheet {
  QString name;
  bool isChart = false;
  // Filled cells by sheet row and column (from 0); shorter rows are empty to the right.
  ExcelCells cells;
};

struct ExcelWorkbookState {
  QString path;
  QVector<ExcelSheet> sheets;
  int activeSheet = 0;
};

// The server's whole state, shared by the objects it hands out.
struct ExcelState {
  bool running = false;
  QVector<ExcelWorkbookState> workbooks;
  int activeWorkbook = -1;  // index into workbooks, -1 none
  int startAttempts = 0;    // CreateObject calls (refused)
  int writes = 0;           // writes into a range (refused)
};

// A range of a worksheet: the used range, with its first row and column (1-based).
class ExcelRange {
 public:
  ExcelRange(std::shared_ptr<ExcelState> state, int workbook, int sheet, int firstRow,
             int firstColumn, int rows, int columns);
  int Row() const { return firstRow_; }
  int Column() const { return firstColumn_; }
  int RowsCount() const { return rows_; }
  int ColumnsCount() const { return columns_; }
  // All values in one read.
  ExcelRangeValue Value() const;
  // Writing is refused (and counted).
  void SetValue(const ExcelRangeValue& value);

 private:
  std::shared_ptr<ExcelState> state_;
  int workbook_, sheet_, firstRow_, firstColumn_, rows_, columns_;
};

class ExcelSheetObject {
 public:
  ExcelSheetObject(std::shared_ptr<ExcelState> state, int workbook, int sheet);
  QString Name() const;
  bool IsWorksheet() const;
  // The range spanning every filled cell; A1 alone for an empty sheet. A chart sheet has none:
  // ExcelError.
  ExcelRange UsedRange(int localeId) const;

 private:
  std::shared_ptr<ExcelState> state_;
  int workbook_, sheet_;
};

class ExcelWorkbookObject {
 public:
  ExcelWorkbookObject(std::shared_ptr<ExcelState> state, int workbook);
  QString FullName() const;
  // The active sheet, or nullptr.
  std::shared_ptr<ExcelSheetObject> ActiveSheet() const;

 private:
  std::shared_ptr<ExcelState> state_;
  int workbook_;
};

class ExcelApplication {
 public:
  explicit ExcelApplication(std::shared_ptr<ExcelState> state);
  // Workbooks.Count
  int WorkbooksCount() const;
  // ActiveWorkbook, or nullptr when none is active.
  std::shared_ptr<ExcelWorkbookObject> ActiveWorkbook() const;

 private:
  std::shared_ptr<ExcelState> state_;
};

// The seam: the automation entry points.
class IExcel {
 public:
  virtual ~IExcel() = default;
  // GetObject with no path: the running application of that class, or nullptr.
  virtual std::shared_ptr<ExcelApplication> GetObject(const QString& progId) = 0;
  // CreateObject: starting MS Excel. The stand-in refuses (nullptr) and counts the attempt.
  virtual std::shared_ptr<ExcelApplication> CreateObject(const QString& progId) = 0;
  // What MS Excel would tell the user itself: the workbooks it could not open at the last
  // attach, one text each (file, line and why); emptied by the call.
  virtual QStringList TakeOpenFailures() { return {}; }
};

inline const QString kExcelProgId = QStringLiteral("Excel.Application");

// The stand-in server. Tests start it, open workbooks and make one active; the program's
// instance reads its state from the session file of its data folder on every attach.
class StandInExcel : public IExcel {
 public:
  // sessionFolder: the data folder holding the session file; empty: no session file is read.
  explicit StandInExcel(QString sessionFolder = QString());

  std::shared_ptr<ExcelApplication> GetObject(const QString& progId) override;
  std::shared_ptr<ExcelApplication> CreateObject(const QString& progId) override;
  QStringList TakeOpenFailures() override;

  // What a user does in MS Excel.
  void Run();
  void Quit();
  // Opens the workbook file at path (read as described above) and makes it active when asked;
  // returns its index. A missing or unreadable file is refused with ExcelError.
  int OpenWorkbook(const QString& path, bool makeActive = true);
  // Opens a workbook already built in memory.
  int AddWorkbook(ExcelWorkbookState workbook, bool makeActive = true);
  // No active workbook (every workbook window hidden).
  void DeactivateWorkbooks();

  const ExcelState& State() const { return *state_; }
  static QString SessionFileName() { return QStringLiteral("excel_session.txt"); }

 private:
  void ReadSession();

  QString sessionFolder_;
  std::shared_ptr<ExcelState> state_;
  QStringList openFailures_;
};

// Reads a workbook text file; ExcelError when it cannot be read, with a text naming the file
// (and the line, when one is at fault).
ExcelWorkbookState ReadExcelWorkbookFile(const QString& path);
// The same for the bytes of a file read from that path.
ExcelWorkbookState ParseExcelWorkbook(const QByteArray& bytes, const QString& path);
// The program's data folder, where the session file is looked for.
QString ExcelSessionFolder();

#pragma once
// The comparison window "Сравнение": the component placement of the two Altium files of the load
// dialog, one row per designator with the record of file 1 and of file 2, the differing fields
// in red and their counts. The user copies a designator or a record from the context menu,
// refreshes, or closes the window and is back in the load dialog.
//
// The reading and comparing live in ecad/altium/ad_compare; this window shows their rows.

#include <QMainWindow>
#include <QString>
#include <array>
#include <memory>

#include "ecad/altium/ad_compare.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
class StatusSink;

class frmCompare : public QMainWindow {
  Q_OBJECT

 public:
  explicit frmCompare(QWidget* parent = nullptr);
  ~frmCompare() override;

  // Columns of lvCompare (from 0): designator, record 1, record 2, differences, the hidden sort
  // key, then the five field columns.
  enum Column {
    colRefDes = 0,
    colPcb1,
    colPcb2,
    colDiff,
    colSort,
    colFirstField,
  };
  static constexpr int kColumnCount = colFirstField + kCompareFieldCount;

  std::array<QLabel*, 2> lblPcbName{};
  QLabel* lblDifferencesCount;
  QTreeWidget* lvCompare;
  QLineEdit* txtLegend;
  QWidget* picButtons;
  QPushButton* cmdUpdate;
  QPushButton* cmdExit;
  QStatusBar* stBar;
  std::array<QLabel*, 2> stPanel{};  // 1: the file being read; 2: the reader's progress
  QMenu* mnuFile;
  QAction* mnuFileUpdate;
  QAction* mnuFileSepa;
  QAction* mnuFileExit;
  QMenu* mnuPopUp;
  QAction* mnuCopyRefDes;
  QAction* mnuCopy1;
  QAction* mnuCopy2;

  // Shows the window modeless and compares at once.
  void Form_Load();
  // The whole comparison: both files read again, the list rebuilt, labels and headers renewed.
  // Asked for while a comparison runs, it runs once that one has ended.
  void UpdateCompare();
  // Hides the window, shows the load dialog again and unloads the window. Asked for while a
  // comparison runs, it happens once that one has ended.
  void mnuFileExit_Click();
  // The context menu on the right button over a selected row.
  void lvCompare_MouseUp(Qt::MouseButton button);
  void mnuCopyRefDes_Click();
  void mnuCopy1_Click();
  void mnuCopy2_Click();
  bool IsCompareItemSelected() const;

  // The key and the tag (bare header text) of a column; empty for the first five.
  QString ColumnKey(int column) const;
  QString ColumnTag(int column) const;
  // True while a comparison runs.
  bool IsComparing() const { return running_; }

  // Smallest size of the window in the normal state, in twips.
  static constexpr int kMinWidthTwips = 14340;
  static constexpr int kMinHeightTwips = 8565;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Resize();
  void RunComparison();
  void ShowRows();
  void ShowResult(const ComparisonResult& result);
  void SetLabelsState(bool differs);
  QTreeWidgetItem* SelectedRow() const;
  void LeaveToLoadDialog();

  BoardComparison comparison_;
  std::array<std::unique_ptr<StatusSink>, 2> panels_;
  bool running_ = false;
  bool refreshPending_ = false;
  bool closePending_ = false;
  bool leaving_ = false;
};

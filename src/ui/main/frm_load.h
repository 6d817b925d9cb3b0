#pragma once
// The load dialog "Загрузить": the first window of the program. The user picks the ECAD source
// on the tab strip and what to read from it. The refresh command runs the entry routine again;
// closing the dialog by its close box or its cancel button ends the program.

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QTabBar;
class QTimer;

class frmLoad : public QDialog {
  Q_OBJECT

 public:
  explicit frmLoad(QWidget* parent = nullptr);

  // Source tabs AD, EPCB, P-CAD, IDF 3.0 and CAM; tab n (from 1) is source kind n.
  QTabBar* tsLoad;
  // The selected tab, 1..5.
  int SelectedTab() const;
  // Source frames 1..5 on one rectangle; exactly the selected tab's frame is visible.
  std::array<QGroupBox*, 6> fraLoad{};
  QStackedWidget* fraStack;
  QLabel* lblECAD;
  QLabel* lblWarning;
  // P-CAD frame: running P-CAD PCB windows and the move-only switch.
  QListWidget* lstFiles;
  QCheckBox* chkMoveOnly;
  // Path lists of the file slots 0, 1 (Altium) and 4 (IDF board file), with the timers their
  // drop-downs arm; other indices stay empty.
  std::array<QComboBox*, 6> cbPath{};
  std::array<QTimer*, 6> tmrLoad{};
  // The element-load switches' frame.
  QGroupBox* fraLoadElem;
  QPushButton* cmdLoad;
  QPushButton* cmdCancel;
  QPushButton* cmdUpdate;
  QPushButton* cmdSetts;
  QStatusBar* sbLoad;

  // The dialog's start-up: runs at creation and at every refresh.
  void Form_Load();
  // Source tab change: shows the tab's frame; unless the start-up runs, stores the source kind
  // and refreshes.
  void tsLoad_Click();
  // Refresh: runs the entry routine again, then the start-up.
  void cmdUpdate_Click();
  void cmdCancel_Click();
  // Closing: by the user (mode 0) it logs "закрыто" and the title and ends the program;
  // closing by code does nothing more.
  void Form_QueryUnload(int unloadMode);
  void cbPath_DropDown(int slot);
  void tmrLoad_Timer(int slot);

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Escape is the cancel button.
  void reject() override;

 private:
  // True while the start-up runs: handlers store nothing and a tab change refreshes nothing.
  bool mFormLoading = false;
  // The user's close box and the cancel button end the program once.
  bool closing_ = false;
};

#pragma once
// The load dialog "Загрузить": the first window of the program. The user picks the ECAD source
// on the tab strip, the file or the running design to read, the Altium layers to use and the
// element layers to load, then starts the load, which opens the main window (or the comparison
// or the move window). Every choice is stored when it is made, so the dialog opens as it was
// left. The refresh command runs the entry routine again; closing the dialog by its close box
// or its cancel button ends the program.

#include <QDialog>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QVBoxLayout;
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
  // Holds the source frames, the element switches and the warning; scrolls on a low screen.
  class FittingScrollArea;
  FittingScrollArea* scrBody;
  QLabel* lblECAD;
  QLabel* lblWarning;
  // P-CAD frame: running P-CAD PCB windows and the move-only switch.
  QListWidget* lstFiles;
  QCheckBox* chkMoveOnly;

  // File slots: 0 and 1 the Altium files, 2 the running Expedition design, 4 the IDF board
  // file, 5 its library file. Controls a slot does not have stay empty.
  std::array<QComboBox*, 6> cbPath{};     // recent paths (0, 1, 4); the text is the path entered
  std::array<QTimer*, 6> tmrLoad{};       // armed by the path list's drop-down
  std::array<QLineEdit*, 6> txtPath{};    // mirrors the path; red when no such file
  std::array<QPushButton*, 6> cmdPath{};  // "..." browse (0, 1, 4)
  std::array<QPushButton*, 6> cmdViewFile{};  // view the file as text (0, 1, 4, 5)
  std::array<QLabel*, 6> lblFileName{};       // the file's on-disk name; tool tip the path
  std::array<QLabel*, 6> lblFileType{};       // 2, 4, 5
  std::array<QCheckBox*, 6> chkFileLoad{};    // 0, 1: the file is chosen for loading; 4
  std::array<QCheckBox*, 2> chkLayers{};      // shows the slot's layer lists
  std::array<QGroupBox*, 2> fraLayers{};
  std::array<QComboBox*, 2> cboBoardLayer{};
  std::array<QComboBox*, 2> cboTopAssyLayer{};
  std::array<QComboBox*, 2> cboBotAssyLayer{};
  std::array<QTimer*, 2> tmrBoardLayer{};
  std::array<QTimer*, 2> tmrTopAssyLayer{};
  std::array<QTimer*, 2> tmrBotAssyLayer{};
  QLabel* lblPathEP;  // path of the running Expedition design

  // The element-load switches' frame: a switch (0 off, 1 on, 2 grey) and a colour box per
  // element layer, row labels 1..11 and the all-top and all-bottom switches.
  QGroupBox* fraLoadElem;
  std::array<QCheckBox*, 20> chkLoad{};
  std::array<QFrame*, 20> picElemLoad{};
  std::array<QLabel*, 12> lblElem{};
  std::array<QCheckBox*, 2> chkAllSide{};

  QPushButton* cmdLoad;
  QPushButton* cmdCancel;
  QPushButton* cmdUpdate;
  QPushButton* cmdSetts;
  QStatusBar* sbLoad;

  // The dialog's start-up: runs at creation and at every refresh.
  void Form_Load();
  // Source tab change: shows the tab's frame and applies the element rules of the source;
  // unless the start-up runs, stores the source kind and refreshes.
  void tsLoad_Click();
  // The path entered into a slot: layer lists, mirror, file label, history.
  void cbPath_Change(int slot);
  void cbPath_Click(int slot);
  void txtPath_Change(int slot);
  // A keystroke in a slot's path list: the path handling runs at once, but the history is
  // stored only when the path is confirmed (Enter, leaving the field, the load, a refresh or
  // the closing), so that typing answers at once and a path half typed enters no history.
  void cbPath_Typed(int slot);
  // Enter in a slot's path list or field: the path is taken again (layers, colour) and its
  // history stored; the load is not started.
  void ConfirmPath(int slot);
  // Stores the histories that typing left unstored.
  void StoreTypedPaths();
  void cboBoardLayer_Click(int slot);
  void cboTopAssyLayer_Click(int slot);
  void cboBotAssyLayer_Click(int slot);
  void cmdPath_Click(int slot);
  void lblFileName_Change(int slot);
  void lblPathEP_Change();
  void cmdViewFile_Click(int slot);
  void chkFileLoad_Click(int slot);
  void chkLayers_Click(int slot);
  void lstFiles_Click();
  // The load command.
  void cmdLoad_Click();
  // Refresh: runs the entry routine again, then the start-up.
  void cmdUpdate_Click();
  void cmdSetts_Click();
  void cmdCancel_Click();
  // Closing: by the user (mode 0) it logs "закрыто" and the title and ends the program;
  // closing by code does nothing more.
  void Form_QueryUnload(int unloadMode);
  void cbPath_DropDown(int slot);
  void tmrLoad_Timer(int slot);
  void LayerList_DropDown(QComboBox* list, QTimer* timer);

  // Element-load switches: reads them all from the settings and repaints the colour boxes
  // (also called by the export dialog after an element colour changed).
  void ChangeElemLoad();
  void chkLoad_Click(int i);
  void chkAllSide_Click(int side);
  void chkMoveOnly_Click();

  // Takes the focus back when another window of the program took it, unless a modal window
  // is open; true when it did.
  bool Form_LostFocus();

  // A switch's value: 0 off, 1 on, 2 grey.
  static int SwitchValue(const QCheckBox* box);
  static void SetSwitchValue(QCheckBox* box, int value);
  // The colour a control was given, as a 32-bit colour or a system colour (0x8000000n).
  static quint32 BackColor(const QWidget* w);
  static quint32 ForeColor(const QWidget* w);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // The status bar's text is fitted to the dialog's width again.
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Escape is the cancel button.
  void reject() override;
  // Enter and leaving in the path lists and fields.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildAltiumSlot(int slot, QGroupBox* frame);
  void BuildPathRow(int slot, QGroupBox* frame);
  void BuildElementGrid();
  // The scrolling part between the tabs and the buttons; returns the layout it lays out with.
  QVBoxLayout* BuildScrollingBody(QVBoxLayout* root);
  // The dialog as high as the shown source frame, layer lists and switches need: it grows when
  // a layer frame shows and shrinks again when it hides.
  void FitHeight();
  // The status bar: "Текущая конфигурация:" and where the program's settings are kept, shortened
  // in the middle where the bar is too narrow for it (the whole text is its tool tip).
  void ShowConfiguration();
  // Sets a path list's text as the program does: the path handling runs once.
  void SetPathText(int slot, const QString& text);
  void FillLayerLists(int slot);
  // The slot's history with its existing path first, stored (the recent-entry list's change).
  void StorePathHistory(int slot);
  // The first source rule: the grid is disabled on the P-CAD tab with the move-only switch.
  void EnableGrid(int k);
  void ApplySourceRules(int k);
  void PaintColorBox(int i);
  void UpdateLoadCaption();
  // The chosen P-CAD line: false when the command that chose it must end (no P-CAD running,
  // or the window could not be reached).
  bool ChoosePcadWindow();
  void OpenChosenWindow();

  // Settings keys of the path histories by slot.
  std::array<QString, 6> mPathKey;
  // The slot's path when that file exists, else empty.
  std::array<QString, 6> mExistingPath;
  // True while the start-up runs: handlers store nothing and a tab change refreshes nothing.
  bool mFormLoading = false;
  // True while a path list writes its text into the path field.
  bool mSyncingPath = false;
  // True while a keystroke's path handling runs; per slot, a typed path not yet stored.
  bool mTyping = false;
  std::array<bool, 6> mPathTyped{};
  // The user's close box and the cancel button end the program once.
  bool closing_ = false;
};

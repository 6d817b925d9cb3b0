#pragma once
// The main window: one loaded board. The load dialog makes a new one for every load; its start-up
// prepares the menus, the toolbar, the lists and the pictures for the source, shows the window
// and loads the board (the refresh command). Closing it asks to save a changed live design and
// ends the program, unless the load dialog takes its place or a load was stopped.
//
// Positions are kept in twips (15 a pixel), as the stored settings hold them.

#include <QKeySequence>
#include <QMainWindow>
#include <QMap>
#include <QRectF>
#include <QStringList>
#include <array>
#include <memory>

#include "library/model_library.h"
#include "shell/settings_views.h"
#include "shell/sinks.h"
#include "ui/view/board_view.h"
#include "ui/view/image_list.h"
#include "ui/view/node_selection.h"

class AttributeEditorWindow;
struct FoundModelRows;
class ElementTree;
class PictureBox;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QTabBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

class frmMain : public QMainWindow, public SettingsViews, public ModelLibraryHost {
  Q_OBJECT

 public:
  explicit frmMain(QWidget* parent = nullptr);
  ~frmMain() override;

  // ---- start-up, window state, closing ----
  void Form_Load();
  // True from the start of the start-up on.
  bool IsMainLoad() const { return mIsMainLoad; }
  void Form_Resize();
  // "FormPosition": the window's rectangle, or 80 % of the screen centred when it is minimised
  // or maximised.
  void StoreWindowRect();
  // The closing: library window unloaded, save question for a changed live design, DBX
  // released; true when the program is to end (not after a stopped load, not while the load
  // dialog takes the window's place).
  bool Form_QueryUnload();
  void imgSplitter_MouseDown();
  // y: the mouse's height over the splitter, twips.
  void imgSplitter_MouseMove(double y);
  void imgSplitter_MouseUp();
  void imgModel_MouseMove();
  void imgModel_MouseUp(Qt::MouseButton button);
  void cmdModels_Click();

  // ---- board load ----
  virtual void mnuViewRefresh_Click();
  // Lays the window out with the splitter at y (twips); y comes back limited.
  void SizeControls(double& y);

  // The tree, the lists and the drawing (filled by the view code).
  void FillingTree(bool checkMarks) { BoardView().FillingTree(view_, checkMarks); }
  void CountCheckedElements(const QString& key) { BoardView().CountCheckedElements(view_, key); }
  void DrawPCB(double addOffsetX, double addOffsetY) {
    BoardView().DrawPCB(view_, addOffsetX, addOffsetY);
  }
  // DrawPCB after a change of mClickedNode alone.
  void DrawHighlight() { BoardView().DrawHighlight(view_); }

  // ---- what the settings dialog refreshes when it applies ----
  void DrawPCB() override { DrawPCB(0, 0); }
  void SetPictureBackColor(int color) override;
  void SetPictureFont(const BoardFont& font) override;
  void SetCompsColumnHeader(const QString& key, const QString& text) override;
  void SetMainFindByEnabled(int criterion, bool enabled) override;
  void SetMainFindByToolTip(const QString& text) override;
  void UpdateFoundModels() override;
  void FillingModels() override;
  void LibraryUpdate() override;
  void SetLibraryFindByEnabled(int criterion, bool enabled) override;
  void SetLibraryFindByCaption(const QString& text) override;

  // ---- what the model library window reaches (frm_main_library.cpp) ----
  void SetMcadItemEnabled(int index, bool enabled) override;
  QString McadItemCaption(int index) const override;
  void SetMcadToEcadCaption(const QString& caption) override;
  void SetTransferToolTips(const QString& toMcad, const QString& toEcad) override;
  void UpdateComponentModelName(const QString& sModelName, int Index) override;
  int AltiumSlot() const override { return mAltiumSlot; }
  bool ClickElementNode(const QString& key) override;
  void SetElementNodeBold(const QString& key, bool bold) override;
  void RunPatternItem(int item) override;

  // ---- commands ----
  virtual void mnuFileLoad_Click();
  virtual void mnuFileExec_Click();
  void mnuFileLoadRefDes_Click(int index);
  void mnuFileExportIDF_Click(int index);
  virtual void mnuFileSave_Click();
  void mnuFileExit_Click();
  void mnuMove_Click();
  virtual void mnuModelsOpen_Click();
  void mnuModelsRefresh_Click();
  virtual void mnuSetts_Click();
  void mnuHelpManu_Click();
  virtual void mnuHelpAbout_Click();
  void tbMain_ButtonClick(const QString& key);
  virtual void mnuEditMCAD_Click(int iMCAD);
  virtual void mnuEditECAD_Click(int index);
  // Shows (true) or hides the controls tagged "update" and enables the toolbar with them.
  void ConrtlosVisible(bool bVisi);
  // Sorts the list by column i (0-based), descending after an ascending sort, else ascending.
  void ColumnClick(QTreeWidget* lv, int i);
  void TextBoxGotFocus(QLineEdit* tbx);
  // The box's number with the locale's decimal sign, in the pattern; the caret stays.
  void TextBoxFormatedText(QLineEdit* oTextBox, const QString& sFormat);

  // ---- attribute editors (frm_main_edits.cpp) ----
  // Enter (13) in the board thickness box applies it; other keys pass. The export dialog puts
  // its thickness into the box and calls this with 13.
  void txtPlateThick_KeyPress(int& KeyAscii);
  void txtDens_KeyPress(int& KeyAscii);
  // A key in txtArea or txtMass; Enter writes the value for the remembered type node.
  void ApplyTypeAreaMass(int KeyAscii, QLineEdit* box);
  // Enter in txtHeight or txtHeightTotal.
  void ApplyComponentHeight(QLineEdit* box);
  void txtOffset_KeyPress(int& KeyAscii);
  // The offset box's colour and the side picture lblComp against lblPCB; the node click calls it.
  void txtOffset_Change();
  void lblColor_Click();
  void lblColorDef_Click();
  void ApplyComponentColor(const QString& colorText);
  // The window as the attribute editors reach it (remembered node, list rows, save command).
  AttributeEditorWindow& Editors();
  // The parts-list check in MS Excel.
  virtual void CheckExcelPartsList(QTreeWidget* lv);
  // The marking items of "Дерево PCB" by index (4, 6 and 7 do nothing).
  void mnuCompChecked_Click(int index);
  // The checked component nodes whose key contains sLayerKey, and their grouped designators.
  int CheckedComponentsCount(const QString& sLayerKey, QString& sStrRefDes);
  // Shows the choice of MCAD system `index` in the re-placement menu and the toolbar tooltips.
  void ShowMcadChoice(int index);

  // View switches and colour schemes (the view options fill them).
  virtual void mnuViewElem_Click(int index);
  virtual void mnuViewPattAssy_Click();
  virtual void mnuViewPattSilk_Click();
  virtual void mnuViewPattContour_Click();
  virtual void mnuViewPattOut_Click();
  virtual void mnuViewRefDes_Click();
  virtual void mnuViewTexts_Click();
  void CheckColorSchemaMenu();

  // ---- selecting and viewing ----
  // Shows a tree node: its side and layer, the highlight in the drawing, the attribute panel.
  void tvPCB_NodeClick(QTreeWidgetItem* node);
  void tbsAttr_Click();
  // The element class selector: the tree shows the chosen class alone, or the whole board.
  void icbPCB_Click();
  void lvComps_ItemClick(QTreeWidgetItem* row);
  // column counts from 1.
  void lvComps_ColumnClick(int column);
  void lvLoaded_ItemClick(QTreeWidgetItem* row);
  void lblHelpUnmounted_Click();
  // The model page's rows of the model search.
  void ShowModelRows(const FoundModelRows& rows);
  void ComponentsView(const QString& sViewPattAs);
  void SetColorSchema(QAction* item, int n);
  void tsLayer_Click();
  void cboZoom_Click();
  void cboZoom_KeyUp(int keyCode);
  void picPCB_Click(int index);
  void picPCB_DblClick(int index);
  // x, y: picture units (twips) within picture `index`.
  void picPCB_MouseDown(int index, Qt::MouseButtons buttons, double x, double y);
  void picPCB_MouseMove(int index, Qt::MouseButtons buttons, double x, double y);
  void picPCB_MouseUp(int index);
  void CheckAllElementsOfComponent(bool state);
  void DeselectInGraphicWindow();
  void ExpandAllNodes(bool expand);
  void txtFind_Change();
  // Colours the find box by its whole text; the lvComps row found, or -1.
  int PaintFindBox();
  void txtFind_GotFocus();
  void txtFind_LostFocus();
  void mnuCompFind_Click();
  // The selected node in the highlight colours, printed components' nodes grey, others black.
  void HighlightNode();
  QAction* mnuCompFind = nullptr;
  QAction* mnuPopupDeselect = nullptr;
  QAction* mnuExpandAll = nullptr;
  QAction* mnuCollapseAll = nullptr;
  // True while a node click is being shown: the view-mode handler does not redraw.
  bool mInNodeClick = false;
  // The tree or the component list while a key pressed in it is handled: a current node or row
  // that the key moves to is shown as a click shows it.
  QObject* keyMoving_ = nullptr;
  // A component found by the find box is being shown; a key typed meanwhile changed the text.
  bool findShowing_ = false;
  bool findAgain_ = false;

  // ---- toolbar ----
  struct ToolButton {
    QString key;
    QAction* action = nullptr;  // nullptr for a separator
    bool check = false;
  };
  // The 41 places of the toolbar, separators included, in order.
  QVector<ToolButton> tbButtons;
  QAction* Button(const QString& key) const;
  // Enables the Save menu item and the toolbar's "save" after a write into the live design.
  void EnableSave();
  // Presses or releases a check button and shows its image key & "1" or "0".
  void SetButtonPressed(const QString& key, bool pressed);
  void ShowButtonImage(QAction* button, const QString& image);
  // The image key a toolbar button shows now.
  QString ButtonImage(const QString& key) const;

  // ---- controls ----
  QWidget* client;  // everything below the menu bar
  QToolBar* tbMain;
  ImageList ilTbrIco, hilTbrIco, dilTbrIco;
  ImageList ilComps;

  QMenu* mnuFile;
  QAction* mnuFileLoad;
  QAction* mnuFileExec;
  std::array<QAction*, 2> mnuFileLoadRefDes{};
  QAction* mnuFileSepa0;
  QMenu* mnuFileExpIDF;
  std::array<QAction*, 6> mnuFileExportIDF{};
  QAction* mnuFileExportTree;
  QAction* mnuFileImportTree;
  QAction* mnuFileSepa1;
  QAction* mnuFileSave;
  QAction* mnuFileSepa3;
  QAction* mnuFileExit;
  QMenu* mnuView;
  QMenu* mnuViewPcb;
  QAction* mnuViewPattAssy;
  QAction* mnuViewPattSilk;
  QAction* mnuViewPattContour;
  QAction* mnuViewPattOut;
  QAction* mnuViewRefDes;
  QAction* mnuViewTexts;
  std::array<QAction*, 20> mnuViewElem{};  // 1..19
  QAction* mnuViewRefresh;
  QMenu* mnuComp;
  std::array<QAction*, 9> mnuCompChecked{};  // marking items; 4 and 7 separators
  QMenu* mnuModels;
  QAction* mnuModelsOpen;
  QAction* mnuModelsSepa1;
  QAction* mnuModelsRefresh;
  QMenu* mnuEdit;
  QMenu* mnuEcadToMcad;
  std::array<QAction*, 3> mnuEditMCAD{};
  QMenu* mnuMcadToEcad;
  std::array<QAction*, 6> mnuEditEcad{};  // 1..5
  QMenu* mnuColor;
  std::array<QAction*, 7> mnuColorItem{};  // mnuColor1..mnuColor6
  QAction* mnuMove;
  QAction* mnuSetts;
  QMenu* mnuHelp;
  QAction* mnuHelpManu;
  QAction* mnuSepa;
  QAction* mnuHelpAbout;
  QMenu* mnuPopup;
  QMenu* mnuNodePopup;

  QLabel* lblFind;
  QLineEdit* txtFind;
  QLabel* Image2;
  QComboBox* icbPCB;
  QTreeWidget* tvPCB;
  QLineEdit* txtMsgPCB;
  QTabBar* tbsAttr;
  QFrame* fraStat;
  QFrame* fraPCB;
  QFrame* fraAttr;
  QFrame* fraModel;
  QTreeWidget* lvStat;
  QLineEdit* txtPlateThick;
  QLineEdit* txtDens;
  // Captions of the board page's two boxes, so that the user knows which value is which.
  QLabel* lblPlateThick;
  QLabel* lblDens;
  QGroupBox* fraHeight;
  QLabel* lblHeight;
  QLabel* lblHeightTotal;
  QGroupBox* fraArea;
  QGroupBox* fraMass;
  QGroupBox* fraColor;
  QLineEdit* txtArea;
  QLineEdit* txtMass;
  QLineEdit* txtHeight;
  QLineEdit* txtHeightTotal;
  QLineEdit* txtOffset;
  QLabel* lblColor;     // the type's colour; a click opens the colour dialog
  QLabel* lblColorDef;  // the colour from height; a click goes back to it
  QLabel* lblComp;      // side picture of the component above or below lblPCB
  QLabel* lblPCB;
  std::array<QLabel*, 4> lblFildBy{};
  std::array<QLabel*, 4> lblFound{};
  QLabel* imgModel;
  QPushButton* cmdModels;
  QTabBar* tsLayer;
  QCheckBox* chkSinc;
  QComboBox* cboZoom;
  std::array<PictureBox*, 2> picPCB{};
  QFrame* imgSplitter;
  QFrame* picSplitter;
  QTreeWidget* lvComps;
  QGroupBox* fraLoaded;
  QTreeWidget* lvLoaded;
  QLineEdit* txtLoaded;
  QLineEdit* txtMounted;
  QLineEdit* txtUnmounted;
  // The counters' captions.
  QLabel* lblLoaded;
  QLabel* lblMounted;
  QLabel* lblUnmounted;
  QLabel* lblHelpUnmounted;
  QStatusBar* stBar;
  // Status-bar panels 1 and 2 (index 0 unused).
  std::array<QLabel*, 3> stPanel{};

  // The element tree over tvPCB, icbPCB, lvComps and lvLoaded.
  ElementTree* Tree() { return tree_; }
  // The view state the tree and the drawing work on (zoom, pan, remembered nodes, MainLoading).
  MainView& View() { return view_; }

  // Designator prefixes in the order the icon lookup scans them.
  QStringList RefDesPrefixes;
  // True while the File menu's load command replaces this window by the load dialog.
  bool mReloading = false;
  bool mSplitterDragging = false;

  // Twips of a control's or the window's rectangle.
  static double Twips(int pixels) { return pixels * 15.0; }
  double SplitterTop() const { return mSplitterTop; }
  double PicSplitterTop() const { return mPicSplitterTop; }
  // The key of the selected view tab.
  QString LayerTabKey() const;

  // The status-bar panel 2 as the readers write their progress into it.
  StatusSink& ProgressPanel() { return *progress_; }
  // lvStat as the board-model builders write their counts into it.
  BoardStatisticsSink& Statistics() { return *statistics_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // A move by the window manager or by the title bar is stored as a resize is.
  void moveEvent(QMoveEvent* event) override;
  // Hidden for a job and shown again after it, the window comes back where it was.
  void hideEvent(QHideEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  // A menu item with its object name; a shortcut works while the window has the focus.
  QAction* MenuItem(QMenu* menu, const QString& caption, const QString& name,
                    const QKeySequence& key = QKeySequence());
  QAction* MenuSeparator(QMenu* menu, const QString& name);
  void BuildFileMenu(QMenuBar* bar);
  void BuildViewMenu(QMenuBar* bar);
  void BuildTreeMenu(QMenuBar* bar);
  void BuildModelsMenu(QMenuBar* bar);
  void BuildEditMenu(QMenuBar* bar);
  void BuildColorMenu(QMenuBar* bar);
  void BuildBarCommandsAndHelp(QMenuBar* bar);
  void BuildToolbar();
  void BuildControls();
  void BuildTreeControls();
  void BuildAttributePages();
  void BuildStatisticsPage();
  void BuildBoardPage();
  void BuildModelPage();
  void BuildPictures();
  void BuildComponentList();
  void BuildLoadedCounts();
  void BuildStatusBar();
  void ConnectSelection();
  void ToggleViewElement(QAction* item, bool& flag, const QString& buttonKey,
                         const QString& imageOn, const QString& imageOff,
                         const QString& settingsKey);
  void ResetView();
  bool SelectionEvent(QObject* watched, QEvent* event);
  // A shortcut of one of the window's enabled commands.
  bool IsWindowShortcut(QKeyCombination key) const;
  PanState mPan;
  bool mPressedLeft = false;
  void EnableCommandsBySource();
  void SetPatternAndLayerStates();
  // Hide the window, set the work, show the progress window, bring it to the front, start it.
  void HandOverJob(int workType);
  class BoardLoadControls;
  // The toolbar's transfer to the ECAD program of the loaded source.
  void TransferToEcad();
  bool LoadBoard(int nFile);
  void SetStatusText(int panel, const QString& text);
  void MoveTwips(QWidget* w, const QRectF& r);
  void SetWindowRectTwips(double left, double top, double width, double height);
  // The window rectangle stored by the last run, within the screen, or the minimum centred.
  void RestoreWindowRect();
  // The view tabs and the check box beside them sized to their captions.
  void FitViewTabs();

  MainView view_;
  ElementTree* tree_ = nullptr;
  std::unique_ptr<StatusSink> progress_;
  std::unique_ptr<BoardStatisticsSink> statistics_;
  bool mIsMainLoad = false;
  double mSplitterTop = 0;
  double mPicSplitterTop = 0;
  int mAltiumSlot = 0;
  std::unique_ptr<AttributeEditorWindow> editors_;
  void WireEditorBoxes();
  // Focus-in of an editor box: the whole text selected. True when the event was one.
  bool EditorBoxFocused(QObject* watched, QEvent* event);
  // A load runs: the events it lets run neither reload nor destroy the window; a closing or
  // a load command asked meanwhile acts when the load returns.
  bool mLoadRunning = false;
  bool mCloseAfterLoad = false;
  bool mLoadDialogAfterLoad = false;
  bool mClosing = false;
  // The start-up's own load runs: the load dialog that opened the window deals with a stop.
  bool mOpening = false;
  // The refresh set the hourglass.
  bool mHourglass = false;
  // The window's rectangle as last set, twips.
  QRectF mWantedRect;
  // Where the window stood, its frame not counted, when the program hid it; empty while shown.
  QRect mPlaceWhenHidden;
};

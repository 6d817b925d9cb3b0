#pragma once
// frmExec: the modal export dialog "Выполнить ...": the MCAD system, the action, the element
// grid with colours, placement and thicknesses, the component options, the 3D texts, the
// drawings, the mounting views and the templates. One instance at a time, loaded afresh from
// the settings store at every opening. What it decides lives in mcad/exec_dialog.h; the form
// wires its controls to it. A value set by code runs the control's handler as a user's change
// does (a radio button going off runs nothing); handlers store nothing while DialogLoading.

#include <QDialog>
#include <array>
#include <memory>

#include "mcad/exec_dialog.h"
#include "mcad/export_driver.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QStatusBar;
class QTabBar;
class PanelStatus;

class frmExec : public QDialog {
  Q_OBJECT

 public:
  // The dialog is 9465 by 9750 twips.
  static constexpr int kWidthTwips = 9465;
  static constexpr int kHeightTwips = 9750;

  explicit frmExec(ExecHost& host, QWidget* parent = nullptr);
  ~frmExec() override;

  // The single instance: the loaded dialog or none; LoadInstance creates and loads it when none
  // exists; UnloadInstance releases it.
  static frmExec* Instance();
  static frmExec* LoadInstance(ExecHost& host);
  static void UnloadInstance();

  // ---- lifecycle ----
  // Fills the dialog from the settings store and the loaded board. A failure shows
  // "Form_Load:" with the reason; the dialog is then closed as cancelled (LoadFailed).
  void Form_Load();
  bool LoadFailed() const { return loadFailed_; }
  // Closed by its close box or "&Закрыть": the export is cancelled.
  void cmdCancel_Click();
  void cmdModels_Click();
  // The checks, the connection and, when connected, the dialog hidden.
  void cmdExecute_Click();
  // The export on the job window's two labels.
  void Execute(StatusLabel* lblStatus1, StatusLabel* lblStatus2);
  // Every value of the dialog the export reads. An action counts only while its option is
  // enabled.
  ExportChoices Snapshot() const;

  // ---- MCAD system and action ----
  void optMCAD_Click(int index);
  void optAct_Click(int index);
  // Applies every group rule for the chosen action, the MCAD system and the loaded board.
  void EnableOptionGroups();
  // Visibility of the thickness buttons, colour boxes and placement labels of the element grid.
  void EnableThick(bool bExtrudeOrAsse, bool bOnlyComps);
  // Enables up to four controls (any may be nullptr) with the backgrounds of the placement
  // boxes and the user attribute's name; chkRefDesToOccuName in the third place also needs an
  // occurrence name other than the first.
  void ControlsEnabled(bool bEnbl, QWidget* oCtrl1, QWidget* oCtrl2 = nullptr,
                       QWidget* oCtrl3 = nullptr, QWidget* oCtrl4 = nullptr);
  void EnableAttrToFile(bool enabled, bool sw);
  void Enable3DAttr(bool enabled);
  void EnableCreateDrawing(bool enabled);
  void EnableOnlyAttr(bool enabled);
  void EnableApplyToDraw(bool enabled);
  void EnableMountView(bool enabled);

  // ---- component options and the element rows' own options ----
  void chkPlaceOn_Click(int index);
  void chkFix_Click();
  void cbOccuRef_Click();
  void chkExcludeFromBOM_Click();
  void cbOccuName_Click();
  void chkRefDesToOccuName_Click();
  void cbAttrPnum_Click();
  void txtAttrUserName_Change();
  void cbAttrUserValue_Click();
  void chkElemOneFile_Click(int index);
  void cboClearance_Click(int index);
  void cboClearance_Change(int index);
  void lblElemName_Click(int index);
  void OccuNameToolTip();

  // ---- element grid ----
  void chkElemExec_Click(int index);
  void chkColor_Click(int index);
  // y: height of the click inside the label, twips.
  void lblExtrPlace_MouseUp(int index, double y);
  void cmdThick_Click(int index);
  void Picture1_Click() { cmdThick_Click(0); }
  void txtPlateThick_Change();
  void chkCopperOneFile_Click();
  void chkCopperEqualThick_Click() {}
  void tsModels_Click();
  void tsExec_Click();
  void cmdDef_Click();
  void EnablePlateAndComps(bool bOnlyComps, bool bOnlyAttr, bool bOnlyMView);
  void ShowThickness();
  void UpdateOneFileBoxes();
  QString IconPlateTab() const;
  QString IconCompsTab() const;
  QString IconAttrsTab() const;
  // The image key a tab shows (tab 1..3).
  QString TabImage(const QTabBar* bar, int tab) const;

  // ---- summary and icons of the other option groups ----
  // txtExec and its tooltip: what the export will do. ExecSummary writes it for the chosen
  // action; the other three for the actions 3 and 4, 5 and 6 alone.
  void ExecSummary();
  void AssemblySummary();
  QString ComponentsSummaryText() const;
  void DrawViewSummary();
  void MountingViewsSummary();
  // The icons of the tabs "&Модели" and "&Чертежи": whether they will do anything.
  void IconModelDrawTempl();

  // ---- 3D texts ----
  void chk3dAttrExec_Click();
  void cb3DAttr_Click();
  void opt3DAttrPlace_Click(int index);
  void opt3DAttrPos_Click(int index);
  void opt3DAttrRela_Click(int index);
  void cbo3DFontSizeMax_Change();
  void cbo3DFontSizeMax_Click() { cbo3DFontSizeMax_Change(); }
  void cbo3DFontSizeMax_LostFocus();
  void cbo3DFontSizeMin_Change();
  void cbo3DFontSizeMin_Click() { cbo3DFontSizeMin_Change(); }
  void cbo3DFontSizeMin_LostFocus();
  void sldCoef_Scroll();
  void sldCoef_Change() { sldCoef_Scroll(); }
  void sldCoef_MouseDown();
  void sldCoef_MouseUp();
  void cmd3DAttrColor_Click();

  // ---- drawing notes ----
  void chkAttrFromLayer_Click();
  void chkRefDesDel_Click();
  void cb2DOnlyAttr_Click();
  void cb2DAttrFromLayer_Click();
  void cboAttrFontSize_Change();
  void cboAttrFontSize_Click() { cboAttrFontSize_Change(); }
  void cboAttrFontSize_LostFocus();
  void opt2DAttrPos_Click(int index);
  void chk2DAttrInSideView_Click();

  // ---- mounting views ----
  void chkCreateMV_Click();
  void optOnActSheet_Click();
  void optOnAddSheet_Click();
  void chkOnlyMissingViews_Click();
  void chkReplaceMV_Click();
  void optReplaceAll_Click();
  void optReplaceSel_Click();

  // ---- drawings and templates ----
  void chkCreateDrawPlate_Click();
  void chkCreateDrawAsse_Click();
  void cboDrawPlateScale_Change();
  void cboDrawAsseScale_Change();
  void chkTmpl_Click(int index);
  void cboTmpl_Change(int index);
  void cmdTmpl_Click(int index);
  // The rows emptied and filled with the stored templates of the system.
  void LoadTemplateRows(int mcadIndex);

  // A check box is on when it is checked and its own enabled flag is set.
  static bool CheckBoxIsOn(const QCheckBox* box);
  // Row index of the chosen action, or -1; of the chosen MCAD system, or -1.
  int CheckedAction() const;
  int CheckedMcad() const;

  ExecDialogState state;
  bool& DialogLoading = state.DialogLoading;
  bool& OneFileUpdating = state.OneFileUpdating;
  ExecOptions& opt = state.options;

  // ---- controls ----
  QPushButton* cmdExecute;
  QPushButton* cmdCancel;
  QPushButton* cmdModels;
  QPlainTextEdit* txtExec;
  QStatusBar* sbExec;
  QLabel* sbExecPanel;
  QLabel* lblVersion;

  QFrame* fraCAD;
  std::array<QRadioButton*, 3> optMCAD{};
  QLabel* Label1;
  QFrame* Picture1;
  QLineEdit* txtPlateThick;
  QPushButton* cmdDef;
  QFrame* picActComps;
  std::array<QRadioButton*, 7> optAct{};

  QTabBar* tsExec;
  std::array<QFrame*, 4> fraExec{};  // pages 1..3
  QTabBar* tsModels;
  std::array<QFrame*, 4> fraModels{};  // pages 1..3

  // Element grid by element index; members a row lacks stay nullptr.
  std::array<QCheckBox*, 20> chkElemExec{};
  std::array<QPushButton*, 20> chkColor{};
  std::array<QLabel*, 20> lblElemName{};
  std::array<QLabel*, 20> lblElemCount{};
  std::array<QLabel*, 20> lblExtrPlace{};
  std::array<QPushButton*, 20> cmdThick{};
  std::array<QComboBox*, 20> cboClearance{};  // 7 and 8
  std::array<QCheckBox*, 2> chkElemOneFile{};
  std::array<QLabel*, 2> lblElemOneFile{};
  QGroupBox* fraCopper;
  QCheckBox* ChkCopperEqualColor;
  QCheckBox* chkCopperEqualThick;
  QCheckBox* chkCopperOneFile;
  QLabel* lblCopperOneFile;
  QGroupBox* fraPlateHoles;
  QLabel* lblHolesMetall;

  // Page "Компоненты".
  QPushButton* cmdCompSubstrate;
  QLabel* lblCompPlaceOn;
  std::array<QCheckBox*, 2> chkPlaceOn{};
  QCheckBox* chkFix;
  QLabel* lblOccuRef;
  QComboBox* cbOccuRef;
  QCheckBox* chkExcludeFromBOM;
  QLabel* lblOccuName;
  QComboBox* cbOccuName;
  QCheckBox* chkRefDesToOccuName;
  QGroupBox* fraAttrToFile;
  QLabel* lblAttrToFile;  // the frame's caption, on two lines
  QLabel* lblAttrPnum;
  QComboBox* cbAttrPnum;
  QLineEdit* txtAttrUserName;
  std::array<QLabel*, 2> lblEqual{};
  QComboBox* cbAttrUserValue;
  std::array<QLabel*, 1> lblOnlySW{};

  // Page "3D-атрибуты".
  QCheckBox* chk3dAttrExec;
  QComboBox* cb3DAttr;
  QFrame* pic3dAttrPlace;
  std::array<QRadioButton*, 2> opt3DAttrPlace{};
  std::array<QRadioButton*, 3> opt3DAttrPos{};
  QLabel* lbl3DAttrHeight;
  std::array<QRadioButton*, 2> opt3DAttrRela{};
  QLabel* lblMax;
  QComboBox* cbo3DFontSizeMax;
  QLabel* lblMin;
  QComboBox* cbo3DFontSizeMin;
  QLabel* lblCoef;
  QSlider* sldCoef;
  QLabel* lbl3DAttrColor;
  QPushButton* cmd3DAttrColor;

  // Page "&Чертежи".
  QGroupBox* fraCreateDrawing;
  QCheckBox* chkCreateDrawPlate;
  QLabel* lblDrawPlateScale;
  QComboBox* cboDrawPlateScale;
  QCheckBox* chkCreateDrawAsse;
  QLabel* lblDrawAsseScale;
  QComboBox* cboDrawAsseScale;
  QGroupBox* fraMountView;
  QCheckBox* chkCreateMV;
  QFrame* picCreateMV;
  QRadioButton* optOnActSheet;
  QRadioButton* optOnAddSheet;
  QCheckBox* chkOnlyMissingViews;
  QCheckBox* chkReplaceMV;
  QFrame* picReplaceMV;
  QRadioButton* optReplaceAll;
  QRadioButton* optReplaceSel;
  QGroupBox* fraApplyToDraw;
  QComboBox* cbApplyAttr;
  QCheckBox* chk2DAttrInSideView;
  std::array<QRadioButton*, 3> opt2DAttrPos{};
  QLabel* lblAttrFontSize;
  QComboBox* cboAttrFontSize;
  QGroupBox* fraOnlyAttr;
  QCheckBox* chkAttrFromLayer;
  QComboBox* cb2DOnlyAttr;
  QComboBox* cb2DAttrFromLayer;
  QCheckBox* chkRefDesDel;
  QCheckBox* chkMountBorder;

  // Page "&Шаблоны": rows 0..4.
  std::array<QGroupBox*, 5> fraTmpl{};
  std::array<QCheckBox*, 5> chkTmpl{};
  std::array<QComboBox*, 5> cboTmpl{};
  std::array<QPushButton*, 5> cmdTmpl{};

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildCommon();
  void BuildPlatePage(QWidget* page);
  void BuildCompsPage(QWidget* page);
  void BuildAttrsPage(QWidget* page);
  void BuildDrawingsPage(QWidget* page);
  void BuildTemplatesPage(QWidget* page);
  void WireHandlers();
  void WireTextHandlers();
  void WireDrawingHandlers();
  void ShowSummary(const QString& text);
  // A list enabled on a white background, or disabled on the button face.
  static void EnableList(QWidget* list, bool enabled);
  // The frame's caption bold while insert or replace is on or action 6 is chosen.
  void MountViewCaption();
  void LoadSteps();
  void LoadDialogFrame();
  void LoadMcadChoice();
  void LoadElementRows();
  void LoadThicknessRows();
  void LoadComponentOptions();
  void Load3DAttributeOptions();
  void LoadDrawingOptions();
  void LoadMountingViewOptions();
  void ApplyMcadSelection();
  // cboClearance(7) or (8) shown and enabled for a checked pour row, a source other than Altium
  // and Autodesk Inventor or SolidWorks.
  void ShowClearance(int index);
  void EnableElemRow(int index, bool enabled, int checkedCount, int totalCount,
                     QPushButton* colorBox);
  void SetExtrudePlace(int index, double y);
  // Moves a row's colour box and thickness button to a top (pixels).
  void PlaceRowControls(int index, int top);
  std::array<bool, kElementCount> RowsOn() const;
  void SelectTab(QTabBar* bar, int tab);
  void SetTabImage(QTabBar* bar, int tab, const QString& key);
  // Moves the focus, as a failure to do so is ignored.
  void FocusExecute();

  ExecHost& host_;
  std::unique_ptr<PanelStatus> sbStatus_;
  QButtonGroup* mcadGroup_;
  QButtonGroup* actGroup_;
  // The snapshot the running export reads.
  std::unique_ptr<ExportChoices> choices_;
  bool loadFailed_ = false;
  // Set while the maximum height copies itself into the minimum, before its own copy follows.
  bool maxToMin_ = false;
};

#pragma once
// The settings dialog "Настройки": colours and font of the board view, highlight colour, model
// library folders and name filter, model search criteria, ECAD attribute names, designator
// options, IDF unit, end-of-job signal and load options. Modal; holds pending values and one
// changed flag per setting (shell/settings_edit.h); Apply writes exactly what changed.

#include <QDialog>
#include <array>
#include <functional>

#include "shell/settings_edit.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmSetts : public QDialog {
  Q_OBJECT

 public:
  // views: the windows Apply refreshes when IsMainLoad is set (none by default).
  explicit frmSetts(QWidget* parent = nullptr, SettingsViews* views = nullptr);

  // Set by the opener before showing: a loaded main window exists, and Apply refreshes it and
  // the model library window.
  void setIsMainLoad(bool isMainLoad) { IsMainLoad_ = isMainLoad; }

  // Board view frame. Colour buttons and chkFont, chkPath are checkable buttons that spring
  // back after each use; elements 15 and 16 have none.
  QGroupBox* fraView;
  QLabel* lblBgColor;
  QPushButton* cmdBackColor;
  std::array<QPushButton*, 20> chkColor{};
  QPushButton* chkFont;
  QGroupBox* fraSelColor;
  QCheckBox* chkSelColorDef;
  QPushButton* cmdSelColor;

  // Left column.
  QGroupBox* fraRefDesType;
  QRadioButton* optRefDesByGOST;
  QRadioButton* optRefDesAll;
  QCheckBox* chkFindWiresInsideWires;
  QGroupBox* fraAttrName;
  std::array<QLabel*, 8> lblAttrName{};
  std::array<QLineEdit*, 8> txtAttrName{};
  QCheckBox* chkAttrNameDef;
  QGroupBox* fraIDF;
  QRadioButton* optUnitIdfMM;
  QRadioButton* optUnitIdfTHOU;
  QLabel* lblRefDesDelim;
  QComboBox* cboRefDesDelim;
  QGroupBox* fraRefDesKeys;
  QLabel* lblRefDesForKey;
  QLineEdit* txtRefDesKeys;
  QLabel* lblSignal;
  QComboBox* cboSignal;
  QCheckBox* chkLogFile;

  // Right column. Library rows 0, 1 (models) and 2, 3 (drawings).
  QGroupBox* fra3DLibr;
  QGroupBox* fra2DLibr;
  std::array<QCheckBox*, 4> chkLibrPath{};
  std::array<QLineEdit*, 4> txtPath{};
  std::array<QPushButton*, 4> chkPath{};
  QLabel* Label1;
  QLabel* lblPrefix;
  QLineEdit* txtPrefix;
  QLabel* lblSuffix;
  QLineEdit* txtSuffix;
  QCheckBox* chkViewStep;
  QCheckBox* chkCopyModels;
  QCheckBox* chkClearCompsPCB;
  QGroupBox* fraFindBy;
  std::array<QCheckBox*, 4> chkFindBy{};
  QCheckBox* chkCompLocAsAD;

  QPushButton* cmdOk;
  QPushButton* cmdApply;
  QPushButton* cmdExit;
  // Takes the focus after a colour or font choice, so the pressed button loses it.
  QFrame* Picture1;

  // Enables Apply while a changed flag is set; OK follows Apply.
  void ApplyEnabled();
  void cmdApply_Click();
  void cmdOk_Click();
  void cmdExit_Click();

  // The pending values and changed flags (read by tests).
  const SettingsEdit& Pending() const { return edit_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildViewFrame();
  QWidget* BuildLeftColumn();
  QWidget* BuildRightColumn();
  void Connect();
  void Form_Load();

  void txtPath_Change(int i);
  void chkPath_Click(int i);
  void txtPrefix_Change();
  void txtSuffix_Change();
  void CheckBox_Click(QCheckBox* box);
  void chkFindBy_Click(int j);
  void txtRefDesKeys_Change();
  void optRefDes_Click();
  void cboRefDesDelim_Click();
  void cboSignal_Click();
  void optUnitIdf_Click();
  void txtAttrName_Change(int i);
  void chkAttrNameDef_Click();
  void chkColor_Click(int i);
  void cmdBackColor_Click();
  void chkFont_Click();
  void chkSelColorDef_Click();
  void cmdSelColor_Click();
  void RecolorAttrNames();

  SettingsViews* views_;
  bool IsMainLoad_ = false;
  // True while the dialog fills its controls: handlers only update what the controls show.
  bool mLoading = false;
  SettingsEdit edit_;
};

// Opens the settings dialog modally over the owner and returns when it is closed. isMainLoad:
// opened from a loaded main window, whose views Apply refreshes.
void ShowSettingsDialog(QWidget* owner, bool isMainLoad, SettingsViews* views = nullptr);

// Runs the opened dialog modally: exec() unless a test puts its own runner here.
std::function<void(frmSetts&)>& SettingsDialogRunner();

#pragma once
// frmThickness: the small modal dialog "Толщина" in which the user sets the thickness of one
// board element layer: the number in mm, the history of that element's values, the predefined
// values of its class and the unit options. Made anew at every opening; OK writes the element's
// thickness and its history, Cancel writes nothing. What it decides lives in
// mcad/thickness_dialog.h.
//
// The unit options only remember the last one clicked: the dialog always opens in mm, offers
// the predefined values in mm and takes the typed text as mm whatever unit is chosen.

#include <QDialog>
#include <array>

#include "mcad/exec_dialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmThickness : public QDialog {
  Q_OBJECT

 public:
  explicit frmThickness(QWidget* parent = nullptr);

  // Set RegSect and RegKey before ThickIndex: the section and key stem of the unit choice.
  void RegSect(const QString& section) { regSect_ = section; }
  void RegKey(const QString& key) { regKey_ = key; }
  // The element 0..19: fills the predefined values and, the first time, loads the dialog (its
  // history and the newest entry in the text box).
  void ThickIndex(int element);
  // Selects the newest history entry (which the text box takes) and returns its text; empty
  // when the history is empty.
  void SelectLastThick(QString& sLastThick);

  // ---- handlers ----
  void txtThick_Change();
  void cbThick_Click();
  void cbThickDef_Click();
  void optUnit_Click(int index);
  void cmdOk_Click();
  void btnCancel_Click();

  QLineEdit* txtThick;
  QComboBox* cbThick;
  QComboBox* cbThickDef;
  std::array<QRadioButton*, 4> optUnit{};
  QPushButton* cmdOk;
  QPushButton* btnCancel;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  QString HistoryKey() const;

  QString regSect_;
  QString regKey_;
  int thickIndex_ = 0;
  bool loaded_ = false;
  bool loading_ = false;
  bool historyPick_ = false;
};

// Opens the dialog for a thickness button of the export dialog: its section, key, element,
// text and title, placed about the button (left - 0.3 × its width, top - 0.7 × its height),
// modal. The program installs it as the thickness opener.
void ShowThicknessDialog(const ThicknessRequest& request);

#include "ui/mcad/frm_thickness.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>

#include "mcad/thickness_dialog.h"
#include "platform/drawing_surface.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "ui/shell/combo_box_change.h"
#include "ui/shell/control_helpers.h"

frmThickness::frmThickness(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmThickness"));
  setWindowTitle(QStringLiteral("Толщина"));
  setModal(true);
  setFixedSize(236, 132);

  txtThick = new QLineEdit(this);
  txtThick->setObjectName(QStringLiteral("txtThick"));
  txtThick->setGeometry(8, 8, 104, 24);
  txtThick->setText(QStringLiteral("1,500"));
  cbThick = new QComboBox(this);
  cbThick->setObjectName(QStringLiteral("cbThick"));
  cbThick->setGeometry(8, 38, 104, 24);
  cbThick->setEditable(true);
  cbThick->setToolTip(QStringLiteral("Предыдущие значения"));
  cbThickDef = new QComboBox(this);
  cbThickDef->setObjectName(QStringLiteral("cbThickDef"));
  cbThickDef->setGeometry(8, 68, 104, 24);
  cbThickDef->setToolTip(QStringLiteral("Предопределенные значения"));
  const char* const units[4] = {"мм", "мкм", "in", "mil"};
  for (int k = 0; k < 4; ++k) {
    optUnit[k] = new QRadioButton(QString::fromUtf8(units[k]), this);
    optUnit[k]->setObjectName(QStringLiteral("optUnit_") + QString::number(k));
    optUnit[k]->setGeometry(122, 8 + k * 21, 60, 20);
  }
  optUnit[0]->setChecked(true);
  cmdOk = new QPushButton(QStringLiteral("OK"), this);
  cmdOk->setObjectName(QStringLiteral("cmdOk"));
  cmdOk->setGeometry(8, 100, 104, 26);
  cmdOk->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setGeometry(122, 100, 104, 26);

  connect(txtThick, &QLineEdit::textChanged, this, [this] { txtThick_Change(); });
  txtThick->installEventFilter(this);
  connect(cbThick, &QComboBox::activated, this, [this] { cbThick_Click(); });
  connect(cbThickDef, &QComboBox::activated, this, [this] { cbThickDef_Click(); });
  for (int k = 0; k < 4; ++k)
    connect(optUnit[k], &QRadioButton::toggled, this, [this, k](bool on) {
      if (on) optUnit_Click(k);
    });
  connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
}

QString frmThickness::HistoryKey() const {
  return QStringLiteral("LastThickness") + QString::number(thickIndex_);
}

void frmThickness::ThickIndex(int element) {
  thickIndex_ = element;
  // The predefined values are in mm and offered only while mm is chosen.
  cbThickDef->clear();
  if (optUnit[0]->isChecked()) cbThickDef->addItems(ThicknessPresets(element));
  if (!loaded_) Form_Load();
}

void frmThickness::Form_Load() {
  loaded_ = true;
  loading_ = true;
  oComboBoxChange().ComboBoxItemsAdd(cbThick, App().AppExeName, kSettingsSection, HistoryKey(),
                                     false, true);
  QString last;
  SelectLastThick(last);
  loading_ = false;
}

void frmThickness::SelectLastThick(QString& sLastThick) {
  sLastThick.clear();
  if (cbThick->count() == 0) return;
  cbThick->setCurrentIndex(0);
  sLastThick = cbThick->itemText(0);
  cbThick_Click();
}

void frmThickness::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Activation puts the caret into the thickness.
  txtThick->setFocus();
}

bool frmThickness::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtThick && event->type() == QEvent::FocusIn) {
    // Selected after the focus event's own caret placement.
    QTimer::singleShot(0, txtThick, [box = txtThick] { SelectAllText(box); });
  }
  return QDialog::eventFilter(watched, event);
}

void frmThickness::txtThick_Change() {
  CheckNumberTextBox(txtThick);
  const QString text = txtThick->text();
  txtThick->setToolTip(text);
  if (historyPick_) return;
  if (const auto shown = ThicknessHistoryText(thickIndex_, text)) cbThick->setEditText(*shown);
}

void frmThickness::cbThick_Click() {
  historyPick_ = true;
  txtThick->setText(FormatNumberLocal(cbThick->currentText(), QStringLiteral("0.000")));
  historyPick_ = false;
  if (!loading_) cmdOk->setFocus();
}

void frmThickness::cbThickDef_Click() { txtThick->setText(cbThickDef->currentText()); }

void frmThickness::optUnit_Click(int index) {
  if (loading_) return;
  SaveSettingIn(regSect_, regKey_ + QStringLiteral("Unit"), QString::number(index));
}

void frmThickness::cmdOk_Click() {
  const auto value = ThicknessToStore(thickIndex_, txtThick->text());
  if (!value) return;
  ThicknessTable& table = Elements().ElemThickness;
  table[1][thickIndex_] = *value;
  FillThicknessUnitsRow(table, thickIndex_);
  oComboBoxChange().ComboBoxTextChange(cbThick, *value, false, App().AppExeName, kSettingsSection,
                                       HistoryKey(), false, true);
  accept();
}

void frmThickness::btnCancel_Click() { reject(); }

void ShowThicknessDialog(const ThicknessRequest& request) {
  frmThickness dialog;
  dialog.RegSect(request.RegSect);
  dialog.RegKey(request.RegKey);
  dialog.ThickIndex(request.ThickIndex);
  dialog.txtThick->setText(request.txtThick);
  dialog.setWindowTitle(request.caption);
  const double left = request.left - dialog.width() * kTwipsPerPixel * 0.3;
  const double top = request.top - dialog.height() * kTwipsPerPixel * 0.7;
  dialog.move(static_cast<int>(left / kTwipsPerPixel), static_cast<int>(top / kTwipsPerPixel));
  dialog.exec();
}

// frmExec: the attribute texts, grown as 3D bodies on the components (page "3D-атрибуты") or
// written as notes on drawing views (frames "Только атрибуты" and "Нанести в СБ"). Each
// handler updates the dialog's copy of its option and stores its key together.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>

#include "mcad/attr_text_options.h"
#include "shell/load_state.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "ui/mcad/frm_exec.h"
#include "ui/shell/control_helpers.h"
#include "ui/shell/pick_color.h"

namespace {

const QString kHeightPattern = QStringLiteral("0.0");

QString Flag01(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// A text set from code sets off the list's change handler; the same text sets off nothing, so a
// cascade between two lists stops where a value is already set.
void SetListText(QComboBox* list, const QString& text) {
  if (list->currentText() != text) list->setEditText(text);
}

bool IsRed(const QWidget* w) { return ForeColorOf(w) == ExecColor::Red; }

}  // namespace

void frmExec::WireTextHandlers() {
  connect(chk3dAttrExec, &QCheckBox::toggled, this, [this] { chk3dAttrExec_Click(); });
  connect(cb3DAttr, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) cb3DAttr_Click();
  });
  for (int k = 0; k < 2; ++k) {
    connect(opt3DAttrPlace[k], &QRadioButton::toggled, this, [this, k](bool on) {
      if (on) opt3DAttrPlace_Click(k);
    });
    connect(opt3DAttrRela[k], &QRadioButton::toggled, this, [this, k](bool on) {
      if (on) opt3DAttrRela_Click(k);
    });
  }
  for (int k = 0; k < 3; ++k) {
    connect(opt3DAttrPos[k], &QRadioButton::toggled, this, [this, k](bool on) {
      if (on) opt3DAttrPos_Click(k);
    });
    connect(opt2DAttrPos[k], &QRadioButton::toggled, this, [this, k](bool on) {
      if (on) opt2DAttrPos_Click(k);
    });
  }
  // Typing and choosing an item both change the text; the change handler serves both.
  connect(cbo3DFontSizeMax, &QComboBox::editTextChanged, this,
          [this] { cbo3DFontSizeMax_Change(); });
  connect(cbo3DFontSizeMin, &QComboBox::editTextChanged, this,
          [this] { cbo3DFontSizeMin_Change(); });
  connect(cboAttrFontSize, &QComboBox::editTextChanged, this, [this] { cboAttrFontSize_Change(); });
  OnFocusOut(cbo3DFontSizeMax, [this] { cbo3DFontSizeMax_LostFocus(); });
  OnFocusOut(cbo3DFontSizeMin, [this] { cbo3DFontSizeMin_LostFocus(); });
  OnFocusOut(cboAttrFontSize, [this] { cboAttrFontSize_LostFocus(); });
  connect(sldCoef, &QSlider::valueChanged, this, [this] { sldCoef_Change(); });
  connect(sldCoef, &QSlider::sliderPressed, this, [this] { sldCoef_MouseDown(); });
  connect(sldCoef, &QSlider::sliderReleased, this, [this] { sldCoef_MouseUp(); });
  sldCoef->setCursor(Qt::OpenHandCursor);
  connect(cmd3DAttrColor, &QPushButton::clicked, this, [this] { cmd3DAttrColor_Click(); });

  connect(chkAttrFromLayer, &QCheckBox::toggled, this, [this] { chkAttrFromLayer_Click(); });
  connect(chkRefDesDel, &QCheckBox::toggled, this, [this] { chkRefDesDel_Click(); });
  connect(cb2DOnlyAttr, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) cb2DOnlyAttr_Click();
  });
  connect(cb2DAttrFromLayer, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) cb2DAttrFromLayer_Click();
  });
  connect(chk2DAttrInSideView, &QCheckBox::toggled, this, [this] { chk2DAttrInSideView_Click(); });
}

void frmExec::EnableList(QWidget* list, bool enabled) {
  list->setEnabled(enabled);
  SetBackColor(list, enabled ? ExecColor::White : ExecColor::ButtonFace);
}

// ---- 3D texts ----

void frmExec::chk3dAttrExec_Click() {
  // The load leaves the page enabled or disabled as a whole.
  if (DialogLoading) return;
  const bool on = CheckBoxIsOn(chk3dAttrExec);
  const bool h = on && !opt3DAttrPos[2]->isChecked();
  const bool r = opt.AttrRelatively3D;
  // Texts placed as the PCB file's RefDes need a source that has them.
  EnableList(cb3DAttr, on);
  for (QRadioButton* o : opt3DAttrPlace) o->setEnabled(on);
  opt3DAttrPos[0]->setEnabled(on);
  opt3DAttrPos[1]->setEnabled(on);
  opt3DAttrPos[2]->setEnabled(on && !Load().SourceIDF && !Load().SourceCAM);
  // The maximum height counts only where the texts take a height of their own.
  for (QWidget* w :
       {static_cast<QWidget*>(lbl3DAttrHeight), static_cast<QWidget*>(lblMax),
        static_cast<QWidget*>(opt3DAttrRela[0]), static_cast<QWidget*>(opt3DAttrRela[1])})
    w->setEnabled(h);
  EnableList(cbo3DFontSizeMax, h);
  // The minimum and the coefficient count only for relative heights.
  lblMin->setEnabled(h && r);
  EnableList(cbo3DFontSizeMin, h && r);
  lblCoef->setEnabled(h && r);
  sldCoef->setEnabled(h && r);
  // The colour button shows the chosen colour only while it can be used.
  lbl3DAttrColor->setEnabled(on);
  cmd3DAttrColor->setEnabled(on);
  SetBackColor(cmd3DAttrColor, on ? static_cast<quint32>(opt.AttrColor3D) : ExecColor::ButtonFace);
  // The summary, the tab's icon and the setting follow the box.
  ExecSummary();
  SetTabImage(tsModels, 3, IconAttrsTab());
  opt.AttrExec3D = on;
  SaveSetting(QStringLiteral("3DAttrExec"), Flag01(on));
}

void frmExec::cb3DAttr_Click() {
  if (!DialogLoading) ExecSummary();
}

void frmExec::opt3DAttrPlace_Click(int index) {
  if (DialogLoading) return;
  ExecSummary();
  SaveSetting(QStringLiteral("3DAttrPlace"), QString::number(index));
  opt.AttrPlace3D = GetSetting(QStringLiteral("3DAttrPlace"), QStringLiteral("0"));
}

void frmExec::opt3DAttrPos_Click(int index) {
  if (DialogLoading) return;
  SaveSetting(QStringLiteral("3DAttrPosition"), QString::number(index));
  opt.AttrPosition3D = GetSetting(QStringLiteral("3DAttrPosition"), QStringLiteral("0"));
  // The heights follow the position: texts placed as in the PCB file keep their own.
  chk3dAttrExec_Click();
}

void frmExec::opt3DAttrRela_Click(int index) {
  if (DialogLoading) return;
  SaveSetting(QStringLiteral("3DAttrRelatively"), QString::number(index));
  opt.AttrRelatively3D = opt3DAttrRela[1]->isChecked();
  const bool r = opt.AttrRelatively3D;
  // An exact height is one height: the minimum takes the maximum.
  lblMin->setEnabled(r);
  if (!r) {
    maxToMin_ = true;
    SetListText(cbo3DFontSizeMin,
                FormatNumberLocal(cbo3DFontSizeMax->currentText(), kHeightPattern));
    maxToMin_ = false;
  }
  // The minimum and the coefficient count only for relative heights.
  EnableList(cbo3DFontSizeMin, r);
  lblCoef->setEnabled(r);
  sldCoef->setEnabled(r);
  // Back to an exact height: the maximum settles the heights again.
  if (!r) cbo3DFontSizeMax_Change();
}

void frmExec::cbo3DFontSizeMax_Change() {
  if (DialogLoading) return;
  // In exact mode the minimum follows the maximum as it is typed.
  if (opt3DAttrRela[0]->isChecked()) {
    maxToMin_ = true;
    SetListText(cbo3DFontSizeMin,
                FormatNumberLocal(cbo3DFontSizeMax->currentText(), kHeightPattern));
    maxToMin_ = false;
  }
  // A height that is not a number shows red and is not kept.
  CheckNumberTextBox(cbo3DFontSizeMax);
  // A valid maximum is kept; the minimum never exceeds it.
  if (IsRed(cbo3DFontSizeMax)) return;
  opt.FontSizeMax3D = FormatNumberLocal(cbo3DFontSizeMax->currentText(), kHeightPattern);
  SaveSetting(QStringLiteral("3DFontSizeMax"), opt.FontSizeMax3D);
  if (StrToDouble(opt.FontSizeMin3D) > StrToDouble(opt.FontSizeMax3D))
    SetListText(cbo3DFontSizeMin, FormatNumberLocal(opt.FontSizeMax3D, kHeightPattern));
  const bool r = !SameHeight(opt.FontSizeMin3D, opt.FontSizeMax3D);
  lblCoef->setEnabled(r);
  sldCoef->setEnabled(r);
}

void frmExec::cbo3DFontSizeMin_Change() {
  if (DialogLoading) return;
  // A height that is not a number shows red and is not kept.
  CheckNumberTextBox(cbo3DFontSizeMin);
  if (IsRed(cbo3DFontSizeMin)) return;
  opt.FontSizeMin3D = FormatNumberLocal(cbo3DFontSizeMin->currentText(), kHeightPattern);
  SaveSetting(QStringLiteral("3DFontSizeMin"), opt.FontSizeMin3D);
  // Copied from the maximum before the maximum's own copy follows: the maximum's handler
  // settles the heights and keeps the mode, which a comparison with its old copy would undo.
  if (maxToMin_) return;
  if (StrToDouble(opt.FontSizeMin3D) > StrToDouble(opt.FontSizeMax3D))
    SetListText(cbo3DFontSizeMax, opt.FontSizeMin3D);
  // Equal heights are an exact height; selecting it runs the exact/relative handler. Different
  // heights unselect it (nothing runs, neither button stays selected).
  if (SameHeight(opt.FontSizeMin3D, opt.FontSizeMax3D)) {
    opt3DAttrRela[0]->setChecked(true);
  } else if (opt3DAttrRela[0]->isChecked()) {
    QButtonGroup* group = opt3DAttrRela[0]->group();
    const QSignalBlocker quiet(opt3DAttrRela[0]);
    if (group) group->setExclusive(false);
    opt3DAttrRela[0]->setChecked(false);
    if (group) group->setExclusive(true);
  }
  lblCoef->setEnabled(opt.AttrRelatively3D);
  sldCoef->setEnabled(opt.AttrRelatively3D);
}

void frmExec::cbo3DFontSizeMax_LostFocus() { FormatTextBox(cbo3DFontSizeMax, kHeightPattern); }

void frmExec::cbo3DFontSizeMin_LostFocus() { FormatTextBox(cbo3DFontSizeMin, kHeightPattern); }

void frmExec::sldCoef_Scroll() {
  if (const auto c = SliderCoefficient(sldCoef->value())) opt.AttrCoefficient3D = *c;
  lblCoef->setText(CoefficientCaption(opt.AttrCoefficient3D));
  if (!DialogLoading)
    SaveSetting(QStringLiteral("3DAttrCoefficient"), CoefficientSettingText(opt.AttrCoefficient3D));
}

void frmExec::sldCoef_MouseDown() { sldCoef->setCursor(Qt::ClosedHandCursor); }

void frmExec::sldCoef_MouseUp() { sldCoef->setCursor(Qt::OpenHandCursor); }

void frmExec::cmd3DAttrColor_Click() {
  const int chosen = PickColor(opt.AttrColor3D, this);
  // Cancelled: the text keeps its colour.
  if (chosen < 0) return;
  opt.AttrColor3D = chosen;
  SaveSetting(QStringLiteral("3DAttrColor"), QString::number(chosen));
  SetBackColor(cmd3DAttrColor, static_cast<quint32>(chosen));
}

// ---- drawing notes ----

void frmExec::chkAttrFromLayer_Click() {
  if (DialogLoading) return;
  const bool on = chkAttrFromLayer->isChecked();
  if (on) {
    chkRefDesDel->setChecked(false);
  } else if (!chkRefDesDel->isChecked()) {
    // One of the two ways of the notes is always on.
    chkAttrFromLayer->setChecked(true);
    return;
  }
  EnableList(cb2DOnlyAttr, on);
  EnableList(cb2DAttrFromLayer, on);
  DrawViewSummary();
  IconModelDrawTempl();
}

void frmExec::chkRefDesDel_Click() {
  if (chkRefDesDel->isChecked()) {
    chkAttrFromLayer->setChecked(false);
  } else if (!DialogLoading && !chkAttrFromLayer->isChecked()) {
    chkRefDesDel->setChecked(true);
    return;
  }
  DrawViewSummary();
}

void frmExec::cb2DOnlyAttr_Click() {
  cb2DOnlyAttr->setToolTip(cb2DOnlyAttr->currentText());
  if (DialogLoading) return;
  const int index = cb2DOnlyAttr->currentIndex();
  cbApplyAttr->setCurrentIndex(index);
  optAct[5]->setText(NotesActionCaption(cbApplyAttr->currentText()));
  DrawViewSummary();
  opt.AttrNamesToDraw = QString::number(index);
  SaveSetting(QStringLiteral("AttrNamesToDraw"), opt.AttrNamesToDraw);
}

void frmExec::cb2DAttrFromLayer_Click() {
  cb2DAttrFromLayer->setToolTip(cb2DAttrFromLayer->currentText());
  if (DialogLoading) return;
  DrawViewSummary();
  opt.AttrToDrawFromLayer = QString::number(cb2DAttrFromLayer->currentIndex());
  SaveSetting(QStringLiteral("AttrToDrawFromLayer"), opt.AttrToDrawFromLayer);
}

void frmExec::cboAttrFontSize_Change() {
  CheckNumberTextBox(cboAttrFontSize);
  if (DialogLoading) return;
  if (optAct[5]->isChecked()) DrawViewSummary();
  if (IsRed(cboAttrFontSize)) return;
  opt.DrawFontSizeLast = cboAttrFontSize->currentText();
  SaveSetting(QStringLiteral("DrawFontSizeLast"), opt.DrawFontSizeLast);
}

void frmExec::cboAttrFontSize_LostFocus() { CheckNumberTextBox(cboAttrFontSize); }

void frmExec::opt2DAttrPos_Click(int index) {
  // Notes placed as in the PCB file keep their own height.
  lblAttrFontSize->setVisible(index != 2);
  cboAttrFontSize->setVisible(index != 2);
  if (DialogLoading) return;
  SaveSetting(QStringLiteral("2DAttrPosition"), QString::number(index));
  opt.AttrPosition2D = GetSetting(QStringLiteral("2DAttrPosition"), QStringLiteral("0"));
}

void frmExec::chk2DAttrInSideView_Click() {
  if (DialogLoading) return;
  opt.ExecAttrInSideView = chk2DAttrInSideView->isChecked();
  if (optAct[5]->isChecked()) DrawViewSummary();
  SaveSetting(QStringLiteral("ExecAttrInSideView"), Flag01(opt.ExecAttrInSideView));
}

// frmExec: the drawings the export makes and their scales, the mounting views, the templates of
// the chosen MCAD system, the icons of the first two tabs and the summary box txtExec. The
// phrases of the summary and the template rules are the core's (mcad/exec_summary.h,
// mcad/mcad_templates.h); this file reads the controls into them.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>

#include "mcad/exec_summary.h"
#include "mcad/mcad_templates.h"
#include "platform/platform.h"
#include "shell/elements.h"
#include "shell/files.h"
#include "shell/settings.h"
#include "ui/mcad/frm_exec.h"
#include "ui/shell/control_helpers.h"

namespace {

QString Flag01(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// One button of an option pair chosen: both copies and both keys follow in one step.
void StorePair(bool& chosenCopy, bool& otherCopy, const QString& chosenKey,
               const QString& otherKey) {
  chosenCopy = true;
  otherCopy = false;
  SaveSetting(chosenKey, QStringLiteral("1"));
  SaveSetting(otherKey, QStringLiteral("0"));
}

bool FileThere(const QString& path) {
  QString found = path;
  QString name;
  return FileFound(found, name);
}

}  // namespace

void frmExec::WireDrawingHandlers() {
  connect(chkCreateMV, &QCheckBox::toggled, this, [this] { chkCreateMV_Click(); });
  connect(chkReplaceMV, &QCheckBox::toggled, this, [this] { chkReplaceMV_Click(); });
  connect(chkOnlyMissingViews, &QCheckBox::toggled, this, [this] { chkOnlyMissingViews_Click(); });
  const std::pair<QRadioButton*, void (frmExec::*)()> options[] = {
      {optOnActSheet, &frmExec::optOnActSheet_Click},
      {optOnAddSheet, &frmExec::optOnAddSheet_Click},
      {optReplaceAll, &frmExec::optReplaceAll_Click},
      {optReplaceSel, &frmExec::optReplaceSel_Click}};
  for (const auto& [option, handler] : options)
    connect(option, &QRadioButton::toggled, this, [this, handler = handler](bool on) {
      if (on) (this->*handler)();
    });
  connect(chkCreateDrawPlate, &QCheckBox::toggled, this, [this] { chkCreateDrawPlate_Click(); });
  connect(chkCreateDrawAsse, &QCheckBox::toggled, this, [this] { chkCreateDrawAsse_Click(); });
  connect(cboDrawPlateScale, &QComboBox::editTextChanged, this,
          [this] { cboDrawPlateScale_Change(); });
  connect(cboDrawAsseScale, &QComboBox::editTextChanged, this,
          [this] { cboDrawAsseScale_Change(); });
  for (int i = 0; i < kTemplateRows; ++i) {
    connect(chkTmpl[i], &QCheckBox::toggled, this, [this, i] { chkTmpl_Click(i); });
    connect(cboTmpl[i], &QComboBox::editTextChanged, this, [this, i] { cboTmpl_Change(i); });
    connect(cmdTmpl[i], &QPushButton::clicked, this, [this, i] { cmdTmpl_Click(i); });
  }
}

// ---- mounting views ----

void frmExec::MountViewCaption() {
  SetFrameCaptionBold(fraMountView, opt.ExecReplaceMountingViews || optAct[6]->isChecked() ||
                                        opt.ExecCreateMountingViews);
}

void frmExec::chkCreateMV_Click() {
  // Insert and replace exclude each other, at the load too.
  if (chkCreateMV->isChecked()) chkReplaceMV->setChecked(false);
  // The sheet choices serve only inserted views.
  opt.ExecCreateMountingViews = CheckBoxIsOn(chkCreateMV);
  for (QWidget* w : {static_cast<QWidget*>(optOnActSheet), static_cast<QWidget*>(optOnAddSheet),
                     static_cast<QWidget*>(chkOnlyMissingViews)})
    w->setEnabled(opt.ExecCreateMountingViews);
  MountViewCaption();
  // A click by the user updates the summary, the icons and the setting.
  if (DialogLoading) return;
  MountingViewsSummary();
  IconModelDrawTempl();
  SaveSetting(QStringLiteral("ExecCreateMountingViews"), Flag01(chkCreateMV->isChecked()));
}

void frmExec::chkReplaceMV_Click() {
  // Replace and insert exclude each other.
  opt.ExecReplaceMountingViews = CheckBoxIsOn(chkReplaceMV);
  if (chkReplaceMV->isChecked()) chkCreateMV->setChecked(false);
  // Which views to replace, only while replacing.
  optReplaceAll->setEnabled(opt.ExecReplaceMountingViews);
  optReplaceSel->setEnabled(opt.ExecReplaceMountingViews);
  MountViewCaption();
  // The summary follows at the load too; the icons and the setting only on a click.
  MountingViewsSummary();
  if (DialogLoading) return;
  IconModelDrawTempl();
  SaveSetting(QStringLiteral("ExecReplaceMountingViews"), Flag01(chkReplaceMV->isChecked()));
}

void frmExec::optOnActSheet_Click() {
  if (DialogLoading) return;
  MountingViewsSummary();
  StorePair(opt.ExecOnActiveSheet, opt.ExecOnAddedSheet, QStringLiteral("ExecOnActiveSheet"),
            QStringLiteral("ExecOnAddedSheet"));
}

void frmExec::optOnAddSheet_Click() {
  if (DialogLoading) return;
  MountingViewsSummary();
  StorePair(opt.ExecOnAddedSheet, opt.ExecOnActiveSheet, QStringLiteral("ExecOnAddedSheet"),
            QStringLiteral("ExecOnActiveSheet"));
}

void frmExec::optReplaceAll_Click() {
  if (DialogLoading) return;
  MountingViewsSummary();
  StorePair(opt.ExecReplaceAllMountingViews, opt.ExecReplaceSelectedMountingViews,
            QStringLiteral("ExecReplaceAllMountingViews"),
            QStringLiteral("ExecReplaceSelectedMountingViews"));
}

void frmExec::optReplaceSel_Click() {
  if (DialogLoading) return;
  MountingViewsSummary();
  StorePair(opt.ExecReplaceSelectedMountingViews, opt.ExecReplaceAllMountingViews,
            QStringLiteral("ExecReplaceSelectedMountingViews"),
            QStringLiteral("ExecReplaceAllMountingViews"));
}

void frmExec::chkOnlyMissingViews_Click() {
  if (DialogLoading) return;
  MountingViewsSummary();
  opt.ExecOnlyMissingViews = chkOnlyMissingViews->isChecked();
  SaveSetting(QStringLiteral("ExecOnlyMissingViews"), Flag01(opt.ExecOnlyMissingViews));
}

// ---- drawings ----

void frmExec::chkCreateDrawPlate_Click() {
  if (!DialogLoading) {
    opt.CreateDrawingPlate = chkCreateDrawPlate->isChecked();
    IconModelDrawTempl();
    SaveSetting(QStringLiteral("CreateDrawingPlate"), Flag01(opt.CreateDrawingPlate));
  }
  lblDrawPlateScale->setEnabled(opt.CreateDrawingPlate);
  EnableList(cboDrawPlateScale, opt.CreateDrawingPlate);
  SetFrameCaptionBold(fraCreateDrawing, opt.CreateDrawingPlate || opt.CreateDrawingAssebmbly);
}

void frmExec::chkCreateDrawAsse_Click() {
  if (!DialogLoading) {
    opt.CreateDrawingAssebmbly = chkCreateDrawAsse->isChecked();
    IconModelDrawTempl();
    SaveSetting(QStringLiteral("CreateDrawingAssebmbly"), Flag01(opt.CreateDrawingAssebmbly));
  }
  // The notes on the assembly drawing come with the drawing.
  const bool on = opt.CreateDrawingAssebmbly;
  lblDrawAsseScale->setEnabled(on);
  EnableList(cboDrawAsseScale, on);
  fraApplyToDraw->setEnabled(on);
  // The kind list keeps the button face in both states, as its group shows it.
  cbApplyAttr->setEnabled(on);
  for (QRadioButton* o : opt2DAttrPos) o->setEnabled(on);
  lblAttrFontSize->setEnabled(on);
  EnableList(cboAttrFontSize, on);
  chk2DAttrInSideView->setEnabled(on);
  SetFrameCaptionBold(fraCreateDrawing, opt.CreateDrawingPlate || on);
  if (chkCreateDrawAsse->isChecked())
    fraApplyToDraw->move(fraApplyToDraw->x(), fraCreateDrawing->y());
}

void frmExec::cboDrawPlateScale_Change() {
  if (DialogLoading) return;
  opt.DrawPlateScaleLast = cboDrawPlateScale->currentText();
  SaveSetting(QStringLiteral("DrawPlateScaleLast"), opt.DrawPlateScaleLast);
}

void frmExec::cboDrawAsseScale_Change() {
  if (DialogLoading) return;
  opt.DrawAsseScaleLast = cboDrawAsseScale->currentText();
  SaveSetting(QStringLiteral("DrawAsseScaleLast"), opt.DrawAsseScaleLast);
}

// ---- templates ----

void frmExec::chkTmpl_Click(int index) {
  // The boxes only label the rows.
  if (!chkTmpl[index]->isChecked()) chkTmpl[index]->setChecked(true);
}

void frmExec::cboTmpl_Change(int index) {
  QComboBox* box = cboTmpl[index];
  try {
    const QString path = box->currentText();
    // A path to a missing file shows red.
    const bool exists = !path.isEmpty() && FileThere(path);
    SetForeColor(box, path.isEmpty() || exists ? ExecColor::WindowText : ExecColor::Red);
    // The template remembered for the row.
    state.TemplatePaths[index] = RememberedTemplatePath(index, path, exists);
    // Kept under the chosen system's key, on a change by the user.
    const int mcad = CheckedMcad();
    if (!DialogLoading && mcad >= 0) SaveSetting(TemplateKey(mcad, index), path);
  } catch (const std::exception&) {
    // A path that cannot be checked shows red too.
    SetForeColor(box, ExecColor::Red);
  }
}

void frmExec::cmdTmpl_Click(int index) {
  // Without a chosen system there is no template to pick.
  const int mcad = CheckedMcad();
  if (mcad < 0) return;
  // The file dialog opens at the row's file where it exists.
  QComboBox* box = cboTmpl[index];
  const QString current = box->currentText();
  const QString chosen = Platform().dialogs->OpenFile(
      TemplateDialogTitle(mcad), TemplateDialogFilter(Elements(), index, mcad),
      !current.isEmpty() && FileThere(current) ? current : QString(), this);
  // A cancelled dialog leaves the row, its template and its key as they were.
  if (chosen.isEmpty()) return;
  {
    const QSignalBlocker quiet(box);
    box->clear();
  }
  box->addItem(chosen);
  box->setCurrentIndex(0);
  box->setToolTip(chosen);
}

void frmExec::LoadTemplateRows(int mcadIndex) {
  for (int i = 0; i < kTemplateRows; ++i) {
    QComboBox* box = cboTmpl[i];
    const QString path = GetSetting(TemplateKey(mcadIndex, i), QString());
    {
      // Emptying the row forgets its template; the system's own follows.
      const QSignalBlocker quiet(box);
      box->clear();
    }
    state.TemplatePaths[i].clear();
    SetForeColor(box, ExecColor::WindowText);
    if (!path.isEmpty()) {
      box->addItem(path);
      box->setCurrentIndex(0);
    }
  }
}

// ---- tab icons ----

void frmExec::IconModelDrawTempl() {
  bool element = false;
  for (int i = 0; i <= 16; ++i) element = element || chkElemExec[i]->isChecked();
  SetTabImage(tsExec, 1, ModelTabKey(element, CheckedAction()));
  // A box counts while its group is enabled: the notes box stays checked whatever the action
  // (one of the two ways of the notes is always on), and would otherwise promise drawings
  // every time.
  bool drawing = false;
  for (const QCheckBox* box :
       {chkCreateDrawPlate, chkCreateDrawAsse, chkAttrFromLayer, chkCreateMV, chkReplaceMV})
    drawing = drawing || CheckBoxIsOn(box);
  SetTabImage(tsExec, 2, DrawTabKey(drawing));
}

// ---- summary ----

void frmExec::ShowSummary(const QString& text) {
  txtExec->setPlainText(text);
  txtExec->setToolTip(text);
}

void frmExec::ExecSummary() {
  const int action = CheckedAction();
  if (action == 3 || action == 4) return AssemblySummary();
  if (action == 5) return DrawViewSummary();
  if (action == 6) return MountingViewsSummary();
  GrowingSummaryInput in;
  in.action = action;
  if (action >= 0) in.actionCaption = optAct[action]->text();
  for (int i = 0; i < kElementCount; ++i) {
    in.rowOn[i] = CheckBoxIsOn(chkElemExec[i]);
    const QString caption = chkElemExec[i]->text();
    in.rowCaption[i] = caption.isEmpty() && lblElemName[i] ? lblElemName[i]->text() : caption;
  }
  in.plateThickCaption = cmdThick[0]->text();
  in.componentsPhrase = ComponentsSummaryText();
  in.attr3DOn = CheckBoxIsOn(chk3dAttrExec);
  in.attr3DText = cb3DAttr->currentText();
  ShowSummary(GrowingSummary(in));
}

void frmExec::AssemblySummary() {
  const int action = CheckedAction();
  ShowSummary(
      ::AssemblySummary(action >= 0 ? optAct[action]->text() : QString(), ComponentsSummaryText()));
}

QString frmExec::ComponentsSummaryText() const {
  ComponentsSummaryInput in;
  in.placeOnBase = chkPlaceOn[0]->isChecked();
  in.placeOnPads = chkPlaceOn[1]->isChecked();
  in.padThickTop = cmdThick[1]->text();
  in.padThickBot = cmdThick[2]->text();
  in.topOn = CheckBoxIsOn(chkElemExec[15]);
  in.botOn = CheckBoxIsOn(chkElemExec[16]);
  in.topCaption = chkElemExec[15]->text();
  in.botCaption = chkElemExec[16]->text();
  in.topCount = lblElemCount[15]->text();
  in.botCount = lblElemCount[16]->text();
  return ::ComponentsSummaryText(in);
}

void frmExec::DrawViewSummary() {
  DrawViewSummaryInput in;
  in.fromLayer = chkAttrFromLayer->isChecked();
  in.refDesDel = chkRefDesDel->isChecked();
  in.actionCaption = optAct[5]->text();
  in.side = cb2DAttrFromLayer->currentText();
  in.fontSize = cboAttrFontSize->currentText();
  if (in.fromLayer)
    in.count = host_.CheckedComponentsCount(ComponentsGroupKey(in.side), in.refDesList);
  in.inSideView = chk2DAttrInSideView->isChecked();
  in.refDesDelCaption = chkRefDesDel->text();
  ShowSummary(::DrawViewSummary(in));
}

void frmExec::MountingViewsSummary() {
  MountingViewsSummaryInput in;
  in.createOn = CheckBoxIsOn(chkCreateMV);
  in.replaceOn = CheckBoxIsOn(chkReplaceMV);
  in.createCaption = chkCreateMV->text();
  in.replaceCaption = chkReplaceMV->text();
  in.onActiveSheet = optOnActSheet->isChecked();
  in.activeSheetCaption = optOnActSheet->text();
  in.addedSheetCaption = optOnAddSheet->text();
  in.onlyMissing = chkOnlyMissingViews->isChecked();
  in.onlyMissingCaption = chkOnlyMissingViews->text();
  in.replaceAll = optReplaceAll->isChecked();
  in.replaceSel = optReplaceSel->isChecked();
  in.replaceAllCaption = optReplaceAll->text();
  in.replaceSelCaption = optReplaceSel->text();
  ShowSummary(::MountingViewsSummary(in));
}

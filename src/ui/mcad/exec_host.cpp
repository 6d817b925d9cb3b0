#include "ui/mcad/exec_host.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include "library/model_library.h"
#include "ui/main/frm_load.h"
#include "ui/main/frm_main.h"
#include "ui/main/program_forms.h"

void ProgramExecHost::SetEditMcadEnabled(int index, bool enabled) {
  frmMain* main = Forms().MainWindow();
  if (main && index >= 0 && index < 3 && main->mnuEditMCAD[index])
    main->mnuEditMCAD[index]->setEnabled(enabled);
}

void ProgramExecHost::SetMcadToEcadCaption(const QString& caption) {
  if (frmMain* main = Forms().MainWindow()) main->mnuMcadToEcad->setTitle(caption);
}

void ProgramExecHost::SetToolButtonTip(const QString& key, const QString& tip) {
  if (frmMain* main = Forms().MainWindow())
    if (QAction* button = main->Button(key)) button->setToolTip(tip);
}

void ProgramExecHost::ApplyPlateThick(const QString& text, const QString& tip) {
  frmMain* main = Forms().MainWindow();
  if (!main) return;
  main->txtPlateThick->setText(text);
  main->txtPlateThick->setToolTip(tip);
  int key = 13;
  main->txtPlateThick_KeyPress(key);
}

void ProgramExecHost::LibrUpdate() { Library().cmdLibrUpdate_Click(); }

void ProgramExecHost::ChangeElemLoad() { Forms().LoadDialogOrNew()->ChangeElemLoad(); }

void ProgramExecHost::ShowModels() {
  if (frmMain* main = Forms().MainWindow()) main->cmdModels_Click();
}

int ProgramExecHost::CheckedComponentsCount(const QString& sLayerKey, QString& sStrRefDes) {
  sStrRefDes.clear();
  frmMain* main = Forms().MainWindow();
  return main ? main->CheckedComponentsCount(sLayerKey, sStrRefDes) : 0;
}

ProgramExecHost& ExecWindows() {
  static ProgramExecHost host;
  return host;
}

#include "ui/main/program_forms.h"

#include "ui/main/frm_load.h"
#include "ui/main/frm_main.h"
#include "ui/shell/frm_end.h"

void ProgramForms::LoadEndWindow() {
  if (!end_) end_ = new frmEnd();
}

void ProgramForms::ShowLoadDialog() {
  if (!load_) load_ = new frmLoad();
  load_->show();
}

frmEnd* ProgramForms::EndWindow() const { return end_; }

frmLoad* ProgramForms::LoadDialog() const { return load_; }

frmLoad* ProgramForms::LoadDialogOrNew() {
  if (!load_) load_ = new frmLoad();
  return load_;
}

frmMain* ProgramForms::MainWindow() const { return main_; }

void ProgramForms::SetMainWindow(frmMain* window) { main_ = window; }

ProgramForms& Forms() {
  static ProgramForms forms;
  return forms;
}

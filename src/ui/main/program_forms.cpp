#include "ui/main/program_forms.h"

#include "mcad/catia/ca_link.h"
#include "mcad/inventor/ai_link.h"
#include "mcad/solidworks/sw_link.h"
#include "ui/main/frm_load.h"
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

ProgramForms& Forms() {
  static ProgramForms forms;
  return forms;
}

void InstallProgramStartup() {
  StartupHooks& hooks = Startup();
  hooks.forms = &Forms();
  hooks.newLinks = [](McadLinks& links) {
    links.SWLink = std::make_shared<cls_SW>();
    links.AILink = std::make_shared<cls_AI>();
    links.CALink = std::make_shared<cls_CA>();
  };
}

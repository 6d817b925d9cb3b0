#include "ui/mcad/progress_jobs.h"

#include "platform/platform.h"
#include "ui/main/frm_main.h"
#include "ui/main/program_forms.h"
#include "ui/mcad/exec_host.h"
#include "ui/mcad/frm_exec.h"
#include "ui/mcad/frm_process.h"

ProgressJobWindows::ProgressJobWindows() = default;

void ProgressJobWindows::ShowExportDialog() {
  QPointer<frmExec> dialog = frmExec::LoadInstance(ExecWindows());
  if (!dialog || dialog->LoadFailed()) {
    ExportCancelled = true;
    frmExec::UnloadInstance();
    return;
  }
  executeExport = [](StatusLabel* lblStatus1, StatusLabel* lblStatus2) {
    if (frmExec* d = frmExec::Instance()) d->Execute(lblStatus1, lblStatus2);
  };
  unloadExportDialog = [] { frmExec::UnloadInstance(); };
  dialog->exec();
  // The dialog marks the program's job windows; this is that object in the program.
  ExportCancelled = Jobs().ExportCancelled;
}

ProgressJobWindows::~ProgressJobWindows() { delete window_.data(); }

void ProgressJobWindows::ShowProgress() {
  delete window_.data();
  window_ = new frmProcess(*this);
  window_->SetTypeOfWork(TypeOfWork);
  window_->SetIndexAD(IndexAD);
  window_->show();
}

void ProgressJobWindows::ActivateProgress() {
  if (window_) Platform().events->ActivateWindow(window_->windowTitle());
}

void ProgressJobWindows::ProcStart() {
  if (window_) window_->ProcStart();
}

void ProgressJobWindows::ShowMainWindow() {
  if (frmMain* main = Forms().MainWindow()) main->show();
}

QString ProgressJobWindows::MainWindowCaption() const {
  frmMain* main = Forms().MainWindow();
  return main ? main->windowTitle() : QString();
}

void ProgressJobWindows::RefreshMainWindow() {
  if (frmMain* main = Forms().MainWindow()) main->mnuViewRefresh_Click();
}

void ProgressJobWindows::RunExport(StatusLabel* lblStatus1, StatusLabel* lblStatus2) {
  if (executeExport) executeExport(lblStatus1, lblStatus2);
}

void ProgressJobWindows::UnloadExportDialog() {
  if (unloadExportDialog) unloadExportDialog();
}

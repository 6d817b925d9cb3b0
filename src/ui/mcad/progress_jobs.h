#pragma once
// The job hand-over of the main window to the progress window: the main window sets the work
// and the Altium slot, shows and activates the progress window and starts it; the progress window
// runs the job over the main window and unloads itself and the export dialog.

#include <QPointer>
#include <functional>

#include "mcad/job_runner.h"
#include "ui/main/job_windows.h"
#include "ui/mcad/frm_process.h"

class ProgressJobWindows : public JobWindows, private JobHost {
 public:
  ProgressJobWindows();
  ~ProgressJobWindows() override;
  // frmExec: created and loaded when none exists, shown modal; hidden by its execute command
  // (the job follows) or closed (cancelled). Its Execute and its unloading become the job's.
  void ShowExportDialog() override;
  void ShowProgress() override;
  void ActivateProgress() override;
  void ProcStart() override;

  // The export dialog's Execute and its unloading; set by the export dialog, none until then.
  std::function<void(StatusLabel*, StatusLabel*)> executeExport;
  std::function<void()> unloadExportDialog;

  // The progress window of the running job, or none.
  frmProcess* Window() const { return window_; }

 private:
  void ShowMainWindow() override;
  QString MainWindowCaption() const override;
  void RefreshMainWindow() override;
  void RunExport(StatusLabel* lblStatus1, StatusLabel* lblStatus2) override;
  void UnloadExportDialog() override;

  QPointer<frmProcess> window_;
};

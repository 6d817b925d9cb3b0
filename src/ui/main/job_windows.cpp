#include "ui/main/job_windows.h"

#include "platform/program_state.h"
#include "ui/main/frm_main.h"
#include "ui/main/program_forms.h"

namespace {

std::unique_ptr<JobWindows>& Slot() {
  static std::unique_ptr<JobWindows> jobs = [] {
    RegisterStateReset("Jobs()", [] { InstallJobWindows(nullptr); });
    return std::make_unique<JobWindows>();
  }();
  return jobs;
}

}  // namespace

// The progress window ends every job by showing the main window again.
void JobWindows::ProcStart() {
  if (frmMain* main = Forms().MainWindow()) main->show();
}

JobWindows& Jobs() { return *Slot(); }

void InstallJobWindows(std::unique_ptr<JobWindows> jobs) {
  Slot() = jobs ? std::move(jobs) : std::make_unique<JobWindows>();
}

#pragma once
// The export dialog and the progress window as the main window hands them a job. The export
// control installs the real windows; until then the export dialog closes as cancelled and the
// progress window runs nothing and shows the main window again.

#include <memory>

// Work types of the progress window.
namespace WorkType {
constexpr int ModifyECAD = 0;        // compare the assembly and write the moves into the design
constexpr int ModifyMCAD = 1;        // move the assembly's components to the board positions
constexpr int CreateUpdateMCAD = 2;  // the export of the export dialog
}  // namespace WorkType

class JobWindows {
 public:
  virtual ~JobWindows() = default;
  // frmExec, shown modal. Closed without executing it sets ExportCancelled.
  virtual void ShowExportDialog() { ExportCancelled = true; }
  // frmProcess: the work ProcStart runs, and the Altium file slot of the loaded board.
  virtual void SetTypeOfWork(int type) { TypeOfWork = type; }
  virtual void SetIndexAD(int slot) { IndexAD = slot; }
  // Shown modeless, brought to the front by its caption, started.
  virtual void ShowProgress() {}
  virtual void ActivateProgress() {}
  virtual void ProcStart();

  bool ExportCancelled = false;
  int TypeOfWork = WorkType::CreateUpdateMCAD;
  int IndexAD = 0;
};

JobWindows& Jobs();
// Replaces them; nullptr puts the default back.
void InstallJobWindows(std::unique_ptr<JobWindows> jobs);

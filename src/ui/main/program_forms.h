#pragma once
// The windows the entry routine loads.

#include <QPointer>

#include "shell/startup.h"

class frmEnd;
class frmLoad;
class frmMain;

// Loads the hidden end window and shows the one load dialog.
class ProgramForms : public ShellForms {
 public:
  void LoadEndWindow() override;
  void ShowLoadDialog() override;
  // The loaded windows, or nullptr.
  frmEnd* EndWindow() const;
  frmLoad* LoadDialog() const;
  // The load dialog, created unshown when it is not loaded (the main window reads its file
  // switches; the export dialog repaints its element colours).
  frmLoad* LoadDialogOrNew();
  // The main window of the current load (a new one per load), or nullptr.
  frmMain* MainWindow() const;
  void SetMainWindow(frmMain* window);

 private:
  QPointer<frmEnd> end_;
  QPointer<frmLoad> load_;
  QPointer<frmMain> main_;
};

// The program's forms, one instance.
ProgramForms& Forms();

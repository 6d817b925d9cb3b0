#pragma once
// The windows the entry routine loads.

#include <QPointer>

#include "shell/startup.h"

class frmEnd;
class frmLoad;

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

 private:
  QPointer<frmEnd> end_;
  QPointer<frmLoad> load_;
};

// The program's forms, one instance.
ProgramForms& Forms();

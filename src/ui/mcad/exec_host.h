#pragma once
// The export dialog's host in the program: the loaded main window, the library window and the
// load dialog.

#include "mcad/exec_dialog.h"

class ProgramExecHost : public ExecHost {
 public:
  void SetEditMcadEnabled(int index, bool enabled) override;
  void SetMcadToEcadCaption(const QString& caption) override;
  void SetToolButtonTip(const QString& key, const QString& tip) override;
  void ApplyPlateThick(const QString& text, const QString& tip) override;
  void LibrUpdate() override;
  void ChangeElemLoad() override;
  void ShowModels() override;
  int CheckedComponentsCount(const QString& sLayerKey, QString& sStrRefDes) override;
};

// The one host of the program.
ProgramExecHost& ExecWindows();

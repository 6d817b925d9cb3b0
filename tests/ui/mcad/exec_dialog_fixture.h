#pragma once
// Shared by the export dialog's tests: fresh program state with the default thicknesses, every
// element loaded from a P-CAD source, and the dialog loaded from the settings as the start-up
// reads them, with a recording host in place of the other windows.

#include <gtest/gtest.h>

#include <QPointer>
#include <QStringList>

#include "common/test_support.h"
#include "library/model_library.h"
#include "mcad/mcad_fixture.h"
#include "model/board_model.h"
#include "model/entity.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/settings.h"
#include "ui/main/job_windows.h"
#include "ui/mcad/frm_exec.h"

inline void ResetExecDialogState() {
  ResetMcadState();
  FillingArrays();
  InstallThicknessOpener({});
}

inline EntityPtr Ent(bool checked = true) {
  auto e = std::make_shared<clsEntity>();
  e->Checked = checked;
  return e;
}

inline ComponentPtr Comp(bool checked = true) {
  auto c = std::make_shared<clsComponentPCB>();
  c->Checked = checked;
  return c;
}

class ExecDialogTest : public ::testing::Test {
 protected:
  // The board is the derived fixture's.
  void SetUp() override {
    ResetExecDialogState();
    App().DecimalSign = QStringLiteral(",");
    for (int i = 0; i < kElementCount; ++i) {
      if (i == 15 || i == 16) continue;
      Elements().ElemThickness[1][i] = Settings().ElemThicknessDefault[i];
      FillThicknessUnitsRow(Elements().ElemThickness, i);
    }
    Load().ElemLoaded.fill(true);
    Load().SetSourceKind(QStringLiteral("3"));
    Load().SourceName = QStringLiteral("P-CAD PCB");
    Jobs().ExportCancelled = false;
  }
  void TearDown() override {
    delete dialog.data();
    ResetExecDialogState();
  }

  static void Store(const QString& key, const QString& value) {
    Doubles().settings->values[QStringLiteral("tavrix/Settings/") + key] = value;
  }
  static QString Stored(const QString& key) {
    return Doubles().settings->values.value(QStringLiteral("tavrix/Settings/") + key);
  }
  static QStringList WrittenKeys() {
    QStringList keys;
    for (const auto& w : Doubles().settings->writes) keys << w.first.section('/', 2);
    return keys;
  }
  // Every write since the dialog opened, as "key=value".
  static QStringList Writes() {
    QStringList out;
    for (const auto& w : Doubles().settings->writes)
      out << w.first.section('/', 2) + QLatin1Char('=') + w.second;
    return out;
  }
  // The settings as the start-up reads them, then a new dialog loaded from them (the one open
  // before goes).
  frmExec* Open() {
    delete dialog.data();
    GetSettingReg();
    Doubles().settings->writes.clear();
    dialog = new frmExec(host);
    dialog->Form_Load();
    return dialog;
  }

  RecordingExecHost host;
  QPointer<frmExec> dialog;
};

#include "ui/main/load_openers.h"

#include <QApplication>
#include <QCheckBox>
#include <memory>

#include "ecad/live/live_link.h"
#include "ecad/live/work_with_pc.h"
#include "ecad/load/source_reader.h"
#include "model/board_model.h"
#include "platform/program_state.h"
#include "shell/load_state.h"
#include "shell/settings.h"
#include "ui/main/frm_compare.h"
#include "ui/main/frm_load.h"
#include "ui/main/frm_main.h"
#include "ui/main/frm_move.h"
#include "ui/main/program_forms.h"
#include "ui/shell/frm_about.h"
#include "ui/shell/frm_setts.h"
#include "ui/shell/program_end.h"

namespace {

void ShowLoadDialogAgain() {
  if (frmLoad* dlg = Forms().LoadDialog()) dlg->show();
}

// The board load without its window: settings again, the model emptied (the outline layers the
// dialog chose stay), the reader of the source with the Altium slot of the dialog's file switches.
void LoadBoardWithoutWindow() {
  GetSettingReg();
  ClearBoardModel(Board());
  int slot = 0;
  if (const frmLoad* dlg = Forms().LoadDialog())
    slot = AltiumFileSlot(dlg->chkFileLoad[0]->isChecked(), dlg->chkFileLoad[1]->isChecked());
  ReadSourceBoard(slot, nullptr);
}

}  // namespace

void LoadOpeners::ResetToStandIns() {
  ShowMain = [] {
    LoadBoardWithoutWindow();
    ShowLoadDialogAgain();
  };
  UnloadMain = [] {};
  ShowCompare = [] {
    auto* window = new frmCompare();
    window->Form_Load();
  };
  ShowMove = ShowLoadDialogAgain;
  // Opened from a window that shows the settings (the main window implements SettingsViews),
  // Apply refreshes that window.
  ShowSettings = [](bool isMainLoad) {
    QWidget* owner = QApplication::activeWindow();
    ShowSettingsDialog(owner, isMainLoad,
                       isMainLoad ? dynamic_cast<SettingsViews*>(owner) : nullptr);
  };
  ShowLoadDialog = [] { Forms().ShowLoadDialog(); };
  ShowAbout = [] {
    frmAbout about;
    about.exec();
  };
}

void InstallMainWindowOpeners() {
  LoadOpeners& o = Openers();
  o.ShowMain = [] {
    auto* window = new frmMain();
    Forms().SetMainWindow(window);
    window->Form_Load();
  };
  o.UnloadMain = [] {
    if (frmMain* window = Forms().MainWindow()) UnloadWindow(window);
  };
  o.ShowMove = [] { ShowMoveWindow(dynamic_cast<WorkWithPC*>(&LiveLink())); };
}

frmMove* ShowMoveWindow(WorkWithPC* link) {
  auto* window = new frmMove(link);
  window->setAttribute(Qt::WA_DeleteOnClose);
  // Components moved are a write into the live design: the main window can save it then.
  auto moved = std::make_shared<bool>(false);
  QObject::connect(window, &frmMove::moved, [moved] { *moved = true; });
  // Closed, it brings back the main window unless the load asked for the move window alone.
  QObject::connect(window, &QObject::destroyed, [moved] {
    if (Load().MoveHighlightedOnly) return;
    if (frmMain* main = Forms().MainWindow()) {
      main->show();
      if (*moved) {
        // The board is read again so that the drawing and the lists show the new places.
        main->mnuViewRefresh_Click();
        main->EnableSave();
      }
    } else {
      Openers().ShowMain();
    }
  });
  window->show();
  window->Form_Load();
  return window;
}

LoadOpeners& Openers() {
  static LoadOpeners openers;
  static const bool registered = [] {
    RegisterStateReset("Openers()", [] { openers.ResetToStandIns(); });
    return true;
  }();
  (void)registered;
  return openers;
}

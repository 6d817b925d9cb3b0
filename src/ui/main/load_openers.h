#pragma once
// The windows the load dialog's commands open. The load dialog calls them through Openers(); the
// program installs its own at start-up and tests install recorders. The stand-ins of
// ResetToStandIns() take the place of the move window and, until InstallMainWindowOpeners(), of
// the main window.

#include <functional>

struct LoadOpeners {
  // Shows a new main window, whose start-up runs the whole board load before the call returns.
  std::function<void()> ShowMain;
  // Unloads the main window after a stopped load.
  std::function<void()> UnloadMain;
  // Loads the comparison window for the two Altium files; it shows itself.
  std::function<void()> ShowCompare;
  // Shows the P-CAD move window modeless.
  std::function<void()> ShowMove;
  // Shows the settings dialog modal over the active window; isMainLoad: opened from the main
  // window, whose SettingsViews Apply refreshes.
  std::function<void(bool isMainLoad)> ShowSettings;
  // Shows the load dialog again, modeless, as it was left (the main window's load command).
  std::function<void()> ShowLoadDialog;
  // Shows the About box modal.
  std::function<void()> ShowAbout;

  // The comparison window, and the stand-ins: the main window's reads the board into the model
  // and shows the load dialog again; move shows the load dialog again.
  void ResetToStandIns();
  LoadOpeners() { ResetToStandIns(); }
};

LoadOpeners& Openers();

class frmMove;
class WorkWithPC;
// Shows a new move window, modeless, over the link's design; closing it shows the main window
// again (a new one when there is none) unless the load opened the move window alone.
frmMove* ShowMoveWindow(WorkWithPC* link);

// Installs the program's main window in place of its stand-in: a new frmMain per load, unloaded
// after a stopped load.
void InstallMainWindowOpeners();

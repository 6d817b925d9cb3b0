#pragma once
// The entry routine and its start-up values. Main runs when the program starts and again from
// the load dialog's refresh command, so every step is safe to repeat. The windows and the MCAD
// links live above this layer: Main reaches them through the hooks the program installs.

#include <QString>
#include <functional>
#include <memory>

#include "shell/app_state.h"  // AppTitle

// The windows the entry routine loads; the window layer implements it.
class ShellForms {
 public:
  virtual ~ShellForms() = default;
  // Loads the hidden end window without showing it; loading it again changes nothing.
  virtual void LoadEndWindow() = 0;
  // Shows the load dialog modeless, creating it when it does not exist; showing it again while
  // it is shown changes nothing.
  virtual void ShowLoadDialog() = 0;
};

class cls_SW;
class cls_AI;
class cls_CA;

// The link objects of the three MCAD systems: one each, replaced at every run of Main.
struct McadLinks {
  std::shared_ptr<cls_SW> SWLink;
  std::shared_ptr<cls_AI> AILink;
  std::shared_ptr<cls_CA> CALink;
  void reset();
};
McadLinks& Links();

struct StartupHooks {
  // None: Main loads no window.
  ShellForms* forms = nullptr;
  // Puts three new link objects into the slots; none: the slots are emptied.
  std::function<void(McadLinks&)> newLinks;
  void reset();
};
StartupHooks& Startup();

// Returns the computer name and sets the user name.
QString ComputerAndUserName(QString& userName);

// The entry routine. A write past the process's file-size limit fails from then on, reported as
// a full disk is, rather than ending the program. With "/Uninstall" anywhere in the command line
// (any letter case) it deletes every stored setting and loads no window. Otherwise it records
// the start-up values, registers the preview components, fills the element tables, renews the
// MCAD links, reads the settings (the settings file once for the whole start), finds the running
// ECAD windows, logs "открыто" and the title, loads the hidden end window and shows the load
// dialog. An unexpected error is reported as "Main:" and ends it.
void Main();

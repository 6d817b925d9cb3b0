#pragma once
// Program-wide state an IDF test starts from: an empty board, no load, default settings and
// element table, fresh start-up values.

#include "model/board_model.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/settings.h"

inline void ResetIdfTestState() {
  Board().reset();
  Load().reset();
  Settings().reset();
  Elements().reset();
  App().reset();
}

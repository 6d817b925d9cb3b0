#include "shell/app_state.h"

void AppState::reset() { *this = AppState(); }

AppState& App() {
  static AppState state;
  return state;
}

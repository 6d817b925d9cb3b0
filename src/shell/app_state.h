#pragma once
// Start-up values of the program: set once by the entry routine, read everywhere.

#include <QString>

struct AppState {
  // The locale's decimal separator, "." or ",".
  QString DecimalSign = ".";
  void reset();
};

AppState& App();

#pragma once
// How the Inventor link's files reach the objects they call.

#include <QString>
#include <exception>

#include "platform/automation_error.h"
#include "shell/messages.h"

// An object the next call needs; a missing one fails that call as automation does.
template <class T>
T& Must(T* object) {
  if (!object) throw AutomationError("Объектная переменная не задана");
  return *object;
}

// A step of a member whose failures are reported under its name: the failed step runs once
// more, and failing again it is passed over. The step gives false to end the member (a stop);
// the result is the step's, or true when it was passed over.
template <class F>
bool RetriedStep(const QString& member, F&& step) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      return step();
    } catch (const std::exception& e) {
      ReportError(member, e);
    }
  }
  return true;
}

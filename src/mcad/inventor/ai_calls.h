#pragma once
// How the Inventor link's files reach the objects they call.

#include "platform/cad_standin/failure_plan.h"

// An object the next call needs; a missing one fails that call as automation does.
template <class T>
T& Must(T* object) {
  if (!object) throw AutomationError("Объектная переменная не задана");
  return *object;
}

#pragma once
// Calls of the CATIA automation that hand out objects.

#include "platform/automation_error.h"

// The object a call gave; an empty one raises the error an object variable without an object
// raises, so that the procedure's handler (or the skipped call) deals with it.
template <class T>
T* Must(T* object) {
  if (!object) throw AutomationError("Object variable not set");
  return object;
}

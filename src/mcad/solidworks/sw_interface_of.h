#pragma once
// Asking an automation object for another of its interfaces, as the link's late calls do, and
// using an object a call gave: an object that lacks the interface, and a call that gave nothing,
// raise the error a call on a missing object raises, so that the procedure's handler (or the
// passed-over call) deals with it rather than the program ending.

#include "platform/automation_error.h"
#include "platform/solidworks/sw_automation.h"

template <class Interface>
Interface& InterfaceOf(ISwObject* object) {
  auto* p = dynamic_cast<Interface*>(object);
  if (!p) throw AutomationError("Объектная переменная не задана");
  return *p;
}

template <class T>
T& Must(T* object) {
  if (!object) throw AutomationError("Объектная переменная не задана");
  return *object;
}

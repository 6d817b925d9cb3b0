#pragma once
// Asking an automation object for another of its interfaces, as the link's late calls do: an
// object that lacks it raises the error a call on a missing object raises.

#include "platform/automation_error.h"
#include "platform/solidworks/sw_automation.h"

template <class Interface>
Interface& InterfaceOf(ISwObject* object) {
  auto* p = dynamic_cast<Interface*>(object);
  if (!p) throw AutomationError("Объектная переменная не задана");
  return *p;
}

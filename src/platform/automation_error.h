#pragma once
// The error a refused automation call raises. The links catch it like any failed call of the
// MCAD program; the stand-in servers raise it when a test plans a failure.

#include <stdexcept>
#include <string>

// An automation call the server refused; what() is the description the caller reports.
class AutomationError : public std::runtime_error {
 public:
  AutomationError() : std::runtime_error("Automation error") {}
  explicit AutomationError(const std::string& description) : std::runtime_error(description) {}
};

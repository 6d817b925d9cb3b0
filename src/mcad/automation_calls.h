#pragma once
// How the MCAD links make automation calls whose errors a procedure passes over.

#include <exception>

// Runs one call whose error the procedure ignores (it carries on with the next call); true when
// the call ended without one.
template <class F>
bool IgnoreError(F&& call) {
  try {
    call();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

#pragma once
// How the MCAD links make automation calls whose errors a procedure passes over.

#include <exception>

// Runs one call whose error the procedure ignores (it carries on with the next call).
template <class F>
void IgnoreError(F&& call) {
  try {
    call();
  } catch (const std::exception&) {
  }
}

#pragma once
// A clean-up that runs when the scope holding it ends, by every return and by an exception, so
// that an early return cannot forget it. The clean-up must not throw (it runs in a destructor).

#include <utility>

template <typename Action>
class ScopeExit {
 public:
  explicit ScopeExit(Action action) : action_(std::move(action)) {}
  ~ScopeExit() { action_(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  Action action_;
};

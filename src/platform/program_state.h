#pragma once
// The program-wide state structs (App(), Settings(), Load(), Board(), ...) as one list, so that
// one call puts all of them back to their start: the tests' reset before every test. Each struct
// joins the list the first time its accessor is used; a struct nobody used needs no reset.

#include <QStringList>
#include <functional>

// Adds a state's reset to the list (under the accessor's name, for messages).
void RegisterStateReset(const char* name, std::function<void()> reset);
// Runs every registered reset, in the order the states were first used.
void ResetProgramState();
// The accessors' names of the states registered so far, in order.
QStringList RegisteredStateNames();

// The one instance of a state struct T, made and registered on first use; its reset() is the
// registered reset.
template <class T>
T& ProgramState(const char* name) {
  static T* const state = [name] {
    static T instance;
    RegisterStateReset(name, [] { instance.reset(); });
    return &instance;
  }();
  return *state;
}

#include "platform/program_state.h"

#include <utility>
#include <vector>

namespace {

struct Entry {
  const char* name;
  std::function<void()> reset;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

void RegisterStateReset(const char* name, std::function<void()> reset) {
  Entries().push_back({name, std::move(reset)});
}

void ResetProgramState() {
  // By index: a reset may use another state's accessor for the first time, which adds it.
  for (size_t i = 0; i < Entries().size(); ++i) Entries()[i].reset();
}

QStringList RegisteredStateNames() {
  QStringList names;
  for (const Entry& e : Entries()) names << QString::fromLatin1(e.name);
  return names;
}

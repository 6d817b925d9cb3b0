#include "platform/cad_standin/call_journal.h"

void CallJournal::Record(const QString& name, const QStringList& args) {
  if (recording) calls.push_back({name, args});
}

int CallJournal::Count(const QString& name) const {
  int n = 0;
  for (const JournalCall& c : calls) n += c.name == name ? 1 : 0;
  return n;
}

QStringList CallJournal::Names() const {
  QStringList names;
  names.reserve(calls.size());
  for (const JournalCall& c : calls) names << c.name;
  return names;
}

const JournalCall* CallJournal::Last(const QString& name) const {
  for (auto it = calls.crbegin(); it != calls.crend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

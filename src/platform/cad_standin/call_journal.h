#pragma once
// What a stand-in automation server was asked, in order: each call by name with its arguments as
// texts. Tests read it to see the order of calls; the servers' state is what they check first.

#include <QString>
#include <QStringList>
#include <QVector>

struct JournalCall {
  QString name;
  QStringList args;
};
// Its two members move by their bytes, so the journal of millions of calls grows by moving its
// block, not each call in turn (which held an export still for up to a second at a time).
Q_DECLARE_TYPEINFO(JournalCall, Q_RELOCATABLE_TYPE);

class CallJournal {
 public:
  void Record(const QString& name, const QStringList& args = {});
  // Number of calls of one name.
  int Count(const QString& name) const;
  // The names of all calls, in order.
  QStringList Names() const;
  // The last call of that name; nullptr when there was none.
  const JournalCall* Last(const QString& name) const;
  void Clear() { calls.clear(); }

  QVector<JournalCall> calls;
  // Off, nothing is recorded: a benchmark of millions of calls measures the server, not the
  // tests' record of it.
  bool recording = true;
};

#include "ecad/altium/ad_lookup.h"

#include <QHash>
#include <map>

namespace {

// An index stays valid while its table keeps the row count it was built on; a read empties the
// tables first, so a new read always rebuilds.
struct RowIndex {
  int rows = -1;
  QHash<QString, int> first;
};

struct RowsIndex {
  int rows = -1;
  QHash<QString, std::vector<int>> rows_of;
};

struct Lookups {
  RowIndex nets;
  RowIndex components;
  std::map<const ADRecordTable*, RowsIndex> byComponent;
  RowIndex bodies;
};

Lookups& L() {
  static Lookups l;
  return l;
}

void BuildFirst(RowIndex& index, const ADRecordTable& table, int col) {
  if (index.rows == table.Rows()) return;
  // QHash::insert replaces: walking backwards leaves the first row of every key.
  index.first.clear();
  index.first.reserve(table.Rows());
  for (int r = table.Rows() - 1; r >= 0; --r)
    if (table.Has(r, col)) index.first.insert(table.Str(r, col), r);
  index.rows = table.Rows();
}

}  // namespace

int ADNetRow(const QString& netId) {
  const ADRecordTable& t = ADRecords().ADNetRecords;
  BuildFirst(L().nets, t, ADCol::Id);
  return L().nets.first.value(netId, -1);
}

int ADComponentRow(const QString& compId) {
  const ADRecordTable& t = ADRecords().ADComponentRecords;
  BuildFirst(L().components, t, ADCol::Id);
  return L().components.first.value(compId, -1);
}

const std::vector<int>& ADRowsOfComponent(const ADRecordTable& table, const QString& compId) {
  static const std::vector<int> none;
  RowsIndex& index = L().byComponent[&table];
  if (index.rows != table.Rows()) {
    index.rows_of.clear();
    for (int r = 0; r < table.Rows(); ++r)
      if (table.Has(r, ADCol::Component))
        index.rows_of[table.Str(r, ADCol::Component)].push_back(r);
    index.rows = table.Rows();
  }
  const auto it = index.rows_of.constFind(compId);
  return it == index.rows_of.constEnd() ? none : *it;
}

int ADComponentBodyLine(const QString& compId) {
  const QStringList& lines = ADRecords().ADComponentBodyLines;
  RowIndex& index = L().bodies;
  if (index.rows != lines.size()) {
    index.first.clear();
    // Every "COMPONENT=<value>|" of a line names a component it belongs to.
    for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i) {
      const QString& line = lines[i];
      for (qsizetype at = line.indexOf(u"COMPONENT="); at >= 0;
           at = line.indexOf(u"COMPONENT=", at + 1)) {
        const qsizetype from = at + 10;
        const qsizetype bar = line.indexOf(u'|', from);
        if (bar < 0) break;
        index.first.insert(line.mid(from, bar - from), i);
      }
    }
    index.rows = static_cast<int>(lines.size());
  }
  return index.first.value(compId, -1);
}

void ResetADLookups() { L() = Lookups(); }

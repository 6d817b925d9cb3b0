#include "ecad/altium/ad_lookup.h"

#include <QHash>
#include <map>

namespace {

using RowIndex = ADLookups::RowIndex;
using RowsIndex = ADLookups::RowsIndex;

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

int ADNetRow(ADRecordsState& R, const QString& netId) {
  BuildFirst(R.lookups.nets, R.ADNetRecords, ADCol::Id);
  return R.lookups.nets.first.value(netId, -1);
}

int ADComponentRow(ADRecordsState& R, const QString& compId) {
  BuildFirst(R.lookups.components, R.ADComponentRecords, ADCol::Id);
  return R.lookups.components.first.value(compId, -1);
}

const std::vector<int>& ADRowsOfComponent(ADRecordsState& R, const ADRecordTable& table,
                                          const QString& compId) {
  static const std::vector<int> none;
  RowsIndex& index = R.lookups.byComponent[&table];
  if (index.rows != table.Rows()) {
    index.rowsOf.clear();
    for (int r = 0; r < table.Rows(); ++r)
      if (table.Has(r, ADCol::Component)) index.rowsOf[table.Str(r, ADCol::Component)].push_back(r);
    index.rows = table.Rows();
  }
  const auto it = index.rowsOf.constFind(compId);
  return it == index.rowsOf.constEnd() ? none : *it;
}

int ADComponentBodyLine(ADRecordsState& R, const QString& compId) {
  const QStringList& lines = R.ADComponentBodyLines;
  RowIndex& index = R.lookups.bodies;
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

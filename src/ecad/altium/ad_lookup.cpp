#include "ecad/altium/ad_lookup.h"

#include <QHash>
#include <map>
#include <span>
#include <vector>

namespace {

using RowIndex = ADLookups::RowIndex;
using RowsIndex = ADLookups::RowsIndex;

// The number written by an identifier of decimal digits without leading zeros (below 10^9), or
// -1: two such identifiers are the same text exactly when they are the same number.
int PlainNumber(const QString& id) {
  const qsizetype n = id.size();
  if (n == 0 || n > 9 || (n > 1 && id[0] == u'0')) return -1;
  int v = 0;
  for (const QChar c : id) {
    if (c < u'0' || c > u'9') return -1;
    v = v * 10 + (c.unicode() - u'0');
  }
  return v;
}

// The numbered index when every identifier of the column is a plain number not far beyond the
// row count.
bool BuildNumbered(RowIndex& index, const ADRecordTable& table, int col) {
  const int limit = 4 * table.Rows() + 1024;
  std::vector<int>& rows = index.firstOfNumber;
  rows.clear();
  for (int r = 0; r < table.Rows(); ++r) {
    if (!table.Has(r, col)) continue;
    const int n = PlainNumber(table.Str(r, col));
    if (n < 0 || n >= limit) {
      rows.clear();
      return false;
    }
    if (n >= static_cast<int>(rows.size())) rows.resize(static_cast<size_t>(n) + 1, -1);
    if (rows[n] < 0) rows[n] = r;
  }
  return true;
}

void BuildFirst(RowIndex& index, const ADRecordTable& table, int col) {
  if (index.rows == table.Rows()) return;
  index.first.clear();
  index.numeric = BuildNumbered(index, table, col);
  index.rows = table.Rows();
  if (index.numeric) return;
  // QHash::insert replaces: walking backwards leaves the first row of every key.
  index.first.reserve(table.Rows());
  for (int r = table.Rows() - 1; r >= 0; --r)
    if (table.Has(r, col)) index.first.insert(table.Str(r, col), r);
}

int FirstRow(const RowIndex& index, const QString& id) {
  if (!index.numeric) return index.first.value(id, -1);
  const int n = PlainNumber(id);
  return n < 0 || n >= static_cast<int>(index.firstOfNumber.size()) ? -1 : index.firstOfNumber[n];
}

}  // namespace

int ADNetRow(ADRecordsState& R, const QString& netId) {
  BuildFirst(R.lookups.nets, R.ADNetRecords, ADCol::Id);
  return FirstRow(R.lookups.nets, netId);
}

int ADComponentRow(ADRecordsState& R, const QString& compId) {
  BuildFirst(R.lookups.components, R.ADComponentRecords, ADCol::Id);
  return FirstRow(R.lookups.components, compId);
}

std::span<const int> ADRowsOfComponent(ADRecordsState& R, const ADRecordTable& table,
                                       const QString& compId) {
  RowsIndex& index = R.lookups.byComponent[&table];
  if (index.rows != table.Rows()) {
    // Each identifier's place in order of first appearance and its count, then its rows laid
    // out behind those of the identifiers before it.
    QHash<QString, int> place;
    std::vector<int> placeOfRow(static_cast<size_t>(table.Rows()), -1);
    std::vector<int> counts;
    for (int r = 0; r < table.Rows(); ++r) {
      if (!table.Has(r, ADCol::Component)) continue;
      const QString& id = table.Str(r, ADCol::Component);
      auto it = place.find(id);
      if (it == place.end()) {
        it = place.insert(id, static_cast<int>(counts.size()));
        counts.push_back(0);
      }
      ++counts[it.value()];
      placeOfRow[r] = it.value();
    }
    std::vector<int> starts(counts.size());
    int total = 0;
    for (size_t p = 0; p < counts.size(); ++p) {
      starts[p] = total;
      total += counts[p];
    }
    index.runs.assign(static_cast<size_t>(total), 0);
    std::vector<int> filled = starts;
    for (int r = 0; r < table.Rows(); ++r)
      if (placeOfRow[r] >= 0) index.runs[filled[placeOfRow[r]]++] = r;
    index.runOf.clear();
    index.runOf.reserve(place.size());
    for (auto it = place.cbegin(); it != place.cend(); ++it)
      index.runOf.insert(it.key(), {starts[it.value()], counts[it.value()]});
    index.rows = table.Rows();
  }
  const auto it = index.runOf.constFind(compId);
  if (it == index.runOf.constEnd()) return {};
  return std::span<const int>(index.runs)
      .subspan(static_cast<size_t>(it->first), static_cast<size_t>(it->second));
}

int ADComponentBodyLine(ADRecordsState& R, const QString& compId) {
  const ADRecordLines& lines = R.ADComponentBodyLines;
  RowIndex& index = R.lookups.bodies;
  if (index.rows != lines.size()) {
    index.first.clear();
    // A body belongs to the component its field of key "COMPONENT=" names (a whole field, this
    // case, the later of two winning), as every other record of a component does and as a move
    // carries it. The line's bytes are UTF-8, which splits at "=" and "|" where its characters do.
    for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i) {
      const QByteArrayView line = lines.Bytes(i);
      QByteArrayView owner;
      bool owned = false;
      // The piece before the first bar is no field.
      for (qsizetype bar = line.indexOf('|'); bar >= 0;) {
        const qsizetype from = bar + 1;
        qsizetype end = line.indexOf('|', from);
        const QByteArrayView field = line.sliced(from, (end < 0 ? line.size() : end) - from);
        if (field.startsWith("COMPONENT=")) {
          owner = field.sliced(10);
          owned = true;
        }
        bar = end;
      }
      if (owned && !owner.isEmpty()) index.first.insert(QString::fromUtf8(owner), i);
    }
    index.rows = static_cast<int>(lines.size());
  }
  return index.first.value(compId, -1);
}

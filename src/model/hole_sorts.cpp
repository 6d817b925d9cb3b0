#include "model/hole_sorts.h"

#include <utility>
#include <vector>

#include "model/model_sorts.h"
#include "model/quicksort_scheme.h"
#include "shell/numbers.h"
#include "shell/refdes_compare.h"

namespace {

// Swaps the fields of the hole table proper; a checked copy's node keys stay where they are.
void SwapHoleFields(HoleRow& a, HoleRow& b) {
  if (a.isEmpty(HoleField::NodeKey) && b.isEmpty(HoleField::NodeKey)) {
    std::swap(a, b);
    return;
  }
  const QString keyA = a.at(HoleField::NodeKey);
  const QString keyB = b.at(HoleField::NodeKey);
  std::swap(a, b);
  a.set(HoleField::NodeKey, keyA);
  b.set(HoleField::NodeKey, keyB);
}

}  // namespace

void SortHolesByDiameter(HoleTable& table, int low, int high) {
  if (low >= high) return;
  CheckSortRange("SortHolesByDiameter", static_cast<qsizetype>(table.size()), low, high);
  // Each row's number read once; the keys travel with their rows.
  std::vector<double> keys(table.size());
  for (int r = low; r <= high; ++r)
    keys[size_t(r)] = StrToDouble(table[size_t(r)].at(HoleField::Diameter));
  HoareQuickSort(
      low, high, [&](qsizetype i) { return keys[size_t(i)]; },
      [](double a, double b) { return a < b; },
      [&](qsizetype i, qsizetype j) {
        if (i == j) return;
        std::swap(table[size_t(i)], table[size_t(j)]);
        std::swap(keys[size_t(i)], keys[size_t(j)]);
      });
}

void SortHolesTableByKey(HoleTable& table, int low, int high) {
  if (low >= high) return;
  CheckSortRange("SortHolesTableByKey", static_cast<qsizetype>(table.size()), low, high);
  // Each owner taken apart once; the parts travel with their rows.
  std::vector<RefDesSortParts> keys(table.size());
  for (int r = low; r <= high; ++r)
    keys[size_t(r)] = RefDesSortParts::Of(table[size_t(r)].at(HoleField::Owner));
  HoareQuickSort(
      low, high, [&](qsizetype i) -> const RefDesSortParts& { return keys[size_t(i)]; },
      [](const RefDesSortParts& a, const RefDesSortParts& b) {
        return RefDesSortParts::Compare(a, b) < 0;
      },
      [&](qsizetype i, qsizetype j) {
        if (i == j) return;
        SwapHoleFields(table[size_t(i)], table[size_t(j)]);
        std::swap(keys[size_t(i)], keys[size_t(j)]);
      });
}

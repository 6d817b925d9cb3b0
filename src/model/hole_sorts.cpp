#include "model/hole_sorts.h"

#include <utility>
#include <vector>

#include "model/model_sorts.h"
#include "model/quicksort_scheme.h"
#include "shell/numbers.h"
#include "shell/refdes_compare.h"

namespace {

// Puts row order[k] of rows lo.. at lo + k, each row moved once along the cycles of the order;
// the node keys of a checked copy stay with their places, as the exchanges of the sort left them.
void MoveHoleRows(HoleTable& table, int lo, std::vector<int>& order) {
  const size_t n = order.size();
  std::vector<QString> nodeKeys;
  for (size_t k = 0; k < n && nodeKeys.empty(); ++k)
    if (!table[lo + k].isEmpty(HoleField::NodeKey)) nodeKeys.resize(n);
  if (!nodeKeys.empty())
    for (size_t k = 0; k < n; ++k) nodeKeys[k] = table[lo + k].at(HoleField::NodeKey);
  for (size_t start = 0; start < n; ++start) {
    if (order[start] == static_cast<int>(start)) continue;
    HoleRow first = std::move(table[lo + start]);
    size_t k = start;
    while (order[k] != static_cast<int>(start)) {
      const size_t from = size_t(order[k]);
      table[lo + k] = std::move(table[lo + from]);
      order[k] = static_cast<int>(k);
      k = from;
    }
    table[lo + k] = std::move(first);
    order[k] = static_cast<int>(k);
  }
  for (size_t k = 0; k < nodeKeys.size(); ++k) {
    HoleRow& row = table[lo + k];
    if (row.view(HoleField::NodeKey) != nodeKeys[k]) row.set(HoleField::NodeKey, nodeKeys[k]);
  }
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
  // The sort runs on the owners' places among the designators and gives an order; the rows are
  // moved once, along that order.
  std::vector<QStringView> owners;
  owners.reserve(size_t(high - low + 1));
  for (int r = low; r <= high; ++r) owners.push_back(table[size_t(r)].view(HoleField::Owner));
  std::vector<int> places = RefDesPlaces(owners);
  std::vector<int> order = QuickSortOrderOfPlaces(low, high, places);
  MoveHoleRows(table, low, order);
}

#pragma once
// In-place quicksorts of the model arrays, of string lists and of string tables: entities by
// net, length, natural text key or designator; components by designator or position; strings by
// designator or plainly; table rows by their first field. All share the scheme of
// quicksort_scheme.h, so equal keys always end in the same (quicksort) order.
//
// Every sort takes the inclusive range lo..hi and does nothing when lo is not below hi; a range
// outside the array throws std::out_of_range. Sorting moves the shared records, it never copies
// or changes them. A null element (an empty place) sorts after every record.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "model/quicksort_scheme.h"

class clsEntity;
class clsComponentPCB;
using EntityArray = std::vector<std::shared_ptr<clsEntity>>;
using ComponentArray = std::vector<std::shared_ptr<clsComponentPCB>>;

// Entities by NetName, ordinal (character codes, case-sensitive).
void QuickSortEntitiesByNetName(EntityArray& arr, int lo, int hi);
// Entities by LenghtDbl, ascending.
void QuickSortEntitiesByLength(EntityArray& arr, int lo, int hi);
// Entities by the natural sort key of Text.
void QuickSortEntitiesByNaturalKey(EntityArray& arr, int lo, int hi);
// Entities by RefDes in CompareRefDes order.
void QuickSortEntitiesByRefDes(EntityArray& arr, int lo, int hi);
// Strings in CompareRefDes order.
void QuickSortRefDesStrings(QStringList& arr, int lo, int hi);
// Strings, ordinal: Z before a, R10 before R2.
void QuickSortStrings(QStringList& arr, int lo, int hi);
// Rows of a table (a container of rows, each a container of QString) by field 0, ordinal;
// rows are exchanged whole.
template <class Table>
void QuickSortTableByColumn(Table& table, int lo, int hi);
// Components by RefDes in CompareRefDes order.
void QuickSortComponentsByRefDes(ComponentArray& arr, int lo, int hi);
// Components by Xc, ascending.
void QuickSortComponentsByX(ComponentArray& arr, int lo, int hi);
// Components by Yc, descending.
void QuickSortComponentsByYDescending(ComponentArray& arr, int lo, int hi);

// For an entity array in NetName order: every run of four or more consecutive entities of one
// net is sorted by length. Nothing happens when element 0 holds no object.
void SortEntitiesByNet(EntityArray& arr);
// QuickSortEntitiesByNetName over the whole array, then SortEntitiesByNet: the same order, each
// record read once.
void SortEntitiesByNetAndLength(EntityArray& arr);
// Components lo..hi by Xc ascending, and every run of equal Xc (exact) by Yc descending.
void SortComponentsByPosition(ComponentArray& arr, int lo, int hi);
// For a pad array in designator order: every run of consecutive pads with the same RefDes, the
// last one included, is sorted by QuickSortPadsByPin.
void SortPadsByPin(ComponentArray& arr);
// Pads lo..hi by the natural sort key of PinNumber, compared as exact text.
void QuickSortPadsByPin(ComponentArray& arr, int lo, int hi);

// The place of each designator among the distinct ones, in CompareRefDes order from 0: designators
// that compare equal (R01 and R1 too) share a place, so places compare as the designators do and
// a sort over places makes the same exchanges as one over the designators.
std::vector<int> RefDesPlaces(const std::vector<QStringView>& refDes);

// When every place differs (each designator once, as a board's components have them): the order
// that puts places[k] at position places[k], order[place] being k. A sort can give distinct keys
// one order only, the quicksort scheme's as well, so no exchange needs to be made. Empty when two
// places are equal (or a place lies outside 0..size-1): the scheme's exchanges then decide.
std::vector<int> OrderOfDistinctPlaces(const std::vector<int>& places);
// The order the quicksort scheme gives the places of the elements lo..hi (HoareQuickSortOrder),
// put straight when every place differs.
std::vector<int> QuickSortOrderOfPlaces(int lo, int hi, std::vector<int>& places);

// Throws std::out_of_range unless lo..hi lies inside an array of `size` elements.
void CheckSortRange(const char* procedure, qsizetype size, qsizetype lo, qsizetype hi);

template <class Table>
void QuickSortTableByColumn(Table& table, int lo, int hi) {
  if (lo >= hi) return;
  CheckSortRange("QuickSortTableByColumn", static_cast<qsizetype>(std::size(table)), lo, hi);
  for (int r = lo; r <= hi; ++r) {
    if (std::size(table[r]) == 0)
      throw std::out_of_range("QuickSortTableByColumn: строка без полей");
  }
  HoareQuickSort(
      lo, hi, [&](qsizetype i) -> const QString& { return table[i][0]; },
      [](const QString& a, const QString& b) { return a < b; },
      [&](qsizetype i, qsizetype j) {
        if (i != j) std::swap(table[i], table[j]);
      });
}

#pragma once
// Natural sort keys and the sort of string tables by one column.
//
// Names on a board mix letters and numbers (R2, R10, A12). The natural sort key pads every run
// of digits to 16 places, so that comparing keys by character code puts R2 before R10. The key
// of an empty text is 16 times "я", which sorts after every key of Latin letters, digits and the
// Cyrillic letters А..ю.

#include <QString>
#include <utility>
#include <vector>

#include "model/quicksort_scheme.h"

class clsFunc {
 public:
  clsFunc() = default;

  // The first run of ASCII digits of sStr (cut at 512 digits). sPrefix receives the text before
  // it and sSuffix the text after it. Leading zeros of the text are dropped; they stay in
  // sPrefix only when the number follows them directly (0012: "12", prefix "00"). Without a
  // digit the result is empty and both outputs hold the text without its leading zeros.
  QString ExtractNaturalNumber(const QString& sStr, QString* sPrefix = nullptr,
                               QString* sSuffix = nullptr) const;

  // The natural sort key: the text with every run of digits left-padded with zeros to 16
  // places (R1.5 gives R0000000000000001.0000000000000005). A run of more than 16 digits shows
  // "StringForNumericSort:" and the reason in a plain box (once per sort while a
  // NumericKeyErrorScope is open) and the key built before that run is returned.
  QString StringForNumericSort(const QString& sStr) const;

  // Sorts rows ul..ub of a table by the text of field nInd, or by its natural key when
  // bNumAsNum is set. The table is a container of rows (sArr[row][field]), each row a container
  // of QString; rows are exchanged whole. Equal keys end in the quicksort's order, not in their
  // original one.
  template <class Table>
  void SortTwoDimArray(Table& sArr, int nInd, int ul, int ub, bool bNumAsNum = false) const;

  // The same sort for a table stored the other way round: one container per field
  // (arrRng[field][record]), the records along it. Records Rmin..Rmax are sorted by field c.
  template <class Columns>
  void SortTwoDimArrayRange(Columns& arrRng, int c, int Rmin, int Rmax,
                            bool bNumAsNum = false) const;

  // Exchanges rows i and j of a table of rows.
  template <class Table>
  static void RearrangementArrayItems(Table& arrItems, int i, int j) {
    if (i != j) std::swap(arrItems[i], arrItems[j]);
  }

  // Exchanges records r1 and r2 of a table stored one container per field.
  template <class Columns>
  static void RearrangementRangeArrayItems(Columns& arrItems, int r1, int r2) {
    if (r1 == r2) return;
    for (auto& column : arrItems) std::swap(column[r1], column[r2]);
  }

 private:
  // Natural keys or plain texts of the cells i..j of one field, indexed from 0.
  template <class CellAt>
  std::vector<QString> Keys(int from, int to, bool bNumAsNum, CellAt cellAt) const;
  static void ShowSortError(const QString& member, const QString& description);
};

// The one shared instance, created on first use.
clsFunc& oFunc();

// While an instance lives, StringForNumericSort holds back its error box and the first held
// error is shown when the outermost instance ends: a sort computes keys for many elements and
// would otherwise show the same box again and again. Every sort by natural key opens one.
class NumericKeyErrorScope {
 public:
  NumericKeyErrorScope();
  ~NumericKeyErrorScope();
  NumericKeyErrorScope(const NumericKeyErrorScope&) = delete;
  NumericKeyErrorScope& operator=(const NumericKeyErrorScope&) = delete;
};

// ---- templates ----

template <class CellAt>
std::vector<QString> clsFunc::Keys(int from, int to, bool bNumAsNum, CellAt cellAt) const {
  std::vector<QString> keys;
  keys.reserve(static_cast<size_t>(to - from + 1));
  for (int r = from; r <= to; ++r) {
    const QString& cell = cellAt(r);
    keys.push_back(bNumAsNum ? StringForNumericSort(cell) : cell);
  }
  return keys;
}

template <class Table>
void clsFunc::SortTwoDimArray(Table& sArr, int nInd, int ul, int ub, bool bNumAsNum) const {
  if (ul >= ub) return;
  if (ul < 0 || ub >= static_cast<int>(std::size(sArr))) {
    ShowSortError(QStringLiteral("SortTwoDimArray"),
                  QStringLiteral("строки %1..%2 вне таблицы").arg(ul).arg(ub));
    return;
  }
  for (int r = ul; r <= ub; ++r) {
    if (nInd < 0 || nInd >= static_cast<int>(std::size(sArr[r]))) {
      ShowSortError(QStringLiteral("SortTwoDimArray"),
                    QStringLiteral("в строке %1 нет поля %2").arg(r).arg(nInd));
      return;
    }
  }
  NumericKeyErrorScope scope;
  // Keys are worked out once per row; they move together with their rows.
  std::vector<QString> keys =
      Keys(ul, ub, bNumAsNum, [&](int r) -> const QString& { return sArr[r][nInd]; });
  HoareQuickSort(
      ul, ub, [&](qsizetype i) -> const QString& { return keys[i - ul]; },
      [](const QString& a, const QString& b) { return a < b; },
      [&](qsizetype i, qsizetype j) {
        RearrangementArrayItems(sArr, static_cast<int>(i), static_cast<int>(j));
        std::swap(keys[i - ul], keys[j - ul]);
      });
}

template <class Columns>
void clsFunc::SortTwoDimArrayRange(Columns& arrRng, int c, int Rmin, int Rmax,
                                   bool bNumAsNum) const {
  if (Rmin >= Rmax) return;
  if (c < 0 || c >= static_cast<int>(std::size(arrRng)) || Rmin < 0) {
    ShowSortError(
        QStringLiteral("SortTwoDimArrayRange"),
        QStringLiteral("поле %1 или записи %2..%3 вне таблицы").arg(c).arg(Rmin).arg(Rmax));
    return;
  }
  for (const auto& column : arrRng) {
    if (Rmax >= static_cast<int>(std::size(column))) {
      ShowSortError(QStringLiteral("SortTwoDimArrayRange"),
                    QStringLiteral("записи %1..%2 вне таблицы").arg(Rmin).arg(Rmax));
      return;
    }
  }
  NumericKeyErrorScope scope;
  std::vector<QString> keys =
      Keys(Rmin, Rmax, bNumAsNum, [&](int r) -> const QString& { return arrRng[c][r]; });
  HoareQuickSort(
      Rmin, Rmax, [&](qsizetype i) -> const QString& { return keys[i - Rmin]; },
      [](const QString& a, const QString& b) { return a < b; },
      [&](qsizetype i, qsizetype j) {
        RearrangementRangeArrayItems(arrRng, static_cast<int>(i), static_cast<int>(j));
        std::swap(keys[i - Rmin], keys[j - Rmin]);
      });
}

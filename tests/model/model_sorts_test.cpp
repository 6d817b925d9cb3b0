#include "model/model_sorts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "common/test_support.h"
#include "model/board_model.h"
#include "model/component_pcb.h"
#include "model/entity.h"
#include "model/func.h"
#include "model/refdes.h"
#include "shell/refdes_compare.h"

namespace {

ComponentPtr Comp(const QString& refDes, double x = 0, double y = 0, const QString& pin = {}) {
  auto c = std::make_shared<clsComponentPCB>();
  c->RefDes = refDes;
  c->Xc = x;
  c->Yc = y;
  c->PinNumber = pin;
  return c;
}

// A line along X of the given length on a net.
EntityPtr Line(const QString& net, double length, const QString& tag = {}) {
  auto e = std::make_shared<clsEntity>();
  e->SetNetName(net);
  e->Xs = 0;
  e->Xe = length;
  e->RefDes = tag;
  return e;
}

EntityPtr Text(const QString& text) {
  auto e = std::make_shared<clsEntity>();
  e->Text = text;
  return e;
}

QStringList RefDesOf(const ComponentArray& arr) {
  QStringList out;
  for (const auto& c : arr) out << (c ? c->RefDes : QStringLiteral("<null>"));
  return out;
}

QStringList Positions(const ComponentArray& arr) {
  QStringList out;
  for (const auto& c : arr) out << QStringLiteral("(%1,%2)").arg(c->Xc).arg(c->Yc);
  return out;
}

QStringList Lengths(const EntityArray& arr) {
  QStringList out;
  for (const auto& e : arr) out << QString::number(e->LenghtDbl());
  return out;
}

int Ub(const auto& arr) { return static_cast<int>(std::size(arr)) - 1; }

TEST(ModelSortsTest, SortsComponentsAndEntitiesByDesignator) {
  ComponentArray comps = {Comp("C10"), Comp("C2"), Comp("R1"), Comp("C1")};
  QuickSortComponentsByRefDes(comps, 0, Ub(comps));
  EXPECT_EQ(RefDesOf(comps), QStringList({"C1", "C2", "C10", "R1"}));

  ComponentArray mixed = {Comp("2C1"), Comp("1R1"), nullptr, Comp("r1"), Comp("R99999999999")};
  QuickSortComponentsByRefDes(mixed, 0, Ub(mixed));
  EXPECT_EQ(RefDesOf(mixed), QStringList({"r1", "R99999999999", "1R1", "2C1", "<null>"}));

  EntityArray texts = {Line("", 1, "R10"), Line("", 1, "VD1"), Line("", 1, "R9")};
  QuickSortEntitiesByRefDes(texts, 0, Ub(texts));
  EXPECT_EQ(texts[0]->RefDes, "R9");
  EXPECT_EQ(texts[2]->RefDes, "VD1");
}

TEST(ModelSortsTest, SortsStringsByDesignatorOrByCharacterCode) {
  QStringList plain = {"a", "R2", "Z", "R10"};
  QuickSortStrings(plain, 0, Ub(plain));
  EXPECT_EQ(plain, QStringList({"R10", "R2", "Z", "a"}));

  QStringList refDes = {"R10", "C5", "R2", "VD1", "V2", "R1*"};
  QuickSortRefDesStrings(refDes, 0, Ub(refDes));
  EXPECT_EQ(refDes, QStringList({"C5", "R1*", "R2", "R10", "V2", "VD1"}));

  QStringList part = {"Z", "B", "A", "0"};
  QuickSortStrings(part, 1, 2);
  EXPECT_EQ(part, QStringList({"Z", "A", "B", "0"}));
}

TEST(ModelSortsTest, SortsEntitiesByNetLengthAndNaturalText) {
  EntityArray byNet = {Line("GND", 1), Line("A1", 2), Line("", 3), Line("a", 4), Line("A10", 5)};
  QuickSortEntitiesByNetName(byNet, 0, Ub(byNet));
  EXPECT_EQ(Lengths(byNet), QStringList({"2", "5", "1", "3", "4"}));  // A1 A10 GND "No net" a

  EntityArray byLength = {Line("", 3.5), Line("", 0.5), Line("", 2)};
  QuickSortEntitiesByLength(byLength, 0, Ub(byLength));
  EXPECT_EQ(Lengths(byLength), QStringList({"0.5", "2", "3.5"}));

  EntityArray byText = {Text("A12"), Text("A2"), Text("B1"), Text("A1B")};
  QuickSortEntitiesByNaturalKey(byText, 0, Ub(byText));
  QStringList order;
  for (const auto& e : byText) order << e->Text;
  EXPECT_EQ(order, QStringList({"A1B", "A2", "A12", "B1"}));
}

TEST(ModelSortsTest, SortsHoleRowsByTheirFirstField) {
  HoleTable table(3);
  table[0][0] = "7";
  table[0][2] = "R1";
  table[1][0] = "10";
  table[1][2] = "R2";
  table[2][0] = "11";
  table[2][2] = "R3";
  QuickSortTableByColumn(table, 0, Ub(table));
  EXPECT_EQ(table[0][0], "10");
  EXPECT_EQ(table[0][2], "R2");  // whole rows move
  EXPECT_EQ(table[2][0], "7");
  EXPECT_EQ(table[2][2], "R1");
}

TEST(ModelSortsTest, SortsViasByXThenYDescending) {
  ComponentArray vias = {Comp("", 1, 5), Comp("", 1, 9), Comp("", 0, 2)};
  SortComponentsByPosition(vias, 0, Ub(vias));
  EXPECT_EQ(Positions(vias), QStringList({"(0,2)", "(1,9)", "(1,5)"}));

  ComponentArray more = {Comp("", 2, 1), Comp("", 0, 1), Comp("", 2, 3), Comp("", 0, 4),
                         Comp("", 2, 2)};
  SortComponentsByPosition(more, 0, Ub(more));
  EXPECT_EQ(Positions(more), QStringList({"(0,4)", "(0,1)", "(2,3)", "(2,2)", "(2,1)"}));
}

TEST(ModelSortsTest, SortsOnlyTheGivenRangeOfVias) {
  // Element 0 lies outside the range and shares X with the first run: it must stay where it is.
  ComponentArray vias = {Comp("", 1, 0), Comp("", 1, 5), Comp("", 1, 9), Comp("", 0, 7)};
  SortComponentsByPosition(vias, 1, Ub(vias));
  EXPECT_EQ(Positions(vias), QStringList({"(1,0)", "(0,7)", "(1,9)", "(1,5)"}));
}

TEST(ModelSortsTest, SortsRunsOfFourOrMoreTracksOfOneNetByLength) {
  EntityArray tracks = {Line("A", 4), Line("A", 1), Line("A", 3), Line("A", 2),
                        Line("B", 8), Line("B", 5), Line("B", 7), Line("B", 6),
                        Line("C", 9), Line("C", 1), Line("C", 5)};
  SortEntitiesByNet(tracks);
  EXPECT_EQ(Lengths(tracks),
            QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "1", "5"}));  // C: 3 kept

  EntityArray emptyFirst = {nullptr, Line("A", 4), Line("A", 1), Line("A", 3), Line("A", 2)};
  SortEntitiesByNet(emptyFirst);
  EXPECT_EQ(emptyFirst[1]->LenghtDbl(), 4);
}

TEST(ModelSortsTest, SortsThePinsOfEveryComponentTheLastOneToo) {
  ComponentArray pads = {Comp("C1", 0, 0, "2"),   Comp("C1", 0, 0, "1"),  Comp("R1", 0, 0, "B"),
                         Comp("R1", 0, 0, "A10"), Comp("R1", 0, 0, "A2"), Comp("U1", 0, 0, "12"),
                         Comp("U1", 0, 0, "3"),   Comp("U1", 0, 0, ""),   Comp("U1", 0, 0, "1")};
  SortPadsByPin(pads);
  QStringList pins;
  for (const auto& p : pads) pins << p->RefDes + ":" + p->PinNumber;
  EXPECT_EQ(pins, QStringList(
                      {"C1:1", "C1:2", "R1:A2", "R1:A10", "R1:B", "U1:1", "U1:3", "U1:12", "U1:"}));

  ComponentArray one = {Comp("R1", 0, 0, "2")};
  SortPadsByPin(one);
  EXPECT_EQ(one[0]->PinNumber, "2");
}

TEST(ModelSortsTest, ReportsAnOverlongPinNumberOncePerSort) {
  ComponentArray pads;
  for (int i = 0; i < 20; ++i)
    pads.push_back(Comp(i < 10 ? "U1" : "U2", 0, 0, QString(18 + i % 3, QLatin1Char('1'))));
  const ComponentArray before = pads;
  SortPadsByPin(pads);
  ASSERT_EQ(Doubles().messages->shown.size(), 1);
  EXPECT_TRUE(Doubles().messages->shown[0].text.startsWith("StringForNumericSort:"));
  // The sort still ends: every pad stays, and within its own component.
  ASSERT_EQ(pads.size(), before.size());
  for (size_t i = 0; i < pads.size(); ++i) {
    EXPECT_EQ(pads[i]->RefDes, i < 10 ? "U1" : "U2") << i;
    EXPECT_NE(std::find(before.begin(), before.end(), pads[i]), before.end()) << i;
  }
}

TEST(ModelSortsTest, LeavesEmptyAndSingleElementArraysAlone) {
  ComponentArray empty;
  QuickSortComponentsByRefDes(empty, 0, Ub(empty));
  SortComponentsByPosition(empty, 0, Ub(empty));
  SortPadsByPin(empty);
  EntityArray onlyNull = {nullptr};
  QuickSortEntitiesByNetName(onlyNull, 0, 0);
  SortEntitiesByNet(onlyNull);
  EXPECT_EQ(onlyNull.size(), 1u);
  QStringList none;
  QuickSortStrings(none, 0, -1);
  EXPECT_TRUE(none.isEmpty());
}

TEST(ModelSortsTest, ThrowsForARangeOutsideTheArray) {
  ComponentArray comps = {Comp("R2"), Comp("R1")};
  EXPECT_THROW(QuickSortComponentsByX(comps, 0, 2), std::out_of_range);
  QStringList list = {"b", "a"};
  EXPECT_THROW(QuickSortStrings(list, -1, 1), std::out_of_range);
  EXPECT_EQ(list, QStringList({"b", "a"}));
}

// The plain recursive quicksort the program's sorts follow: recursion into both parts, keys read
// at every comparison. The shared implementation must give exactly its order, equal keys included.
void PlainRecursiveQuickSort(std::vector<std::pair<int, int>>& a, qsizetype lo, qsizetype hi) {
  if (lo >= hi) return;
  const int pivot = a[quicksort_scheme::Middle(lo, hi)].first;
  qsizetype i = lo;
  qsizetype j = hi;
  while (i <= j) {
    while (a[i].first < pivot && i < hi) ++i;
    while (a[j].first > pivot && j > lo) --j;
    if (j < i) break;
    std::swap(a[i], a[j]);
    ++i;
    --j;
  }
  if (lo < j) PlainRecursiveQuickSort(a, lo, j);
  if (i < hi) PlainRecursiveQuickSort(a, i, hi);
}

TEST(QuicksortSchemeTest, GivesThePlainRecursiveSortsOrderOfEqualKeys) {
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    const int n = 1 + static_cast<int>(random() % 200);
    const int range = 1 + static_cast<int>(random() % 8);  // many equal keys
    std::vector<std::pair<int, int>> input;                // (key, identity)
    for (int k = 0; k < n; ++k) input.push_back({static_cast<int>(random() % range), k});
    auto expected = input;
    PlainRecursiveQuickSort(expected, 0, n - 1);
    auto actual = input;
    HoareQuickSort(
        0, n - 1, [&](qsizetype i) { return actual[i].first; }, std::less<int>(),
        [&](qsizetype i, qsizetype j) { std::swap(actual[i], actual[j]); });
    ASSERT_EQ(actual, expected) << "round " << round;
  }
}

TEST(QuicksortSchemeTest, RecordsWithOneKeyTakeThePlainRecursiveSortsOrder) {
  // All conductors of a layer share the empty designator; some ranges start inside the array.
  for (const int n : {2, 3, 7, 64, 1000, 4099}) {
    for (const int lo : {0, 1}) {
      EntityArray wires;
      std::vector<std::pair<int, int>> expected;  // (key, identity)
      for (int k = 0; k < n; ++k) {
        wires.push_back(Line(QStringLiteral("N"), 1, QString()));
        wires.back()->TagLong = k;
        expected.push_back({0, k});
      }
      PlainRecursiveQuickSort(expected, lo, n - 1);
      QuickSortEntitiesByRefDes(wires, lo, n - 1);
      std::vector<int> actual;
      for (const EntityPtr& w : wires) actual.push_back(w->TagLong);
      std::vector<int> identities;
      for (const auto& e : expected) identities.push_back(e.second);
      ASSERT_EQ(actual, identities) << n << " from " << lo;
    }
  }
}

TEST(QuicksortSchemeTest, MiddleRoundsHalvesToEven) {
  EXPECT_EQ(quicksort_scheme::Middle(0, 1), 0);
  EXPECT_EQ(quicksort_scheme::Middle(0, 3), 2);
  EXPECT_EQ(quicksort_scheme::Middle(0, 5), 2);
  EXPECT_EQ(quicksort_scheme::Middle(2, 5), 4);
  EXPECT_EQ(quicksort_scheme::Middle(3, 3), 3);
}

// Comparisons the scheme needs for keys[0..n-1].
long long CountComparisons(std::vector<int> keys) {
  long long count = 0;
  HoareQuickSort(
      0, static_cast<qsizetype>(keys.size()) - 1, [&](qsizetype i) { return keys[i]; },
      [&](int a, int b) {
        ++count;
        return a < b;
      },
      [&](qsizetype i, qsizetype j) { std::swap(keys[i], keys[j]); });
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  return count;
}

// An input built against the scheme: the adversary of "A killer adversary for quicksort" names
// values only when the sort forces it, always so that the pivot turns out smallest.
std::vector<int> KillerInput(int n) {
  const int gas = n;
  std::vector<int> value(n, gas);
  int solid = 0;
  int candidate = 0;
  std::vector<int> ids(n);
  for (int k = 0; k < n; ++k) ids[k] = k;
  HoareQuickSort(
      0, n - 1, [&](qsizetype i) { return ids[i]; },
      [&](int x, int y) {
        if (value[x] == gas && value[y] == gas) value[x == candidate ? x : y] = solid++;
        if (value[x] == gas) {
          candidate = x;
        } else if (value[y] == gas) {
          candidate = y;
        }
        return value[x] < value[y];
      },
      [&](qsizetype i, qsizetype j) { std::swap(ids[i], ids[j]); });
  for (int& v : value)
    if (v == gas) v = solid++;
  return value;
}

TEST(QuicksortSchemeTest, StaysNearNLogNOnSortedReversedEqualAndHostileInput) {
  const int n = 1 << 14;
  const double nLogN = n * std::log2(n);
  std::vector<int> sorted(n), reversed(n), equal(n, 5), organ(n), sawtooth(n);
  for (int k = 0; k < n; ++k) {
    sorted[k] = k;
    reversed[k] = n - k;
    organ[k] = k < n / 2 ? k : n - k;
    sawtooth[k] = k % 16;
  }
  for (const auto* input : {&sorted, &reversed, &equal, &sawtooth})
    EXPECT_LT(CountComparisons(*input), 3 * nLogN);
  // The middle pivot is an extreme key of an organ pipe and of the adversary's input, so the
  // partitions stay lopsided until the heap sort takes over. Quadratic would be about
  // n * n / 4 = 67 million comparisons here.
  EXPECT_LT(CountComparisons(organ), 12 * nLogN);
  EXPECT_LT(CountComparisons(KillerInput(n)), 12 * nLogN);
}

TEST(QuicksortSchemeTest, SortsThousandsOfSortedOrReversedDesignatorsInFewKeyComparisons) {
  QStringList refDes;
  for (int k = 1; k <= 5000; ++k) refDes << QStringLiteral("R%1").arg(k);
  QStringList reversed(refDes.rbegin(), refDes.rend());
  QuickSortRefDesStrings(reversed, 0, Ub(reversed));
  EXPECT_EQ(reversed, refDes);
  QStringList byKey = reversed;
  oRefDes().SortByRefDes(byKey, 0, Ub(byKey));
  EXPECT_EQ(byKey, refDes);
}

}  // namespace

// The designator and net sorts compare places among the distinct keys instead of the keys, and
// some move their elements once along the order they work out. Equal keys are not kept in their
// input order by the quicksort scheme, so any change in the exchanges would reorder them in every
// dump, written file and tree: each sort is checked here against the way it sorted before, keys
// compared at every step and elements exchanged in place, on random inputs full of equal keys.

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/test_support.h"
#include "model/board_model.h"
#include "model/component_pcb.h"
#include "model/entity.h"
#include "model/hole_sorts.h"
#include "model/model_sorts.h"
#include "model/quicksort_scheme.h"
#include "shell/refdes_compare.h"

namespace {

// A designator taken apart; none for an empty place of an array, which sorts last.
using Key = std::optional<RefDesSortParts>;

// How the sorts ran before: each designator taken apart into texts once, the parts compared at
// every step of the scheme, the elements (and their parts) exchanged in place.
template <class Swap>
void ReferenceSort(std::vector<Key> keys, int lo, int hi, Swap exchange) {
  HoareQuickSort(
      lo, hi, [&](qsizetype i) -> const Key& { return keys[size_t(i)]; },
      [](const Key& a, const Key& b) {
        if (!a) return false;
        if (!b) return true;
        return RefDesSortParts::Compare(*a, *b) < 0;
      },
      [&](qsizetype i, qsizetype j) {
        if (i == j) return;
        exchange(size_t(i), size_t(j));
        std::swap(keys[size_t(i)], keys[size_t(j)]);
      });
}

// The hole sort as it was: fields 0 to 12 exchanged, the node keys left in their places.
void ReferenceHoleSort(HoleTable& table, int lo, int hi) {
  std::vector<Key> keys(table.size());
  for (int r = lo; r <= hi; ++r)
    keys[size_t(r)] = RefDesSortParts::Of(table[size_t(r)].at(HoleField::Owner));
  ReferenceSort(keys, lo, hi, [&](size_t i, size_t j) {
    const QString keyI = table[i].at(HoleField::NodeKey);
    const QString keyJ = table[j].at(HoleField::NodeKey);
    std::swap(table[i], table[j]);
    table[i].set(HoleField::NodeKey, keyI);
    table[j].set(HoleField::NodeKey, keyJ);
  });
}

// Designators of few kinds, many of them equal in designator order though written differently
// (zeros, blanks, small and Cyrillic letters ignored), with the holes' group texts among them.
QString RandomDesignator(std::mt19937& random, int kinds) {
  // Digit runs beyond 64 bits and letter runs beyond twelve letters too.
  static const char* const kForms[] = {"R%1",
                                       "R0%1",
                                       " R%1 ",
                                       "Rx%1",
                                       "C%1",
                                       "%1C1",
                                       "0%1C1",
                                       "%1",
                                       "0%1",
                                       "@%1",
                                       "@0%1",
                                       "U%1A",
                                       "R%1*",
                                       "ФR%1",
                                       "Vias",
                                       "",
                                       "r%1",
                                       "R%1B",
                                       "R%1 %1",
                                       "DD%1",
                                       "R1844674407370955161%1",
                                       "R0000000000000000000000%1",
                                       "1844674407370955161%1R1",
                                       "ABCDEFGHIJKL%1",
                                       "ABCDEFGHIJKLM%1",
                                       "ABCDEFGHIJK%1",
                                       "R999999999999999999%1"};
  const QString form = QString::fromUtf8(kForms[random() % std::size(kForms)]);
  const int number = static_cast<int>(random() % static_cast<unsigned>(kinds));
  return form.contains(QLatin1String("%1")) ? form.arg(number) : form;
}

struct Case {
  int size;
  int lo;
  int hi;
};

// Random sizes and ranges, some of them starting inside the array (the scheme's middle depends on
// where the range lies, not only on its length).
Case RandomCase(std::mt19937& random) {
  const int size = 1 + static_cast<int>(random() % 300);
  const int lo = random() % 3 == 0 ? static_cast<int>(random() % size) : 0;
  const int hi = random() % 3 == 0 ? lo + static_cast<int>(random() % (size - lo)) : size - 1;
  return {size, lo, hi};
}

HoleTable RandomHoles(std::mt19937& random, int size, int kinds, bool nodeKeys) {
  HoleTable table(static_cast<size_t>(size));
  for (int r = 0; r < size; ++r) {
    const QString id = QString::number(r);
    const QString owner = RandomDesignator(random, kinds);
    const QString key = nodeKeys && random() % 2 ? QStringLiteral("PCB %1").arg(r) : QString();
    std::array<QStringView, HoleRow::kFields> fields{};
    fields[HoleField::ItemId] = id;
    fields[HoleField::Owner] = owner;
    fields[HoleField::Diameter] = u"0,8";
    fields[HoleField::NodeKey] = key;
    table[size_t(r)].assign(fields);
  }
  return table;
}

TEST(SortOrderTest, HoleRowsByOwnerTakeTheOrderOfTheSortBefore) {
  std::mt19937 random(61);
  for (int round = 0; round < 600; ++round) {
    const Case c = RandomCase(random);
    const int kinds = 1 + static_cast<int>(random() % 12);
    HoleTable expected = RandomHoles(random, c.size, kinds, round % 4 == 0);
    HoleTable actual = expected;
    ReferenceHoleSort(expected, c.lo, c.hi);
    SortHolesTableByKey(actual, c.lo, c.hi);
    ASSERT_EQ(actual, expected) << "round " << round << ", rows " << c.lo << ".." << c.hi;
  }
}

// Component and entity arrays hold empty places, which sort after every record.
template <class Record>
std::vector<std::shared_ptr<Record>> RandomRecords(std::mt19937& random, int size, int kinds) {
  std::vector<std::shared_ptr<Record>> records(static_cast<size_t>(size));
  for (int k = 0; k < size; ++k) {
    if (random() % 10 == 0) continue;
    records[size_t(k)] = std::make_shared<Record>();
    records[size_t(k)]->RefDes = RandomDesignator(random, kinds);
  }
  return records;
}

template <class Record>
void ReferenceRecordSort(std::vector<std::shared_ptr<Record>>& arr, int lo, int hi) {
  std::vector<Key> keys(arr.size());
  for (int k = lo; k <= hi; ++k)
    if (arr[size_t(k)]) keys[size_t(k)] = RefDesSortParts::Of(arr[size_t(k)]->RefDes);
  ReferenceSort(keys, lo, hi, [&](size_t i, size_t j) { std::swap(arr[i], arr[j]); });
}

// The designator sorts of components, entities and texts over rows lo..hi, each against the
// reference sort of the same rows.
void ExpectDesignatorSortsAsTheReference(ComponentArray comps, EntityArray entities,
                                         QStringList texts, int lo, int hi,
                                         const std::string& trace) {
  ComponentArray expectedComps = comps;
  ReferenceRecordSort(expectedComps, lo, hi);
  QuickSortComponentsByRefDes(comps, lo, hi);
  ASSERT_EQ(comps, expectedComps) << "components, " << trace;

  EntityArray expectedEntities = entities;
  ReferenceRecordSort(expectedEntities, lo, hi);
  QuickSortEntitiesByRefDes(entities, lo, hi);
  ASSERT_EQ(entities, expectedEntities) << "entities, " << trace;

  QStringList expectedTexts = texts;
  std::vector<Key> keys(size_t(texts.size()));
  for (int k = lo; k <= hi; ++k) keys[size_t(k)] = RefDesSortParts::Of(texts[k]);
  ReferenceSort(keys, lo, hi,
                [&](size_t i, size_t j) { expectedTexts.swapItemsAt(qsizetype(i), qsizetype(j)); });
  QuickSortRefDesStrings(texts, lo, hi);
  ASSERT_EQ(texts, expectedTexts) << "texts, " << trace;
}

TEST(SortOrderTest, ComponentsEntitiesAndTextsByDesignatorTakeTheOrderOfTheSortBefore) {
  std::mt19937 random(62);
  for (int round = 0; round < 600; ++round) {
    const Case c = RandomCase(random);
    const int kinds = 1 + static_cast<int>(random() % 12);
    ComponentArray comps = RandomRecords<clsComponentPCB>(random, c.size, kinds);
    EntityArray entities = RandomRecords<clsEntity>(random, c.size, kinds);
    // Texts that are equal in designator order but written differently show the order here.
    QStringList texts;
    for (int k = 0; k < c.size; ++k) texts << RandomDesignator(random, kinds);
    ASSERT_NO_FATAL_FAILURE(
        ExpectDesignatorSortsAsTheReference(std::move(comps), std::move(entities), std::move(texts),
                                            c.lo, c.hi, "round " + std::to_string(round)));
  }
}

TEST(SortOrderTest, PlacesCompareAsTheDesignatorsDo) {
  std::mt19937 random(63);
  for (int round = 0; round < 50; ++round) {
    std::vector<QString> texts;
    for (int k = 0; k < 60; ++k) texts.push_back(RandomDesignator(random, 1 + round % 9));
    const std::vector<QStringView> views(texts.begin(), texts.end());
    const std::vector<int> places = RefDesPlaces(views);
    for (size_t a = 0; a < texts.size(); ++a)
      for (size_t b = 0; b < texts.size(); ++b) {
        const int byPlace = places[a] < places[b] ? -1 : (places[a] > places[b] ? 1 : 0);
        ASSERT_EQ(byPlace, CompareRefDes(texts[a], texts[b]))
            << qPrintable(texts[a]) << " vs " << qPrintable(texts[b]);
      }
  }
}

// Designators that all differ in designator order (each number used once, in forms whose parts
// hold it), shuffled; in some rounds one designator written twice (R05 beside R5) or a few empty
// places, which leave ties to the scheme.
struct DistinctCase {
  std::vector<QString> designators;  // an empty text for an empty place
  int equalPairs = 0;
  int emptyPlaces = 0;
};

DistinctCase RandomDistinctDesignators(std::mt19937& random, int size) {
  static const char* const kForms[] = {"R%1",
                                       "C%1",
                                       "%1C1",
                                       "U%1A",
                                       "DD%1",
                                       "R0%1",
                                       " R%1",
                                       "VD%1*",
                                       "ФR%1",
                                       "0%1C1",
                                       "R1844674407370955161%1",
                                       "ABCDEFGHIJKLM%1"};
  DistinctCase c;
  for (int k = 0; k < size; ++k)
    c.designators.push_back(
        QString::fromUtf8(kForms[random() % std::size(kForms)]).arg(k + 1 + 10 * size));
  std::shuffle(c.designators.begin(), c.designators.end(), random);
  if (size > 2 && random() % 4 == 0) {
    c.designators[random() % size] = QStringLiteral("R%1").arg(size);
    c.designators[random() % size] = QStringLiteral("R0%1").arg(size);
    c.equalPairs = 1;
  }
  if (random() % 3 == 0) {
    c.emptyPlaces = 1 + static_cast<int>(random() % 2);
    for (int k = 0; k < c.emptyPlaces; ++k) c.designators[random() % size].clear();
  }
  return c;
}

TEST(SortOrderTest, DistinctDesignatorsTakeTheOrderOfTheSortBefore) {
  std::mt19937 random(64);
  int straight = 0;  // rounds whose places all differ, put straight without exchanges
  for (int round = 0; round < 400; ++round) {
    const Case c = RandomCase(random);
    const DistinctCase d = RandomDistinctDesignators(random, c.size);
    std::vector<QStringView> range;
    for (int k = c.lo; k <= c.hi; ++k)
      if (!d.designators[size_t(k)].isEmpty()) range.push_back(d.designators[size_t(k)]);
    if (!OrderOfDistinctPlaces(RefDesPlaces(range)).empty()) ++straight;

    ComponentArray comps(size_t(c.size));
    EntityArray entities(size_t(c.size));
    QStringList texts;
    HoleTable holes(size_t(c.size));
    for (int k = 0; k < c.size; ++k) {
      const QString& refDes = d.designators[size_t(k)];
      texts << refDes;
      std::array<QStringView, HoleRow::kFields> fields{};
      const QString id = QString::number(k);
      fields[HoleField::ItemId] = id;
      fields[HoleField::Owner] = refDes;
      holes[size_t(k)].assign(fields);
      if (refDes.isEmpty()) continue;  // an empty place of the record arrays
      comps[size_t(k)] = std::make_shared<clsComponentPCB>();
      comps[size_t(k)]->RefDes = refDes;
      entities[size_t(k)] = std::make_shared<clsEntity>();
      entities[size_t(k)]->RefDes = refDes;
    }
    const std::string trace = "round " + std::to_string(round) + ", " +
                              std::to_string(d.equalPairs) + " equal pair(s), " +
                              std::to_string(d.emptyPlaces) + " empty place(s)";

    ASSERT_NO_FATAL_FAILURE(
        ExpectDesignatorSortsAsTheReference(comps, entities, texts, c.lo, c.hi, trace));

    HoleTable expectedHoles = holes;
    ReferenceHoleSort(expectedHoles, c.lo, c.hi);
    SortHolesTableByKey(holes, c.lo, c.hi);
    ASSERT_EQ(holes, expectedHoles) << "holes, " << trace;
  }
  // Both ways are taken: most rounds straight, the rest by the scheme's exchanges.
  EXPECT_GT(straight, 200);
  EXPECT_LT(straight, 400);
}

TEST(SortOrderTest, PlacesThatAllDifferGiveTheirOrderStraight) {
  const struct {
    std::vector<int> places;
    std::vector<int> order;  // empty: two places equal or one outside the range
  } cases[] = {
      {{0}, {0}},   {{0, 1, 2}, {0, 1, 2}}, {{2, 0, 1}, {1, 2, 0}}, {{1, 0, 3, 2}, {1, 0, 3, 2}},
      {{0, 0}, {}}, {{1, 0, 1}, {}},        {{0, 2}, {}},           {{-1, 0}, {}},
      {{}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(OrderOfDistinctPlaces(c.places), c.order);
}

// A line of the given net and length; its tag tells it apart.
EntityPtr Wire(const QString& net, double length, int tag) {
  auto e = std::make_shared<clsEntity>();
  e->SetNetName(net);
  e->Xs = 0;
  e->Xe = length;
  e->TagLong = tag;
  return e;
}

// Few nets (the empty one reads as "No net") and few lengths, so that both sorts meet many ties;
// empty places among them.
EntityArray RandomWires(std::mt19937& random, int size) {
  const int nets = 1 + static_cast<int>(random() % 6);
  const int lengths = 1 + static_cast<int>(random() % 4);
  EntityArray wires(static_cast<size_t>(size));
  for (int k = 0; k < size; ++k) {
    if (random() % 12 == 0) continue;
    const int net = static_cast<int>(random() % static_cast<unsigned>(nets));
    wires[size_t(k)] =
        Wire(net == 0 ? QString() : QStringLiteral("N%1").arg(net),
             0.5 * static_cast<double>(random() % static_cast<unsigned>(lengths)), k);
  }
  return wires;
}

// The sorts by net, by length and by position as they were: the keys read from the records and
// compared at every step, records exchanged in place, an empty place after every record.
template <class Key, class Record, class KeyOf, class Less = std::less<Key>>
void ReferenceKeySort(std::vector<std::shared_ptr<Record>>& arr, int lo, int hi, KeyOf keyOf,
                      Less less = Less()) {
  std::vector<std::optional<Key>> keys(arr.size());
  for (int k = lo; k <= hi; ++k)
    if (arr[size_t(k)]) keys[size_t(k)] = keyOf(*arr[size_t(k)]);
  HoareQuickSort(
      lo, hi, [&](qsizetype i) -> const std::optional<Key>& { return keys[size_t(i)]; },
      [&](const std::optional<Key>& a, const std::optional<Key>& b) {
        if (!a) return false;
        if (!b) return true;
        return less(*a, *b);
      },
      [&](qsizetype i, qsizetype j) {
        std::swap(arr[size_t(i)], arr[size_t(j)]);
        std::swap(keys[size_t(i)], keys[size_t(j)]);
      });
}

void ReferenceByNetName(EntityArray& arr, int lo, int hi) {
  ReferenceKeySort<QString>(arr, lo, hi, [](const clsEntity& e) { return e.NetName(); });
}

// Runs of four or more records of one net, by length.
void ReferenceRunsByLength(EntityArray& arr) {
  if (arr.empty() || !arr[0]) return;
  const int ub = static_cast<int>(arr.size()) - 1;
  auto sameNet = [&](int a, int b) {
    return arr[size_t(a)] && arr[size_t(b)] &&
           arr[size_t(a)]->NetName() == arr[size_t(b)]->NetName();
  };
  int s = 0;
  for (int n = 1; n <= ub + 1; ++n) {
    if (n <= ub && sameNet(s, n)) continue;
    if ((n - 1) - s > 2)
      ReferenceKeySort<double>(arr, s, n - 1, [](const clsEntity& e) { return e.LenghtDbl(); });
    s = n;
  }
}

std::vector<int> Tags(const EntityArray& arr) {
  std::vector<int> tags;
  for (const EntityPtr& e : arr) tags.push_back(e ? static_cast<int>(e->TagLong) : -1);
  return tags;
}

TEST(SortOrderTest, ConductorsByNetAndByLengthTakeTheOrderOfTheSortsBefore) {
  std::mt19937 random(64);
  for (int round = 0; round < 600; ++round) {
    const Case c = RandomCase(random);
    const EntityArray input = RandomWires(random, c.size);

    EntityArray expected = input;
    ReferenceByNetName(expected, c.lo, c.hi);
    EntityArray actual = input;
    QuickSortEntitiesByNetName(actual, c.lo, c.hi);
    ASSERT_EQ(Tags(actual), Tags(expected)) << "by net, round " << round;

    // The final step's sort of a whole layer.
    expected = input;
    ReferenceByNetName(expected, 0, c.size - 1);
    ReferenceRunsByLength(expected);
    actual = input;
    SortEntitiesByNetAndLength(actual);
    ASSERT_EQ(Tags(actual), Tags(expected)) << "by net and length, round " << round;
  }
}

// The via sort as it was: the pads sorted by X, then each run of one X by Y, highest first,
// every coordinate read from its pad.
void ReferenceByPosition(ComponentArray& arr, int lo, int hi) {
  if (lo >= hi) return;
  ReferenceKeySort<double>(arr, lo, hi, [](const clsComponentPCB& c) { return c.Xc; });
  auto sameX = [&](int a, int b) { return arr[a] && arr[b] && arr[a]->Xc == arr[b]->Xc; };
  auto sortRunByY = [&](int from, int to) {
    ReferenceKeySort<double>(
        arr, from, to, [](const clsComponentPCB& c) { return c.Yc; }, std::greater<double>());
  };
  int s = lo;
  for (int n = lo + 1; n <= hi; ++n) {
    if (sameX(n - 1, n)) continue;
    sortRunByY(s, n - 1);
    s = n;
  }
  sortRunByY(s, hi);
}

TEST(SortOrderTest, ViasByPositionTakeTheOrderOfTheSortsBefore) {
  std::mt19937 random(65);
  for (int round = 0; round < 600; ++round) {
    const Case c = RandomCase(random);
    // Few columns and rows, so that runs of one X and equal Y are many; empty places among them.
    const unsigned columns = 1 + random() % 5, rows = 1 + random() % 4;
    ComponentArray input(static_cast<size_t>(c.size));
    for (ComponentPtr& via : input) {
      if (random() % 12 == 0) continue;
      via = std::make_shared<clsComponentPCB>();
      via->Xc = 0.5 * static_cast<double>(random() % columns);
      via->Yc = 0.5 * static_cast<double>(random() % rows);
    }
    ComponentArray expected = input;
    ReferenceByPosition(expected, c.lo, c.hi);
    ComponentArray actual = input;
    SortComponentsByPosition(actual, c.lo, c.hi);
    ASSERT_EQ(actual, expected) << "round " << round;
  }
}

}  // namespace

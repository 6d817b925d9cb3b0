#include "model/final_sorting.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <cmath>
#include <random>

#include "common/test_support.h"
#include "model/entity_array.h"
#include "model/polygon_intersection.h"
#include "shell/app_state.h"
#include "shell/load_context.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/sinks.h"

namespace {

class FinalSortingTest : public ::testing::Test {
 protected:
};

ComponentPtr Via(double x, double y, double side = 1, const QString& tag = QString()) {
  auto v = std::make_shared<clsComponentPCB>();
  v->SetIsViaPad(true);
  v->Xc = x;
  v->Yc = y;
  v->SignSide = side;
  v->NetName = tag;
  return v;
}

HoleRow Hole(const QString& x, const QString& y, const QString& d, const QString& id) {
  HoleRow row;
  row[HoleField::ItemId] = id;
  row[HoleField::Kind] = "VIA";
  row[HoleField::X] = x;
  row[HoleField::Y] = y;
  row[HoleField::Diameter] = d;
  return row;
}

EntityPtr Wire(double xs, double ys, double xe, double ye, double width, double side = 1) {
  EntityArray a;
  AddLineToArray(a, xs, ys, xe, ye, side, width, "N1", 0, false);
  return a.at(0);
}

QString Entry(const QString& x, const QString& y) {
  return "\r\nX = " + x + "\r\nY = " + y + "\r\n";
}

// The pairwise pass the grid must agree with: every element against every later one.
void PairwiseLinesInsideLines(EntityArray& items, QString& report) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) continue;
    double a0, a1, a2, a3;
    EntitiesBoundRect(items[i]->SlotLAC(false), a0, a1, a2, a3);
    for (size_t k = i + 1; k < items.size(); ++k) {
      if (!items[k]) continue;
      double b0, b1, b2, b3;
      EntitiesBoundRect(items[k]->SlotLAC(false), b0, b1, b2, b3);
      if (a0 > b2 || a2 < b0 || a1 > b3 || a3 < b1) continue;
      const int r = ContoursIntersect(items[i]->SlotLAC(true), items[k]->SlotLAC(true));
      if (r == 1) {
        report += Entry(FormatSignificant(items[i]->Xs), FormatSignificant(items[i]->Ys));
        items[i].reset();
        break;
      }
      if (r == 2) {
        report += Entry(FormatSignificant(items[k]->Xs), FormatSignificant(items[k]->Ys));
        items[k].reset();
      }
    }
  }
  items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
}

QString PairwiseViaHoles(HoleTable& t) {
  QString report;
  int found = 0;
  for (size_t j = 0; j + 1 < t.size(); ++j) {
    if (t[j][6].isEmpty()) continue;
    for (size_t k = j + 1; k < t.size(); ++k) {
      if (t[k][6].isEmpty() || t[k][5] != t[j][5] || t[k][4] != t[j][4]) continue;
      if (StrToDouble(t[k][6]) >= StrToDouble(t[j][6]))
        t[j][6].clear();
      else
        t[k][6].clear();
      ++found;
      report +=
          Entry(FormatSignificant(StrToDouble(t[j][4])), FormatSignificant(StrToDouble(t[j][5])));
      if (t[j][6].isEmpty()) break;
    }
  }
  std::stable_partition(t.begin(), t.end(), [](const HoleRow& r) { return !r[6].isEmpty(); });
  t.resize(t.size() - found);
  return report;
}

}  // namespace

TEST(FormatSignificantTest, KeepsTheFirstNonZeroDecimal) {
  struct Case {
    double value;
    const char* dot;
  } cases[] = {{0, ""},
               {3, "3.0"},
               {12.345, "12.3"},
               {0.0004, "0.0004"},
               {-0.05, "-0.05"},
               {0.96, "1.0"},
               {1e-30, "0.000000000000000"}};
  for (const char* sign : {".", ","}) {
    App().DecimalSign = sign;
    for (const Case& c : cases) {
      QString expected = c.dot;
      expected.replace('.', sign);
      EXPECT_EQ(FormatSignificant(c.value), expected) << c.value << " " << sign;
    }
  }
}

TEST_F(FinalSortingTest, CoincidentViasKeepTheFirstAndTheOrder) {
  ComponentArray vias = {Via(1, 1, 1, "a"),    Via(5, 5, 1, "b"),   Via(1, 1, 1, "c"),
                         Via(1, 1, 1, "d"),    Via(2, 2, 1, "e"),   Via(5, 5.000001, 1, "f"),
                         Via(-0.0, 0, 1, "g"), Via(0, -0.0, 1, "h")};
  CheckViasCoincidence(vias, nullptr);
  QStringList left;
  for (const ComponentPtr& v : vias) left << v->NetName;
  EXPECT_EQ(left, (QStringList{"a", "b", "e", "f", "g"}));
}

// Pads on a small grid (so that many coincide), some missing, some at NaN (equal to nothing) or
// at -0; tables of every size from one to well past the few pads the check reads ahead, one
// after another, large and small in turn, as the check keeps its table between calls.
TEST_F(FinalSortingTest, ViaCheckAgreesWithThePairwisePass) {
  std::mt19937 rng(11);
  const double nan = std::nan("");
  for (int n : {1, 2, 7, 8, 9, 16, 17, 33, 200, 3, 64, 1000, 5, 41}) {
    ComponentArray vias;
    for (int i = 0; i < n; ++i) {
      if (i > 0 && rng() % 17 == 0) {
        vias.push_back(nullptr);
        continue;
      }
      double x = static_cast<double>(rng() % 5), y = static_cast<double>(rng() % 4);
      if (rng() % 13 == 0) x = nan;
      if (rng() % 11 == 0) y = y == 0 ? -0.0 : y;
      vias.push_back(Via(x, y, 1, QString::number(i)));
    }
    // Missing pads leave the array only with a removed one.
    QStringList expected;
    bool removed = false;
    for (int i = 0; i < n; ++i) {
      const ComponentPtr& v = vias[static_cast<size_t>(i)];
      bool earlier = false;
      for (int j = 0; j < i && v && !earlier; ++j) {
        const ComponentPtr& w = vias[static_cast<size_t>(j)];
        earlier = w && w->Xc == v->Xc && w->Yc == v->Yc;
      }
      removed |= earlier;
      if (!earlier) expected << (v ? v->NetName : QStringLiteral("null"));
    }
    if (removed) expected.removeAll(QStringLiteral("null"));
    CheckViasCoincidence(vias, nullptr);
    QStringList left;
    for (const ComponentPtr& v : vias) left << (v ? v->NetName : QStringLiteral("null"));
    EXPECT_EQ(left, expected) << n;
  }
}

// A status sink that starts further checks while the first is under way (as one that ran the
// event loop could), each on a board of its own.
class CheckingStatus : public StatusSink {
 public:
  void SetText(const QString& text) override {
    text_ = text;
    if (text.isEmpty() || depth_ > 0) return;
    ++depth_;
    ComponentArray vias;
    HoleTable holes;
    for (int i = 0; i < 30; ++i) {
      vias.push_back(Via(100 + i % 7, 0, 1));
      holes.push_back(Hole(QString::number(200 + i % 5), "0", "0.3", QString::number(i)));
    }
    CheckViasCoincidence(vias, nullptr);
    CheckViaHolesCoincidence(holes, nullptr);
    inner.push_back({vias.size(), holes.size()});
    --depth_;
  }
  QString Text() const override { return text_; }
  std::vector<std::pair<size_t, size_t>> inner;  // pads and holes left by each further check

 private:
  QString text_;
  int depth_ = 0;
};

TEST_F(FinalSortingTest, ChecksStartedFromTheStatusSinkLeaveTheFirstCheckRight) {
  ComponentArray vias;
  HoleTable holes;
  for (int i = 0; i < 60; ++i) {
    vias.push_back(Via(i % 20, 1, 1, QString::number(i)));
    holes.push_back(Hole(QString::number(i % 25), "1", "0.3", QString::number(i)));
  }
  CheckingStatus status;
  CheckViasCoincidence(vias, &status);
  CheckViaHolesCoincidence(holes, &status);
  ASSERT_EQ(vias.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(vias[static_cast<size_t>(i)]->NetName, QString::number(i));
  // Of equal diameters the later row stays: rows 35 to 59, in their order.
  ASSERT_EQ(holes.size(), 25u);
  for (int i = 0; i < 25; ++i)
    EXPECT_EQ(holes[static_cast<size_t>(i)][HoleField::ItemId], QString::number(35 + i));
  ASSERT_FALSE(status.inner.empty());
  for (const auto& [padsLeft, holesLeft] : status.inner) {
    EXPECT_EQ(padsLeft, 7u);
    EXPECT_EQ(holesLeft, 5u);
  }
}

TEST_F(FinalSortingTest, ViaCheckShowsProgressEveryTenthPad) {
  ComponentArray vias;
  for (int i = 0; i < 20; ++i) vias.push_back(Via(i % 15, 0, -1));
  RecordingStatus status;
  CheckViasCoincidence(vias, &status);
  EXPECT_EQ(vias.size(), 15u);
  ASSERT_GE(status.history.size(), 2);
  EXPECT_EQ(status.history[0], "Проверка Bottom КППО на совпадение...  10/20  найдено: 0");
  EXPECT_EQ(status.history.back(), "");  // cleared after removing
}

TEST_F(FinalSortingTest, CoincidentViaHolesKeepTheLargestDiameter) {
  App().DecimalSign = ",";
  HoleTable t = {Hole("10,5", "2", "0,3", "a"), Hole("10,5", "2", "0,3", "b"),
                 Hole("10.5", "2", "0,3", "c"),  // another text: another position
                 Hole("10,5", "2", "0,3", "d"), Hole("0", "1", "0,5", "e"),
                 Hole("0", "1", "0,3", "f"),    Hole("3", "3", "0,3", "g"),
                 Hole("3", "3", "0,5", "h")};
  RecordingStatus status;
  const QString report = CheckViaHolesCoincidence(t, &status);
  QStringList left;
  for (const HoleRow& r : t) left << r[HoleField::ItemId];
  // Equal diameters: the later row stays; otherwise the larger one, whichever comes first.
  EXPECT_EQ(left, (QStringList{"c", "d", "e", "h"}));
  EXPECT_EQ(report,
            Entry("10,5", "2,0") + Entry("10,5", "2,0") + Entry("", "1,0") + Entry("3,0", "3,0"));
  EXPECT_EQ(status.Text(), "");
}

TEST_F(FinalSortingTest, ViaHolesWithoutCoincidenceStayAsTheyAre) {
  HoleTable t = {Hole("1", "1", "0.3", "a"), Hole("1", "2", "0.3", "b"), HoleRow{}};
  EXPECT_EQ(CheckViaHolesCoincidence(t, nullptr), "");
  EXPECT_EQ(t.size(), 3u);
  HoleTable empty;
  EXPECT_EQ(CheckViaHolesCoincidence(empty, nullptr), "");
}

TEST_F(FinalSortingTest, ViaHoleCheckAgreesWithThePairwisePass) {
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
    HoleTable t;
    const int n = 5 + static_cast<int>(rng() % 60);
    for (int i = 0; i < n; ++i) {
      const QString d = (rng() % 10 == 0) ? QString() : QString::number(0.1 * (1 + rng() % 4));
      t.push_back(
          Hole(QString::number(rng() % 4), QString::number(rng() % 3), d, QString::number(i)));
    }
    HoleTable expected = t;
    const QString expectedReport = PairwiseViaHoles(expected);
    EXPECT_EQ(CheckViaHolesCoincidence(t, nullptr), expectedReport);
    ASSERT_EQ(t.size(), expected.size());
    for (size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i], expected[i]);
  }
}

// The progress a pass in order shows: at every tenth element but the last that `shown` accepts,
// the count of the elements before it that `repeats` accepts.
template <class Shown, class Repeats>
QList<QString> ProgressInOrder(const QString& text, int count, Shown shown, Repeats repeats) {
  QList<QString> history;
  int found = 0;
  for (int i = 0; i < count; ++i) {
    if (shown(i) && i < count - 1 && (i + 1) % 10 == 0)
      history << text + "  " + QString::number(i + 1) + "/" + QString::number(count) +
                     "  найдено: " + QString::number(found);
    if (repeats(i)) ++found;
  }
  return history;
}

// Tables of some hundreds to thousands of elements, where the checks split their work into many
// parts, with keys repeated two to many times (a small grid, and one position that most rows
// share in one table): what is left, in which order, the report and every progress text are
// those of the pairwise pass.
TEST_F(FinalSortingTest, ViaChecksOfLargeTablesAgreeWithThePairwisePass) {
  std::mt19937 rng(23);
  struct Case {
    int n, grid;
  } cases[] = {{257, 9}, {1200, 30}, {3000, 2}, {700, 200}, {5000, 60}};
  for (const Case& c : cases) {
    const auto coordinate = [&] { return static_cast<int>(rng() % static_cast<unsigned>(c.grid)); };
    ComponentArray vias;
    HoleTable holes;
    for (int i = 0; i < c.n; ++i) {
      vias.push_back(rng() % 97 == 0 ? nullptr
                                     : Via(coordinate(), coordinate(), 1, QString::number(i)));
      const QString d = (rng() % 10 == 0) ? QString() : QString::number(0.1 * (1 + rng() % 4));
      holes.push_back(Hole(QString::number(coordinate()), QString::number(coordinate()), d,
                           QString::number(i)));
    }
    const auto viaRepeats = [&](int i) {
      const ComponentPtr& v = vias[static_cast<size_t>(i)];
      for (int j = 0; v && j < i; ++j) {
        const ComponentPtr& w = vias[static_cast<size_t>(j)];
        if (w && w->Xc == v->Xc && w->Yc == v->Yc) return true;
      }
      return false;
    };
    const auto holeInUse = [&](int i) { return !holes[static_cast<size_t>(i)][6].isEmpty(); };
    const auto holeRepeats = [&](int i) {
      const HoleRow& r = holes[static_cast<size_t>(i)];
      for (int j = 0; holeInUse(i) && j < i; ++j)
        if (holeInUse(j) && holes[static_cast<size_t>(j)][4] == r[4] &&
            holes[static_cast<size_t>(j)][5] == r[5])
          return true;
      return false;
    };
    const QList<QString> viaProgress = ProgressInOrder(
        "Проверка Top КППО на совпадение...", c.n,
        [&](int i) { return vias[static_cast<size_t>(i)] != nullptr; }, viaRepeats);
    const QList<QString> holeProgress =
        ProgressInOrder("Проверка перех. отв. на совпадение...", c.n, holeInUse, holeRepeats);
    QStringList expectedVias;
    for (int i = 0; i < c.n; ++i)
      if (vias[static_cast<size_t>(i)] && !viaRepeats(i))
        expectedVias << vias[static_cast<size_t>(i)]->NetName;
    HoleTable expectedHoles = holes;
    const QString expectedReport = PairwiseViaHoles(expectedHoles);

    RecordingStatus viaStatus, holeStatus;
    CheckViasCoincidence(vias, &viaStatus);
    const QString report = CheckViaHolesCoincidence(holes, &holeStatus);
    QStringList leftVias;
    for (const ComponentPtr& v : vias) leftVias << (v ? v->NetName : QStringLiteral("null"));
    EXPECT_EQ(leftVias, expectedVias) << c.n;
    EXPECT_EQ(report, expectedReport) << c.n;
    ASSERT_EQ(holes.size(), expectedHoles.size()) << c.n;
    for (size_t i = 0; i < holes.size(); ++i) EXPECT_EQ(holes[i], expectedHoles[i]) << c.n;
    EXPECT_EQ(viaStatus.history, viaProgress + QList<QString>{""}) << c.n;
    EXPECT_EQ(holeStatus.history, holeProgress + QList<QString>{""}) << c.n;
  }
}

TEST_F(FinalSortingTest, ShortConductorInsideWiderOneIsRemoved) {
  EntityArray wires = {Wire(2, 0.5, 4, 0.5, 0.3), Wire(0, 0.5, 10, 0.5, 2), Wire(0, 0, 10, -3, 0.5),
                       Wire(5, -5, 5, 5, 0.5), Wire(6, 0.2, 7, 0.2, 0.2)};
  QString report;
  RecordingStatus status;
  CheckLinesInsideLines(wires, &status, report);
  // The first lies inside the second (result 1); the last inside the second too (result 2);
  // the crossing ones stay.
  ASSERT_EQ(wires.size(), 3u);
  EXPECT_DOUBLE_EQ(wires[0]->LineWidth(), 2);
  EXPECT_DOUBLE_EQ(wires[1]->LineWidth(), 0.5);
  EXPECT_DOUBLE_EQ(wires[2]->Xs, 5);
  EXPECT_EQ(report, Entry("2.0", "0.5") + Entry("6.0", "0.2"));
}

TEST_F(FinalSortingTest, ConductorsAlongTheEdgeOfAnotherAreRemoved) {
  // Thin conductors hugging the edge of a wide one: their centre lines lie almost half the wide
  // one's width away from its centre line, and still inside it; with square and round ends.
  for (int style : {clsEntity::END_SQUARE, clsEntity::END_ROUND}) {
    EntityArray wires = {Wire(0, 0, 10, 0, 2), Wire(2, 0.95, 4, 0.95, 0.02),
                         Wire(6, -0.95, 8, -0.95, 0.02)};
    for (const EntityPtr& w : wires) w->EndStyle = style;
    EntityArray expected = wires;
    QString report, expectedReport;
    PairwiseLinesInsideLines(expected, expectedReport);
    CheckLinesInsideLines(wires, nullptr, report);
    // FormatSignificant keeps one decimal here: 0.95 reads 1.0.
    EXPECT_EQ(report, Entry("2.0", "1.0") + Entry("6.0", "-1.0")) << "end style " << style;
    EXPECT_EQ(report, expectedReport);
    ASSERT_EQ(wires.size(), 1u);
    EXPECT_DOUBLE_EQ(wires[0]->LineWidth(), 2);
  }
}

TEST_F(FinalSortingTest, ConductorReportAtZeroHasNoNumber) {
  EntityArray wires = {Wire(0, 0, 10, 0, 2), Wire(1, 0, 3, 0, 0.2)};
  QString report;
  CheckLinesInsideLines(wires, nullptr, report);
  EXPECT_EQ(report, Entry("1.0", ""));
  EXPECT_EQ(wires.size(), 1u);
}

// Random conductors, a quarter of them narrower pieces of earlier ones; with mixedEnds some get
// square or open ends, and some open-ended ones a drill circle in their outline.
EntityArray RandomWires(std::mt19937& rng, bool mixedEnds) {
  std::uniform_real_distribution<double> pos(0, 20), len(-3, 3), width(0.1, 1.5);
  EntityArray wires;
  for (int i = 0; i < 150; ++i) {
    if (i % 4 == 3) {
      // A narrower piece of an earlier conductor: lies inside it.
      const clsEntity& w = *wires[rng() % wires.size()];
      // Sometimes as wide as the original and from its very end: the borderline cases.
      const bool edge = rng() % 3 == 0;
      const double t0 = edge ? 0 : 0.1 + 0.3 * (rng() % 100) / 100.0, t1 = t0 + 0.3;
      wires.push_back(Wire(w.Xs + t0 * (w.Xe - w.Xs), w.Ys + t0 * (w.Ye - w.Ys),
                           w.Xs + t1 * (w.Xe - w.Xs), w.Ys + t1 * (w.Ye - w.Ys),
                           edge ? w.LineWidth() : w.LineWidth() / 2));
    } else {
      const double x = pos(rng), y = pos(rng);
      const bool straight = rng() % 2 == 0;
      wires.push_back(Wire(x, y, x + len(rng), straight ? y : y + len(rng), width(rng)));
    }
    if (mixedEnds) {
      clsEntity& w = *wires.back();
      w.EndStyle = static_cast<int>(rng() % 3);
      if (w.EndStyle == clsEntity::END_NONE && rng() % 2 == 0) {
        w.HoleDiam = 0.3;
        w.Xc = (w.Xs + w.Xe) / 2;
        w.Yc = (w.Ys + w.Ye) / 2;
      }
    }
  }
  return wires;
}

TEST_F(FinalSortingTest, ConductorCheckAgreesWithThePairwisePass) {
  for (bool mixedEnds : {false, true}) {
    std::mt19937 rng(11);
    for (int round = 0; round < 10; ++round) {
      EntityArray wires = RandomWires(rng, mixedEnds);
      EntityArray expected = wires;
      QString expectedReport, report;
      PairwiseLinesInsideLines(expected, expectedReport);
      CheckLinesInsideLines(wires, nullptr, report);
      EXPECT_EQ(report, expectedReport) << "mixed ends " << mixedEnds << " round " << round;
      EXPECT_EQ(wires, expected);
      EXPECT_FALSE(report.isEmpty());
    }
  }
}

// A status sink that runs a conductor check of its own while the first is under way (as one
// that ran the event loop could start another load), and records what that check left.
class ConductorCheckingStatus : public StatusSink {
 public:
  void SetText(const QString& text) override {
    text_ = text;
    if (text.isEmpty() || depth_ > 0) return;
    ++depth_;
    std::mt19937 rng(static_cast<unsigned>(inner.size()));
    EntityArray wires = RandomWires(rng, false), expected = wires;
    QString report, expectedReport;
    PairwiseLinesInsideLines(expected, expectedReport);
    CheckLinesInsideLines(wires, nullptr, report);
    inner.push_back(report == expectedReport && wires == expected);
    --depth_;
  }
  QString Text() const override { return text_; }
  std::vector<bool> inner;  // whether each further check agreed with the pairwise pass

 private:
  QString text_;
  int depth_ = 0;
};

TEST_F(FinalSortingTest, ConductorCheckStartedFromTheStatusSinkLeavesTheFirstRight) {
  std::mt19937 rng(5);
  EntityArray wires = RandomWires(rng, true), expected = wires;
  QString report, expectedReport;
  PairwiseLinesInsideLines(expected, expectedReport);
  ConductorCheckingStatus status;
  CheckLinesInsideLines(wires, &status, report);
  EXPECT_EQ(report, expectedReport);
  EXPECT_EQ(wires, expected);
  ASSERT_GE(status.inner.size(), 10u);
  for (size_t i = 0; i < status.inner.size(); ++i) EXPECT_TRUE(status.inner[i]) << i;
}

TEST_F(FinalSortingTest, FinalSortingChecksAndSorts) {
  BoardModel& b = Board();
  b.VPadsTop = {Via(1, 5), Via(1, 9), Via(0, 2), Via(1, 9)};
  b.ViaHoles = {Hole("1", "1", "0.3", "a"), Hole("1", "1", "0.4", "b")};
  b.WiresTop = {Wire(0, 0, 10, 0, 2), Wire(1, 0, 3, 0, 0.2)};
  for (const char* r : {"C10", "C2", "R1"}) {
    auto c = std::make_shared<clsComponentPCB>();
    c->RefDes = r;
    b.CompsTop.push_back(c);
  }
  QString vias = "old", wires = "old";
  RecordingStatus status;
  FinalSorting(&status, vias, wires);  // the program's board and setting
  EXPECT_EQ(b.VPadsTop.size(), 3u);
  EXPECT_EQ(b.VPadsTop[0]->Xc, 0);
  EXPECT_EQ(b.VPadsTop[1]->Yc, 9);  // X ascending, Y descending within one X
  EXPECT_EQ(vias, Entry("1.0", "1.0"));
  EXPECT_EQ(wires, "");  // the conductor check is off by default
  EXPECT_EQ(b.WiresTop.size(), 2u);
  EXPECT_EQ(b.CompsTop[0]->RefDes, "C2");
  EXPECT_EQ(b.CompsTop[1]->RefDes, "C10");
  EXPECT_TRUE(status.history.contains("Заключительные сортировки..."));
  EXPECT_EQ(status.Text(), "");

  Settings().FindWiresInsideWires = true;
  FinalSorting(nullptr, vias, wires);
  EXPECT_EQ(vias, "");
  EXPECT_EQ(wires, Entry("1.0", ""));
  EXPECT_EQ(b.WiresTop.size(), 1u);
}

TEST_F(FinalSortingTest, EmptyBoardPassesWithOnlyTheSorts) {
  QString vias, wires;
  FinalSorting(Board(), true, nullptr, vias, wires);
  EXPECT_EQ(vias, "");
  EXPECT_EQ(wires, "");
}

namespace {

// A board of a few thousand elements of every kind the checks meet: vias and via holes with
// repeated positions, straight conductors with all three ends (some open ends with a drill
// circle), arcs and rings, and narrower pieces lying inside earlier conductors.
void GenerateCheckBoard(unsigned seed) {
  BoardModel& b = Board();
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> pos(0, 60), len(0.5, 4), width(0.1, 0.6);
  auto snap = [](double v) { return std::round(v * 20) / 20; };
  std::vector<std::pair<double, double>> placed;
  for (int i = 0; i < 3000; ++i) {
    double x = snap(pos(rng)), y = snap(pos(rng));
    if (!placed.empty() && rng() % 20 == 0)
      std::tie(x, y) = placed[rng() % placed.size()];
    else
      placed.push_back({x, y});
    AddPad(b, LoadContext(), true, i % 2 ? b.VPadsBot : b.VPadsTop, i % 2 ? -1 : 1, true, false,
           false, 0.6, 0.6, x, y, 0, false, true, 0.3, QString(), QString(),
           QStringLiteral("N%1").arg(i % 97), QString(), false);
    AddHole(b, LoadContext(), b.ViaHoles, QString(), QStringLiteral("VIA"), x, y,
            (rng() % 3) * 0.1 + 0.2);
  }
  for (int i = 0; i < 6000; ++i) {
    EntityArray& wires = i % 2 ? b.WiresBot : b.WiresTop;
    const double side = i % 2 ? -1 : 1;
    const QString net = QStringLiteral("N%1").arg(rng() % 97);
    const unsigned kind = rng() % 20;
    if (wires.size() > 10 && kind < 3) {
      const clsEntity& w = *wires[rng() % wires.size()];
      if (w.IsLine()) {
        const double t0 = (rng() % 4) * 0.1, t1 = t0 + 0.4;
        AddLineToArray(wires, w.Xs + t0 * (w.Xe - w.Xs), w.Ys + t0 * (w.Ye - w.Ys),
                       w.Xs + t1 * (w.Xe - w.Xs), w.Ys + t1 * (w.Ye - w.Ys), side,
                       kind == 0 ? w.LineWidth() : w.LineWidth() / 2, w.NetName(), 0, false);
        continue;
      }
    }
    const double x = pos(rng), y = pos(rng);
    if (kind == 3) {
      double w = width(rng);
      const double start = (rng() % 8) * M_PI / 4;
      AddArcToArray(wires, x, y, len(rng) / 2, start, start + (1 + rng() % 6) * M_PI / 4, side, w,
                    net, 0);
    } else if (kind == 4) {
      AddCircleToArray(wires, x, y, len(rng) / 4, side, width(rng), net, 0);
    } else {
      const double a = (rng() % 8) * M_PI / 4, l = len(rng);
      AddLineToArray(wires, x, y, x + l * std::cos(a), y + l * std::sin(a), side, width(rng), net,
                     0, false);
      clsEntity& e = *wires.back();
      e.EndStyle = static_cast<int>(rng() % 3);
      if (e.EndStyle == clsEntity::END_NONE && rng() % 2 == 0) {
        e.HoleDiam = 0.3;
        e.Xc = (e.Xs + e.Xe) / 2;
        e.Yc = (e.Ys + e.Ye) / 2;
      }
    }
  }
}

QString Num(double v) { return QString::number(v, 'g', 17); }

}  // namespace

// The whole outcome of the final step on a generated board, as the program gave it before the
// checks were made faster: what stays in which order, every field of the conductors (the outline
// reference the checks write included), the reports and the object counter.
TEST_F(FinalSortingTest, OutcomeOnAGeneratedBoardIsKept) {
  ObjectIds().reset();
  GenerateCheckBoard(2024);
  QString viaReport, wireReport;
  FinalSorting(Board(), true, nullptr, viaReport, wireReport);
  const BoardModel& b = Board();
  QStringList out;
  for (const ComponentArray* vias : {&b.VPadsTop, &b.VPadsBot})
    for (const ComponentPtr& v : *vias) out << v->ItemId + u' ' + Num(v->Xc) + u' ' + Num(v->Yc);
  for (const HoleRow& row : b.ViaHoles) out << QStringList(row.begin(), row.end()).join(u'|');
  for (const EntityArray* wires : {&b.WiresTop, &b.WiresBot})
    for (const EntityPtr& e : *wires) {
      QStringList f{e->ItemId, e->NetName(), QString::number(e->EndStyle)};
      for (double v :
           {e->Xs, e->Ys, e->Xe, e->Ye, e->Xm, e->Ym, e->Xc, e->Yc, e->Rc, e->As_rad, e->Ae_rad,
            e->HoleDiam, e->LineWidth(), e->Xpic, e->Ypic, e->Xul, e->Yul, e->Xlr, e->Ylr})
        f << Num(v);
      out << f.join(u' ');
    }
  out << viaReport << wireReport << QString::number(ObjectIds().ObjectIdCounter);
  const QByteArray sha =
      QCryptographicHash::hash(out.join(u'\n').toUtf8(), QCryptographicHash::Sha1).toHex();
  EXPECT_EQ(b.VPadsTop.size() + b.VPadsBot.size(), 2910u);
  EXPECT_EQ(b.ViaHoles.size(), 2832u);
  EXPECT_EQ(b.WiresTop.size() + b.WiresBot.size(), 5549u);
  EXPECT_EQ(ObjectIds().ObjectIdCounter, 122761);
  EXPECT_EQ(sha, QByteArray("c2b6c9debc363c93a62a9ee958fb698736383d14"));
}

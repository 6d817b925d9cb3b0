// Which board component each occurrence of an MCAD assembly stands for when several components
// share its designator: told by where the occurrences stand, one moved occurrence by the one
// place left, and nothing where that cannot tell them apart.

#include "mcad/occurrence_match.h"

#include <gtest/gtest.h>

#include <QPointF>
#include <vector>

#include "common/test_support.h"
#include "mcad_fixture.h"
#include "shell/messages.h"

namespace {

ComponentPtr Placed(ComponentArray& side, const QString& refDes, double x, bool checked = true) {
  ComponentPtr c = Comp(refDes);
  c->Checked = checked;
  c->Pad1X = x;
  side.push_back(c);
  return c;
}

struct Occurrence {
  const char* refDes;
  double x;  // where it stands; the board places are all at Y = 0
};

TEST(OccurrenceMatch, NamesakesAreToldByWhereTheyStand) {
  BoardModel board;
  Placed(board.CompsTop, "R1", 1);
  for (double x : {10, 20, 30}) Placed(board.CompsTop, "C", x);
  // Not exported: never an occurrence's own by elimination, with or without the skipped ones.
  Placed(board.CompsBot, "C", 40, false);
  const struct {
    const char* name;
    std::vector<Occurrence> occurrences;
    std::vector<double> expected;  // the place of each one's component; -1 for none
    QStringList untold;
  } cases[] = {
      {"where they were placed",
       {{"C", 10}, {"C", 20}, {"C", 30}, {"R1", 99}},
       {10, 20, 30, 1},
       {}},
      {"one moved", {{"C", 10}, {"C", 77}, {"C", 30}}, {10, 20, 30}, {}},
      {"two moved", {{"C", 10}, {"C", 77}, {"C", 88}}, {10, -1, -1}, {"C"}},
      {"a copy at a taken place",
       {{"C", 10}, {"C", 20}, {"C", 30}, {"C", 20}},
       {10, 20, 30, 20},
       {}},
      {"a moved copy", {{"C", 10}, {"C", 20}, {"C", 30}, {"C", 55}}, {10, 20, 30, -1}, {"C"}},
      {"a copy of a one-off, moved", {{"R1", 1}, {"R1", 50}}, {1, 1}, {}},
      {"no designator, one not on the board", {{"", 10}, {"X9", 10}}, {-1, -1}, {}},
      // References written with the side text after or before the designator.
      {"with the side text",
       {{"C   TOP", 10}, {"TOP   C", 20}, {"C   TOP", 30}, {"R1   TOP", 5}, {"BOTTOM   X9", 1}},
       {10, 20, 30, 1, -1},
       {}},
      {"two moved, with the side text",
       {{"TOP   C", 10}, {"C   TOP", 77}, {"C   TOP", 88}},
       {10, -1, -1},
       {"C"}},
  };
  for (const bool withSkipped : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << (withSkipped ? ", with skipped" : ""));
      QStringList designators;
      for (const Occurrence& o : c.occurrences) designators << o.refDes;
      const OccurrenceMatches m =
          MatchOccurrences(board, withSkipped, designators, [&](int k, const SideComponent& s) {
            return s.comp->Pad1X == c.occurrences[size_t(k)].x;
          });
      ASSERT_EQ(m.of.size(), c.expected.size());
      for (size_t k = 0; k < m.of.size(); ++k) {
        EXPECT_EQ(m.of[k].comp ? m.of[k].comp->Pad1X : -1, c.expected[k]) << k;
        if (m.of[k].comp) {
          EXPECT_EQ(m.of[k].sign, 1);
        }
      }
      EXPECT_EQ(m.untold, c.untold);
    }
  }
}

TEST(OccurrenceMatch, AReferenceWithTheSideTextNamesItsDesignator) {
  const std::pair<QString, QString> cases[] = {
      {"R5   TOP", "R5"},
      {"TOP   R5", "R5"},
      {"R5   BOTTOM", "R5"},
      {"BOTTOM   R5", "R5"},
      {"100nF   top", "100nF"},
      {"R5", "R5"},
      {"R5 X", "R5 X"},
      {"R5   TOP   C", "R5   TOP   C"},
      {"", ""},
  };
  for (const auto& [reference, designator] : cases)
    EXPECT_EQ(DesignatorOfReference(reference), designator) << reference.toStdString();
}

TEST(OccurrenceMatch, TheUntoldAreNamedInOneMessage) {
  ReportUntoldNamesakes({});
  EXPECT_TRUE(ShownMessages().isEmpty());
  ReportUntoldNamesakes({"100nF", "12pF"});
  EXPECT_EQ(ShownMessages(), QStringList{MessageText(QString::fromUtf16(kUntoldNamesakesMessage) +
                                                     "\r\n100nF, 12pF")});
}

}  // namespace

// Designator lists from the clipboard: reading, comparing with the board, matching the component
// rows and grouping the checked ones.

#include "model/refdes_lists.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/test_support.h"

namespace {

ComponentArray Comps(const QStringList& refDes) {
  ComponentArray a;
  for (const QString& r : refDes) {
    auto c = std::make_shared<clsComponentPCB>();
    c->RefDes = r;
    a.push_back(c);
  }
  return a;
}

TEST(RefDesLists, ClipboardTextsGiveTheirDesignatorsInOrderWithRepeats) {
  struct Case {
    QString clipboard;
    QStringList list;
    QString grouped;
  };
  const std::vector<Case> cases = {
      {"R1-R4, C7", {"R1", "R2", "R3", "R4", "C7"}, "C7, R1...R4"},
      {"R1\r\nR2\r\nR3\r\nC5", {"R1", "R2", "R3", "C5"}, "C5, R1...R3"},
      {"R5...R3 ,  junk, 7, C2*, C2*", {"R3", "R4", "R5", "C2*", "C2*"}, "C2*, C2*, R3...R5"},
      {"VD1, R1, R1", {"VD1", "R1", "R1"}, "R1, R1, VD1"},
      // Lines copied on Linux end in LF, on old Macs in a lone CR: each ends a designator as
      // CR LF does, and a range ends with its line.
      {"R1\nR2\nR5", {"R1", "R2", "R5"}, "R1, R2, R5"},
      {"R1-R3\nR5", {"R1", "R2", "R3", "R5"}, "R1...R3, R5"},
      {"R1\rR2\rR5\r", {"R1", "R2", "R5"}, "R1, R2, R5"},
      {"C1...C3\rR5\r\nR7\n\nR8-R9",
       {"C1", "C2", "C3", "R5", "R7", "R8", "R9"},
       "C1...C3, R5, R7...R9"},
  };
  for (const Case& c : cases) {
    Doubles().clipboard->text = c.clipboard;
    Doubles().messages->shown.clear();
    QString grouped;
    EXPECT_EQ(ArrayRefDesFromClipboard(grouped, false, {}), c.list) << c.clipboard.toStdString();
    EXPECT_EQ(grouped, c.grouped) << c.clipboard.toStdString();
    EXPECT_TRUE(ShownMessages().isEmpty()) << c.clipboard.toStdString();
  }
}

// Real boards name components U5-1D, RET-DUMMY, LED-100% or +Battery-: an entry with a hyphen
// that is no range is taken as written when the board has it, else dropped, and never costs the
// other entries.
TEST(RefDesLists, AnEntryThatIsNoRangeIsTakenWhenTheBoardHasItAndSpoilsNoOther) {
  const QStringList board = {"R1", "U5-1D", "RET-DUMMY*", "LED-100%", "C7"};
  struct Case {
    QString clipboard;
    QStringList board;
    QStringList list;
  };
  const std::vector<Case> cases = {
      {"U5-1D, R1-R3, RET-DUMMY\r\nLED-100%, +Battery-, C7",
       board,
       {"U5-1D", "R1", "R2", "R3", "RET-DUMMY", "LED-100%", "C7"}},
      {"U5-1D, R1-R3, RET-DUMMY\r\nLED-100%, +Battery-, C7", {}, {"R1", "R2", "R3", "C7"}},
      // The hyphenated entry neither lends its letters to a bare range after it nor loses them.
      {"R1-R2, U5-1D, 4-5", board, {"R1", "R2", "U5-1D", "R4", "R5"}},
  };
  for (const Case& c : cases) {
    Doubles().clipboard->text = c.clipboard;
    Doubles().messages->shown.clear();
    QString grouped;
    EXPECT_EQ(ArrayRefDesFromClipboard(grouped, false, c.board), c.list)
        << c.clipboard.toStdString();
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
  }
  // Entries of the board's own names mark their rows; what the board lacks stays unmatched.
  const RefDesMatches m = MatchRefDesToRows(board, {"U5-1D", "RET-DUMMY", "X-1Y"});
  EXPECT_EQ(m.entriesOfRow[1], (std::vector<int>{0}));
  EXPECT_EQ(m.entriesOfRow[2], (std::vector<int>{1}));
  EXPECT_EQ(m.unmatched, QStringList{"X-1Y"});
}

// What the list could not read is handed back, as written and in list order, for the marking to
// name: entries that cannot be unfolded and pieces that are no designator; an entry the board
// has by that name is no loss, and empty places are no entries.
TEST(RefDesLists, EntriesThatCannotBeReadAreHandedBackAsWritten) {
  QString grouped;
  QStringList unreadable;
  const QStringList list = ArrayRefDesFromText(
      "R1-, -R3, R2\r\nR1-R, R1-1000,, U5-1D, R1-R99999999999, junk\nC5, X-1Y, 7", grouped, false,
      {"U5-1D"}, &unreadable);
  EXPECT_EQ(list, (QStringList{"R2", "U5-1D", "C5"}));
  EXPECT_EQ(unreadable,
            (QStringList{"R1-", "-R3", "R1-R", "R1-1000", "R1-R99999999999", "junk", "X-1Y", "7"}));
  EXPECT_TRUE(ShownMessages().isEmpty());
  unreadable.clear();
  ArrayRefDesFromText("R1-R3, C5", grouped, false, {}, &unreadable);
  EXPECT_TRUE(unreadable.isEmpty());
  EXPECT_EQ(MarkingDoneMessage(true, false, 1, "R2", {"R1-", "R1-R99999999999"}),
            "Установлено меток у компонентов — 1\r\n\r\nR2\r\n\r\nНе прочитаны записи списка — "
            "2\r\n\r\nR1-, R1-R99999999999");
}

TEST(RefDesLists, TextsWithoutADesignatorGiveOneEmptyEntryAndTheirMessage) {
  for (const QString text : {"", "r1, c7", "hello world", "1, 2, 3", "Z"}) {
    Doubles().clipboard->text = text;
    Doubles().messages->shown.clear();
    QString grouped = "untouched";
    const QStringList list = ArrayRefDesFromClipboard(grouped, true, {});
    EXPECT_EQ(list, QStringList{QString()}) << text.toStdString();
    EXPECT_TRUE(IsEmptyRefDesList(list));
    EXPECT_EQ(ShownMessages(), QStringList{kNoClipboardRefDes}) << text.toStdString();
    EXPECT_EQ(Doubles().messages->shown[0].style, 48);
    EXPECT_EQ(grouped, "untouched");
  }
}

TEST(RefDesLists, ShowingTheListGivesItsCountAndGroupedForm) {
  Doubles().clipboard->text = "R1, R2, R3, C5";
  QString grouped;
  ArrayRefDesFromClipboard(grouped, true, {});
  ASSERT_EQ(Doubles().messages->shown.size(), 1);
  EXPECT_EQ(Doubles().messages->shown[0].text,
            "Обнаружено БПО в буфере обмена — 4\r\n\r\nC5, R1...R3");
  EXPECT_EQ(Doubles().messages->shown[0].style, 64);
}

// Whoever shows the list read names what it could not read of it: the list shown, and the
// message that no designator was found.
TEST(RefDesLists, TheMessagesAboutTheListNameTheEntriesNotRead) {
  const struct {
    QString clipboard;
    bool show;
    QString text;
  } cases[] = {
      {"R1-R3, C5, R7-R", true,
       "Обнаружено БПО в буфере обмена — 4\r\n\r\nC5, R1...R3\r\n\r\n"
       "Не прочитаны записи списка — 1\r\n\r\nR7-R"},
      {"R7-R, R1-, AAAAA1", false,
       "БПО в буфере обмена не обнаружены\r\n\r\nНе прочитаны записи списка — 3\r\n\r\n"
       "R7-R, R1-, AAAAA1"},
  };
  for (const auto& c : cases) {
    Doubles().clipboard->text = c.clipboard;
    Doubles().messages->shown.clear();
    QString grouped;
    QStringList unreadable;
    ArrayRefDesFromClipboard(grouped, c.show, {}, &unreadable);
    EXPECT_EQ(ShownMessages(), QStringList{c.text}) << c.clipboard.toStdString();
    EXPECT_FALSE(unreadable.isEmpty());
  }
}

TEST(RefDesLists, ComparisonWithTheBoardReportsEachSidesSurplus) {
  struct Case {
    QString clipboard;
    QStringList top, bottom;
    QString text;
    int style;
  };
  const QString board = "Лишние компоненты в PCB-файле:\r\r\r\n\r\n";
  const QString clip = "Лишние БПО в буфере обмена:\r\r\r\n\r\n";
  const std::vector<Case> cases = {
      {"R1-R3, C1", {"R1", "R2"}, {"R3", "C1"}, "БПО в буфере обмена и в PCB-файле совпадают", 64},
      {"R1, R2, R2", {"R1"}, {"R2"}, clip + "R2", 48},
      {"R1", {"R1", "R2", "R3", "R4"}, {}, board + "R2...R4", 48},
      {"R5, C1", {"R5*"}, {"C2"}, board + "C2, R5*\r\n\r\n" + clip + "C1, R5", 48},
      {"R1, U5-1D", {"R1"}, {"U5-1D"}, "БПО в буфере обмена и в PCB-файле совпадают", 64},
      // An entry that could not be read may name a component or none: the lists do not agree,
      // and it is named after any surplus.
      {"R1-R3, C5, R7-R",
       {"R1", "R2", "R3"},
       {"C5"},
       "Не прочитаны записи списка — 1\r\n\r\nR7-R",
       48},
      {"R1-R3, C5, R7-R, R1-",
       {"R1", "R2", "R3", "R4"},
       {"C5"},
       board + "R4\r\n\r\nНе прочитаны записи списка — 2\r\n\r\nR7-R, R1-",
       48},
  };
  for (const Case& c : cases) {
    Doubles().clipboard->text = c.clipboard;
    Doubles().messages->shown.clear();
    CompareRefDesWithClipboard(Comps(c.top), Comps(c.bottom));
    ASSERT_EQ(Doubles().messages->shown.size(), 1) << c.clipboard.toStdString();
    EXPECT_EQ(Doubles().messages->shown[0].text, c.text)
        << Doubles().messages->shown[0].text.toStdString();
    EXPECT_EQ(Doubles().messages->shown[0].style, c.style) << c.clipboard.toStdString();
  }
  // Nothing in the clipboard: only the reader's message.
  Doubles().clipboard->text = "r1";
  Doubles().messages->shown.clear();
  CompareRefDesWithClipboard(Comps({"R1"}), {});
  EXPECT_EQ(ShownMessages(), QStringList{kNoClipboardRefDes});
}

TEST(RefDesLists, ListEntriesMatchRowsWithAsterisksIgnoredAndRepeatsCountTwice) {
  const QStringList rows = {"R5*", "R6", "C1", "C1"};
  const QStringList list = {"R5", "C1", "C1", "X9", " R6 ", "r6"};
  const RefDesMatches m = MatchRefDesToRows(rows, list);
  EXPECT_EQ(m.entriesOfRow[0], (std::vector<int>{0}));
  EXPECT_EQ(m.entriesOfRow[1], (std::vector<int>{4}));
  EXPECT_EQ(m.entriesOfRow[2], (std::vector<int>{1, 2}));
  EXPECT_EQ(m.entriesOfRow[3], (std::vector<int>{1, 2}));
  EXPECT_EQ(m.matches, 6);
  EXPECT_EQ(m.unmatched, (QStringList{"X9", "r6"}));
  EXPECT_EQ(UnmatchedRefDesMessage(m.unmatched), "Не найдено БПО — 2\r\n\r\nX9, r6");
}

TEST(RefDesLists, ClosingTextsOfEachMarkingMode) {
  EXPECT_EQ(MarkingDoneMessage(true, false, 0, ""), "Установлено меток у компонентов — 0\r\n\r\n");
  EXPECT_EQ(MarkingDoneMessage(false, false, 4, "R1,R2,R3,C7"),
            "Удалено меток у компонентов — 4\r\n\r\nC7, R1...R3");
  EXPECT_EQ(MarkingDoneMessage(false, true, 1, "R1"),
            "Не устанавливается компонентов — 1\r\n\r\nR1");
  ShowMarkingDone("x");
  ASSERT_EQ(Doubles().messages->shown.size(), 1);
  EXPECT_EQ(Doubles().messages->shown[0].title, "Velmora");
  EXPECT_EQ(Doubles().messages->shown[0].style, 64);
  EXPECT_EQ(MarkedWithModelsMessage(3, 0),
            "Отмечено компонентов:\r\nсо слоя Top        —  3\r\nсо слоя Bottom  —  0");
}

TEST(RefDesLists, CheckedDesignatorsAreCountedSortedAndGroupedWithADash) {
  QString list = "stale";
  EXPECT_EQ(GroupCheckedRefDes({}, list), 0);
  EXPECT_EQ(list, "");
  EXPECT_EQ(GroupCheckedRefDes({"R10", "R2", "R1", "R3"}, list), 4);
  EXPECT_EQ(list, "R1-R3, R10");
  EXPECT_EQ(GroupCheckedRefDes({"C2"}, list), 1);
  EXPECT_EQ(list, "C2");
}

}  // namespace

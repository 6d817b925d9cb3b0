#include "ecad/altium/ad_compare.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <vector>

#include "ad_test_support.h"
#include "common/demo_board_edits.h"
#include "shell/angles.h"

namespace {

struct Part {
  QString refDes;
  QString type;
  int side;  // +1 top, -1 bottom
  double x, y;
  double degrees;
};

ComponentPtr MakeComponent(const Part& p) {
  auto c = std::make_shared<clsComponentPCB>();
  c->RefDes = p.refDes;
  c->CompType = p.type;
  c->SignSide = p.side;
  // A 2 x 1 mm outline centred on the point.
  c->X1 = p.x - 1;
  c->Y1 = p.y + 0.5;
  c->X3 = p.x + 1;
  c->Y3 = p.y - 0.5;
  c->RotationAng = p.degrees * DegToRadFactor;
  return c;
}

ComponentArray MakeArray(const std::vector<Part>& parts) {
  ComponentArray a;
  for (const Part& p : parts) a.push_back(MakeComponent(p));
  return a;
}

const CompareRow* RowOf(const BoardComparison& cmp, const QString& refDes) {
  const int i = cmp.FindRow(refDes);
  return i < 0 ? nullptr : &cmp.Rows()[static_cast<size_t>(i)];
}

class BoardComparisonTest : public ::testing::Test {
 protected:
  void SetUp() override { FreshLoadState(); }
};

TEST_F(BoardComparisonTest, RecordsShowTypeSideCentreAndWholeDegreesInTheLocaleSign) {
  struct Case {
    QString sign;
    Part part;
    bool round;
    QString record;
  };
  const std::vector<Case> cases = {
      {".", {"R1", "RES-0805", 1, 12.7, 30.48, 90}, false, "RES-0805 • Top • 12.700 • 30.480 • 90"},
      {",", {"R1", "RES-0805", 1, 12.7, 30.48, 90}, false, "RES-0805 • Top • 12,700 • 30,480 • 90"},
      {".", {"C2", "CAP", -1, 0.0004, 5, 359.6}, false, "CAP • Bottom • 0.000 • 5.000 • 360"},
      {".", {"J1", "HDR", 1, 7.25, 8.5, 45.4}, true, "HDR • Top • 7.250 • 8.500 • 45"},
  };
  for (const Case& c : cases) {
    App().DecimalSign = c.sign;
    ComponentPtr comp = MakeComponent(c.part);
    if (c.round) {
      // A round component is placed by its centre, not by its corners.
      comp->Radius = 1;
      comp->Xc = c.part.x;
      comp->Yc = c.part.y;
      comp->X1 = comp->X3 = comp->Y1 = comp->Y3 = 99;
    }
    EXPECT_EQ(CompareRecord(*comp), c.record) << c.record.toStdString();
  }
}

TEST_F(BoardComparisonTest, RowsShowEachKindOfDifferenceWithLettersCellsAndCounts) {
  BoardComparison cmp;
  const ComponentArray file1 = MakeArray({
      {"R1", "RES", 1, 10, 10, 0},      // unchanged
      {"R2", "RES", 1, 20, 10, 0},      // moved below the third decimal
      {"R3", "RES", 1, 30, 10, 0},      // turned
      {"R4", "RES", 1, 40, 10, 0},      // moved in X and retyped
      {"R5", "RES", 1, 50, 10, 0},      // missing in file 2
      {"C1", "CAP", 1, 60, 10, 0},      // moved to the other side
      {"C2", "CAP", 1, 70, 10, 0},      // first of two C2 in file 1
      {"C2", "CAP", 1, 75, 10, 0},      // second C2: left out
      {"U1", "SO-8", 1, 80, 10, 0},     // designator in another letter case in file 2
      {"U2", "PCB=T=1", 1, 90, 10, 0},  // type holding a marker
      {"U3", "so-8", 1, 100, 10, 0},    // type differing only in case
  });
  const ComponentArray file2 = MakeArray({
      {"R1", "RES", 1, 10, 10, 0},
      {"R2", "RES", 1, 20.0004, 10, 0},
      {"R3", "RES", 1, 30, 10, 90},
      {"R4", "RES-1", 1, 41, 10, 0},
      {"C1", "CAP", -1, 60, 10, 0},
      {"C2", "CAP", 1, 70, 10, 0},
      {"u1", "SO-8", 1, 80, 10, 0},
      {"U2", "PCB=T=2", 1, 90, 10, 0},
      {"U3", "SO-8", 1, 100, 10, 0},
      {"D9", "DIODE", 1, 5, 5, 0},  // only in file 2
  });
  EXPECT_EQ(cmp.FillingComps(file1, 1), 10);
  EXPECT_EQ(cmp.FillingComps(file2, 2), 10);
  int d = -1;
  const QString list = cmp.CompareColumns(d);

  struct Expect {
    QString refDes;
    bool differs;
    QString letters;
    std::array<QString, kCompareFieldCount> cells;
  };
  const QString all = QStringLiteral("T • L • X • Y • A");
  const std::vector<Expect> expected = {
      {"R1", false, "", {}},
      {"R2", false, "", {}},
      {"R3", true, "A", {"", "", "", "", "0 <> 90"}},
      {"R4", true, "T • X", {"RES <> RES-1", "", "40.000 <> 41.000", "", ""}},
      {"R5", true, all, {}},
      {"C1", true, "L", {"", "Top <> Bottom", "", "", ""}},
      {"C2", false, "", {}},
      {"U1", false, "", {}},
      {"U2", true, "T", {"PCB=1 <> PCB=2", "", "", "", ""}},
      {"U3", false, "", {}},
      {"D9", true, all, {}},
  };
  for (const Expect& e : expected) {
    const CompareRow* row = RowOf(cmp, e.refDes);
    ASSERT_NE(row, nullptr) << e.refDes.toStdString();
    EXPECT_EQ(row->differs, e.differs) << e.refDes.toStdString();
    EXPECT_EQ(row->letters, e.letters) << e.refDes.toStdString();
    EXPECT_EQ(row->fieldCells, e.cells) << e.refDes.toStdString();
  }
  // The row of file 1's U1 took file 2's u1; the second C2 of file 1 was left out.
  EXPECT_EQ(RowOf(cmp, "U1")->refDes, "U1");
  EXPECT_EQ(RowOf(cmp, "C2")->records[0], "CAP • Top • 70.000 • 10.000 • 0");
  // The type cell lost its marker, the record kept it.
  EXPECT_EQ(RowOf(cmp, "U2")->records[0], "PCB=T=1 • Top • 90.000 • 10.000 • 0");
  EXPECT_TRUE(RowOf(cmp, "D9")->records[0].isEmpty());

  EXPECT_EQ(d, 6);
  const std::array<int, kCompareFieldCount> counts{2, 1, 1, 0, 1};
  EXPECT_EQ(cmp.FieldCounts(), counts);
  // List order is the natural order of the designators.
  EXPECT_EQ(list, "(C1, D9, R3, R4, R5, U2)");
  QStringList order;
  for (const CompareRow& r : cmp.Rows()) order << r.refDes;
  EXPECT_EQ(order.join(','), "C1,C2,D9,R1,R2,R3,R4,R5,U1,U2,U3");
}

TEST_F(BoardComparisonTest, RowsStandInNaturalOrderAndARepeatedCompareKeepsItsCounts) {
  BoardComparison cmp;
  cmp.FillingComps(
      MakeArray({{"R10", "A", 1, 0, 0, 0}, {"R2", "A", 1, 0, 0, 0}, {"C1", "A", 1, 0, 0, 0}}), 1);
  cmp.FillingComps(MakeArray({{"R2", "A", 1, 0, 0, 0}, {"R1", "A", 1, 0, 0, 0}}), 2);
  QStringList order;
  for (const CompareRow& r : cmp.Rows()) order << r.refDes;
  EXPECT_EQ(order.join(','), "C1,R1,R2,R10");
  int d1 = 0;
  int d2 = 0;
  const QString first = cmp.CompareColumns(d1);
  const QString second = cmp.CompareColumns(d2);
  EXPECT_EQ(first, second);
  EXPECT_EQ(d1, 3);
  EXPECT_EQ(d2, 3);
  EXPECT_EQ(cmp.FieldCounts(), (std::array<int, kCompareFieldCount>{}));
}

TEST_F(BoardComparisonTest, DifferencesAreGroupedInNaturalOrderForTheCaption) {
  EXPECT_EQ(GroupDifferences("(R3, R1, C5, R2)"), "(C5, R1...R3)");
  EXPECT_EQ(GroupDifferences("(R10)"), "(R10)");
  EXPECT_EQ(GroupDifferences(""), "");
  EXPECT_EQ(DifferencesCaption(4, "(C5, R1...R3)"), "Несовпадающих записей — 4  (C5, R1...R3)");
  EXPECT_EQ(DifferencesCaption(0, ""), "Несовпадающих записей — 0  ");
}

TEST_F(BoardComparisonTest, PathsAreShortenedAtEitherSeparator) {
  struct Case {
    QString path, header, label;
  };
  const std::vector<Case> cases = {
      {"C:\\boards\\v2\\main.PcbDoc", "main.PcbDoc ", "...\\v2\\main.PcbDoc"},
      {"/home/u/boards/main.PcbDoc", "main.PcbDoc ", ".../boards/main.PcbDoc"},
      {"D:\\work/v3\\a.PcbDoc", "a.PcbDoc ", ".../v3\\a.PcbDoc"},
      {"C:\\main.PcbDoc", "main.PcbDoc ", "C:\\main.PcbDoc"},
      {"main.PcbDoc", "main.PcbDoc ", "main.PcbDoc"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareFileHeader(c.path), c.header) << c.path.toStdString();
    EXPECT_EQ(CompareFileLabel(c.path), c.label) << c.path.toStdString();
  }
  EXPECT_EQ(CountedHeader("PCB 1", 5), "PCB 1   (5)");
  EXPECT_EQ(FieldHeader("Xc, мм", 0), "Xc, мм (0)");
}

TEST_F(BoardComparisonTest, DiffFieldRemovesTheMarkerAndCounts) {
  int counter = 3;
  EXPECT_EQ(DiffField("T=1", "AT=2", "T=", counter), "1 <> A2");
  EXPECT_EQ(counter, 4);
}

// Two files read one after the other into the emptied model by the reader.
class FileComparisonTest : public BoardComparisonTest {
 protected:
  ComparisonResult Compare(const QString& path1, const QString& path2) {
    Load().AdFilePaths = {path1, path2};
    return RunBoardComparison(cmp, {"label 1", "label 2"}, &files, &progress);
  }
  BoardComparison cmp;
  RecordingStatus files;
  RecordingStatus progress;
};

TEST_F(FileComparisonTest, AFileComparedWithItselfShowsNoDifference) {
  const ComparisonResult r = Compare(DemoBoardPath(), DemoBoardPath());
  EXPECT_EQ(r.count1, 5);
  EXPECT_EQ(r.count2, 5);
  EXPECT_EQ(r.d, 0);
  EXPECT_EQ(r.differences, "");
  for (const CompareRow& row : cmp.Rows()) EXPECT_FALSE(row.differs);
  // Each file's label stood in the file panel while it was read; both panels end empty.
  EXPECT_TRUE(files.history.contains("label 1"));
  EXPECT_TRUE(files.history.contains("label 2"));
  EXPECT_EQ(files.Text(), "");
  EXPECT_EQ(progress.Text(), "");
}

TEST_F(FileComparisonTest, EachFileIsReadFromItsBoardRecordWhateverOutlineLayerWasChosen) {
  // The emptied board forgets the load dialog's outline layers: a layer the files lack would
  // leave both without outline and without components.
  Load().ADBoardLayer = {"MECHANICAL99", "MECHANICAL99"};
  const ComparisonResult r = Compare(DemoBoardPath(), DemoBoardPath());
  EXPECT_EQ(r.count1, 5);
  EXPECT_EQ(r.count2, 5);
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(FileComparisonTest, AGivenBoardAndReaderAreUsedInPlaceOfTheProgramsOnes) {
  BoardModel board;
  QList<int> read;
  const auto readFile = [&](int k, StatusSink* panel) {
    EXPECT_EQ(panel, &progress);
    read << k;
    auto c = std::make_shared<clsComponentPCB>();
    c->RefDes = k == 0 ? "R1" : "R2";
    board.CompsTop.push_back(c);
  };
  const ComparisonResult r =
      RunBoardComparison(cmp, {"label 1", "label 2"}, &files, &progress, board, readFile, nullptr);
  EXPECT_EQ(read, (QList<int>{0, 1}));
  EXPECT_EQ(r.count1, 1);
  EXPECT_EQ(r.count2, 1);
  EXPECT_EQ(r.differences, "(R1, R2)");
  ASSERT_EQ(board.CompsTop.size(), 1u);  // emptied before each file
  EXPECT_EQ(board.CompsTop[0]->RefDes, "R2");
  EXPECT_TRUE(Board().CompsTop.empty());
}

TEST_F(FileComparisonTest, AnEditedCopyShowsMovedTurnedRetypedMissingAndDoubledComponents) {
  QTemporaryDir dir;
  QString text = ReadWholeText(DemoBoardPath());
  text = MoveComponent(text, 1, 100, 0);                 // R1 moved 2.54 mm right
  text = SetComponentField(text, 3, "ROTATION", "180");  // J1 turned
  text = RenameDesignator(text, 3, "j1");                // ... and named in small letters
  text = SetComponentField(text, 0, "PATTERN", "SO-8");  // U1 retyped
  text = RemoveComponent(text, 4);                       // D1 gone
  text = DoubleComponent(text, 2, 7, 0);                 // C1 twice, stacked
  const QString edited = dir.filePath("edited.PcbDoc");
  ASSERT_TRUE(WriteWholeText(edited, text));

  const ComparisonResult r = Compare(DemoBoardPath(), edited);
  EXPECT_EQ(r.count1, 5);
  EXPECT_EQ(r.count2, 4);  // D1 missing, the second C1 left out
  EXPECT_EQ(r.d, 4);
  EXPECT_EQ(r.differences, "(D1, J1, R1, U1)");
  EXPECT_EQ(RowOf(cmp, "R1")->letters, "X");
  EXPECT_EQ(RowOf(cmp, "R1")->fieldCells[2], "27.940 <> 30.480");
  EXPECT_EQ(RowOf(cmp, "J1")->letters, "A");
  EXPECT_EQ(RowOf(cmp, "J1")->fieldCells[4], "90 <> 180");
  EXPECT_EQ(RowOf(cmp, "U1")->fieldCells[0], "SOIC-8 <> SO-8");
  EXPECT_EQ(RowOf(cmp, "D1")->letters, "T • L • X • Y • A");
  EXPECT_FALSE(RowOf(cmp, "C1")->differs);
  // The model holds the board of file 2.
  EXPECT_EQ(Board().CompsTop.size() + Board().CompsBot.size(), 5u);
}

}  // namespace

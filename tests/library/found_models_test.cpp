#include "library/found_models.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QVector>

#include "library/library_fixture.h"
#include "library/library_scan.h"
#include "model/component_pcb.h"

namespace {

// The component list as a table of cells, with the tag of each row.
class RecordingRows : public ComponentListRows {
 public:
  int RowCount() const override { return tags.size(); }
  QString Tag(int row) const override { return tags[row]; }
  QString Cell(int row, int column) const override { return cells[row].value(column); }
  void SetCell(int row, int column, const QString& text) override { cells[row][column] = text; }
  // Adds a component to its side of the board and its row to the list.
  void Add(const QString& side, const QString& model, const QString& type, const QString& graphic,
           const QString& number) {
    auto comp = std::make_shared<clsComponentPCB>();
    comp->ModelName = model;
    ComponentArray& comps = side == "Top" ? Board().CompsTop : Board().CompsBot;
    comps.push_back(comp);
    tags << QString::number(comps.size() - 1);
    cells.push_back({{1, side}, {2, type}, {3, graphic}, {11, number}});
  }
  QStringList tags;
  QVector<QMap<int, QString>> cells;
};

class FoundModelsTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    UseSolidWorks();
  }
};

TEST_F(FoundModelsTest, WritesTheFileNameIntoTheRowAndTheComponent) {
  AddModelFileMatch(Library().Models, "/lib", "M1.sldprt");
  AddModelFileMatch(Library().Models, "/lib", "T2 (G2).sldasm.7");
  RecordingRows rows;
  rows.Add("Top", "M1", "T1", "G1", "");
  rows.Add("Bottom", "", "T2", "G2", "");
  rows.Add("Top", "", "T3", "G3", "");
  UpdateFoundModels(rows);
  EXPECT_EQ(rows.cells[0][9], "M1.sldprt");
  EXPECT_EQ(rows.cells[1][9], "T2 (G2).sldasm");
  EXPECT_EQ(rows.cells[2][9], "");
  EXPECT_EQ(Board().CompsTop[0]->FoundModelFileName(), "M1.sldprt");
  EXPECT_EQ(Board().CompsBot[0]->FoundModelFileName(), "T2 (G2).sldasm");
  EXPECT_EQ(Board().CompsTop[1]->FoundModelFileName(), "");
}

TEST_F(FoundModelsTest, EveryDistinctKeyIsSearchedHoweverManyThereAre) {
  // More keys than a fixed cache of 2001 entries would hold.
  RecordingRows rows;
  for (int i = 0; i < 2100; ++i) {
    const QString type = QString("T%1").arg(i);
    AddModelFileMatch(Library().Models, "/lib", type + ".sldprt");
    rows.Add(i % 2 ? "Top" : "Bottom", "", type, "", "");
  }
  UpdateFoundModels(rows);
  for (int i = 0; i < 2100; i += 150)
    EXPECT_EQ(rows.cells[i][9], QString("T%1.sldprt").arg(i)) << i;
  EXPECT_EQ(rows.cells[2099][9], "T2099.sldprt");
}

TEST_F(FoundModelsTest, KeysOfDifferentFieldsDoNotRunTogether) {
  AddModelFileMatch(Library().Models, "/lib", "AB.sldprt");
  RecordingRows rows;
  Settings().ModelFindBy = {false, true, false, false};
  rows.Add("Top", "", "AB", "", "C");
  rows.Add("Top", "", "A", "", "BC");  // "ABC" joined, like the first
  UpdateFoundModels(rows);
  EXPECT_EQ(rows.cells[0][9], "AB.sldprt");
  EXPECT_EQ(rows.cells[1][9], "");
}

TEST_F(FoundModelsTest, ARowWithoutItsComponentStillGetsItsCell) {
  AddModelFileMatch(Library().Models, "/lib", "T.sldprt");
  RecordingRows rows;
  rows.tags << "7";
  rows.cells.push_back({{1, "Top"}, {2, "T"}});
  UpdateFoundModels(rows);
  EXPECT_EQ(rows.cells[0][9], "T.sldprt");
}

}  // namespace

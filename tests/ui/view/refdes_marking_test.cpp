// The marking tools on a filled element tree and component list: marks from the clipboard's list
// in its three modes, marks by found 3D models, and the checked designators of a side.

#include "ui/view/refdes_marking.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>
#include <vector>

#include "common/measure_counter.h"
#include "common/test_support.h"
#include "library/model_library.h"
#include "model/board_model.h"
#include "model/entity.h"
#include "shell/app_state.h"
#include "shell/settings.h"
#include "tree_widgets.h"
#include "ui/view/element_tree.h"

namespace {

class NoLibrary : public ModelLibrary {
 public:
  void ClearModelTree() override {}
  void FillingModels() override {}
};

class RefDesMarkingTest : public ::testing::Test, protected TreeWidgets {
 protected:
  void SetUp() override {
    Board().reset();
    ObjectIds().reset();
    Settings().reset();
    App().reset();
    App().DecimalSign = QStringLiteral(".");
    InstallModelLibrary(std::make_unique<NoLibrary>());
    for (const char* r : {"R1", "R2", "R3"}) Add(Board().CompsTop, r);
    for (const char* r : {"C7", "C8*"}) Add(Board().CompsBot, r);
    tree = std::make_unique<ElementTree>(widgets);
    tree->DrawPCB = [this] { ++draws; };
    tree->FillingTree(true);
    tree->CountCheckedElements(QStringLiteral("PCB"));
    tree->ShowCheckedCount();
  }
  void TearDown() override {
    tree.reset();
    InstallModelLibrary(nullptr);
    Board().reset();
  }
  static void Add(ComponentArray& side, const QString& refDes) {
    auto c = std::make_shared<clsComponentPCB>();
    c->SetIsComp(true);
    c->RefDes = refDes;
    c->CompType = QStringLiteral("T");
    c->SetHeight(2);
    c->HeightTotal = 2;
    c->SignSide = &side == &Board().CompsTop ? 1 : -1;
    side.push_back(c);
  }
  QTreeWidgetItem* Row(const QString& refDes) {
    for (int i = 0; i < lvComps.topLevelItemCount(); ++i)
      if (lvComps.topLevelItem(i)->text(0) == refDes) return lvComps.topLevelItem(i);
    return nullptr;
  }
  // Designators of the checked rows, and of the rows whose tree node is checked.
  QStringList CheckedRows() {
    QStringList out;
    for (int i = 0; i < lvComps.topLevelItemCount(); ++i)
      if (lvComps.topLevelItem(i)->checkState(0) == Qt::Checked)
        out << lvComps.topLevelItem(i)->text(0);
    return out;
  }
  QStringList CheckedNodes() {
    QStringList out;
    for (int i = 0; i < lvComps.topLevelItemCount(); ++i)
      if (ElementTree::NodeChecked(tree->ListItemToNode(lvComps.topLevelItem(i))))
        out << lvComps.topLevelItem(i)->text(0);
    return out;
  }

  std::unique_ptr<ElementTree> tree;
  int draws = 0;
};

TEST_F(RefDesMarkingTest, EachModeMarksTheListedComponentsAndReports) {
  struct Case {
    bool check, notMounted;
    QStringList checked;
    QString closing;
    QString counted;
    int top, bottom;
  };
  const std::vector<Case> cases = {
      {true,
       false,
       {"R1", "R2", "C8*"},
       "Установлено меток у компонентов — 3\r\n\r\nC8*, R1, R2",
       "3 / 5",
       2,
       1},
      {false,
       false,
       {"R3", "C7"},
       "Удалено меток у компонентов — 3\r\n\r\nC8*, R1, R2",
       "2 / 5",
       1,
       1},
      {false,
       true,
       {"R3", "C7"},
       "Не устанавливается компонентов — 3\r\n\r\nC8*, R1, R2",
       "2 / 5",
       1,
       1},
  };
  for (const Case& c : cases) {
    SetUp();
    Doubles().clipboard->text = "R1-R2\r\nC8, X5";
    Doubles().messages->shown.clear();
    CheckFromClipboard(*tree, c.check, c.notMounted);
    EXPECT_EQ(CheckedRows(), c.checked) << c.closing.toStdString();
    EXPECT_EQ(CheckedNodes(), c.checked) << c.closing.toStdString();
    ASSERT_EQ(Doubles().messages->shown.size(), 2);
    EXPECT_EQ(Doubles().messages->shown[0].text, "Не найдено БПО — 1\r\n\r\nX5");
    EXPECT_EQ(Doubles().messages->shown[0].style, 48);
    EXPECT_EQ(Doubles().messages->shown[1].text, c.closing);
    EXPECT_EQ(Doubles().messages->shown[1].title, "Velmora");
    EXPECT_EQ(panel.text(), c.counted);
    EXPECT_EQ(Board().CheckedElemCount[15], c.top);
    EXPECT_EQ(Board().CheckedElemCount[16], c.bottom);
    EXPECT_GT(draws, 0);
    EXPECT_FALSE(tree->mMarkingByList);
    EXPECT_TRUE(tvPCB.isVisibleTo(&window) && lvComps.isVisibleTo(&window));
    EXPECT_EQ(Doubles().events->locked, nullptr);
    EXPECT_FALSE(Doubles().events->hourglass);
    // Only the not-mounted mode makes the listed components printed, grey and 0.001 high.
    EXPECT_EQ(Board().CompsTop[0]->IsPrintedComponent(), c.notMounted);
    EXPECT_FALSE(Board().CompsTop[2]->IsPrintedComponent());
    EXPECT_EQ(Row("R1")->text(4) == "0.001", c.notMounted);
    EXPECT_EQ(
        tree->ListItemToNode(Row("C8*"))->foreground(0).color() == ElementTree::GreyTextColor(),
        c.notMounted);
    if (c.notMounted) {
      EXPECT_EQ(txtMounted.text(), "2");
      EXPECT_EQ(txtUnmounted.text(), "3");
    }
    TearDown();
  }
}

TEST_F(RefDesMarkingTest, ARepeatedDesignatorMarksItsRowTwiceAndLowerCaseFindsNothing) {
  Doubles().clipboard->text = "R3, R3";
  CheckFromClipboard(*tree, true, false);
  EXPECT_EQ(CheckedRows(), QStringList{"R3"});
  EXPECT_EQ(ShownMessages(), QStringList{"Установлено меток у компонентов — 2\r\n\r\nR3, R3"});

  Doubles().clipboard->text = "r1, c7";
  Doubles().messages->shown.clear();
  CheckFromClipboard(*tree, false, false);
  EXPECT_EQ(ShownMessages(), QStringList{"БПО в буфере обмена не обнаружены"});
  EXPECT_EQ(CheckedRows(), QStringList{"R3"});  // nothing changed
}

// One entry with a hyphen that is no range costs nothing: it marks its component when the board
// has one of that name, and the other entries mark theirs.
TEST_F(RefDesMarkingTest, AHyphenatedDesignatorMarksItsComponentAndSpoilsNoOtherEntry) {
  Add(Board().CompsTop, "U5-1D");
  tree = std::make_unique<ElementTree>(widgets);
  tree->FillingTree(true);
  Doubles().clipboard->text = "R1, U5-1D\r\nRET-DUMMY, C7";
  CheckFromClipboard(*tree, true, false);
  EXPECT_EQ(CheckedRows(), (QStringList{"R1", "U5-1D", "C7"}));
  EXPECT_EQ(CheckedNodes(), (QStringList{"R1", "U5-1D", "C7"}));
  ASSERT_EQ(ShownMessages().size(), 1) << ShownMessages().join('|').toStdString();
  EXPECT_TRUE(ShownMessages()[0].startsWith("Установлено меток у компонентов — 3\r\n\r\n"));
}

// Entries the list cannot read are named in the closing box, where they were dropped in silence
// and the components they meant were left unchecked under "Установить метки только...".
TEST_F(RefDesMarkingTest, TheClosingBoxNamesTheEntriesThatCouldNotBeRead) {
  Doubles().clipboard->text = "R1, R2-, -R3\r\nC7-C, C8-R99999999999";
  CheckFromClipboard(*tree, true, false);
  EXPECT_EQ(CheckedRows(), (QStringList{"R1"}));
  EXPECT_EQ(ShownMessages(), QStringList{"Установлено меток у компонентов — 1\r\n\r\nR1\r\n\r\n"
                                         "Не прочитаны записи списка — 4\r\n\r\nR2-, -R3, C7-C, "
                                         "C8-R99999999999"});
}

TEST_F(RefDesMarkingTest, AnErrorRestoresTheWindowAndIsReported) {
  Doubles().clipboard->text = "R1";
  Doubles().events->onPump = [] { throw std::runtime_error("no events"); };
  CheckFromClipboard(*tree, true, false);
  Doubles().events->onPump = nullptr;
  EXPECT_EQ(ShownMessages(), QStringList{"CheckFromClipboard:\r\rno events"});
  EXPECT_EQ(Doubles().events->locked, nullptr);
  EXPECT_FALSE(Doubles().events->hourglass);
  EXPECT_FALSE(tree->mMarkingByList);
  EXPECT_TRUE(tvPCB.isVisibleTo(&window) && lvComps.isVisibleTo(&window));
}

TEST_F(RefDesMarkingTest, MarkingByModelsBringsRowsCountersAndTheCheckedCountInLine) {
  for (const QString r : {"R2", "C7"}) {
    QTreeWidgetItem* node = tree->ListItemToNode(Row(r));
    QFont f = node->font(0);
    f.setBold(true);
    node->setFont(0, f);
  }
  CheckComponentsWithModels(*tree);
  EXPECT_EQ(CheckedNodes(), (QStringList{"R2", "C7"}));
  EXPECT_EQ(CheckedRows(), (QStringList{"R2", "C7"}));
  EXPECT_EQ(Board().CheckedElemCount[15], 1);
  EXPECT_EQ(Board().CheckedElemCount[16], 1);
  EXPECT_EQ(panel.text(), "2 / 5");
  EXPECT_EQ(ShownMessages(), QStringList{"Отмечено компонентов:\r\r\r\nсо слоя Top        —  1\r\n"
                                         "со слоя Bottom  —  1"});
}

// A list of every designator of a board whose 600 components are of one type, on a tree whose
// first column is sized to its contents (as the main window's is) and is shown: the marks set
// and taken off by it bring the parents in line once for all the rows, where every row weighed
// the siblings marked before it (183,899 looks at a child), and change quietly, where every mark
// had the view measure rows again (6,650 measured, the root's row among them, whose mark is worked
// out from every node below it). The rows are measured when the tree shows again.
TEST_F(RefDesMarkingTest, AWholeListWeighsEachChildAndMeasuresEachRowAFewTimesNotOncePerRow) {
  TearDown();
  SetUp();
  Board().CompsTop.clear();
  Board().CompsBot.clear();
  QStringList all;
  for (int i = 1; i <= 600; ++i) {
    Add(Board().CompsTop, QStringLiteral("R%1").arg(i));
    all << QStringLiteral("R%1").arg(i);
  }
  tree = std::make_unique<ElementTree>(widgets);
  tvPCB.header()->setStretchLastSection(false);
  tvPCB.header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  window.resize(400, 2000);
  window.show();
  tree->FillingTree(true);
  tree->CountCheckedElements(QStringLiteral("PCB"));
  QApplication::processEvents();
  int nodes = 0;
  for (QTreeWidgetItemIterator it(&tvPCB); *it; ++it) ++nodes;
  MeasureCounter counter(&tvPCB);
  Doubles().clipboard->text = all.join(QStringLiteral(", "));
  for (bool check : {true, false}) {
    SCOPED_TRACE(check);
    const unsigned long long weighedBefore = ElementTree::ChildrenWeighed();
    counter.measured = 0;
    CheckFromClipboard(*tree, check, false);
    QApplication::processEvents();
    EXPECT_EQ(CheckedRows().size(), check ? 600 : 0);
    EXPECT_EQ(ElementTree::NodeChecked(tree->Node(QStringLiteral("COMPS_TOP"))), check);
    EXPECT_LE(ElementTree::ChildrenWeighed() - weighedBefore, 4u * 600);
    // The rows measured when the tree is shown again and its column sized, none for a mark.
    EXPECT_LE(counter.measured, 2 * nodes + 20);
  }
}

TEST_F(RefDesMarkingTest, CheckedDesignatorsOfASideComeGroupedInNaturalOrder) {
  QString list = "stale";
  Doubles().clipboard->text = "C7";
  CheckFromClipboard(*tree, true, false);
  EXPECT_EQ(CheckedComponentsCount(*tree, "Top компоненты", list), 0);
  EXPECT_EQ(list, "");
  EXPECT_EQ(CheckedComponentsCount(*tree, "Bottom компоненты", list), 1);
  EXPECT_EQ(list, "C7");
  Doubles().clipboard->text = "R1-R3";
  CheckFromClipboard(*tree, true, false);
  EXPECT_EQ(CheckedComponentsCount(*tree, "Top компоненты", list), 3);
  EXPECT_EQ(list, "R1-R3");
}

}  // namespace

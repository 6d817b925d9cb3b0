#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "height_box_rows.h"
#include "main_window_support.h"
#include "shell/text_codec.h"
#include "ui/shell/control_helpers.h"
#include "ui/view/element_tree.h"

namespace {

// The board page's boxes: Enter applies a valid thickness or density; a red box stays as typed
// and changes nothing.
TEST_F(MainWindowTest, BoardPageBoxesApplyOnEnterOnlyWhenValid) {
  frmMain* w = OpenDemoBoard();
  w->txtPlateThick->setText(QStringLiteral("1.6"));
  QTest::keyClick(w->txtPlateThick, Qt::Key_Return);
  EXPECT_EQ(w->txtPlateThick->text(), QStringLiteral("1.600"));
  EXPECT_EQ(Elements().ElemThickness[1][0], QStringLiteral("1.600"));
  EXPECT_EQ(Elements().ElemThickness[4][0], QStringLiteral("62.99"));

  const QString density = Load().PlateDensity;
  w->txtDens->clear();
  QTest::keyClicks(w->txtDens, QStringLiteral("-2"));
  QTest::keyClick(w->txtDens, Qt::Key_Return);
  EXPECT_EQ(w->txtDens->text(), QStringLiteral("-2"));
  EXPECT_EQ(Load().PlateDensity, density);
  w->txtDens->clear();
  QTest::keyClicks(w->txtDens, QStringLiteral("2.5"));
  QTest::keyClick(w->txtDens, Qt::Key_Return);
  EXPECT_EQ(Load().PlateDensity, QStringLiteral("2.500"));

  // The export dialog's way: the text set and Enter handed over.
  w->txtPlateThick->setText(QStringLiteral("2"));
  int key = 13;
  w->txtPlateThick_KeyPress(key);
  EXPECT_EQ(Elements().ElemThickness[1][0], QStringLiteral("2.000"));

  // Area without a remembered node writes nothing and says nothing.
  w->txtArea->setText(QStringLiteral("5"));
  QTest::keyClick(w->txtArea, Qt::Key_Return);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();
  EXPECT_FALSE(w->mnuFileSave->isEnabled());
}

}  // namespace

namespace {

// A type node remembered by the node click: Enter in the height box writes the demo board's file
// and enables saving; the offset box places the side picture.
TEST_F(MainWindowTest, HeightOfTheRememberedTypeGoesIntoTheAltiumFile) {
  const QString demo = Scratch(QStringLiteral("demo_board.PcbDoc"));
  ChooseAltiumFile(0, demo);
  frmMain* w = Open();
  auto* group = new QTreeWidgetItem(w->tvPCB, {QStringLiteral("Top компоненты")});
  auto* type = new QTreeWidgetItem(group, {QStringLiteral("  0.508   R0805")});
  new QTreeWidgetItem(type, {QStringLiteral("R1")});
  w->Tree()->mCompNode = type;
  w->txtHeightTotal->setText(QStringLiteral("2.000"));
  w->txtHeight->clear();
  QTest::keyClicks(w->txtHeight, QStringLiteral("1.5"));
  QTest::keyClick(w->txtHeight, Qt::Key_Return);
  EXPECT_EQ(w->txtHeight->text(), QStringLiteral("1.500"));
  EXPECT_TRUE(ReadTextFile(demo)->text.contains(
      QStringLiteral("SOURCEDESIGNATOR=R1|SOURCELIBREFERENCE=RES|NAMEON=TRUE|COMMENTON=TRUE|"
                     "HEIGHT=59.0551mil|COMPONENTHEIGHTTOTAL=78.7402mil")));
  EXPECT_EQ(type->text(0), QStringLiteral(" 1.500/2.000   R0805"));
  EXPECT_TRUE(w->mnuFileSave->isEnabled());
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();

  // A height above the total becomes the total too: "Общая" shows it, no longer red.
  SetTextColor(w->txtHeightTotal, QColor(255, 0, 0));
  w->txtHeight->clear();
  QTest::keyClicks(w->txtHeight, QStringLiteral("3"));
  QTest::keyClick(w->txtHeight, Qt::Key_Return);
  EXPECT_EQ(w->txtHeightTotal->text(), QStringLiteral("3.000"));
  EXPECT_EQ(w->txtHeightTotal->palette().text().color(), QColor(0, 0, 0));
  EXPECT_EQ(type->text(0), QStringLiteral(" 3.000   R0805"));
}

}  // namespace

namespace {

QColor TextColor(const QTreeWidgetItem* node) { return node->foreground(0).color(); }

// A height edit marks every node anew: a type that was grey as not mounted, and its components
// on both sides, turn black once their height makes them mounted. Leaving the height box then
// shows the selected node highlighted again.
TEST_F(MainWindowTest, AHeightEditRemarksEveryNodeAndLeavingTheBoxHighlightsItsNode) {
  frmMain* w = OpenDemoBoard();
  BoardModel& b = Board();
  auto find = [&](const ComponentArray& side, const char* refDes) {
    for (const ComponentPtr& c : side)
      if (c->RefDes == QLatin1String(refDes)) return c;
    return ComponentPtr();
  };
  const ComponentPtr r1 = find(b.CompsTop, "R1"), c1 = find(b.CompsBot, "C1");
  ASSERT_TRUE(r1 && c1);
  // One type on both sides, not mounted.
  c1->CompType = r1->CompType;
  for (const ComponentPtr& c : {r1, c1}) c->SetIsPrintedComponent(true);
  w->Tree()->FillingTree(true);
  QTreeWidgetItem* r1Node = w->Tree()->Node(r1->TreeNodeKey);
  QTreeWidgetItem* c1Node = w->Tree()->Node(c1->TreeNodeKey);
  ASSERT_TRUE(r1Node && c1Node);
  const QList<QTreeWidgetItem*> marked{r1Node, r1Node->parent(), c1Node, c1Node->parent()};
  for (QTreeWidgetItem* n : marked) ASSERT_EQ(TextColor(n), ElementTree::GreyTextColor());

  QTreeWidgetItem* type = r1Node->parent();
  w->tvPCB->setCurrentItem(type);
  w->tvPCB_NodeClick(type);
  w->txtHeight->clear();
  QTest::keyClicks(w->txtHeight, QStringLiteral("1.5"));
  QTest::keyClick(w->txtHeight, Qt::Key_Return);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();
  ASSERT_DOUBLE_EQ(c1->Height(), 1.5);
  for (QTreeWidgetItem* n : marked)
    EXPECT_EQ(TextColor(n), QColor(Qt::black)) << n->text(0).toStdString();

  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(w->txtHeight, &out);
  const QPalette& pal = QApplication::palette();
  EXPECT_EQ(type->background(0).color(), pal.color(QPalette::Highlight));
  EXPECT_EQ(TextColor(type), pal.color(QPalette::HighlightedText));
  EXPECT_EQ(TextColor(c1Node), QColor(Qt::black));
}

}  // namespace

namespace {

// A height the boxes show red, in either box, never reaches the demo board's file or the board.
TEST_F(MainWindowTest, RedHeightBoxesWriteNothingIntoTheAltiumFile) {
  frmMain* w = OpenDemoBoard();
  w->Tree()->FillingTree(true);
  const QString file = Load().AdFilePaths[0];
  ExpectRedHeightBoxesWriteNothing(*w, FirstTopTypeNode(w->tvPCB),
                                   [&] { return ReadTextFile(file)->text; });
}

}  // namespace

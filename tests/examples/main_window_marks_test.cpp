// The main window's marks and counts on the demo board agree with the board whatever class the
// element tree shows: a list of designators marks the components of both sides, and back on the
// whole tree its nodes, group marks, list rows, counters and the status bar say the same.

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTreeWidget>

#include "ui/main/main_window_support.h"
#include "ui/view/element_tree.h"

namespace {

class MainWindowMarksTest : public MainWindowTest {
 protected:
  static void Choose(frmMain* w, const QString& key) {
    const int item = w->icbPCB->findData(key);
    ASSERT_GE(item, 0) << key.toStdString();
    w->icbPCB->setCurrentIndex(item);
    w->icbPCB_Click();
  }
  static clsComponentPCB* Component(const QString& refDes) {
    for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
      for (const ComponentPtr& c : *side)
        if (c && c->RefDes == refDes) return c.get();
    return nullptr;
  }
};

TEST_F(MainWindowMarksTest, AListMarkedInAnyClassMarksTheBoardAsTheWholeTreeDoes) {
  InstallBoardView(nullptr);  // the program's own tree, lists and drawing
  // U1, R1 and J1 on the top side, C1 and D1 on the bottom; X9 is on neither.
  for (const char* cls : {"PCB", "COMPS_TOP", "COMPS_BOT", "WIRE_TOP"}) {
    SCOPED_TRACE(cls);
    frmMain* w = OpenDemoBoard();
    Choose(w, QString::fromLatin1(cls));
    Doubles().clipboard->text = QStringLiteral("U1, C1, X9");
    Doubles().messages->shown.clear();
    w->mnuCompChecked_Click(1);  // "Установить метки только для БПО из буфера обмена"
    EXPECT_EQ(ShownMessages(),
              QStringList({QStringLiteral("Не найдено БПО — 1\r\n\r\nX9"),
                           QStringLiteral("Установлено меток у компонентов — 2\r\n\r\nC1, U1")}));
    EXPECT_EQ(Board().CheckedElemCount[15], 1);
    EXPECT_EQ(Board().CheckedElemCount[16], 1);

    Choose(w, QStringLiteral("PCB"));
    struct Mark {
      const char* refDes;
      bool checked;
    };
    for (const Mark& m : {Mark{"U1", true}, Mark{"R1", false}, Mark{"J1", false}, Mark{"C1", true},
                          Mark{"D1", false}}) {
      SCOPED_TRACE(m.refDes);
      const clsComponentPCB* c = Component(QString::fromLatin1(m.refDes));
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->Checked, m.checked);
      const QTreeWidgetItem* node = w->Tree()->Node(c->TreeNodeKey);
      ASSERT_NE(node, nullptr);
      EXPECT_EQ(node->checkState(0), m.checked ? Qt::Checked : Qt::Unchecked);
      const QTreeWidgetItem* row = w->Tree()->ComponentRow(QStringLiteral("Key_") + c->RefDes);
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->checkState(0), m.checked ? Qt::Checked : Qt::Unchecked);
    }
    // A group with some of its elements checked shows so; the counts are those of the board.
    for (const char* group : {"COMPS_TOP", "COMPS_BOT"})
      EXPECT_EQ(w->Tree()->Node(QString::fromLatin1(group))->checkState(0), Qt::PartiallyChecked)
          << group;
    EXPECT_EQ(Board().CheckedElemCount[15], 1);
    EXPECT_EQ(Board().CheckedElemCount[16], 1);
    EXPECT_EQ(w->stPanel[2]->text(), QStringLiteral("2 / 5"));
    if (QLatin1String(cls) == QLatin1String("COMPS_TOP")) {
      QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
      EXPECT_TRUE(w->grab().save(QStringLiteral(VELMORA_SCREENSHOTS "/main_window_marks.png")));
    }
    delete w;
  }
}

// The "Загружено" frame names its three counters, and its list shows all four columns.
TEST_F(MainWindowMarksTest, LoadedCountersCarryTheirCaptionsAndTheListAllItsColumns) {
  InstallBoardView(nullptr);
  frmMain* w = OpenDemoBoard();
  Doubles().clipboard->text = QStringLiteral("D1");
  w->mnuCompChecked_Click(3);  // "Компоненты с БПО из буфера обмена - не устанавливаются"
  struct Counter {
    QLabel* caption;
    QLineEdit* box;
    const char* text;
    const char* count;
  };
  for (const Counter& c : {Counter{w->lblLoaded, w->txtLoaded, "Загружено компонентов", "5"},
                           Counter{w->lblMounted, w->txtMounted, "Устанавливается", "4"},
                           Counter{w->lblUnmounted, w->txtUnmounted, "Не устанавливается", "1"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(c.caption->isVisibleTo(w));
    EXPECT_EQ(c.caption->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(c.box->text(), QString::fromLatin1(c.count));
    // The caption on the box's line, left of it, with room for its text.
    EXPECT_EQ(c.caption->y(), c.box->y());
    EXPECT_LE(c.caption->x() + c.caption->fontMetrics().horizontalAdvance(c.caption->text()),
              c.box->x());
  }
  EXPECT_TRUE(w->lblUnmounted->font().bold());
  const QHeaderView* header = w->lvLoaded->header();
  EXPECT_EQ(header->count(), 4);
  EXPECT_LE(header->length(), w->lvLoaded->viewport()->width());
  EXPECT_FALSE(w->lvLoaded->horizontalScrollBar()->isVisible());
  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  EXPECT_TRUE(
      w->fraLoaded->grab().save(QStringLiteral(VELMORA_SCREENSHOTS "/main_window_loaded.png")));
}

}  // namespace

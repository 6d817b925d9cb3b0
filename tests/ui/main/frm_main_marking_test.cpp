// The main window's marking menu and its parts-list check: the items, their keys and their
// dispatch to the marking tools.

#include <QAction>
#include <QMenu>

#include "main_window_support.h"
#include "model/component_pcb.h"
#include "shell/work_with_ex.h"

namespace {

TEST_F(MainWindowTest, MarkingItemsCarryTheirCaptionsKeysAndDispatch) {
  ChooseSource(QStringLiteral("5"));
  frmMain* w = Open();
  struct Item {
    int index;
    const char* caption;
    const char* key;
  };
  for (const Item& i :
       {Item{0, "&1  Удалить метки только для БПО из буфера обмена", "Ctrl+F1"},
        Item{1, "&2  Установить метки только для БПО из буфера обмена", "Ctrl+F2"},
        Item{2, "&3  Сравнить БПО компонентов с БПО из буфера обмена", "Ctrl+F3"},
        Item{3, "&4  Компоненты с БПО из буфера обмена - не устанавливаются", "Ctrl+F4"},
        Item{5, "&5  Установить метки только для компонентов с 3D-моделью", "Ctrl+F5"},
        Item{6, "&6  Установить метки только для компонентов с видами установки", "Ctrl+F6"},
        Item{8, "&7  Показать БПО из буфера обмена", "Ctrl+F7"}}) {
    QAction* a = w->mnuCompChecked[static_cast<size_t>(i.index)];
    EXPECT_EQ(a->text(), QString::fromUtf8(i.caption));
    EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(i.key)));
    EXPECT_EQ(a->isEnabled(), i.index != 6);
  }
  EXPECT_TRUE(w->mnuCompChecked[4]->isSeparator());
  EXPECT_TRUE(w->mnuCompChecked[7]->isSeparator());
  EXPECT_EQ(w->mnuComp->actions().mid(0, 9).size(), 9);

  // Showing the list, and comparing it with a board without components.
  Doubles().clipboard->text = QStringLiteral("R1, R2, R3, C5");
  w->mnuCompChecked[8]->trigger();
  w->mnuCompChecked_Click(2);
  w->mnuCompChecked_Click(6);  // nothing
  EXPECT_EQ(ShownMessages(), (QStringList{"Обнаружено БПО в буфере обмена — 4\r\n\r\nC5, R1...R3",
                                          "Лишние БПО в буфере обмена:\r\r\r\n\r\nC5, R1...R3"}));
  QString list = QStringLiteral("stale");
  EXPECT_EQ(w->CheckedComponentsCount(QStringLiteral("Top компоненты"), list), 0);
  EXPECT_EQ(list, QString());
}

// Board R1 to R3 and C5, clipboard "R1-R3, C5, R7-R": the comparison does not call the two
// lists equal while an entry went unread, and the list shown names it too.
TEST_F(MainWindowTest, TheComparisonAndTheListShownNameTheEntriesNotRead) {
  ChooseSource(QStringLiteral("5"));
  frmMain* w = Open();
  auto comps = [](const QStringList& refDes) {
    ComponentArray a;
    for (const QString& r : refDes) {
      a.push_back(std::make_shared<clsComponentPCB>());
      a.back()->RefDes = r;
    }
    return a;
  };
  Board().CompsTop = comps({"R1", "R2", "R3"});
  Board().CompsBot = comps({"C5"});
  Doubles().clipboard->text = QStringLiteral("R1-R3, C5, R7-R");
  w->mnuCompChecked[2]->trigger();
  w->mnuCompChecked[8]->trigger();
  const QString unread = QStringLiteral("Не прочитаны записи списка — 1\r\n\r\nR7-R");
  EXPECT_EQ(ShownMessages(),
            (QStringList{
                unread, "Обнаружено БПО в буфере обмена — 4\r\n\r\nC5, R1...R3\r\n\r\n" + unread}));
  ASSERT_EQ(Doubles().messages->shown.size(), 2);
  EXPECT_EQ(Doubles().messages->shown[0].style, 48);
}

TEST_F(MainWindowTest, TheExcelItemRunsThePartsListCheck) {
  ChooseSource(QStringLiteral("5"));
  frmMain* w = Open();
  Doubles().messages->shown.clear();
  w->mnuFileLoadRefDes[1]->trigger();
  EXPECT_EQ(ShownMessages(), QStringList{kExcelNotAttached});
  EXPECT_EQ(Doubles().excel->State().startAttempts, 0);
}

}  // namespace

// The main window's marking menu and its parts-list check: the items, their keys and their
// dispatch to the marking tools.

#include <QAction>
#include <QMenu>

#include "main_window_support.h"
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

TEST_F(MainWindowTest, TheExcelItemRunsThePartsListCheck) {
  ChooseSource(QStringLiteral("5"));
  frmMain* w = Open();
  Doubles().messages->shown.clear();
  w->mnuFileLoadRefDes[1]->trigger();
  EXPECT_EQ(ShownMessages(), QStringList{kExcelNotAttached});
  EXPECT_EQ(Doubles().excel->State().startAttempts, 0);
}

}  // namespace

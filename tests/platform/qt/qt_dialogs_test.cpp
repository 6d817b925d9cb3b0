#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontDialog>
#include <QListView>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "platform/platform.h"
#include "platform/qt/qt_platform.h"

namespace {

TEST(QtFileFilterTest, TurnsDescriptionPatternPairsIntoQtFilters) {
  struct Case {
    QString in, out;
  } cases[] = {
      {"", ""},
      {"SolidWorks (*.sldprt)|*.sldprt", "SolidWorks (*.sldprt)"},
      {"Сборка|*.sldasm", "Сборка (*.sldasm)"},
      {"Модели|*.sldprt;*.sldasm|Все файлы|*.*", "Модели (*.sldprt *.sldasm);;Все файлы (*.*)"},
      // Brackets that hold other text are not the patterns.
      {"Старые (до 2004)|*.prt", "Старые (до 2004) (*.prt)"},
      {"Без шаблона", "Без шаблона (*)"},
  };
  for (const Case& c : cases) EXPECT_EQ(QtFileFilter(c.in), c.out) << c.in.toStdString();
}

TEST(QtEventPumpTest, ActivatesOnlyAShownWindowWithTheCaption) {
  InstallQtPlatform();
  QWidget shown, hidden;
  shown.setWindowTitle("Выполнение");
  hidden.setWindowTitle("Скрытое");
  shown.show();
  EXPECT_TRUE(Platform().events->ActivateWindow("Выполнение"));
  EXPECT_FALSE(Platform().events->ActivateWindow("Скрытое"));
  EXPECT_FALSE(Platform().events->ActivateWindow("Нет такого"));
}

// The font chooser is Qt's font dialog inside a dialog of ours (for the colour): Escape or Enter in
// the font lists ends the whole chooser, where it used to hide the lists alone and leave an empty
// window open. The chooser is closed by the test if a key left it open.
TEST(QtDialogsTest, EscapeAndEnterInTheFontListsEndTheFontChooser) {
  const std::unique_ptr<IDialogs> dialogs = MakeQtDialogs();
  QWidget owner;
  owner.show();
  struct Case {
    Qt::Key key;
    bool chosen;
  } cases[] = {{Qt::Key_Escape, false}, {Qt::Key_Return, true}};
  for (const Case& c : cases) {
    bool keyEndedIt = false;
    QTimer::singleShot(0, &owner, [&] {
      auto* chooser = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(chooser, nullptr);
      auto* fonts = chooser->findChild<QFontDialog*>();
      ASSERT_NE(fonts, nullptr);
      // The key in the list of families, as the user presses it there.
      const QList<QListView*> lists = fonts->findChildren<QListView*>();
      ASSERT_FALSE(lists.isEmpty());
      QTest::keyClick(lists.first(), c.key);
      keyEndedIt = !chooser->isVisible();
      if (!keyEndedIt) chooser->reject();
    });
    const std::optional<FontChoice> chosen =
        dialogs->ChooseFont(FontChoice{QStringLiteral("DejaVu Sans"), 9, false, false, 0}, &owner);
    EXPECT_TRUE(keyEndedIt) << c.key;
    EXPECT_EQ(chosen.has_value(), c.chosen) << c.key;
  }
}

}  // namespace

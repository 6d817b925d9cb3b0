#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <vector>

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

// Enter accepts the choosers from every field the user types or chooses in: the font chooser's
// size field took Enter and did nothing. A size typed is the size chosen. The colour chooser's
// fields (numbers and the HTML name) accept too.
TEST(QtDialogsTest, EnterInEveryFieldOfTheChoosersAccepts) {
  const std::unique_ptr<IDialogs> dialogs = MakeQtDialogs();
  QWidget owner;
  owner.show();
  // Each field by its place among the chooser's fields of its kind, so that every one is tried.
  struct Field {
    const char* kind;
    int index;
  };
  std::vector<Field> fontFields, colourFields;
  QTimer::singleShot(0, &owner, [&] {
    QWidget* chooser = QApplication::activeModalWidget();
    ASSERT_NE(chooser, nullptr);
    for (const char* kind : {"QLineEdit", "QListView", "QComboBox"}) {
      const QList<QWidget*> all = chooser->findChildren<QWidget*>();
      int n = 0;
      for (QWidget* w : all)
        if (w->inherits(kind) && w->window() == chooser && w->isVisible())
          fontFields.push_back({kind, n++});
    }
    qobject_cast<QDialog*>(chooser)->reject();
  });
  dialogs->ChooseFont(FontChoice{QStringLiteral("DejaVu Sans"), 9, false, false, 0}, &owner);
  ASSERT_FALSE(fontFields.empty());

  auto fieldOf = [](QWidget* chooser, const Field& f) -> QWidget* {
    int n = 0;
    for (QWidget* w : chooser->findChildren<QWidget*>())
      if (w->inherits(f.kind) && w->window() == chooser && w->isVisible() && n++ == f.index)
        return w;
    return nullptr;
  };
  bool sizedOnce = false;
  for (const Field& f : fontFields) {
    bool sized = false;
    QTimer::singleShot(0, &owner, [&] {
      QWidget* chooser = QApplication::activeModalWidget();
      ASSERT_NE(chooser, nullptr);
      QWidget* field = fieldOf(chooser, f);
      ASSERT_NE(field, nullptr);
      // The size field (the line that takes numbers only) takes a size typed first.
      auto* line = qobject_cast<QLineEdit*>(field);
      if (line && !line->isReadOnly() && line->validator()) {
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral("14"));
        sized = true;
      }
      QTest::keyClick(field, Qt::Key_Return);
      if (chooser->isVisible()) qobject_cast<QDialog*>(chooser)->reject();
    });
    const std::optional<FontChoice> chosen =
        dialogs->ChooseFont(FontChoice{QStringLiteral("DejaVu Sans"), 9, false, false, 0}, &owner);
    EXPECT_TRUE(chosen.has_value()) << f.kind << ' ' << f.index;
    sizedOnce = sizedOnce || sized;
    if (chosen && sized) {
      EXPECT_EQ(chosen->size, 14) << f.kind << ' ' << f.index;
    }
  }

  EXPECT_TRUE(sizedOnce);

  for (const char* kind : {"QLineEdit", "QSpinBox"}) {
    for (int index = 0;; ++index) {
      bool found = false;
      QTimer::singleShot(0, &owner, [&] {
        QWidget* chooser = QApplication::activeModalWidget();
        ASSERT_NE(chooser, nullptr);
        if (QWidget* field = fieldOf(chooser, Field{kind, index})) {
          found = true;
          QTest::keyClick(field, Qt::Key_Return);
        }
        if (chooser->isVisible()) qobject_cast<QDialog*>(chooser)->reject();
      });
      const std::optional<int> colour = dialogs->ChooseColor(0x0000FF, &owner);
      if (!found) break;
      colourFields.push_back({kind, index});
      EXPECT_TRUE(colour.has_value()) << "colour " << kind << ' ' << index;
    }
  }
  EXPECT_FALSE(colourFields.empty());
}

}  // namespace

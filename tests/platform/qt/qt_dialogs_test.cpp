#include <gtest/gtest.h>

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

}  // namespace

#include "ui/shell/combo_drop.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QTimer>
#include <QVBoxLayout>

#include "common/test_support.h"

namespace {

TEST(ComboDropTest, LongListsGetFiftyOverThreePointFivePixelsAnEntryWithinTheScreen) {
  struct Case {
    int items, screen, top, comboHeight, height;
  } cases[] = {
      {8, 1000, 0, 20, 0},                                // short lists keep their height
      {9, 1000, 0, 20, 129},                              // 128.57 rounds to 129
      {20, 1000, 100, 20, 286}, {20, 300, 100, 20, 130},  // room: 300 - (100 + 70)
      {1, 1000, 0, 20, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ComboDropHeight(c.items, c.screen, c.top, c.comboHeight), c.height)
        << c.items << " " << c.screen;
}

TEST(ComboDropTest, DropDownWidthFollowsTheWidestEntryOrTheFixedWidth) {
  QWidget form;
  auto* combo = new QComboBox(&form);
  combo->resize(120, 24);
  QTimer timer;

  AutoSizeComboDropWidth(&form, combo, &timer, 0);
  EXPECT_EQ(combo->view()->minimumWidth(), 120);  // no entries: the combo's own width
  EXPECT_EQ(timer.interval(), 30);
  EXPECT_TRUE(timer.isActive());

  combo->addItems({QStringLiteral("a"), QStringLiteral("/a/much/longer/path/board.PcbDoc")});
  AutoSizeComboDropWidth(&form, combo, &timer, 0);
  const int widest = QFontMetrics(form.font()).horizontalAdvance(combo->itemText(1));
  EXPECT_EQ(combo->view()->minimumWidth(), widest + 50);

  AutoSizeComboDropWidth(&form, combo, &timer, 1500);  // 100 pixels less 3
  EXPECT_EQ(combo->view()->minimumWidth(), 97);
}

TEST(ComboDropTest, FitsTheListWindowOfALongList) {
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  auto* frame = new QWidget(&form);
  layout->addWidget(frame);
  auto* combo = new QComboBox(frame);
  form.move(0, 0);
  form.show();
  for (int i = 0; i < 8; ++i) combo->addItem(QString::number(i));
  QWidget* list = combo->view()->window();
  const int before = list->height();
  FitComboDropHeight(&form, combo, frame);
  EXPECT_EQ(list->height(), before);
  combo->addItem(QStringLiteral("9"));
  FitComboDropHeight(&form, combo, frame);
  EXPECT_EQ(list->height(), 129);
}

}  // namespace

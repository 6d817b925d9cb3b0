#include "ui/shell/combo_drop.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "shell/vb.h"

namespace {

constexpr double kTwipsPerPixel = 15.0;
constexpr int kTimerMs = 30;
// Entries a drop-down shows without lengthening.
constexpr int kShortList = 8;

}  // namespace

void AutoSizeComboDropWidth(QWidget* form, QComboBox* combo, QTimer* timer, float fixedWidthTwips) {
  int width = combo->width();
  if (combo->count() > 0) {
    const QFontMetrics fm((form ? form : combo)->font());
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i)
      widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
    width = widest + 50;
  }
  if (fixedWidthTwips > 0) width = static_cast<int>(Round(fixedWidthTwips / kTwipsPerPixel)) - 3;
  combo->view()->setMinimumWidth(width);
  if (timer) {
    timer->setInterval(kTimerMs);
    timer->start();
  }
}

int ComboDropHeight(int items, int screenHeight, int comboTop, int comboHeight) {
  if (items <= kShortList) return 0;
  const int wanted = static_cast<int>(Round(50.0 / 3.5 * items));
  const int room = static_cast<int>(Round(screenHeight - (comboTop + 3.5 * comboHeight)));
  return std::min(wanted, room);
}

void FitComboDropHeight(QWidget* /*form*/, QComboBox* combo, QWidget* /*frame*/) {
  // The form, frame and combo tops of the rule add up to the combo's top on the screen.
  const QScreen* screen = combo->screen();
  if (!screen) return;
  const int top = combo->mapToGlobal(QPoint(0, 0)).y() - screen->geometry().top();
  const int height =
      ComboDropHeight(combo->count(), screen->geometry().height(), top, combo->height());
  if (height <= 0) return;
  QWidget* list = combo->view()->window();
  list->setGeometry(list->x(), list->y(), list->width(), height);
}

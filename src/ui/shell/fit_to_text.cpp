#include "ui/shell/fit_to_text.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTreeView>
#include <QVector>
#include <algorithm>
#include <numeric>

namespace {

// The text as drawn: an access-key mark "&" is not shown, "&&" shows one "&".
QString Shown(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(u'&');
  text.replace(u'\x01', u'&');
  return text;
}

int TextWidth(const QFontMetrics& fm, const QString& text) {
  int width = 0;
  for (const QString& line : Shown(text).split(u'\n'))
    width = std::max(width, fm.horizontalAdvance(line));
  return width;
}

int ButtonFitWidth(const QAbstractButton* b) {
  if (b->text().isEmpty()) return 0;
  const int text = TextWidth(b->fontMetrics(), b->text());
  const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.text = b->text();
  opt.icon = b->icon();
  opt.iconSize = b->iconSize();
  const bool radio = qobject_cast<const QRadioButton*>(b) != nullptr;
  if (radio || qobject_cast<const QCheckBox*>(b)) {
    // The indicator and its gap come before the text.
    const QRect contents = b->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, b);
    return std::max(b->sizeHint().width(), contents.left() + text + icon + 2);
  }
  if (qobject_cast<const QPushButton*>(b)) {
    // The frame takes the same room whatever the width.
    const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    return text + icon + 6 + (b->width() - contents.width());
  }
  return b->sizeHint().width();
}

}  // namespace

int TextFitWidth(const QWidget* control) {
  if (const auto* label = qobject_cast<const QLabel*>(control))
    return label->text().isEmpty() ? 0 : label->sizeHint().width();
  if (const auto* button = qobject_cast<const QAbstractButton*>(control))
    return ButtonFitWidth(button);
  return 0;
}

void FitWidthToText(QWidget* control) {
  const int width = TextFitWidth(control);
  if (width > control->width()) control->resize(width, control->height());
}

int TabsFitWidth(const QTabBar* bar) {
  // Laid out without a limit, the same tabs show their whole captions.
  QTabBar free;
  free.setFont(bar->font());
  free.setIconSize(bar->iconSize());
  free.setDocumentMode(bar->documentMode());
  free.setShape(bar->shape());
  free.setExpanding(false);
  free.setElideMode(Qt::ElideNone);
  free.setUsesScrollButtons(false);
  for (int i = 0; i < bar->count(); ++i) free.addTab(bar->tabIcon(i), bar->tabText(i));
  int width = 0;
  for (int i = 0; i < free.count(); ++i) width += free.tabRect(i).width();
  return width;
}

namespace {

// What each visible column of the list needs for its header and its cells.
QVector<int> ColumnNeeds(QTreeView* list) {
  QHeaderView* header = list->header();
  const QAbstractItemView* view = list;
  QVector<int> needs(header->count(), 0);
  for (int c = 0; c < header->count(); ++c)
    if (!header->isSectionHidden(c))
      needs[c] =
          std::max(header->isHidden() ? 0 : header->sectionSizeHint(c), view->sizeHintForColumn(c));
  return needs;
}

// The width the list's rows get: its inside, less the vertical scroll bar when the rows need one.
int RowsWidth(QTreeView* list) {
  int width = list->width() - 2 * list->frameWidth();
  const QAbstractItemView* view = list;
  int height = list->isHeaderHidden() ? 0 : list->header()->sizeHint().height();
  for (int r = 0; r < list->model()->rowCount(); ++r) height += view->sizeHintForRow(r);
  const Qt::ScrollBarPolicy policy = list->verticalScrollBarPolicy();
  if (policy == Qt::ScrollBarAlwaysOn ||
      (policy == Qt::ScrollBarAsNeeded && height > list->height() - 2 * list->frameWidth()))
    width -= list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
  return width;
}

}  // namespace

void FitColumnsToWidth(QTreeView* list) {
  if (!list->model()) return;
  QVector<int> needs = ColumnNeeds(list);
  auto total = [&needs] { return std::accumulate(needs.begin(), needs.end(), 0); };
  QFont font = list->font();
  while (total() > RowsWidth(list) && font.pointSizeF() > 6) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
    list->setFont(font);
    list->header()->setFont(font);
    needs = ColumnNeeds(list);
  }
  QHeaderView* header = list->header();
  int last = -1;
  for (int c = 0; c < header->count(); ++c)
    if (!header->isSectionHidden(c)) {
      header->resizeSection(c, needs[c]);
      last = c;
    }
  const int rest = RowsWidth(list) - total();
  if (last >= 0 && rest > 0) header->resizeSection(last, needs[last] + rest);
}

void FitColumnsToTexts(QTreeView* list) {
  QHeaderView* header = list->header();
  const QAbstractItemView* view = list;
  for (int c = 0; c < header->count(); ++c) {
    if (header->isSectionHidden(c)) continue;
    const int needs =
        std::max(header->isHidden() ? 0 : header->sectionSizeHint(c), view->sizeHintForColumn(c));
    if (needs > header->sectionSize(c)) header->resizeSection(c, needs);
  }
}

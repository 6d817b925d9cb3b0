#pragma once
// Finds the texts a window cannot show whole at its present size: a label, button, check box,
// option button, frame caption, tab, column header, list cell, tree row or drop-down text that is
// wider (or a label taller) than the place the control gives it, a tab that is elided or runs past
// its strip, and a caption that runs into a control beside it. Each finding is one line naming
// the control, its text and the pixels it needs and has.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <QVector>
#include <algorithm>

namespace textfit {

// The text as drawn: mnemonic marks removed ("&&" stays one "&").
inline QString Shown(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(u'&');
  text.replace(u'\x01', u'&');
  return text;
}

inline int TextWidth(const QFontMetrics& fm, const QString& text) {
  int width = 0;
  for (const QString& line : Shown(text).split(u'\n'))
    width = std::max(width, fm.horizontalAdvance(line));
  return width;
}

inline QString Name(const QWidget* w) {
  QString path = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                           : w->objectName();
  for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    if (!p->objectName().isEmpty()) {
      path = p->objectName() + u'/' + path;
      break;
    }
  return path;
}

inline QString Finding(const QWidget* w, const QString& what, const QString& text, int needs,
                       int has) {
  return QStringLiteral("%1 %2 \"%3\": needs %4 px, has %5")
      .arg(Name(w), what, Shown(text).replace(u'\n', QStringLiteral(" / ")))
      .arg(needs)
      .arg(has);
}

// Where the text of a text control ends up, in its parent's coordinates; an empty rectangle for
// a control without text.
struct Painted {
  QWidget* control;
  QRect rect;
};

inline bool IsRich(const QLabel* l) {
  return l->textFormat() == Qt::RichText ||
         (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
}

inline void CheckLabel(QLabel* l, QStringList& out, QVector<Painted>& painted) {
  if (l->text().isEmpty()) return;
  if (l->wordWrap()) {
    // A wrapping label needs the height of its lines at its width.
    const int needs = l->heightForWidth(l->width());
    if (needs > l->height())
      out << Finding(l, QStringLiteral("wrapped label height"), l->text(), needs, l->height());
    painted.push_back({l, l->geometry()});
    return;
  }
  const QFontMetrics fm(l->font());
  int width = 0;
  int height = 0;
  if (IsRich(l)) {
    QTextDocument doc;
    doc.setDefaultFont(l->font());
    doc.setDocumentMargin(0);
    doc.setHtml(l->text());
    width = qCeil(doc.idealWidth());
    height = qCeil(doc.size().height());
  } else {
    width = TextWidth(fm, l->text());
    height = fm.height() * static_cast<int>(l->text().count(u'\n') + 1);
  }
  int indent = l->indent();
  if (indent < 0) indent = l->frameWidth() > 0 ? fm.horizontalAdvance(u'x') / 2 : 0;
  const QRect room =
      l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
  const int needs = width + indent;
  if (needs > room.width())
    out << Finding(l, QStringLiteral("label"), l->text(), needs, room.width());
  // Letters lose their tops or their tails when the label is lower than the line by more than
  // the line's own leading.
  if (height - fm.leading() - 2 > room.height())
    out << Finding(l, QStringLiteral("label height"), l->text(), height, room.height());
  QRect r = l->geometry();
  const Qt::Alignment a = l->alignment();
  if (a & Qt::AlignLeft || !(a & (Qt::AlignRight | Qt::AlignHCenter)))
    r.setWidth(std::min(r.width(), l->contentsMargins().left() + needs));
  painted.push_back({l, r});
}

inline void CheckButton(QAbstractButton* b, QStringList& out, QVector<Painted>& painted) {
  if (b->text().isEmpty()) return;
  QStyle* style = b->style();
  const QFontMetrics fm(b->font());
  const int text = TextWidth(fm, b->text());
  const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.text = b->text();
  opt.icon = b->icon();
  opt.iconSize = b->iconSize();
  if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
    const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
    const QRect contents = style->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, b);
    const int needs = contents.left() + text + icon + 1;
    if (needs > b->width())
      out << Finding(b, radio ? QStringLiteral("option") : QStringLiteral("check box"), b->text(),
                     needs, b->width());
    QRect r = b->geometry();
    r.setWidth(std::min(r.width(), needs));
    painted.push_back({b, r});
    return;
  }
  if (qobject_cast<QPushButton*>(b)) {
    const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    const int needs = text + icon + 4;
    if (needs > contents.width())
      out << Finding(b, QStringLiteral("button"), b->text(), needs, contents.width());
    painted.push_back({b, b->geometry()});
    return;
  }
  if (auto* tool = qobject_cast<QToolButton*>(b)) {
    if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly) return;
    const int needs = tool->sizeHint().width();
    if (needs > b->width())
      out << Finding(b, QStringLiteral("button"), b->text(), needs, b->width());
    painted.push_back({b, b->geometry()});
  }
}

inline void CheckTabs(QTabBar* bar, QStringList& out) {
  // The same tabs laid out without a limit give the room each needs.
  QTabBar free;
  free.setFont(bar->font());
  free.setIconSize(bar->iconSize());
  free.setDocumentMode(bar->documentMode());
  free.setShape(bar->shape());
  free.setExpanding(false);
  free.setElideMode(Qt::ElideNone);
  free.setUsesScrollButtons(false);
  for (int i = 0; i < bar->count(); ++i) free.addTab(bar->tabIcon(i), bar->tabText(i));
  free.resize(free.sizeHint());
  for (int i = 0; i < bar->count(); ++i) {
    if (!bar->isTabVisible(i)) continue;
    const QRect tab = bar->tabRect(i);
    const int needs = free.tabRect(i).width();
    const QString text = bar->tabText(i).isEmpty() ? bar->tabToolTip(i) : bar->tabText(i);
    if (tab.width() < needs) out << Finding(bar, QStringLiteral("tab"), text, needs, tab.width());
    if (tab.right() >= bar->width())
      out << Finding(bar, QStringLiteral("tab past the strip"), text, tab.right() + 1,
                     bar->width());
  }
}

inline void CheckHeader(QHeaderView* header, QStringList& out) {
  QAbstractItemModel* model = header->model();
  if (!model || header->isHidden()) return;
  const int count = header->count();
  for (int i = 0; i < count; ++i) {
    if (header->isSectionHidden(i)) continue;
    QStyleOptionHeader opt;
    opt.initFrom(header);
    opt.section = i;
    opt.orientation = header->orientation();
    opt.text = model->headerData(i, header->orientation(), Qt::DisplayRole).toString();
    const QVariant icon = model->headerData(i, header->orientation(), Qt::DecorationRole);
    opt.icon = icon.value<QIcon>();
    if (opt.text.isEmpty() && opt.icon.isNull()) continue;
    const QSize hint =
        header->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), header);
    const int has = header->sectionSize(i);
    if (hint.width() > has)
      out << Finding(header->parentWidget() ? header->parentWidget() : header,
                     QStringLiteral("column header"), opt.text, hint.width(), has);
  }
}

// The cells of a list (a tree view with a header and no tree lines) fit their columns, and a
// list that never scrolls sideways keeps every column inside its width.
inline void CheckListCells(QTreeView* view, QStringList& out) {
  if (view->isHeaderHidden() || view->rootIsDecorated() || !view->model()) return;
  QHeaderView* header = view->header();
  QAbstractItemView* base = view;
  int total = 0;
  for (int c = 0; c < header->count(); ++c) {
    if (header->isSectionHidden(c)) continue;
    total += header->sectionSize(c);
    const int needs = base->sizeHintForColumn(c);
    const int has = header->sectionSize(c);
    if (needs > has) {
      const QString caption = view->model()->headerData(c, Qt::Horizontal).toString();
      out << Finding(view, QStringLiteral("cells of column"), caption, needs, has);
    }
  }
  if (view->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
      total > view->viewport()->width())
    out << Finding(view, QStringLiteral("columns"), QString(), total, view->viewport()->width());
}

// The shown rows of a tree: a row's check box, picture and text need more than its column gives
// them after the row's indentation (the view then elides or cuts its text).
inline void CheckTreeRows(QTreeView* view, QStringList& out) {
  if (!view->rootIsDecorated() || !view->model() || view->isHidden()) return;
  QAbstractItemModel* model = view->model();
  const QAbstractItemView* base = view;
  int rows = 0;
  for (QModelIndex i = model->index(0, 0); i.isValid() && rows < 2000;
       i = view->indexBelow(i), ++rows) {
    const QRect place = view->visualRect(i);
    const int needs = base->sizeHintForIndex(i).width();
    if (needs > place.width())
      out << Finding(view, QStringLiteral("tree row"), i.data().toString(), needs, place.width());
  }
}

inline void CheckFrameCaption(QGroupBox* box, QStringList& out) {
  if (box->title().isEmpty()) return;
  QStyleOptionGroupBox opt;
  opt.initFrom(box);
  opt.text = box->title();
  opt.lineWidth = 1;
  opt.midLineWidth = 0;
  opt.textAlignment = box->alignment();
  opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  if (box->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
  opt.features = box->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
  const QRect label =
      box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
  if (label.right() >= box->width())
    out << Finding(box, QStringLiteral("frame caption"), box->title(), label.right() + 1,
                   box->width());
}

inline void CheckComboText(QComboBox* combo, QStringList& out) {
  if (combo->isEditable() || combo->currentText().isEmpty()) return;
  QStyleOptionComboBox opt;
  opt.initFrom(combo);
  opt.editable = false;
  opt.currentText = combo->currentText();
  opt.currentIcon = combo->itemIcon(combo->currentIndex());
  opt.iconSize = combo->iconSize();
  const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                     QStyle::SC_ComboBoxEditField, combo);
  const int icon = opt.currentIcon.isNull() ? 0 : opt.iconSize.width() + 4;
  const int needs = combo->fontMetrics().horizontalAdvance(opt.currentText) + icon + 2;
  if (needs > field.width())
    out << Finding(combo, QStringLiteral("drop-down text"), opt.currentText, needs, field.width());
}

// Every text of the window's visible controls that does not fit, one line each.
inline QStringList CutOffTexts(QWidget* window) {
  QStringList out;
  QVector<Painted> painted;
  const auto children = window->findChildren<QWidget*>();
  for (QWidget* w : children) {
    if (!w->isVisibleTo(window) || w->width() <= 0) continue;
    if (auto* l = qobject_cast<QLabel*>(w)) CheckLabel(l, out, painted);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) CheckButton(b, out, painted);
    if (auto* t = qobject_cast<QTabBar*>(w)) CheckTabs(t, out);
    if (auto* h = qobject_cast<QHeaderView*>(w)) CheckHeader(h, out);
    if (auto* v = qobject_cast<QTreeView*>(w)) {
      CheckListCells(v, out);
      CheckTreeRows(v, out);
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) CheckFrameCaption(g, out);
    if (auto* c = qobject_cast<QComboBox*>(w)) {
      CheckComboText(c, out);
      painted.push_back({c, c->geometry()});
    }
  }
  // A caption that runs into a control beside it (same parent) is cut off by it or hides it.
  for (int i = 0; i < painted.size(); ++i)
    for (int j = i + 1; j < painted.size(); ++j) {
      const Painted& a = painted[i];
      const Painted& b = painted[j];
      if (a.control->parentWidget() != b.control->parentWidget()) continue;
      const QRect both = a.rect.intersected(b.rect);
      // A pixel or two of frame shared by neighbours is how the design packs them.
      if (both.width() > 2 && both.height() > 2)
        out << QStringLiteral("%1 runs into %2").arg(Name(a.control), Name(b.control));
    }
  return out;
}

}  // namespace textfit

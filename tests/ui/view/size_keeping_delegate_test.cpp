// The delegate that keeps its cells' sizes: every size it gives is the one the plain styled
// delegate gives for the cell as it stands, also after the cell, the view's font or the picture
// size changed, and a list fitted to its texts gets the same widths either way.

#include "ui/view/size_keeping_delegate.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QTreeWidget>
#include <functional>
#include <memory>

namespace {

QIcon Picture(int size) {
  QPixmap p(size, size);
  p.fill(Qt::red);
  return QIcon(p);
}

// What fitting a column to its texts asks the view (public on the base).
int Measure(const QTreeWidget& list, int column) {
  const QAbstractItemView& view = list;
  return view.sizeHintForColumn(column);
}

// Two lists with the same rows: one with the delegate that keeps sizes, one with the plain one.
struct Lists {
  QTreeWidget kept, plain;
  SizeKeepingDelegate* delegate = nullptr;
  Lists() {
    delegate = new SizeKeepingDelegate(&kept, true);
    kept.setItemDelegate(delegate);
    for (QTreeWidget* l : {&kept, &plain}) {
      l->setColumnCount(3);
      l->resize(400, 300);
    }
  }
  void AddRow(const QStringList& texts) {
    for (QTreeWidget* l : {&kept, &plain}) {
      auto* row = new QTreeWidgetItem(l, texts);
      row->setIcon(0, Picture(16));
      row->setCheckState(0, Qt::Unchecked);
    }
  }
  // The same change made to the row of both lists.
  void Change(int r, const std::function<void(QTreeWidgetItem*)>& change) {
    for (QTreeWidget* l : {&kept, &plain}) change(l->topLevelItem(r));
  }
  // Every cell and every column measured alike by both.
  void ExpectSameSizes(const char* what) {
    for (int r = 0; r < kept.topLevelItemCount(); ++r)
      for (int c = 0; c < 3; ++c) {
        const QModelIndex a = kept.model()->index(r, c), b = plain.model()->index(r, c);
        QStyleOptionViewItem option;
        option.initFrom(&kept);
        option.widget = &kept;
        option.font = kept.font();
        option.decorationSize = kept.iconSize().isValid() ? kept.iconSize() : QSize(16, 16);
        QStyleOptionViewItem plainOption = option;
        plainOption.widget = &plain;
        EXPECT_EQ(kept.itemDelegate()->sizeHint(option, a),
                  plain.itemDelegate()->sizeHint(plainOption, b))
            << what << " row " << r << " column " << c;
      }
    for (int c = 0; c < 3; ++c) EXPECT_EQ(Measure(kept, c), Measure(plain, c)) << what << ' ' << c;
  }
};

TEST(SizeKeepingDelegate, GivesThePlainDelegatesSizeForEveryCellAsItStands) {
  Lists lists;
  for (int i = 0; i < 40; ++i)
    lists.AddRow({QStringLiteral("R%1").arg(i), QStringLiteral("0603"),
                  QString(i % 7 + 1, u'W') + QStringLiteral("-PN")});
  lists.ExpectSameSizes("first");
  lists.ExpectSameSizes("asked again");
  EXPECT_GT(lists.delegate->KeptSizes(), 0);
  struct Case {
    const char* name;
    std::function<void(QTreeWidgetItem*)> change;
  };
  const Case cases[] = {
      {"a longer text", [](QTreeWidgetItem* r) { r->setText(2, QString(80, u'M')); }},
      {"a bold font",
       [](QTreeWidgetItem* r) {
         QFont f = r->font(1);
         f.setBold(true);
         r->setFont(1, f);
       }},
      {"a larger bold font",
       [](QTreeWidgetItem* r) {
         QFont f = r->font(1);
         f.setPointSize(f.pointSize() + 6);
         r->setFont(1, f);
       }},
      {"no check box", [](QTreeWidgetItem* r) { r->setData(0, Qt::CheckStateRole, QVariant()); }},
      {"a smaller picture", [](QTreeWidgetItem* r) { r->setIcon(0, Picture(8)); }},
      {"no picture", [](QTreeWidgetItem* r) { r->setIcon(0, QIcon()); }},
      {"a size of its own", [](QTreeWidgetItem* r) { r->setSizeHint(1, QSize(300, 40)); }},
      {"a number, not a text", [](QTreeWidgetItem* r) { r->setData(2, Qt::DisplayRole, 1e7); }},
  };
  for (const Case& c : cases) {
    lists.Change(3, c.change);
    lists.ExpectSameSizes(c.name);
  }
  // The view's own font and picture size.
  for (QTreeWidget* l : {&lists.kept, &lists.plain}) {
    QFont f = l->font();
    f.setPointSize(f.pointSize() + 4);
    l->setFont(f);
  }
  lists.ExpectSameSizes("a larger font of the view");
  for (QTreeWidget* l : {&lists.kept, &lists.plain}) l->setIconSize(QSize(32, 32));
  lists.ExpectSameSizes("larger pictures");
}

TEST(SizeKeepingDelegate, AListMadeAgainIsFittedAsThePlainOneIs) {
  Lists lists;
  auto fill = [&lists](int rows, const QString& tail) {
    for (QTreeWidget* l : {&lists.kept, &lists.plain}) l->clear();
    for (int i = 0; i < rows; ++i)
      lists.AddRow(
          {QStringLiteral("U%1").arg(i), QStringLiteral("SO8"), QString(i % 13, u'x') + tail});
  };
  for (const QString& tail : {QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("wider")}) {
    fill(1500, tail);
    for (QTreeWidget* l : {&lists.kept, &lists.plain}) {
      for (int c = 0; c < 3; ++c) l->header()->resizeSection(c, 10);
      for (int c = 0; c < 3; ++c) l->header()->resizeSection(c, Measure(*l, c));
    }
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(lists.kept.header()->sectionSize(c), lists.plain.header()->sectionSize(c))
          << tail.toStdString() << ' ' << c;
  }
}

TEST(SizeKeepingDelegate, KeepsNothingWhenNotAsked) {
  QTreeWidget list;
  auto* plain = new SizeKeepingDelegate(&list, false);
  list.setItemDelegate(plain);
  list.setColumnCount(1);
  new QTreeWidgetItem(&list, QStringList{QStringLiteral("R1")});
  EXPECT_GT(Measure(list, 0), 0);
  EXPECT_EQ(plain->KeptSizes(), 0);
}

}  // namespace

#include "ui/library/folder_tree.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QStyle>

namespace {

constexpr int kPathRole = Qt::UserRole;

QString Clean(const QString& path) {
  QString p = path;
  p.replace('\\', '/');
  return QDir::cleanPath(p);
}

}  // namespace

FolderTree::FolderTree(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  setRootIsDecorated(false);
  setIndentation(12);
  connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    setCurrentItem(item);
    if (onClick) onClick();
  });
  connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    SetPath(item->data(0, kPathRole).toString());
    if (onChange) onChange();
  });
}

void FolderTree::SetPath(const QString& path) {
  const QString folder = Clean(path);
  if (path.trimmed().isEmpty() || !QFileInfo(folder).isDir()) return;
  path_ = folder;
  clear();
  const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
  // The chain from the root down to the folder, each level one item.
  QStringList chain;
  for (QDir d(folder);;) {
    chain.prepend(d.absolutePath());
    if (!d.cdUp()) break;
  }
  QTreeWidgetItem* parent = nullptr;
  for (const QString& level : chain) {
    const QString name =
        QFileInfo(level).fileName().isEmpty() ? level : QFileInfo(level).fileName();
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, name);
    item->setIcon(0, icon);
    item->setData(0, kPathRole, level);
    item->setExpanded(true);
    parent = item;
  }
  for (const QString& sub :
       QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    auto* item = new QTreeWidgetItem(parent);
    item->setText(0, sub);
    item->setIcon(0, icon);
    item->setData(0, kPathRole, folder + '/' + sub);
  }
  setCurrentItem(parent);
  if (parent) scrollToItem(parent);
}

QString FolderTree::Highlighted() const {
  const QTreeWidgetItem* item = currentItem();
  return item ? item->data(0, kPathRole).toString() : path_;
}

void FolderTree::ReturnToPath() {
  if (QTreeWidgetItem* item = ItemOf(path_)) setCurrentItem(item);
}

bool FolderTree::Highlight(const QString& folder) {
  QTreeWidgetItem* item = ItemOf(Clean(folder));
  if (item) setCurrentItem(item);
  return item != nullptr;
}

QTreeWidgetItem* FolderTree::ItemOf(const QString& folder) const {
  for (QTreeWidgetItemIterator it(const_cast<FolderTree*>(this)); *it; ++it)
    if ((*it)->data(0, kPathRole).toString().compare(folder, Qt::CaseInsensitive) == 0) return *it;
  return nullptr;
}

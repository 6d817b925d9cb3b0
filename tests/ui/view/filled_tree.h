#pragma once
// The main window's element tree and component list filled from Board() as the load fills
// them (node keys, check copies, checked-hole tables), with the drawing's view into them.

#include <QStringList>
#include <QTreeWidget>
#include <QWidget>

#include "model/tree_checks.h"
#include "ui/view/element_tree.h"
#include "ui/view/element_tree_lookup.h"

class FilledTree {
 public:
  FilledTree() : tree_(Widgets()), lookup(tree_) {
    tree_.FillingTree(true);
    tree_.CountCheckedElements(QStringLiteral("PCB"));
  }
  const ElementTree& Tree() const { return tree_; }
  ElementTree& Tree() { return tree_; }
  // The keys of a sample of every kind of node: the root, every group, the middle sub-group of
  // each and the last node below that.
  QStringList SampleKeys() const {
    QStringList keys;
    QTreeWidgetItem* root = tree_.Widgets().tvPCB->topLevelItem(0);
    keys << ElementTree::NodeKey(root);
    for (int g = 0; g < root->childCount(); ++g) {
      QTreeWidgetItem* group = root->child(g);
      keys << ElementTree::NodeKey(group);
      if (group->childCount() == 0) continue;
      QTreeWidgetItem* sub = group->child(group->childCount() / 2);
      keys << ElementTree::NodeKey(sub);
      if (sub->childCount() > 0) keys << ElementTree::NodeKey(sub->child(sub->childCount() - 1));
    }
    return keys;
  }
  // The key of the node above the node of `key`.
  QString ParentKey(const QString& key) const {
    const QTreeWidgetItem* node = tree_.Node(key);
    return node && node->parent() ? ElementTree::NodeKey(node->parent()) : QString();
  }

 private:
  ElementTreeWidgets Widgets() {
    ElementTreeWidgets w;
    w.window = &window_;
    w.tvPCB = &tvPCB_;
    w.lvComps = &lvComps_;
    return w;
  }
  QWidget window_;
  QTreeWidget tvPCB_{&window_}, lvComps_{&window_};
  ElementTree tree_;

 public:
  ElementTreeLookup lookup;
};

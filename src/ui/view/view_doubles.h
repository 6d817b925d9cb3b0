#pragma once
// Stand-ins for the element tree and the component list, for tests of the board drawing: a tree
// of keyed nodes kept in a hash and a list that records the colours of its rows.

#include <QHash>
#include <QString>

#include "ui/view/drawing_view.h"

class MapViewTree : public IViewTree {
 public:
  // Adds a node under the node of parentKey (a root when it is empty). A key already present
  // is left as it is.
  void Add(const QString& key, const QString& text, const QString& parentKey = QString());
  std::optional<Node> NodeByKey(const QString& key) const override;
  int size() const { return static_cast<int>(items_.size()); }

 private:
  struct Item {
    QString text;
    QString parent;
    int children = 0;
    mutable QString path;  // made on the first lookup; nodes never move
  };
  const QString& PathOf(const Item& item) const;
  QHash<QString, Item> items_;
};

class RecordingComponentRows : public IComponentRows {
 public:
  bool SetRowColor(const QString& key, int color) override;
  QHash<QString, int> colors;  // the rows the list has, with their text colour (-1: none set)
  int missed = 0;              // colours asked for rows the list does not have
};

#pragma once
// The image list of the element tree, the element selector and the component lists: one small
// picture per image key. Drawn once on first use (needs a running application).

#include <QHash>
#include <QIcon>
#include <QString>
#include <QStringList>

class TreeImageList {
 public:
  TreeImageList();
  bool Contains(const QString& key) const { return icons_.contains(key); }
  // The picture of the key; an empty icon for a key the list lacks.
  QIcon Icon(const QString& key) const { return icons_.value(key); }
  QStringList Keys() const { return icons_.keys(); }

 private:
  QHash<QString, QIcon> icons_;
};

const TreeImageList& imlPCB();

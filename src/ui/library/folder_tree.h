#pragma once
// A folder tree (Dir1): the folders from the root down to the current folder, and the current
// folder's sub-folders. A click highlights a folder; a double click makes it the current folder.

#include <QTreeWidget>
#include <functional>

class FolderTree : public QTreeWidget {
  Q_OBJECT

 public:
  explicit FolderTree(QWidget* parent = nullptr);

  // The current folder ("/" separators); setting it rebuilds the tree and highlights it. A
  // folder that does not exist leaves the tree as it is.
  QString Path() const { return path_; }
  void SetPath(const QString& path);
  // The highlighted folder (the current one unless the user clicked another).
  QString Highlighted() const;
  // The highlight back on the current folder.
  void ReturnToPath();
  // Highlights the folder's item when the tree shows it; false otherwise.
  bool Highlight(const QString& folder);

  std::function<void()> onChange;  // the current folder changed
  std::function<void()> onClick;   // a folder was clicked

 private:
  QTreeWidgetItem* ItemOf(const QString& folder) const;
  QString path_;
};

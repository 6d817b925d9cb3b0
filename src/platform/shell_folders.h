#pragma once
// The shell's folder objects as the thumbnail generator walks them: the full-path service, the
// desktop's parse of a folder into an item id list, binding to that folder, listing its items,
// the path of an item, an item's image extractor (its location call with size, colour depth and
// flags, and its extraction of a bitmap) and the shell allocator that frees id lists. Every
// step can fail. Pictures travel as encoded image bytes.

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

// An item id list handed out by the shell; 0 is none. Each one obtained is freed through
// IShellNamespace::FreeIdList.
using ShellIdList = quint64;

// Kinds of items a folder lists.
constexpr quint32 SHCONTF_FOLDERS = 0x20;
constexpr quint32 SHCONTF_NONFOLDERS = 0x40;

class IShellItemEnumerator {
 public:
  virtual ~IShellItemEnumerator() = default;
  // The next item's id list, or 0 when the items have run out.
  virtual ShellIdList Next() = 0;
};

class IExtractImage {
 public:
  virtual ~IExtractImage() = default;
  // Tells the handler the size wanted (pixels), the colour depth (bits per pixel) and the flags;
  // it may write a location into the path buffer and change the flags. False on failure.
  virtual bool GetLocation(QString& pathBuffer, qint32 width, qint32 height, qint32 colorDepth,
                           quint32& flags) = 0;
  // The thumbnail; true with empty bytes when the handler succeeded without a bitmap.
  virtual bool Extract(QByteArray& bitmap) = 0;
};

class IShellFolder {
 public:
  virtual ~IShellFolder() = default;
  // The folder's items of the kinds asked for; nullptr when they cannot be listed.
  virtual std::unique_ptr<IShellItemEnumerator> EnumObjects(quint32 flags) = 0;
  // The item's image extractor; nullptr when its type has none.
  virtual std::unique_ptr<IExtractImage> GetExtractImage(ShellIdList item) = 0;
};

class IShellNamespace {
 public:
  virtual ~IShellNamespace() = default;
  // The system's full-path service; false with the system error code on failure.
  virtual bool FullPathName(const QString& path, QString& fullPath, quint32& errorCode) = 0;
  // The system's message text for an error code; empty when it has none.
  virtual QString SystemMessage(quint32 errorCode) = 0;
  // The desktop folder parses a folder path into an id list; false on failure.
  virtual bool ParseDisplayName(const QString& folder, ShellIdList& idList) = 0;
  // The folder of an id list; nullptr on failure.
  virtual std::unique_ptr<IShellFolder> BindToFolder(ShellIdList idList) = 0;
  // The file-system path of an id list; empty when the item has none.
  virtual QString PathFromIdList(ShellIdList idList) = 0;
  // The shell allocator frees an id list.
  virtual void FreeIdList(ShellIdList idList) = 0;
};

// Id lists by number, each naming a path; counts what is made and freed.
class ShellIdLists {
 public:
  ShellIdList Make(const QString& path);
  QString PathOf(ShellIdList idList) const { return paths_.value(idList); }
  void Free(ShellIdList idList);
  int made = 0;
  int freed = 0;
  // Id lists made and not freed.
  int Alive() const { return static_cast<int>(paths_.size()); }

 private:
  QHash<ShellIdList, QString> paths_;
  ShellIdList next_ = 1;
};

// A file type's thumbnail handler as the shell calls it: the picture of the file at the size
// asked for (pixels), as encoded image bytes; none when it cannot read the file.
using ThumbnailHandler =
    std::function<std::optional<QByteArray>(const QString& path, qint32 width, qint32 height)>;

// The program's shell on this platform: folders and items of the real file system (either
// separator). A file type has a thumbnail only when a program registered a handler for it, as an
// installed program does; by itself the shell has none.
class FileSystemShell : public IShellNamespace {
 public:
  // The handler of the files with that extension (without the dot; any letter case).
  void RegisterThumbnailHandler(const QString& extension, ThumbnailHandler handler);

  bool FullPathName(const QString& path, QString& fullPath, quint32& errorCode) override;
  QString SystemMessage(quint32 errorCode) override;
  bool ParseDisplayName(const QString& folder, ShellIdList& idList) override;
  std::unique_ptr<IShellFolder> BindToFolder(ShellIdList idList) override;
  QString PathFromIdList(ShellIdList idList) override;
  void FreeIdList(ShellIdList idList) override;

  ShellIdLists idLists;

 private:
  QHash<QString, ThumbnailHandler> handlers_;  // by lower-case extension
};

// Stand-in shell: folders with their items in listing order, found only in their exact letter
// case (either separator); a bitmap per file; each step can be told to fail. Records the folders
// parsed and every location call, and counts the id lists.
class StandInShell : public IShellNamespace {
 public:
  bool FullPathName(const QString& path, QString& fullPath, quint32& errorCode) override;
  QString SystemMessage(quint32 errorCode) override;
  bool ParseDisplayName(const QString& folder, ShellIdList& idList) override;
  std::unique_ptr<IShellFolder> BindToFolder(ShellIdList idList) override;
  QString PathFromIdList(ShellIdList idList) override;
  void FreeIdList(ShellIdList idList) override;

  // Folder path ("/" separators) -> names of its items in listing order.
  QMap<QString, QStringList> folders;
  // Item path ("/" separators) -> its thumbnail. An item without an entry has no extractor; an
  // empty entry extracts without a bitmap.
  QMap<QString, QByteArray> thumbnails;
  // Steps told to fail: "FullPath", "Parse", "Bind", "Enumerate", "GetLocation", "Extract", and
  // "Next", which throws std::runtime_error as a shell interface raising an error would.
  QSet<QString> failing;
  quint32 fullPathError = 123;  // the error code of a failing full-path call

  QStringList parsed;  // folders the desktop was asked to parse
  struct Location {
    QString path;
    qint32 width = 0, height = 0, colorDepth = 0;
    quint32 flags = 0;
  };
  QVector<Location> locations;
  ShellIdLists idLists;
};

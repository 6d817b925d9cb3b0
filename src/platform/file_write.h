#pragma once
// The one way the program replaces a file's content: a temporary file beside it receives the new
// bytes, every write to it is checked, and only a temporary file known to be whole is renamed over
// the old one. QSaveFile alone is not enough for that: its commit renames the temporary file even
// when the last buffered bytes could not be written (a full disk, a file-size limit), so a cut copy
// would take the user's file's place and the commit would report success.

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class QSaveFile;

// What became of a replacement. On failure the file keeps its old bytes (or stays missing) and no
// temporary file is left beside it; `reason` is the system's description of the failure (as
// SystemReason gives it where the system refused).
struct FileWriteResult {
  bool written = false;
  QString reason;
  explicit operator bool() const { return written; }
};

// The system's description of an error number (errno) in the user's language: Qt's text where its
// catalogue translates it, else the program's Russian one for the reasons a file operation meets
// (no permission, a read-only file system, a full disk, ...), else the system's own.
QString SystemReason(int error);

// Why the file at the path cannot be replaced, in the words a message shows; empty when it can
// be (or there is none). A folder or another thing that is no file stands in the way, and, as on
// Windows, a file that cannot be deleted: one without write permission, or one another program
// holds (see IFileRemover).
QString WhyFileCannotBeReplaced(const QString& path);

// Replaces the file's content with the bytes (creating the file when it is missing). The folder
// must exist.
FileWriteResult ReplaceFileContent(const QString& path, const QByteArray& bytes);

// Files that belong together (a board file and its library file) replaced as one: all of them or
// none. Each new content is written whole beside its file first (Stage); only when every one is
// written are they put in place (Commit). Whatever fails, every file keeps its old bytes (or stays
// missing) and no temporary file is left.
class FileGroupReplacement {
 public:
  FileGroupReplacement();
  ~FileGroupReplacement();  // what was staged and not put in place is let go
  FileGroupReplacement(const FileGroupReplacement&) = delete;
  FileGroupReplacement& operator=(const FileGroupReplacement&) = delete;

  // Writes the file's new content beside it, every write checked; the file itself is not touched
  // yet. The folder must exist.
  FileWriteResult Stage(const QString& path, const QByteArray& bytes);
  // Puts every staged file in its place, in the order staged. A file in the way that cannot be
  // replaced (a folder, a write-protected file, a file another program holds: see IFileRemover)
  // stops it before any is replaced; a replacement that fails takes back the ones made before it.
  FileWriteResult Commit();
  // Lets go of what was staged; nothing is replaced.
  void Discard();
  // The file a failed Stage or Commit could not replace.
  const QString& failedPath() const { return failedPath_; }

 private:
  struct Staged;
  FileWriteResult Fail(const QString& path, const QString& reason);
  std::vector<std::unique_ptr<Staged>> staged_;
  QString failedPath_;
};

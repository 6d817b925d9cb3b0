#pragma once
// The one way the program replaces a file's content: a temporary file beside it receives the new
// bytes, every write to it is checked, and only a temporary file known to be whole is renamed over
// the old one. QSaveFile alone is not enough for that: its commit renames the temporary file even
// when the last buffered bytes could not be written (a full disk, a file-size limit), so a cut copy
// would take the user's file's place and the commit would report success.

#include <QByteArray>
#include <QString>

// What became of a replacement. On failure the file keeps its old bytes (or stays missing) and no
// temporary file is left beside it; `reason` is the system's description of the failure.
struct FileWriteResult {
  bool written = false;
  QString reason;
  explicit operator bool() const { return written; }
};

// Replaces the file's content with the bytes (creating the file when it is missing). The folder
// must exist.
FileWriteResult ReplaceFileContent(const QString& path, const QByteArray& bytes);

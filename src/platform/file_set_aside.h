#pragma once
// Moving an old file out of the way of a new one, so that a failed write leaves the old file.
// Used by the links when they replace a document the MCAD program saves, and by the stand-in
// servers when they save one.

#include <QString>

// An old file moved out of the way of a new one. MoveAside copies the file beside itself and
// deletes the original through the platform's file remover (which may refuse; a write-protected
// file is refused before that); Discard deletes the copy once the new file is written; PutBack
// (also what the destructor does when neither was called) removes whatever is at the path now and
// restores the old file.
class FileSetAside {
 public:
  FileSetAside() = default;
  FileSetAside(const FileSetAside&) = delete;
  FileSetAside& operator=(const FileSetAside&) = delete;
  ~FileSetAside();

  // True when the path is free afterwards (also when there was no file).
  bool MoveAside(const QString& path);
  void Discard();
  void PutBack();
  QString asidePath() const { return aside_; }

 private:
  QString path_;
  QString aside_;
};

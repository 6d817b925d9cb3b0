#pragma once
// A text file of another program changed line by line and written back in place: the lines that
// were not changed keep their bytes and line ends, the file keeps its encoding (and its UTF-8
// byte-order mark), and the new content replaces the old one atomically.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>
#include <vector>

#include "shell/text_codec.h"

class EditedTextFile {
 public:
  enum class WriteResult {
    Written,
    Unchanged,     // no line was changed; the file was not touched
    NotEncodable,  // a changed line holds a character the file's encoding has no byte for
    NotWritten,    // the file could not be replaced
  };

  // Reads the whole file. Lines end at CR LF, a lone CR or a lone LF; a line end at the very end
  // of the file opens no further line. False when the file cannot be read.
  bool Read(const QString& path);

  const QString& Path() const { return path_; }
  TextEncoding Encoding() const { return encoding_; }
  int LineCount() const { return static_cast<int>(spans_.size()); }
  // The line's current text, without its line end.
  QStringView Line(int index) const;
  // Replaces the line's text; its line end stays. Setting the text it has changes nothing.
  void SetLine(int index, const QString& text);
  bool IsChanged(int index) const { return edits_.contains(index); }
  int ChangedCount() const { return static_cast<int>(edits_.size()); }

  // Writes the file with its changed lines. Nothing is written unless every changed line can be
  // encoded; on any failure the file on disk stays as it was. A file that could not be replaced
  // puts why into *reason (the system's description, as a message shows it).
  WriteResult Write(QString* reason = nullptr) const;

 private:
  struct Span {
    qsizetype textStart = 0, textLength = 0;
    qsizetype byteStart = 0, byteLength = 0;  // the line's bytes, without its end
    qsizetype endLength = 0;                  // bytes of its line end: 0, 1 or 2
  };

  QString path_;
  QByteArray bytes_;
  QString text_;
  TextEncoding encoding_ = TextEncoding::Utf8;
  std::vector<Span> spans_;
  QHash<int, QString> edits_;
};

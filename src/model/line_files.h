#pragma once
// Text files as arrays of lines, file-name helpers and the stored form of library folders.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

#include "platform/file_write.h"
#include "shell/text_codec.h"

// Reads a text file as lines: UTF-8 when the bytes are valid UTF-8, else Windows-1251. A line ends
// at CR LF, a lone CR or a lone LF; a line end at the very end of the file opens no further line.
// Every line has its runs of blanks collapsed to one and its ends trimmed. An empty file gives no
// lines. A file that cannot be opened throws std::runtime_error. When `encoding` is given it
// receives the encoding the file was read in, so that a caller rewriting the file can keep it.
QStringList ReadFileLines(const QString& path, TextEncoding* encoding = nullptr);

// A text file split into lines by the rule of ReadFileLines, held once as its bytes: each line is
// decoded (and its blanks collapsed) only when it is asked for, so a large file costs no second,
// wider copy of its text.
class FileLines {
 public:
  // Reads the file; throws std::runtime_error when it cannot be opened.
  explicit FileLines(const QString& path);

  qsizetype size() const { return static_cast<qsizetype>(starts_.size()); }
  bool isEmpty() const { return starts_.empty(); }
  TextEncoding encoding() const { return encoding_; }

  // The bytes of line i without its line end (the first line without a UTF-8 byte-order mark).
  QByteArrayView Bytes(qsizetype i) const {
    return QByteArrayView(bytes_.constData() + starts_[i], ends_[i] - starts_[i]);
  }
  // Whether line i is plain ASCII: its bytes are then its characters one for one.
  bool IsAscii(qsizetype i) const;
  // Line i as ReadFileLines gives it, written into `buffer`; the view is valid while the buffer
  // is not changed.
  QStringView Text(qsizetype i, QString& buffer) const;
  QString Text(qsizetype i) const {
    QString buffer;
    return Text(i, buffer).toString();
  }

 private:
  QByteArray bytes_;
  TextEncoding encoding_ = TextEncoding::Utf8;
  bool ascii_ = true;  // the whole file is plain ASCII
  std::vector<qsizetype> starts_, ends_;
};

// Creates or replaces the file with one line per element, each ending in CR LF. The file is
// written beside the target and then renamed over it, so a failure leaves the old file as it was
// and says why.
FileWriteResult WriteFileLines(const QString& path, const QStringList& lines,
                               TextEncoding encoding = TextEncoding::Utf8);

// The text after the last path separator ("\" or "/"); the whole text when there is none.
QString FileNameFromPath(const QString& path);

// The file name without extension and without a version number: "C:\Lib\R0805.sldprt.3" gives
// "R0805", "A.B.C" gives "A.B". A name without any "." throws std::invalid_argument.
QString FileBaseName(const QString& path);

// The folder path as stored: trailing "\" removed, then trailing "/"; when a "\" then ends the
// path one more "\" is appended. A path made only of separators gives "".
QString NormalizeFolder(const QString& path);

// True when an installed font has this family name, compared without regard to case.
bool FontIsInstalled(const QString& fontName);
// The same against the given font families.
bool FontIsInstalled(const QStringList& families, const QString& fontName);

// The lines of DATA/HarvelFilesList.txt (or DATA/HarvelFileList.txt) in the program folder, split
// at CR LF; a final empty piece is dropped when there are at least three pieces. One empty line
// when neither file exists or the file is empty.
QStringList ReadHarvelFilesList(const QString& programFolder);

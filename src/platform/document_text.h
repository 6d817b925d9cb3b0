#pragma once
// The text of a document file that a stand-in server keeps and a person may edit by hand: the
// rules its line formats share, and what a save keeps of the file it replaces.
//
// Reading takes what an editor writes: UTF-8 (a leading byte-order mark dropped) when the bytes
// are valid UTF-8, else Windows-1251, as the program's other text files; lines ending in CR LF,
// LF or a lone CR; blanks and tabs at a line's end. A line that is blank or whose first non-blank
// character is "#" is a note (a comment or a blank line): it holds no record.
//
// A save keeps what the server does not own: the encoding (UTF-8 when Windows-1251 has no byte
// for a character the server wrote), the byte-order mark, the line end, whether the last line
// ends, and every note, each before the record line that stood after it (or in its place, when
// that line changed).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <utility>

// One line of a file that holds a record: its text without the line end and without blanks and
// tabs at its end, and its number in the file (from 1).
struct DocumentLine {
  QString text;
  int number = 0;
};

// How a file is written apart from its records. The default is a new file: UTF-8 without a
// byte-order mark, LF line ends, no notes.
struct DocumentTextLayout {
  bool windows1251 = false;
  bool byteOrderMark = false;
  QString lineEnd = QStringLiteral("\n");
  bool lastLineEnds = true;
  // Kept only for a file with notes: its record lines as read and its notes, each with the index
  // of the record line it stood before (the number of record lines: after the last).
  QStringList recordLines;
  QVector<std::pair<int, QString>> notes;
};

struct DocumentText {
  QVector<DocumentLine> records;
  DocumentTextLayout layout;
};

// Decodes the bytes and splits them into record lines and notes.
DocumentText SplitDocumentText(const QByteArray& bytes);

// The bytes of a file of these record lines (without line ends) in the layout of the file read.
QByteArray JoinDocumentText(const DocumentTextLayout& layout, const QStringList& recordLines);

// True for a value a person wrote as a Windows path with single backslashes ("C:\Users\...",
// "\\server\share\..."), which a format that escapes with "\" takes as it stands: its own writer
// doubles every backslash, so it never writes a value that begins so. A text holding a character
// no Windows path holds (a double quote, "<", ">", "|", a control character) is no path: a
// writer's escaped quote may follow "C:" or "\\name" ("C:\"", "\\name\"").
bool IsHandWrittenWindowsPath(const QString& raw);

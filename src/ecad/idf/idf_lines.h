#pragma once
// The lines of an IDF file as the readers walk them. IDF files come from many exporters, so the
// reading is made insensitive to their habits: CR LF, LF and CR line ends (also mixed), tabs or
// runs of blanks between fields, and comment lines beginning with "#". What remains is one entry
// per record: blanks collapsed outside quotes, trimmed, blank and comment lines left out. Each
// entry keeps the 1-based number of its line in the file for messages.

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

struct IdfLines {
  // The decoded file text the entries refer to: in pieces that each end at a line end, or (a
  // file decoded one byte to one character) in one block of memory of its own.
  QList<QString> sources;
  std::shared_ptr<const char16_t> block;
  QStringList text;
  QVector<int> fileLine;  // 1-based line number in the file of each entry
  QString fileName;       // name of the file read, for messages
  // The file is one this program wrote (its header names the program), read in the code page it
  // was written in.
  bool ownFile = false;

  int size() const { return static_cast<int>(text.size()); }
  // File line number of entry i (the line after the last entry for an index past the end).
  int FileLineOf(int i) const;
};

// Splits decoded file text into records by the rules above.
IdfLines SplitIdfText(const QString& text);

// Whether a file's bytes are one this program wrote, by its header's source field: a board file
// names the program ("Velmora V" and the version); a library file names the bare version
// (major.minor.revision), which is taken for the program's only beside a board file of it
// (`boardIsOwn`).
bool IsOwnIdfFile(QByteArrayView bytes, bool boardIsOwn);

// Reads and decodes a file and splits it. The program writes its files in Windows-1251, and so
// reads them (IsOwnIdfFile), whatever bytes their names make: a type "ПІ" is the bytes of a valid
// UTF-8 letter. Any other file is read as UTF-8 when its bytes are valid UTF-8, else as
// Windows-1251. Throws std::runtime_error with a Russian description when the file cannot be
// read.
IdfLines ReadIdfLines(const QString& path, bool boardIsOwn = false);

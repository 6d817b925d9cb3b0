#pragma once
// The readable text file in which a stand-in server keeps a document. The first line names the
// format ("velmora-standin FORMAT"); every further line is one record: a kind, then fields
// "key=value", all separated by tabs. Values escape backslash, tab, CR and LF as \\ \t \r \n, and
// a blank that ends a value as \s (blanks and tabs at a line's end are an editor's, not the
// value's). Numbers are written in the C locale with full precision.
//
// Read as a person edits it (platform/document_text.h): UTF-8 or Windows-1251, a byte-order mark,
// CR LF or LF, blanks and tabs around a line and between its fields, blank lines and comment
// lines beginning with "#", which a save keeps in their places. A backslash that escapes nothing
// makes the value read as it stands, as does a value written as a Windows path ("C:\Users\...").
//
// A file that names another format or breaks these rules does not count as a document; the
// reader says which line broke them.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/document_text.h"
#include "platform/file_set_aside.h"

// A record lacks a field its reader needs, or the field does not read as its type.
class TextDocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TextRecord {
  QString kind;
  QVector<std::pair<QString, QString>> fields;
  int line = 0;  // the file line it was read from (0: made, not read); named in errors

  TextRecord() = default;
  explicit TextRecord(QString k) : kind(std::move(k)) {}

  // Setters replace a field of the same key or append a new one.
  TextRecord& Set(const QString& key, const QString& value);
  TextRecord& Set(const QString& key, const char* value) { return Set(key, QString(value)); }
  TextRecord& Set(const QString& key, double value);
  TextRecord& Set(const QString& key, int value);
  TextRecord& Set(const QString& key, bool value);
  // A list of numbers, written blank-separated.
  TextRecord& SetNumbers(const QString& key, const QVector<double>& values);

  bool Has(const QString& key) const;
  // Readers throw TextDocumentError when the field is missing or not of the type, naming the
  // record's line. A number is finite; a whole number fits its type.
  QString Text(const QString& key) const;
  double Number(const QString& key) const;
  int Integer(const QString& key) const;
  bool Flag(const QString& key) const;
  QVector<double> Numbers(const QString& key) const;
  // A list of exactly `count` numbers, or of any number of groups of `group` numbers; another
  // count is refused naming the record's line.
  QVector<double> Numbers(const QString& key, int count) const;
  QVector<double> NumberGroups(const QString& key, int group) const;
  // Numbers that must each be a whole int.
  QVector<int> Integers(const QString& key) const;
  // A number taken as a whole one (its fraction dropped) that must lie within [low, high]; the
  // fallback when the field is missing.
  qint32 WholeOr(const QString& key, qint32 fallback, qint32 low, qint32 high) const;
  // The same for a field that holds a whole number as written: a fraction is refused, so that a
  // value is never changed by being read and saved again.
  qint32 ExactWholeOr(const QString& key, qint32 fallback, qint32 low, qint32 high) const;
  // One number of the field (a list's element, read with Numbers) taken as a whole one within
  // [low, high], as WholeOr.
  qint32 WholeIn(const QString& key, double value, qint32 low, qint32 high) const;
  // Readers with a fallback for a missing field (a present field must still read).
  QString TextOr(const QString& key, const QString& fallback) const;
  double NumberOr(const QString& key, double fallback) const;
  bool FlagOr(const QString& key, bool fallback) const;

  // Refuses the record as it stands in its file: TextDocumentError "line 7: kind: why".
  [[noreturn]] void Refuse(const QString& why) const;
};

struct TextDocument {
  QString format;
  QVector<TextRecord> records;
  // How the file read was written (encoding, line ends, comments); a new document's default.
  // FormatTextDocument writes the records in it.
  DocumentTextLayout layout;

  TextRecord& Add(const QString& kind);
  QVector<const TextRecord*> OfKind(const QString& kind) const;
};

QByteArray FormatTextDocument(const TextDocument& doc);

// The bytes of a document's file written record by record, the same bytes FormatTextDocument
// writes, without a document that holds every record: for a layout written straight (UTF-8 without
// notes; any other goes through FormatTextDocument). A server whose large document is saved often
// keeps the lines of records that did not change since its last save (LinesSince) and hands them
// back (AddLines) instead of making those records anew.
class TextDocumentBytes {
 public:
  static bool WritesStraight(const DocumentTextLayout& layout);
  // expectedSize: room made at once (a document saved before is near its last size), so that the
  // bytes are not moved each time the buffer fills. room: a buffer no longer needed (the bytes of
  // an earlier save) whose memory is written again instead of new memory.
  TextDocumentBytes(const QString& format, const DocumentTextLayout& layout,
                    qsizetype expectedSize = 0, QByteArray room = QByteArray());
  void Add(const TextRecord& r);
  // Whole record lines, each with its line end, made by a writer of the same layout.
  void AddLines(QByteArrayView lines);
  // Where the next line begins; the lines written since a position, to hand back later.
  qsizetype Size() const { return used_; }
  QByteArray LinesSince(qsizetype from) const;
  // The file's bytes; the writer is empty afterwards.
  QByteArray Finish();

 private:
  void Append(const char* bytes, qsizetype n);
  void Append(const QByteArray& bytes) { Append(bytes.constData(), bytes.size()); }
  void AppendEscaped(QStringView value);
  char* Room(qsizetype n);
  QByteArray lineEnd_;
  bool lastLineEnds_;
  QByteArray bytes_;
  qsizetype used_ = 0;
};
// Nothing when the bytes break the rules or name another format; *error then says where and why
// ("line 7: field without '='").
std::optional<TextDocument> ParseTextDocument(const QByteArray& bytes, const QString& format,
                                              QString* error = nullptr);
// Nothing for a missing, unreadable or unparsable file; *error then names the file (and line).
std::optional<TextDocument> ReadTextDocument(const QString& path, const QString& format,
                                             QString* error = nullptr);
// The records of the file at the path handed one by one to `take`, in file order, without a
// document that holds them all (a large design's records took many times its file); the file's
// layout into *layout. False, with *error as ReadTextDocument sets it, when the file cannot be
// read or is no document of the format: the records taken until then are then no document.
bool ReadTextRecords(const QString& path, const QString& format,
                     const std::function<void(TextRecord&&)>& take, DocumentTextLayout* layout,
                     QString* error = nullptr);
// The description of a record's error in a file: "PATH, line 7: ...".
QString FileErrorText(const QString& path, const TextDocumentError& e);
// Writes the document at the path, losing nothing on failure (see SaveFileKeepingOld).
bool WriteTextDocument(const QString& path, const TextDocument& doc, QString* error = nullptr,
                       const std::function<bool()>& writeFails = {});

// True when the file at the path holds exactly the bytes (a missing or unreadable file does not).
bool FileHolds(const QString& path, const QByteArray& bytes);

// Replaces a file's bytes in one step, so that the old file stays whole until the new one is: the
// checked write of platform/file_write.h. Refused before anything is written when the old file is
// write-protected or cannot be deleted (held open by a program). False, with a description, on
// failure. writeFails, asked just before the write, lets a server fail the write on demand.
bool SaveFileKeepingOld(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                        const std::function<bool()>& writeFails = {});

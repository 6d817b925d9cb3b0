#pragma once
// The readable text file in which a stand-in server keeps a document. The first line names the
// format ("velmora-standin FORMAT"); every further line is one record: a kind, then fields
// "key=value", all separated by tabs. Values escape backslash, tab, CR and LF as \\ \t \r \n.
// Numbers are written in the C locale with full precision. Empty lines are allowed.
//
// A file that is missing, names another format or breaks these rules does not count as a
// document: the reader gives nothing, exactly as for a missing file.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/file_set_aside.h"

// A record lacks a field its reader needs, or the field does not read as its type.
class TextDocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TextRecord {
  QString kind;
  QVector<std::pair<QString, QString>> fields;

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
  // Readers throw TextDocumentError when the field is missing or not of the type.
  QString Text(const QString& key) const;
  double Number(const QString& key) const;
  int Integer(const QString& key) const;
  bool Flag(const QString& key) const;
  QVector<double> Numbers(const QString& key) const;
  // Readers with a fallback for a missing field (a present field must still read).
  QString TextOr(const QString& key, const QString& fallback) const;
  double NumberOr(const QString& key, double fallback) const;
  bool FlagOr(const QString& key, bool fallback) const;
};

struct TextDocument {
  QString format;
  QVector<TextRecord> records;

  TextRecord& Add(const QString& kind);
  QVector<const TextRecord*> OfKind(const QString& kind) const;
};

QByteArray FormatTextDocument(const TextDocument& doc);
// Nothing when the bytes break the rules or name another format.
std::optional<TextDocument> ParseTextDocument(const QByteArray& bytes, const QString& format);
// Nothing for a missing, unreadable or unparsable file.
std::optional<TextDocument> ReadTextDocument(const QString& path, const QString& format);
// Writes the document at the path, losing nothing on failure (see SaveFileKeepingOld).
bool WriteTextDocument(const QString& path, const TextDocument& doc, QString* error = nullptr,
                       const std::function<bool()>& writeFails = {});

// Writes bytes to a file: the old file is moved aside, the new one written, then the old one
// deleted; when anything fails the old file is put back. False, with a description, on failure.
// writeFails, asked once the old file is out of the way, lets a server fail the write on demand.
bool SaveFileKeepingOld(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                        const std::function<bool()>& writeFails = {});

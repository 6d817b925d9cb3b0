#pragma once
// The per-user settings file: "<config folder>/<app>/<app>.ini", one "[section]" a block, one
// "key=value" a line. People edit it by hand, and earlier versions of the program wrote it
// through QSettings, so the store reads both and keeps the file whole:
//
// - Reading: UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark dropped, also when
//   the rest is Windows-1251), else Windows-1251; UTF-16 or UTF-32 with its byte-order mark (as
//   an editor saves "Unicode"), whose file is written back in its own encoding; CR LF, LF or CR
//   line ends. A file of another encoding (one holding NUL bytes without a mark, a damaged UTF-16
//   one) cannot be read and is never written into. Lines whose first
//   non-blank character is ";" or "#" are comments; a line without "=" outside a section header
//   is passed over. Blanks and tabs around keys and values are not part of them. A value is its
//   text as written
//   (`LibriaryPath0=C:\Lib\Models`, `LastThickness0=1,5`, `a;b` - there are no comments after a
//   value); QSettings' forms are undone where they cannot be a text written by hand: a value
//   wholly in double quotes is the text inside, its escapes ("\\", "\"", "\t", "\x1f" ...) undone
//   when every backslash begins one; unquoted, when every backslash stands in a pair "\\" or
//   "\"" (as QSettings writes a backslash and a quote) each pair is one character, and any other
//   backslash is text ("C:\new\test" is a folder, not a line break and a tab). A leading "@@" is
//   one "@". Keys and section names undo QSettings' "%XX", "%UXXXX" escapes. The last line of a
//   key in a section counts (as QSettings read it).
// - Writing one key changes that key's last line (keeping what stands before its value; a line
//   that already reads as the value stays as it is) or adds one line after the section's last
//   key, with that key's line end (or a new section at the end); every other byte of the file
//   stays, the encoding, the byte-order mark and the line ends included. A file that is UTF-8
//   but for bytes in the line being changed stays UTF-8. A value the encoding cannot hold turns
//   the file to UTF-8 (every line's text kept). A value is written as QSettings wrote it, so that
//   earlier versions read it too, in quotes whenever it holds more than "\\" and "\"" escapes. The
//   file is replaced atomically under the lock file QSettings takes.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringConverter>
#include <functional>
#include <optional>

#include "platform/platform.h"

// How a settings file is encoded apart from its text: UTF-16 or UTF-32 with a byte-order mark
// (wide), or 8-bit (UTF-8 or Windows-1251, which the reader tells by the bytes themselves).
struct IniFileEncoding {
  bool wide = false;
  QStringConverter::Encoding encoding = QStringConverter::Utf8;
};
// The bytes the reader and the writer work on: the file's own for an 8-bit file, its text in
// UTF-8 for a wide one; nothing, with *reason, for a file of an encoding the store does not read.
std::optional<QByteArray> IniFileText(const QByteArray& bytes, IniFileEncoding* encoding,
                                      QString* reason = nullptr);
// The file's bytes for the text the writer made, in the file's own encoding.
QByteArray IniFileBytes(const QByteArray& text, const IniFileEncoding& encoding);

class IniSettingsStore : public ISettingsStore {
 public:
  // configFolder: the folder of the per-user configuration; empty: the system's own.
  explicit IniSettingsStore(QString configFolder = QString());

  std::optional<QString> Get(const QString& app, const QString& section,
                             const QString& key) override;
  FileWriteResult Save(const QString& app, const QString& section, const QString& key,
                       const QString& value) override;
  FileWriteResult DeleteKey(const QString& app, const QString& section,
                            const QString& key) override;
  FileWriteResult DeleteAll(const QString& app) override;
  QString Location(const QString& app) override;
  QString WhyUnreadable(const QString& app) override;
  // While reading, the file's keys are held as read (and as this store wrote them since).
  void BeginReading(const QString& app) override;
  void EndReading() override;

 protected:
  // The file's bytes; empty when it is missing, nothing when it exists and cannot be read (and
  // then *reason, when given, says why).
  virtual std::optional<QByteArray> ReadFile(const QString& path, QString* reason);

 private:
  // The file's text as the reader takes it (IniFileText), and how the file is encoded.
  std::optional<QByteArray> ReadText(const QString& path, IniFileEncoding* encoding,
                                     QString* reason);
  // Reads the file, changes its bytes and replaces it; fails, saying why, when it could not be
  // read or written. What was written is held while reading.
  FileWriteResult Change(const QString& path,
                         const std::function<QByteArray(const QByteArray&)>& change);
  void Hold(const QByteArray& bytes);

  QString folder_;
  // The keys of the application being read, by section and key; its nesting depth.
  struct Held {
    QString app;
    std::optional<QHash<QString, QHash<QString, QString>>> keys;  // nothing: not read yet
  };
  std::optional<Held> held_;
  int reading_ = 0;
};

// The value of a key in a section of the file's bytes, or nothing when the key is missing. Only
// that value is decoded: reading takes the file's bytes and twice the value's length.
std::optional<QString> ReadIniValue(const QByteArray& bytes, const QString& section,
                                    const QString& key);
// The bytes with the key set to the value (see above).
QByteArray WriteIniValue(const QByteArray& bytes, const QString& section, const QString& key,
                         const QString& value);
// The bytes without any line of the key in the section.
QByteArray RemoveIniKey(const QByteArray& bytes, const QString& section, const QString& key);

// One entry of the file as the store reads it (for checks over a whole file).
struct IniEntry {
  QString section;
  QString key;
  QString value;
};
// Every key line in file order (earlier lines of a key included).
QVector<IniEntry> ReadIniEntries(const QByteArray& bytes);

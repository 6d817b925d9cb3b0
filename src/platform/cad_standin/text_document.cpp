#include "platform/cad_standin/text_document.h"

#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

#include "platform/file_write.h"
#include "platform/text_excerpt.h"

namespace {

const char kMagic[] = "velmora-standin";

// What the file holds for a character: backslash, tab, CR and LF as a backslash and this letter;
// 0 for any other character, which stands as it is. A value's last blank is written as "\s" as
// well (blanks at a line's end are an editor's, so it is written so that it stays).
char EscapeLetter(char16_t c) {
  switch (c) {
    case '\\':
      return '\\';
    case '\t':
      return 't';
    case '\r':
      return 'r';
    case '\n':
      return 'n';
    default:
      return 0;
  }
}

bool EndsInBlank(QStringView value) { return !value.isEmpty() && value.back() == u' '; }

// Appends the value as the file holds it.
void AppendEscaped(QString& out, QStringView value) {
  for (const QChar c : value) {
    if (const char letter = EscapeLetter(c.unicode())) {
      out += u'\\';
      out += QLatin1Char(letter);
    } else {
      out += c;
    }
  }
  if (EndsInBlank(value)) out.replace(out.size() - 1, 1, QLatin1String("\\s"));
}

// A record's line as the file holds it.
QString RecordLine(const TextRecord& r) {
  QString line;
  AppendEscaped(line, r.kind);
  for (const auto& [k, v] : r.fields) {
    line += u'\t';
    AppendEscaped(line, k);
    line += u'=';
    AppendEscaped(line, v);
  }
  return line;
}

// Whether the text is the writer's escape of a value that is a drive or a backslash and a name,
// and a last blank ("C: " as "C:\s", "\x " as "\\x\s"). It begins as a Windows path does and is
// taken for the writer's, so that such a value reads back as saved: a path naming an item "s"
// right below a drive or a server would read as that value.
bool IsBlankAfterPathRoot(const QString& text) {
  const qsizetype n = text.size();
  if (!text.endsWith(QLatin1String("\\s"))) return false;
  if (n == 4 && text[1] == u':') return true;
  return text.startsWith(QLatin1String("\\\\")) && text.indexOf(u'\\', 2) == n - 2;
}

// The text of an escaped value. A backslash that escapes nothing the writer escapes is a
// person's (a folder in a path): then the whole value is taken as it stands, as is a value
// written as a Windows path.
QString Unescape(const QString& text) {
  if (!text.contains(u'\\') || (IsHandWrittenWindowsPath(text) && !IsBlankAfterPathRoot(text)))
    return text;
  QString out;
  out.reserve(text.size());
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c != u'\\') {
      out += c;
      continue;
    }
    if (i + 1 >= n) return text;
    switch (text[++i].unicode()) {
      case '\\':
        out += u'\\';
        break;
      case 't':
        out += u'\t';
        break;
      case 'r':
        out += u'\r';
        break;
      case 'n':
        out += u'\n';
        break;
      case 's':
        // Only the writer's last blank; anywhere else it is a path's "\s...".
        if (i + 1 != n) return text;
        out += u' ';
        break;
      default:
        return text;
    }
  }
  return out;
}

QString NumberText(double v) { return QString::number(v, 'g', 17); }

QString LineText(int line) { return QStringLiteral("line %1: ").arg(line); }

[[noreturn]] void Missing(const TextRecord& r, const QString& key, const char* what) {
  r.Refuse(key + u' ' + QLatin1String(what));
}

const QString* Find(const TextRecord& r, const QString& key) {
  for (const auto& [k, v] : r.fields)
    if (k == key) return &v;
  return nullptr;
}

double ReadNumber(const TextRecord& r, const QString& key, const QString& text) {
  bool ok = false;
  const double v = text.toDouble(&ok);
  // No document holds an infinite length or a NaN; taken, either would reach integer conversions.
  // A number too large for a double ("1e400") reads as an infinite one, not ok.
  if (!ok && std::isinf(v)) Missing(r, key, "is out of range");
  if (!ok || !std::isfinite(v)) Missing(r, key, "is not a number");
  return v;
}

// The number as a whole one, its fraction dropped; refused outside [low, high] before the
// conversion, whose result would be undefined.
qint64 ReadWhole(const TextRecord& r, const QString& key, const QString& text, qint64 low,
                 qint64 high) {
  const double v = std::trunc(ReadNumber(r, key, text));
  if (v < static_cast<double>(low) || v > static_cast<double>(high))
    Missing(r, key, "is out of range");
  return static_cast<qint64>(v);
}

bool ReadFlag(const TextRecord& r, const QString& key, const QString& text) {
  if (text == "1") return true;
  if (text == "0") return false;
  Missing(r, key, "is not 0 or 1");
}

}  // namespace

TextRecord& TextRecord::Set(const QString& key, const QString& value) {
  for (auto& [k, v] : fields) {
    if (k == key) {
      v = value;
      return *this;
    }
  }
  fields.push_back({key, value});
  return *this;
}

TextRecord& TextRecord::Set(const QString& key, double value) {
  return Set(key, NumberText(value));
}
TextRecord& TextRecord::Set(const QString& key, int value) {
  return Set(key, QString::number(value));
}
TextRecord& TextRecord::Set(const QString& key, bool value) {
  return Set(key, QString(value ? "1" : "0"));
}

TextRecord& TextRecord::SetNumbers(const QString& key, const QVector<double>& values) {
  QString text;
  for (const double v : values) {
    if (!text.isEmpty()) text += u' ';
    text += NumberText(v);
  }
  return Set(key, text);
}

bool TextRecord::Has(const QString& key) const { return Find(*this, key) != nullptr; }

QString TextRecord::Text(const QString& key) const {
  const QString* v = Find(*this, key);
  if (!v) Missing(*this, key, "is missing");
  return *v;
}

double TextRecord::Number(const QString& key) const { return ReadNumber(*this, key, Text(key)); }

int TextRecord::Integer(const QString& key) const {
  bool ok = false;
  const int v = Text(key).toInt(&ok);
  if (!ok) Missing(*this, key, "is not a whole number");
  return v;
}

bool TextRecord::Flag(const QString& key) const { return ReadFlag(*this, key, Text(key)); }

QVector<double> TextRecord::Numbers(const QString& key) const {
  QVector<double> values;
  const QString text = Text(key);
  for (const QString& part : text.split(' ', Qt::SkipEmptyParts))
    values.push_back(ReadNumber(*this, key, part));
  return values;
}

QVector<double> TextRecord::Numbers(const QString& key, int count) const {
  QVector<double> values = Numbers(key);
  if (values.size() != count)
    Refuse(QStringLiteral("%1 has %2 numbers, not %3").arg(key).arg(values.size()).arg(count));
  return values;
}

QVector<double> TextRecord::NumberGroups(const QString& key, int group) const {
  QVector<double> values = Numbers(key);
  if (values.size() % group != 0)
    Refuse(QStringLiteral("%1 has %2 numbers, not a multiple of %3")
               .arg(key)
               .arg(values.size())
               .arg(group));
  return values;
}

void TextRecord::Refuse(const QString& why) const {
  throw TextDocumentError(
      ((line > 0 ? LineText(line) : QString()) + TextExcerpt(kind) + QStringLiteral(": ") + why)
          .toStdString());
}

QVector<int> TextRecord::Integers(const QString& key) const {
  QVector<int> values;
  for (const QString& part : Text(key).split(u' ', Qt::SkipEmptyParts)) {
    bool ok = false;
    values.push_back(part.toInt(&ok));
    if (!ok) Missing(*this, key, "is not a list of whole numbers");
  }
  return values;
}

qint32 TextRecord::WholeOr(const QString& key, qint32 fallback, qint32 low, qint32 high) const {
  const QString* v = Find(*this, key);
  return v ? static_cast<qint32>(ReadWhole(*this, key, *v, low, high)) : fallback;
}

qint32 TextRecord::ExactWholeOr(const QString& key, qint32 fallback, qint32 low,
                                qint32 high) const {
  const QString* v = Find(*this, key);
  if (!v) return fallback;
  const double n = ReadNumber(*this, key, *v);
  if (n != std::trunc(n)) Missing(*this, key, "is not a whole number");
  return static_cast<qint32>(ReadWhole(*this, key, *v, low, high));
}

qint32 TextRecord::WholeIn(const QString& key, double value, qint32 low, qint32 high) const {
  const double v = std::trunc(value);
  if (!(v >= low && v <= high)) Missing(*this, key, "is out of range");
  return static_cast<qint32>(v);
}

QString TextRecord::TextOr(const QString& key, const QString& fallback) const {
  const QString* v = Find(*this, key);
  return v ? *v : fallback;
}

double TextRecord::NumberOr(const QString& key, double fallback) const {
  const QString* v = Find(*this, key);
  return v ? ReadNumber(*this, key, *v) : fallback;
}

bool TextRecord::FlagOr(const QString& key, bool fallback) const {
  const QString* v = Find(*this, key);
  return v ? ReadFlag(*this, key, *v) : fallback;
}

TextRecord& TextDocument::Add(const QString& kind) {
  records.push_back(TextRecord(kind));
  return records.back();
}

QVector<const TextRecord*> TextDocument::OfKind(const QString& kind) const {
  QVector<const TextRecord*> found;
  for (const TextRecord& r : records)
    if (r.kind == kind) found.push_back(&r);
  return found;
}

bool TextDocumentBytes::WritesStraight(const DocumentTextLayout& layout) {
  return layout.notes.isEmpty() && !layout.windows1251;
}

TextDocumentBytes::TextDocumentBytes(const QString& format, const DocumentTextLayout& layout,
                                     qsizetype expectedSize, QByteArray room)
    : lineEnd_(layout.lineEnd.toUtf8()),
      lastLineEnds_(layout.lastLineEnds),
      bytes_(std::move(room)) {
  // Emptied first, so that growing it moves none of its old bytes.
  bytes_.truncate(0);
  bytes_.resize(std::max(expectedSize, bytes_.capacity()));
  if (layout.byteOrderMark) Append("\xEF\xBB\xBF", 3);
  Append(QStringLiteral("%1 %2").arg(QLatin1String(kMagic), format).toUtf8());
  Append(lineEnd_);
}

void TextDocumentBytes::Add(const TextRecord& r) {
  AppendEscaped(r.kind);
  for (const auto& [k, v] : r.fields) {
    Append("\t", 1);
    AppendEscaped(k);
    Append("=", 1);
    AppendEscaped(v);
  }
  Append(lineEnd_);
}

void TextDocumentBytes::AddLines(QByteArrayView lines) { Append(lines.data(), lines.size()); }

QByteArray TextDocumentBytes::LinesSince(qsizetype from) const {
  return QByteArray(bytes_.constData() + from, used_ - from);
}

QByteArray TextDocumentBytes::Finish() {
  if (!lastLineEnds_) used_ -= lineEnd_.size();
  bytes_.truncate(used_);
  used_ = 0;
  return std::move(bytes_);
}

void TextDocumentBytes::Append(const char* bytes, qsizetype n) {
  std::memcpy(Room(n), bytes, static_cast<size_t>(n));
  used_ += n;
}

void TextDocumentBytes::AppendEscaped(QStringView value) {
  // At most 3 bytes a character (4 a surrogate pair), 2 an escape, and a last blank's 1 more.
  char* const to = Room(3 * value.size() + 1);
  char* at = to;
  const QChar* c = value.data();
  const QChar* const end = c + value.size();
  for (; c != end; ++c) {
    const char16_t u = c->unicode();
    if (u < 0x80) {
      if (const char letter = EscapeLetter(u)) {
        *at++ = '\\', *at++ = letter;
      } else {
        *at++ = static_cast<char>(u);
      }
    } else if (u < 0x800) {
      *at++ = static_cast<char>(0xC0 | (u >> 6));
      *at++ = static_cast<char>(0x80 | (u & 0x3F));
    } else if (!QChar::isSurrogate(u)) {
      *at++ = static_cast<char>(0xE0 | (u >> 12));
      *at++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      *at++ = static_cast<char>(0x80 | (u & 0x3F));
    } else if (QChar::isHighSurrogate(u) && c + 1 != end && c[1].isLowSurrogate()) {
      const char32_t code = QChar::surrogateToUcs4(u, (++c)->unicode());
      *at++ = static_cast<char>(0xF0 | (code >> 18));
      *at++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      *at++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      *at++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
      *at++ = '?';
    }
  }
  if (EndsInBlank(value)) at[-1] = '\\', *at++ = 's';
  used_ += at - to;
}

char* TextDocumentBytes::Room(qsizetype n) {
  if (used_ + n > bytes_.size()) bytes_.resize(std::max(2 * bytes_.size(), used_ + n + 4096));
  return bytes_.data() + used_;
}

QByteArray FormatTextDocument(const TextDocument& doc) {
  const DocumentTextLayout& layout = doc.layout;
  // Comments to keep in their places, or a code page: the lines go through the layout's writer.
  if (!TextDocumentBytes::WritesStraight(layout)) {
    QStringList lines;
    lines.reserve(doc.records.size() + 1);
    lines.push_back(QStringLiteral("%1 %2").arg(QLatin1String(kMagic), doc.format));
    for (const TextRecord& r : doc.records) lines.push_back(RecordLine(r));
    return JoinDocumentText(layout, lines);
  }
  TextDocumentBytes out(doc.format, layout);
  for (const TextRecord& r : doc.records) out.Add(r);
  return out.Finish();
}

namespace {

// The records of a split file, handed one by one to `take` in file order; the line of each goes
// once its record is made. False, with *error set, when the lines break the rules or name
// another format: the records handed out until then are then no document.
bool ParseRecords(DocumentText& text, const QString& format,
                  const std::function<void(TextRecord&&)>& take, QString* error) {
  auto refuse = [&](int line, const QString& why) {
    if (error) *error = (line > 0 ? LineText(line) : QString()) + why;
    return false;
  };
  if (text.records.isEmpty()) return refuse(0, QStringLiteral("the file is empty"));
  const DocumentLine& head = text.records.front();
  const QStringList magic =
      head.text.split(QRegularExpression(QStringLiteral("[ \t]+")), Qt::SkipEmptyParts);
  if (magic.size() != 2 || magic[0] != QLatin1String(kMagic))
    return refuse(head.number, QStringLiteral("no stand-in document"));
  if (magic[1] != format)
    return refuse(head.number,
                  QStringLiteral("a %1 document, not %2").arg(TextExcerpt(magic[1]), format));
  for (qsizetype i = 1; i < text.records.size(); ++i) {
    DocumentLine& line = text.records[i];
    // Blanks before the kind and tabs between fields are an editor's too.
    QStringList parts = std::exchange(line.text, QString()).split(u'\t');
    while (!parts.isEmpty() && parts.front().trimmed().isEmpty()) parts.removeFirst();
    if (parts.isEmpty()) continue;
    // A kind is a word: a field in its place means the kind is missing.
    if (parts.front().contains(u'='))
      return refuse(line.number,
                    QStringLiteral("record without kind: ") + TextExcerpt(parts.front()));
    TextRecord record(Unescape(parts.front().trimmed()));
    record.line = line.number;
    for (qsizetype p = 1; p < parts.size(); ++p) {
      const QString& part = parts[p];
      if (part.trimmed().isEmpty()) continue;
      const qsizetype eq = part.indexOf(u'=');
      if (eq < 0 || part.left(eq).trimmed().isEmpty())
        return refuse(line.number, QStringLiteral("field without \"=\": ") + TextExcerpt(part));
      record.fields.push_back({Unescape(part.left(eq).trimmed()), Unescape(part.mid(eq + 1))});
    }
    take(std::move(record));
  }
  return true;
}

// The bytes of the file at the path, read whole; nothing (with *error set) when they cannot be.
std::optional<QByteArray> ReadFileBytes(const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = path + QStringLiteral(": ") + file.errorString();
    return std::nullopt;
  }
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    if (error) *error = path + QStringLiteral(": ") + file.errorString();
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

std::optional<TextDocument> ParseTextDocument(const QByteArray& bytes, const QString& format,
                                              QString* error) {
  DocumentText text = SplitDocumentText(bytes);
  TextDocument doc;
  doc.format = format;
  doc.records.reserve(std::max<qsizetype>(text.records.size() - 1, 0));
  if (!ParseRecords(
          text, format, [&doc](TextRecord&& r) { doc.records.push_back(std::move(r)); }, error))
    return std::nullopt;
  doc.layout = std::move(text.layout);
  return doc;
}

std::optional<TextDocument> ReadTextDocument(const QString& path, const QString& format,
                                             QString* error) {
  const std::optional<QByteArray> bytes = ReadFileBytes(path, error);
  if (!bytes) return std::nullopt;
  QString why;
  std::optional<TextDocument> doc = ParseTextDocument(*bytes, format, &why);
  if (!doc && error) *error = path + QStringLiteral(", ") + why;
  return doc;
}

bool ReadTextRecords(const QString& path, const QString& format,
                     const std::function<void(TextRecord&&)>& take, DocumentTextLayout* layout,
                     QString* error) {
  DocumentText text;
  {
    // The bytes go once split into lines.
    const std::optional<QByteArray> bytes = ReadFileBytes(path, error);
    if (!bytes) return false;
    text = SplitDocumentText(*bytes);
  }
  QString why;
  if (!ParseRecords(text, format, take, &why)) {
    if (error) *error = path + QStringLiteral(", ") + why;
    return false;
  }
  if (layout) *layout = std::move(text.layout);
  return true;
}

QString FileErrorText(const QString& path, const TextDocumentError& e) {
  return path + QStringLiteral(", ") + QString::fromStdString(e.what());
}

bool FileHolds(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() != bytes.size()) return false;
  return file.readAll() == bytes;
}

bool WriteTextDocument(const QString& path, const TextDocument& doc, QString* error,
                       const std::function<bool()>& writeFails) {
  return SaveFileKeepingOld(path, FormatTextDocument(doc), error, writeFails);
}

bool SaveFileKeepingOld(const QString& path, const QByteArray& bytes, QString* error,
                        const std::function<bool()>& writeFails) {
  auto report = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  // A write-protected file cannot be replaced, as on Windows (whoever runs the program), nor one
  // held open by another program.
  const QString inTheWay = WhyFileCannotBeReplaced(path);
  if (!inTheWay.isEmpty()) return report(inTheWay);
  // A server told to fail the write says what a failed write says.
  if (writeFails && writeFails()) return report(SystemReason(EIO));
  // The new content goes beside the old file and takes its place in one step once it is whole:
  // a save cut short leaves the old file as it was, never a part of the new one.
  const FileWriteResult written = ReplaceFileContent(path, bytes);
  if (!written) return report(written.reason);
  return true;
}

#include "platform/cad_standin/text_document.h"

#include <QFile>
#include <QList>

namespace {

const char kMagic[] = "velmora-standin";

QString Escape(const QString& value) {
  QString out;
  out.reserve(value.size());
  for (const QChar c : value) {
    switch (c.unicode()) {
      case '\\':
        out += QStringLiteral("\\\\");
        break;
      case '\t':
        out += QStringLiteral("\\t");
        break;
      case '\r':
        out += QStringLiteral("\\r");
        break;
      case '\n':
        out += QStringLiteral("\\n");
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::optional<QString> Unescape(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i >= text.size()) return std::nullopt;
    switch (text[i].unicode()) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case 'n':
        out += '\n';
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

QString NumberText(double v) { return QString::number(v, 'g', 17); }

[[noreturn]] void Missing(const TextRecord& r, const QString& key, const char* what) {
  throw TextDocumentError(QStringLiteral("%1: %2 %3").arg(r.kind, key, what).toStdString());
}

const QString* Find(const TextRecord& r, const QString& key) {
  for (const auto& [k, v] : r.fields)
    if (k == key) return &v;
  return nullptr;
}

double ReadNumber(const TextRecord& r, const QString& key, const QString& text) {
  bool ok = false;
  const double v = text.toDouble(&ok);
  if (!ok) Missing(r, key, "is not a number");
  return v;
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
  QStringList parts;
  for (double v : values) parts << NumberText(v);
  return Set(key, parts.join(' '));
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

QByteArray FormatTextDocument(const TextDocument& doc) {
  QString text = QStringLiteral("%1 %2\n").arg(kMagic, doc.format);
  for (const TextRecord& r : doc.records) {
    text += Escape(r.kind);
    for (const auto& [k, v] : r.fields) text += '\t' + Escape(k) + '=' + Escape(v);
    text += '\n';
  }
  return text.toUtf8();
}

std::optional<TextDocument> ParseTextDocument(const QByteArray& bytes, const QString& format) {
  const QString text = QString::fromUtf8(bytes);
  if (text.toUtf8() != bytes) return std::nullopt;  // not UTF-8: not one of ours
  QStringList lines = text.split('\n');
  if (lines.isEmpty() || lines.front().trimmed() != QStringLiteral("%1 %2").arg(kMagic, format))
    return std::nullopt;
  TextDocument doc;
  doc.format = format;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    QString line = lines[i];
    if (line.endsWith('\r')) line.chop(1);
    if (line.isEmpty()) continue;
    const QStringList parts = line.split('\t');
    const auto kind = Unescape(parts.front());
    if (!kind || kind->isEmpty()) return std::nullopt;
    TextRecord record(*kind);
    for (qsizetype p = 1; p < parts.size(); ++p) {
      const qsizetype eq = parts[p].indexOf('=');
      if (eq <= 0) return std::nullopt;
      const auto key = Unescape(parts[p].left(eq));
      const auto value = Unescape(parts[p].mid(eq + 1));
      if (!key || !value) return std::nullopt;
      record.fields.push_back({*key, *value});
    }
    doc.records.push_back(std::move(record));
  }
  return doc;
}

std::optional<TextDocument> ReadTextDocument(const QString& path, const QString& format) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return ParseTextDocument(file.readAll(), format);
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
  FileSetAside old;
  if (!old.MoveAside(path)) return report(QStringLiteral("the old file cannot be removed"));
  // From here on a failure leaves no half-written file: the old one, or nothing, is at the path.
  auto fail = [&](const QString& why) {
    if (old.asidePath().isEmpty()) QFile::remove(path);
    old.PutBack();
    return report(why);
  };
  if (writeFails && writeFails()) return fail(QStringLiteral("the file cannot be written"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return fail(file.errorString());
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    const QString why = file.errorString();
    file.close();
    return fail(why);
  }
  file.close();
  old.Discard();
  return true;
}

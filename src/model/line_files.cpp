#include "model/line_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "platform/platform.h"
#include "shell/text_helpers.h"
#include "shell/vb.h"

namespace {

bool IsSeparator(QChar c) { return c == '\\' || c == '/'; }

// The on-disk name of a file in the folder whose name equals `name` without regard to case.
QString FindFileNoCase(const QString& folder, const QString& name) {
  QDir dir(folder);
  if (!dir.exists()) return QString();
  const QStringList all = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QString& entry : all)
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
  return QString();
}

QString FindSubfolderNoCase(const QString& folder, const QString& name) {
  QDir dir(folder);
  if (!dir.exists()) return QString();
  const QStringList all = dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QString& entry : all)
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
  return QString();
}

}  // namespace

namespace {

// Runs of blanks become one blank, then one blank goes from each end: the characters are moved
// down in place; returns the view of what is left.
QStringView CollapseInPlace(QChar* s, qsizetype n) {
  qsizetype k = 0;
  for (qsizetype i = 0; i < n; ++i)
    if (s[i] != u' ' || k == 0 || s[k - 1] != u' ') s[k++] = s[i];
  qsizetype from = 0;
  if (k > 0 && s[0] == u' ') from = 1;
  if (k > from && s[k - 1] == u' ') --k;
  return QStringView(s + from, k - from);
}

}  // namespace

FileLines::FileLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error(QStringLiteral("Не удалось открыть файл %1")
                                 .arg(QDir::toNativeSeparators(path))
                                 .toStdString());
  bytes_ = file.readAll();
  const char* p = bytes_.constData();
  const qsizetype n = bytes_.size();
  ascii_ = IsAsciiBytes(QByteArrayView(p, n));
  encoding_ = ascii_ || IsValidUtf8(bytes_) ? TextEncoding::Utf8 : TextEncoding::Windows1251;
  qsizetype start = 0;
  if (encoding_ == TextEncoding::Utf8 && bytes_.startsWith("\xEF\xBB\xBF")) start = 3;
  if (start >= n) return;
  const char* end = p + n;
  // The next CR and the next LF at or after `at` (end when there is none): each is searched for
  // again only once the reading has passed it, so a file that uses only one of them is still
  // read in one pass.
  const char* cr = nullptr;
  const char* lf = nullptr;
  auto next = [end](const char* at, const char*& cached, char c) {
    if (cached == nullptr || (cached < at && cached != end)) {
      const void* found = std::memchr(at, c, static_cast<size_t>(end - at));
      cached = found ? static_cast<const char*>(found) : end;
    }
    return cached;
  };
  for (const char* at = p + start; at < end;) {
    const char* eol = std::min(next(at, cr, '\r'), next(at, lf, '\n'));
    starts_.push_back(start);
    ends_.push_back(eol - p);
    if (eol == end) break;
    at = eol + 1;
    if (*eol == '\r' && at < end && *at == '\n') ++at;
    start = at - p;
  }
}

bool FileLines::IsAscii(qsizetype i) const {
  if (ascii_) return true;
  const QByteArrayView b = Bytes(i);
  return IsAsciiBytes(b);
}

QStringView FileLines::Text(qsizetype i, QString& buffer) const {
  const QByteArrayView b = Bytes(i);
  const qsizetype n = b.size();
  if (buffer.size() < n) buffer.resize(n);
  QChar* out = buffer.data();
  qsizetype len = n;
  if (IsAscii(i)) {
    const char* in = b.data();
    for (qsizetype k = 0; k < n; ++k) out[k] = QChar(static_cast<char16_t>(in[k]));
    // Most lines have no run of blanks: only a blank at either end then goes.
    if (std::string_view(in, static_cast<size_t>(n)).find("  ") == std::string_view::npos) {
      const qsizetype from = n > 0 && in[0] == ' ' ? 1 : 0;
      const qsizetype to = n > from && in[n - 1] == ' ' ? n - 1 : n;
      return QStringView(out + from, to - from);
    }
  } else if (encoding_ == TextEncoding::Utf8) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    if (buffer.size() < decoder.requiredSpace(n)) {
      buffer.resize(decoder.requiredSpace(n));
      out = buffer.data();
    }
    len = decoder.appendToBuffer(out, b) - out;
  } else {
    DecodeWindows1251Into(b, out);
  }
  return CollapseInPlace(out, len);
}

QStringList ReadFileLines(const QString& path, TextEncoding* encoding) {
  const FileLines file(path);
  if (encoding) *encoding = file.encoding();
  QStringList lines;
  lines.reserve(file.size());
  QString buffer;
  for (qsizetype i = 0; i < file.size(); ++i) lines.push_back(file.Text(i, buffer).toString());
  return lines;
}

FileWriteResult WriteFileLines(const QString& path, const QStringList& lines,
                               TextEncoding encoding) {
  QString text;
  for (const QString& line : lines) {
    text += line;
    text += QStringLiteral("\r\n");
  }
  return ReplaceFileContent(path, EncodeText(text, encoding));
}

QString FileNameFromPath(const QString& path) {
  for (qsizetype i = path.size() - 1; i >= 0; --i)
    if (IsSeparator(path.at(i))) return path.mid(i + 1);
  return path;
}

QString FileBaseName(const QString& path) {
  QString name = FileNameFromPath(path);
  if (!name.contains('.'))
    throw std::invalid_argument(
        QStringLiteral("Имя файла без расширения: %1").arg(name).toStdString());
  // A numbered version ("name.ext.3") loses its number first.
  if (Like(name, QStringLiteral("*?*.*?*.*#"))) name = name.left(name.lastIndexOf('.'));
  return name.left(name.lastIndexOf('.'));
}

QString NormalizeFolder(const QString& path) {
  QString s = path;
  bool onlySeparators = true;
  for (QChar c : s) onlySeparators = onlySeparators && IsSeparator(c);
  if (onlySeparators) return QString();
  while (s.endsWith('\\')) s.chop(1);
  while (s.endsWith('/')) s.chop(1);
  if (s.endsWith('\\')) s += '\\';
  return s;
}

bool FontIsInstalled(const QString& fontName) {
  return FontIsInstalled(Platform().fonts->InstalledFamilies(), fontName);
}

bool FontIsInstalled(const QStringList& families, const QString& fontName) {
  for (const QString& family : families)
    if (family.compare(fontName, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QStringList ReadHarvelFilesList(const QString& programFolder) {
  const QString data = FindSubfolderNoCase(programFolder, QStringLiteral("DATA"));
  QString path;
  if (!data.isEmpty()) {
    path = FindFileNoCase(data, QStringLiteral("HarvelFilesList.txt"));
    if (path.isEmpty()) path = FindFileNoCase(data, QStringLiteral("HarvelFileList.txt"));
  }
  if (path.isEmpty()) return {QString()};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error(QStringLiteral("Не удалось открыть файл %1")
                                 .arg(QDir::toNativeSeparators(path))
                                 .toStdString());
  QStringList pieces = DecodeText(file.readAll()).text.split(QStringLiteral("\r\n"));
  if (pieces.size() >= 3 && pieces.back().isEmpty()) pieces.removeLast();
  return pieces;
}

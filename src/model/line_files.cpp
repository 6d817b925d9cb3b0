#include "model/line_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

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

QStringList ReadFileLines(const QString& path, TextEncoding* encoding) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error(QStringLiteral("Не удалось открыть файл %1")
                                 .arg(QDir::toNativeSeparators(path))
                                 .toStdString());
  const DecodedText decoded = DecodeText(file.readAll());
  if (encoding) *encoding = decoded.encoding;
  const QString& text = decoded.text;
  QStringList lines;
  if (text.isEmpty()) return lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c != '\r' && c != '\n') continue;
    lines.push_back(CollapseSpaces(text.mid(start, i - start)));
    if (c == '\r' && i + 1 < n && text.at(i + 1) == '\n') ++i;
    start = i + 1;
  }
  if (start < n) lines.push_back(CollapseSpaces(text.mid(start)));
  return lines;
}

void WriteFileLines(const QString& path, const QStringList& lines, TextEncoding encoding) {
  QString text;
  for (const QString& line : lines) {
    text += line;
    text += QStringLiteral("\r\n");
  }
  if (!ReplaceFileContent(path, EncodeText(text, encoding)))
    throw std::runtime_error(QStringLiteral("Не удалось записать файл %1")
                                 .arg(QDir::toNativeSeparators(path))
                                 .toStdString());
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
  const QStringList families = Platform().fonts->InstalledFamilies();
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

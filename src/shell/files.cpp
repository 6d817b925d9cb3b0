#include "shell/files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>

#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/messages.h"

namespace {

QString Slashes(QString path) {
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return path;
}

}  // namespace

QRegularExpression FileNamePattern(const QString& pattern) {
  QString rx;
  for (QChar c : pattern) {
    if (c == QLatin1Char('*'))
      rx += QStringLiteral(".*");
    else if (c == QLatin1Char('?'))
      rx += QLatin1Char('.');
    else
      rx += QRegularExpression::escape(QString(c));
  }
  return QRegularExpression(QRegularExpression::anchoredPattern(rx),
                            QRegularExpression::CaseInsensitiveOption);
}

namespace {

// Entries of a folder (files or folders) whose names match the pattern: the exact spelling
// alone when it exists, else every match without regard to case, in name order.
QStringList Matches(const QString& folder, const QString& pattern, QDir::Filters kind) {
  QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
  const bool wildcard = pattern.contains(QLatin1Char('*')) || pattern.contains(QLatin1Char('?'));
  // The exact spelling needs no listing of the folder (library folders hold thousands of files).
  if (!wildcard) {
    const QFileInfo exact(dir.filePath(pattern));
    if (exact.exists() && (kind == QDir::Dirs ? exact.isDir() : exact.isFile())) return {pattern};
  }
  if (!dir.exists()) return {};
  const QStringList all =
      dir.entryList(kind | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  QStringList out;
  const QRegularExpression rx = FileNamePattern(pattern);
  for (const QString& e : all)
    if (rx.match(e).hasMatch()) out << e;
  return out;
}

// The folder with every component spelled as on disk; nullopt when it does not exist.
std::optional<QString> ResolveFolder(const QString& folder) {
  if (folder.isEmpty()) return QString();
  if (QFileInfo(folder).isDir()) return folder;
  const bool absolute = folder.startsWith(QLatin1Char('/'));
  QString current = absolute ? QStringLiteral("/") : QString();
  const QStringList parts = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  for (const QString& part : parts) {
    QString next;
    if (part == QStringLiteral(".") || part == QStringLiteral("..")) {
      next = part;
    } else {
      const QStringList found = Matches(current, part, QDir::Dirs);
      if (found.isEmpty()) return std::nullopt;
      next = found.first();
    }
    if (current.isEmpty())
      current = next;
    else if (current.endsWith(QLatin1Char('/')))
      current += next;
    else
      current += QLatin1Char('/') + next;
  }
  if (!QFileInfo(current.isEmpty() ? QStringLiteral(".") : current).isDir()) return std::nullopt;
  return current;
}

void SplitPath(const QString& path, QString& folder, QString& last, bool& hasFolder) {
  const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
  hasFolder = cut >= 0;
  folder = hasFolder ? (cut == 0 ? QStringLiteral("/") : path.left(cut)) : QString();
  last = path.mid(cut + 1);
}

}  // namespace

bool FileExists(QString& path, QString& name) {
  name.clear();
  if (path.isEmpty()) return false;
  QString folder, last;
  bool hasFolder = false;
  SplitPath(Slashes(path), folder, last, hasFolder);
  if (last.isEmpty()) return false;
  const auto resolved = ResolveFolder(folder);
  if (!resolved) return false;
  const QStringList found = Matches(*resolved, last, QDir::Files);
  if (found.isEmpty()) return false;
  name = found.first();
  if (!hasFolder)
    path = name;
  else
    path = (resolved->endsWith(QLatin1Char('/')) ? *resolved : *resolved + QLatin1Char('/')) + name;
  return true;
}

bool FileExists(const QString& path) {
  QString p = path, n;
  return FileExists(p, n);
}

bool FileFound(QString& path, QString& name) { return FileExists(path, name); }

bool FolderExists(const QString& path, QString& name) {
  name.clear();
  QString p = Slashes(path);
  while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
  if (p.isEmpty()) return false;
  if (FileExists(p)) return false;
  QString folder, last;
  bool hasFolder = false;
  SplitPath(p, folder, last, hasFolder);
  if (last.isEmpty()) {  // the root folder
    name = QStringLiteral("/");
    return QFileInfo(p).isDir();
  }
  const auto resolved = ResolveFolder(folder);
  if (!resolved) return false;
  const QStringList found = Matches(*resolved, last, QDir::Dirs);
  if (found.isEmpty()) return false;
  name = found.first();
  return true;
}

bool FolderExists(const QString& path) {
  QString n;
  return FolderExists(path, n);
}

QString NoProgramOpensText(const QString& path, bool folder) {
  const QString lead = QStringLiteral("На этом компьютере нет программы, которая открывает ");
  if (folder) return lead + QStringLiteral("папки.");
  const QString suffix = QFileInfo(Slashes(path)).suffix();
  if (suffix.isEmpty()) return lead + QStringLiteral("файлы этого типа.");
  return lead + QStringLiteral("файлы ") + suffix.toUpper() + QLatin1Char('.');
}

void OpenUserManual() {
  QString path = App().AppPath + QStringLiteral("/Velmora ") + QString::number(App().VersionMajor) +
                 QLatin1Char('.') + QString::number(App().VersionMinor) + QStringLiteral(".*");
  QString name;
  if (FileExists(path, name)) {
    // Without a program for the file's type the shell opens nothing: say so, or F1 would seem
    // to do nothing at all.
    const QString manual = App().AppPath + QLatin1Char('/') + name;
    Platform().shell->OpenDocument(manual, [manual] {
      MsgExclamation(QStringLiteral("Не удалось открыть файл с Руководством пользователя\r\n") +
                         manual + QStringLiteral("\r\n\r\n") + NoProgramOpensText(manual, false),
                     0);
    });
  } else {
    MsgExclamation(QStringLiteral("Файл с Руководством пользоваеля не найден."), 0);
  }
}

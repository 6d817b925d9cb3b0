#pragma once
// File and folder tests. Names are matched without regard to case, as on the system the
// program's files come from, and the on-disk spelling is returned. Paths may use "\" or "/";
// the paths returned use "/".

#include <QRegularExpression>
#include <QString>

// The path (its last component may hold "*" and "?") names an existing file, hidden ones
// included; folders never match. On a match, name is the file's on-disk name and path is
// rewritten to the on-disk folder, "/" and that name (the name alone for a path without a
// folder). Never fails: any error gives false and an empty name.
bool FileExists(QString& path, QString& name);
bool FileExists(const QString& path);
// The same operation under its second name.
bool FileFound(QString& path, QString& name);

// A file pattern with the wildcards "*" and "?" (every other character stands for itself) as a
// regular expression matching whole names without regard to case.
QRegularExpression FileNamePattern(const QString& pattern);

// The path names an existing folder and no file; name is the folder's on-disk name (its last
// component). An empty path is not a folder.
bool FolderExists(const QString& path, QString& name);
bool FolderExists(const QString& path);

// Why a file or folder handed to the shell did not open, in the user's words: no program on this
// computer opens folders, or files of its type ("файлы HTML" by the file's extension).
QString NoProgramOpensText(const QString& path, bool folder);

// Opens "Velmora <major>.<minor>.*" in the program folder with its associated program, or
// tells the user that it is missing or, naming the file, that no program opened it (also when
// the launcher that started says so only later).
void OpenUserManual();

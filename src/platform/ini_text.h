#pragma once
// The text of the settings file in the INI form of QSettings: "[section]" lines and "key=value"
// lines, keys and values escaped as QSettings escapes them, in UTF-8. The program reads and writes
// its settings file with these so that a save goes through ReplaceFileContent and is made whole or
// not at all: QSettings' own save renames a cut file into place when the disk is full.

#include <QByteArray>
#include <QList>
#include <QString>

// One stored value under the path QSettings gives its key: "Settings/LastMCAD"; a key outside
// every section (the file's [General] section) has no "/".
struct IniEntry {
  QString key;
  QString value;
};
using IniEntries = QList<IniEntry>;

// The entries of the text in file order (a key given twice keeps its first place and its last
// value). A value written as a list (commas outside quotes) is its items joined by ","; "@@" at the
// start of a value stands for one "@"; "@Invalid()" is an empty value.
IniEntries ParseIniText(const QByteArray& text);

// The text of the entries: each section once, in the order its first entry comes, with its entries
// in their order; line ends LF.
QByteArray IniText(const IniEntries& entries);

// The settings file and QSettings' INI form: what QSettings wrote (the earlier versions of the
// program) reads the same, and what the program writes QSettings reads the same.

#include <gtest/gtest.h>

#include <QHash>
#include <QSettings>
#include <QTemporaryDir>

#include "common/written_files.h"
#include "platform/settings_file.h"

namespace {

// Values the settings hold or a user may type: every one must read back the same whichever of
// QSettings and the program wrote the file.
const QString kValues[] = {
    "2",
    "",
    "D,DD,DA,X",
    "  leading and trailing  ",
    "a;b=c",
    "\"quoted\" and \\back\\slashes\\",
    "НАИМЕНОВАНИЕ",
    "C:\\Lib\\Модели",
    "/home/user/lib, models",
    "@at the start",
    "@@two",
    "@Invalid()",
    "tab\there, line\r\nend",
    QString("nul") + QChar(0) + "7F, bell\a9",
    "\x01"
    "A hex digit after an escape",
    "emoji \U0001F600 and €",
    "#not a comment",
    "[not a section]",
    "ends with backslash\\",
};

QString FilePath(const QTemporaryDir& dir) { return dir.filePath("tavrix.ini"); }

// The entries of the file by their QSettings path ("Settings/Key", "top" outside any section).
QHash<QString, QString> ReadByPath(const QByteArray& bytes) {
  QHash<QString, QString> read;
  for (const IniEntry& e : ReadIniEntries(bytes))
    read.insert(e.section.isEmpty() ? e.key : e.section + '/' + e.key, e.value);
  return read;
}

TEST(IniText, WhatQSettingsWritesReadsBackTheSame) {
  QTemporaryDir dir;
  {
    QSettings qt(FilePath(dir), QSettings::IniFormat);
    int k = 0;
    for (const QString& v : kValues) qt.setValue(QString("Settings/Key%1").arg(k++), v);
    qt.setValue("Other/Key 1%", "x");
    qt.setValue("General/g", "y");
    qt.setValue("top", "z");
    qt.sync();
    ASSERT_EQ(qt.status(), QSettings::NoError);
  }
  const QByteArray bytes = ReadBytes(FilePath(dir));
  const QHash<QString, QString> read = ReadByPath(bytes);
  int k = 0;
  for (const QString& v : kValues) {
    const QString key = QString("Settings/Key%1").arg(k++);
    ASSERT_TRUE(read.contains(key)) << key.toStdString();
    // QSettings writes a control character as a number escape outside quotes when nothing else
    // asks for quotes: such a value reads as written, as "C:\x64\bin" must.
    if (v.startsWith(QChar(1))) {
      EXPECT_TRUE(bytes.contains("=\\x1\\x41 hex digit"));
      EXPECT_EQ(read.value(key), "\\x1\\x41 hex digit after an escape");
      continue;
    }
    EXPECT_EQ(read.value(key), v) << key.toStdString();
  }
  EXPECT_EQ(read.value("Other/Key 1%"), "x");
  EXPECT_EQ(read.value("General/g"), "y");
  EXPECT_EQ(read.value("top"), "z");
}

TEST(IniText, WhatTheProgramWritesQSettingsReadsBackTheSame) {
  struct Entry {
    QString section, key, value;
  };
  QList<Entry> entries;
  int k = 0;
  for (const QString& v : kValues) entries.append({"Settings", QString("Key%1").arg(k++), v});
  entries.append({"Other", "Key 1%", "x"});
  entries.append({"General", "g", "y"});
  entries.append({"", "top", "z"});
  entries.append({"Settings", "Group/Inner", "w"});
  QByteArray text;
  for (const Entry& e : entries) text = WriteIniValue(text, e.section, e.key, e.value);
  QTemporaryDir dir;
  WriteBytes(FilePath(dir), text);
  QSettings qt(FilePath(dir), QSettings::IniFormat);
  ASSERT_EQ(qt.status(), QSettings::NoError);
  for (const Entry& e : entries) {
    const QString path = e.section.isEmpty() ? e.key : e.section + '/' + e.key;
    EXPECT_EQ(qt.value(path).toString(), e.value) << path.toStdString();
    // And the program reads its own text back.
    EXPECT_EQ(ReadIniValue(text, e.section, e.key), e.value) << path.toStdString();
  }
  EXPECT_EQ(qt.allKeys().size(), entries.size());
}

// Files written by hand or by other tools. What QSettings reads the same way reads as it did; a
// value is otherwise its text as written, where QSettings took a backslash, a comma or a ";" for
// its own forms (reading "C:\Lib\Models" as "C:ibodels").
TEST(IniText, ReadsHandWrittenFiles) {
  const QByteArray text =
      "\xEF\xBB\xBF; a comment\r\n"
      "[Settings]\r\n"
      "RefDesWithKeys=D, DD ,DA\r\n"
      "  LastThickness0 = 1,5  \r\n"
      "Name=\"a \" b ; no comment\r\n"
      "Escapes=\\x41\\101\\q\\x\r\n"
      "Path=C:\\Lib\\Models\r\n"
      "Long=one \\\r\n  two\r\n"
      "NoEquals\r\n"
      "Twice=1\r\n"
      "Twice=2\r\n"
      "[%General]\n"
      "Plain=@@x\n"
      "[General]\n"
      "Top=@String(s)\n";
  QTemporaryDir dir;
  WriteBytes(FilePath(dir), text);
  QSettings qt(FilePath(dir), QSettings::IniFormat);
  const QList<IniEntry> entries = ReadIniEntries(text);
  QStringList keys;
  for (const IniEntry& e : entries) keys << (e.section.isEmpty() ? e.key : e.section + '/' + e.key);
  keys.removeDuplicates();
  keys.sort();
  QStringList all = qt.allKeys();
  all.sort();
  EXPECT_EQ(keys, all);
  const QHash<QString, QString> read = ReadByPath(text);
  for (const char* same : {"Settings/LastThickness0", "Settings/Twice", "General/Plain", "Top"}) {
    const QVariant v = qt.value(same);
    EXPECT_EQ(read.value(same),
              v.typeId() == QMetaType::QStringList ? v.toStringList().join(',') : v.toString())
        << same;
  }
  EXPECT_EQ(read.value("Settings/LastThickness0"), "1,5");
  EXPECT_EQ(read.value("Settings/RefDesWithKeys"), "D, DD ,DA");
  EXPECT_EQ(read.value("Settings/Name"), "\"a \" b ; no comment");
  EXPECT_EQ(read.value("Settings/Escapes"), "\\x41\\101\\q\\x");
  EXPECT_EQ(read.value("Settings/Path"), "C:\\Lib\\Models");
  EXPECT_EQ(read.value("Settings/Long"), "one \\");
  EXPECT_EQ(read.value("Settings/Twice"), "2");
}

// A file cut anywhere (the very fault a checked write guards against, left by another program)
// still reads: every cut of a file with every kind of line reads without fault.
TEST(IniText, ReadsAFileCutAnywhere) {
  QByteArray text;
  int k = 0;
  for (const QString& v : kValues)
    text = WriteIniValue(text, "Settings", QString("Key%1").arg(k++), v);
  text += "Long=one \\\r\n two\n; comment\n[Open";
  int keys = 0;
  for (qsizetype cut = 0; cut <= text.size(); ++cut) keys += ReadIniEntries(text.left(cut)).size();
  EXPECT_GT(keys, 0);
}

}  // namespace

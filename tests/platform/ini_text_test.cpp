#include "platform/ini_text.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "common/written_files.h"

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
  const IniEntries entries = ParseIniText(ReadBytes(FilePath(dir)));
  QHash<QString, QString> read;
  for (const IniEntry& e : entries) read.insert(e.key, e.value);
  int k = 0;
  for (const QString& v : kValues) {
    const QString key = QString("Settings/Key%1").arg(k++);
    ASSERT_TRUE(read.contains(key)) << key.toStdString();
    EXPECT_EQ(read.value(key), v) << key.toStdString();
  }
  EXPECT_EQ(read.value("Other/Key 1%"), "x");
  EXPECT_EQ(read.value("General/g"), "y");
  EXPECT_EQ(read.value("top"), "z");
}

TEST(IniText, WhatTheProgramWritesQSettingsReadsBackTheSame) {
  IniEntries entries;
  int k = 0;
  for (const QString& v : kValues) entries.append({QString("Settings/Key%1").arg(k++), v});
  entries.append(IniEntry{"Other/Key 1%", "x"});
  entries.append(IniEntry{"General/g", "y"});
  entries.append(IniEntry{"top", "z"});
  entries.append(IniEntry{"Settings/Group/Inner", "w"});
  QTemporaryDir dir;
  WriteBytes(FilePath(dir), IniText(entries));
  QSettings qt(FilePath(dir), QSettings::IniFormat);
  ASSERT_EQ(qt.status(), QSettings::NoError);
  for (const IniEntry& e : entries)
    EXPECT_EQ(qt.value(e.key).toString(), e.value) << e.key.toStdString();
  EXPECT_EQ(qt.allKeys().size(), entries.size());
  // And the program reads its own text back (a section's keys come together).
  const IniEntries back = ParseIniText(IniText(entries));
  ASSERT_EQ(back.size(), entries.size());
  QHash<QString, QString> read;
  for (const IniEntry& e : back) read.insert(e.key, e.value);
  for (const IniEntry& e : entries) EXPECT_EQ(read.value(e.key), e.value) << e.key.toStdString();
}

// Files written by hand or by other tools: read as QSettings reads them.
TEST(IniText, ReadsHandWrittenFilesAsQSettingsDoes) {
  const QByteArray text =
      "\xEF\xBB\xBF; a comment\r\n"
      "[Settings]\r\n"
      "RefDesWithKeys=D, DD ,DA\r\n"
      "  LastThickness0 = 1,5  \r\n"
      "Name=\"a \" b ; the rest is a comment\r\n"
      "Long=one \\\r\n  two\r\n"
      "Escapes=\\x41\\101\\q\\x\r\n"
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
  const IniEntries entries = ParseIniText(text);
  QStringList keys;
  for (const IniEntry& e : entries) {
    keys << e.key;
    const QVariant v = qt.value(e.key);
    const QString expected =
        v.typeId() == QMetaType::QStringList ? v.toStringList().join(',') : v.toString();
    EXPECT_EQ(e.value, expected) << e.key.toStdString();
  }
  keys.sort();
  QStringList all = qt.allKeys();
  all.sort();
  EXPECT_EQ(keys, all);
  ASSERT_GE(entries.size(), 3);
  EXPECT_EQ(entries[0].value, "D,DD,DA");
  EXPECT_EQ(entries[1].value, "1,5");
}

// A file cut anywhere (the very fault a checked write guards against, left by another program)
// still reads: every cut of a file with every kind of line reads without fault.
TEST(IniText, ReadsAFileCutAnywhere) {
  IniEntries entries;
  int k = 0;
  for (const QString& v : kValues) entries.append({QString("Settings/Key%1").arg(k++), v});
  const QByteArray text = IniText(entries) + "Long=one \\\r\n two\n; comment\n[Open";
  int keys = 0;
  for (qsizetype cut = 0; cut <= text.size(); ++cut) keys += ParseIniText(text.left(cut)).size();
  EXPECT_GT(keys, 0);
}

}  // namespace

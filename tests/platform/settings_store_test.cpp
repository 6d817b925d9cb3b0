// The per-user settings file: read as a person or QSettings wrote it, and kept whole when one key
// is saved.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <cerrno>
#include <fstream>
#include <string>

#include "common/counting_settings_store.h"
#include "common/written_files.h"
#include "platform/settings_file.h"

namespace {

// A store in a throw-away configuration folder, so that no real settings are touched.
class SettingsFileTest : public ::testing::Test {
 protected:
  QString FileName() const { return store.Location(app); }
  void WriteFile(const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(FileName()).path());
    QFile f(FileName());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray FileBytes() const {
    QFile f(FileName());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir dir;
  const QString app = QStringLiteral("tavrix");
  mutable IniSettingsStore store{dir.path()};
};

TEST_F(SettingsFileTest, KeepsValuesPerSectionAndTellsMissingFromEmpty) {
  EXPECT_EQ(FileName(), dir.filePath("tavrix/tavrix.ini"));
  // Without a folder given, the file is where QSettings kept it for earlier versions.
  EXPECT_EQ(IniSettingsStore().Location(app),
            QSettings(QSettings::IniFormat, QSettings::UserScope, app, app).fileName());
  EXPECT_FALSE(store.Get(app, "Settings", "LastMCAD").has_value());
  EXPECT_TRUE(store.Save(app, "Settings", "LastMCAD", "2"));
  EXPECT_TRUE(store.Save(app, "Settings", "Empty", ""));
  EXPECT_TRUE(store.Save(app, "Settings", "RefDesWithKeys", "D,DD,DA"));
  EXPECT_TRUE(store.Save(app, "Settings", "AttributeNameNaim", "НАИМЕНОВАНИЕ"));
  EXPECT_TRUE(store.Save(app, "Other", "LastMCAD", "1"));
  EXPECT_EQ(store.Get(app, "Settings", "LastMCAD"), "2");
  EXPECT_EQ(store.Get(app, "Other", "LastMCAD"), "1");
  ASSERT_TRUE(store.Get(app, "Settings", "Empty").has_value());
  EXPECT_EQ(*store.Get(app, "Settings", "Empty"), "");
  EXPECT_EQ(store.Get(app, "Settings", "RefDesWithKeys"), "D,DD,DA");
  EXPECT_EQ(store.Get(app, "Settings", "AttributeNameNaim"), "НАИМЕНОВАНИЕ");
  EXPECT_EQ(FileBytes(),
            "[Settings]\nLastMCAD=2\nEmpty=\nRefDesWithKeys=\"D,DD,DA\"\nAttributeNameNaim=" +
                QStringLiteral("НАИМЕНОВАНИЕ").toUtf8() + "\n\n[Other]\nLastMCAD=1\n");
  EXPECT_TRUE(store.DeleteKey(app, "Settings", "LastMCAD"));
  EXPECT_FALSE(store.Get(app, "Settings", "LastMCAD").has_value());
  EXPECT_EQ(store.Get(app, "Other", "LastMCAD"), "1");
  EXPECT_TRUE(store.DeleteAll(app));
  EXPECT_FALSE(QFileInfo::exists(FileName()));
  EXPECT_FALSE(store.Get(app, "Other", "LastMCAD").has_value());
}

TEST_F(SettingsFileTest, ReadsAHandWrittenListValueAsItsText) {
  WriteFile("[Settings]\nRefDesWithKeys=D,DD,DA\nLastThickness0=1,5\nColorSchema=2\n");
  EXPECT_EQ(store.Get(app, "Settings", "RefDesWithKeys"), "D,DD,DA");
  EXPECT_EQ(store.Get(app, "Settings", "LastThickness0"), "1,5");
  EXPECT_EQ(store.Get(app, "Settings", "ColorSchema"), "2");
}

TEST_F(SettingsFileTest, KeepsAHandWrittenFileWholeWhenOneKeyIsSaved) {
  // Comments, blank lines, CR LF, sections in the writer's order, a key written twice, blanks
  // around "=", a value with backslashes and one with a comma.
  const QByteArray file =
      "; written by hand\r\n"
      "[Other]\r\n"
      "Zeta=1\r\n"
      "\r\n"
      "[Settings]\r\n"
      "# library\r\n"
      "LibriaryPath0=C:\\Lib\\Models\r\n"
      "LastThickness0=1,5\r\n"
      "  ColorSchema = 2\r\n"
      "ColorSchema=3\r\n"
      "; end of settings\r\n";
  WriteFile(file);
  EXPECT_EQ(store.Get(app, "Settings", "LibriaryPath0"), "C:\\Lib\\Models");
  EXPECT_EQ(store.Get(app, "Settings", "ColorSchema"), "3");  // the last line of a key counts

  ASSERT_TRUE(store.Save(app, "Settings", "LastThickness0", "2,5"));
  QByteArray expected = file;
  expected.replace("LastThickness0=1,5", "LastThickness0=\"2,5\"");
  EXPECT_EQ(FileBytes(), expected);

  // A new key follows the section's last key; a new section goes to the end.
  ASSERT_TRUE(store.Save(app, "Settings", "LastMCAD", "1"));
  ASSERT_TRUE(store.Save(app, "Third", "Key", "C:\\x"));
  expected.replace("ColorSchema=3\r\n", "ColorSchema=3\r\nLastMCAD=1\r\n");
  expected += "\r\n[Third]\r\nKey=C:\\\\x\r\n";
  EXPECT_EQ(FileBytes(), expected);

  // What stands before a value stays as written; saving a key twice changes nothing more.
  ASSERT_TRUE(store.Save(app, "Other", "Zeta", "z"));
  ASSERT_TRUE(store.Save(app, "Other", "Zeta", "z"));
  expected.replace("Zeta=1", "Zeta=z");
  EXPECT_EQ(FileBytes(), expected);

  // Deleting a key takes every line of it and nothing else.
  ASSERT_TRUE(store.DeleteKey(app, "Settings", "ColorSchema"));
  expected.replace("  ColorSchema = 2\r\nColorSchema=3\r\n", "");
  EXPECT_EQ(FileBytes(), expected);
}

TEST_F(SettingsFileTest, KeepsTheByteOrderMarkTheEncodingAndAMissingLastLineEnd) {
  // Windows-1251: "Имя" and "Путь".
  WriteFile("\xC8\xEC\xFF=\xCF\xF3\xF2\xFC\n[Settings]\nA=1");
  EXPECT_EQ(store.Get(app, "", "Имя"), "Путь");
  ASSERT_TRUE(store.Save(app, "Settings", "B", "Да"));
  EXPECT_EQ(FileBytes(), "\xC8\xEC\xFF=\xCF\xF3\xF2\xFC\n[Settings]\nA=1\nB=\xC4\xE0");
  // A value Windows-1251 cannot hold turns the file to UTF-8, every line's text kept.
  ASSERT_TRUE(store.Save(app, "Settings", "A", "漢"));
  EXPECT_EQ(FileBytes(), QStringLiteral("Имя=Путь\n[Settings]\nA=漢\nB=Да").toUtf8());
  EXPECT_EQ(store.Get(app, "", "Имя"), "Путь");

  WriteFile("\xEF\xBB\xBF[Settings]\nA=\xEF\xBB\xBFx\n");
  EXPECT_EQ(store.Get(app, "Settings", "A"), QString(QChar(0xFEFF)) + "x");
  ASSERT_TRUE(store.Save(app, "Settings", "A", "y"));
  EXPECT_EQ(FileBytes(), "\xEF\xBB\xBF[Settings]\nA=y\n");
}

// An editor may put a UTF-8 mark in front of a file and a Windows-1251 byte into it: the mark
// stays the file's, not letters before the first header, and every save keeps it as it was.
TEST_F(SettingsFileTest, AByteOrderMarkBeforeWindows1251IsTheFilesMarkAndStays) {
  const QByteArray mark("\xEF\xBB\xBF", 3);
  const QByteArray tiny = mark + "[S]\nk=\xCD\n";  // "Н" in Windows-1251
  EXPECT_EQ(ReadIniValue(tiny, "S", "k"), "Н");
  EXPECT_EQ(ReadIniValue(tiny, "", mark + "[S]"), std::nullopt);
  EXPECT_EQ(WriteIniValue(tiny, "S", "j", "1"), mark + "[S]\nk=\xCD\nj=1\n");
  EXPECT_EQ(WriteIniValue(tiny, "S", "k", "Ж"),
            mark + "[S]\nk=" + QStringLiteral("Ж").toUtf8() + "\n");
  EXPECT_EQ(WriteIniValue(tiny, "S", "k", "漢"), mark + QStringLiteral("[S]\nk=漢\n").toUtf8());
  EXPECT_EQ(RemoveIniKey(tiny, "S", "k"), mark + "[S]\n");
  // Windows-1251 around the line changed: the other lines keep their bytes, and a value it
  // cannot hold turns the file to UTF-8 behind the same mark.
  const QByteArray two = mark + "[S]\nk=\xCD\nm=\xCE\n";
  EXPECT_EQ(WriteIniValue(two, "S", "k", "Ж"), mark + "[S]\nk=\xC6\nm=\xCE\n");
  EXPECT_EQ(WriteIniValue(two, "S", "k", "漢"), mark + QStringLiteral("[S]\nk=漢\nm=О\n").toUtf8());
  EXPECT_EQ(WriteIniValue(mark + "A=\xCF\xF0\nB=1\n", "", "A", "Рџ"),
            mark + QStringLiteral("A=Рџ\nB=1\n").toUtf8());

  // The program's own section: the designator keys are read as stored, and a save adds no
  // second section.
  WriteFile(mark + "[Settings]\r\nRefDesWithKeys=Q,QQ\r\nAttributeNameNaim=\xCD\r\n");
  EXPECT_EQ(store.Get(app, "Settings", "RefDesWithKeys"), "Q,QQ");
  EXPECT_EQ(store.Get(app, "Settings", "AttributeNameNaim"), "Н");
  ASSERT_TRUE(store.Save(app, "Settings", "LastMCAD", "2"));
  EXPECT_EQ(FileBytes(), mark +
                             "[Settings]\r\nRefDesWithKeys=Q,QQ\r\nAttributeNameNaim=\xCD\r\n"
                             "LastMCAD=2\r\n");
}

// Bytes of a byte-order mark at the head of a later line are text of that line; deleting the
// lines above it must not make them the file's mark.
TEST_F(SettingsFileTest, DeletingTheFirstLineKeepsTheNextLinesMarkBytesAsText) {
  for (const QByteArray& end : {QByteArray("\n"), QByteArray("\r\n"), QByteArray("\r")}) {
    const QByteArray file = "A=1" + end + "\xEF\xBB\xBF[B=2" + end + "C=3" + end;
    const QString bomKey = QString(QChar(0xFEFF)) + "[B";
    ASSERT_EQ(ReadIniValue(file, "", bomKey), "2");
    const QByteArray removed = RemoveIniKey(file, "", "A");
    EXPECT_EQ(ReadIniValue(removed, "", "A"), std::nullopt);
    EXPECT_EQ(ReadIniValue(removed, "", bomKey), "2");
    EXPECT_EQ(ReadIniValue(removed, "", "C"), "3");
  }
}

TEST_F(SettingsFileTest, AChangeKeepsEveryOtherLinesBytesAndTheirReading) {
  // A UTF-8 file whose only bytes that are not UTF-8 stand in the line changed (a value written
  // in Windows-1251 by another program): it reads as Windows-1251, but the comment and the other
  // values keep their bytes, and the new value goes in as UTF-8, whether the key is saved or
  // deleted. Written out from the Windows-1251 reading, "; Настройки" became ";
  // РќР°СЃС‚СЂРѕР№РєРё".
  const QByteArray head = QStringLiteral("; Настройки\r\n[Settings]\r\n").toUtf8();
  const QByteArray tail = QStringLiteral("B=Да\r\n").toUtf8();
  WriteFile(head + "Name=\xCF\xF0\r\n" + tail);
  ASSERT_EQ(store.Get(app, "Settings", "Name"), "Пр");
  ASSERT_TRUE(store.Save(app, "Settings", "Name", "Путь"));
  EXPECT_EQ(FileBytes(), head + QStringLiteral("Name=Путь\r\n").toUtf8() + tail);
  EXPECT_EQ(store.Get(app, "Settings", "B"), "Да");
  WriteFile(head + "Name=\xCF\xF0\r\n" + tail);
  ASSERT_TRUE(store.DeleteKey(app, "Settings", "Name"));
  EXPECT_EQ(FileBytes(), head + tail);

  // A Windows-1251 file ("Пр" of A) stays so while bytes that are not UTF-8 stay in it.
  EXPECT_EQ(WriteIniValue("A=\xCF\xF0\nB=\xD0\x9F\n", "", "B", "Ж"),
            QByteArray("A=\xCF\xF0\nB=\xC6\n"));
  // Otherwise ASCII, it turns to UTF-8 when the new bytes in Windows-1251 ("Рџ", "\xD0\x9F")
  // would read as UTF-8 ("П") next time.
  const QByteArray changed = WriteIniValue("A=\xCF\xF0\nB=1\n", "", "A", "Рџ");
  EXPECT_EQ(ReadIniValue(changed, "", "A"), "Рџ");
  EXPECT_TRUE(changed.endsWith("\nB=1\n"));
  // A key whose own bytes would read otherwise in UTF-8 ("Рџ", "П") keeps the file's reading,
  // so that the value saved under it is found again.
  EXPECT_EQ(ReadIniValue(WriteIniValue("\xD0\x9F=\xCF\xF0\n", "", "Рџ", "x"), "", "Рџ"), "x");
}

// A new key follows the section's last key (or its header) with that line's own line end, so
// that in a file of mixed line ends the line before it keeps its bytes.
TEST_F(SettingsFileTest, ANewKeyTakesTheLineEndOfTheLineBeforeIt) {
  const struct {
    const char* file;
    const char* written;
  } cases[] = {
      {"; x\n[Settings]\nA=1\r\n; end\n", "; x\n[Settings]\nA=1\r\nK=v\r\n; end\n"},
      {"; x\r\n[Settings]\r\nA=1\n[Other]\r\n", "; x\r\n[Settings]\r\nA=1\nK=v\n[Other]\r\n"},
      {"; x\n[Settings]\r\n\n[Other]\n", "; x\n[Settings]\r\nK=v\r\n\n[Other]\n"},
      {"; x\r\n[Settings]\nA=1", "; x\r\n[Settings]\nA=1\r\nK=v"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WriteIniValue(c.file, "Settings", "K", "v"), QByteArray(c.written)) << c.file;
}

TEST_F(SettingsFileTest, ReadsValuesAsAPersonWritesThem) {
  const struct {
    const char* line;
    const char* value;
  } cases[] = {
      {"K=C:\\Lib\\Models", "C:\\Lib\\Models"},
      {"K=C:\\new\\test", "C:\\new\\test"},  // not a line break and a tab
      {"K=\\\\server\\share\\models", "\\\\server\\share\\models"},
      {"K=\"C:\\Program Files\\Models\"", "C:\\Program Files\\Models"},
      {"K=1,5", "1,5"},
      {"K=1, 5", "1, 5"},
      {"K=a;b # not a comment", "a;b # not a comment"},
      {"K=say \"hi\"", "say \"hi\""},
      {"K=\"a\" \"b\"", "\"a\" \"b\""},
      {"K=\"", "\""},
      {"K=a=b", "a=b"},
      {"  K  =  \t two words \t ", "two words"},
      {"K=", ""},
      {"K=@x", "@x"},
  };
  for (const auto& c : cases) {
    const QByteArray file = QByteArray("[Settings]\r\n") + c.line + "\r\n";
    EXPECT_EQ(ReadIniValue(file, "Settings", "K"), QString::fromUtf8(c.value)) << c.line;
  }
  // Not keys: comments, a line without "=", a key of another section.
  EXPECT_EQ(ReadIniEntries("; K=1\n# K=2\nK\n[Other]\nK=3\n[Settings] \nL=4\n").size(), 2);
  EXPECT_FALSE(ReadIniValue("; K=1\n# K=2\nK\n[Other]\nK=3\n", "Settings", "K"));
  EXPECT_EQ(ReadIniValue("[ Settings ]\nK=5\n", "Settings", "K"), "5");
}

// What the earlier versions of the program wrote through QSettings reads the same.
TEST_F(SettingsFileTest, ReadsWhatQSettingsWroteAsQSettingsReadsIt) {
  const QStringList values = {"C:\\Lib\\Models",
                              "\\\\server\\share",
                              "1,5",
                              "D,DD,DA,X",
                              " lead",
                              "trail ",
                              "a;b",
                              "a=b",
                              "a#b",
                              "say \"hi\"",
                              "\"quoted\"",
                              "@at",
                              "@@two",
                              "НАИМЕНОВАНИЕ",
                              "ё 😀",
                              "",
                              "100%",
                              "C:\\a\\\"b\\"};
  const QString path = dir.filePath("qsettings.ini");
  {
    QSettings q(path, QSettings::IniFormat);
    q.beginGroup("Settings");
    for (int i = 0; i < values.size(); ++i) q.setValue(QStringLiteral("Key%1").arg(i), values[i]);
    q.setValue("Key With Blanks", "v");
    q.setValue("Ключ", "w");
    q.endGroup();
  }
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  QSettings q(path, QSettings::IniFormat);
  for (int i = 0; i < values.size(); ++i) {
    const QString key = QStringLiteral("Key%1").arg(i);
    EXPECT_EQ(ReadIniValue(bytes, "Settings", key), values[i]) << values[i].toStdString();
    EXPECT_EQ(q.value("Settings/" + key).toString(), values[i]) << "QSettings itself";
  }
  EXPECT_EQ(ReadIniValue(bytes, "Settings", "Key With Blanks"), "v");
  EXPECT_EQ(ReadIniValue(bytes, "Settings", "Ключ"), "w");
}

TEST_F(SettingsFileTest, EveryValueSavedReadsBackAsSaved) {
  const QStringList values = {
      "C:\\Lib\\Models", "\\\\server", "\\\\", "a\\", "\\\"", "\"x\"", "\"",  "\"\"",
      " lead",           "trail\t",    "@x",   "@@x", "@",    "",      "1,5", "Ж漢😀",
      "a\x01z",          "=",          "[x]",  "; x"};
  for (const QString& v : values) {
    ASSERT_TRUE(store.Save(app, "Settings", "K", v)) << v.toStdString();
    EXPECT_EQ(store.Get(app, "Settings", "K"), v) << v.toStdString();
  }
  // New values stand in the form the earlier versions wrote and read; a line that reads as the
  // value saved stays as a person wrote it.
  ASSERT_TRUE(store.Save(app, "Settings", "LibriaryPath0", "C:\\Lib\\Models"));
  ASSERT_TRUE(store.Save(app, "Settings", "LastThickness0", "1,5"));
  EXPECT_TRUE(FileBytes().endsWith("LibriaryPath0=C:\\\\Lib\\\\Models\nLastThickness0=\"1,5\"\n"));
  WriteFile("[Settings]\nLibriaryPath0=C:\\Lib\\Models\nLastThickness0=1,5\n");
  ASSERT_TRUE(store.Save(app, "Settings", "LibriaryPath0", "C:\\Lib\\Models"));
  ASSERT_TRUE(store.Save(app, "Settings", "LastThickness0", "1,5"));
  EXPECT_EQ(FileBytes(), "[Settings]\nLibriaryPath0=C:\\Lib\\Models\nLastThickness0=1,5\n");
  // A value with line breaks stays one line of the file and reads back whole.
  ASSERT_TRUE(store.Save(app, "Settings", "K", "a\r\nb\nc"));
  EXPECT_EQ(store.Get(app, "Settings", "K"), "a\r\nb\nc");
  EXPECT_EQ(ReadIniEntries(FileBytes()).size(), 3);
}

// A file an editor saved as "Unicode" (UTF-16 or UTF-32 with its byte-order mark, either end
// first) reads as its text, and a save writes into it in its own encoding, every other line kept.
// One the store cannot read (UTF-16 without its mark, a unit cut in half) says why, reads as no
// keys and is never written into.
TEST_F(SettingsFileTest, AUnicodeFileIsReadAndWrittenInItsOwnEncoding) {
  const QString text = QStringLiteral(
      "; Настройки\r\n[Settings]\r\nLastMCAD=2\r\nAttributeNameNaim=Наименование\r\n");
  QString changed = text;
  changed.replace(QStringLiteral("LastMCAD=2"), QStringLiteral("LastMCAD=1"))
      .append(QStringLiteral("ModelNamePrefix=Пре\r\n"));
  for (const QStringConverter::Encoding encoding :
       {QStringConverter::Utf16LE, QStringConverter::Utf16BE, QStringConverter::Utf32LE,
        QStringConverter::Utf32BE}) {
    SCOPED_TRACE(QStringConverter::nameForEncoding(encoding));
    const auto bytes = [encoding](const QString& t) {
      QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
      return QByteArray(encoder(t));
    };
    WriteFile(bytes(text));
    EXPECT_EQ(store.Get(app, "Settings", "LastMCAD"), "2");
    EXPECT_EQ(store.Get(app, "Settings", "AttributeNameNaim"), "Наименование");
    EXPECT_TRUE(store.WhyUnreadable(app).isEmpty());
    ASSERT_TRUE(store.Save(app, "Settings", "LastMCAD", "1"));
    ASSERT_TRUE(store.Save(app, "Settings", "ModelNamePrefix", "Пре"));
    EXPECT_EQ(FileBytes(), bytes(changed));
    store.BeginReading(app);
    EXPECT_EQ(store.Get(app, "Settings", "ModelNamePrefix"), "Пре");
    store.EndReading();
  }
  QStringEncoder noMark(QStringConverter::Utf16LE);
  const QByteArray withoutMark = noMark(text);
  QStringEncoder marked(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
  const QByteArray cutInHalf = QByteArray(marked(text)) + '\0';
  for (const QByteArray& unreadable : {withoutMark, cutInHalf}) {
    WriteFile(unreadable);
    EXPECT_FALSE(store.Get(app, "Settings", "LastMCAD").has_value());
    EXPECT_FALSE(store.WhyUnreadable(app).isEmpty());
    const FileWriteResult saved = store.Save(app, "Settings", "LastMCAD", "1");
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.reason, store.WhyUnreadable(app));
    EXPECT_EQ(FileBytes(), unreadable);
  }
}

TEST_F(SettingsFileTest, AFileThatCannotBeReadIsNotWrittenOver) {
  // A folder where the file should be: nothing reads, nothing is written.
  QDir().mkpath(FileName());
  EXPECT_FALSE(store.Get(app, "Settings", "K").has_value());
  EXPECT_FALSE(store.Save(app, "Settings", "K", "1"));
  EXPECT_TRUE(QFileInfo(FileName()).isDir());
}

// Peak resident memory of this process in bytes since the last reset; -1 where the system does
// not tell it.
long long PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == "VmHWM:") {
      long long kb = 0;
      status >> kb;
      return kb * 1024;
    }
  return -1;
}

bool ResetPeakResident() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return clear.good();
}

TEST_F(SettingsFileTest, ALongValueIsReadInMemoryLinearInItsLength) {
  // Eight million commas: a list no setting needs, which the reader must still read without
  // taking many times its size (the shell refuses it afterwards).
  constexpr qsizetype kLength = 8 * 1024 * 1024;
  {
    QByteArray file = "[Settings]\nRefDesWithKeys=";
    file += QByteArray(kLength, ',') + "\nLast=1\n";
    WriteFile(file);
  }
  if (PeakResidentBytes() < 0 || !ResetPeakResident())
    GTEST_SKIP() << "the system does not report peak memory";
  const long long before = PeakResidentBytes();
  qsizetype size = 0;
  {
    const std::optional<QString> value = store.Get(app, "Settings", "RefDesWithKeys");
    ASSERT_TRUE(value.has_value());
    size = value->size();
  }
  const long long taken = PeakResidentBytes() - before;
  EXPECT_EQ(size, kLength);
  // The file's bytes and the value's UTF-16 text: three times the value's bytes, four at most.
  EXPECT_LE(taken, 4 * kLength) << taken / double(kLength) << " bytes per byte";
}

TEST_F(SettingsFileTest, KeepsTheOrderOfTheFileAndAddsNewKeysToTheirSection) {
  QDir().mkpath(QFileInfo(FileName()).path());
  WriteBytes(FileName(), "[Settings]\nB=1\nA=2\n\n[Other]\nC=3\n");
  EXPECT_TRUE(store.Save(app, "Settings", "A", "20"));
  EXPECT_TRUE(store.Save(app, "Settings", "D", "4"));
  EXPECT_TRUE(store.Save(app, "Third", "E", "5"));
  EXPECT_EQ(ReadBytes(FileName()), "[Settings]\nB=1\nA=20\nD=4\n\n[Other]\nC=3\n\n[Third]\nE=5\n");
  // QSettings reads what the store wrote, and the other way round.
  EXPECT_EQ(QSettings(FileName(), QSettings::IniFormat).value("Settings/A").toString(), "20");
  {
    QSettings qt(FileName(), QSettings::IniFormat);
    qt.setValue("Settings/B", "a,b");
  }
  EXPECT_EQ(store.Get(app, "Settings", "B"), "a,b");
}

// While reading, the file is read once and every key looked up in what was read (the last line
// of a key counts, sections apart); writes in between are seen, another program's change is
// seen at the next reading.
TEST_F(SettingsFileTest, WhileReadingTheFileIsReadOnce) {
  WriteFile("[Settings]\nA=1\nB=2\nA=3\n\n[Other]\nA=x\n");
  CountingSettingsStore counting(dir.path());
  counting.BeginReading(app);
  counting.BeginReading(app);  // nested, as a settings read within the start
  EXPECT_EQ(counting.Get(app, "Settings", "A"), "3");
  EXPECT_EQ(counting.Get(app, "Settings", "B"), "2");
  EXPECT_EQ(counting.Get(app, "Other", "A"), "x");
  EXPECT_FALSE(counting.Get(app, "Settings", "C").has_value());
  EXPECT_FALSE(counting.Get(app, "Third", "A").has_value());
  counting.EndReading();
  EXPECT_EQ(counting.Get(app, "Settings", "A"), "3");
  EXPECT_EQ(counting.reads, 1);
  EXPECT_TRUE(counting.Save(app, "Settings", "B", "20"));  // reads the file to change it
  EXPECT_TRUE(counting.DeleteKey(app, "Other", "A"));
  EXPECT_EQ(counting.reads, 3);
  EXPECT_EQ(counting.Get(app, "Settings", "B"), "20");
  EXPECT_FALSE(counting.Get(app, "Other", "A").has_value());
  WriteFile("[Settings]\nA=changed\n");  // by another program: this reading has its moment
  EXPECT_EQ(counting.Get(app, "Settings", "A"), "3");
  EXPECT_EQ(counting.reads, 3);
  counting.EndReading();
  EXPECT_EQ(counting.Get(app, "Settings", "A"), "changed");
  EXPECT_EQ(counting.Get(app, "Settings", "B"), std::nullopt);
  EXPECT_EQ(counting.reads, 5);  // outside a reading, each key reads the file
  // Another application's keys are read from its own file.
  counting.BeginReading(app);
  EXPECT_FALSE(counting.Get("other", "Settings", "A").has_value());
  EXPECT_EQ(counting.Get(app, "Settings", "A"), "changed");
  counting.EndReading();
  EXPECT_EQ(counting.reads, 7);
}

// The disk fills up while the settings file is written (a file-size limit at its old size): the
// store says why.
TEST_F(SettingsFileTest, AWriteTheDiskCannotHoldKeepsTheFileAndSaysSo) {
  ASSERT_TRUE(store.Save(app, "Settings", "LastMCAD", "2"));
  // Room beside it for the lock file.
  ASSERT_TRUE(store.Save(app, "Settings", "LibriaryPath0", "/home/user/" + QString(200, 'x')));
  const QByteArray before = ReadBytes(FileName());
  const QStringList entries = FolderEntries(QFileInfo(FileName()).path());
  {
    FileSizeLimit limit(before.size());
    const FileWriteResult saved =
        store.Save(app, "Settings", "ModelNamePrefix", "a value more than fits");
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.reason, SystemReason(EFBIG));
  }
  EXPECT_EQ(ReadBytes(FileName()), before);
  EXPECT_EQ(FolderEntries(QFileInfo(FileName()).path()), entries);
  EXPECT_EQ(store.Get(app, "Settings", "LastMCAD"), "2");
  EXPECT_FALSE(store.Get(app, "Settings", "ModelNamePrefix").has_value());
}

// A store that cannot take a change says why, whatever step failed: the folder, the lock file,
// reading the file or removing it.
TEST_F(SettingsFileTest, AChangeTheStoreCannotTakeSaysWhy) {
  WriteBytes(dir.filePath("plain"), "a file, not a folder");
  IniSettingsStore underAFile(dir.filePath("plain/config"));
  const FileWriteResult noFolder = underAFile.Save(app, "Settings", "K", "1");
  EXPECT_FALSE(noFolder);
  EXPECT_EQ(noFolder.reason, SystemReason(ENOTDIR));

  // A folder where the file should be: it cannot be read, so it is not written over.
  QDir().mkpath(FileName());
  const FileWriteResult unread = store.Save(app, "Settings", "K", "1");
  EXPECT_FALSE(unread);
  EXPECT_FALSE(unread.reason.isEmpty());
  QDir().rmdir(FileName());

  WriteFile("[Settings]\nK=0\n");
  const QString folder = QFileInfo(FileName()).path();
  const UnwritableFolder locked(folder);
  if (!locked.Locked()) GTEST_SKIP() << "no way to make a folder unwritable here";
  // No lock file can be made beside it, and the file cannot be removed.
  for (const FileWriteResult& refused :
       {store.Save(app, "Settings", "K", "1"), store.DeleteAll(app)}) {
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.reason, locked.Reason());
  }
  EXPECT_EQ(store.Get(app, "Settings", "K"), "0");
}

}  // namespace

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <functional>

#include "common/test_support.h"
#include "platform/settings_file.h"
#include "shell/app_state.h"
#include "shell/settings.h"

namespace {

void Store(const QString& key, const QString& value) {
  Doubles().settings->values[QStringLiteral("tavrix/Settings/") + key] = value;
}

class GetSettingRegTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    App().DecimalSign = QString::fromLatin1(GetParam());
    ASSERT_TRUE(programDir.isValid());
    App().AppPath = programDir.path();
  }
  // "1,500" written with the decimal sign under test.
  QString D(const char* s) {
    QString t = QString::fromUtf8(s);
    if (t.startsWith(QLatin1Char('!'))) return t.mid(1);
    return t.replace(QLatin1Char(','), App().DecimalSign);
  }
  QTemporaryDir programDir;
};

TEST_P(GetSettingRegTest, EmptyStoreGivesEveryDefault) {
  // Mirrors start from values that differ from the defaults, so that each is really written.
  SettingsMirror& s = Settings();
  s.SourceKind = "x";
  s.ElemExtrudeColor.fill(7);
  s.ElemViewColor.fill(7);
  s.ColorSchema = 9;
  s.CopyModels = false;
  s.ModelFindBy.fill(false);
  s.ShowRefDes = false;
  s.ExportIdfUnit = "x";
  s.ElemThicknessDefault.fill("x");
  s.KeyedRefDesPrefixes.clear();
  GetSettingReg();

  EXPECT_EQ(s.SourceKind, "3");
  EXPECT_EQ(s.PourClearance[7], "0");
  EXPECT_EQ(s.PourClearance[8], "0");
  EXPECT_EQ(s.ElemExtrudeColor[0], 49152);
  EXPECT_EQ(s.ElemExtrudeColor[3], 16711680);
  EXPECT_EQ(s.ElemExtrudeColor[15], -1);
  EXPECT_EQ(s.ElemViewColor[19], 9568145);
  EXPECT_EQ(s.McadIndex, "0");
  EXPECT_EQ(s.ColorSchema, 1);
  EXPECT_EQ(s.ModelNamePrefix, "");
  for (const QString& p : {s.LibriaryPath0, s.LibriaryPath1, s.LibriaryPath2, s.LibriaryPath3})
    EXPECT_EQ(p, App().AppPath);
  EXPECT_FALSE(s.ViewSTEP);
  EXPECT_TRUE(s.CopyModels);
  EXPECT_TRUE(s.ClearComponentsPCB);
  EXPECT_FALSE(s.FindWiresInsideWires);
  EXPECT_FALSE(s.CompLocAsAD);
  EXPECT_TRUE(s.CreateLogFile);
  for (bool b : s.ModelFindBy) EXPECT_TRUE(b);
  EXPECT_EQ(s.GraphicalWindowBackColor, 0);
  EXPECT_EQ(s.GraphicalWindowFontColor, 65535);
  EXPECT_EQ(s.GraphicalWindowFontSize, 8.0f);
  EXPECT_EQ(s.GraphicalWindowFontName, "Tahoma");
  EXPECT_EQ(s.GraphicalWindowSelColor, 65535);
  for (int i = 1; i <= 16; ++i) EXPECT_EQ(s.ElemExtrudePlace[i], "0");
  EXPECT_EQ(s.ComponentsPlaceOn, "0");
  EXPECT_EQ(s.LoadRefDes, "LoadRefDesAll");
  EXPECT_FALSE(s.LoadRefDesByGOST);
  EXPECT_EQ(s.RefDesDelimiter, "0");
  EXPECT_EQ(s.SignalDuration, "1");
  EXPECT_EQ(s.ExportIdfUnit, "MM");
  EXPECT_FALSE(s.PattAssy || s.PattSilk || s.PattOut);
  EXPECT_TRUE(s.ShowRefDes);
  EXPECT_FALSE(s.ShowTexts);
  for (int i = 1; i < 20; ++i) EXPECT_TRUE(s.ElemVisible[i]);
  EXPECT_EQ(s.GraphicWindowLayout, "1");
  EXPECT_EQ(s.AttributeNameHeightTotal, "ComponentHeightTotal");
  EXPECT_EQ(s.AttributeNameNaim, "НАИМЕНОВАНИЕ");
  EXPECT_EQ(s.ElemThicknessDefault[0], D("1,500"));
  EXPECT_EQ(s.ElemThicknessDefault[13], D("0,040"));
  EXPECT_EQ(s.ElemThicknessDefault[17], D("0,000"));
  EXPECT_EQ(s.ElemThicknessDefault[15], "x");  // components have no thickness
  EXPECT_EQ(s.KeyedRefDesPrefixes, QStringList({"D", "DD", "DA", "X", "XS", "XT"}));
  EXPECT_EQ(s.OccurenceReference, "0");
  EXPECT_EQ(s.OccurenceName, "0");
  EXPECT_EQ(s.ModelPartNumber, "0");
  EXPECT_EQ(s.ModelUserAttrValue, "0");
  EXPECT_FALSE(s.RefDesToOccuName);
  // Reading never writes.
  EXPECT_TRUE(Doubles().settings->writes.isEmpty());
}

struct StoredCase {
  const char* key;
  // "," stands for the decimal sign under test, except in texts that begin with "!", which
  // are taken literally.
  const char* stored;
  std::function<QString()> mirror;
  const char* expected;
};

TEST_P(GetSettingRegTest, StoredTextGivesTheMirrorValue) {
  SettingsMirror& s = Settings();
  auto num = [](auto v) { return QString::number(v); };
  auto flag = [](bool b) { return b ? QStringLiteral("T") : QStringLiteral("F"); };
  const StoredCase cases[] = {
      {"LastLoadECAD", "5", [&] { return s.SourceKind; }, "5"},
      {"LastLoadECAD", "12", [&] { return s.SourceKind; }, "3"},
      {"LastLoadECAD", "6", [&] { return s.SourceKind; }, "3"},
      {"LastMCAD", "6", [&] { return s.McadIndex; }, "6"},
      {"LastMCAD", "7", [&] { return s.McadIndex; }, "0"},
      {"ElemExtrudeColor3", "abc", [&] { return num(s.ElemExtrudeColor[3]); }, "16711680"},
      {"ElemExtrudeColor3", "-1", [&] { return num(s.ElemExtrudeColor[3]); }, "-1"},
      {"ElemExtrudeColor4", "255", [&] { return num(s.ElemExtrudeColor[4]); }, "255"},
      {"ColorSchema", "6", [&] { return num(s.ColorSchema); }, "6"},
      {"ColorSchema", "7", [&] { return num(s.ColorSchema); }, "1"},
      {"ColorSchema", " 2", [&] { return num(s.ColorSchema); }, "1"},
      {"ViewSTEP", "yes", [&] { return flag(s.ViewSTEP); }, "T"},
      {"CopyModels", "0", [&] { return flag(s.CopyModels); }, "F"},
      {"CreateLogFile", "", [&] { return flag(s.CreateLogFile); }, "T"},
      {"ModelFindBy2", "0", [&] { return flag(s.ModelFindBy[2]); }, "F"},
      {"GraphicalWindowFontSize", "9,5", [&] { return num(s.GraphicalWindowFontSize); }, "10"},
      {"GraphicalWindowFontSize", "10,4", [&] { return num(s.GraphicalWindowFontSize); }, "10"},
      {"GraphicalWindowFontSize", "10,5", [&] { return num(s.GraphicalWindowFontSize); }, "10"},
      {"GraphicalWindowFontSize", "big", [&] { return num(s.GraphicalWindowFontSize); }, "8"},
      // Stored under a locale with the other decimal sign: read all the same.
      {"GraphicalWindowFontSize", "!9.5", [&] { return num(s.GraphicalWindowFontSize); }, "10"},
      {"GraphicalWindowFontSize", "!9,5", [&] { return num(s.GraphicalWindowFontSize); }, "10"},
      {"GraphicalWindowFontSize", "!11.4", [&] { return num(s.GraphicalWindowFontSize); }, "11"},
      {"GraphicalWindowBackColor", "x", [&] { return num(s.GraphicalWindowBackColor); }, "0"},
      {"GraphicalWindowFontColor", "255", [&] { return num(s.GraphicalWindowFontColor); }, "255"},
      {"ElemInGraphicalWindowColor15", "33023", [&] { return num(s.ElemViewColor[15]); }, "33023"},
      {"GraphicalWindowSelColor", "-", [&] { return num(s.GraphicalWindowSelColor); }, "65535"},
      {"GraphicalWindowSelColor", "255", [&] { return num(s.GraphicalWindowSelColor); }, "255"},
      {"ElemExtrudePlace5", "1", [&] { return s.ElemExtrudePlace[5]; }, "1"},
      {"ElemExtrudePlace5", "2", [&] { return s.ElemExtrudePlace[5]; }, "0"},
      {"ComponentsPlaceOn", "0", [&] { return s.ComponentsPlaceOn; }, "0"},
      {"ComponentsPlaceOn", "x", [&] { return s.ComponentsPlaceOn; }, "1"},
      {"LoadRefDes", "LoadRefDesByGOST", [&] { return flag(s.LoadRefDesByGOST); }, "T"},
      {"LoadRefDes", "loadrefdesbygost", [&] { return flag(s.LoadRefDesByGOST); }, "F"},
      {"RefDesDelimiter", "2", [&] { return s.RefDesDelimiter; }, "2"},
      {"RefDesDelimiter", "7", [&] { return s.RefDesDelimiter; }, "0"},
      {"SignalDuration", "0", [&] { return s.SignalDuration; }, "0"},
      {"SignalDuration", "7", [&] { return s.SignalDuration; }, "1"},
      {"ExportIdfUnit", "thou", [&] { return s.ExportIdfUnit; }, "THOU"},
      {"ExportIdfUnit", "inch", [&] { return s.ExportIdfUnit; }, "MM"},
      {"ViewPatternAs", "1", [&] { return flag(s.PattAssy) + flag(s.PattSilk) + flag(s.PattOut); },
       "FTF"},
      {"ViewPatternAs", "2", [&] { return flag(s.PattAssy) + flag(s.PattSilk) + flag(s.PattOut); },
       "FFT"},
      {"GraphicalWindowRefDes", "0", [&] { return flag(s.ShowRefDes) + flag(s.ShowTexts); }, "FF"},
      // The texts switch has its own key.
      {"GraphicalWindowRefDes", "1", [&] { return flag(s.ShowRefDes) + flag(s.ShowTexts); }, "TF"},
      {"GraphicalWindowTexts", "1", [&] { return flag(s.ShowRefDes) + flag(s.ShowTexts); }, "TT"},
      {"GraphicalWindowTexts", "0", [&] { return flag(s.ShowTexts); }, "F"},
      {"ElemInGraphicalWindowView0", "0", [&] { return flag(s.ElemVisible[0]); }, "T"},
      {"ElemInGraphicalWindowView19", "0", [&] { return flag(s.ElemVisible[19]); }, "F"},
      {"GrahpicalWinView", "4", [&] { return s.GraphicWindowLayout; }, "4"},
      {"GrahpicalWinView", "5", [&] { return s.GraphicWindowLayout; }, "1"},
      {"AttributeNameMass", "", [&] { return s.AttributeNameMass; }, "ComponentMass"},
      {"AttributeNameMass", "Масса", [&] { return s.AttributeNameMass; }, "Масса"},
      {"LastThickness0", "2 1,5", [&] { return s.ElemThicknessDefault[0]; }, "2,000"},
      {"LastThickness5", "0,07", [&] { return s.ElemThicknessDefault[5]; }, "0,070"},
      {"LastThickness5", "0.07", [&] { return s.ElemThicknessDefault[5]; }, "0,070"},
      {"LastThickness5", "-0,07", [&] { return s.ElemThicknessDefault[5]; }, "!0,030"},
      {"LastThickness5", "abc", [&] { return s.ElemThicknessDefault[5]; }, "!0,030"},
      {"RefDesWithKeys", "! D , VT", [&] { return s.KeyedRefDesPrefixes.join('|'); }, "D|VT"},
      {"RefDesWithKeys", "", [&] { return num(s.KeyedRefDesPrefixes.size()); }, "0"},
      {"RefDesWithKeys", "!D, DD,", [&] { return s.KeyedRefDesPrefixes.join('|'); }, "D|DD"},
      {"RefDesWithKeys", "!,D,,X ,", [&] { return s.KeyedRefDesPrefixes.join('|'); }, "D|X"},
      {"OccurenceReference", "2", [&] { return s.OccurenceReference; }, "2"},
      {"OccurenceReference", "3", [&] { return s.OccurenceReference; }, "0"},
      {"OccurenceName", "5", [&] { return s.OccurenceName; }, "5"},
      {"OccurenceName", "6", [&] { return s.OccurenceName; }, "0"},
      {"ModelPartNumber", "0", [&] { return s.ModelPartNumber; }, "0"},
      {"ModelPartNumber", "3", [&] { return s.ModelPartNumber; }, "3"},
      {"ModelUserAttrValue", "4", [&] { return s.ModelUserAttrValue; }, "0"},
      {"RefDesToOccuName", "1", [&] { return flag(s.RefDesToOccuName); }, "T"},
  };
  for (const StoredCase& c : cases) {
    Doubles().settings->values.clear();
    Settings().reset();
    Store(QString::fromLatin1(c.key), D(c.stored));
    GetSettingReg();
    EXPECT_EQ(c.mirror(), D(c.expected)) << c.key << " = " << c.stored;
  }
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

TEST_P(GetSettingRegTest, ThicknessFallsBackToTheKeyOfDefaultsWhenTheRecentListIsEmpty) {
  Store("LastThickness0", "");
  Store("ThicknessByDefault0", D("1,2"));
  GetSettingReg();
  EXPECT_EQ(Settings().ElemThicknessDefault[0], D("1,200"));
  Store("ThicknessByDefault0", "-1");
  GetSettingReg();
  // The built-in text keeps its decimal comma.
  EXPECT_EQ(Settings().ElemThicknessDefault[0], "1,500");
}

TEST_P(GetSettingRegTest, AValueThatCannotBeConvertedFallsBackAndTheReadGoesOn) {
  // Contains a digit, so it passes the pattern, but is no number.
  Store("ElemExtrudeColor3", "12abc");
  Store("GraphicalWindowBackColor", "99999999999");  // beyond a 32-bit integer
  Store("GraphicalWindowFontSize", "1x2");
  Store("ElemExtrudeColor4", "255");  // keys after the faulty ones are still read
  Store("GraphicalWindowFontColor", "255");
  Store("RefDesToOccuName", "1");
  GetSettingReg();
  const SettingsMirror& s = Settings();
  EXPECT_EQ(s.ElemExtrudeColor[3], 16711680);
  EXPECT_EQ(s.GraphicalWindowBackColor, 0);
  EXPECT_EQ(s.GraphicalWindowFontSize, 8.0f);
  EXPECT_EQ(s.ElemExtrudeColor[4], 255);
  EXPECT_EQ(s.GraphicalWindowFontColor, 255);
  EXPECT_TRUE(s.RefDesToOccuName);
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

TEST_P(GetSettingRegTest, SitePresetAFixesThreeOptionsWithoutReadingThem) {
  App().SitePresetA = true;
  Store("CopyModels", "1");
  Store("ClearComponentsPCB", "0");
  Store("CompLocAsAD", "1");
  GetSettingReg();
  EXPECT_FALSE(Settings().CopyModels);
  EXPECT_TRUE(Settings().ClearComponentsPCB);
  EXPECT_FALSE(Settings().CompLocAsAD);
}

TEST_P(GetSettingRegTest, SitePresetBFixesTheModelSearchCriteria) {
  App().SitePresetB = true;
  for (int j = 0; j < 4; ++j) Store(QStringLiteral("ModelFindBy%1").arg(j), j == 0 ? "1" : "0");
  GetSettingReg();
  EXPECT_FALSE(Settings().ModelFindBy[0]);
  EXPECT_TRUE(Settings().ModelFindBy[1]);
  EXPECT_TRUE(Settings().ModelFindBy[2]);
  EXPECT_FALSE(Settings().ModelFindBy[3]);
}

TEST_P(GetSettingRegTest, LibraryFoldersThatDoNotExistReadAsEmptyAndStayStored) {
  QDir(programDir.path()).mkdir("Models");
  Store("LibriaryPath0", programDir.path() + "/models");  // letter case differs from the disk
  Store("LibriaryPath1", programDir.path() + "/deleted");
  Store("LibriaryPath2", "");
  Store("LibriaryPath3", programDir.path() + "\\Models");
  GetSettingReg();
  EXPECT_EQ(Settings().LibriaryPath0, programDir.path() + "/models");
  EXPECT_EQ(Settings().LibriaryPath1, "");
  EXPECT_EQ(Settings().LibriaryPath2, "");
  EXPECT_EQ(Settings().LibriaryPath3, programDir.path() + "\\Models");
  EXPECT_EQ(Doubles().settings->values["tavrix/Settings/LibriaryPath1"],
            programDir.path() + "/deleted");
}

// A settings file the program cannot read (an encoding it does not know) gives every default, and
// the user learns which file it is and why.
TEST_P(GetSettingRegTest, AnUnreadableFileIsNamedAndGivesTheDefaults) {
  QTemporaryDir config;
  auto store = std::make_unique<IniSettingsStore>(config.path());
  const QString file = store->Location(QStringLiteral("tavrix"));
  QDir().mkpath(QFileInfo(file).path());
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // UTF-16 without its byte-order mark.
  QStringEncoder utf16(QStringConverter::Utf16LE);
  f.write(utf16(QStringLiteral("[Settings]\nLastMCAD=2\n")));
  f.close();
  Platform().settings = std::move(store);
  Settings().McadIndex = QStringLiteral("x");
  GetSettingReg();
  EXPECT_EQ(Settings().McadIndex, "0");
  ASSERT_EQ(ShownMessages().size(), 1);
  EXPECT_EQ(ShownMessages()[0], QStringLiteral("Не удалось прочитать файл настроек\r\n") + file +
                                    QStringLiteral("\r\nфайл записан в кодировке, которую "
                                                   "программа не читает\r\nВзяты значения по "
                                                   "умолчанию."));
}

INSTANTIATE_TEST_SUITE_P(BothDecimalSigns, GetSettingRegTest, ::testing::Values(",", "."));

}  // namespace

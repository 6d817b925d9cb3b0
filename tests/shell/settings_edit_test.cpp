#include "shell/settings_edit.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/test_support.h"
#include "shell/app_state.h"
#include "shell/settings.h"

namespace {

class SettingsEditTest : public ::testing::Test {
 protected:
  void SetUp() override { App().DecimalSign = ","; }
  static QString Stored(const QString& key) {
    return Doubles().settings->values.value(QStringLiteral("tavrix/Settings/") + key);
  }
  QStringList WrittenKeys() const {
    QStringList keys;
    for (const auto& w : Doubles().settings->writes)
      keys << w.first.mid(QStringLiteral("tavrix/Settings/").size());
    return keys;
  }
  // An edit as the dialog holds it after loading: pending values equal the stored ones.
  static SettingsEdit Loaded() {
    SettingsEdit e;
    for (int i = 0; i < 8; ++i) e.attrNames[i] = AttributeNameMirror(i);
    return e;
  }
};

TEST_F(SettingsEditTest, ApplyWritesOnlyTheChangedKeysAndRefreshesInItsOrder) {
  QTemporaryDir missing;
  const QString gone = missing.path() + QStringLiteral("/gone");
  SettingsEdit e = Loaded();
  e.prefix = "pre";
  e.prefixChanged = true;
  e.folders[2] = gone;
  e.folderChanged[2] = true;
  e.findBy[3] = false;
  e.findByChanged[3] = true;
  e.copyModels = false;
  e.copyModelsChanged = true;
  e.createLogFile = false;
  e.createLogFileChanged = true;
  e.backColor = 255;
  e.backColorChanged = true;
  e.elemColors[5] = 0x00FF00;
  e.elemColorChanged[5] = true;
  e.font = BoardFont{0xFF0000, 8.25f, "Arial", true, false};
  e.fontChanged = true;
  e.attrNames[6] = "PartID";
  e.attrNamesChanged = true;
  e.signalDuration = "2";
  e.signalDurationChanged = true;
  e.refDesKeys = "D,DD,X";
  e.refDesKeysChanged = true;
  ASSERT_TRUE(e.AnyChanged());

  RecordingSettingsViews views;
  ApplySettings(e, true, views);

  EXPECT_EQ(WrittenKeys(), (QStringList{"ModelNamePrefix",
                                        "LibriaryPath2",
                                        "CopyModels",
                                        "ModelFindBy3",
                                        "CreateLogFile",
                                        "GraphicalWindowBackColor",
                                        "ElemInGraphicalWindowColor5",
                                        "GraphicalWindowFontColor",
                                        "GraphicalWindowFontSize",
                                        "GraphicalWindowFontName",
                                        "GraphicalWindowFontBold",
                                        "GraphicalWindowFontItalic",
                                        "AttributeNameHeightTotal",
                                        "AttributeNameColor",
                                        "AttributeNameOffset",
                                        "AttributeNameArea",
                                        "AttributeNameMass",
                                        "AttributeNameModelName",
                                        "AttributeNameModelID",
                                        "AttributeNameNaim",
                                        "SignalDuration",
                                        "RefDesWithKeys"}));
  EXPECT_EQ(
      views.calls,
      (QStringList{"LibraryUpdate", "SetLibraryFindByEnabled 3 0", "SetMainFindByEnabled 3 0",
                   "FillingModels", "UpdateFoundModels", "SetPictureBackColor 255",
                   "SetPictureFont 16711680 8 Arial 1 0", "DrawPCB",
                   "SetCompsColumnHeader modelID PartID", "SetCompsColumnHeader naim НАИМЕНОВАНИЕ",
                   "SetLibraryFindByCaption ComponentModelName:",
                   "SetMainFindByToolTip ComponentModelName"}));

  // Mirrors read back; a missing folder is stored all the same.
  const SettingsMirror& s = Settings();
  EXPECT_EQ(s.ModelNamePrefix, "pre");
  EXPECT_EQ(s.LibriaryPath2, gone);
  EXPECT_EQ(Stored("LibriaryPath2"), gone);
  EXPECT_FALSE(s.ModelFindBy[3]);
  EXPECT_FALSE(s.CopyModels);
  EXPECT_EQ(s.GraphicalWindowBackColor, 255);
  EXPECT_EQ(s.ElemViewColor[5], 0x00FF00);
  EXPECT_EQ(Stored("GraphicalWindowFontSize"), "8,25");
  EXPECT_EQ(s.GraphicalWindowFontSize, 8.0f);
  EXPECT_EQ(s.GraphicalWindowFontName, "Arial");
  EXPECT_TRUE(s.GraphicalWindowFontBold);
  EXPECT_EQ(s.AttributeNameModelID, "PartID");
  EXPECT_EQ(s.SignalDuration, "2");
  EXPECT_EQ(s.KeyedRefDesPrefixes, (QStringList{"D", "DD", "X"}));
  EXPECT_FALSE(e.AnyChanged());
}

// A key the settings file refused stays changed, so that the next Apply, once the file can be
// written, stores every one of them: none is left unstored while the dialog shows it.
TEST_F(SettingsEditTest, AKeyTheStoreRefusedStaysChangedUntilItIsWritten) {
  SettingsEdit e = Loaded();
  e.prefix = "pre";
  e.prefixChanged = true;
  e.suffix = "suf";
  e.suffixChanged = true;
  e.folders[1] = "/lib";
  e.folderChanged[1] = true;
  e.viewStep = true;
  e.viewStepChanged = true;
  e.copyModelsChanged = e.clearComponentsPCBChanged = true;
  e.findByChanged[2] = true;
  e.findWiresInsideWiresChanged = e.compLocAsADChanged = e.createLogFileChanged = true;
  e.backColor = 7;
  e.backColorChanged = true;
  e.elemColors[3] = 9;
  e.elemColorChanged[3] = true;
  e.font = BoardFont{1, 9, "Arial", false, true};
  e.fontChanged = true;
  e.selColor = 5;
  e.selColorChanged = true;
  e.attrNames[1] = "Colour";
  e.attrNamesChanged = true;
  e.loadRefDes = "LoadRefDesByGOST";
  e.refDesDelimiter = "2";
  e.signalDuration = "2";
  e.exportIdfUnit = "THOU";
  e.refDesKeys = "D,X";
  e.loadRefDesChanged = e.refDesDelimiterChanged = e.signalDurationChanged = true;
  e.exportIdfUnitChanged = e.refDesKeysChanged = true;
  const SettingsEdit before = e;

  Doubles().settings->refuseWrites = true;
  ApplySettings(e, false, NoSettingsViews());
  EXPECT_FALSE(ShownMessages().isEmpty());
  // Every flag as it was.
  EXPECT_EQ(e.folderChanged, before.folderChanged);
  EXPECT_TRUE(e.prefixChanged && e.suffixChanged && e.viewStepChanged && e.copyModelsChanged);
  EXPECT_TRUE(e.clearComponentsPCBChanged && e.findByChanged[2]);
  EXPECT_TRUE(e.findWiresInsideWiresChanged && e.compLocAsADChanged && e.createLogFileChanged);
  EXPECT_TRUE(e.backColorChanged && e.elemColorChanged[3] && e.fontChanged && e.selColorChanged);
  EXPECT_TRUE(e.attrNamesChanged && e.loadRefDesChanged && e.refDesDelimiterChanged);
  EXPECT_TRUE(e.signalDurationChanged && e.exportIdfUnitChanged && e.refDesKeysChanged);

  Doubles().settings->refuseWrites = false;
  Doubles().settings->writes.clear();
  ApplySettings(e, false, NoSettingsViews());
  EXPECT_FALSE(e.AnyChanged());
  const QStringList written = WrittenKeys();
  for (const char* key : {"ModelNamePrefix",
                          "ModelNameSuffix",
                          "LibriaryPath1",
                          "ViewSTEP",
                          "CopyModels",
                          "ClearComponentsPCB",
                          "ModelFindBy2",
                          "FindWiresInsideWires",
                          "CompLocAsAD",
                          "CreateLogFile",
                          "GraphicalWindowBackColor",
                          "ElemInGraphicalWindowColor3",
                          "GraphicalWindowFontName",
                          "GraphicalWindowSelColor",
                          "AttributeNameColor",
                          "LoadRefDes",
                          "RefDesDelimiter",
                          "SignalDuration",
                          "ExportIdfUnit",
                          "RefDesWithKeys"})
    EXPECT_TRUE(written.contains(QLatin1String(key))) << key;
  EXPECT_EQ(Stored("ModelNamePrefix"), "pre");
  EXPECT_EQ(Stored("SignalDuration"), "2");
  EXPECT_EQ(Settings().ModelNamePrefix, "pre");
}

TEST_F(SettingsEditTest, WithoutAMainWindowApplyRefreshesNothing) {
  SettingsEdit e = Loaded();
  e.folderChanged[0] = true;
  e.viewStep = true;
  e.viewStepChanged = true;
  e.backColor = 1;
  e.backColorChanged = true;
  e.attrNamesChanged = true;
  RecordingSettingsViews views;
  ApplySettings(e, false, views);
  EXPECT_TRUE(views.calls.isEmpty());
  EXPECT_TRUE(Settings().ViewSTEP);
  EXPECT_EQ(Stored("GraphicalWindowBackColor"), "1");
  // Even with nothing changed, a loaded main window looks its models up again.
  ApplySettings(e, true, views);
  EXPECT_EQ(views.calls, QStringList{"UpdateFoundModels"});
}

TEST_F(SettingsEditTest, TwinsAndEmptyAttributeNamesAreStoredAsTheirDefaults) {
  SettingsEdit e = Loaded();
  e.attrNames[0] = "Height";
  e.attrNames[2] = "Height";
  e.attrNames[4] = "  ";
  e.attrNames[1] = "Colour";
  e.attrDuplicate = DuplicateNames(e.attrNames);
  e.attrNamesChanged = true;
  ApplySettings(e, false, NoSettingsViews());
  EXPECT_EQ(Stored("AttributeNameHeightTotal"), "ComponentHeightTotal");
  EXPECT_EQ(Stored("AttributeNameOffset"), "ComponentOffset");
  // An empty name would address an attribute without a name: its default, in store and mirror.
  EXPECT_EQ(Stored("AttributeNameMass"), "ComponentMass");
  EXPECT_EQ(Settings().AttributeNameMass, "ComponentMass");
  EXPECT_EQ(Stored("AttributeNameColor"), "Colour");
  EXPECT_EQ(e.attrNames[4], "ComponentMass");
}

TEST_F(SettingsEditTest, AKeyListTheStoreDoesNotKeepStaysChanged) {
  SettingsEdit e = Loaded();
  e.refDesKeys = "A,B";
  e.refDesKeysChanged = true;
  // The store changes the value it is given (as a store with a length limit would).
  struct TruncatingStore : MemorySettingsStore {
    FileWriteResult Save(const QString& app, const QString& section, const QString& key,
                         const QString& value) override {
      return MemorySettingsStore::Save(app, section, key, value.left(1));
    }
  };
  Platform().settings = std::make_unique<TruncatingStore>();
  ApplySettings(e, false, NoSettingsViews());
  EXPECT_TRUE(e.refDesKeysChanged);
  EXPECT_EQ(Settings().RefDesWithKeys, "A");
  EXPECT_EQ(Settings().KeyedRefDesPrefixes, QStringList{"A"});
}

TEST_F(SettingsEditTest, AKeyListEndingInACommaIsStoredAsTypedAndAppliesNoEmptyKey) {
  SettingsEdit e = Loaded();
  e.refDesKeys = "D,DD,";
  e.refDesKeysChanged = true;
  ApplySettings(e, false, NoSettingsViews());
  EXPECT_EQ(Stored("RefDesWithKeys"), "D,DD,");
  EXPECT_EQ(Settings().KeyedRefDesPrefixes, (QStringList{"D", "DD"}));
}

TEST_F(SettingsEditTest, FolderTextsAndFontComparisons) {
  QTemporaryDir dir;
  Settings().LibriaryPath1 = dir.path();
  EXPECT_FALSE(FolderTextChanged(1, dir.path().toUpper()));
  EXPECT_TRUE(FolderTextChanged(1, dir.path() + "/sub"));
  EXPECT_FALSE(FolderTextChanged(1, "."));
  EXPECT_FALSE(FolderTextChanged(1, ".."));
  EXPECT_TRUE(FolderTextIsRed("."));
  EXPECT_TRUE(FolderTextIsRed(dir.path() + "/sub"));
  EXPECT_FALSE(FolderTextIsRed(dir.path()));

  BoardFont f = StoredBoardFont();
  EXPECT_FALSE(FontDiffersFromStored(f));
  f.size = 8.0001f;
  EXPECT_TRUE(FontDiffersFromStored(f));
  f = StoredBoardFont();
  f.italic = true;
  EXPECT_TRUE(FontDiffersFromStored(f));
}

}  // namespace

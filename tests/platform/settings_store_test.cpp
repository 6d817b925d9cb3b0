#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "common/written_files.h"
#include "platform/platform_core.h"

namespace {

// A throw-away application name, so that no real settings are touched.
class QSettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { store.DeleteAll(app); }
  void TearDown() override {
    store.DeleteAll(app);
    QFile::remove(FileName());
  }
  QString FileName() const {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, app, app).fileName();
  }
  const QString app = QStringLiteral("tavrix_test_%1").arg(QCoreApplication::applicationPid());
  QSettingsStore store;
};

TEST_F(QSettingsStoreTest, KeepsValuesPerSectionAndTellsMissingFromEmpty) {
  EXPECT_FALSE(store.Get(app, "Settings", "LastMCAD").has_value());
  store.Save(app, "Settings", "LastMCAD", "2");
  store.Save(app, "Settings", "Empty", "");
  store.Save(app, "Settings", "RefDesWithKeys", "D,DD,DA");
  store.Save(app, "Settings", "AttributeNameNaim", "НАИМЕНОВАНИЕ");
  store.Save(app, "Other", "LastMCAD", "1");
  EXPECT_EQ(store.Get(app, "Settings", "LastMCAD"), "2");
  EXPECT_EQ(store.Get(app, "Other", "LastMCAD"), "1");
  ASSERT_TRUE(store.Get(app, "Settings", "Empty").has_value());
  EXPECT_EQ(*store.Get(app, "Settings", "Empty"), "");
  EXPECT_EQ(store.Get(app, "Settings", "RefDesWithKeys"), "D,DD,DA");
  EXPECT_EQ(store.Get(app, "Settings", "AttributeNameNaim"), "НАИМЕНОВАНИЕ");
  store.DeleteKey(app, "Settings", "LastMCAD");
  EXPECT_FALSE(store.Get(app, "Settings", "LastMCAD").has_value());
  store.DeleteAll(app);
  EXPECT_FALSE(store.Get(app, "Other", "LastMCAD").has_value());
}

TEST_F(QSettingsStoreTest, ReadsAHandWrittenListValueAsItsText) {
  QDir().mkpath(QFileInfo(FileName()).path());
  QFile f(FileName());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[Settings]\nRefDesWithKeys=D,DD,DA\nLastThickness0=1,5\nColorSchema=2\n");
  f.close();
  EXPECT_EQ(store.Get(app, "Settings", "RefDesWithKeys"), "D,DD,DA");
  EXPECT_EQ(store.Get(app, "Settings", "LastThickness0"), "1,5");
  EXPECT_EQ(store.Get(app, "Settings", "ColorSchema"), "2");
}

TEST_F(QSettingsStoreTest, KeepsTheOrderOfTheFileAndAddsNewKeysToTheirSection) {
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

// The disk fills up while the settings file is written (a file-size limit at its old size).
TEST_F(QSettingsStoreTest, AWriteTheDiskCannotHoldKeepsTheFileAndSaysSo) {
  ASSERT_TRUE(store.Save(app, "Settings", "LastMCAD", "2"));
  // Room beside it for the lock file.
  ASSERT_TRUE(store.Save(app, "Settings", "LibriaryPath0", "/home/user/" + QString(200, 'x')));
  const QByteArray before = ReadBytes(FileName());
  const QStringList entries = FolderEntries(QFileInfo(FileName()).path());
  {
    FileSizeLimit limit(before.size());
    EXPECT_FALSE(store.Save(app, "Settings", "ModelNamePrefix", "a value more than fits"));
  }
  EXPECT_EQ(ReadBytes(FileName()), before);
  EXPECT_EQ(FolderEntries(QFileInfo(FileName()).path()), entries);
  EXPECT_EQ(store.Get(app, "Settings", "LastMCAD"), "2");
  EXPECT_FALSE(store.Get(app, "Settings", "ModelNamePrefix").has_value());
  EXPECT_EQ(store.Location(app), FileName());
}

}  // namespace

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSettings>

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

}  // namespace

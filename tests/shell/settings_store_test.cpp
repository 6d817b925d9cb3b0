#include <gtest/gtest.h>

#include "common/test_support.h"
#include "shell/app_state.h"
#include "shell/settings.h"

TEST(SettingsStoreTest, ReadsAndWritesUnderTavrixSettings) {
  App().reset();
  auto* store = Doubles().settings;
  EXPECT_EQ(GetSetting(QStringLiteral("LastMCAD"), QStringLiteral("0")), QStringLiteral("0"));
  store->values[QStringLiteral("tavrix/Settings/Empty")] = QString();
  EXPECT_EQ(GetSetting(QStringLiteral("Empty"), QStringLiteral("dflt")), QString());
  SaveSetting(QStringLiteral("LastMCAD"), QStringLiteral("2"));
  ASSERT_EQ(store->writes.size(), 1);
  EXPECT_EQ(store->writes[0].first, QStringLiteral("tavrix/Settings/LastMCAD"));
  EXPECT_EQ(GetSetting(QStringLiteral("LastMCAD"), QStringLiteral("0")), QStringLiteral("2"));
  DeleteAllSettings();
  EXPECT_TRUE(store->values.isEmpty());
}

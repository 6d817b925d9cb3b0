#include <gtest/gtest.h>

#include <cerrno>

#include "common/test_support.h"
#include "platform/file_write.h"
#include "shell/app_state.h"
#include "shell/messages.h"
#include "shell/settings.h"

TEST(SettingsStoreTest, ReadsAndWritesUnderTavrixSettings) {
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

TEST(SettingsStoreTest, AValueLongerThanAnySettingNeedsIsRefusedWithAMessage) {
  auto* store = Doubles().settings;
  const QString list = QString(kLongestSettingValue + 1, QLatin1Char(','));
  store->values[QStringLiteral("tavrix/Settings/RefDesWithKeys")] = list;
  store->values[QStringLiteral("tavrix/Settings/Longest")] = list.left(kLongestSettingValue);
  EXPECT_EQ(GetSetting(QStringLiteral("Longest")).size(), kLongestSettingValue);
  EXPECT_TRUE(ShownMessages().isEmpty());
  GetSettingReg();
  EXPECT_EQ(Settings().KeyedRefDesPrefixes, QStringList({"D", "DD", "DA", "X", "XS", "XT"}));
  EXPECT_EQ(
      ShownMessages(),
      QStringList(QStringLiteral(
          "Значение параметра RefDesWithKeys в файле настроек "
          "/settings/tavrix длиннее 32767 знаков и не прочитано. Взято значение по умолчанию.")));
  // The stored value stays until a dialog writes the key.
  EXPECT_EQ(store->values.value(QStringLiteral("tavrix/Settings/RefDesWithKeys")), list);
}

TEST(SettingsStoreTest, AStoreThatCannotBeWrittenIsNamedInAMessageWithTheReason) {
  auto* store = Doubles().settings;
  store->values[QStringLiteral("tavrix/Settings/LastMCAD")] = QStringLiteral("1");
  store->refuseWrites = true;
  EXPECT_FALSE(SaveSetting(QStringLiteral("LastMCAD"), QStringLiteral("2")));
  EXPECT_FALSE(SaveSettingIn(QStringLiteral("frmThickness"), QStringLiteral("Unit"), "1"));
  DeleteAllSettings();
  // The store's reason: the double refuses as a full disk does.
  const QString message = MessageText(
      SettingsNotWrittenMessage(QStringLiteral("/settings/tavrix"), SystemReason(ENOSPC)));
  EXPECT_EQ(ShownMessages(), QStringList({message, message, message}));
  EXPECT_EQ(GetSetting(QStringLiteral("LastMCAD")), QStringLiteral("1"));
  EXPECT_EQ(SettingsNotWrittenMessage("/home/u/.config/tavrix/tavrix.ini", "File too large"),
            QStringLiteral("Не удалось записать файл настроек\r\n/home/u/.config/tavrix/"
                           "tavrix.ini\r\nFile too large"));
  // A store that gives no reason: the file alone.
  EXPECT_EQ(SettingsNotWrittenMessage("/settings/tavrix", QString()),
            QStringLiteral("Не удалось записать файл настроек\r\n/settings/tavrix"));
}

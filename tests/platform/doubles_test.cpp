#include <gtest/gtest.h>

#include "common/test_support.h"

TEST(PlatformDoublesTest, MessageSinkRecordsAndAnswersFromScript) {
  auto& d = Doubles();
  d.messages->answers = {MsgAnswer::No};
  EXPECT_EQ(Platform().messages->Show("a", "t", MsgStyle::YesNo + 48), MsgAnswer::No);
  EXPECT_EQ(Platform().messages->Show("b", "t", MsgStyle::YesNo), MsgAnswer::Yes);
  ASSERT_EQ(d.messages->shown.size(), 2);
  EXPECT_EQ(d.messages->shown[0].style, 52);
}

TEST(PlatformDoublesTest, SettingsTellMissingFromEmpty) {
  auto& s = *Platform().settings;
  EXPECT_FALSE(s.Get("tavrix", "Settings", "k").has_value());
  s.Save("tavrix", "Settings", "k", "");
  ASSERT_TRUE(s.Get("tavrix", "Settings", "k").has_value());
  EXPECT_TRUE(s.Get("tavrix", "Settings", "k")->isEmpty());
  s.DeleteAll("tavrix");
  EXPECT_FALSE(s.Get("tavrix", "Settings", "k").has_value());
  EXPECT_EQ(Doubles().settings->writes.size(), 1);
}

TEST(PlatformDoublesTest, EachTestStartsWithFreshDoubles) {
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
  EXPECT_TRUE(Doubles().settings->values.isEmpty());
}

#include "shell/app_state.h"

#include <gtest/gtest.h>

TEST(AppStateTest, TitleWritesTheMinorVersionWithTwoDigits) {
  App().VersionMajor = 3;
  App().VersionMinor = 7;
  EXPECT_EQ(AppTitle(), "Velmora 3.07");
  App().VersionMajor = 2;
  App().VersionMinor = 77;
  EXPECT_EQ(AppTitle(), "Velmora 2.77");
  App().reset();
  EXPECT_EQ(App().AppVersion, QStringLiteral("%1.%2.%3")
                                  .arg(App().VersionMajor)
                                  .arg(App().VersionMinor)
                                  .arg(App().VersionRevision));
}

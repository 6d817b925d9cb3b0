#include <gtest/gtest.h>

#include <QWidget>

#include "platform/platform.h"
#include "platform/qt/qt_platform.h"

namespace {

TEST(QtEventPumpTest, LockFreezesOneWindowAndReleaseThawsIt) {
  InstallQtPlatform();
  IEventPump& pump = *Platform().events;
  QWidget first;
  QWidget second;
  pump.LockWindowUpdate(&first);
  EXPECT_FALSE(first.updatesEnabled());
  // Locking another window releases the first: one lock at a time, as on the desktop.
  pump.LockWindowUpdate(&second);
  EXPECT_TRUE(first.updatesEnabled());
  EXPECT_FALSE(second.updatesEnabled());
  pump.LockWindowUpdate(nullptr);
  EXPECT_TRUE(second.updatesEnabled());
}

TEST(QtEventPumpTest, ReleasingTheLockOfAClosedWindowIsHarmless) {
  InstallQtPlatform();
  IEventPump& pump = *Platform().events;
  auto* closed = new QWidget();
  pump.LockWindowUpdate(closed);
  delete closed;
  QWidget other;
  pump.LockWindowUpdate(&other);
  EXPECT_FALSE(other.updatesEnabled());
  pump.LockWindowUpdate(nullptr);
  EXPECT_TRUE(other.updatesEnabled());
}

}  // namespace

#pragma once
// The stand-in Inventor installed in a folder of the test's own, for the tests that export the
// demo board to it and look at what it made; the test starts it. Ended and removed after each
// test, whether it passed or not.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "platform/inventor/ai_standin.h"

class AiPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    classes = std::make_shared<AiStandInClasses>(dir.path());
    InstallInventorClasses(classes, classes);
  }
  void TearDown() override { StandInLifetime::End(); }

  QTemporaryDir dir;
  std::shared_ptr<AiStandInClasses> classes;
};

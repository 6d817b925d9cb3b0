#pragma once
// The stand-in SolidWorks installed in a folder of the test's own, for the tests that export the
// demo board to it and look at what it made; the test starts it. Ended and removed after each
// test, whether it passed or not.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "library/model_library.h"
#include "platform/solidworks/sw_standin.h"

class SwPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cls = std::make_shared<SwStandInClass>(dir.path());
    InstallSolidWorksClass(cls);
  }
  void TearDown() override {
    StandInLifetime::End();
    // The library the test filled is not the next test's (the Inventor export road starts
    // from an empty one).
    Library().ResetValues();
  }

  QTemporaryDir dir;
  std::shared_ptr<SwStandInClass> cls;
};

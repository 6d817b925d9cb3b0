#pragma once
// The stand-in Inventor installed for the Inventor link's tests, in a folder of the test's own;
// the test starts it.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "mcad_fixture.h"
#include "platform/inventor/ai_standin.h"

class AiStandInFixture : public McadTest {
 protected:
  void SetUp() override {
    McadTest::SetUp();
    classes = std::make_shared<AiStandInClasses>(dir.path());
    InstallInventorClasses(classes, classes);
  }
  void TearDown() override {
    StandInLifetime::End();
    McadTest::TearDown();
  }

  QTemporaryDir dir;
  std::shared_ptr<AiStandInClasses> classes;
};

#pragma once
// A running stand-in Inventor, started in a folder of the test's own, for the stand-in's tests.

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "platform/inventor/ai_standin.h"

class AiStandInBase : public ::testing::Test {
 protected:
  void SetUp() override {
    classes = std::make_shared<AiStandInClasses>(dir.path());
    InstallInventorClasses(classes, classes);
    app = classes->Start();
  }
  void TearDown() override { StandInLifetime::End(); }
  AiDocument* NewDoc(int type) { return static_cast<AiDocument*>(app->Add(type, QString(), true)); }

  QTemporaryDir dir;
  std::shared_ptr<AiStandInClasses> classes;
  AiApplication* app = nullptr;
};

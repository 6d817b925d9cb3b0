#pragma once
// A running stand-in SolidWorks, started in a folder of the test's own, for the stand-in's
// tests.

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "platform/solidworks/sw_standin.h"

class SwStandInBase : public ::testing::Test {
 protected:
  void SetUp() override {
    cls = std::make_shared<SwStandInClass>(dir.path());
    app = cls->Start();
  }
  void TearDown() override { StandInLifetime::End(); }
  QString Path(const QString& name) const { return dir.filePath(name); }
  // A new drawing on an A3 sheet.
  SwDocument* Drawing() {
    return static_cast<SwDocument*>(app->NewDrawing2(13, QString(), 12, 0.42, 0.297));
  }

  QTemporaryDir dir;
  std::shared_ptr<SwStandInClass> cls;
  SwApplication* app = nullptr;
};

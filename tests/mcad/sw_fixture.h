#pragma once
// A running stand-in SolidWorks for the SolidWorks link's tests, with parts of box bodies.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "common/sw_box_part.h"
#include "mcad_fixture.h"
#include "platform/solidworks/sw_standin.h"

class SwStandInFixture : public McadTest {
 protected:
  void SetUp() override {
    McadTest::SetUp();
    cls = std::make_shared<SwStandInClass>(dir.path());
    InstallSolidWorksClass(cls);
  }
  void TearDown() override {
    StandInLifetime::End();
    McadTest::TearDown();
  }
  // Ends the running SolidWorks; the next start is in the language.
  void Restart(SwLanguage language) {
    StandInLifetime::End();
    cls = std::make_shared<SwStandInClass>(dir.path(), language);
    InstallSolidWorksClass(cls);
  }
  QString Path(const QString& name) const { return dir.filePath(name); }
  // A part with one box body w x h mm on the front plane, depth mm high, saved at the path (in
  // the test's folder) and closed.
  QString BoxPart(SwApplication* app, const QString& name, double w, double h, double depth = 1) {
    return SaveBoxPart(app, Path(name), w, h, depth);
  }

  QTemporaryDir dir;
  std::shared_ptr<SwStandInClass> cls;
};

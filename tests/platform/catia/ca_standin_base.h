#pragma once
// A running stand-in CATIA, started in a folder of the test's own, for the stand-in's tests.

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "platform/catia/ca_standin.h"

class CaStandInBase : public ::testing::Test {
 protected:
  void TearDown() override { StandInLifetime::End(); }
  QString Path(const QString& name) const { return dir.filePath(name); }
  // Each of the files' contents, written as bad.CATPart, is refused on opening.
  template <typename Contents>
  void ExpectEachRefused(const Contents& files) {
    for (const QByteArray& bytes : files) {
      QFile f(Path("bad.CATPart"));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(bytes);
      f.close();
      EXPECT_THROW(app->Open(Path("bad.CATPart")), AutomationError) << bytes.constData();
    }
  }

  QTemporaryDir dir;
  CaStandInClass cls{dir.path()};
  CaApplication* app = cls.Start();
};

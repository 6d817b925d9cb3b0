#pragma once
// A model library on disk for one test: a temporary folder, files made by relative path, and
// the program-wide state the library reads put back before and after.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "library/model_library.h"
#include "model/board_model.h"
#include "shell/app_state.h"
#include "shell/settings.h"

class LibraryTest : public ::testing::Test {
 protected:
  // The full path of a file or folder of the test's library.
  QString Path(const QString& relative) const { return root_.path() + '/' + relative; }
  // Makes the file and any folder above it.
  QString Touch(const QString& relative) const {
    const QString path = Path(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("x");
    return path;
  }
  // SolidWorks masks, the library as the library window sets it before a rescan.
  static void UseSolidWorks() { Library().SetMcadMasks(QStringLiteral("2")); }

  QTemporaryDir root_;
};

#include "library/versioned_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/test_support.h"
#include "library/model_library.h"
#include "shell/settings.h"

namespace {

void Touch(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("x");
}

}  // namespace

TEST(VersionedFilesTest, FindsTheHighestNumberedVersion) {
  QTemporaryDir dir;
  const QString folder = dir.path();
  Touch(folder + "/part.sldprt");
  Touch(folder + "/part.sldprt.2");
  Touch(folder + "/part.sldprt.10");
  Touch(folder + "/part.sldprt.9.bak");
  Touch(folder + "/part.sldprt.x");
  EXPECT_EQ(FindLatestFileVersion(folder, "part", ".sldprt"), folder + "/part.sldprt.10");
  EXPECT_EQ(FindLatestFileVersion(folder + "/", "PART", ".SLDPRT"), folder + "/part.sldprt.10");
}

TEST(VersionedFilesTest, FallsBackToPlainFileThenModelSubfolder) {
  QTemporaryDir dir;
  const QString folder = dir.path();
  Touch(folder + "/Part.SLDPRT");
  Touch(folder + "/part.sldprt.x");
  EXPECT_EQ(FindLatestFileVersion(folder, "part", ".sldprt"), folder + "/Part.SLDPRT");
  QDir(folder).mkdir("R0805");
  Touch(folder + "/R0805/pre_R0805.slddrw.3");
  Settings().ModelNamePrefix = "PRE_";
  EXPECT_EQ(FindLatestFileVersion(folder, "pre_R0805", ".slddrw"),
            folder + "/R0805/pre_R0805.slddrw.3");
  EXPECT_EQ(FindLatestFileVersion(folder, "none", ".slddrw"), "");
  EXPECT_EQ(FindLatestFileVersion("/nonexistent/folder", "part", ".sldprt"), "");
}

TEST(VersionedFilesTest, MatchesNamesLiterallyNotAsPatterns) {
  QTemporaryDir dir;
  const QString folder = dir.path();
  Touch(folder + "/R1.sldprt.4");
  Touch(folder + "/Rx.sldprt");
  // "*" and "?" in a model name are characters, not wildcards.
  EXPECT_EQ(FindLatestFileVersion(folder, "R?", ".sldprt"), "");
  EXPECT_EQ(FindLatestFileVersion(folder, "R*", ".sldprt"), "");
  Touch(folder + "/R[1].sldprt.2");
  EXPECT_EQ(FindLatestFileVersion(folder, "R[1]", ".sldprt"), folder + "/R[1].sldprt.2");
}

TEST(VersionedFilesTest, FindsMountingDrawingInCentralThenLocalFolder) {
  QTemporaryDir central, local;
  Settings().LibriaryPath2 = central.path();
  Settings().LibriaryPath3 = local.path();
  Library().ModelDrawExt = ".slddrw";
  Touch(local.path() + "/R0805.slddrw.1");
  EXPECT_EQ(FindVersionedFile("R0805"), local.path() + "/R0805.slddrw.1");
  Touch(central.path() + "/R0805.slddrw");
  EXPECT_EQ(FindVersionedFile("R0805"), central.path() + "/R0805.slddrw");
  Library().ModelDrawExt = ".idw";
  EXPECT_EQ(FindVersionedFile("R0805"), "");
  Settings().reset();
  Library().ResetValues();
}

// STEP models placed through the parts a link imports them into: one import per STEP file and run,
// native models as they are, and the STEP files that gave no part named once with their components.

#include "mcad/step_model_parts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "common/test_support.h"
#include "common/written_files.h"
#include "shell/messages.h"

namespace {

class StepModelPartsTest : public ::testing::Test {
 protected:
  // The link's import as the tests script it: a part is written for every file but the ones
  // named "broken" (refused) and "silent" (said done, nothing written).
  StepModelParts Parts(const QString& folder) {
    return StepModelParts(
        QStringLiteral(".ipt"), [folder] { return folder; },
        [this](const QString& step, const QString& part) {
          imports << step;
          if (step.contains(QStringLiteral("broken"))) return false;
          if (!step.contains(QStringLiteral("silent"))) WriteBytes(part, "part");
          return true;
        });
  }
  QTemporaryDir dir;
  QStringList imports;
};

TEST_F(StepModelPartsTest, EachStepFileIsImportedOnceAndThoseWithoutAPartAreNamedTogether) {
  const QString folder = dir.filePath(QStringLiteral("ComponentsPCB"));
  QDir().mkpath(folder);
  StepModelParts parts = Parts(folder);
  const struct {
    const char* model;
    const char* refDes;
    QString placed;
  } cases[] = {
      {"/lib/R0805.ipt", "R1", "/lib/R0805.ipt"},
      {"/lib/HDR1X3.STEP", "J1", folder + "/HDR1X3.ipt"},
      {"/lib/broken.stp", "U1", ""},
      {"/lib/HDR1X3.STEP", "J2", folder + "/HDR1X3.ipt"},
      {"/lib/silent.step", "C1", ""},
      {"/lib/broken.stp", "U2", ""},
      {"/lib/C0805.iam", "C2", "/lib/C0805.iam"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(parts.PartToInsert(QString::fromLatin1(c.model), QString::fromLatin1(c.refDes)),
              c.placed)
        << c.model << " " << c.refDes;
  EXPECT_TRUE(parts.Tried());
  EXPECT_EQ(imports, QStringList({"/lib/HDR1X3.STEP", "/lib/broken.stp", "/lib/silent.step"}));
  EXPECT_TRUE(ShownMessages().isEmpty());
  parts.ReportNotImported();
  EXPECT_EQ(ShownMessages(),
            QStringList({MessageText(kStepModelsNotImported + "\r\n/lib/broken.stp — U1, U2"
                                                              "\r\n/lib/silent.step — C1")}));
}

// No ComponentsPCB folder to save the parts in: said once, nothing imported, every STEP model
// named; native models still go in. A run without STEP models asks for no folder and says nothing.
TEST_F(StepModelPartsTest, WithoutAFolderNoStepModelIsImportedAndEachIsNamed) {
  StepModelParts parts = Parts(QString());
  EXPECT_EQ(parts.PartToInsert("/lib/A.step", "J1"), "");
  EXPECT_EQ(parts.PartToInsert("/lib/B.stp", "J2"), "");
  EXPECT_EQ(parts.PartToInsert("/lib/R.ipt", "R1"), "/lib/R.ipt");
  parts.ReportNotImported();
  EXPECT_TRUE(imports.isEmpty());
  EXPECT_FALSE(parts.Tried());
  EXPECT_EQ(ShownMessages(), QStringList({"Папка ComponentsPCB не создана.",
                                          MessageText(kStepModelsNotImported +
                                                      "\r\n/lib/A.step — J1\r\n/lib/B.stp — J2")}));

  bool asked = false;
  StepModelParts native(
      QStringLiteral(".ipt"),
      [&] {
        asked = true;
        return QString();
      },
      [](const QString&, const QString&) { return true; });
  EXPECT_EQ(native.PartToInsert("/lib/R.ipt", "R1"), "/lib/R.ipt");
  native.ReportNotImported();
  EXPECT_FALSE(asked);
  EXPECT_EQ(ShownMessages().size(), 2);
}

}  // namespace

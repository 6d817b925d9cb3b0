// The SolidWorks stand-in's board assembly components: many files inserted with their
// transforms in one request, counted, fixed, sorted into folders made from the selection and
// renamed, moved into an existing folder; transforms read and set through the math utility;
// the late-bound reference and bill-of-materials flag, kept in the saved file.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/test_support.h"
#include "platform/solidworks/sw_standin.h"
#include "sw_standin_base.h"

namespace {

class SwComponentsTest : public SwStandInBase {
 protected:
  void SetUp() override {
    SwStandInBase::SetUp();
    for (const char* name : {"R.sldprt", "C.sldprt"}) {
      auto* doc = static_cast<SwDocument*>(app->NewPart());
      ASSERT_EQ(doc->SaveAs3(Path(name), 0, 0), 0);
      app->Close(doc);
    }
    asmDoc = static_cast<SwDocument*>(app->NewAssembly());
    ASSERT_EQ(asmDoc->SaveAs3(Path("Board.sldasm"), 0, 0), 0);
  }
  static QVector<double> Moved(double x, double y, double z) {
    return {0, 1, 0, -1, 0, 0, 0, 0, 1, x, y, z, 1, 0, 0, 0};
  }
  QVector<ISwComponent*> InsertThree() {
    return asmDoc->AddComponents3(
        {Path("R.sldprt"), Path("R.sldprt"), Path("C.sldprt")},
        Moved(0.01, 0.02, 0.0016) + Moved(0.03, 0.02, 0.0016) + Moved(0.05, 0.01, -0.0001), {});
  }
  static SwGroupFeature* Folder(SwDocument* d, const QString& name) {
    auto* g = dynamic_cast<SwGroupFeature*>(d->Find(name));
    return g && g->kind() == SwFeatureKind::Folder ? g : nullptr;
  }

  SwDocument* asmDoc = nullptr;
};

}  // namespace

TEST_F(SwComponentsTest, ManyFilesGoInWithTheirTransformsInOneRequest) {
  const QVector<ISwComponent*> added = InsertThree();
  ASSERT_EQ(added.size(), 3);
  EXPECT_EQ(added[0]->Name2(), "R-1");
  EXPECT_EQ(added[1]->Name2(), "R-2");
  EXPECT_EQ(added[2]->Name2(), "C-1");
  EXPECT_EQ(asmDoc->GetComponentCount(true), 3);
  EXPECT_DOUBLE_EQ(asmDoc->components[1].transform[9], 0.03);
  EXPECT_DOUBLE_EQ(asmDoc->components[2].transform[11], -0.0001);
  EXPECT_DOUBLE_EQ(asmDoc->components[2].transform[3], -1);
  // A second request numbers on.
  const auto more = asmDoc->AddComponents3({Path("R.sldprt")}, Moved(0, 0, 0), {});
  ASSERT_EQ(more.size(), 1);
  EXPECT_EQ(more[0]->Name2(), "R-3");

  // Refused as a whole: a missing file, counts that do not fit, the assembly itself, a part.
  EXPECT_TRUE(asmDoc
                  ->AddComponents3({Path("R.sldprt"), Path("None.sldprt")},
                                   Moved(0, 0, 0) + Moved(0, 0, 0), {})
                  .isEmpty());
  EXPECT_TRUE(asmDoc->AddComponents3({Path("R.sldprt")}, {1, 0, 0}, {}).isEmpty());
  EXPECT_TRUE(asmDoc->AddComponents3({Path("Board.sldasm")}, Moved(0, 0, 0), {}).isEmpty());
  auto* part = static_cast<SwDocument*>(app->NewPart());
  EXPECT_TRUE(part->AddComponents3({Path("R.sldprt")}, Moved(0, 0, 0), {}).isEmpty());
  EXPECT_EQ(asmDoc->GetComponentCount(true), 4);
}

TEST_F(SwComponentsTest, SelectedComponentsAreFixedAndDeleted) {
  const auto added = InsertThree();
  ASSERT_EQ(added.size(), 3);
  asmDoc->ClearSelection2(true);
  added[1]->Select2(true, 1);
  added[2]->Select2(true, 2);
  asmDoc->FixComponent();
  EXPECT_TRUE(asmDoc->components[1].fixed);
  EXPECT_TRUE(asmDoc->components[2].fixed);
  EXPECT_TRUE(asmDoc->DeleteSelection(false));
  ASSERT_EQ(asmDoc->components.size(), 1);
  EXPECT_EQ(asmDoc->components[0].instanceName, "R-1");
  EXPECT_THROW(added[1]->Name2(), AutomationError);  // a deleted component's handle
}

TEST_F(SwComponentsTest, FoldersAreMadeFromTheSelectionRenamedAndFilled) {
  const auto added = InsertThree();
  ASSERT_EQ(added.size(), 3);
  added[0]->Select2(true, 0);
  added[1]->Select2(true, 1);
  ISwFeature* folder = asmDoc->InsertFeatureTreeFolder2(2);
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(folder->Name(), "Папка1");
  // The new folder is left selected, so that it can be renamed as the selected feature.
  ASSERT_TRUE(
      asmDoc->SelectedFeatureProperties(0, 0, 0, 0, 0, 0, 0, true, false, "Top компоненты"));
  SwGroupFeature* top = Folder(asmDoc, "Top компоненты");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->members, QStringList({"R-1", "R-2"}));
  EXPECT_EQ(asmDoc->FolderOf("R-2"), top);

  // An existing folder takes components in; a renamed component keeps its place.
  EXPECT_TRUE(asmDoc->ReorderComponents({added[2]}, asmDoc->FeatureByName("Top компоненты"), 3));
  EXPECT_EQ(top->members, QStringList({"R-1", "R-2", "C-1"}));
  added[0]->SetName2("R5");
  EXPECT_EQ(top->members.front(), "R5-1");
  // Refused: no folder, or a feature that is no folder.
  EXPECT_FALSE(asmDoc->ReorderComponents({added[2]}, nullptr, 3));
  EXPECT_FALSE(asmDoc->ReorderComponents(
      {added[2]}, asmDoc->FeatureByName(asmDoc->StandardPlane(SwPlane::Standard::Front)->name()),
      3));

  // Kept in the file.
  ASSERT_EQ(asmDoc->Save(), 0);
  app->Close(asmDoc);
  SwDocument* again = app->Open(Path("Board.sldasm"));
  ASSERT_NE(again, nullptr);
  ASSERT_NE(Folder(again, "Top компоненты"), nullptr);
  EXPECT_EQ(Folder(again, "Top компоненты")->members, QStringList({"R5-1", "R-2", "C-1"}));
}

TEST_F(SwComponentsTest, TransformsAndLateBoundPropertiesAreReadAndSet) {
  const auto added = InsertThree();
  ASSERT_EQ(added.size(), 3);
  auto* placed = dynamic_cast<ISwComponentPlacement*>(added[0]);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->Transform2()->ArrayData(), Moved(0.01, 0.02, 0.0016));

  auto* math = app->GetMathUtility();
  ASSERT_NE(math, nullptr);
  EXPECT_EQ(math->CreateTransform({1, 2, 3}), nullptr);
  ISwMathTransform* t = math->CreateTransform(Moved(0.04, 0.05, 0.0016));
  ASSERT_TRUE(placed->SetTransform2(t));
  EXPECT_DOUBLE_EQ(asmDoc->components[0].transform[9], 0.04);
  EXPECT_FALSE(placed->SetTransform2(nullptr));

  placed->SetProperty("ComponentReference", "R5");
  placed->SetProperty("ExcludeFromBOM", true);
  EXPECT_EQ(placed->GetProperty("ComponentReference").toString(), "R5");
  EXPECT_TRUE(asmDoc->components[0].excludeFromBOM);
  EXPECT_THROW(placed->GetProperty("Nothing"), AutomationError);
  EXPECT_THROW(placed->SetProperty("Nothing", 1), AutomationError);

  // A refused read gives nothing.
  app->failures.FailAlways("Component.Transform2", PlannedFailure::Nothing);
  EXPECT_EQ(placed->Transform2(), nullptr);
}

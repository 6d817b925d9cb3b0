// The SolidWorks stand-in's assemblies and configurations: part files inserted as numbered
// instances, renamed, floated and mated by qualified names; configurations added, derived,
// shown, renamed, deleted and suppressing components; closing by path or title; the top view of
// an assembly drawn through the components' transforms.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

#include "common/test_support.h"
#include "platform/qt/cad_top_view.h"
#include "platform/solidworks/sw_standin.h"
#include "sw_standin_base.h"

namespace {

class SwAssemblyTest : public SwStandInBase {
 protected:
  // A saved part with a square slab (side in mm) standing from z0 to z1 (mm) and a plane
  // "Top основание" at z1.
  SwDocument* SlabPart(const QString& file, double side, double z0, double z1, bool keepOpen) {
    auto* doc = static_cast<SwDocument*>(app->NewPart());
    const QString front = doc->StandardPlane(SwPlane::Standard::Front)->name();
    doc->AddPlane("Bottom основание", front, z0 * 0.001, false);
    doc->AddPlane("Top основание", front, z1 * 0.001, false);
    SwSketch* s = doc->AddSketch("Эскиз slab", "Bottom основание");
    const double m = side * 0.001;
    const QPointF c[4] = {{0, 0}, {m, 0}, {m, m}, {0, m}};
    for (int i = 0; i < 4; ++i) s->AddSegment(ProfileCurve::Line(c[i], c[(i + 1) % 4]));
    doc->AddExtrusion("Slab", s->name(), true, 0, 0, false, {}, "Top основание");
    EXPECT_EQ(doc->SaveAs3(Path(file), 0, 0), 0);
    if (!keepOpen) app->Close(doc);
    return doc;
  }
  SwDocument* Assembly(const QString& file) {
    auto* a = static_cast<SwDocument*>(app->NewAssembly());
    EXPECT_EQ(a->SaveAs3(Path(file), 0, 0), 0);
    return a;
  }
};

QStringList Names(const QVector<SwConfiguration>& configurations) {
  QStringList out;
  for (const SwConfiguration& c : configurations) out << c.name;
  return out;
}

}  // namespace

TEST_F(SwAssemblyTest, PartFilesAreInsertedAsNumberedInstancesAndRenamed) {
  SlabPart("Slab.sldprt", 10, 0, 1, false);
  SwDocument* a = Assembly("Board.sldasm");
  ISwComponent* first = a->AddComponent4(Path("Slab.sldprt"), {}, 0, 0, 0);
  ISwComponent* second = a->AddComponent4(Path("Slab.sldprt"), {}, 0.01, 0, 0);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->Name2(), "Slab-1");
  EXPECT_EQ(second->Name2(), "Slab-2");
  EXPECT_TRUE(a->components[0].fixed);  // the first one stays where it is put
  EXPECT_FALSE(a->components[1].fixed);
  EXPECT_DOUBLE_EQ(a->components[1].transform[9], 0.01);

  // Refused: no file, a part as the target, and a name another instance has.
  EXPECT_EQ(a->AddComponent4(Path("None.sldprt"), {}, 0, 0, 0), nullptr);
  auto* part = static_cast<SwDocument*>(app->NewPart());
  EXPECT_EQ(part->AddComponent4(Path("Slab.sldprt"), {}, 0, 0, 0), nullptr);
  first->SetName2("Основание печатной платы");
  EXPECT_EQ(first->Name2(), "Основание печатной платы-1");
  second->SetName2("Copper");
  EXPECT_EQ(second->Name2(), "Copper-2");  // the instance number stays
  EXPECT_THROW(second->SetName2("a@b"), AutomationError);
  EXPECT_EQ(second->Name2(), "Copper-2");
  // A third instance takes the first free number; a name whose instance is taken is refused.
  ISwComponent* third = a->AddComponent4(Path("Slab.sldprt"), {}, 0, 0, 0);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->Name2(), "Slab-1");
  EXPECT_THROW(third->SetName2("основание печатной платы"), AutomationError);
  EXPECT_EQ(third->Name2(), "Slab-1");
  a->components.removeLast();

  // Selected by its name and the assembly's title (with or without the extension), floated.
  EXPECT_TRUE(a->SelectByID2("Основание печатной платы-1@Board", "COMPONENT", 0, 0, 0, false, 1,
                             nullptr, 0));
  EXPECT_FALSE(a->SelectByID2("Slab-1@Board", "COMPONENT", 0, 0, 0, true, 1, nullptr, 0));
  EXPECT_TRUE(a->SelectByID2("Copper-2@Board.sldasm", "COMPONENT", 0, 0, 0, true, 1, nullptr, 0));
  a->UnfixComponent();
  EXPECT_FALSE(a->components[0].fixed);

  // The components stay through a save and a reopen.
  first->SetVisible(false);
  ASSERT_EQ(a->SaveAs3(Path("Board.sldasm"), 0, 0), 0);
  app->Close(a);
  SwDocument* back = app->Open(Path("Board.sldasm"));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->components.size(), 2);
  EXPECT_EQ(back->components[0].instanceName, "Основание печатной платы-1");
  EXPECT_TRUE(back->components[0].hidden);
  EXPECT_EQ(back->GetComponents(true).size(), 2);
}

TEST_F(SwAssemblyTest, PointAndPlaneMatesByQualifiedNamesMoveTheFloatingComponent) {
  SlabPart("Sub.sldprt", 10, 0, 1.5, false);
  SlabPart("Top.sldprt", 10, 0, 0.035, false);
  SwDocument* a = Assembly("Board.sldasm");
  ISwComponent* sub = a->AddComponent4(Path("Sub.sldprt"), {}, 0.005, 0.002, 0.001);
  ISwComponent* top = a->AddComponent4(Path("Top.sldprt"), {}, 0.02, 0.02, 0);
  ASSERT_TRUE(sub && top);
  a->components[0].fixed = false;

  // The assembly's own origin with a component's origin: the component comes to the origin.
  const QString own = "Point1@" + a->OriginName();
  const QString subOrigin = "Point1@Исходная точка@Sub-1@Board";
  EXPECT_FALSE(a->SelectByID2("Point1@Исходная точка@Sub-9@Board", "EXTSKETCHPOINT", 0, 0, 0, false,
                              0, nullptr, 0));
  EXPECT_FALSE(a->SelectByID2("Point1@Origin@Sub-1@Board", "EXTSKETCHPOINT", 0, 0, 0, false, 0,
                              nullptr, 0));  // the part names its origin in Russian
  ASSERT_TRUE(a->SelectByID2(own, "EXTSKETCHPOINT", 0, 0, 0, false, 0, nullptr, 0));
  ASSERT_TRUE(a->SelectByID2(subOrigin, "EXTSKETCHPOINT", 0, 0, 0, true, 0, nullptr, 0));
  long status = 0;
  ISwFeature* mate = a->AddMate2(20, 0, false, 0, 0, 0, 0.001, 0.001, 0.001, 0.52, 0.52, status);
  ASSERT_TRUE(mate);
  EXPECT_EQ(status, 1);
  auto* g = dynamic_cast<SwGroupFeature*>(mate);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->kind(), SwFeatureKind::Mate);
  EXPECT_EQ(g->mateType, 20);
  EXPECT_EQ(g->members, QStringList({own, subOrigin}));
  for (int i = 9; i <= 11; ++i) EXPECT_DOUBLE_EQ(a->components[0].transform[i], 0);

  // A plane of one component onto a plane of another: the floating one comes to its height.
  ASSERT_TRUE(a->SelectByID2("Top основание@Sub-1@Board", "PLANE", 0, 0, 0, false, 0, nullptr, 0));
  ASSERT_TRUE(
      a->SelectByID2("Bottom основание@Top-1@Board", "PLANE", 0, 0, 0, true, 0, nullptr, 0));
  a->components[0].fixed = true;
  ASSERT_TRUE(a->AddMate2(0, 0, false, 0, 0, 0, 0, 0, 0, 0, 0, status));
  EXPECT_NEAR(a->components[1].transform[11], 0.0015, 1e-12);

  // Two points of one kind are needed.
  a->SelectByID2(own, "EXTSKETCHPOINT", 0, 0, 0, false, 0, nullptr, 0);
  EXPECT_EQ(a->AddMate2(20, 0, false, 0, 0, 0, 0, 0, 0, 0, 0, status), nullptr);
  EXPECT_NE(status, 1);
}

TEST_F(SwAssemblyTest, AnOpenDocumentIsInsertedAsItIsInMemory) {
  SwDocument* part = SlabPart("Slab.sldprt", 10, 0, 1, true);
  SwDocument* a = Assembly("Board.sldasm");
  ASSERT_TRUE(a->AddComponent4(Path("Slab.sldprt"), {}, 0, 0, 0));
  // A second body grown after the save is seen while the part is open, not once it is closed.
  SwSketch* s = part->AddSketch("Эскиз more", "Top основание");
  s->AddSegment(ProfileCurve::Circle({0.005, 0.005}, 0.001));
  part->AddExtrusion("More", s->name(), true, 0.001);
  EXPECT_EQ(a->TopView().areas.size(), 2);
  app->CloseDoc("Slab.sldprt");  // by its title
  EXPECT_FALSE(app->Documents().contains(part));
  EXPECT_EQ(a->TopView().areas.size(), 1);
  app->CloseDoc(Path("Board.sldasm"));  // by its path
  EXPECT_TRUE(app->Documents().isEmpty());
}

TEST_F(SwAssemblyTest, ConfigurationsAddedDerivedShownRenamedAndDeleted) {
  SlabPart("Slab.sldprt", 10, 0, 1, false);
  SwDocument* a = Assembly("Board.sldasm");
  ASSERT_TRUE(a->AddComponent4(Path("Slab.sldprt"), {}, 0, 0, 0));
  ASSERT_TRUE(a->AddComponent4(Path("Slab.sldprt"), {}, 0, 0, 0));
  const QString def = a->activeConfiguration;

  ISwConfiguration* upper = a->AddConfiguration3("Upper", {}, {}, 128);
  ASSERT_TRUE(upper);
  EXPECT_EQ(a->activeConfiguration, "Upper");  // a new configuration is shown
  EXPECT_EQ(a->FindConfiguration("Upper")->options, 128);
  EXPECT_EQ(a->AddConfiguration3("Upper", {}, {}, 128), nullptr);
  EXPECT_EQ(upper->GetParent(), nullptr);

  // Selected components are suppressed in the shown configuration only.
  ASSERT_TRUE(a->SelectByID2("Slab-2@Board", "COMPONENT", 0, 0, 0, false, 0, nullptr, 0));
  a->EditSuppress2();
  EXPECT_EQ(a->FindConfiguration("Upper")->suppressedComponents, QStringList{"Slab-2"});
  EXPECT_EQ(a->TopView().areas.size(), 1);
  // A derived configuration starts with its parent's suppression.
  ISwConfiguration* derived =
      a->ConfigurationManager()->AddConfiguration("Drawing", {}, {}, 192, "Upper", {}, true);
  ASSERT_TRUE(derived);
  EXPECT_EQ(derived->GetParent()->Name(), "Upper");
  EXPECT_EQ(a->FindConfiguration("Drawing")->suppressedComponents, QStringList{"Slab-2"});
  EXPECT_EQ(a->ConfigurationManager()->AddConfiguration("X", {}, {}, 192, "None", {}, true),
            nullptr);
  EXPECT_TRUE(a->ShowConfiguration2(def));
  EXPECT_EQ(a->TopView().areas.size(), 2);
  EXPECT_FALSE(a->ShowConfiguration2("None"));

  // Renaming reaches the derived ones; the name of another one is refused.
  upper->SetName("Upper Удалить!");
  EXPECT_EQ(a->FindConfiguration("Drawing")->parent, "Upper Удалить!");
  EXPECT_THROW(upper->SetName("Drawing"), AutomationError);

  // The active one is never deleted; a parent goes with what is derived from it.
  EXPECT_FALSE(a->DeleteConfiguration2(def));
  EXPECT_TRUE(a->DeleteConfiguration2("Upper Удалить!"));
  EXPECT_EQ(Names(a->configurations), QStringList{def});
  // Deleting a selected configuration.
  a->AddConfiguration3("Other", {}, {}, 128);
  a->ShowConfiguration2(def);
  ASSERT_TRUE(a->SelectByID2("Other", "CONFIGURATIONS", 0, 0, 0, false, 0, nullptr, 0));
  EXPECT_FALSE(a->SelectByID2("Nothing", "CONFIGURATIONS", 0, 0, 0, false, 0, nullptr, 0));
  ASSERT_TRUE(a->SelectByID2("Other", "CONFIGURATIONS", 0, 0, 0, false, 0, nullptr, 0));
  EXPECT_TRUE(a->DeleteSelection(false));
  EXPECT_EQ(a->GetConfigurationNames(), QStringList{def});

  // Kept through a save.
  a->AddConfiguration3("Saved", {}, {}, 128);
  ASSERT_EQ(a->SaveAs3(Path("Board.sldasm"), 0, 0), 0);
  app->Close(a);
  SwDocument* back = app->Open(Path("Board.sldasm"));
  ASSERT_TRUE(back && back->FindConfiguration("Saved"));
  EXPECT_EQ(back->FindConfiguration("Saved")->options, 128);
  EXPECT_EQ(back->activeConfiguration, "Saved");
}

TEST_F(SwAssemblyTest, ApplicationTogglesAndRebuilds) {
  EXPECT_FALSE(app->GetUserPreferenceToggle(249));
  app->SetUserPreferenceToggle(249, true);
  EXPECT_TRUE(app->GetUserPreferenceToggle(249));
  app->failures.FailAlways("SetUserPreferenceToggle", PlannedFailure::Nothing);
  app->SetUserPreferenceToggle(249, false);
  EXPECT_TRUE(app->toggles.value(249));
  SwDocument* a = Assembly("A.sldasm");
  EXPECT_TRUE(a->EditRebuild3());
  EXPECT_EQ(a->rebuilds, 1);
}

// Two parts side by side, the second raised and rotated a quarter turn, each with a hole cut in
// its own slab only: the picture shows both slabs, each with its own hole.
TEST_F(SwAssemblyTest, TopViewOfAnAssemblyShowsComponentsThroughTheirTransforms) {
  for (const char* name : {"A.sldprt", "B.sldprt"}) {
    SwDocument* p = SlabPart(name, 10, 0, 1, true);
    SwSketch* h = p->AddSketch("Эскиз hole", "Top основание");
    h->AddSegment(ProfileCurve::Circle({0.002, 0.002}, 0.001));
    p->AddExtrusion("Hole", h->name(), false, 0.001, 0, true);
    p->SaveAs3(Path(name), 0, 0);
    app->Close(p);
  }
  SwDocument* a = Assembly("Pair.sldasm");
  a->AddComponent4(Path("A.sldprt"), {}, 0, 0, 0);
  a->AddComponent4(Path("B.sldprt"), {}, 0.02, 0, 0.0005);
  std::array<double, 16>& t = a->components[1].transform;
  t[0] = 0, t[1] = 1, t[3] = -1, t[4] = 0;  // a quarter turn about Z
  const TopViewScene scene = a->TopView();
  ASSERT_EQ(scene.areas.size(), 4);
  EXPECT_EQ(scene.areas[2].name, "B-1/Slab");
  EXPECT_EQ(scene.areas[2].group, 2);
  EXPECT_DOUBLE_EQ(scene.areas[2].bottom, 0.5);
  EXPECT_DOUBLE_EQ(scene.areas[2].top, 1.5);
  // (10, 0) of B turns to (0, 10), then moves by 20 mm.
  EXPECT_NEAR(scene.areas[2].outlines[0][1].x(), 20, 1e-9);
  EXPECT_NEAR(scene.areas[2].outlines[0][1].y(), 10, 1e-9);

  const QImage img = RenderTopView(scene, QSize(600, 300));
  // The hole of A shows the background; B's slab is not cut by A's hole.
  const QImage below = RenderTopView(SeenFromBelow(scene), QSize(600, 300));
  EXPECT_FALSE(img.isNull());
  EXPECT_FALSE(below.isNull());
  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  EXPECT_TRUE(img.save(QStringLiteral(VELMORA_SCREENSHOTS "/solidworks_assembly_pair.png")));
}

// The stand-in Inventor's sketch curves, profiles, solids and render styles: the offset's side,
// the order of profile paths, the health of a cut, refusals of deleted objects and the document
// file keeping it all.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>

#include "ai_standin_base.h"
#include "common/ai_reopen.h"
#include "platform/inventor/ai_standin.h"
#include "platform/inventor/ai_standin_assembly.h"
#include "platform/platform.h"

namespace {

class AiFeaturesTest : public AiStandInBase {
 protected:
  void SetUp() override {
    AiStandInBase::SetUp();
    part = NewDoc(AiValue::kPartDocument);
    top = part->AddByPlaneAndOffset(part->Item(3), 0.15);
    top->SetName("Top");
  }
  // A counter-clockwise w × h square from the origin, on the XY plane.
  AiSketch* Square(double w, double h, const QString& name) {
    auto* s = static_cast<AiSketch*>(part->Add(part->Item(3)));
    s->SetName(name);
    IAiSketchEntity* first = s->AddLineByTwoPoints(QPointF(0, 0), QPointF(w, 0));
    IAiSketchEntity* second = s->AddLineByTwoPoints(first->EndSketchPoint(), QPointF(w, h));
    IAiSketchEntity* third = s->AddLineByTwoPoints(second->EndSketchPoint(), QPointF(0, h));
    s->AddLineByTwoPoints(third->EndSketchPoint(), first->StartSketchPoint());
    return s;
  }
  static IAiSketchEntity* FirstCurve(AiSketch* s) {
    for (IAiSketchEntity* e : s->SketchEntities())
      if (e->Type() == AiValue::kSketchLine) return e;
    return nullptr;
  }
  AiDocument* part = nullptr;
  IAiWorkPlane* top = nullptr;
};

TEST_F(AiFeaturesTest, LinesDrawnFromSketchPointsShareThemAndEntitiesListPointsFirst) {
  AiSketch* s = Square(2, 1, "квадрат");
  const QVector<IAiSketchEntity*> all = s->SketchEntities();
  ASSERT_EQ(all.size(), 8);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(all[i]->Type(), kAiSketchPointType);
  EXPECT_EQ(all[4]->Type(), AiValue::kSketchLine);
  EXPECT_DOUBLE_EQ(all[5]->Length(), 1);
  EXPECT_EQ(all[4]->EndSketchPoint(), all[5]->StartSketchPoint());
  EXPECT_EQ(all[4]->EndSketchPoint()->Geometry(), QPointF(2, 0));
  EXPECT_EQ(s->FindProfiles().loops.size(), 1);
  EXPECT_THROW(all[0]->Length(), AutomationError);
  EXPECT_THROW(s->AddLineByTwoPoints(QPointF(1, 1), QPointF(1, 1)), AutomationError);
  EXPECT_THROW(s->AddArcByThreePoints(QPointF(0, 0), QPointF(1, 0), QPointF(2, 0)),
               AutomationError);
  all[4]->Delete();
  EXPECT_EQ(s->curves.size(), 3);
  EXPECT_THROW(all[4]->Length(), AutomationError);
}

TEST_F(AiFeaturesTest, OffsetPutsTheNewChainLeftOfTheWalkWhenDirectionIsTrue) {
  // The square runs counter-clockwise: its left is inside.
  for (bool direction : {true, false}) {
    AiSketch* s = Square(2, 1, direction ? "влево" : "вправо");
    const QVector<IAiSketchEntity*> made =
        s->OffsetSketchEntitiesUsingDistance({FirstCurve(s)}, 0.1, direction, true);
    ASSERT_EQ(made.size(), 4) << direction;
    EXPECT_DOUBLE_EQ(made[0]->Length(), direction ? 1.8 : 2.2) << direction;
    EXPECT_EQ(s->curves.size(), 8);
    EXPECT_EQ(s->FindProfiles().loops.size(), 2);
  }
  // A line across the square shares no point with its chain: the chain still moves.
  AiSketch* s = Square(2, 1, "пересечённый");
  s->AddLine({1, -1}, {1, 2});
  EXPECT_EQ(s->OffsetSketchEntitiesUsingDistance({FirstCurve(s)}, 0.1, false, true).size(), 4);
}

TEST_F(AiFeaturesTest, ProfilePathsRunFromTheSmallestLoopAndVoidsCutTheSolid) {
  AiSketch* s = Square(4, 4, "плата");
  s->AddCircleByCenterRadius({1, 1}, 0.5);
  s->AddCircleByCenterRadius({3, 3}, 0.25);
  s->AddCircleByCenterRadius({8, 8}, 0.5);  // an island outside the board
  IAiProfile* profile = s->AddProfileForSolid();
  ASSERT_EQ(profile->Count(), 4);
  const Profiles loops = s->FindProfiles();
  // The board outline, the largest, comes last.
  for (int i = 1; i <= 3; ++i) profile->Item(i)->SetAddsMaterial(false);
  EXPECT_TRUE(profile->Item(4)->AddsMaterial());
  IAiFeature* f = part->ExtrudeFeatures()->AddByToExtent(profile, top, AiValue::kJoinOperation);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->Name(), "Выдавливание1");
  EXPECT_EQ(f->HealthStatus(), AiValue::kUpToDateHealth);
  const TopViewScene scene = part->TopView();
  ASSERT_EQ(scene.areas.size(), 1);
  // The board and its two cut-outs; the island is gone.
  EXPECT_EQ(scene.areas[0].outlines.size(), 3);
  EXPECT_NEAR(scene.areas[0].top, 1.5, 1e-9);
  EXPECT_THROW(part->ExtrudeFeatures()->AddByToExtent(profile, top, 7), AutomationError);
}

// Component outlines side by side in one sketch (three resistors placed edge to edge) are
// regions of their own, as Inventor forms them: the profile has a path for each and the solid
// stands on all three.
TEST_F(AiFeaturesTest, OutlinesSideBySideMakeASolidOfEach) {
  auto* s = static_cast<AiSketch*>(part->Add(part->Item(3)));
  for (int i = 0; i < 3; ++i) {
    const double x0 = 0.1 * i, x1 = x0 + 0.1;
    s->AddLineByTwoPoints(QPointF(x0, 0), QPointF(x1, 0));
    s->AddLineByTwoPoints(QPointF(x1, 0), QPointF(x1, 0.05));
    s->AddLineByTwoPoints(QPointF(x1, 0.05), QPointF(x0, 0.05));
    s->AddLineByTwoPoints(QPointF(x0, 0.05), QPointF(x0, 0));
  }
  IAiProfile* profile = s->AddProfileForSolid();
  ASSERT_EQ(profile->Count(), 3);
  IAiFeature* f = part->ExtrudeFeatures()->AddByToExtent(profile, top, AiValue::kJoinOperation);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->HealthStatus(), AiValue::kUpToDateHealth);
  const TopViewScene scene = part->TopView();
  ASSERT_EQ(scene.areas.size(), 1);
  EXPECT_EQ(scene.areas[0].outlines.size(), 3);
  // An outline of them cannot be moved out on its own: it has no chain of its own.
  EXPECT_THROW(s->OffsetSketchEntitiesUsingDistance({FirstCurve(s)}, 0.01, true, true),
               AutomationError);
}

// The profile of a sketch of many curves takes seconds: it asks the running job as it goes, and
// a stop makes no profile (refused, as Inventor refuses a profile it cannot make). Nothing of the
// search is kept: the profile asked for again, the job going on, is the whole one.
TEST_F(AiFeaturesTest, AStopOfTheJobMakesNoProfileOfALargeSketch) {
  auto* s = static_cast<AiSketch*>(part->Add(part->Item(3)));
  for (int i = 0; i < 1100; ++i) {  // 4,400 lines
    const double x0 = 0.2 * i, x1 = x0 + 0.1;
    s->AddLine({x0, 0}, {x1, 0});
    s->AddLine({x1, 0}, {x1, 0.1});
    s->AddLine({x1, 0.1}, {x0, 0.1});
    s->AddLine({x0, 0.1}, {x0, 0});
  }
  bool stop = true;
  int questions = 0;
  Platform().links.busyPoll = [&] {
    ++questions;
    return stop;
  };
  EXPECT_THROW(s->AddProfileForSolid(), AutomationError);
  EXPECT_EQ(questions, 1);
  stop = false;
  IAiProfile* profile = s->AddProfileForSolid();
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->Count(), 1100);
  EXPECT_GT(questions, 1);
}

TEST_F(AiFeaturesTest, ACutMeetingNoSolidIsNotComputed) {
  AiSketch* s = Square(1, 1, "вырез");
  IAiExtrudeFeatures* features = part->ExtrudeFeatures();
  IAiFeature* cut = features->AddByDistanceExtent(s->AddProfileForSolid(), 0.1,
                                                  AiValue::kPositiveExtent, AiValue::kCutOperation);
  EXPECT_NE(cut->HealthStatus(), AiValue::kUpToDateHealth);
  cut->Delete();
  EXPECT_TRUE(part->extrusions.isEmpty());
  EXPECT_THROW(cut->Name(), AutomationError);
  // Under a solid the cut is computed; the sketch of a feature stays.
  AiSketch* board = Square(3, 3, "плата");
  features->AddByDistanceExtent(board->AddProfileForSolid(), 0.15, AiValue::kPositiveExtent,
                                AiValue::kJoinOperation);
  IAiFeature* again = features->AddByDistanceExtent(
      s->AddProfileForSolid(), 0.1, AiValue::kPositiveExtent, AiValue::kCutOperation);
  EXPECT_EQ(again->HealthStatus(), AiValue::kUpToDateHealth);
  EXPECT_THROW(s->Delete(), AutomationError);
  EXPECT_THROW(again->SetName("плата"), AutomationError);
  auto* unused = static_cast<AiSketch*>(part->Add(top));
  unused->Delete();
  EXPECT_EQ(part->sketches().size(), 2);
}

// Sketches, planes and solids are found by the names they bear now (letter case aside): a
// renamed one by its new name only, a deleted one no more, so that its name is free again.
TEST_F(AiFeaturesTest, ObjectsAreFoundByTheNamesTheyBearNow) {
  AiSketch* s = Square(1, 1, "Первый");
  auto* other = static_cast<AiSketch*>(part->Add(top));
  other->SetName("Второй");
  s->SetName("Плата");
  EXPECT_EQ(part->FindSketch("плата"), s);
  EXPECT_EQ(part->FindSketch("Первый"), nullptr);
  top->SetName("Верх");
  EXPECT_EQ(part->FindPlane("верх"), top);
  EXPECT_EQ(part->FindPlane("Top"), nullptr);
  // What stands on a plane follows its new name: the sketch on it, a plane put above it.
  EXPECT_EQ(other->plane, "Верх");
  IAiWorkPlane* below = part->AddByPlaneAndOffset(part->Item(3), 0.1);
  below->SetName("Низ");
  auto* above = static_cast<AiWorkPlane*>(part->AddByPlaneAndOffset(below, 0.1));
  below->SetName("Основа");
  EXPECT_EQ(above->base, "Основа");
  EXPECT_NEAR(above->Z(), 0.2, 1e-12);
  IAiFeature* body = part->ExtrudeFeatures()->AddByDistanceExtent(
      s->AddProfileForSolid(), 0.1, AiValue::kPositiveExtent, AiValue::kJoinOperation);
  const QString made = body->Name();
  body->SetName("Тело");
  ASSERT_NE(part->FindExtrusion("тело"), nullptr);
  EXPECT_EQ(part->FindExtrusion(made), nullptr);
  s->SetName("Основание");  // the solid follows its sketch
  EXPECT_EQ(part->FindExtrusion("Тело")->sketch, "Основание");
  EXPECT_EQ(part->FindSketch("Плата"), nullptr);
  body->Delete();
  other->Delete();
  EXPECT_EQ(part->FindExtrusion("Тело"), nullptr);
  EXPECT_EQ(part->FindSketch("Второй"), nullptr);
  auto* again = static_cast<AiSketch*>(part->Add(top));
  again->SetName("Второй");
  EXPECT_EQ(part->FindSketch("второй"), again);
  IAiFeature* next = part->ExtrudeFeatures()->AddByDistanceExtent(
      s->AddProfileForSolid(), 0.1, AiValue::kPositiveExtent, AiValue::kJoinOperation);
  next->SetName("Тело");
  EXPECT_EQ(part->FindExtrusion("Тело")->sketch, "Основание");
}

TEST_F(AiFeaturesTest, SolidsHolesAndStylesReopenFromTheFile) {
  AiSketch* s = Square(4, 4, "плата");
  s->AddCircleByCenterRadius({1, 1}, 0.5);
  IAiProfile* profile = s->AddProfileForSolid();
  profile->Item(1)->SetAddsMaterial(false);
  IAiFeature* board = part->ExtrudeFeatures()->AddByDistanceExtent(
      profile, 0.15, AiValue::kPositiveExtent, AiValue::kJoinOperation);
  IAiRenderStyle* green = part->RenderStyles()->Add("Зелёный");
  green->SetDiffuseColor(0, 170, 0);
  green->SetOpacity(0.5);
  green->SetTextureFilename("");
  EXPECT_THROW(part->RenderStyles()->Add("Зелёный"), AutomationError);
  EXPECT_EQ(part->RenderStyles()->Item("Зелёный"), green);
  board->SetRenderStyle(AiValue::kRenderStyleSource, green);
  EXPECT_THROW(board->SetRenderStyle(1, green), AutomationError);
  auto* holes = static_cast<AiSketch*>(part->Add(top));
  IAiSketchPoint* p = holes->AddPoint({3, 3});
  IAiFeature* drilled =
      part->HoleFeatures()->AddDrilledByToFaceExtent({p}, 0.08, part->Item(3), true);
  drilled->SetName("1 вывод. отв. диам. 0.8 мм 1");
  EXPECT_THROW(part->HoleFeatures()->AddDrilledByToFaceExtent({p}, 0.08, top, true),
               AutomationError);

  // A ring grown after the hole stands in it: the picture keeps the order of making.
  auto* ring = static_cast<AiSketch*>(part->Add(top));
  ring->AddCircleByCenterRadius({3, 3}, 0.04);
  ring->AddCircleByCenterRadius({3, 3}, 0.03);
  part->ExtrudeFeatures()->AddByToExtent(ring->AddProfileForSolid(), part->Item(3),
                                         AiValue::kJoinOperation);

  const QString path = dir.filePath("плата.ipt");
  auto* back = SavedAndReopened(app, part, path);
  ASSERT_EQ(back->extrusions.size(), 2);
  EXPECT_EQ(back->extrusions[0].voidLoops, QVector<int>{1});
  EXPECT_EQ(back->extrusions[0].renderStyle, "Зелёный");
  EXPECT_EQ(back->renderStyles.value("Зелёный"), 170 * 256);
  EXPECT_EQ(back->renderLooks.value("Зелёный").opacity, 0.5);
  EXPECT_EQ(back->renderLooks.value("Зелёный").texture, "");
  ASSERT_EQ(back->holeFeatures.size(), 1);
  EXPECT_EQ(back->holeFeatures[0].name, "1 вывод. отв. диам. 0.8 мм 1");
  EXPECT_EQ(back->holeFeatures[0].points, QVector<QPointF>{QPointF(3, 3)});
  EXPECT_DOUBLE_EQ(back->holeFeatures[0].diameter, 0.08);
  const TopViewScene scene = back->TopView();
  ASSERT_EQ(scene.areas.size(), 3);
  EXPECT_TRUE(scene.areas[1].cut);
  EXPECT_EQ(scene.areas[1].name, "1 вывод. отв. диам. 0.8 мм 1");
  EXPECT_NEAR(scene.areas[1].top, 1.5, 1e-9);
  EXPECT_FALSE(scene.areas[2].cut);
  // New features go on after those the file holds.
  auto* more = static_cast<AiSketch*>(back->Add(back->Item(3)));
  more->AddCircleByCenterRadius({1, 3}, 0.2);
  back->ExtrudeFeatures()->AddByDistanceExtent(more->AddProfileForSolid(), 0.1,
                                               AiValue::kPositiveExtent, AiValue::kJoinOperation);
  EXPECT_EQ(back->TopView().areas.back().name, back->extrusions.back().name);
}

TEST_F(AiFeaturesTest, MatesMoveTheSecondOccurrenceOntoTheFirstsPlane) {
  // Two parts whose "Top" planes lie 0.15 and 0.2 cm above their origins.
  part->SetFullFileName(dir.filePath("a.ipt"));
  part->Save();
  auto* other = NewDoc(AiValue::kPartDocument);
  other->AddByPlaneAndOffset(other->Item(3), 0.2)->SetName("Top");
  other->SetFullFileName(dir.filePath("b.ipt"));
  other->Save();
  auto* assembly = static_cast<AiDocument*>(app->Add(AiValue::kAssemblyDocument, QString(), true));
  IAiOccurrences* occurrences = assembly->Occurrences();
  const AiMatrix identity = app->TransientGeometry()->CreateMatrix();
  IAiOccurrence* a = occurrences->AddWithMatrix(dir.filePath("a.ipt"), identity);
  IAiOccurrence* b = occurrences->AddWithMatrix(dir.filePath("b.ipt"), identity);
  IAiWorkPlanes* planesA = a->Definition()->WorkPlanes();
  IAiWorkPlanes* planesB = b->Definition()->WorkPlanes();
  IAiAssemblyConstraints* constraints = assembly->Constraints();
  constraints->AddMateConstraint(a->CreateGeometryProxy(planesA->ItemByName("Top")),
                                 b->CreateGeometryProxy(planesB->ItemByName("Top")), 0);
  EXPECT_NEAR(assembly->occurrences[1].matrix[11], -0.05, 1e-12);
  EXPECT_EQ(assembly->occurrences[0].matrix[11], 0);
  ASSERT_EQ(assembly->mates.size(), 1);
  EXPECT_EQ(assembly->mates[0].plane2, "Top");
  // Planes that are not parallel, one occurrence twice, geometry of another part: refused.
  EXPECT_THROW(constraints->AddMateConstraint(a->CreateGeometryProxy(planesA->Item(1)),
                                              b->CreateGeometryProxy(planesB->Item(2)), 0),
               AutomationError);
  EXPECT_THROW(constraints->AddMateConstraint(a->CreateGeometryProxy(planesA->Item(1)),
                                              a->CreateGeometryProxy(planesA->Item(1)), 0),
               AutomationError);
  EXPECT_THROW(a->CreateGeometryProxy(planesB->Item(1)), AutomationError);
  EXPECT_EQ(part->Constraints(), nullptr);
}

}  // namespace

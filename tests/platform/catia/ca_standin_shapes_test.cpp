// The stand-in CATIA's arcs, circles, pads and pockets: built by the part update or refused with
// an update error, deactivated, seen from above, saved and reopened.

#include "platform/catia/ca_standin_shapes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

#include "ca_standin_base.h"
#include "platform/platform.h"

namespace {

class CaShapesTest : public CaStandInBase {
 protected:
  void SetUp() override {
    doc = dynamic_cast<CaPartDocument*>(app->Add("Part"));
    part = doc->part;
    ICaReference* xy = part->CreateReferenceFromObject(part->PlaneXY());
    top = dynamic_cast<CaPlane*>(part->AddNewPlaneOffset(xy, 1.5, false));
    top->SetName("Top основание");
    part->body->InsertHybridShape(top);
    mask = dynamic_cast<CaPlane*>(part->AddNewPlaneOffset(top, 0.02, false));
    mask->SetName("Top маски");
    part->body->InsertHybridShape(mask);
  }

  // A sketch on the plane: a 10 × 8 rectangle with a round hole, or the rectangle left open.
  CaSketch* Board(ICaObject* plane, bool closed = true) {
    auto* s = dynamic_cast<CaSketch*>(part->body->sketches->Add(plane));
    ICaFactory2D* f = s->OpenEdition();
    f->CreateLine(0, 0, 10, 0);
    f->CreateLine(10, 0, 10, 8);
    f->CreateLine(10, 8, 0, 8);
    if (closed) f->CreateLine(0, 8, 0, 0);
    f->CreateClosedCircle(5, 4, 1);
    s->CloseEdition();
    return s;
  }
  CaPrism* Prism(bool pad, CaSketch* s, double length = 0) {
    ICaShapeFactory* f = part->ShapeFactory();
    ICaReference* empty = part->CreateReferenceFromName("");
    auto* p = dynamic_cast<CaPrism*>(pad ? f->AddNewPadFromRef(empty, length)
                                         : f->AddNewPocketFromRef(empty, length));
    p->SetProfileElement(part->CreateReferenceFromObject(s));
    return p;
  }
  static void UpToPlane(CaPrism* p, CaPart* part, CaPlane* plane) {
    p->FirstLimit()->SetLimitMode(CaLimitMode::UpToPlane);
    p->FirstLimit()->SetLimitingElement(
        part->CreateReferenceFromObject(part->body->Item(plane->name())));
  }
  CaPartDocument* doc = nullptr;
  CaPart* part = nullptr;
  CaPlane* top = nullptr;
  CaPlane* mask = nullptr;
};

TEST_F(CaShapesTest, ArcsHaveTheirEndPointsAndPointsAreTheirOwnReferences) {
  auto* s = dynamic_cast<CaSketch*>(part->body->sketches->Add(top));
  ICaFactory2D* f = s->OpenEdition();
  EXPECT_EQ(f->Parent(), s);
  ICaCircle2D* arc = f->CreateCircle(1, 2, 2, 0, M_PI / 2);
  std::array<double, 2> xy{};
  arc->StartPoint()->GetCoordinates(xy);
  EXPECT_NEAR(xy[0], 3, 1e-12);
  EXPECT_NEAR(xy[1], 2, 1e-12);
  arc->EndPoint()->GetCoordinates(xy);
  EXPECT_NEAR(xy[0], 1, 1e-12);
  EXPECT_NEAR(xy[1], 4, 1e-12);
  ICaCircle2D* circle = f->CreateClosedCircle(0, 0, 1);
  EXPECT_EQ(circle->StartPoint(), nullptr);
  EXPECT_THROW(f->CreateClosedCircle(0, 0, 0), AutomationError);
  EXPECT_EQ(s->GeometricElementsCount(), 4);  // two circles and the arc's two ends
  ICaReference* ref = part->CreateReferenceFromObject(arc->EndPoint());
  EXPECT_EQ(ref->DisplayName(), s->name() + "/" + dynamic_cast<CaNode*>(arc->EndPoint())->name());
  s->CloseEdition();
  EXPECT_THROW(f->CreateLine(0, 0, 1, 1), AutomationError);
}

TEST_F(CaShapesTest, AnUpdateBuildsWhatItCanAndRefusesTheRest) {
  struct Case {
    const char* what;
    bool closed;
    int limit;  // 0 up to the mask plane, 1 a length of 2, 2 a missing plane, 3 its own plane
    bool builds;
  };
  const Case cases[] = {
      {"closed, up to a plane", true, 0, true}, {"closed, by length", true, 1, true},
      {"open profile", false, 0, false},        {"missing plane", true, 2, false},
      {"no thickness", true, 3, false},
  };
  for (const Case& c : cases) {
    CaPrism* p = Prism(true, Board(top, c.closed), c.limit == 1 ? 2 : 0);
    if (c.limit == 0) UpToPlane(p, part, mask);
    if (c.limit == 2) {
      p->FirstLimit()->SetLimitMode(CaLimitMode::UpToPlane);
      p->FirstLimit()->SetLimitingElement(part->CreateReferenceFromName("Нет такой"));
    }
    if (c.limit == 3) UpToPlane(p, part, top);
    if (c.builds) {
      EXPECT_NO_THROW(part->Update()) << c.what;
      EXPECT_TRUE(p->built) << c.what;
      continue;
    }
    EXPECT_THROW(part->Update(), AutomationError) << c.what;
    EXPECT_TRUE(p->error);
    // It stays in error, and every update fails, until it is deactivated.
    EXPECT_THROW(part->Update(), AutomationError) << c.what;
    part->Inactivate(p);
    EXPECT_NO_THROW(part->Update()) << c.what;
    EXPECT_FALSE(p->active);
    EXPECT_FALSE(p->built);
  }
  EXPECT_THROW(part->Inactivate(top), AutomationError);
  EXPECT_EQ(part->TopView().areas.size(), 2);
}

// Component outlines side by side in one sketch (three resistors placed edge to edge) are
// regions of their own, as CATIA forms them: the pad builds and stands on all three; a line that
// ends open still leaves the profile open.
TEST_F(CaShapesTest, OutlinesSideBySideBuildAPadOnEach) {
  auto* s = dynamic_cast<CaSketch*>(part->body->sketches->Add(top));
  ICaFactory2D* f = s->OpenEdition();
  for (int i = 0; i < 3; ++i) {
    const double x0 = 1.0 * i, x1 = x0 + 1;
    f->CreateLine(x0, 0, x1, 0);
    f->CreateLine(x1, 0, x1, 0.5);
    f->CreateLine(x1, 0.5, x0, 0.5);
    f->CreateLine(x0, 0.5, x0, 0);
  }
  s->CloseEdition();
  CaPrism* p = Prism(true, s, 0.5);
  EXPECT_NO_THROW(part->Update());
  EXPECT_TRUE(p->built);
  const TopViewScene scene = part->TopView();
  ASSERT_EQ(scene.areas.size(), 1);
  EXPECT_EQ(scene.areas[0].outlines.size(), 3);

  s->OpenEdition()->CreateLine(3, 0.5, 4, 1);
  s->CloseEdition();
  EXPECT_EQ(PrismBuildError(part, p), QStringLiteral("the profile is not closed"));
}

// The update of a pad of many curves takes seconds: it asks the running job as it goes, and a
// stop fails the update as one that cannot build a feature does, the pad neither built nor in
// error; the next update, the job going on, builds it.
TEST_F(CaShapesTest, AStopOfTheJobEndsTheUpdateOfALargePadWithThePadUnbuilt) {
  auto* s = dynamic_cast<CaSketch*>(part->body->sketches->Add(top));
  ICaFactory2D* f = s->OpenEdition();
  for (int i = 0; i < 1100; ++i) {  // 4,400 lines
    const double x0 = 2.0 * i, x1 = x0 + 1;
    f->CreateLine(x0, 0, x1, 0);
    f->CreateLine(x1, 0, x1, 1);
    f->CreateLine(x1, 1, x0, 1);
    f->CreateLine(x0, 1, x0, 0);
  }
  s->CloseEdition();
  CaPrism* p = Prism(true, s, 0.5);
  bool stop = true;
  int questions = 0;
  Platform().links.busyPoll = [&] {
    ++questions;
    return stop;
  };
  EXPECT_THROW(part->Update(), AutomationError);
  EXPECT_EQ(questions, 1);
  EXPECT_FALSE(p->built);
  EXPECT_FALSE(p->error);
  stop = false;
  EXPECT_NO_THROW(part->Update());
  EXPECT_TRUE(p->built);
  EXPECT_GT(questions, 1);
}

TEST_F(CaShapesTest, APocketNeedsAPadBeforeItAndAClosedPartTakesNoWork) {
  CaPrism* first = Prism(false, Board(top), 1);
  EXPECT_THROW(part->Update(), AutomationError) << "no material to remove";
  EXPECT_TRUE(first->error);
  part->Inactivate(first);
  Prism(true, Board(top), 2);
  CaPrism* pocket = Prism(false, Board(mask), 1);
  EXPECT_NO_THROW(part->Update());
  EXPECT_TRUE(pocket->built);

  ICaShapeFactory* shapes = part->ShapeFactory();
  CaSketch* sketch = Board(top);
  ICaFactory2D* factory = sketch->OpenEdition();
  const size_t prisms = part->body->shapes.size();
  doc->Close();
  const struct {
    const char* what;
    std::function<void()> call;
  } cases[] = {
      {"a sketch", [&] { part->body->sketches->Add(top); }},
      {"a line", [&] { factory->CreateLine(0, 0, 1, 1); }},
      {"a plane", [&] { part->AddNewPlaneOffset(top, 1, false); }},
      {"a pad", [&] { shapes->AddNewPadFromRef(part->CreateReferenceFromName(""), 1); }},
      {"an update", [&] { part->Update(); }},
      {"a save", [&] { doc->SaveAs(dir.filePath("closed.CATPart")); }},
      {"a second close", [&] { doc->Close(); }},
  };
  for (const auto& c : cases) EXPECT_THROW(c.call(), AutomationError) << c.what;
  EXPECT_EQ(part->body->shapes.size(), prisms);
}

TEST_F(CaShapesTest, TopViewGrowsAlongTheOrientationAndUpToPlanes) {
  CaPrism* slab = Prism(true, Board(top));
  UpToPlane(slab, part, mask);
  CaPrism* below = Prism(true, Board(top), 0.5);
  below->SetDirectionOrientation(1);
  below->SecondLimit()->Dimension()->SetValue(0.25);
  CaPrism* cut = Prism(false, Board(top));
  UpToPlane(cut, part, mask);
  doc->selection->Add(slab);
  doc->selection->SetRealColor(0, 128, 255, 1);
  part->Update();
  const TopViewScene scene = part->TopView();
  ASSERT_EQ(scene.areas.size(), 3);
  EXPECT_EQ(scene.title, "Part1.CATPart");
  EXPECT_DOUBLE_EQ(scene.areas[0].bottom, 1.5);
  EXPECT_DOUBLE_EQ(scene.areas[0].top, 1.52);
  EXPECT_EQ(scene.areas[0].color, 128 * 256 + 255 * 65536);
  EXPECT_EQ(scene.areas[0].outlines.size(), 2);  // the rectangle and its hole
  EXPECT_DOUBLE_EQ(scene.areas[1].bottom, 1.0);
  EXPECT_DOUBLE_EQ(scene.areas[1].top, 1.75);
  EXPECT_EQ(scene.areas[1].color, -1);
  EXPECT_TRUE(scene.areas[2].cut);
  EXPECT_EQ(scene.areas[2].name, "Pocket.1");
}

TEST_F(CaShapesTest, PadsPocketsArcsAndCirclesComeBackFromTheFile) {
  CaSketch* s = Board(top);
  s->OpenEdition()->CreateCircle(20, 0, 3, -0.5, 2);
  s->CloseEdition();
  CaPrism* pad = Prism(true, Board(top));
  UpToPlane(pad, part, mask);
  pad->SetName("Основание печатной платы");
  CaPrism* broken = Prism(false, Board(top, false), 1);
  EXPECT_THROW(part->Update(), AutomationError);
  part->Inactivate(broken);
  part->Update();
  doc->selection->Add(pad);
  doc->selection->SetRealColor(10, 20, 30, 1);
  doc->SaveAs(Path("p.CATPart"));
  const TopViewScene before = part->TopView();
  doc->Close();

  auto* back = dynamic_cast<CaPartDocument*>(app->Open(Path("p.CATPart")));
  ASSERT_NE(back, nullptr);
  CaPart* p2 = back->part;
  ASSERT_EQ(p2->body->shapes.size(), 2);
  CaPrism* a = p2->body->shapes[0];
  EXPECT_EQ(a->name(), "Основание печатной платы");
  EXPECT_TRUE(a->pad);
  EXPECT_TRUE(a->built);
  EXPECT_EQ(a->first->mode, CaLimitMode::UpToPlane);
  EXPECT_EQ(a->first->element, "Top маски");
  EXPECT_EQ(a->red, 10);
  CaPrism* b = p2->body->shapes[1];
  EXPECT_FALSE(b->pad);
  EXPECT_FALSE(b->active);
  EXPECT_DOUBLE_EQ(b->first->length, 1);
  CaSketch* s2 = p2->body->sketches->items[0];
  ASSERT_EQ(s2->circles.size(), 2);
  EXPECT_TRUE(s2->circles[0]->closed);
  EXPECT_DOUBLE_EQ(s2->circles[1]->start, -0.5);
  EXPECT_EQ(s2->circles[1]->endPoint, s2->points.back());
  const TopViewScene after = p2->TopView();
  ASSERT_EQ(after.areas.size(), before.areas.size());
  EXPECT_EQ(after.areas[0].outlines, before.areas[0].outlines);
  // New features go on numbering after the reopened ones.
  EXPECT_EQ(dynamic_cast<CaNode*>(p2->AddNewPocketFromRef(nullptr, 1))->name(), "Pocket.2");

  const QByteArray mangled[] = {
      "velmora-standin catia\ndocument\tkind=Part\nsketch\tname=S\tplane=P\taxis=0 0 0 1 0 0 0 1 "
      "0\ncircle\tsketch=S\tname=C\txc=0\tyc=0\tr=1\tstart=0\tend=1\n",
      "velmora-standin catia\ndocument\tkind=Part\nprism\tname=Pad.1\tpad=1\n",
      "velmora-standin catia\ndocument\tkind=Part\npoint\tsketch=none\tname=P\tx=0\ty=0\n",
  };
  ExpectEachRefused(mangled);
}

TEST_F(CaShapesTest, ShapeCallsFailOnDemand) {
  CaSketch* s = Board(top);
  app->failures.FailAt("AddNewPadFromRef", 1, PlannedFailure::Nothing);
  EXPECT_EQ(part->AddNewPadFromRef(nullptr, 1), nullptr);
  EXPECT_TRUE(part->body->shapes.isEmpty());
  CaPrism* p = Prism(true, s, 1);
  app->failures.FailAt("Part.Update", app->failures.Calls("Part.Update") + 1,
                       PlannedFailure::AutomationError);
  EXPECT_THROW(part->Update(), AutomationError);
  EXPECT_FALSE(p->built);
  part->Update();
  EXPECT_TRUE(p->built);
  EXPECT_EQ(app->journal.Count("AddNewPadFromRef"), 2);
  EXPECT_EQ(app->journal.Last("SetProfileElement")->args, QStringList{s->name()});
}

}  // namespace

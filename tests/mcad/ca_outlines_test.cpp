// The CATIA link's contours, extrusions, polygon layers and strips, each checked on the sketches,
// planes, pads and pockets of the stand-in CATIA.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ca_part_fixture.h"
#include "common/test_support.h"
#include "shell/angles.h"
#include "shell/messages.h"

namespace {

EntityPtr Line(double x1, double y1, double x2, double y2, int loop = 0, double width = 0) {
  EntityPtr e = NewLineEntity(1, x1, y1, x2, y2);
  e->LoopNumber = loop;
  e->SetLineWidth(width);
  return e;
}

EntityPtr Arc(double xc, double yc, double r, double as, double ae, int loop = 0,
              double width = 0) {
  EntityPtr e = NewLineEntity(1, xc + r * std::cos(as), yc + r * std::sin(as),
                              xc + r * std::cos(ae), yc + r * std::sin(ae));
  e->Xc = xc;
  e->Yc = yc;
  e->Rc = r;
  e->As_rad = as;
  e->Ae_rad = ae;
  e->LoopNumber = loop;
  e->SetLineWidth(width);
  return e;
}

EntityPtr Circle(double xc, double yc, double r, int loop = 0) {
  EntityPtr e = NewCircleEntity(1, xc, yc, r);
  e->LoopNumber = loop;
  return e;
}

EntityPtr Text(int loop = 0) {
  EntityPtr e = NewLineEntity(1, 0, 0, 1, 0);
  e->Text = "R1";
  e->LoopNumber = loop;
  return e;
}

EntityArray Rect(double x0, double y0, double x1, double y1, int loop = 0) {
  return {Line(x0, y0, x1, y0, loop), Line(x1, y0, x1, y1, loop), Line(x1, y1, x0, y1, loop),
          Line(x0, y1, x0, y0, loop)};
}

PolygonPtr Poly(const EntityArray& contour, bool cutOut = false, double lineWidth = 0) {
  auto p = std::make_shared<clsPolygon>();
  p->SetPolyLAC(contour);
  p->IsCoutout = cutOut;
  p->LineWidth = lineWidth;
  return p;
}

class CaDrawTest : public CaPartTest {
 protected:
  // A new sketch on the top base plane, open for edition.
  CaSketch* Sketch(ICaFactory2D*& f, const QString& name = "S") {
    ICaObject* plane = top;
    ICaSketch* s = nullptr;
    f = link.CreateSketch(pd, plane, s, name);
    return dynamic_cast<CaSketch*>(s);
  }

  RecordingStatusLabel label;
};

TEST_F(CaDrawTest, ContoursAreDrawnAndJoinedEndToEnd) {
  const double deg = Pi / 180;
  struct Case {
    const char* what;
    EntityArray entities;
    int lines, circles, constraints;
  };
  EntityArray unchecked = Rect(0, 0, 4, 4);
  unchecked.push_back(Line(9, 9, 10, 10, 1));
  unchecked.back()->Checked = false;
  const Case cases[] = {
      {"one circle", {Circle(0, 0, 2)}, 0, 1, 0},
      {"four lines", Rect(0, 0, 10, 8), 4, 0, 4},
      {"a text's gap", {Line(0, 0, 5, 0), Text(), Line(5, 5, 0, 5), Line(0, 5, 0, 0)}, 3, 0, 2},
      {"an unchecked line", unchecked, 4, 0, 4},
      {"arc across 0 and back",
       {Arc(0, 0, 5, 350 * deg, 10 * deg), Line(5 * std::cos(10 * deg), 5 * std::sin(10 * deg),
                                                5 * std::cos(350 * deg), 5 * std::sin(350 * deg))},
       1,
       1,
       2},
  };
  for (const Case& c : cases) {
    ICaFactory2D* f = nullptr;
    CaSketch* s = Sketch(f, c.what);
    link.DrawOutlines(f, c.entities);
    EXPECT_EQ(s->lines.size(), c.lines) << c.what;
    EXPECT_EQ(s->circles.size(), c.circles) << c.what;
    EXPECT_EQ(s->constraints->items.size(), c.constraints) << c.what;
    for (CaConstraint* k : s->constraints->items) {
      EXPECT_EQ(k->type, CaConstraintType::On);
      EXPECT_EQ(k->show, 1);
    }
  }
  EXPECT_TRUE(ShownMessages().isEmpty());

  // The last of four lines is joined to the first: its end to the first's start.
  ICaFactory2D* f = nullptr;
  CaSketch* s = Sketch(f, "rect");
  link.DrawOutlines(f, Rect(0, 0, 10, 8));
  const CaConstraint* last = s->constraints->items.back();
  EXPECT_EQ(last->refs, (QStringList{s->name() + "/" + s->lines[3]->end->name(),
                                     s->name() + "/" + s->lines[0]->start->name()}));
  // The arc across 0 runs from 350 to 370 degrees; an angle of a whole turn starts at 0.
  s = Sketch(f, "arcs");
  link.DrawOutlines(f, {Arc(0, 0, 5, 350 * deg, 10 * deg, 0), Arc(0, 0, 5, TwoPi, HalfPi, 1)});
  ASSERT_EQ(s->circles.size(), 2);
  EXPECT_NEAR(s->circles[0]->start, 350 * deg, 1e-12);
  EXPECT_NEAR(s->circles[0]->end, 370 * deg, 1e-12);
  EXPECT_NEAR(s->circles[1]->start, 0, 1e-12);
  EXPECT_NEAR(s->circles[1]->end, HalfPi, 1e-12);
  // A refused call ends the drawing with the member's message; what was drawn stays.
  s = Sketch(f, "refused");
  app->failures.FailAt("CreateLine", app->failures.Calls("CreateLine") + 3,
                       PlannedFailure::AutomationError);
  link.DrawOutlines(f, Rect(0, 0, 1, 1));
  EXPECT_EQ(s->lines.size(), 2);
  ASSERT_EQ(ShownMessages().size(), 1);
  EXPECT_TRUE(ShownMessages()[0].startsWith("DrawOutlines:"));
}

TEST_F(CaDrawTest, ExtrudeOutlineGrowsTheSubstrateUpToItsPlane) {
  EntityArray board = Rect(0, 0, 40, 30);
  board.push_back(Circle(20, 15, 3, 1));
  ICaObject* base = bottom;
  ICaObject* height = top;
  ICaPrism* f = link.ExtrudeOutline(board, pd, base, height, "Основание печатной платы", "3381555",
                                    &label, true, 0);
  auto* pad = dynamic_cast<CaPrism*>(f);
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->name(), "Основание печатной платы");
  EXPECT_TRUE(pad->pad);
  EXPECT_TRUE(pad->built);
  EXPECT_EQ(pad->first->mode, CaLimitMode::UpToPlane);
  EXPECT_EQ(pad->first->element, "Top основание");
  EXPECT_EQ(pad->orientation, 0);
  EXPECT_EQ((std::array<int, 3>{pad->red, pad->green, pad->blue}),
            (std::array<int, 3>{0x33, 0x99, 0x33}));
  CaSketch* sketch = part->body->sketches->items.back();
  EXPECT_EQ(pad->profile, sketch->name());
  EXPECT_EQ(sketch->name(), "Эскиз Основание печатной платы");
  EXPECT_EQ(sketch->plane, "Bottom основание");
  EXPECT_FALSE(sketch->editing);
  EXPECT_TRUE(label.history.contains("Основание печатной платы (выращивание)..."));
  EXPECT_EQ(label.color, 0xFF0000);
  const TopViewScene scene = part->TopView();
  ASSERT_EQ(scene.areas.size(), 1);
  EXPECT_EQ(scene.areas[0].outlines.size(), 2);
  EXPECT_DOUBLE_EQ(scene.areas[0].top, 1.5);

  // Without a height plane one is made at the height, hidden, and handed back.
  ICaObject* none = nullptr;
  ICaObject* t = top;
  ASSERT_NE(
      link.ExtrudeOutline(Rect(0, 0, 40, 30), pd, t, none, "Top  маска", "", nullptr, true, 0.02),
      nullptr);
  auto* made = dynamic_cast<CaPlane*>(none);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "Плоскость высоты Top  маска");
  EXPECT_DOUBLE_EQ(made->offset, 0.02);
  EXPECT_EQ(made->show, 1);
  EXPECT_TRUE(ShownMessages().isEmpty());
}

// A contour CATIA cannot grow gives no feature: the caller learns that the substrate is missing
// instead of going on as if it stood there; the part is left buildable for the next feature.
TEST_F(CaDrawTest, ExtrudeOutlineGivesNothingWhenTheFeatureFailsToUpdate) {
  EntityArray open = Rect(0, 0, 40, 30);
  open.pop_back();
  ICaObject* base = bottom;
  ICaObject* height = top;
  EXPECT_EQ(
      link.ExtrudeOutline(open, pd, base, height, "Основание печатной платы", "", nullptr, true, 0),
      nullptr);
  ASSERT_EQ(part->body->shapes.size(), 1);
  EXPECT_FALSE(part->body->shapes[0]->active);
  EXPECT_NE(
      link.ExtrudeOutline(Rect(0, 0, 40, 30), pd, base, height, "Второе", "", nullptr, true, 0),
      nullptr);
  EXPECT_TRUE(part->body->shapes[1]->built);
  EXPECT_EQ(part->TopView().areas.size(), 1);
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(CaDrawTest, ExtrudeFeatureByLengthsAndSkippingFailedCalls) {
  ASSERT_TRUE(GrowPlate()->built);
  ICaFactory2D* f = nullptr;
  CaSketch* s = Sketch(f);
  link.DrawOutlines(f, Rect(0, 0, 2, 2));
  s->CloseEdition();
  ICaSketch* sketch = s;
  auto* pocket = dynamic_cast<CaPrism*>(
      link.ExtrudeFeature(sketch, "Вырез", "", false, nullptr, 1, 2, 0.5, nullptr));
  ASSERT_NE(pocket, nullptr);
  EXPECT_FALSE(pocket->pad);
  EXPECT_EQ(pocket->orientation, 1);
  EXPECT_DOUBLE_EQ(pocket->first->length, 2);
  EXPECT_EQ(pocket->second->mode, CaLimitMode::Offset);
  EXPECT_DOUBLE_EQ(pocket->second->length, 0.5);
  EXPECT_EQ(pocket->red, -1);
  EXPECT_TRUE(link.UpdatePartInWork(pd, pocket));
  const TopViewScene scene = SceneWithoutPlate();
  EXPECT_DOUBLE_EQ(scene.areas[0].bottom, -0.5);
  EXPECT_DOUBLE_EQ(scene.areas[0].top, 2);

  app->failures.FailAt("SetDirectionOrientation",
                       app->failures.Calls("SetDirectionOrientation") + 1,
                       PlannedFailure::AutomationError);
  auto* pad =
      dynamic_cast<CaPrism*>(link.ExtrudeFeature(sketch, "Б", "255", true, nullptr, 1, 1, 0, top));
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->orientation, 0);
  EXPECT_EQ(pad->name(), "Б");
  EXPECT_EQ(pad->red, 255);
  app->failures.FailAt("AddNewPadFromRef", app->failures.Calls("AddNewPadFromRef") + 1,
                       PlannedFailure::AutomationError);
  EXPECT_EQ(link.ExtrudeFeature(sketch, "В", "", true, nullptr, 0, 1, 0, nullptr), nullptr);
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(CaDrawTest, PoursAreNumberedWithCutOutsAndBorderLines) {
  PolygonArray pours = {Poly(Rect(0, 0, 10, 10)), Poly(Rect(2, 2, 4, 4), true),
                        Poly(Rect(20, 0, 30, 10), false, 0.2), Poly(Rect(40, 0, 50, 10)),
                        Poly(Rect(60, 0, 70, 10))};
  pours[3]->Checked = false;
  link.CreatePolygons(pours, pd, top, "Top заливки", "Top  заливки", "39423", true, &label);
  EXPECT_EQ(Features(),
            Joined({"Top  заливка 1", "Top  заливка вырез 1", "Top  заливка 3 линия 1",
                    "Top  заливка 3 линия 2", "Top  заливка 3 линия 3", "Top  заливка 3 линия 4",
                    "Top  заливка 3 линия", "Top  заливка 5"}));
  QList<bool> kinds;
  for (CaPrism* p : part->body->shapes) {
    kinds << p->pad;
    EXPECT_TRUE(p->built) << p->name().toStdString();
    EXPECT_EQ(p->first->element, "Top заливки");
  }
  EXPECT_EQ(kinds, (QList<bool>{true, false, true, true, true, true, true, true}));
  CaPlane* plane = PlaneNamed("Top заливки");
  ASSERT_NE(plane, nullptr);
  EXPECT_DOUBLE_EQ(plane->offset, 0.035);
  EXPECT_EQ(plane->show, 1);
  EXPECT_EQ(app->window->viewpoint, "* top");
  // A border line is a strip as wide as the line: its pad covers 0.2 mm across.
  const TopViewScene scene = part->TopView();
  double y0 = 1e9, y1 = -1e9;
  for (const QPointF& p : scene.areas[2].outlines[0]) {
    y0 = std::min(y0, p.y());
    y1 = std::max(y1, p.y());
  }
  EXPECT_NEAR(y1 - y0, 0.2, 1e-9);
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(CaDrawTest, MaskWindowsArePocketsThroughTheMaskAndAnEmptyLayerMakesItsPlaneOnly) {
  ASSERT_TRUE(GrowPlate()->built);
  struct Case {
    QString caption;
    bool topSide;
    double offset;
  };
  for (const Case& c : {Case{"Top  окно", true, 0.02}, Case{"Bottom  окно", false, -0.03}}) {
    const int before = int(part->body->shapes.size());
    link.CreatePolygons({Poly(Rect(1, 1, 2, 2)), Poly(Rect(5, 5, 6, 6))}, pd,
                        c.topSide ? top : bottom, c.topSide ? "Top маски" : "Bottom маски",
                        c.caption, "", false, nullptr);
    CaPlane* plane = PlaneNamed(c.topSide ? "Top маски" : "Bottom маски");
    ASSERT_NE(plane, nullptr);
    EXPECT_DOUBLE_EQ(plane->offset, c.offset);
    ASSERT_EQ(part->body->shapes.size(), before + 2);
    CaPrism* w = part->body->shapes.back();
    EXPECT_EQ(w->name(), c.caption + " 2");
    EXPECT_FALSE(w->pad);
    EXPECT_TRUE(w->built);
  }
  const int sketches = int(part->body->sketches->items.size());
  link.CreatePolygons({}, pd, top, "Top полигоны", "Top  полигоны", "1", true, nullptr);
  ASSERT_NE(PlaneNamed("Top полигоны"), nullptr);
  EXPECT_EQ(PlaneNamed("Top полигоны")->show, 1);
  EXPECT_EQ(part->body->sketches->items.size(), sketches);
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(CaDrawTest, TracksByLayerGoFiftyToASketch) {
  EntityArray tracks;
  for (int i = 0; i < 120; ++i) tracks.push_back(Line(0, i, 5, i, 0, 0.2));
  ICaObject* base = top;
  link.CreateWires(tracks, pd, base, "Top проводники", "Top  проводники", "0", "255", 0, {},
                   &label);
  EXPECT_EQ(Features(), Joined({"Top  проводники 1...50", "Top  проводники 51...100",
                                "Top  проводники 101...120"}));
  const int strips[] = {50, 50, 20};
  for (int g = 0; g < 3; ++g) {
    CaPrism* p = part->body->shapes[g];
    EXPECT_TRUE(p->built);
    EXPECT_EQ(p->first->element, "Top проводники");
    auto* s = dynamic_cast<CaSketch*>(part->Find(p->profile));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name(), "Эскиз " + p->name());
    EXPECT_EQ(s->lines.size(), 2 * strips[g]);  // the sides; the ends are arcs
    EXPECT_EQ(s->circles.size(), 2 * strips[g]);
    EXPECT_EQ(s->constraints->items.size(), 4 * strips[g]);
  }
  EXPECT_DOUBLE_EQ(PlaneNamed("Top проводники")->offset, 0.035);
  EXPECT_EQ(app->window->viewpoint, "* iso");
  EXPECT_TRUE(label.history.contains("Top  проводники 51...100 (рисование)... 7/50"));
  // The board's tracks are left as they were.
  EXPECT_EQ(tracks.size(), 120);
  EXPECT_TRUE(tracks[0]);
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(CaDrawTest, CrossingStripsGoLaterAndComponentSilkJoinsThePool) {
  const EntityArray tracks = {Line(0, 0, 10, 10, 0, 0.2), Line(0, 10, 10, 0, 0, 0.2),
                              Line(20, 0, 30, 0, 0, 0.2)};
  auto r1 = Comp("R1");
  r1->SetSilkLAC({Line(40, 0, 45, 0, 0, 0.15), Line(40, 5, 45, 5, 0, 0.15)});
  auto r2 = Comp("R2");
  r2->SetSilkLAC({Line(50, 0, 55, 0, 0, 0.15)});
  r2->Checked = false;
  ICaObject* base = top;
  link.CreateWires(tracks, pd, base, "Top маркировки", "Top  маркировка", "0", "65535", 0, {r1, r2},
                   nullptr);
  EXPECT_EQ(Features(), Joined({"Top  маркировка 1...4", "Top  маркировка 5"}));
  auto* first = dynamic_cast<CaSketch*>(part->Find(part->body->shapes[0]->profile));
  EXPECT_EQ(first->lines.size(), 8);
  EXPECT_DOUBLE_EQ(PlaneNamed("Top маркировки")->offset, 0.01);
}

TEST_F(CaDrawTest, StripsByPieceAreNumberedByTheirPlaceInTheArray) {
  EntityArray tracks = {Line(0, 0, 5, 0, 0, 0.2),
                        Arc(20, 0, 3, 0, Pi, 0, 0.3),
                        Text(),
                        Line(0, 10, 4, 13, 0, 0.25),
                        Circle(40, 0, 2),
                        Line(0, 20, 5, 20, 0, 0.2),
                        Line(0, 30, 5, 30, 0, 0.2)};
  tracks[4]->SetLineWidth(0.4);
  tracks[5]->Checked = false;
  auto r1 = Comp("R1");
  r1->SetSilkLAC({Line(60, 0, 65, 0, 0, 0.15)});
  ICaObject* base = top;
  link.CreateWires(tracks, pd, base, "Top проводники", "Top  проводники", "1", "255", 0, {r1},
                   nullptr);
  EXPECT_EQ(Features(), Joined({"Top  проводник 1", "Top  проводник 2", "Top  проводник 4",
                                "Top  проводник 5", "Top  проводник 7", "Top  проводник R1  1"}));
  for (CaPrism* p : part->body->shapes) EXPECT_TRUE(p->built) << p->name().toStdString();
  // The ring of a round track is a pad with a hole.
  EXPECT_EQ(part->TopView().areas[3].outlines.size(), 2);

  // An empty colour grows nothing by piece; a mode other than "0" and "1" only makes the plane.
  for (const auto& [mode, color] : {std::pair<QString, QString>{"1", ""}, {"2", "255"}}) {
    const int features = int(part->body->shapes.size());
    const int planes = int(part->body->planes.size());
    link.CreateWires(tracks, pd, base, "Top проводники", "Top  проводники", mode, color, 0, {r1},
                     nullptr);
    EXPECT_EQ(part->body->shapes.size(), features);
    EXPECT_EQ(part->body->planes.size(), planes + 1);
  }
  EXPECT_TRUE(ShownMessages().isEmpty());
}

// The stop button pressed while a pass looks through the items of a large board for those it
// grows (here all are left out but the last): the pass lets window events run among them, so the
// question comes before it draws anything, and on "No" it ends there.
TEST_F(CaDrawTest, AStopWhileAPassLooksThroughItsItemsEndsItBeforeItDraws) {
  EntityArray tracks;
  PolygonArray polygons;
  for (int i = 0; i <= kLoopCallsPerPump; ++i) {
    tracks.push_back(Line(100 + i, 0, 100 + i, 5, 0, 0.2));
    tracks.back()->Checked = false;
    polygons.push_back(Poly(Rect(100 + i, 0, 100.5 + i, 1)));
    polygons.back()->Checked = false;
  }
  tracks.push_back(Line(0, 0, 5, 0, 0, 0.2));
  polygons.push_back(Poly(Rect(0, 0, 10, 10)));
  ICaObject* base = top;
  const std::pair<const char*, std::function<void()>> passes[] = {
      {"tracks",
       [&] {
         link.ExtrudeSlotsByPiece(tracks, pd, base, top, "Top  проводник", "255", 1, &label);
       }},
      {"polygons",
       [&] {
         link.CreatePolygons(polygons, pd, top, "Top заливки", "Top  заливки", "1", true, &label);
       }},
  };
  for (const auto& [what, pass] : passes) {
    SCOPED_TRACE(what);
    App().bStopProcess = false;
    label.SetText(QStringLiteral("Создание печатной платы..."));
    const auto sketches = part->body->sketches->items.size();
    QString shownAtQuestion;
    int asked = 0;
    Doubles().events->onPump = [&] {
      if (++asked > 1) return;
      shownAtQuestion = label.Text();
      App().bStopProcess = true;  // "Продолжить выполнение?" answered No
    };
    pass();
    Doubles().events->onPump = nullptr;
    // Asked while the pass still looked through its items, before it named the one it grows.
    EXPECT_EQ(shownAtQuestion, QStringLiteral("Создание печатной платы..."));
    EXPECT_EQ(part->body->sketches->items.size(), sketches);
    EXPECT_EQ(Features(), "");
  }
}

}  // namespace

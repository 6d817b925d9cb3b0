// The CATIA link's simple bodies of pads, via pads and components, by layer and by piece, with
// their key marks, checked on the stand-in CATIA.

#include <gtest/gtest.h>

#include <cmath>

#include "ca_part_fixture.h"
#include "common/test_support.h"
#include "platform/platform.h"
#include "shell/angles.h"
#include "shell/color_by_height.h"
#include "shell/load_context.h"
#include "shell/messages.h"
#include "shell/settings.h"

namespace {

// A component of w × h mm at (x, y), turned by the angle, standing h0 mm high.
ComponentPtr Body(const QString& refDes, const QString& type, double x, double y, double w,
                  double h, double angle = 0, double offset = 0, double h0 = 1) {
  ComponentPtr c = Comp(refDes, type, offset);
  c->SignSide = 1;
  c->LibrMinX0 = -w / 2;
  c->LibrMaxX0 = w / 2;
  c->LibrMinY0 = -h / 2;
  c->LibrMaxY0 = h / 2;
  c->Pad1X = x;
  c->Pad1Y = y;
  c->Xc = x;
  c->Yc = y;
  c->RotationAng = angle;
  const double lx[4] = {-w / 2, w / 2, w / 2, -w / 2}, ly[4] = {h / 2, h / 2, -h / 2, -h / 2};
  double* px[4] = {&c->X1, &c->X2, &c->X3, &c->X4};
  double* py[4] = {&c->Y1, &c->Y2, &c->Y3, &c->Y4};
  for (int i = 0; i < 4; ++i) {
    *px[i] = x + lx[i] * std::cos(angle) - ly[i] * std::sin(angle);
    *py[i] = y + lx[i] * std::sin(angle) + ly[i] * std::cos(angle);
  }
  c->MinX0 = x - w / 2;
  c->MaxX0 = x + w / 2;
  c->MinY0 = y - h / 2;
  c->MaxY0 = y + h / 2;
  c->SetHeight(h0);
  c->HeightTotal = h0;
  return c;
}

class CaBodiesTest : public CaPartTest {
 protected:
  void SetUp() override {
    CaPartTest::SetUp();
    padTop = link.CreateOffsetPlane(pd, top, "Top КПК", 0.05);
  }

  ICaObject* padTop = nullptr;
};

TEST_F(CaBodiesTest, PadsGoAHundredToABodyUpToThePadPlane) {
  ComponentArray pads;
  for (int i = 0; i < 250; ++i)
    AddPad(Board(), LoadContext(), true, pads, 1, i % 2 == 0, false, false, 1, 1, (i % 25) * 2,
           (i / 25) * 2, 0, true, false, 0, "R" + QString::number(i), "1", "N", "c", false);
  pads[7]->Checked = false;
  RecordingStatusLabel label;
  link.CreateSimpleFeatures(pads, pd, top, "Top  КПК", "255", "0", &label, padTop, "", 0);
  EXPECT_EQ(Features(), Joined({"Top  КПК 1...100", "Top  КПК 101...200", "Top  КПК 201...249"}));
  const int sizes[] = {100, 100, 49};
  for (int g = 0; g < 3; ++g) {
    const CaPrism* p = part->body->shapes[g];
    EXPECT_TRUE(p->built && p->pad);
    EXPECT_EQ(p->first->mode, CaLimitMode::UpToPlane);
    EXPECT_EQ(p->first->element, "Top КПК");
    EXPECT_EQ(p->red, 255);
    const CaSketch* s = SketchOf(p);
    EXPECT_EQ(s->plane, "Top основание");
    EXPECT_EQ(s->circles.size() + s->lines.size() / 4, sizes[g]);
    EXPECT_EQ(s->constraints->items.size(), s->lines.size());
  }
  EXPECT_TRUE(label.history.contains("Top  КПК 101...200 (рисование)... 100/100"));
  EXPECT_EQ(app->window->viewpoint, "* top");
  EXPECT_EQ(pads.size(), 250);
  EXPECT_TRUE(pads[0]);
  EXPECT_TRUE(ShownMessages().isEmpty());
}

// The stop button answered "No" while CATIA updates a body of a hundred pads (a long update that
// lets the window events run): the update ends with the body unbuilt, and the pass ends without
// saying the body could not be grown, which the user's stop is not.
TEST_F(CaBodiesTest, AStopDuringTheUpdateOfABodyEndsThePassWithoutAFailure) {
  ComponentArray pads;
  for (int i = 0; i < 100; ++i)
    AddPad(Board(), LoadContext(), true, pads, 1, false, false, false, 1, 1, (i % 25) * 2,
           (i / 25) * 2, 0, true, false, 0, "R" + QString::number(i), "1", "N", "c", false);
  int questions = 0;
  Platform().links.busyPoll = [&] {
    ++questions;
    App().bStopProcess = true;
    return true;
  };
  RecordingStatusLabel label;
  link.CreateSimpleFeatures(pads, pd, top, "Top  КПК", "255", "0", &label, padTop, "", 0);
  EXPECT_GT(questions, 0);
  ASSERT_EQ(part->body->shapes.size(), 1);
  EXPECT_FALSE(part->body->shapes[0]->built);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
}

TEST_F(CaBodiesTest, ComponentGroupsAreNumberedPerTypeWithKeysColoursAndOffsets) {
  Settings().KeyedRefDesPrefixes = {"D", "DA"};
  ComponentArray comps = {
      Body("D1", "SO8", 0, 0, 4, 5),      Body("D2", "SO8", 10, 0, 4, 5),
      Body("R1", "0805", 20, 0, 2, 1.25), Body("R2", "0805", 30, 0, 2, 1.25),
      Body("DA1", "QFP", 40, 0, 10, 10),  Body("C1", "CAP", 60, 0, 3, 3, 0, 2.5),
      Body("C2", "CAP0", 70, 0, 3, 3),
  };
  comps[4]->Color = "16777215";
  comps[2]->Color = "255";
  link.CreateSimpleFeatures(comps, pd, top, "Top  компоненты", "-1", "0", nullptr, padTop, "1", 0);
  EXPECT_EQ(
      Features(),
      Joined({"Top  компоненты 1...2 SO8", "Top  компоненты 1...2 SO8 Ключи",
              "Top  компоненты 1...2 0805", "Top  компоненты 1 QFP", "Top  компоненты 1 QFP Ключ",
              "Top  компоненты 1 CAP Смещение = 2.5 мм", "Top  компоненты 1 CAP0"}));
  // Colours: the component's own, else by height; a white body gets a black key, others white.
  const CaPrism* so8 = Feature("Top  компоненты 1...2 SO8");
  EXPECT_EQ(Feature("Top  компоненты 1...2 0805")->red, 255);
  EXPECT_EQ(Feature("Top  компоненты 1 QFP Ключ")->red, 0);
  EXPECT_EQ(Feature("Top  компоненты 1...2 SO8 Ключи")->red, 255);
  quint8 r = 0, g = 0, b = 0;
  ColorByHeight(1, r, g, b);
  EXPECT_EQ((std::array<int, 3>{so8->red, so8->green, so8->blue}), (std::array<int, 3>{r, g, b}));
  // Bodies rise by their height; the key pocket goes down from their top face.
  EXPECT_EQ(so8->first->mode, CaLimitMode::Offset);
  EXPECT_DOUBLE_EQ(so8->first->length, 1);
  const CaPrism* keys = Feature("Top  компоненты 1...2 SO8 Ключи");
  EXPECT_FALSE(keys->pad);
  EXPECT_EQ(keys->orientation, 1);
  EXPECT_DOUBLE_EQ(keys->first->length, 0.05);
  const CaSketch* keySketch = SketchOf(keys);
  EXPECT_EQ(keySketch->plane, "Top   компоненты 1...2 SO8 Ключи");
  EXPECT_EQ(keySketch->circles.size(), 2);
  // The offset body stands on its own plane, the others on the pad tops ("1").
  const CaPrism* offsetBody = Feature("Top  компоненты 1 CAP Смещение = 2.5 мм");
  EXPECT_EQ(SketchOf(offsetBody)->plane, "Top компоненты 1 CAP Смещение = 2.5 мм");
  auto* plane = dynamic_cast<CaPlane*>(part->Find("Top компоненты 1 CAP Смещение = 2.5 мм"));
  ASSERT_NE(plane, nullptr);
  EXPECT_DOUBLE_EQ(plane->offset, 2.5);
  EXPECT_EQ(plane->base, "Top основание");
  EXPECT_EQ(SketchOf(Feature("Top  компоненты 1 CAP0"))->plane, "Top КПК");
  for (const CaPrism* p : part->body->shapes) EXPECT_TRUE(p->built) << p->name().toStdString();
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(CaBodiesTest, OutlinesRotatedUnrotatedAndRound) {
  ComponentPtr turned = Body("R1", "A", 0, 0, 4, 2, Pi / 6);
  ComponentPtr straight = Body("R2", "B", 10, 0, 4, 2);
  ComponentPtr round = Body("R3", "C", 20, 0, 4, 4);
  round->IsCircle = true;
  round->Radius = 2;
  link.CreateSimpleFeatures({turned, straight, round}, pd, top, "Top  компоненты", "0", "0",
                            nullptr, padTop, "0", 0);
  ASSERT_EQ(part->body->shapes.size(), 3);
  const CaSketch* a = SketchOf(part->body->shapes[0]);
  ASSERT_EQ(a->lines.size(), 4);
  EXPECT_NEAR(a->lines[0]->start->x, turned->X1, 1e-12);
  EXPECT_NEAR(a->lines[0]->end->y, turned->Y2, 1e-12);
  EXPECT_EQ(a->constraints->items.size(), 4);
  const CaSketch* b = SketchOf(part->body->shapes[1]);
  ASSERT_EQ(b->lines.size(), 4);
  EXPECT_DOUBLE_EQ(b->lines[0]->start->x, 8);
  EXPECT_DOUBLE_EQ(b->lines[0]->start->y, -1);
  EXPECT_DOUBLE_EQ(b->lines[0]->end->x, 12);
  EXPECT_DOUBLE_EQ(b->lines[0]->end->y, -1);
  const CaSketch* c = SketchOf(part->body->shapes[2]);
  ASSERT_EQ(c->circles.size(), 1);
  EXPECT_TRUE(c->circles[0]->closed);
  EXPECT_DOUBLE_EQ(c->circles[0]->r, 2);
  EXPECT_EQ(c->constraints->items.size(), 0);
  for (const CaPrism* p : part->body->shapes) EXPECT_EQ(p->red, 0);  // the layer's colour "0"
}

TEST_F(CaBodiesTest, ByPieceOneBodyEachAndAPocketForAValue) {
  ComponentArray comps = {Body("R1", "0805", 0, 0, 2, 1), Body("R2", "0805", 5, 0, 2, 1),
                          Body("", "X", 10, 0, 2, 1)};
  comps[1]->Checked = false;
  link.CreateSimpleFeatures(comps, pd, top, "Top  компоненты", "", "1", nullptr, padTop, "0", 0);
  EXPECT_EQ(Features(), Joined({"Top  компонент 0805 R1", "Top  компонент X"}));
  EXPECT_EQ(app->window->viewpoint, "* top");
  ICaObject* base = top;
  ICaObject* height = nullptr;
  link.ExtrudeSimpleFeature(comps[0].get(), pd, base, false, "Вырез", 0, nullptr, 1, "0", "",
                            height);
  EXPECT_FALSE(part->body->shapes.back()->pad);
  EXPECT_EQ(part->body->shapes.back()->name(), "Вырез 0805 R1");
  EXPECT_EQ(BuilderCA::InvertFlag(0), 1);
  EXPECT_EQ(BuilderCA::InvertFlag(1), 0);
  EXPECT_EQ(BuilderCA::InvertFlag(7), 0);
  // Another mode grows nothing.
  const int before = int(part->body->shapes.size());
  link.CreateSimpleFeatures(comps, pd, top, "Top  компоненты", "", "2", nullptr, padTop, "0", 0);
  EXPECT_EQ(part->body->shapes.size(), before);
  EXPECT_TRUE(ShownMessages().isEmpty());
}

// Grown one by one, a keyed component gets its key pocket cut from the top face of its body, on
// either side; its pads, which carry its designator, and an unkeyed component get none.
TEST_F(CaBodiesTest, ByPieceAKeyedComponentGetsItsKeyInItsTopFace) {
  Settings().KeyedRefDesPrefixes = {"D"};
  struct Case {
    const char* caption;
    int sign;
    double face;  // the height of the body's top face, mm
  };
  for (const Case& c : {Case{"Top  компоненты", 1, 1.5 + 2}, Case{"Bottom  компоненты", -1, -2}}) {
    SCOPED_TRACE(c.caption);
    const int from = int(part->body->shapes.size());
    ComponentArray comps = {Body("D1", "SO8", 10, 10, 4, 5, 0, 0, 2),
                            Body("R1", "0805", 20, 10, 2, 1.25, 0, 0, 2)};
    for (const ComponentPtr& comp : comps) comp->SignSide = c.sign;
    ICaObject* base = c.sign > 0 ? top : bottom;
    link.CreateSimpleFeatures(comps, pd, base, c.caption, "255", "1", nullptr, padTop, "0", 0);
    const QString side = c.sign > 0 ? "Top" : "Bottom";
    EXPECT_EQ(Features(from), Joined({side + "  компонент SO8 D1", side + "  компонент SO8 D1 Ключ",
                                      side + "  компонент 0805 R1"}));
    const CaPrism* key = Feature(side + "  компонент SO8 D1 Ключ");
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->built);
    EXPECT_FALSE(key->pad);
    EXPECT_DOUBLE_EQ(key->first->length, 0.05);
    EXPECT_EQ(key->red, 255);  // white on a red body
    ASSERT_EQ(SketchOf(key)->circles.size(), 1);
    double z = 0;
    ASSERT_TRUE(part->PlaneZ(SketchOf(key)->plane, z));
    EXPECT_DOUBLE_EQ(z, c.face);
    // The pocket goes into the body, from its top face towards the board.
    const TopViewScene scene = part->TopView();
    for (const TopViewArea& a : scene.areas) {
      if (a.name != key->name()) continue;
      EXPECT_DOUBLE_EQ(c.sign > 0 ? a.top : a.bottom, c.face);
      EXPECT_NEAR(c.sign > 0 ? a.bottom : a.top, c.face - c.sign * 0.05, 1e-12);
    }
  }
  // Pads of a keyed component, one by one or a hundred to a body, are grown without a key.
  const int from = int(part->body->shapes.size());
  ComponentArray pads;
  AddPad(Board(), LoadContext(), true, pads, 1, true, false, false, 1, 1, 50, 50, 0, true, false, 0,
         "D7", "1", "N", "c", false);
  link.CreateSimpleFeatures(pads, pd, top, "Top  КПК", "255", "1", nullptr, padTop, "", 0);
  link.CreateSimpleFeatures(pads, pd, top, "Top  КПК", "255", "0", nullptr, padTop, "", 0);
  for (int i = from; i < part->body->shapes.size(); ++i)
    EXPECT_FALSE(part->body->shapes[i]->name().contains("Ключ")) << Features(from);
  EXPECT_EQ(part->body->shapes.size(), from + 2);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
}

// A component from IDF with its board contour grows from the base plane to its offset plus its
// height.
TEST_F(CaBodiesTest, AnIdfContourGrowsToItsOffsetPlusItsHeight) {
  ComponentPtr c = Body("U1", "BGA", 10, 10, 6, 4, 0, 0.5, 2);
  c->SetFromIDF(true);
  c->SetContourPcb({NewLineEntity(1, 7, 8, 13, 8), NewLineEntity(1, 13, 8, 13, 12),
                    NewLineEntity(1, 13, 12, 10, 14), NewLineEntity(1, 10, 14, 7, 12),
                    NewLineEntity(1, 7, 12, 7, 8)});
  ICaObject* base = top;
  ICaObject* height = nullptr;
  link.ExtrudeSimpleFeature(c.get(), pd, base, false, "Top  компонент", 0, nullptr, 0, "0", "255",
                            height);
  ASSERT_EQ(part->body->shapes.size(), 1);
  const CaPrism* body = part->body->shapes[0];
  EXPECT_EQ(body->name(), "Top  компонент BGA U1 Смещение = 0.5 мм");
  EXPECT_TRUE(body->built);
  EXPECT_EQ(SketchOf(body)->lines.size(), 5);
  EXPECT_EQ(SketchOf(body)->plane, "Top основание");
  const CaPlane* limit = PlaneNamed(body->first->element);
  ASSERT_NE(limit, nullptr);
  EXPECT_DOUBLE_EQ(limit->offset, 2.5);
  EXPECT_EQ(limit->base, "Top основание");
  EXPECT_TRUE(ShownMessages().isEmpty());
}

}  // namespace

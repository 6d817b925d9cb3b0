// The CATIA link's holes and plating, checked on the sketches and pockets or pads of the stand-in
// CATIA.

#include <gtest/gtest.h>

#include "ca_part_fixture.h"
#include "common/test_support.h"
#include "shell/messages.h"

namespace {

class CaHolesTest : public CaPartTest {
 protected:
  void SetUp() override {
    CaPartTest::SetUp();
    link.CreateOffsetPlane(pd, top, "Top КПК", 0.05);
    link.CreateOffsetPlane(pd, bottom, "Bottom КПК", -0.05);
    // A slab through which the holes are cut.
    CaSketch* s = dynamic_cast<CaSketch*>(part->body->sketches->Add(part->xy));
    ICaFactory2D* f = s->OpenEdition();
    f->CreateLine(-10, -10, 200, -10);
    f->CreateLine(200, -10, 200, 200);
    f->CreateLine(200, 200, -10, 200);
    f->CreateLine(-10, 200, -10, -10);
    s->CloseEdition();
    ICaPrism* slab = part->AddNewPadFromRef(part->CreateReferenceFromObject(s), 1.5);
    slab->SetProfileElement(part->CreateReferenceFromObject(s));
    part->Update();
    on[Elem::PinHoles] = on[Elem::ViaHoles] = on[Elem::MountHoles] = true;
    colors[17] = "255";
    colors[1] = "65535";
  }
  // The pockets and pads after the slab.
  std::string Holes(int from = 1) const { return Features(from); }

  ElementSwitches on{};
  std::array<QString, kElementCount> colors;
};

TEST_F(CaHolesTest, HolesArePocketedInGroupsOfOneDiameter) {
  Board().PinHolesChecked.clear();
  for (int i = 0; i < 12; ++i) Board().PinHolesChecked.push_back(Hole("PIN", i * 3, 0, "0.8"));
  for (int i = 0; i < 3; ++i) Board().PinHolesChecked.push_back(Hole("PIN", i * 3, 10, "1"));
  for (int i = 0; i < 250; ++i)
    Board().MountHolesChecked.push_back(Hole("MTG", (i % 50) * 3, 20 + (i / 50) * 3, "2"));
  RecordingStatusLabel label;
  link.CreateHoles(pd, on, colors, "Top КПК", "Bottom КПК", &label, false, false, false, false,
                   false, false);
  EXPECT_EQ(
      Holes(),
      Joined({"12 вывод. отв. диам. 0.8 мм 1...12", "3 вывод. отв. диам. 1.0 мм 1...3",
              "100 монтажн. отв. диам. 2.0 мм 1...100", "100 монтажн. отв. диам. 2.0 мм 101...200",
              "50 монтажн. отв. диам. 2.0 мм 201...250"}));
  for (int i = 1; i < part->body->shapes.size(); ++i) {
    const CaPrism* p = part->body->shapes[i];
    EXPECT_FALSE(p->pad);
    EXPECT_TRUE(p->built) << p->name().toStdString();
    EXPECT_EQ(p->first->element, "Bottom КПК");
    EXPECT_EQ(SketchOf(p)->plane, "Top КПК");
  }
  EXPECT_EQ(SketchOf(part->body->shapes[1])->circles.size(), 12);
  EXPECT_DOUBLE_EQ(SketchOf(part->body->shapes[1])->circles[0]->r, 0.4);
  EXPECT_EQ(part->body->shapes[1]->red, 255);
  EXPECT_EQ(label.Text(), "");
  EXPECT_TRUE(label.history.contains("Отверстия монтажные..."));
  EXPECT_TRUE(label.history.contains("3 вывод. отв. диам. 1.0 мм 1...3 (рисование)... 2/3"));
  // The board's tables are left as they were.
  EXPECT_EQ(Board().PinHolesChecked[0][HoleField::Diameter], "0.8");
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(CaHolesTest, BlindViasOnlyInTheirOwnStepAndKindFlagsChooseTheHoles) {
  auto& b = Board();
  b.ViaHolesChecked = {Hole("VIA", 1, 1, "0.3"), Hole("VIA", 5, 5, "0.3", "Top")};
  link.CreateHoles(pd, on, colors, "Top КПК", "Bottom КПК", nullptr, false, false, false, false,
                   false, false);
  EXPECT_EQ(Holes(), Joined({"1 перех. отв. диам. 0.3 мм 1"}));
  link.CreateHoles(pd, on, colors, "Top основание", "Top КПК", nullptr, false, false, false, false,
                   false, true);
  EXPECT_EQ(Holes(2), Joined({"Top 1 глух. перех. отв. диам. 0.3 мм 1"}));

  // Tracks only: the via on a top track is drilled, the one away from it is not.
  b.WiresTop = {NewLineEntity(1, 0, 1, 2, 1)};
  b.WiresTop[0]->SetLineWidth(0.2);
  const int before = int(part->body->shapes.size());
  link.CreateHoles(pd, on, colors, "Top проводники", "Top основание", nullptr, false, false, true,
                   false, false, false);
  ASSERT_EQ(part->body->shapes.size(), before);  // no such plane: the step reports it
  ASSERT_EQ(ShownMessages().size(), 1);
  EXPECT_TRUE(ShownMessages()[0].startsWith("ExtrudeHoles:"));
  ICaObject* top = dynamic_cast<CaPlane*>(part->Find("Top основание"));
  link.CreateOffsetPlane(pd, top, "Top проводники", 0.035);
  link.CreateHoles(pd, on, colors, "Top проводники", "Top основание", nullptr, false, false, true,
                   false, false, false);
  ASSERT_EQ(part->body->shapes.size(), before + 1);
  CaSketch* s = SketchOf(part->body->shapes.back());
  ASSERT_EQ(s->circles.size(), 1);
  EXPECT_DOUBLE_EQ(s->circles[0]->xc, 1);
  // No hole element chosen: nothing at all.
  ElementSwitches none{};
  link.CreateHoles(pd, none, colors, "Top КПК", "Bottom КПК", nullptr, false, false, false, false,
                   false, false);
  EXPECT_EQ(part->body->shapes.size(), before + 1);
}

TEST_F(CaHolesTest, PlatingIsARingOrADiscAndNothingWithoutThickness) {
  struct Case {
    QString thickness;
    QString name;
    double inner;  // 0: a disc
  };
  const Case cases[] = {
      {"0.025", "Металлизация 25 мкм 2 вывод. отв. диам. 0.8 мм 1...2", 0.375},
      {"0.5", "Заливка 2 вывод. отв. диам. 0.8 мм 1...2", 0},
      {"0", "", 0},
  };
  Board().PinHolesChecked = {Hole("PIN", 0, 0, "0.8"), Hole("PIN", 5, 0, "0.8")};
  for (const Case& c : cases) {
    Elements().ElemThickness[1][Elem::PinHoles] = c.thickness;
    const int before = int(part->body->shapes.size());
    link.MetallizeHoles(pd, "Bottom КПК", "Top КПК", colors, nullptr);
    if (c.name.isEmpty()) {
      EXPECT_EQ(part->body->shapes.size(), before);
      continue;
    }
    ASSERT_EQ(part->body->shapes.size(), before + 1);
    const CaPrism* p = part->body->shapes.back();
    EXPECT_EQ(p->name(), c.name);
    EXPECT_TRUE(p->pad);
    EXPECT_TRUE(p->built);
    EXPECT_EQ(p->first->element, "Top КПК");
    EXPECT_EQ(p->red, 255);
    EXPECT_EQ(p->green, 255);
    CaSketch* s = SketchOf(p);
    EXPECT_EQ(s->plane, "Bottom КПК");
    ASSERT_EQ(s->circles.size(), c.inner > 0 ? 4 : 2);
    EXPECT_DOUBLE_EQ(s->circles[0]->r, 0.4);
    if (c.inner > 0) {
      EXPECT_DOUBLE_EQ(s->circles[1]->r, c.inner);
    }
  }
  // A comma locale writes the plating label with its own decimal sign.
  App().DecimalSign = QStringLiteral(",");
  Elements().ElemThickness[1][Elem::PinHoles] = "0.0255";
  link.MetallizeHoles(pd, "Bottom КПК", "Top КПК", colors, nullptr);
  EXPECT_TRUE(part->body->shapes.back()->name().startsWith("Металлизация 25,5 мкм "));
  EXPECT_TRUE(ShownMessages().isEmpty());
}

}  // namespace

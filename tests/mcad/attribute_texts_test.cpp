#include "mcad/attribute_texts.h"

#include <gtest/gtest.h>

#include "common/test_support.h"
#include "mcad/mcad_fixture.h"
#include "shell/decimal_sign_test.h"

namespace {

class AttributeTextsTest : public McadTest {};

QStringList RefDesOf(const ComponentArray& comps) {
  QStringList out;
  for (const ComponentPtr& c : comps) out << (c ? c->RefDes : QString("-"));
  return out;
}

TEST_F(AttributeTextsTest, PlaneAndSketchNamesByChoiceAndSide) {
  struct Case {
    int choice;
    double height;
    const char* plane;
    const char* sketch;
    bool refDes, value;
  } cases[] = {
      {0, 1.6, "Плоскость Top RefDes ", "Top RefDes ", true, false},
      {0, 0, "Bottom RefDes ", "Bottom RefDes ", true, false},
      {1, 1.6, "Плоскость Top Value ", "Top Value ", false, true},
      {1, 0, "Плоскость Bottom Value ", "Bottom Sketch Value ", false, true},
      {2, -0.5, "Плоскость Top RefDes / Value ", "Top RefDes / Value ", true, true},
      {3, 0, "Плоскость Bottom RefDes / Value ", "Bottom RefDes / Value ", true, true},
      {7, 0, "earlier", "earlier", false, true},
  };
  ComponentArray comps = {Comp("R1"), nullptr, Comp("R2"), Comp("R3")};
  comps[2]->Checked = false;
  for (const Case& c : cases) {
    ComponentArray checked;
    AttributePlane p{0, "earlier", "earlier", false, true};
    ASSERT_TRUE(RefDesValuePlane(comps, checked, c.choice, c.height, p));
    EXPECT_EQ(RefDesOf(checked), (QStringList{"R1", "R3"}));
    EXPECT_EQ(p.sideSign, c.height == 0 ? -1 : 1);
    EXPECT_EQ(p.planeName, QString::fromUtf8(c.plane)) << c.choice;
    EXPECT_EQ(p.sketchName, QString::fromUtf8(c.sketch)) << c.choice;
    EXPECT_EQ(p.withRefDes, c.refDes) << c.choice;
    EXPECT_EQ(p.withValue, c.value) << c.choice;
  }
  comps[0]->Checked = comps[3]->Checked = false;
  ComponentArray checked = {Comp("X")};
  AttributePlane p;
  EXPECT_FALSE(RefDesValuePlane(comps, checked, 0, 1, p));
  EXPECT_TRUE(checked.empty());
}

TEST_F(AttributeTextsTest, GroupsFollowTypeAndOffsetAndEveryMemberLeavesTheArray) {
  ComponentArray comps = {nullptr,           Comp("", "RES"),   Comp("R1", "RES"),
                          Comp("R2", "res"), Comp("C1", "CAP"), Comp("R3", "RES", 0.5),
                          Comp("", "RES"),   Comp("R4", "RES")};
  QStringList groups;
  AttributeGroup g;
  while (EqualComponentsGroup(comps, g, "0", 0, "2", "1")) groups << RefDesOf(g.members).join(",");
  // Equal components join from anywhere in the array; once a group has begun, one without a
  // designator joins like any other.
  EXPECT_EQ(groups, (QStringList{"R1,R2,,R4", "C1", "R3"}));
  EXPECT_TRUE(comps.empty());
}

TEST_F(AttributeTextsTest, ComponentsWithoutDesignatorDoNotEndTheGroups) {
  ComponentArray comps = {Comp("", "A"), Comp("R1", "B"), Comp("", "C"), Comp("R2", "D")};
  QStringList groups;
  AttributeGroup g;
  while (EqualComponentsGroup(comps, g, "1", 0, "2", "1")) {
    groups << RefDesOf(g.members).join(",");
    EXPECT_EQ(g.type, g.members.front()->CompType);
  }
  EXPECT_EQ(groups, (QStringList{"R1", "R2"}));
  EXPECT_TRUE(comps.empty());
}

TEST_F(AttributeTextsTest, ModeTwoTakesEverythingAsOneGroup) {
  ComponentArray comps = {Comp("R1", "A"), Comp("C1", "B")};
  AttributeGroup g;
  ASSERT_TRUE(EqualComponentsGroup(comps, g, "2", 1, "2", "1"));
  EXPECT_EQ(RefDesOf(g.members), (QStringList{"R1", "C1"}));
  EXPECT_EQ(g.type, "");
  EXPECT_DOUBLE_EQ(g.bodyHeight, 0.05);
  EXPECT_DOUBLE_EQ(g.offset, 0);
  EXPECT_TRUE(comps.empty());
  EXPECT_FALSE(EqualComponentsGroup(comps, g, "2", 1, "2", "1"));
}

class GroupFontSizeTest : public DecimalSignTest {
 protected:
  void TearDown() override {
    DecimalSignTest::TearDown();
    ResetMcadState();
  }
};

TEST_P(GroupFontSizeTest, FootprintSizeIsKeptBetweenTheSmallestAndTheLargest) {
  struct Case {
    double factor;
    const char* largest;
    const char* smallest;
    const char* size;
  } cases[] = {
      {0.5, "1,0", "0,5", "0,625"},  // 0.5 x min(2, 1.25)
      {0.5, "1,0", "1,0", "1,0"},    // equal sizes keep the largest
      {0, "1,0", "0,5", "1,0"},     {0.1, "1,0", "0,5", "0,5"}, {2, "1,0", "0,5", "1,0"},
  };
  for (const Case& c : cases) {
    auto comp = Comp("R1", "RES", 0.2);
    comp->LibrMinX0 = -1;
    comp->LibrMaxX0 = 1;
    comp->LibrMinY0 = -0.625;
    comp->LibrMaxY0 = 0.625;
    comp->SetHeight(1.1);
    ComponentArray comps = {comp};
    AttributeGroup g;
    ASSERT_TRUE(EqualComponentsGroup(comps, g, "0", c.factor, L(c.largest), L(c.smallest)));
    EXPECT_EQ(g.fontSize, L(c.size)) << c.factor << c.smallest;
    EXPECT_DOUBLE_EQ(g.bodyHeight, comp->HeightForExtrude());
    EXPECT_DOUBLE_EQ(g.offset, 0.2);
  }
}

INSTANTIATE_TEST_SUITE_P(DecimalSigns, GroupFontSizeTest, ::testing::Values(",", "."));

TEST_F(AttributeTextsTest, FindsOnlyCheckedDesignatorsAndStopsOnRequest) {
  Board().CompsTop = {Comp("R1"), Comp("R2")};
  Board().CompsBot = {Comp("C1")};
  Board().CompsTop[1]->Checked = false;
  EXPECT_TRUE(FindCheckedByRefDes(ProgramExportContext(), "C1"));
  EXPECT_FALSE(FindCheckedByRefDes(ProgramExportContext(), "R2"));
  EXPECT_FALSE(FindCheckedByRefDes(ProgramExportContext(), "r1"));
  Doubles().events->onPump = [] { App().bStopProcess = true; };
  EXPECT_FALSE(FindCheckedByRefDes(ProgramExportContext(), "C1"));
  EXPECT_TRUE(FindCheckedByRefDes(ProgramExportContext(), "R1"));  // found before the first poll
}

}  // namespace

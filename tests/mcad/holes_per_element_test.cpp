#include "mcad/holes_per_element.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <cstdio>

#include "common/test_support.h"
#include "ecad/altium/ad_test_support.h"
#include "mcad/mcad_fixture.h"
#include "shell/numbers.h"
#include "shell/refdes_compare.h"
#include "shell/vb.h"

namespace {

HoleRow Hole(const QString& kind, double x, double y, double diameter,
             const QString& side = QString(), const QString& owner = QString()) {
  HoleRow r{};
  r[HoleField::ItemId] = QString::number(x) + ':' + QString::number(y);
  r[HoleField::Owner] = owner;
  r[HoleField::Kind] = kind;
  r[HoleField::X] = NumText(x);
  r[HoleField::Y] = NumText(y);
  r[HoleField::Diameter] = diameter > 0 ? NumText(diameter) : QString();
  r[HoleField::Side] = side;
  return r;
}

// A square pad from (x0, y0) to (x0 + 2, y0 + 2).
ComponentPtr SquarePad(double x0, double y0, double side = 1) {
  auto p = std::make_shared<clsComponentPCB>();
  p->SetIsCompPad(true);
  p->SignSide = side;
  p->X1 = x0, p->Y1 = y0 + 2, p->X2 = x0 + 2, p->Y2 = y0 + 2;
  p->X3 = x0 + 2, p->Y3 = y0, p->X4 = x0, p->Y4 = y0;
  return p;
}

QStringList Ids(const HoleTable& t) {
  QStringList ids;
  for (const HoleRow& r : t) ids << r[HoleField::ItemId];
  return ids;
}

class HolesTest : public McadTest {};

TEST_F(HolesTest, HoleBoxReachesItsDiameterOutAndEdgesAreStrict) {
  const ComponentArray pads{SquarePad(0, 0)};
  struct Case {
    double x, y, d;
    bool touches;
  };
  const Case cases[] = {
      {2.9, 1, 1, true},    // 0.9 beside the right edge: the box reaches 1 mm out
      {3.0, 1, 1, false},   // exactly 1 mm beside: touching does not count
      {-0.95, 1, 1, true},  // left edge
      {1, 3.0, 1, false},   // above, touching
      {1, -0.5, 0.4, false}, {1, 1, 0.1, true},  // inside
  };
  for (const Case& c : cases) {
    const HoleTable t{Hole("PIN", c.x, c.y, c.d)};
    EXPECT_EQ(GetHolesForElem(t, pads, {}, {}, {}, {}).size(), c.touches ? 1u : 0u)
        << c.x << ' ' << c.y;
  }
}

TEST_F(HolesTest, EveryObjectKindSelectsAndUncheckedOnesDoNot) {
  auto via = SquarePad(10, 0);
  via->SetIsViaPad(true);
  EntityPtr track = NewLineEntity(1, 20, 1, 24, 1);
  track->SetLineWidth(0.2);
  auto square = [](double x0) {
    return EntityArray{NewLineEntity(1, x0, 0, x0 + 2, 0), NewLineEntity(1, x0 + 2, 0, x0 + 2, 2),
                       NewLineEntity(1, x0 + 2, 2, x0, 2), NewLineEntity(1, x0, 2, x0, 0)};
  };
  auto pour = std::make_shared<clsPolygon>();
  pour->SetPolyLAC(square(30));
  auto poly = std::make_shared<clsPolygon>();
  poly->SetPolyLAC(square(40));
  const HoleTable t{Hole("PIN", 11, 1, 0.5), Hole("PIN", 22, 1.35, 0.3), Hole("PIN", 31, 1, 0.5),
                    Hole("PIN", 41, 1, 0.5), Hole("PIN", 51, 1, 0.5),    Hole("PIN", 22, 1.6, 0.3)};
  HoleTable got = GetHolesForElem(t, {}, {via}, {track}, {pour}, {poly});
  // The track's slot reaches 0.1 above its centre line: 1.35 - 0.3 < 1.1, 1.6 - 0.3 is not.
  EXPECT_EQ(Ids(got), (QStringList{"11:1", "22:1.35", "31:1", "41:1"}));
  EXPECT_EQ(got[0], t[0]);  // rows come with all their fields
  via->Checked = track->Checked = pour->Checked = poly->Checked = false;
  EXPECT_TRUE(GetHolesForElem(t, {}, {via}, {track}, {pour}, {poly}).empty());
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(HolesTest, SelectionTakesOneSideAndTheSwitchedHoleElements) {
  BoardModel& b = Board();
  b.CPadsTop = {SquarePad(0, 0)};
  b.CPadsBot = {SquarePad(10, 0, -1)};
  b.PinHolesChecked = {Hole("PIN", 1, 1, 0.5), Hole("PIN", 11, 1, 0.5)};
  b.ViaHolesChecked = {Hole("VIA", 1.5, 1, 0.3), Hole("VIA", 11.5, 1, 0.3)};
  b.MountHolesChecked = {Hole("MTG", 50, 50, 3)};
  ElementSwitches on{};
  HoleTable pin, via, mount;
  // No object chosen: the checked tables whole, even for holes switched off.
  HolesForSelection(Board(), on, false, false, false, false, false, "Top", pin, via, mount);
  EXPECT_EQ(pin, b.PinHolesChecked);
  EXPECT_EQ(via, b.ViaHolesChecked);
  EXPECT_EQ(mount, b.MountHolesChecked);

  on[Elem::PinHoles] = on[Elem::MountHoles] = true;
  struct Case {
    const char* side;
    QStringList pins;
  };
  const Case cases[] = {{"Top", {"1:1"}},     {"TOP SIDE", {"1:1"}}, {"top", {"1:1"}},
                        {"Bottom", {"11:1"}}, {"Верх", {"11:1"}},    {"", {"11:1"}}};
  for (const Case& c : cases) {
    HolesForSelection(Board(), on, true, false, false, false, false, c.side, pin, via, mount);
    EXPECT_EQ(Ids(pin), c.pins) << c.side;
    // Via holes switched off: nothing, although they touch the pads.
    EXPECT_TRUE(via.empty()) << c.side;
    // Mounting holes switched on, but none touches.
    EXPECT_TRUE(mount.empty()) << c.side;
  }
}

TEST_F(HolesTest, DiameterSortOrdersAnySizeAndKeepsRowsWhole) {
  HoleTable one{Hole("PIN", 1, 1, 0.8)};
  const HoleTable before = one;
  SortHolesByDiameter(one, 0, 0);
  EXPECT_EQ(one, before);

  // More rows than a 16-bit bound would allow.
  QRandomGenerator rng(7);
  HoleTable big;
  for (int i = 0; i < 40000; ++i) {
    HoleRow r = Hole("VIA", i, 0, 0.1 * (1 + rng.bounded(30)));
    if (i % 3 == 0) r[HoleField::Diameter].replace('.', ',');  // either decimal sign
    big.push_back(r);
  }
  SortHolesByDiameter(big, 0, int(big.size()) - 1);
  for (size_t i = 1; i < big.size(); ++i)
    ASSERT_LE(StrToDouble(big[i - 1][HoleField::Diameter]),
              StrToDouble(big[i][HoleField::Diameter]));
  // Each row still carries its own position and diameter.
  for (const HoleRow& r : big) {
    const int x = r[HoleField::X].toInt();
    ASSERT_EQ(r[HoleField::ItemId], QString::number(x) + ":0");
  }
  EXPECT_THROW(SortHolesByDiameter(big, 0, int(big.size())), std::out_of_range);
}

TEST_F(HolesTest, OwnerSortFollowsDesignatorOrderAndLeavesNodeKeys) {
  const QStringList owners{"R10", "C2", "R2", "2R1", "@7", "C10", "R1"};
  HoleTable t;
  for (int i = 0; i < owners.size(); ++i) {
    HoleRow r = Hole("PIN", i, 0, 0.8, QString(), owners[i]);
    r[HoleField::NodeKey] = QStringLiteral("key%1").arg(i);
    t.push_back(r);
  }
  SortHolesTableByKey(t, 0, int(t.size()) - 1);
  for (size_t i = 1; i < t.size(); ++i)
    EXPECT_LE(CompareRefDes(t[i - 1][HoleField::Owner], t[i][HoleField::Owner]), 0);
  for (size_t i = 0; i < t.size(); ++i) {
    EXPECT_EQ(t[i][HoleField::NodeKey], QStringLiteral("key%1").arg(i));  // stays with the place
    EXPECT_EQ(t[i][HoleField::ItemId],
              QString::number(owners.indexOf(t[i][HoleField::Owner])) + ":0");
  }
}

TEST_F(HolesTest, GroupsTakeRunsOfEqualThroughThenBlindHoles) {
  App().DecimalSign = QStringLiteral(",");  // the caption writes the diameter with "." all the same
  HoleTable t{Hole("VIA", 1, 0, 0.3), Hole("VIA", 2, 0, 0.3, "Top"), Hole("VIA", 3, 0, 0.3),
              Hole("VIA", 4, 0, 0.5)};
  SortHolesByDiameter(t, 0, 3);
  t[0][HoleField::NodeKey] = QStringLiteral("k0");
  double radius = -1;
  int upper = -1;
  QString caption = "old";
  HoleTable g = NextHoleGroup(t, radius, upper, caption, 99, false);
  QStringList equal = Ids(g);
  equal.sort();  // rows of equal diameter may come in any order
  EXPECT_EQ(equal, (QStringList{"1:0", "3:0"}));
  EXPECT_EQ(caption, "2 перех. отв. диам. 0.3 мм");
  EXPECT_DOUBLE_EQ(radius, 0.15);
  EXPECT_EQ(upper, 1);
  EXPECT_TRUE(g[0][HoleField::NodeKey].isEmpty());  // 13 fields per group row
  g = NextHoleGroup(t, radius, upper, caption, 99, false);
  EXPECT_EQ(Ids(g), QStringList{"4:0"});
  EXPECT_EQ(caption, "1 перех. отв. диам. 0.5 мм");
  g = NextHoleGroup(t, radius, upper, caption, 99, true);
  EXPECT_EQ(Ids(g), QStringList{"2:0"});
  EXPECT_EQ(caption, "Top 1 глух. перех. отв. диам. 0.3 мм");
  // The table is spent: the taken rows are cleared but for their node key, and the next group is
  // empty with caption and radius as they were.
  ASSERT_EQ(t.size(), 4u);
  for (const HoleRow& r : t) EXPECT_TRUE(r[HoleField::Diameter].isEmpty());
  EXPECT_EQ(t[0][HoleField::NodeKey], "k0");
  upper = 5;
  EXPECT_TRUE(NextHoleGroup(t, radius, upper, caption, 99, false).empty());
  EXPECT_TRUE(NextHoleGroup(t, radius, upper, caption, 99, true).empty());
  EXPECT_EQ(upper, 0);
  EXPECT_EQ(caption, "Top 1 глух. перех. отв. диам. 0.3 мм");
  EXPECT_DOUBLE_EQ(radius, 0.15);
}

TEST_F(HolesTest, GroupsAreCappedAndCaptionedByKindAndDiameter) {
  HoleTable t;
  for (int i = 0; i < 150; ++i) t.push_back(Hole("PIN", i, 0, 0.8));
  double radius = 0;
  int upper = 0;
  QString caption;
  EXPECT_EQ(NextHoleGroup(t, radius, upper, caption, 99, false).size(), 100u);
  EXPECT_EQ(upper, 99);
  EXPECT_EQ(caption, "100 вывод. отв. диам. 0.8 мм");
  EXPECT_EQ(NextHoleGroup(t, radius, upper, caption, 99, false).size(), 50u);
  EXPECT_EQ(caption, "50 вывод. отв. диам. 0.8 мм");
  EXPECT_DOUBLE_EQ(radius, 0.4);

  struct Case {
    const char* kind;
    double d;
    const char* words;     // the caption up to the diameter
    const char* diameter;  // as written with "."
  };
  const Case cases[] = {
      {"MTG", 1.25, "1 монтажн. отв. диам. ", "1.25"},  {"MTG", 3, "1 монтажн. отв. диам. ", "3.0"},
      {"PIN", 0.3333, "1 вывод. отв. диам. ", "0.333"}, {"TOOL", 2, "1 технол. отв. диам. ", "2.0"},
      {"Other", 2.5, "1 отв. диам. ", "2.5"},
  };
  // The diameter is written with "." whatever the locale's decimal sign.
  for (const QString& sign : {QStringLiteral("."), QStringLiteral(",")}) {
    App().DecimalSign = sign;
    for (const Case& c : cases) {
      HoleTable one{Hole(c.kind, 0, 0, c.d)};
      NextHoleGroup(one, radius, upper, caption, 49, false);
      EXPECT_EQ(caption, QString::fromUtf8(c.words) + QString::fromLatin1(c.diameter) + " мм")
          << sign.toStdString();
      EXPECT_DOUBLE_EQ(radius, c.d / 2);
    }
  }
}

TEST_F(HolesTest, BarrelLengthNeedsPlatedHoleWalls) {
  auto& mm = Elements().ElemThickness[1];
  mm[Elem::Board] = "1,5";
  mm[Elem::PadsTop] = "0.035";
  mm[Elem::PadsBot] = "0.035";
  ElementSwitches on{};
  EXPECT_EQ(HoleBarrelLength(Elements().ElemThickness, on, 1), 0);  // no hole element
  on[Elem::ViaHoles] = true;
  EXPECT_EQ(HoleBarrelLength(Elements().ElemThickness, on, 1), 0);  // no wall metal
  mm[Elem::MountHoles] = "0,02";                                    // any of the three walls counts
  EXPECT_DOUBLE_EQ(HoleBarrelLength(Elements().ElemThickness, on, 1), 1.57);
  EXPECT_DOUBLE_EQ(HoleBarrelLength(Elements().ElemThickness, on, 0.1), 0.157);
  EXPECT_DOUBLE_EQ(HoleBarrelLength(Elements().ElemThickness, on, 0.001), 0.00157);
}

// Prints, for the demo board, the hole groups each copper element of the export would cut.
TEST(HolesOnDemoBoard, PrintsTheGroupsEachCopperElementCuts) {
  ReadDemoBoardEveryHoleChecked();
  ElementSwitches on{};
  on[Elem::PinHoles] = on[Elem::ViaHoles] = on[Elem::MountHoles] = true;
  struct Element {
    const char* name;
    const char* side;
    bool pads, vias, tracks, pours, polys;
  };
  const Element elements[] = {
      {"T_CPad", "Top", true, false, false, false, false},
      {"B_CPad", "Bottom", true, false, false, false, false},
      {"T_VPad", "Top", false, true, false, false, false},
      {"B_VPad", "Bottom", false, true, false, false, false},
      {"T_Wire", "Top", false, false, true, false, false},
      {"B_Wire", "Bottom", false, false, true, false, false},
      {"T_Pour", "Top", false, false, false, true, false},
      {"B_Pour", "Bottom", false, false, false, true, false},
      {"T_Poly", "Top", false, false, false, false, true},
      {"B_Poly", "Bottom", false, false, false, false, true},
  };
  int groups = 0;
  for (const Element& e : elements) {
    HoleTable tables[3];
    HolesForSelection(Board(), on, e.pads, e.vias, e.tracks, e.pours, e.polys, e.side, tables[0],
                      tables[1], tables[2]);
    std::printf("%s:\n", e.name);
    for (HoleTable& t : tables) {
      SortHolesByDiameter(t, 0, UBoundTableRows(t));
      for (bool blind : {false, true}) {
        for (;;) {
          double radius = 0;
          int upper = 0;
          QString caption;
          if (NextHoleGroup(t, radius, upper, caption, 99, blind).empty()) break;
          std::printf("  %s  (radius %.3f mm)\n", caption.toUtf8().constData(), radius);
          ++groups;
        }
      }
    }
  }
  EXPECT_GT(groups, 0);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join("\n").toStdString();
}

}  // namespace

#include "mcad/hole_groups.h"

#include <gtest/gtest.h>

#include "mcad/mcad_fixture.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/numbers.h"
#include "shell/vb.h"

namespace {

HoleRow Hole(const QString& kind, double x, double diameter, const QString& side = QString()) {
  HoleRow r{};
  r[HoleField::ItemId] = QString::number(x);
  r[HoleField::Kind] = kind;
  r[HoleField::X] = NumText(x);
  r[HoleField::Y] = NumText(0);
  r[HoleField::Diameter] = NumText(diameter);
  r[HoleField::Side] = side;
  return r;
}

class HoleGroupsTest : public McadTest {};

TEST_F(HoleGroupsTest, RunsComeSmallestFirstAndNumberOnWhileTheKeyStays) {
  // Five 0.8 mm pin holes in runs of at most two, a 0.3 mm via and a blind via that a through
  // pass leaves alone; the caller's table is not touched.
  const HoleTable holes{Hole("PIN", 1, 0.8),        Hole("VIA", 2, 0.3), Hole("PIN", 3, 0.8),
                        Hole("VIA", 4, 0.3, "Top"), Hole("PIN", 5, 0.8), Hole("PIN", 6, 0.8),
                        Hole("PIN", 7, 0.8)};
  HoleGroups groups(holes, 1, false);
  HoleGroup g;
  QStringList names;
  QList<int> sizes;
  while (groups.Next(g)) {
    names << groups.Numbered(g.caption, QString::number(g.radius), g.last);
    sizes << int(g.rows.size());
    EXPECT_EQ(g.last, int(g.rows.size()) - 1);
  }
  EXPECT_EQ(names,
            (QStringList{"1 перех. отв. диам. 0.3 мм 1", "2 вывод. отв. диам. 0.8 мм 1...2",
                         "2 вывод. отв. диам. 0.8 мм 3...4", "1 вывод. отв. диам. 0.8 мм 5"}));
  EXPECT_EQ(sizes, (QList<int>{1, 2, 2, 1}));
  EXPECT_DOUBLE_EQ(g.radius, 0.4);  // the last run's, kept when none is left
  EXPECT_EQ(holes[1][HoleField::Diameter], NumText(0.3));

  HoleGroups blind(holes, 99, true);
  ASSERT_TRUE(blind.Next(g));
  EXPECT_EQ(g.caption, "Top 1 глух. перех. отв. диам. 0.3 мм");
  EXPECT_FALSE(blind.Next(g));
}

TEST_F(HoleGroupsTest, DrawingShowsEachHoleAndEndsWhereTheDrawerStops) {
  const HoleTable rows{Hole("PIN", 1, 1), Hole("PIN", 2, 1), Hole("PIN", 3, 1)};
  for (const int stopAt : {-1, 0, 1}) {
    RecordingStatusLabel label;
    QList<int> drawn;
    const bool whole =
        DrawHoleGroup(rows, QStringLiteral("N"), &label, [&](const HoleRow& r, int i) {
          EXPECT_EQ(r[HoleField::ItemId], QString::number(i + 1));
          drawn << i;
          return i != stopAt;
        });
    EXPECT_EQ(whole, stopAt < 0) << stopAt;
    const int count = stopAt < 0 ? 3 : stopAt + 1;
    EXPECT_EQ(drawn.size(), count) << stopAt;
    ASSERT_EQ(label.history.size(), count) << stopAt;
    EXPECT_EQ(label.history.back(), "N (рисование)... " + QString::number(count) + "/3");
  }
}

TEST_F(HoleGroupsTest, PlatingFillsHolesNoWiderThanItsThickness) {
  struct Case {
    double radius, thickness;
    const char* caption;
    double inner;
  };
  const Case cases[] = {
      {0.4, 0.025, "Металлизация 25 мкм C", 0.375},
      {0.4, 0.4, "Заливка C", 0},
      {0.1, 0.2, "Заливка C", 0},
  };
  for (const Case& c : cases) {
    double inner = -1;
    EXPECT_EQ(PlatedCaption("C", "Металлизация 25 мкм", c.radius, c.thickness, inner),
              QString::fromUtf8(c.caption));
    EXPECT_DOUBLE_EQ(inner, c.inner);
  }
}

TEST_F(HoleGroupsTest, PlatingSkipsClassesWithoutThicknessAndEndsOnAStop) {
  Board().PinHolesChecked = {Hole("PIN", 1, 1)};
  Board().MountHolesChecked = {Hole("MTG", 2, 3)};
  Elements().ElemThickness[1][Elem::PinHoles] = QStringLiteral("0.02");
  Elements().ElemThickness[1][Elem::ViaHoles] = QStringLiteral("0");
  Elements().ElemThickness[1][Elem::MountHoles] = QStringLiteral("0.03");
  for (const bool stop : {false, true}) {
    RecordingStatusLabel label;
    QList<int> colours;
    QList<double> thicknesses;
    const bool whole =
        PlateHoleClasses(ProgramExportContext(), &label, [&](const PlatingClass& k, double t) {
          colours << k.colorElement;
          thicknesses << t;
          EXPECT_EQ(k.holes->size(), 1u);
          App().bStopProcess = stop;
        });
    App().bStopProcess = false;
    EXPECT_EQ(whole, !stop);
    if (stop) {
      EXPECT_EQ(colours, QList<int>{Elem::PadsTop});
      EXPECT_EQ(label.Text(), "Метализация отверстий под выводы...");
    } else {
      EXPECT_EQ(colours, (QList<int>{Elem::PadsTop, Elem::WiresTop}));
      EXPECT_EQ(thicknesses, (QList<double>{0.02, 0.03}));
      EXPECT_EQ(label.history, (QStringList{"Метализация отверстий под выводы...",
                                            "Метализация монтажных отверстий...", ""}));
    }
  }
}

}  // namespace

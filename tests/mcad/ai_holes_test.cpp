// The Inventor link's holes and plating, checked on the hole features, sketches, extrusions and
// render styles of the stand-in Inventor.

#include <QSet>

#include "ai_part_fixture.h"
#include "model/board_model.h"
#include "shell/elements.h"
#include "shell/vb.h"

namespace {

std::array<QString, kElementCount> Colours() {
  std::array<QString, kElementCount> c;
  c[Elem::PadsTop] = QStringLiteral("255");        // plating of pin holes
  c[Elem::ViasTop] = QStringLiteral("65280");      // plating of via holes
  c[Elem::WiresTop] = QStringLiteral("16711680");  // plating of mounting holes
  c[Elem::PinHoles] = QStringLiteral("1");
  c[Elem::ViaHoles] = QStringLiteral("2");
  c[Elem::MountHoles] = QStringLiteral("3");
  return c;
}

class AiHolesTest : public AiPartTest {
 protected:
  void Drill(const HoleTable& holes, const QString& colour = QStringLiteral("1"),
             bool blind = false) {
    IAiDocument* d = part;
    link.ExtrudeHoles(holes, d, colour, QStringLiteral("Top основание"),
                      QStringLiteral("Bottom основание"), &label, blind);
  }
  QStringList FeatureNames() const {
    QStringList names;
    for (const AiHoleFeature& h : part->holeFeatures) names << h.name;
    return names;
  }
  const AiHoleFeature* Feature(const QString& name) const {
    for (const AiHoleFeature& h : part->holeFeatures)
      if (h.name == name) return &h;
    return nullptr;
  }
};

TEST_F(AiHolesTest, HolesOfOneDiameterAreDrilledAHundredAtATime) {
  Drill(Holes("PIN", 250, "0.8"));
  EXPECT_EQ(FeatureNames(), QStringList({"100 вывод. отв. диам. 0.8 мм 1...100",
                                         "100 вывод. отв. диам. 0.8 мм 101...200",
                                         "50 вывод. отв. диам. 0.8 мм 201...250"}));
  const AiHoleFeature* last = Feature("50 вывод. отв. диам. 0.8 мм 201...250");
  ASSERT_TRUE(last);
  EXPECT_EQ(last->points.size(), 50);
  EXPECT_EQ(last->sketch, "Эскиз 50 вывод. отв. диам. 0.8 мм 201...250");
  EXPECT_DOUBLE_EQ(last->diameter, 0.08);
  EXPECT_EQ(last->toPlane, "Bottom основание");
  // Every hole once, at its centre in centimetres.
  QSet<std::pair<double, double>> at;
  for (const AiHoleFeature& h : part->holeFeatures)
    for (QPointF p : h.points) at.insert({p.x(), p.y()});
  EXPECT_EQ(at.size(), 250);
  for (int i = 0; i < 250; ++i) EXPECT_TRUE(at.contains({(2 + 2 * i) * 0.1, 0.5})) << i;
  EXPECT_EQ(last->renderStyle, "Отв. ПП");
  EXPECT_TRUE(ShownMessages().isEmpty());
  EXPECT_TRUE(label.Text().isEmpty());
  EXPECT_TRUE(label.history.contains("50 вывод. отв. диам. 0.8 мм 201...250 (рисование)... 50/50"));
  EXPECT_TRUE(label.history.contains("50 вывод. отв. диам. 0.8 мм 201...250 (выращивание)..."));
}

TEST_F(AiHolesTest, GroupNamesFollowCountDiameterTextAndKind) {
  struct Case {
    const char* what;
    HoleTable holes;
    bool blind;
    QStringList names;
    const char* style;
  };
  HoleTable mixed = Holes("PIN", 2, "0.8");
  mixed.push_back(Hole("PIN", 30, 5, "0.80"));
  HoleTable blindAndThrough = Holes("VIA", 2, "0.3", 5, "Top");
  blindAndThrough.push_back(Hole("VIA", 30, 5, "0.3"));
  const Case cases[] = {
      {"one hole", Holes("MTG", 1, "3.2"), false, {"1 монтажн. отв. диам. 3.2 мм 1"}, "Отв. ПП"},
      // The texts differ, so the groups do; the numbers of the one diameter run on.
      {"0.8 and 0.80",
       mixed,
       false,
       {"1 вывод. отв. диам. 0.8 мм 1", "2 вывод. отв. диам. 0.8 мм 2...3"},
       "Отв. ПП"},
      {"through vias", blindAndThrough, false, {"1 перех. отв. диам. 0.3 мм 1"}, "Перех. отв. ПП"},
      {"blind vias",
       blindAndThrough,
       true,
       {"Top 2 глух. перех. отв. диам. 0.3 мм 1...2"},
       "Перех. отв. ПП"},
  };
  for (const Case& c : cases) {
    part->holeFeatures.clear();
    Drill(c.holes, QStringLiteral("1"), c.blind);
    EXPECT_EQ(FeatureNames(), c.names) << c.what;
    for (const AiHoleFeature& h : part->holeFeatures)
      EXPECT_EQ(h.renderStyle, QString::fromUtf8(c.style)) << c.what;
  }
}

TEST_F(AiHolesTest, ARefusedGroupIsDrilledHoleByHole) {
  classes->running()->failures.FailAt("HoleFeatures.AddDrilledByToFaceExtent", 1,
                                      PlannedFailure::AutomationError);
  // The second hole fails on its own as well: it is left out and named.
  classes->running()->failures.FailAt("HoleFeatures.AddDrilledByToFaceExtent", 3,
                                      PlannedFailure::Nothing);
  // Holes of one diameter come in the order the sort leaves them: 6_5, 4_5, 2_5.
  Drill(Holes("PIN", 3, "1"));
  EXPECT_EQ(FeatureNames(), QStringList({"3 вывод. отв. диам. 1.0 мм id 6_5",
                                         "3 вывод. отв. диам. 1.0 мм id 2_5"}));
  EXPECT_FALSE(part->FindSketch("Эскиз 3 вывод. отв. диам. 1.0 мм 1...3"));
  EXPECT_TRUE(part->FindSketch("Эскиз 3 вывод. отв. диам. 1.0 мм id 4_5"));
  EXPECT_EQ(part->holeFeatures[1].points, QVector<QPointF>{QPointF(0.2, 0.5)});
  EXPECT_EQ(part->holeFeatures[1].renderStyle, "Отв. ПП");
  EXPECT_EQ(ShownMessages(),
            QStringList{"Не могу просверлить \"3 вывод. отв. диам. 1.0 мм id 4_5\""});
}

TEST_F(AiHolesTest, EachClassIsDrilledInItsStyleAndColour) {
  Board().PinHolesChecked = Holes("PIN", 2, "0.8", 5);
  Board().ViaHolesChecked = Holes("VIA", 2, "0.3", 10);
  Board().ViaHolesChecked.push_back(Hole("VIA", 20, 10, "0.3", "Top"));
  Board().ViaHolesChecked.push_back(Hole("VIA", 24, 10, "0.3", "Bottom"));
  Board().MountHolesChecked = Holes("MTG", 1, "3", 15);
  ElementSwitches on{};
  on[Elem::PinHoles] = on[Elem::ViaHoles] = on[Elem::MountHoles] = true;
  IAiDocument* d = part;
  link.CreateHoles(d, on, Colours(), QStringLiteral("Top основание"),
                   QStringLiteral("Bottom основание"), &label, false, false, false, false, false,
                   false);
  EXPECT_EQ(FeatureNames(),
            QStringList({"2 вывод. отв. диам. 0.8 мм 1...2", "2 перех. отв. диам. 0.3 мм 1...2",
                         "1 монтажн. отв. диам. 3.0 мм 1"}));
  // "Отв. ПП" keeps the colour of the pin holes, which made it.
  EXPECT_EQ(part->renderStyles.value("Отв. ПП"), 1);
  EXPECT_EQ(part->renderStyles.value("Перех. отв. ПП"), 2);
  EXPECT_TRUE(label.history.contains("Отверстия под выводы..."));
  EXPECT_TRUE(label.history.contains("Отверстия монтажные..."));
  EXPECT_TRUE(label.Text().isEmpty());
  EXPECT_EQ(classes->running()->camera().applied, AiValue::kFrontView);

  // Blind vias only: the blind holes of the plane's side alone, from the Bottom plane seen from
  // below, from the Top plane seen from above.
  part->holeFeatures.clear();
  label.history.clear();
  link.CreateHoles(d, on, Colours(), QStringLiteral("Bottom основание"),
                   QStringLiteral("Top основание"), &label, false, false, false, false, false,
                   true);
  EXPECT_EQ(FeatureNames(), QStringList{"Bottom 1 глух. перех. отв. диам. 0.3 мм 1"});
  EXPECT_EQ(label.history.filter("Отверстия").size(), 1);
  EXPECT_EQ(classes->running()->camera().applied, AiValue::kBackView);
  part->holeFeatures.clear();
  link.CreateHoles(d, on, Colours(), QStringLiteral("Top основание"),
                   QStringLiteral("Bottom основание"), &label, false, false, false, false, false,
                   true);
  EXPECT_EQ(FeatureNames(), QStringList{"Top 1 глух. перех. отв. диам. 0.3 мм 1"});

  // No hole element chosen: nothing at all.
  part->holeFeatures.clear();
  link.CreateHoles(d, ElementSwitches{}, Colours(), QStringLiteral("Top основание"),
                   QStringLiteral("Bottom основание"), &label, false, false, false, false, false,
                   false);
  EXPECT_TRUE(part->holeFeatures.isEmpty());
}

TEST_F(AiHolesTest, MissingPartOrHolesDrillNothingSilentlyAMissingPlaneNamesTheHoles) {
  Drill(HoleTable{});
  Drill(HoleTable{Hole("PIN", 1, 1, QString())});
  IAiDocument* none = nullptr;
  link.ExtrudeHoles(Holes("PIN", 1, "1"), none, "1", "Top основание", "Bottom основание", nullptr,
                    false);
  EXPECT_TRUE(ShownMessages().isEmpty());
  // Holes there are but no plane to drill them to: the group is named, nothing drilled.
  IAiDocument* d = part;
  link.ExtrudeHoles(Holes("PIN", 1, "1"), d, "1", "Top основание", "Нет такой", nullptr, false);
  EXPECT_TRUE(part->holeFeatures.isEmpty());
  EXPECT_TRUE(part->sketches().size() == 0);
  ASSERT_EQ(ShownMessages().size(), 1);
  EXPECT_TRUE(ShownMessages()[0].contains("Не могу просверлить \""))
      << ShownMessages()[0].toStdString();
  Doubles().messages->shown.clear();
  // A point the stand-in refuses is an error of the member.
  classes->running()->failures.FailAt("Sketch.AddPoint", 1, PlannedFailure::AutomationError);
  Drill(Holes("PIN", 1, "1"));
  EXPECT_EQ(ShownMessages(), QStringList{"ExtrudeHoles:\r\rAutomation error"});
}

TEST_F(AiHolesTest, AStopEndsTheDrillingAtTheNextPoll) {
  StopAtPoll(4);  // the status of each of three holes, then the poll before the feature
  Drill(Holes("PIN", 3, "1"));
  EXPECT_TRUE(part->holeFeatures.isEmpty());
  EXPECT_EQ(static_cast<AiSketch*>(part->sketches().front().get())->points.size(), 3);
}

// ---------------------------------------------------------------------------------------------
// Plating

class AiPlatingTest : public AiHolesTest {
 protected:
  void Plate(const QString& thickPin, const QString& thickVia, const QString& thickMount) {
    Elements().ElemThickness[1][Elem::PinHoles] = thickPin;
    Elements().ElemThickness[1][Elem::ViaHoles] = thickVia;
    Elements().ElemThickness[1][Elem::MountHoles] = thickMount;
    IAiDocument* d = part;
    link.CreateHolesMetall(d, QStringLiteral("Top КПК"), QStringLiteral("Bottom КПК"), Colours(),
                           &label);
  }
  QStringList ExtrusionNames() const {
    QStringList names;
    for (const AiExtrusion& e : part->extrusions) names << e.name;
    return names;
  }
};

TEST_F(AiPlatingTest, RingsAndPlugsGrowBetweenThePadPlanesInTheColoursOfTheirLayers) {
  Board().PinHolesChecked = Holes("PIN", 2, "0.8");
  Board().ViaHolesChecked = Holes("VIA", 3, "0.2", 10);
  Board().ViaHolesChecked.push_back(Hole("VIA", 20, 12, "0.2", "Top"));  // blind: never plated
  Board().MountHolesChecked = Holes("MTG", 1, "3", 15);
  Plate("0.025", "0.1", "0.035");
  EXPECT_EQ(ExtrusionNames(), QStringList({"Металлизация 25 мкм 2 вывод. отв. диам. 0.8 мм 1...2",
                                           "Заливка 3 перех. отв. диам. 0.2 мм 1...3",
                                           "Металлизация 35 мкм 1 монтажн. отв. диам. 3.0 мм 1"}));
  const AiExtrusion& ring = part->extrusions[0];
  const AiSketch* rings = part->FindSketch(QStringLiteral("Эскиз ") + ring.name);
  ASSERT_TRUE(rings);
  ASSERT_EQ(rings->curves.size(), 4);
  EXPECT_DOUBLE_EQ(rings->curves[0].radius, 0.04);
  EXPECT_DOUBLE_EQ(rings->curves[1].radius, 0.04 - 0.0025);
  EXPECT_EQ(ring.extent, AiExtrusion::Extent::ToPlane);
  EXPECT_EQ(ring.toPlane, "Bottom КПК");
  EXPECT_EQ(rings->plane, "Top КПК");
  EXPECT_TRUE(ring.voidLoops.isEmpty());
  // A plug: one circle per hole.
  EXPECT_EQ(part->FindSketch("Эскиз Заливка 3 перех. отв. диам. 0.2 мм 1...3")->curves.size(), 3);
  EXPECT_EQ(part->renderStyles.value(ring.name), 255);
  EXPECT_EQ(part->renderStyles.value(part->extrusions[1].name), 65280);
  EXPECT_EQ(part->renderStyles.value(part->extrusions[2].name), 16711680);
  EXPECT_TRUE(label.history.contains("Метализация отверстий под выводы..."));
  EXPECT_TRUE(label.history.contains("Метализация переходных отверстий..."));
  EXPECT_TRUE(label.history.contains("Метализация монтажных отверстий..."));
  EXPECT_TRUE(ShownMessages().isEmpty());
  // The rings stand from the Bottom pad face to the Top one.
  TopViewScene scene = part->TopView();
  EXPECT_NEAR(scene.areas[0].bottom, -0.05, 1e-9);
  EXPECT_NEAR(scene.areas[0].top, 1.55, 1e-9);
}

TEST_F(AiPlatingTest, AZeroThicknessGrowsNothingAMissingPlaneNamesThePlating) {
  Board().PinHolesChecked = Holes("PIN", 2, "0.8");
  Board().ViaHolesChecked = Holes("VIA", 2, "0.3", 10);
  Plate("0", "0.02", "0.035");  // no mounting holes: nothing for them either
  EXPECT_EQ(ExtrusionNames(), QStringList{"Металлизация 20 мкм 2 перех. отв. диам. 0.3 мм 1...2"});
  part->extrusions.clear();
  IAiDocument* d = part;
  link.CreateHolesMetall(d, QStringLiteral("Top КПК"), QStringLiteral("Нет"), Colours(), &label);
  EXPECT_TRUE(part->extrusions.isEmpty());
  // No plane to grow to: each plating group is named.
  ASSERT_EQ(ShownMessages().size(), 1);
  EXPECT_TRUE(ShownMessages()[0].contains("Не могу выдавить \"Металлизация 20 мкм"))
      << ShownMessages()[0].toStdString();
}

}  // namespace

// The demo board's layers built in the stand-in SolidWorks by the link on both sides: pours
// with the clearance cut around what touches them, tracks, texts, pads, via pads, silkscreen
// and component bodies with their keys; pictures from above and from below in screenshots/.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

#include "common/test_support.h"
#include "ecad/altium/ad_test_support.h"
#include "mcad/solidworks/sw_link.h"
#include "platform/qt/cad_top_view.h"
#include "platform/solidworks/sw_standin.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "sw_picture_fixture.h"

namespace {

class LayersSW : public cls_SW {
 public:
  using cls_SW::CreatePolygons;
  using cls_SW::CreateSimpleFeatures;
  using cls_SW::CreateWiresAndTexts;
  using cls_SW::ExtrudeOutline;
  using cls_SW::NewPartDoc;
};

struct Side {
  QString word;  // "Top" or "Bottom"
  const PolygonArray* pours;
  const PolygonArray* polygons;
  const EntityArray* wires;
  const EntityArray* silk;
  const ComponentArray* pads;
  const ComponentArray* vias;
  const ComponentArray* comps;
};

using SwLayersPicture = SwPictureTest;

TEST_F(SwLayersPicture, DemoBoardLayersOnBothSides) {
  FreshLoadState();
  ReadFixture(QStringLiteral(VELMORA_EXAMPLES) + QStringLiteral("/demo_board.PcbDoc"));
  BoardModel& b = Board();
  ASSERT_FALSE(b.BoardLAC.empty());
  const std::pair<int, const char*> thickness[] = {
      {Elem::Board, "1.5"},      {Elem::PadsTop, "0.05"},   {Elem::PadsBot, "0.05"},
      {Elem::ViasTop, "0.04"},   {Elem::ViasBot, "0.04"},   {Elem::WiresTop, "0.035"},
      {Elem::WiresBot, "0.035"}, {Elem::PoursTop, "0.035"}, {Elem::PoursBot, "0.035"},
      {Elem::PolysTop, "0.035"}, {Elem::PolysBot, "0.035"}, {Elem::SilkTop, "0.02"},
      {Elem::SilkBot, "0.02"}};
  for (const auto& [element, mm] : thickness)
    Elements().ElemThickness[1][size_t(element)] = QString::fromUtf8(mm);

  cls->Start();
  LayersSW link;
  ASSERT_TRUE(link.IsSWOpen());
  QString front, top, right;
  ISwModelDoc* d = link.NewPartDoc(QString(), front, top, right, 1, true, false);
  auto* doc = static_cast<SwDocument*>(d);
  ASSERT_TRUE(doc);
  // Both faces of the substrate, seen with the board's own X from above.
  ASSERT_TRUE(doc->AddPlane(QStringLiteral("Bottom основание"), front, 0, false));
  ASSERT_TRUE(doc->AddPlane(QStringLiteral("Top основание"), front, 0.0015, false));
  // The pad planes of the stack.
  ASSERT_TRUE(
      doc->AddPlane(QStringLiteral("Top КПК"), QStringLiteral("Top основание"), 0.00005, false));
  ASSERT_TRUE(
      doc->AddPlane(QStringLiteral("Top КППО"), QStringLiteral("Top основание"), 0.00004, false));
  ASSERT_TRUE(doc->AddPlane(QStringLiteral("Bottom КПК"), QStringLiteral("Bottom основание"),
                            0.00005, true));
  ASSERT_TRUE(doc->AddPlane(QStringLiteral("Bottom КППО"), QStringLiteral("Bottom основание"),
                            0.00004, true));
  ASSERT_TRUE(link.ExtrudeOutline(b.BoardLAC, d, QStringLiteral("Bottom основание"),
                                  QStringLiteral("Top основание"),
                                  QStringLiteral("Основание печатной платы"),
                                  QStringLiteral("3381555"), true, nullptr, 0, 0, 0));

  // The counter of planes follows the planes the part has (finding one counts it too).
  auto counter = [&] { return doc->planesMade(); };
  const Side sides[] = {
      {"Top", &b.PoursTop, &b.PolysTop, &b.WiresTop, &b.SilkTop, &b.CPadsTop, &b.VPadsTop,
       &b.CompsTop},
      {"Bottom", &b.PoursBot, &b.PolysBot, &b.WiresBot, &b.SilkBot, &b.CPadsBot, &b.VPadsBot,
       &b.CompsBot},
  };
  const double clearance = 0.3;
  for (const Side& s : sides) {
    const QString base = s.word + QStringLiteral(" основание");
    const QString w = s.word;
    int n = counter();
    link.CreatePolygons(*s.pours, d, n, base, w + " заливки", w + "  заливка", "39423", true,
                        nullptr, 0);
    // The clearance cut out of the pour around the other nets' tracks, polygons and pads.
    n = 0;
    link.CreatePolygons(*s.polygons, d, n, base, w + " заливки", w + " вырезы в полигонах...",
                        "39423", false, nullptr, clearance);
    link.CreateWiresAndTexts(*s.wires, d, n, base, w + " заливки", w + " вырезы для проводников...",
                             "39423", "1", {}, nullptr, clearance);
    link.CreateSimpleFeatures(*s.pads, d, n, w + " вырезы для КПК...", "39423", "1", w + " заливки",
                              nullptr, QString(), clearance);
    n = counter();
    link.CreateWiresAndTexts(*s.wires, d, n, base, w + " проводники", w + "  проводники", "3381759",
                             "0", {}, nullptr, 0);
    n = counter();
    link.CreatePolygons(*s.polygons, d, n, base, w + " полигоны", w + "  полигоны", "3381759", true,
                        nullptr, 0);
    n = counter();
    link.CreateSimpleFeatures(*s.pads, d, n, w + "  КПК", "3394815", "0", w + " КПК", nullptr,
                              QString(), 0);
    n = counter();
    link.CreateSimpleFeatures(*s.vias, d, n, w + "  КППО", "3394815", "0", w + " КППО", nullptr,
                              QString(), 0);
    n = counter();
    link.CreateWiresAndTexts(*s.silk, d, n, base, w + " маркировки", w + "  маркировка", "16777215",
                             "0", *s.comps, nullptr, 0);
    n = counter();
    // Standing on the board face: the stand-in mirrors the sketches of the flipped pad planes.
    link.CreateSimpleFeatures(*s.comps, d, n, w + "  компоненты", "-1", "0", w + " КПК", nullptr,
                              "0", 0);
  }
  EXPECT_TRUE(ShownMessages().isEmpty()) << qPrintable(ShownMessages().join("\n"));
  int texts = 0, keys = 0, cuts = 0;
  for (const auto& f : doc->features()) {
    auto* e = dynamic_cast<SwExtrusion*>(f.get());
    if (!e) continue;
    if (!e->boss) ++cuts;
    if (e->name().contains(QStringLiteral("Ключ"))) ++keys;
    if (const SwSketch* s = doc->FindSketch(e->sketch); s && !s->texts.isEmpty()) ++texts;
  }
  std::printf("features: %d cuts, %d texts, %d keys\n", cuts, texts, keys);
  EXPECT_GT(texts, 0);
  EXPECT_GT(keys, 0);
  EXPECT_GT(cuts, 0);

  const TopViewScene scene = doc->TopView();
  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  const QString above = QStringLiteral(VELMORA_SCREENSHOTS "/solidworks_demo_board_layers_top.png");
  const QString below =
      QStringLiteral(VELMORA_SCREENSHOTS "/solidworks_demo_board_layers_bottom.png");
  EXPECT_TRUE(WriteTopViewPng(scene, above, QSize(1200, 800)));
  EXPECT_TRUE(WriteTopViewPng(SeenFromBelow(scene), below, QSize(1200, 800)));
  std::printf("Pictures of the demo board's layers: %s %s\n", qPrintable(above), qPrintable(below));
}

}  // namespace

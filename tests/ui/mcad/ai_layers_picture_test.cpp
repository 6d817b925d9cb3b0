// The demo board's Top layers grown by the Inventor link in the stand-in: the base, the pour with
// the clearance cuts of pads and tracks, pads and via pads, tracks, the silkscreen with its texts
// (one mirrored), and component bodies with key marks and one raised by an offset; the part's
// top view written to screenshots/.

#include <QDir>
#include <cstdio>

#include "common/ai_reopen.h"
#include "ecad/altium/ad_test_support.h"
#include "mcad/ai_part_fixture.h"
#include "model/polygon.h"
#include "platform/qt/cad_top_view.h"
#include "shell/elements.h"
#include "shell/settings.h"

namespace {

using AiLayersPicture = AiPartTest;

TEST_F(AiLayersPicture, DemoBoardTopLayers) {
  FreshLoadState();
  ReadFixture(QStringLiteral(VELMORA_EXAMPLES) + QStringLiteral("/demo_board.PcbDoc"));
  BoardModel& b = Board();
  ASSERT_FALSE(b.BoardLAC.empty());
  ASSERT_FALSE(b.CPadsTop.empty());
  ASSERT_FALSE(b.WiresTop.empty());
  ASSERT_FALSE(b.CompsTop.empty());
  ElementTables& t = Elements();
  t.ElemThickness[2][0] = QStringLiteral("0.15");
  t.ElemThickness[1][Elem::PadsTop] = QStringLiteral("0.05");
  t.ElemThickness[1][Elem::ViasTop] = QStringLiteral("0.05");
  t.ElemThickness[1][Elem::WiresTop] = QStringLiteral("0.035");
  t.ElemThickness[1][Elem::PoursTop] = QStringLiteral("0.035");
  t.ElemThickness[1][Elem::SilkTop] = QStringLiteral("0.02");
  // Key marks on the first component's kind; the second stands 1 mm above the board.
  QString prefix = b.CompsTop.front()->RefDes;
  while (!prefix.isEmpty() && prefix.back().isDigit()) prefix.chop(1);
  Settings().KeyedRefDesPrefixes = QStringList{prefix};
  if (b.CompsTop.size() > 1) b.CompsTop[1]->Offset = 1;

  ASSERT_TRUE(link.DrawAndExtrude(
      b.BoardLAC, bottom, top, QStringLiteral("Основание печатной платы"),
      QStringLiteral("3381555"), QString(), &label, AiValue::kJoinOperation, 0));
  // The pour, then the pads and tracks cut out of it with a clearance of 0.3 mm.
  EntityArray pour;
  for (const auto& p : b.PoursTop)
    if (p && !p->IsCoutout && pour.empty()) pour = p->PolyLAC();
  ASSERT_FALSE(pour.empty());
  IAiWorkPlane* pourPlane = link.CreateOffsetPlane(top, QStringLiteral("Top заливки"), 0.0035);
  ASSERT_TRUE(link.DrawAndExtrude(pour, top, pourPlane, QStringLiteral("Top  заливка"),
                                  QStringLiteral("3381759"), QString(), &label,
                                  AiValue::kJoinOperation, 0));
  const size_t beforeCuts = size_t(part->extrusions.size());
  link.CreateSimpleFeatures(b.CPadsTop, top, QStringLiteral("Top  КПК"), "3381759", "1", &label,
                            pourPlane, "0", 0.3);
  link.ExtrudeEntities(b.WiresTop, top, QString(), QStringLiteral("Top  проводники"), "3381759",
                       "1", {}, &label, pourPlane, 0.3);
  const size_t cuts = size_t(part->extrusions.size()) - beforeCuts;
  EXPECT_GT(cuts, 0u);

  // Pads up to the pad plane, via pads by their thickness, tracks, silkscreen and components.
  link.CreateSimpleFeatures(b.CPadsTop, top, QStringLiteral("Top  КПК"), "39423", "0", &label,
                            topPads, "0", 0);
  link.CreateSimpleFeatures(b.VPadsTop, top, QStringLiteral("Top  КППО"), "26316", "0", &label,
                            topPads, "0", 0);
  IAiWorkPlane* wires = nullptr;
  link.ExtrudeEntities(b.WiresTop, top, QStringLiteral("Top проводники"),
                       QStringLiteral("Top  проводники"), "52479", "0", {}, &label, wires, 0);
  EntityArray silk = b.SilkTop;
  auto mirrored = std::make_shared<clsEntity>();
  mirrored->SignSide = 1;
  mirrored->Text = QStringLiteral("ЗЕРКАЛО");
  mirrored->TextFontSize = 2;
  mirrored->Xt = 30;
  mirrored->Yt = 3;
  mirrored->TextIsFlipped = true;
  silk.push_back(mirrored);
  IAiWorkPlane* silkPlane = nullptr;
  link.ExtrudeEntities(silk, top, QStringLiteral("Top маркировки"),
                       QStringLiteral("Top  маркировка"), "16777215", "0", b.CompsTop, &label,
                       silkPlane, 0);
  link.CreateSimpleFeatures(b.CompsTop, top, QStringLiteral("Top  компоненты"), "-1", "0", &label,
                            topPads, "1", 0);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
  int keys = 0, raised = 0, texts = 0;
  for (const AiExtrusion& e : part->extrusions) {
    keys += e.name.endsWith(QStringLiteral(" Ключи"));
    raised += e.name.contains(QStringLiteral("Смещение"));
    const AiSketch* s = part->FindSketch(e.sketch);
    texts += s && !s->textBoxes.isEmpty();
  }
  EXPECT_GT(keys, 0);
  EXPECT_GT(raised, 0);
  EXPECT_GT(texts, 1);
  EXPECT_TRUE(part->FindPlane(QStringLiteral("Плоскость текста id ") + mirrored->ItemId));

  const QString path = dir.filePath(QStringLiteral("demo_board_layers.ipt"));
  auto* back = SavedAndReopened(app, part, path);
  ASSERT_TRUE(back);
  const TopViewScene scene = back->TopView();
  EXPECT_EQ(scene.areas.size(), back->extrusions.size());
  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  const QString png = QStringLiteral(VELMORA_SCREENSHOTS "/inventor_demo_board_top_layers.png");
  EXPECT_TRUE(RenderTopView(scene, QSize(1200, 800)).save(png));
  std::printf("Picture: %s\n", qPrintable(png));
}

}  // namespace

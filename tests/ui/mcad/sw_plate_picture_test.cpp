// The demo board's board part built by CreatePlate in the stand-in SolidWorks with every element
// layer chosen: its top and bottom views written to screenshots/ for the README.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

#include "common/test_support.h"
#include "demo_board_part.h"
#include "mcad/solidworks/sw_link.h"
#include "platform/qt/cad_top_view.h"
#include "platform/solidworks/sw_standin.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/settings.h"
#include "sw_picture_fixture.h"

namespace {

using SwPlatePicture = SwPictureTest;

TEST_F(SwPlatePicture, DemoBoardPartTopAndBottom) {
  LoadDemoBoardForItsPart();
  ASSERT_FALSE(Board().BoardLAC.empty());

  ElementSwitches on{};
  on.fill(true);
  on[Elem::CompsTop] = on[Elem::CompsBot] = false;  // component bodies are not the board part's
  ElementColors colors = DemoBoardPartColours();

  cls->Start();
  cls_SW link;
  ASSERT_TRUE(link.IsSWOpen());
  Doubles().dialogs->files = {dir.filePath(QStringLiteral("demo_board.sldprt"))};
  auto* doc = static_cast<SwDocument*>(
      link.CreatePlate(on, colors, {}, {}, false, false, false, false, 0.2, 0.2, nullptr, nullptr));
  ASSERT_TRUE(doc);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
  const TopViewScene scene = doc->TopView();
  EXPECT_GE(scene.areas.size(), 5);  // substrate, two mask slabs, holes, plating

  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  const QString top = QStringLiteral(VELMORA_SCREENSHOTS "/solidworks_demo_board_part_top.png");
  const QString bottom =
      QStringLiteral(VELMORA_SCREENSHOTS "/solidworks_demo_board_part_bottom.png");
  EXPECT_TRUE(RenderTopView(scene, QSize(1000, 700)).save(top));
  EXPECT_TRUE(RenderTopView(SeenFromBelow(scene), QSize(1000, 700)).save(bottom));
  std::printf("Pictures of the demo board part: %s, %s\n", qPrintable(top), qPrintable(bottom));

  // The same board as a composite board: the substrate, the top and bottom element parts (every
  // layer placed in a file of its own) and the plating part, drawn through the assembly.
  for (int i = 1; i <= Elem::CompsBot; ++i) Settings().ElemExtrudePlace[size_t(i)] = "1";
  Doubles().dialogs->files = {dir.filePath(QStringLiteral("demo_board.sldasm"))};
  auto* assembly = static_cast<SwDocument*>(
      link.CreatePlate(on, colors, {}, {}, true, false, true, true, 0.2, 0.2, nullptr, nullptr));
  ASSERT_TRUE(assembly);
  EXPECT_EQ(assembly->components.size(), 4);
  const TopViewScene composite = assembly->TopView();
  EXPECT_GT(composite.areas.size(), scene.areas.size());  // the element parts cut their holes too
  bool plating = false;
  for (const TopViewArea& a : composite.areas)
    plating = plating || a.name.startsWith(QStringLiteral("CPCB_Holes_Metall-1/Металлизация"));
  EXPECT_TRUE(plating);
  const QString asmPng =
      QStringLiteral(VELMORA_SCREENSHOTS "/solidworks_demo_board_composite_top.png");
  EXPECT_TRUE(RenderTopView(composite, QSize(1000, 700)).save(asmPng));
}

}  // namespace

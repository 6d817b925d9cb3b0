// The demo board's board part built by CreatePlate in the stand-in Inventor with every element
// layer of both sides, grown on the base and then as a composite board: their views from above
// and from below written to screenshots/.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

#include "ai_picture_fixture.h"
#include "common/test_support.h"
#include "demo_board_part.h"
#include "mcad/inventor/ai_link.h"
#include "platform/inventor/ai_standin.h"
#include "platform/qt/cad_top_view.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/model_names.h"
#include "shell/settings.h"

namespace {

// The scene's pictures from above and from below, named after the stem.
void WriteFromAboveAndBelow(const TopViewScene& scene, const QString& stem) {
  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  const QString above = QStringLiteral(VELMORA_SCREENSHOTS "/") + stem + "_from_above.png";
  const QString below = QStringLiteral(VELMORA_SCREENSHOTS "/") + stem + "_from_below.png";
  EXPECT_TRUE(WriteTopViewPng(scene, above, QSize(1000, 700)));
  EXPECT_TRUE(WriteTopViewPng(SeenFromBelow(scene), below, QSize(1000, 700)));
  std::printf("Pictures: %s, %s\n", qPrintable(above), qPrintable(below));
}

using AiPlatePicture = AiPictureTest;

TEST_F(AiPlatePicture, DemoBoardPartFromAboveAndBelow) {
  LoadDemoBoardForItsPart();
  ASSERT_FALSE(Board().BoardLAC.empty());
  // The link reads centimetres where it makes its planes.
  for (int i = 0; i < kElementCount; ++i) FillThicknessUnitsRow(Elements().ElemThickness, i);
  for (int i = 1; i <= Elem::CompsBot; ++i) Settings().ElemExtrudePlace[size_t(i)] = "0";

  ElementSwitches on{};
  on.fill(true);
  on[Elem::CompsTop] = on[Elem::CompsBot] = false;  // component bodies are not the board part's
  const ElementColors colors = DemoBoardPartColours();

  classes->Start();
  cls_AI link;
  ASSERT_TRUE(link.IsAIOpen());
  Doubles().dialogs->files = {dir.filePath(QStringLiteral("demo_board.ipt"))};
  auto* doc = static_cast<AiDocument*>(
      link.CreatePlate(on, colors, {}, {}, false, false, false, false, 0.2, 0.2, nullptr, nullptr));
  ASSERT_TRUE(doc);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
  const TopViewScene scene = doc->TopView();
  bool top = false, bottom = false;
  for (const TopViewArea& a : scene.areas) {
    top = top || a.name.startsWith(QStringLiteral("Top  маркировка"));
    bottom = bottom || a.name.startsWith(QStringLiteral("Bottom  маска"));
  }
  EXPECT_TRUE(top && bottom);

  WriteFromAboveAndBelow(scene, QStringLiteral("inventor_demo_board_part"));

  // The same board as a composite board: the base, the Top and Bottom element parts and the
  // plating part, each layer placed in the shared part of its side, drawn through the assembly.
  for (int i = 1; i <= Elem::CompsBot; ++i) Settings().ElemExtrudePlace[size_t(i)] = "1";
  Doubles().dialogs->files = {dir.filePath(QStringLiteral("demo_board.iam"))};
  auto* assembly = static_cast<AiDocument*>(
      link.CreatePlate(on, colors, {}, {}, true, false, true, true, 0.2, 0.2, nullptr, nullptr));
  ASSERT_TRUE(assembly);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
  QStringList parts;
  for (const AiOccurrence& o : assembly->occurrences) parts << o.name;
  EXPECT_EQ(parts, QStringList({"Основание печатной платы", ElementPartName("T_Elem"),
                                ElementPartName("B_Elem"), ElementPartName("Holes_Metall")}));
  WriteFromAboveAndBelow(assembly->TopView(), QStringLiteral("inventor_demo_board_composite"));
}

}  // namespace

// The demo board's monolith built by CreateMonolith in the stand-in SolidWorks: the board with
// its component bodies and their designators and values raised above them, seen from the top
// and from the bottom, written to screenshots/.

#include <gtest/gtest.h>

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>

#include "common/test_support.h"
#include "demo_board_part.h"
#include "ecad/altium/ad_test_support.h"
#include "library/model_library.h"
#include "mcad/export_driver.h"
#include "mcad/solidworks/sw_link.h"
#include "platform/qt/cad_top_view.h"
#include "platform/solidworks/sw_standin.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/settings.h"
#include "sw_picture_fixture.h"

namespace {

QString Rgb(int r, int g, int b) { return QString::number(r + 256 * g + 65536 * b); }

using SwMonolithPicture = SwPictureTest;

TEST_F(SwMonolithPicture, DemoBoardWithDesignatorsAndValuesBothSides) {
  FreshLoadState();
  FillingArrays();
  ReadFixture(QStringLiteral(VELMORA_EXAMPLES) + QStringLiteral("/demo_board.PcbDoc"));
  BoardModel& b = Board();
  ASSERT_FALSE(b.CompsTop.empty());
  ASSERT_FALSE(b.CompsBot.empty());
  auto& mm = Elements().ElemThickness[1];
  for (int i = 0; i < kElementCount; ++i)
    if (mm[size_t(i)].isEmpty()) mm[size_t(i)] = Elements().ElemThicknessBuiltIn[size_t(i)];
  for (int i = 0; i < kElementCount; ++i) FillThicknessUnitsRow(Elements().ElemThickness, i);
  FillLayerBodyNames();
  Library().McadSelected = {false, false, true};
  Export().PlateThick = 1.6;

  ElementSwitches on{};
  on[Elem::Board] = on[Elem::CompsTop] = on[Elem::CompsBot] = true;
  std::array<QString, kElementCount> colors;
  colors.fill(Rgb(200, 160, 40));
  colors[Elem::Board] = Rgb(60, 120, 70);
  colors[Elem::CompsTop] = colors[Elem::CompsBot] = Rgb(40, 40, 40);

  cls->Start();
  cls_SW link;
  ASSERT_TRUE(link.IsSWOpen());
  Doubles().dialogs->files = {dir.filePath(QStringLiteral("demo_board.sldprt"))};
  // Designator and value in one text, 1 to 2 mm high, white.
  link.CreateMonolith(on, colors, {}, {}, false, false, false, false, 0, 0, 2, "0", "2", "1", 0,
                      Rgb(255, 255, 255).toInt(), false, nullptr, nullptr);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
  auto* doc = dynamic_cast<SwDocument*>(
      cls->running()->GetOpenDocumentByName(dir.filePath(QStringLiteral("demo_board.sldprt"))));
  ASSERT_TRUE(doc);
  int texts = 0;
  for (const auto& f : doc->features())
    if (auto* s = dynamic_cast<SwSketch*>(f.get())) texts += int(s->texts.size());
  EXPECT_EQ(texts, int(b.CompsTop.size() + b.CompsBot.size()));

  const TopViewScene scene = doc->TopView();
  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  const QString top = QStringLiteral(VELMORA_SCREENSHOTS "/solidworks_demo_board_monolith_top.png");
  const QString bottom =
      QStringLiteral(VELMORA_SCREENSHOTS "/solidworks_demo_board_monolith_bottom.png");
  EXPECT_TRUE(RenderTopView(scene, QSize(1000, 700)).save(top));
  EXPECT_TRUE(RenderTopView(SeenFromBelow(scene), QSize(1000, 700)).save(bottom));
  std::printf("Pictures of the demo board's monolith: %s, %s\n", qPrintable(top),
              qPrintable(bottom));
}

// The monolith of a composite board (tracks and pours in files of their own): the components
// grow into the part that holds them, in the board part or in parts of their own, though the
// composite board has already saved, inserted and closed every part; the assembly then shows a
// body for every checked component, and the files hold them.
TEST_F(SwMonolithPicture, CompositeBoardMonolithEndsWithEveryBodyInPlace) {
  LoadDemoBoardForItsPart();
  const BoardModel& b = Board();
  int checked = 0;
  for (const ComponentArray* side : {&b.CompsTop, &b.CompsBot})
    for (const ComponentPtr& c : *side)
      if (c && c->Checked) ++checked;
  ASSERT_GT(checked, 0);
  Library().McadSelected = {false, false, true};
  Export().PlateThick = 1.6;
  ElementSwitches on{};
  for (int e : {int(Elem::Board), int(Elem::WiresTop), int(Elem::PoursTop), int(Elem::CompsTop),
                int(Elem::CompsBot)})
    on[size_t(e)] = true;
  ElementColors colors = DemoBoardPartColours();
  cls->Start();
  struct Case {
    const char* what;
    const char* componentsPlace;  // "0": in the board part
    int iAttrAdd;
    int parts;  // in the assembly
  };
  for (const Case& c : {Case{"components in the board part", "0", 2, 3},
                        Case{"components in parts of their own", "1", -1, 5}}) {
    SCOPED_TRACE(c.what);
    Doubles().messages->shown.clear();
    for (int i = 1; i <= Elem::CompsBot; ++i) Settings().ElemExtrudePlace[size_t(i)] = "0";
    Settings().ElemExtrudePlace[Elem::WiresTop] = Settings().ElemExtrudePlace[Elem::PoursTop] = "1";
    Settings().ElemExtrudePlace[Elem::CompsTop] = Settings().ElemExtrudePlace[Elem::CompsBot] =
        c.componentsPlace;
    const QString folder = dir.filePath(QString::fromLatin1(c.componentsPlace));
    QDir().mkpath(folder);
    const QString asmPath = folder + QStringLiteral("/demo_board.sldasm");
    Doubles().dialogs->files = {asmPath};
    cls_SW link;
    ASSERT_TRUE(link.IsSWOpen());
    link.CreateMonolith(on, colors, {}, {}, true, false, false, false, 0, 0, c.iAttrAdd, "0", "2",
                        "1", 0, Rgb(255, 255, 255).toInt(), false, nullptr, nullptr);
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
    auto* assembly = dynamic_cast<SwDocument*>(cls->running()->GetOpenDocumentByName(asmPath));
    ASSERT_TRUE(assembly);
    EXPECT_EQ(assembly->components.size(), c.parts);
    // Each checked component is one outline of a component body, seen through the assembly
    // from the parts' files.
    int outlines = 0;
    QSet<QString> sides;
    for (const TopViewArea& a : assembly->TopView().areas) {
      if (!a.name.contains(QStringLiteral("компонент")) || a.cut) continue;
      outlines += int(a.outlines.size());
      sides.insert(a.name.section('/', 1).section(' ', 0, 0));
    }
    EXPECT_EQ(outlines, checked);
    EXPECT_EQ(sides, (QSet<QString>{"Top", "Bottom"}));
    if (c.iAttrAdd >= 0) {
      int texts = 0;
      for (const TopViewArea& a : assembly->TopView().areas) texts += int(a.texts.size());
      EXPECT_EQ(texts, checked);
    }
    // The user closes the board's documents before making another of the same names:
    // SolidWorks holds one document of a file name.
    for (SwDocument* d : cls->running()->Documents()) cls->running()->Close(d);
  }
}

}  // namespace

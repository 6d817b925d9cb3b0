// The demo board's assembly built in the stand-in SolidWorks by the link: the board part and a
// box model per component type from the library, placed on both sides; its views from above and
// from below written to screenshots/.

#include <gtest/gtest.h>

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>

#include "common/sw_box_part.h"
#include "common/test_support.h"
#include "ecad/altium/ad_test_support.h"
#include "library/library_scan.h"
#include "library/model_library.h"
#include "mcad/solidworks/sw_link.h"
#include "platform/qt/cad_top_view.h"
#include "platform/solidworks/sw_standin.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/settings.h"
#include "sw_picture_fixture.h"

namespace {

class AssemblySW : public cls_SW {
 public:
  using cls_SW::AsmDoc;
  using cls_SW::ExtrudeOutline;
  using cls_SW::MainDoc;
  using cls_SW::NewPartDoc;
};

// The scene seen from below: X mirrored, heights turned over.
TopViewScene FromBelow(TopViewScene scene) {
  for (TopViewArea& a : scene.areas) {
    for (QVector<QPointF>& o : a.outlines)
      for (QPointF& q : o) q.setX(-q.x());
    const double bottom = a.bottom;
    a.bottom = -a.top;
    a.top = -bottom;
  }
  return scene;
}

// The library and the settings as the other tests expect them, however the test ends.
struct LibraryValuesBack {
  ~LibraryValuesBack() {
    Settings().reset();
    Library().ResetValues();
  }
};

using SwAssemblyPicture = SwPictureTest;

TEST_F(SwAssemblyPicture, DemoBoardAssemblyFromAboveAndBelow) {
  const LibraryValuesBack back;
  FreshLoadState();
  ReadFixture(QStringLiteral(VELMORA_EXAMPLES) + QStringLiteral("/demo_board.PcbDoc"));
  BoardModel& b = Board();
  ASSERT_FALSE(b.BoardLAC.empty());
  ASSERT_FALSE(b.CompsTop.empty());
  Load().EcadFileName = QStringLiteral("demo_board.PcbDoc");
  Load().ElemChecked[Elem::CompsTop] = Load().ElemChecked[Elem::CompsBot] = true;

  const QString out = dir.filePath(QStringLiteral("out"));
  const QString lib = dir.filePath(QStringLiteral("lib"));
  QDir().mkpath(out + "/ComponentsPCB");
  QDir().mkpath(lib);
  SwApplication* app = cls->Start();
  AssemblySW link;
  ASSERT_TRUE(link.IsSWOpen());

  QString front, top, right;
  ISwModelDoc* d = link.NewPartDoc(QString(), front, top, right, 1, true, false);
  auto* board = static_cast<SwDocument*>(d);
  ASSERT_TRUE(board);
  ASSERT_TRUE(board->AddPlane(QStringLiteral("Top основание"), front, 0.0015, false));
  ASSERT_TRUE(link.ExtrudeOutline(b.BoardLAC, d, front, QStringLiteral("Top основание"),
                                  QStringLiteral("Основание печатной платы"),
                                  QStringLiteral("3381555"), true, nullptr, 0, 0, 0));
  ASSERT_EQ(board->SaveAs3(out + "/demo_board.sldprt", 0, 0), 0);
  link.MainDoc = board;

  Library().SetMcadMasks(QStringLiteral("2"));
  Library().McadOutputFolder = out;
  Library().ComponentsPcbFolder = out + "/ComponentsPCB";
  Settings().ModelFindBy = {false, true, false, false};
  QSet<QString> types;
  int placed = 0;
  for (const ComponentArray* side : {&b.CompsTop, &b.CompsBot})
    for (const ComponentPtr& c : *side) {
      if (!c || !c->Checked || c->IsPrintedComponent() || c->CompType.isEmpty()) continue;
      ++placed;
      if (types.contains(c->CompType)) continue;
      types.insert(c->CompType);
      const QString file = c->CompType + QStringLiteral(".sldprt");
      SaveComponentBoxModel(app, *c, lib + "/" + file);
      AddModelFileMatch(Library().Models, lib, file);
    }

  link.CreateUpdateAssembly(-1, QStringLiteral("0"), QString(), QString(), 1.5, false,
                            QStringLiteral("2"), QStringLiteral("1"), 1, 0, true, false, false,
                            false, nullptr, nullptr);
  auto* a = static_cast<SwDocument*>(link.AsmDoc);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->components.size(), placed + 1);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join("|").toStdString();

  const TopViewScene scene = a->TopView();
  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  const QString above = QStringLiteral(VELMORA_SCREENSHOTS "/solidworks_demo_assembly_top.png");
  const QString below = QStringLiteral(VELMORA_SCREENSHOTS "/solidworks_demo_assembly_bottom.png");
  EXPECT_TRUE(WriteTopViewPng(scene, above, QSize(1000, 700)));
  EXPECT_TRUE(WriteTopViewPng(FromBelow(scene), below, QSize(1000, 700)));
  std::printf("Pictures of the demo board assembly: %s, %s\n", qPrintable(above),
              qPrintable(below));
}

}  // namespace

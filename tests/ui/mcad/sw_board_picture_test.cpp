// The demo board built in the stand-in SolidWorks by the link: substrate with its rounded corner
// and cut-out, pin, via and mounting holes cut, the holes plated, the part saved and reopened, and
// its top view written to screenshots/.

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

class BoardSW : public cls_SW {
 public:
  using cls_SW::CreateHoles;
  using cls_SW::ExtrudeOutline;
  using cls_SW::GetDocFolder;
  using cls_SW::MetallizeHoles;
  using cls_SW::NewPartDoc;
};

using SwBoardPicture = SwPictureTest;

TEST_F(SwBoardPicture, DemoBoardSubstrateHolesAndPlating) {
  BoardModel& b = ReadDemoBoardEveryHoleChecked();
  ASSERT_FALSE(b.BoardLAC.empty());
  ASSERT_FALSE(b.PinHoles.empty());
  Elements().ElemThickness[1][Elem::PinHoles] = QStringLiteral("0.1");
  Elements().ElemThickness[1][Elem::ViaHoles] = QStringLiteral("0.025");
  Elements().ElemThickness[1][Elem::MountHoles] = QStringLiteral("0");

  SwApplication* app = cls->Start();
  BoardSW link;
  ASSERT_TRUE(link.IsSWOpen());
  QString front, top, right;
  ISwModelDoc* d = link.NewPartDoc(QString(), front, top, right, 1, true, false);
  auto* doc = static_cast<SwDocument*>(d);
  ASSERT_TRUE(doc);
  ASSERT_TRUE(doc->AddPlane(QStringLiteral("Top основание"), front, 0.0015, false));
  ASSERT_TRUE(doc->AddPlane(QStringLiteral("Top КПК"), front, 0.00155, false));
  ASSERT_TRUE(doc->AddPlane(QStringLiteral("Bottom КПК"), front, -0.00005, false));

  ASSERT_TRUE(link.ExtrudeOutline(b.BoardLAC, d, front, QStringLiteral("Top основание"),
                                  QStringLiteral("Основание печатной платы"),
                                  QStringLiteral("3381555"), true, nullptr, 0, 0, 0));
  ElementSwitches on{};
  on[Elem::PinHoles] = on[Elem::ViaHoles] = on[Elem::MountHoles] = true;
  std::array<QString, kElementCount> colors;
  colors[1] = QStringLiteral("3381759");  // plating of pin holes
  colors[3] = QStringLiteral("39423");    // plating of vias
  link.CreateHoles(d, on, colors, QStringLiteral("Top основание"), front, nullptr, false, false,
                   false, false, false, false);
  link.MetallizeHoles(d, QStringLiteral("Bottom КПК"), QStringLiteral("Top КПК"), colors, nullptr);

  int bosses = 0, cuts = 0;
  for (const auto& f : doc->features())
    if (auto* e = dynamic_cast<SwExtrusion*>(f.get())) (e->boss ? bosses : cuts)++;
  EXPECT_GE(cuts, 3);    // pin, via and mounting holes
  EXPECT_GE(bosses, 3);  // substrate and the plating of pin holes and vias

  const QString path = dir.filePath(QStringLiteral("demo_board.sldprt"));
  Doubles().dialogs->files = {path};
  EXPECT_EQ(link.GetDocFolder(d, nullptr), path);
  app->Close(doc);
  SwDocument* back = app->Open(path);
  ASSERT_TRUE(back);
  const TopViewScene scene = back->TopView();
  EXPECT_EQ(scene.areas.size(), bosses + cuts);

  const QImage img = RenderTopView(scene, QSize(1000, 700));
  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  const QString png =
      QStringLiteral(VELMORA_SCREENSHOTS "/solidworks_demo_board_holes_plating.png");
  EXPECT_TRUE(img.save(png));
  std::printf("Picture of the demo board part: %s\n", qPrintable(png));
}

}  // namespace

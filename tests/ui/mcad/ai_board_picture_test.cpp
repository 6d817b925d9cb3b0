// The demo board built in the stand-in Inventor by the link: the base grown from the board
// outline with its cut-out, the Top pour with its cut-out, every hole class drilled and plated;
// the part saved and reopened, and its top view written to screenshots/.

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

// The first Top pour, its own holes a loop each, followed by the cut-outs of that layer.
EntityArray PourWithCutOuts() {
  EntityArray out;
  int next = 0;
  for (bool cutouts : {false, true})
    for (const auto& p : Board().PoursTop) {
      if (!p || p->IsCoutout != cutouts || (!cutouts && !out.empty())) continue;
      const int base = next;
      for (const EntityPtr& e : p->PolyLAC()) {
        auto copy = std::make_shared<clsEntity>(*e);
        copy->LoopNumber = base + e->LoopNumber;
        next = std::max(next, copy->LoopNumber + 1);
        out.push_back(copy);
      }
    }
  return out;
}

void WritePicture(const TopViewScene& scene, const QString& name) {
  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  const QString png = QStringLiteral(VELMORA_SCREENSHOTS "/") + name;
  EXPECT_TRUE(RenderTopView(scene, QSize(1000, 700)).save(png));
  std::printf("Picture: %s\n", qPrintable(png));
}

using AiBoardPicture = AiPartTest;

TEST_F(AiBoardPicture, DemoBoardBasePourHolesAndPlating) {
  BoardModel& b = ReadDemoBoardEveryHoleChecked();
  ASSERT_FALSE(b.BoardLAC.empty());
  const EntityArray pour = PourWithCutOuts();
  ASSERT_FALSE(pour.empty());
  Elements().ElemThickness[1][Elem::PinHoles] = QStringLiteral("0.1");
  Elements().ElemThickness[1][Elem::ViaHoles] = QStringLiteral("0.025");
  Elements().ElemThickness[1][Elem::MountHoles] = QStringLiteral("0.035");

  ASSERT_TRUE(link.DrawAndExtrude(
      b.BoardLAC, bottom, top, QStringLiteral("Основание печатной платы"),
      QStringLiteral("3381555"), QString(), &label, AiValue::kJoinOperation, 0));
  IAiWorkPlane* pourPlane = link.CreateOffsetPlane(top, QStringLiteral("Top заливки"), 0.0035);
  ASSERT_TRUE(link.DrawAndExtrude(pour, top, pourPlane, QStringLiteral("Top  заливка"),
                                  QStringLiteral("3381759"), QString(), &label,
                                  AiValue::kJoinOperation, 0));
  ElementSwitches on{};
  on[Elem::PinHoles] = on[Elem::ViaHoles] = on[Elem::MountHoles] = true;
  std::array<QString, kElementCount> colours;
  colours[Elem::PadsTop] = QStringLiteral("3381759");
  colours[Elem::ViasTop] = QStringLiteral("39423");
  colours[Elem::WiresTop] = QStringLiteral("52479");
  colours[Elem::PinHoles] = colours[Elem::ViaHoles] = colours[Elem::MountHoles] =
      QStringLiteral("2236962");
  IAiDocument* d = part;
  link.CreateHoles(d, on, colours, QStringLiteral("Top КПК"), QStringLiteral("Bottom КПК"), &label,
                   false, false, false, false, false, false);
  link.CreateHolesMetall(d, QStringLiteral("Top КПК"), QStringLiteral("Bottom КПК"), colours,
                         &label);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
  EXPECT_EQ(part->extrusions.size(), 5);  // base, pour and the plating of three classes
  EXPECT_GE(part->holeFeatures.size(), 3);
  ASSERT_EQ(part->FindExtrusion("Top  заливка")->voidLoops.size(), pour.back()->LoopNumber);

  const QString path = dir.filePath(QStringLiteral("demo_board.ipt"));
  auto* back = SavedAndReopened(app, part, path);
  ASSERT_TRUE(back);
  const TopViewScene scene = back->TopView();
  EXPECT_EQ(scene.areas.size(), back->extrusions.size() + back->holeFeatures.size());
  WritePicture(scene, QStringLiteral("inventor_demo_board_holes_plating.png"));
}

TEST_F(AiBoardPicture, CompositeBoardOfTheBaseAndTheCopperPart) {
  BoardModel& b = ReadDemoBoardEveryHoleChecked();
  FillLayerBodyNames();
  Elements().ElemThickness[1][Elem::PinHoles] = QStringLiteral("0.1");
  Elements().ElemThickness[1][Elem::ViaHoles] = QStringLiteral("0.025");
  Elements().ElemThickness[1][Elem::MountHoles] = QStringLiteral("0");
  std::array<QString, kElementCount> colours;
  colours[Elem::PadsTop] = QStringLiteral("3381759");
  colours[Elem::ViasTop] = QStringLiteral("39423");
  colours[Elem::PinHoles] = colours[Elem::ViaHoles] = colours[Elem::MountHoles] =
      QStringLiteral("2236962");
  ElementSwitches on{};
  on[Elem::PinHoles] = on[Elem::ViaHoles] = on[Elem::MountHoles] = true;

  // The base: the substrate with its holes.
  ASSERT_TRUE(link.DrawAndExtrude(
      b.BoardLAC, bottom, top, QStringLiteral("Основание печатной платы"),
      QStringLiteral("3381555"), QString(), &label, AiValue::kJoinOperation, 0));
  IAiDocument* base = part;
  link.CreateHoles(base, on, colours, QStringLiteral("Top основание"),
                   QStringLiteral("Bottom основание"), &label, false, false, false, false, false,
                   false);
  // The copper part: the Top pour and the plating, in the same plane frame.
  auto* copper = static_cast<AiDocument*>(link.NewPartDoc(QString(), false));
  IAiWorkPlane* xy = copper->Item(3);
  link.CreateOffsetPlane(xy, QStringLiteral("Bottom основание"), 0);
  IAiWorkPlane* copperTop = link.CreateOffsetPlane(xy, QStringLiteral("Top основание"), 0.15);
  link.CreateOffsetPlane(xy, QStringLiteral("Top КПК"), 0.155);
  link.CreateOffsetPlane(xy, QStringLiteral("Bottom КПК"), -0.005);
  IAiWorkPlane* pourPlane =
      link.CreateOffsetPlane(copperTop, QStringLiteral("Top заливки"), 0.0035);
  ASSERT_TRUE(link.DrawAndExtrude(PourWithCutOuts(), copperTop, pourPlane,
                                  QStringLiteral("Top  заливка"), QStringLiteral("3381759"),
                                  QString(), &label, AiValue::kJoinOperation, 0));
  IAiDocument* c = copper;
  link.CreateHolesMetall(c, QStringLiteral("Top КПК"), QStringLiteral("Bottom КПК"), colours,
                         &label);

  auto* assembly = static_cast<AiDocument*>(link.NewAssemblyDoc(QString(), QString()));
  assembly->SetFullFileName(dir.filePath(QStringLiteral("demo_board.iam")));
  const QString folder = dir.filePath(QStringLiteral("ComponentsPCB"));
  QDir().mkpath(folder);
  std::array<IAiDocument*, 17> parts{};
  parts[0] = part;
  parts[Elem::PoursTop] = copper;
  Settings().ElemExtrudePlace[Elem::PoursTop] = QStringLiteral("1");
  IAiDocument* a = assembly;
  link.CreateCPCB(folder, a, parts, nullptr, nullptr, copper, nullptr, &label);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
  ASSERT_EQ(assembly->occurrences.size(), 2);
  EXPECT_EQ(assembly->mates.size(), 3);
  const TopViewScene scene = assembly->TopView();
  EXPECT_EQ(scene.areas.size(), part->TopView().areas.size() + copper->TopView().areas.size());
  WritePicture(scene, QStringLiteral("inventor_composite_board.png"));
}

}  // namespace

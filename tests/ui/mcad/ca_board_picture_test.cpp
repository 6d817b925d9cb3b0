// The demo board's top side built in the stand-in CATIA by the link: substrate with its cut-out,
// the solder mask with its windows, pours with a cut-out and a border line, polygons, tracks and
// silkscreen; the part saved, reopened and its top view written to screenshots/.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

#include "common/test_support.h"
#include "ecad/altium/ad_test_support.h"
#include "mcad/catia/ca_link.h"
#include "platform/catia/ca_standin_shapes.h"
#include "platform/qt/cad_top_view.h"
#include "shell/elements.h"
#include "shell/messages.h"

namespace {

class BoardCA : public cls_CA {
 public:
  using cls_CA::CatiaApp;
  using cls_CA::CreateOffsetPlane;
  using cls_CA::CreatePolygons;
  using cls_CA::CreateWires;
  using cls_CA::ExtrudeOutline;
  using cls_CA::NewPartDoc;
};

TEST(CaBoardPicture, DemoBoardOutlinesPolygonsTracksAndSilkscreen) {
  FreshLoadState();
  ReadFixture(QStringLiteral(VELMORA_EXAMPLES) + QStringLiteral("/demo_board.PcbDoc"));
  BoardModel& b = Board();
  ASSERT_FALSE(b.BoardLAC.empty());
  ASSERT_FALSE(b.PoursTop.empty());
  ASSERT_FALSE(b.WiresTop.empty());
  FillingArrays();
  auto& mm = Elements().ElemThickness[1];
  mm[0] = QStringLiteral("1.5");
  mm[5] = mm[7] = mm[9] = QStringLiteral("0.035");
  mm[11] = QStringLiteral("0.02");
  mm[13] = QStringLiteral("0.05");
  // The pour gets a drawn border line and an opening of its own, as a designer may give it.
  b.PoursTop.front()->LineWidth = 0.3;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  b.PoursTop.front()->PolyLAC().front()->BoundRect(x0, y0, x1, y1);
  for (const EntityPtr& e : b.PoursTop.front()->PolyLAC()) {
    double a, c, d, f;
    e->BoundRect(a, c, d, f);
    x0 = std::min(x0, a);
    y0 = std::min(y0, c);
    x1 = std::max(x1, d);
    y1 = std::max(y1, f);
  }
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, r = std::min(x1 - x0, y1 - y0) / 8;
  auto cutOut = std::make_shared<clsPolygon>();
  cutOut->IsCoutout = true;
  cutOut->SetPolyLAC({NewLineEntity(1, cx - r, cy - r, cx + r, cy - r),
                      NewLineEntity(1, cx + r, cy - r, cx + r, cy + r),
                      NewLineEntity(1, cx + r, cy + r, cx - r, cy + r),
                      NewLineEntity(1, cx - r, cy + r, cx - r, cy - r)});
  b.PoursTop.push_back(cutOut);
  // The solder mask opens over the first pads.
  for (size_t i = 0; i < b.CPadsTop.size() && i < 6; ++i) {
    double px0 = 0, py0 = 0, px1 = 0, py1 = 0;
    b.CPadsTop[i]->BoundRect(px0, py0, px1, py1);
    px0 -= 0.1, py0 -= 0.1, px1 += 0.1, py1 += 0.1;
    auto window = std::make_shared<clsPolygon>();
    window->SetPolyLAC({NewLineEntity(1, px0, py0, px1, py0), NewLineEntity(1, px1, py0, px1, py1),
                        NewLineEntity(1, px1, py1, px0, py1),
                        NewLineEntity(1, px0, py1, px0, py0)});
    b.MasksTop.push_back(window);
  }
  ASSERT_FALSE(b.MasksTop.empty());

  QTemporaryDir dir;
  CaStandInClass cls(dir.path());
  CaApplication* app = cls.Start();
  BoardCA link;
  link.CatiaApp = app;
  ICaPartDocument* pd = link.NewPartDoc(QString());
  ASSERT_NE(pd, nullptr);
  ICaObject* none = nullptr;
  ICaObject* bottom = link.CreateOffsetPlane(pd, none, QStringLiteral("Bottom основание"), 0);
  ICaObject* top = link.CreateOffsetPlane(pd, bottom, QStringLiteral("Top основание"), 1.5);
  ICaObject* base = bottom;
  ICaObject* height = top;
  RecordingStatusLabel label;
  ASSERT_NE(
      link.ExtrudeOutline(b.BoardLAC, pd, base, height, QStringLiteral("Основание печатной платы"),
                          QStringLiteral("3381555"), &label, true, 0),
      nullptr);
  ICaObject* maskPlane = link.CreateOffsetPlane(pd, top, QStringLiteral("Top маски"), 0.02);
  base = top;
  ASSERT_NE(link.ExtrudeOutline(b.BoardLAC, pd, base, maskPlane, QStringLiteral("Top  маска"),
                                QStringLiteral("2263842"), &label, true, 0),
            nullptr);
  link.CreatePolygons(b.MasksTop, pd, top, QStringLiteral("Top маски"), QStringLiteral("Top  окно"),
                      QStringLiteral("10079487"), false, &label);
  link.CreatePolygons(b.PoursTop, pd, top, QStringLiteral("Top заливки"),
                      QStringLiteral("Top  заливки"), QStringLiteral("3381759"), true, &label);
  link.CreatePolygons(b.PolysTop, pd, top, QStringLiteral("Top полигоны"),
                      QStringLiteral("Top  полигоны"), QStringLiteral("39423"), true, &label);
  link.CreateWires(b.WiresTop, pd, top, QStringLiteral("Top проводники"),
                   QStringLiteral("Top  проводники"), QStringLiteral("0"),
                   QStringLiteral("3381759"), 0, {}, &label);
  link.CreateWires(b.SilkTop, pd, top, QStringLiteral("Top маркировки"),
                   QStringLiteral("Top  маркировка"), QStringLiteral("0"),
                   QStringLiteral("16777215"), 0, b.CompsTop, &label);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join("\n").toStdString();

  CaPart* part = dynamic_cast<CaPartDocument*>(pd)->part;
  QStringList kinds;
  for (const CaPrism* p : part->body->shapes) {
    EXPECT_TRUE(p->built && p->active) << p->name().toStdString();
    const QString n = p->name();
    for (const char* k : {"окно", "вырез", "линия", "проводники", "маркировка", "полигон"})
      if (n.contains(QString::fromUtf8(k)) && !kinds.contains(QString::fromUtf8(k)))
        kinds << QString::fromUtf8(k);
  }
  kinds.sort();
  QStringList expected{"окно", "вырез", "линия", "проводники", "маркировка"};
  if (!b.PolysTop.empty()) expected << "полигон";
  expected.sort();
  EXPECT_EQ(kinds, expected);

  const QString path = dir.filePath(QStringLiteral("demo_board.CATPart"));
  pd->SaveAs(path);
  const TopViewScene built = part->TopView();
  pd->Close();
  auto* back = dynamic_cast<CaPartDocument*>(app->Open(path));
  ASSERT_NE(back, nullptr);
  const TopViewScene scene = back->part->TopView();
  ASSERT_EQ(scene.areas.size(), built.areas.size());
  for (int i = 0; i < scene.areas.size(); ++i) {
    EXPECT_EQ(scene.areas[i].outlines, built.areas[i].outlines);
    EXPECT_EQ(scene.areas[i].top, built.areas[i].top);
  }

  const QImage img = RenderTopView(scene, QSize(1000, 700));
  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  const QString png = QStringLiteral(VELMORA_SCREENSHOTS "/catia_demo_board_top_layers.png");
  EXPECT_TRUE(img.save(png));
  std::printf("Picture of the demo board part (%d features): %s\n", int(scene.areas.size()),
              qPrintable(png));
  StandInLifetime::End();
}

}  // namespace

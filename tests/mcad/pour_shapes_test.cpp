// Every link grows a pour as the area its outline bounds, on a small board of our own: also a
// pour whose outline touches itself at one vertex (two lobes meeting at a corner), as real boards
// have them.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "common/test_support.h"
#include "link_rigs.h"
#include "mcad/export_road_host.h"
#include "mcad_fixture.h"
#include "model/entity_array.h"
#include "model/polygon.h"
#include "platform/cad_standin/profiles.h"

namespace {

// Whether the point lies inside the part's solid of the body named: the areas whose names start
// with the body's caption, each filled even-odd.
bool InBody(const TopViewScene& part, const QString& body, QPointF p) {
  return std::any_of(part.areas.begin(), part.areas.end(), [&](const TopViewArea& a) {
    if (a.cut || !a.name.startsWith(body)) return false;
    bool in = false;
    for (const QVector<QPointF>& o : a.outlines) in ^= PolygonContains(o, p);
    return in;
  });
}

// A closed path of lines through the points, as an Altium region's contour.
EntityArray Path(std::initializer_list<QPointF> points) {
  EntityArray contour;
  const QPointF* p = points.begin();
  for (size_t k = 0; k < points.size(); ++k) {
    const QPointF a = p[k], b = p[(k + 1) % points.size()];
    contour.push_back(NewLineEntity(-1, a.x(), a.y(), b.x(), b.y()));
  }
  return contour;
}

class PourShapes : public ::testing::Test {
 protected:
  // The board the program holds made a board part by the link through the job window: the
  // substrate and the pours of both sides.
  std::unique_ptr<LinkRig> Export(const LinkCase& link) {
    Doubles().messages->shown.clear();
    ThicknessTable& thickness = Elements().ElemThickness;
    for (int i : {0, 7, 8}) {
      thickness[1][size_t(i)] = i == 0 ? QStringLiteral("1.6") : QStringLiteral("0.035");
      FillThicknessUnitsRow(thickness, i);
    }
    std::unique_ptr<LinkRig> rig = link.make();
    rig->Start(root_.path());
    IMcadLink* linked = &rig->Link();
    const int mcad = rig->Mcad();
    InstallMcadLinks([=](int i) { return i == mcad ? linked : nullptr; });
    const QString out = root_.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    Load().EcadFileName = QStringLiteral("PCB1.pcbdoc");
    Doubles().dialogs->files = {out + "/PCB1" + rig->PartExt()};
    EXPECT_TRUE(ExportThroughJobWindow(BoardPartChoices(mcad, {0, 7, 8}), &l1_, &l2_))
        << ShownMessages().join('|').toStdString();
    return rig;
  }

  QTemporaryDir root_;
  RecordingStatusLabel l1_, l2_;
};

// Two No-Net pours of 0.27 x 0.09 mm cut from a real board, each of two lobes that meet at one
// vertex, its outline one loop that passes the vertex twice: SolidWorks said «Не могу выдавить
// "Bottom  заливка 1"» and the job ended with errors. Every link grows each as the loops it is
// made of: both lobes stand, the job ends with «Готово!».
TEST_F(PourShapes, APourThatTouchesItselfAtAVertexIsGrownAsItsLoops) {
  for (const LinkCase& link : kLinkCases) {
    SCOPED_TRACE(link.name);
    ResetMcadState();
    BoardModel& b = Board();
    b.BoardLAC = {NewLineEntity(0, 0, 0, 40, 0), NewLineEntity(0, 40, 0, 40, 30),
                  NewLineEntity(0, 40, 30, 0, 30), NewLineEntity(0, 0, 30, 0, 0)};
    b.BoardWidth = 40;
    b.BoardHeight = 30;
    const QPointF at[2] = {{10, 10}, {20, 15}};
    for (const QPointF o : at)
      AddPolygon(b.PoursBot,
                 Path({o, o + QPointF(0.135, 0), o + QPointF(0.135, 0.045),
                       o + QPointF(0.27, 0.045), o + QPointF(0.27, 0.09), o + QPointF(0.135, 0.09),
                       o + QPointF(0.135, 0.045), o + QPointF(0, 0.045)}),
                 -1, 0, QStringLiteral("No Net"), false);
    std::unique_ptr<LinkRig> rig = Export(link);
    const QStringList shown = ShownMessages();
    EXPECT_EQ(shown.size(), 1) << shown.join('|').toStdString();
    EXPECT_EQ(shown.filter(QStringLiteral("Готово!")).size(), 1) << shown.join('|').toStdString();
    const TopViewScene part = rig->BoardPartView();
    for (const QPointF o : at) {
      EXPECT_TRUE(InBody(part, QStringLiteral("Bottom  заливка"), o + QPointF(0.0675, 0.0225)));
      EXPECT_TRUE(InBody(part, QStringLiteral("Bottom  заливка"), o + QPointF(0.2025, 0.0675)));
      EXPECT_FALSE(InBody(part, QStringLiteral("Bottom  заливка"), o + QPointF(0.2025, 0.0225)));
    }
    rig->End();
  }
}

}  // namespace

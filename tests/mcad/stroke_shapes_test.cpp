// Every link grows strokes in their own shape: each track and silkscreen line, arc and circle
// stands in the board part where its centre line runs, an arc along its arc (not its chord) and a
// circle as a ring round its centre, on a small board of our own and on a real board that another
// tool wrote (read from ../shared/realdata when it is there), the components' silkscreen among
// its strokes. Each link's count on the real board is printed (ctest -V -R RealBoardStrokes).

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <iterator>
#include <memory>

#include "common/test_support.h"
#include "common/written_files.h"
#include "ecad/altium/ad_test_support.h"
#include "link_rigs.h"
#include "mcad/export_road_host.h"
#include "mcad_fixture.h"
#include "model/entity_array.h"
#include "platform/cad_standin/profiles.h"
#include "shell/angles.h"

namespace {

// A stroke of the board and the layer body it belongs to.
struct Stroke {
  const clsEntity* entity;
  bool top;
  bool track;  // else silkscreen
};

// The strokes the board part grows: the checked lines, arcs and circles of the track and
// silkscreen layers of both sides, and the silkscreen of the checked components.
QVector<Stroke> BoardStrokes(const BoardModel& b) {
  QVector<Stroke> strokes;
  const auto add = [&](const EntityArray& layer, bool top, bool track) {
    for (const EntityPtr& e : layer)
      if (e && e->Checked && !e->IsText()) strokes.push_back({e.get(), top, track});
  };
  add(b.WiresTop, true, true);
  add(b.WiresBot, false, true);
  add(b.SilkTop, true, false);
  add(b.SilkBot, false, false);
  // A component's silkscreen goes with its side's (its strokes carry no side of their own).
  for (const ComponentArray* side : {&b.CompsTop, &b.CompsBot})
    for (const ComponentPtr& c : *side)
      if (c && c->Checked) add(c->SilkLAC(), side == &b.CompsTop, false);
  return strokes;
}

// A point in the middle of the stroke's centre line: halfway along a line, at the middle angle of
// an arc, on a circle at angle 0. Its strip holds it; a straight slot along an arc's chord does
// not, nor does a slot of no length at a circle's centre.
QPointF MiddleOf(const clsEntity& e) {
  if (e.IsCircle()) return {e.Xc + e.Rc, e.Yc};
  if (e.IsArc()) return {e.Xc + e.Rc * std::cos(e.Am_rad()), e.Yc + e.Rc * std::sin(e.Am_rad())};
  return {(e.Xs + e.Xe) / 2, (e.Ys + e.Ye) / 2};
}

// Whether the point lies inside the part's solid of the body named (not a text's): the areas
// whose names start with the body's caption, each filled even-odd.
bool InBody(const TopViewScene& part, const QString& body, QPointF p) {
  return std::any_of(part.areas.begin(), part.areas.end(), [&](const TopViewArea& a) {
    if (a.cut || !a.name.startsWith(body) || a.name.contains('"')) return false;
    bool in = false;
    for (const QVector<QPointF>& o : a.outlines) in ^= PolygonContains(o, p);
    return in;
  });
}

QString BodyOf(const Stroke& s) {
  return QString(s.top ? "Top  " : "Bottom  ") +
         (s.track ? QStringLiteral("проводник") : QStringLiteral("маркировка"));
}

// The board the program holds made a board part by each link through the job window: the
// substrate, the tracks and the silkscreen of both sides.
class StrokesExport : public ::testing::Test {
 protected:
  std::unique_ptr<LinkRig> Export(const LinkCase& link) {
    Doubles().messages->shown.clear();
    ThicknessTable& thickness = Elements().ElemThickness;
    for (int i : {0, 5, 6, 13, 14}) {
      thickness[1][size_t(i)] = i == 0 ? QStringLiteral("1.6") : QStringLiteral("0.035");
      FillThicknessUnitsRow(thickness, i);
    }
    std::unique_ptr<LinkRig> rig = link.make();
    rig->Start(root_->path());
    IMcadLink* linked = &rig->Link();
    const int mcad = rig->Mcad();
    InstallMcadLinks([=](int i) { return i == mcad ? linked : nullptr; });
    const QString out = root_->filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    Load().EcadFileName = QStringLiteral("PCB1.pcbdoc");
    Doubles().dialogs->files = {out + "/PCB1" + rig->PartExt()};
    EXPECT_TRUE(ExportThroughJobWindow(BoardPartChoices(mcad, {0, 5, 6, 13, 14}), &l1_, &l2_))
        << ShownMessages().join('|').toStdString();
    return rig;
  }

  std::unique_ptr<QTemporaryDir> root_ = std::make_unique<QTemporaryDir>();
  RecordingStatusLabel l1_, l2_;
};

EntityPtr SilkStroke(EntityPtr e, double width) {
  e->SetLineWidth(width);
  return e;
}

// A silkscreen line, arc and circle and a dot (a stroke of no length, which has no outline) on a
// 40 x 30 mm board: the line, the arc and the ring stand in their shapes, the chord's middle and
// the ring's centre stay empty, and the dot is counted into what the link names as not drawn
// whole; the job ends with errors.
TEST_F(StrokesExport, ArcsAndCirclesKeepTheirShapeAndAStrokeNotDrawnIsNamed) {
  // By link, as kLinkCases lists them.
  const QString told[] = {
      QStringLiteral("Не нарисовано элементов эскиза \"Top  маркировка 1...4\" — 1 из 4."),
      QStringLiteral("Не полностью выдавлен \"Top  маркировка 1...4\""),
      QStringLiteral("Эскиз Top  маркировка 1...4 нарисован не полностью."),
  };
  for (size_t k = 0; k < std::size(kLinkCases); ++k) {
    SCOPED_TRACE(kLinkCases[k].name);
    ResetMcadState();
    BoardModel& b = Board();
    b.BoardLAC = {NewLineEntity(1, 0, 0, 40, 0), NewLineEntity(1, 40, 0, 40, 30),
                  NewLineEntity(1, 40, 30, 0, 30), NewLineEntity(1, 0, 30, 0, 0)};
    b.BoardWidth = 40;
    b.BoardHeight = 30;
    double w = 0.3;
    AddArcToArray(b.SilkTop, 20, 10, 3, 0, Pi, 1, w, QString(), 0);
    b.SilkTop.insert(b.SilkTop.begin(), SilkStroke(NewLineEntity(1, 2, 2, 10, 2), 0.2));
    b.SilkTop.push_back(SilkStroke(NewCircleEntity(1, 30, 20, 2), 0.25));
    b.SilkTop.push_back(SilkStroke(NewLineEntity(1, 5, 25, 5, 25), 0.3));
    std::unique_ptr<LinkRig> rig = Export(kLinkCases[k]);
    const TopViewScene part = rig->BoardPartView();
    const QString body = QStringLiteral("Top  маркировка");
    for (const EntityPtr& e : {b.SilkTop[0], b.SilkTop[1], b.SilkTop[2]})
      EXPECT_TRUE(InBody(part, body, MiddleOf(*e))) << e->Rc;
    EXPECT_FALSE(InBody(part, body, QPointF(20, 10)));  // the arc's chord
    EXPECT_FALSE(InBody(part, body, QPointF(30, 20)));  // the ring's centre
    const QStringList shown = ShownMessages();
    EXPECT_EQ(shown.size(), 2) << shown.join('|').toStdString();
    EXPECT_EQ(shown.value(0), told[k]);
    EXPECT_TRUE(shown.constLast().contains(kEndedWithErrors)) << shown.constLast().toStdString();
    rig->End();
  }
}

// Two strokes cut from real boards: a wide track 0.069 degrees off the horizontal, whose sides
// and round ends must meet exactly (CATIA refuses a joint open by a micrometre), and a
// silkscreen dot drawn as an arc of almost a whole turn whose width is twice its radius (a ring
// with an inner arc of 0.000012 mm, which no link can join). Every link grows both whole: the
// track along its length, the dot as a disc over its centre.
TEST_F(StrokesExport, ANearlyLevelWideTrackAndADotAreGrownWhole) {
  const QByteArray records =
      "|RECORD=Board|KIND=Protel_Advanced_PCB|VERSION=5.00|LAYER=UNKNOWN"
      "|KIND0=0|VX0=3000mil|VY0=5000mil|CX0=0mil|CY0=0mil|SA0=0|EA0=0|R0=0mil"
      "|KIND1=0|VX1=5000mil|VY1=5000mil|CX1=0mil|CY1=0mil|SA1=0|EA1=0|R1=0mil"
      "|KIND2=0|VX2=5000mil|VY2=7000mil|CX2=0mil|CY2=0mil|SA2=0|EA2=0|R2=0mil"
      "|KIND3=0|VX3=3000mil|VY3=7000mil|CX3=0mil|CY3=0mil|SA3=0|EA3=0|R3=0mil"
      "|MAINCONTOURVERTEXCOUNT=4\n"
      "|RECORD=Track|LAYER=TOP|X1=4352.1932mil|Y1=5997.8068mil|X2=3504.7075mil|"
      "Y2=5998.8299mil|WIDTH=78.7402mil|\n"
      "|RECORD=Arc|LAYER=TOPOVERLAY|LOCATION.X=4000mil|LOCATION.Y=6500mil|WIDTH=11.8110|"
      "STARTANGLE=90.4851|ENDANGLE=449.5149|RADIUS=5.9060mil|\n";
  for (const LinkCase& link : kLinkCases) {
    SCOPED_TRACE(link.name);
    ResetMcadState();
    root_ = std::make_unique<QTemporaryDir>();
    const QString pcb = root_->filePath(QStringLiteral("PCB1.pcbdoc"));
    WriteBytes(pcb, records);
    FreshLoadState();
    ReadFixture(pcb);
    ASSERT_EQ(Board().WiresTop.size(), 1u);
    ASSERT_EQ(Board().SilkTop.size(), 1u);
    std::unique_ptr<LinkRig> rig = Export(link);
    const QStringList shown = ShownMessages();
    EXPECT_EQ(shown.size(), 1) << shown.join('|').toStdString();
    EXPECT_EQ(shown.filter(QStringLiteral("Готово!")).size(), 1);
    const TopViewScene part = rig->BoardPartView();
    const clsEntity& track = *Board().WiresTop[0];
    const clsEntity& dot = *Board().SilkTop[0];
    for (double t : {0.01, 0.5, 0.99})
      EXPECT_TRUE(
          InBody(part, QStringLiteral("Top  проводник"),
                 {track.Xs + t * (track.Xe - track.Xs), track.Ys + t * (track.Ye - track.Ys)}))
          << t;
    EXPECT_TRUE(InBody(part, QStringLiteral("Top  маркировка"), {dot.Xc, dot.Yc}));
    EXPECT_TRUE(InBody(part, QStringLiteral("Top  маркировка"), MiddleOf(dot)));
    rig->End();
  }
}

class RealBoardStrokes : public StrokesExport {
 protected:
  void SetUp() override {
    const QString real = RealDataDir();
    if (real.isEmpty()) GTEST_SKIP() << "../shared/realdata is not beside the project";
    board_ = ReadBytes(real + QStringLiteral("/PCB1.pcbdoc"));
    ASSERT_FALSE(board_.isEmpty());
  }
  // The real board read afresh into the program, in a new root.
  void ReadBoard() {
    ResetMcadState();
    root_ = std::make_unique<QTemporaryDir>();
    const QString pcb = root_->filePath(QStringLiteral("PCB1.pcbdoc"));
    WriteBytes(pcb, board_);
    FreshLoadState();
    ReadFixture(pcb);
  }

  QByteArray board_;
};

TEST_F(RealBoardStrokes, EveryLinkGrowsEveryStrokeInItsShape) {
  for (const LinkCase& link : kLinkCases) {
    SCOPED_TRACE(link.name);
    ReadBoard();
    std::unique_ptr<LinkRig> rig = Export(link);
    const QStringList shown = ShownMessages();
    EXPECT_EQ(shown.size(), 1) << shown.join('|').toStdString();
    EXPECT_EQ(shown.filter(QStringLiteral("Готово!")).size(), 1);
    const QVector<Stroke> strokes = BoardStrokes(Board());
    const TopViewScene part = rig->BoardPartView();
    int arcs = 0, circles = 0, drawn = 0, arcsDrawn = 0, circlesDrawn = 0;
    QStringList missing;
    for (const Stroke& s : strokes) {
      const clsEntity& e = *s.entity;
      arcs += e.IsArc();
      circles += e.IsCircle();
      QPointF middle = MiddleOf(e);
      if (InBody(part, BodyOf(s), middle)) {
        ++drawn;
        arcsDrawn += e.IsArc();
        circlesDrawn += e.IsCircle();
      } else if (missing.size() < 10) {
        missing << BodyOf(s) +
                       (e.IsCircle() ? " circle"
                        : e.IsArc()  ? " arc"
                                     : " line") +
                       " at " + QString::number(middle.x()) + " " + QString::number(middle.y());
      }
    }
    std::cout << link.name << ": " << drawn << " of " << strokes.size()
              << " strokes grown in their shape, " << arcsDrawn << " of " << arcs << " arcs, "
              << circlesDrawn << " of " << circles << " circles\n";
    EXPECT_EQ(strokes.size(), 896);
    EXPECT_GT(arcs, 0);
    EXPECT_GT(circles, 0);
    EXPECT_EQ(drawn, strokes.size()) << missing.join('\n').toStdString();
    rig->End();
  }
}

}  // namespace

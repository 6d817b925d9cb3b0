#include "ecad/altium/ad_board.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <set>

#include "ad_test_support.h"
#include "model/polygon.h"
#include "shell/angles.h"

namespace {

class ADBoardTest : public ::testing::Test {
 protected:
  void SetUp() override { FreshLoadState(); }

  QString WriteFile(const QByteArray& bytes) {
    const QString path = dir_.filePath(QStringLiteral("board%1.PcbDoc").arg(++files_));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
  }

  int LoopCount(int loop) const {
    return static_cast<int>(
        std::count_if(Board().BoardLAC.begin(), Board().BoardLAC.end(),
                      [&](const EntityPtr& e) { return e->LoopNumber == loop; }));
  }

  QStringList Messages() const {
    QStringList texts;
    for (const auto& m : Doubles().messages->shown) texts << m.text;
    return texts;
  }

  QTemporaryDir dir_;
  int files_ = 0;
};

TEST_F(ADBoardTest, BoardRecordWithTwoCutOutsGivesThreeClosedContoursFromTheOrigin) {
  ReadFixture(AltiumFixture("outline_cutouts.PcbDoc"));
  const BoardModel& B = Board();
  ASSERT_FALSE(B.BoardLAC.empty());
  EXPECT_TRUE(Doubles().messages->shown.isEmpty()) << Messages().join("\n").toStdString();
  // Lower-left corner of the outline in the file: (1000 mil, 2000 mil).
  EXPECT_DOUBLE_EQ(B.BoardMinX, 25.4);
  EXPECT_DOUBLE_EQ(B.BoardMinY, 50.8);
  EXPECT_DOUBLE_EQ(B.BoardMaxX, 127);
  EXPECT_DOUBLE_EQ(B.BoardMaxY, 127);

  std::set<int> loops;
  double minX = 1e9, minY = 1e9;
  for (const EntityPtr& e : B.BoardLAC) {
    loops.insert(e->LoopNumber);
    EXPECT_EQ(e->SignSide, 0);
    EXPECT_EQ(e->LineWidth(), 0);
    if (e->IsLine()) {
      EXPECT_GT(e->LenghtDbl(), 0.001);
    }
    double a, b, c, d;
    e->BoundRect(a, b, c, d);
    minX = std::min(minX, a);
    minY = std::min(minY, b);
  }
  EXPECT_EQ(loops, (std::set<int>{0, 1, 2}));
  // The outline: four lines and the arc of its rounded corner, without a closing line of zero
  // length (its last vertex repeats the first). Each cut-out: four lines, whether closed by a
  // repeated vertex or by the closed-contour mark.
  EXPECT_EQ(LoopCount(0), 5);
  EXPECT_EQ(LoopCount(1), 4);
  EXPECT_EQ(LoopCount(2), 4);
  EXPECT_TRUE(ContoursClosed(B.BoardLAC));
  EXPECT_NEAR(minX, 0, 1e-9);
  EXPECT_NEAR(minY, 0, 1e-9);

  const auto arc = std::find_if(B.BoardLAC.begin(), B.BoardLAC.end(),
                                [](const EntityPtr& e) { return e->IsArc(); });
  ASSERT_NE(arc, B.BoardLAC.end());
  EXPECT_NEAR((*arc)->Xc, 88.9, 1e-9);  // 4500 mil - 1000 mil
  EXPECT_NEAR((*arc)->Yc, 63.5, 1e-9);  // 4500 mil - 2000 mil
  EXPECT_NEAR((*arc)->Rc, 12.7, 1e-9);
  EXPECT_NEAR((*arc)->Ae_rad - (*arc)->As_rad, HalfPi, 1e-9);
}

TEST_F(ADBoardTest, OutlineLayerOfShuffledTracksAndArcsIsChainedIntoOneContour) {
  ReadFixture(AltiumFixture("outline_layer.PcbDoc"), nullptr, QStringLiteral("MECHANICAL1"));
  const BoardModel& B = Board();
  EXPECT_TRUE(Doubles().messages->shown.isEmpty()) << Messages().join("\n").toStdString();
  // Four tracks and four arcs; the polygon's region, the track of MECHANICAL15 and the copper
  // track are not part of it.
  ASSERT_EQ(B.BoardLAC.size(), 8u);
  EXPECT_EQ(std::count_if(B.BoardLAC.begin(), B.BoardLAC.end(),
                          [](const EntityPtr& e) { return e->IsArc(); }),
            4);
  for (const EntityPtr& e : B.BoardLAC) EXPECT_EQ(e->LoopNumber, 0);
  EXPECT_TRUE(ContoursClosed(B.BoardLAC));
  // After chaining every piece starts where the one before ends.
  for (size_t i = 0; i < B.BoardLAC.size(); ++i) {
    const clsEntity& a = *B.BoardLAC[i];
    const clsEntity& b = *B.BoardLAC[(i + 1) % B.BoardLAC.size()];
    EXPECT_NEAR(a.Xe, b.Xs, 1e-3) << i;
    EXPECT_NEAR(a.Ye, b.Ys, 1e-3) << i;
  }
  EXPECT_DOUBLE_EQ(B.BoardMinX, 76.2);
  EXPECT_DOUBLE_EQ(B.BoardMinY, 50.8);
  EXPECT_DOUBLE_EQ(B.BoardMaxX, 127);
  EXPECT_DOUBLE_EQ(B.BoardMaxY, 76.2);
}

TEST_F(ADBoardTest, OutlineLayerThatCannotBeChainedIsRefused) {
  const QString path = WriteFile(
      "|RECORD=Board|KIND=Protel_Advanced_PCB|VERSION=5.00|\r\n"
      "|RECORD=Track|LAYER=MECHANICAL1|X1=0mil|Y1=0mil|X2=1000mil|Y2=0mil|WIDTH=10mil\r\n"
      "|RECORD=Track|LAYER=MECHANICAL1|X1=0mil|Y1=500mil|X2=1000mil|Y2=900mil|WIDTH=10mil\r\n");
  ReadFixture(path, nullptr, QStringLiteral("MECHANICAL1"));
  const QStringList shown = Messages();
  ASSERT_GE(shown.size(), 2);
  EXPECT_TRUE(shown[0].contains(QStringLiteral("Не удалось получить профиль ПП.")));
  EXPECT_EQ(shown.last(), QStringLiteral("Не могу прочитать контур платы"));
  EXPECT_TRUE(LastRead()->records.ADTrackRecords.IsEmpty());  // nothing else is read
}

// A round board drawn on the outline layer as one full circle (one arc of 0 to 360 degrees,
// radius 24 mm) has no ends to chain: the circle is the outline, alone or around a mounting hole
// drawn on the same layer, which follows as a contour of its own.
TEST_F(ADBoardTest, OutlineLayerOfOneFullCircleIsTheOutline) {
  const QByteArray head =
      "|RECORD=Board|KIND=Protel_Advanced_PCB|VERSION=5.00|\r\n"
      "|RECORD=Arc|LAYER=MECHANICAL1|LOCATION.X=2000mil|LOCATION.Y=3000mil|RADIUS=944.8819mil|"
      "STARTANGLE=0|ENDANGLE=360|WIDTH=10mil\r\n"
      "|RECORD=Track|LAYER=TOP|X1=1500mil|Y1=3000mil|X2=2500mil|Y2=3000mil|WIDTH=10mil\r\n";
  const QByteArray hole =
      "|RECORD=Arc|LAYER=MECHANICAL1|LOCATION.X=2100mil|LOCATION.Y=3000mil|RADIUS=50mil|"
      "STARTANGLE=0|ENDANGLE=360|WIDTH=10mil\r\n";
  for (const QByteArray& file : {head, head + hole}) {
    FreshLoadState();
    ReadFixture(WriteFile(file), nullptr, QStringLiteral("MECHANICAL1"));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("\n").toStdString();
    const BoardModel& B = Board();
    ASSERT_EQ(B.BoardLAC.size(), file == head ? 1u : 2u);
    const clsEntity& outline = *B.BoardLAC[0];
    EXPECT_TRUE(outline.IsCrcleOutline);
    EXPECT_EQ(outline.LoopNumber, 0);
    EXPECT_NEAR(outline.Rc, 24, 1e-6);
    EXPECT_NEAR(outline.Xc, 24, 1e-6);
    EXPECT_NEAR(outline.Yc, 24, 1e-6);
    EXPECT_NEAR(B.BoardMaxX - B.BoardMinX, 48, 1e-6);
    EXPECT_NEAR(B.BoardMaxY - B.BoardMinY, 48, 1e-6);
    if (file != head) {
      EXPECT_EQ(B.BoardLAC[1]->LoopNumber, 1);
      EXPECT_NEAR(B.BoardLAC[1]->Rc, 1.27, 1e-6);
    }
    // The rest of the board is read.
    EXPECT_EQ(B.WiresTop.size(), 1u);
  }
}

TEST_F(ADBoardTest, OutlineThatTurnsBackAlongItselfLosesTheSpurAndStaysOneSimpleLoop) {
  // Down the edge at X = 6481.2205 mil, back up 275.59 mil and down again, as two real boards
  // draw it (the vertices 2 to 6 as they stand there): the doubled stretch goes, so that at no
  // point more than two line ends meet and no line runs back along another.
  const char* vertices[][2] = {{"5000mil", "3500mil"},           {"5000mil", "5071.0236mil"},
                               {"6481.2205mil", "5071.0236mil"}, {"6481.2205mil", "4224.5668mil"},
                               {"6481.2205mil", "4500.1574mil"}, {"6481.2205mil", "4224.5668mil"},
                               {"7040.2756mil", "4224.5668mil"}, {"7040.2756mil", "3500mil"}};
  QByteArray record = "|RECORD=Board|KIND=Protel_Advanced_PCB|VERSION=5.00";
  for (int n = 0; n < 8; ++n)
    record += QStringLiteral("|KIND%1=0|VX%1=%2|VY%1=%3|CX%1=0mil|CY%1=0mil|SA%1=0|EA%1=0|R%1=0mil")
                  .arg(n)
                  .arg(vertices[n][0], vertices[n][1])
                  .toLatin1();
  record += "|MAINCONTOURVERTEXCOUNT=8\r\n";
  ReadFixture(WriteFile(record));
  EXPECT_TRUE(Doubles().messages->shown.isEmpty()) << Messages().join("\n").toStdString();
  const EntityArray& outline = Board().BoardLAC;
  EXPECT_TRUE(ContoursClosed(outline));
  QMap<QPair<qint64, qint64>, int> ends;
  auto key = [](double x, double y) { return qMakePair(qRound64(x * 1000), qRound64(y * 1000)); };
  double length = 0;
  for (const EntityPtr& e : outline) {
    ASSERT_TRUE(e->IsLine());
    EXPECT_EQ(e->LoopNumber, 0);
    ++ends[key(e->Xs, e->Ys)];
    ++ends[key(e->Xe, e->Ye)];
    length += e->LenghtDbl();
  }
  for (auto it = ends.cbegin(); it != ends.cend(); ++it)
    EXPECT_EQ(it.value(), 2) << it.key().first << " " << it.key().second;
  // The perimeter of the L-shaped board, each edge once (mil).
  const double perimeter = 2 * (7040.2756 - 5000) + 2 * (5071.0236 - 3500);
  EXPECT_NEAR(length, perimeter * 0.0254, 1e-6);
}

TEST_F(ADBoardTest, BoardRecordCutShortIsReportedAndRefused) {
  // The last vertex lacks its radius field: an outline read in part is no outline.
  const QString path = WriteFile(
      "|RECORD=Board|KIND=Protel_Advanced_PCB|VERSION=5.00|"
      "KIND0=0|VX0=0mil|VY0=0mil|CX0=0mil|CY0=0mil|SA0=0|EA0=0|R0=0mil|"
      "KIND1=0|VX1=1000mil|VY1=0mil|CX1=0mil|CY1=0mil|SA1=0|EA1=0|R1=0mil|"
      "KIND2=0|VX2=1000mil|VY2=1000mil|CX2=0mil|CY2=0mil|SA2=0|EA2=0\r\n"
      "|RECORD=Net|ID=0|NAME=GND\r\n");
  ReadFixture(path);
  const QStringList shown = Messages();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown[0].startsWith(QStringLiteral("ReadBrdContour:\r\r"))) << shown[0].toStdString();
  EXPECT_EQ(shown[1], QStringLiteral("Не могу прочитать контур платы"));
  EXPECT_TRUE(LastRead()->records.ADNetRecords.IsEmpty());
}

// A region line kept as its bytes is read from them without decoding when it is plain ASCII; it
// must give exactly what its characters give: the same entities, net and outline width. A shape
// read from it once and made later gives the same entities too.
TEST_F(ADBoardTest, RegionFromBytesGivesWhatItsCharactersGive) {
  Board().BoardMinX = 1;
  Board().BoardMinY = 2;
  const QString lines[] = {
      // Lower-case keys, a bare whole length (internal unit) beside none in mil.
      "|RECORD=Region|net=7|kind0=0|vx0=100000|vy0=0|cx0=0|cy0=0|sa0=0|ea0=0|r0=0|"
      "kind1=0|vx1=200000|vy1=50000|cx1=0|cy1=0|sa1=0|ea1=0|r1=0",
      // Blanks inside values and keys, "," as decimal sign, an exponent, a repeated width.
      "|RECORD=Region|NET=5|TRACKWIDTH=10mil|KIND0=0|VX0=1 000mil|VY0=0,5mil|CX0=0|CY0=0|SA0=0|"
      "EA0=0|R0=0|TRACKWIDTH=2E1mil|KIND1=1|V X1=1000mil|VY1=1000mil|CX1=500mil|CY1=1000mil|"
      "SA1=-90|EA1=180|R1=500mil|KIND2=0|VX2=0mil|VY2=900mil|CX2=0|CY2=0|SA2=0|EA2=0|R2=0",
      // Main-contour and hole vertices given by their points only, two holes.
      "|RECORD=Region|NET=GND|MVX0=0mil|MVY0=0mil|MVX1=300mil|MVY1=0mil|MVX2=300mil|MVY2=300mil|"
      "HOLE0VERTEXCOUNT=3|H0VX0=10mil|H0VY0=10mil|H0VX1=20mil|H0VY1=10mil|H0VX2=20mil|"
      "H0VY2=20mil|HOLE1VERTEXCOUNT=3|h1vx0=50mil|h1vy0=50mil|H1VX1=60mil|H1VY1=50mil|"
      "H1VX2=60mil|H1VY2=60mil",
      // A vertex list cut short, and a width field that is no width.
      "|RECORD=Region|MYTRACKWIDTH=3mil|KIND0=0|VX0=5mil|VY0=5mil|CX0=0|CY0=0|SA0=0|EA0=0|R0=0|"
      "KIND1=0|VX1=9mil",
      // Letters beyond ASCII: the Kelvin sign is a "K" without regard to case.
      QString::fromUtf16(
          u"|RECORD=Region|NET=Сеть|\u212AIND0=0|VX0=0mil|VY0=0mil|CX0=0|CY0=0|SA0=0|EA0=0|R0=0|"
          u"KIND1=0|VX1=40mil|VY1=0mil|CX1=0|CY1=0|SA1=0|EA1=0|R1=0|KIND2=0|VX2=40mil|VY2=40mil"),
  };
  ADRegionShapes shapes;
  for (const QString& line : lines) {
    // Shapes are read one after another and made later; they start without a width.
    const int shape = shapes.Add(Board(), line.toUtf8());
    for (const double startWidth : {0.1, 0.0}) {
      EntityArray fromChars, fromBytes, fromShape;
      double widthChars = startWidth, widthBytes = startWidth;
      QString netChars, netBytes;
      ADRegionToEntities(Board(), fromChars, line, -1, widthChars, netChars);
      ADRegionBytesToEntities(Board(), fromBytes, line.toUtf8(), -1, widthBytes, netBytes);
      if (startWidth == 0) shapes.AddTo(shape, fromShape, -1);
      const std::string label = line.left(60).toStdString() + " from " + std::to_string(startWidth);
      EXPECT_FALSE(fromChars.empty()) << label;
      EXPECT_EQ(netBytes, netChars) << label;
      EXPECT_EQ(widthBytes, widthChars) << label;
      for (const EntityArray* other : {&fromBytes, &fromShape}) {
        if (startWidth != 0 && other == &fromShape) continue;
        ASSERT_EQ(other->size(), fromChars.size()) << label;
        for (size_t i = 0; i < fromChars.size(); ++i) {
          const clsEntity& a = *fromChars[i];
          const clsEntity& b = *(*other)[i];
          EXPECT_EQ(std::vector<double>({b.Xs, b.Ys, b.Xe, b.Ye, b.Xc, b.Yc, b.Rc, b.As_rad,
                                         b.Ae_rad, b.LineWidth(), b.SignSide}),
                    std::vector<double>({a.Xs, a.Ys, a.Xe, a.Ye, a.Xc, a.Yc, a.Rc, a.As_rad,
                                         a.Ae_rad, a.LineWidth(), a.SignSide}))
              << label << " entity " << i;
          EXPECT_EQ(b.LoopNumber, a.LoopNumber) << label << " entity " << i;
        }
      }
    }
  }
  EntityArray first;
  shapes.AddTo(0, first, -1);
  EXPECT_FALSE(first.empty());
}

TEST_F(ADBoardTest, RegionConverterReadsHolesAsFurtherContours) {
  Board().BoardMinX = 1;
  Board().BoardMinY = 2;
  EntityArray items;
  double width = 0;
  QString net;
  ADRegionToEntities(
      Board(), items,
      "|RECORD=Region|NET=5|TRACKWIDTH=10mil|"
      "KIND0=0|VX0=0mil|VY0=0mil|CX0=0|CY0=0|SA0=0|EA0=0|R0=0|"
      "KIND1=0|VX1=1000mil|VY1=0mil|CX1=0|CY1=0|SA1=0|EA1=0|R1=0|"
      "KIND2=1|VX2=1000mil|VY2=1000mil|CX2=500mil|CY2=1000mil|SA2=0|EA2=180|R2=500mil|"
      "HOLE0VERTEXCOUNT=3|H0VX0=100mil|H0VY0=100mil|H0VX1=200mil|H0VY1=100mil|"
      "H0VX2=200mil|H0VY2=200mil",
      1, width, net);
  EXPECT_EQ(net, "5");
  EXPECT_DOUBLE_EQ(width, 0.254);
  // Outline: two lines, then the line to the arc's start and the arc; no closing line after an
  // arc. Hole: three lines, closed back to its first point.
  int outline = 0, hole = 0;
  for (const EntityPtr& e : items) {
    (e->LoopNumber == 0 ? outline : hole)++;
    EXPECT_EQ(e->SignSide, 1);
  }
  EXPECT_EQ(outline, 3);
  EXPECT_EQ(hole, 3);
  EXPECT_NEAR(items[0]->Xs, -1, 1e-9);
  EXPECT_NEAR(items[0]->Ys, -2, 1e-9);
  EXPECT_TRUE(items[2]->IsArc());
  EXPECT_NEAR(items[2]->Xc, 12.7 - 1, 1e-9);
}

TEST_F(ADBoardTest, BareLengthsWithAFractionAreReadInMil) {
  // Written by an exporter that leaves "mil" off some lengths: a slot cut-out whose two ends
  // have "R=13.7800" and a via with "HOLESIZE=12.0080". Read in 1/10000 mil, the ends would be
  // dots that never meet the slot's sides and the hole would be 0.00003 mm.
  ReadFixture(AltiumFixture("unitless_lengths.PcbDoc"));
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join("\n").toStdString();
  const BoardModel& B = Board();
  ASSERT_EQ(LoopCount(1), 4);
  EXPECT_TRUE(ContoursClosed(B.BoardLAC));
  for (const EntityPtr& e : B.BoardLAC) {
    if (!e->IsArc()) continue;
    EXPECT_NEAR(e->Rc, 0.350012, 1e-9);
  }
  ASSERT_EQ(B.ViaHoles.size(), 1u);
  EXPECT_EQ(B.ViaHoles[0][HoleField::Diameter], "0.305003");
  ASSERT_EQ(B.VPadsTop.size(), 1u);
  EXPECT_NEAR(B.VPadsTop[0]->PadLenX0, 0.610006, 1e-9);
}

TEST_F(ADBoardTest, BareWholeLengthsBesideLengthsInMilAreReadInMil) {
  // Records whose writer left "mil" off a few lengths: a Board record with rounded corners of
  // "R1=50", a via with "HOLESIZE=12" beside "DIAMETER=24mil", a pour corner of "R2=50". Read in
  // 1/10000 mil the corners shrink to nothing and leave the outlines open, and the drill becomes
  // 0.0003 mm. The second via gives every length bare: it keeps the internal unit.
  ReadFixture(AltiumFixture("bare_mil_lengths.PcbDoc"));
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join("\n").toStdString();
  const BoardModel& B = Board();
  EXPECT_TRUE(ContoursClosed(B.BoardLAC));
  int arcs = 0;
  for (const EntityPtr& e : B.BoardLAC) {
    if (!e->IsArc()) continue;
    ++arcs;
    EXPECT_NEAR(e->Rc, 1.27, 1e-9);
  }
  EXPECT_EQ(arcs, 4);
  EXPECT_NEAR(B.BoardMaxX - B.BoardMinX, 50.8, 1e-9);  // 2000 x 1000 mil, corners included
  EXPECT_NEAR(B.BoardMaxY - B.BoardMinY, 25.4, 1e-9);

  ASSERT_EQ(B.ViaHoles.size(), 2u);
  ASSERT_EQ(B.VPadsTop.size(), 2u);
  for (size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(B.ViaHoles[k][HoleField::Diameter], "0.3048");
    EXPECT_NEAR(B.VPadsTop[k]->PadLenX0, 0.6096, 1e-9);
  }
  EXPECT_NEAR(B.VPadsTop[1]->Xc - B.VPadsTop[0]->Xc, 12.7, 1e-9);  // 2500 mil against 2000 mil

  ASSERT_EQ(B.PoursTop.size(), 1u);
  const EntityArray pour = B.PoursTop[0]->PolyLAC();
  EXPECT_TRUE(ContoursClosed(pour));
  EXPECT_TRUE(std::any_of(pour.begin(), pour.end(), [](const EntityPtr& e) {
    return e->IsArc() && std::fabs(e->Rc - 1.27) < 1e-9;
  }));
}

TEST_F(ADBoardTest, RealBoardFromAnotherToolHasAClosedOutline) {
  const QString dir = RealDataDir();
  if (dir.isEmpty()) GTEST_SKIP() << "../shared/realdata is not beside the project";
  ChooseElements({0});
  ReadFixture(dir + QStringLiteral("/PCB1.pcbdoc"));
  EXPECT_TRUE(Doubles().messages->shown.isEmpty()) << Messages().join("\n").toStdString();
  // The Board record (the first of eleven pieces split by bare CR) lists five vertices, the
  // fifth repeating the first: a rectangle of 2416.053 x 3420.7624 mil from (2750, 2750) mil.
  const BoardModel& B = Board();
  ASSERT_EQ(B.BoardLAC.size(), 4u);
  EXPECT_TRUE(ContoursClosed(B.BoardLAC));
  EXPECT_NEAR(B.BoardMinX, 69.85, 1e-4);
  EXPECT_NEAR(B.BoardMinY, 69.85, 1e-4);
  EXPECT_NEAR(B.BoardMaxX, 131.2177, 1e-4);
  EXPECT_NEAR(B.BoardMaxY, 156.7374, 1e-4);
}

}  // namespace

// A move found in the MCAD assembly written back into a copy of the demo board: every record of
// the moved component moves by exactly the move, no other byte of the file changes, and the board
// read again stands where the assembly has it, whether the reference point is the first pad or
// the component's own insertion point ("CompLocAsAD").

#include <gtest/gtest.h>

#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QTemporaryDir>
#include <algorithm>
#include <random>

#include "common/test_support.h"
#include "common/written_files.h"
#include "ecad/altium/ad_moves.h"
#include "ecad/altium/ad_test_support.h"
#include "mcad/altium_places.h"
#include "mcad/component_placement.h"
#include "model/polygon.h"

namespace {

const QString kEnd = QStringLiteral("\r\n");

// What R1 (component ID 1) owns besides its records in the demo board: an arc, a via, a fill, a
// region with an arc vertex and a hole, and a body that places its model.
const QStringList kExtraRecords = {
    QStringLiteral("|RECORD=Arc|LAYER=TOPOVERLAY|COMPONENT=1|LOCATION.X=11100mil|"
                   "LOCATION.Y=10800mil|RADIUS=5mil|STARTANGLE=0|ENDANGLE=180|WIDTH=6mil|"
                   "INDEXFORSAVE=2"),
    QStringLiteral("|RECORD=Via|COMPONENT=1|NET=1|X=11170mil|Y=10800mil|DIAMETER=20mil|"
                   "HOLESIZE=10mil|STARTLAYER=TOP|ENDLAYER=BOTTOM|INDEXFORSAVE=1"),
    QStringLiteral("|RECORD=Fill|LAYER=TOP|COMPONENT=1|NET=3|X1=11040mil|Y1=10780mil|"
                   "X2=11080mil|Y2=10820mil|ROTATION=0|INDEXFORSAVE=1"),
    QStringLiteral("|RECORD=Region|LAYER=TOP|COMPONENT=1|NET=1|KIND=0|MAINCONTOURVERTEXCOUNT=3|"
                   "KIND0=0|VX0=11120mil|VY0=10775mil|CX0=0mil|CY0=0mil|SA0=0|EA0=0|R0=0mil|"
                   "KIND1=1|VX1=11160mil|VY1=10775mil|CX1=11140mil|CY1=10775mil|SA1=0|EA1=180|"
                   "R1=20mil|KIND2=0|VX2=11120mil|VY2=10775mil|CX2=0mil|CY2=0mil|SA2=0|EA2=0|"
                   "R2=0mil|HOLECOUNT=1|HOLE0VERTEXCOUNT=3|H0VX0=11135mil|H0VY0=10780mil|"
                   "H0VX1=11145mil|H0VY1=10780mil|H0VX2=11140mil|H0VY2=10785mil"),
    QStringLiteral("|RECORD=ComponentBody|COMPONENT=1|LAYER=MECHANICAL1|KIND=0|"
                   "MODEL.2D.X=11100mil|MODEL.2D.Y=10800mil|MODEL.2D.ROTATION=0|"
                   "MODEL.3D.DZ=0mil|STANDOFFHEIGHT=0mil|OVERALLHEIGHT=20mil"),
};

// R1's records after a move of 2 mm right and 1 mm down (78.7402 and -39.3701 mil): each record,
// known by a piece of text only it holds, with the items it holds afterwards.
struct MovedRecord {
  const char* holds;
  QStringList items;
};

const QList<MovedRecord>& R1Moved() {
  static const QList<MovedRecord> records = {
      {"|RECORD=Component|ID=1|", {"X=11178.7402mil", "Y=10760.6299mil"}},
      {"|RECORD=ComponentBody|COMPONENT=1|LAYER=MECHANICAL13|",
       {"VX0=11138.7402mil", "VY0=10735.6299mil", "VX1=11218.7402mil", "VY1=10735.6299mil",
        "VX2=11218.7402mil", "VY2=10785.6299mil", "VX3=11138.7402mil", "VY3=10785.6299mil"}},
      {"|TEXT=R1|", {"X=11138.7402mil", "Y=10805.6299mil"}},
      {"|TEXT=10k|", {"X=11138.7402mil", "Y=10675.6299mil"}},
      {"|RECORD=Pad|COMPONENT=1|NET=3|", {"X=11138.7402mil", "Y=10760.6299mil"}},
      {"|RECORD=Pad|COMPONENT=1|NET=1|", {"X=11218.7402mil", "Y=10760.6299mil"}},
      {"|COMPONENT=1|X1=11030mil|Y1=10760mil|",
       {"X1=11108.7402mil", "Y1=10720.6299mil", "X2=11248.7402mil", "Y2=10720.6299mil"}},
      {"|COMPONENT=1|X1=11170mil|Y1=10760mil|",
       {"X1=11248.7402mil", "Y1=10720.6299mil", "X2=11248.7402mil", "Y2=10800.6299mil"}},
      {"|COMPONENT=1|X1=11170mil|Y1=10840mil|",
       {"X1=11248.7402mil", "Y1=10800.6299mil", "X2=11108.7402mil", "Y2=10800.6299mil"}},
      {"|COMPONENT=1|X1=11030mil|Y1=10840mil|",
       {"X1=11108.7402mil", "Y1=10800.6299mil", "X2=11108.7402mil", "Y2=10720.6299mil"}},
      {"|RECORD=Arc|LAYER=TOPOVERLAY|COMPONENT=1|",
       {"LOCATION.X=11178.7402mil", "LOCATION.Y=10760.6299mil"}},
      {"|RECORD=Via|COMPONENT=1|", {"X=11248.7402mil", "Y=10760.6299mil"}},
      {"|RECORD=Fill|LAYER=TOP|COMPONENT=1|",
       {"X1=11118.7402mil", "Y1=10740.6299mil", "X2=11158.7402mil", "Y2=10780.6299mil"}},
      // A straight vertex's centre means nothing and stays; the arc vertex's centre moves.
      {"|RECORD=Region|LAYER=TOP|COMPONENT=1|",
       {"VX0=11198.7402mil", "VY0=10735.6299mil", "VX1=11238.7402mil", "VY1=10735.6299mil",
        "CX1=11218.7402mil", "CY1=10735.6299mil", "VX2=11198.7402mil", "VY2=10735.6299mil",
        "H0VX0=11213.7402mil", "H0VY0=10740.6299mil", "H0VX1=11223.7402mil", "H0VY1=10740.6299mil",
        "H0VX2=11218.7402mil", "H0VY2=10745.6299mil"}},
      {"|RECORD=ComponentBody|COMPONENT=1|LAYER=MECHANICAL1|",
       {"MODEL.2D.X=11178.7402mil", "MODEL.2D.Y=10760.6299mil"}},
  };
  return records;
}

// The line with each of its items replaced by the given item of the same key.
QString WithItems(const QString& line, const QStringList& items) {
  QStringList pieces = line.split(u'|');
  for (const QString& item : items) {
    const QString key = item.left(item.indexOf(u'=') + 1);
    int found = 0;
    for (QString& piece : pieces)
      if (piece.startsWith(key)) {
        piece = item;
        ++found;
      }
    EXPECT_EQ(found, 1) << key.toStdString() << " in " << line.toStdString();
  }
  return pieces.join(u'|');
}

// Every component's reference point by designator.
QMap<QString, QPointF> ReferencePoints() {
  QMap<QString, QPointF> points;
  for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
    for (const ComponentPtr& c : *side)
      if (c) points.insert(c->RefDes, QPointF(c->Pad1X, c->Pad1Y));
  return points;
}

clsComponentPCB& Component(const QString& refDes) {
  for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
    for (const ComponentPtr& c : *side)
      if (c && c->RefDes == refDes) return *c;
  throw std::runtime_error("no component " + refDes.toStdString());
}

class AltiumMoveRoundTrip : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath(QStringLiteral("demo_board.PcbDoc"));
    original_ = QString::fromUtf8(
        ReadBytes(QStringLiteral(VELMORA_EXAMPLES) + QStringLiteral("/demo_board.PcbDoc")));
    ASSERT_TRUE(original_.endsWith(kEnd));
    original_ += kExtraRecords.join(kEnd) + kEnd;
    WriteBytes(path_, original_.toUtf8());
  }
  void Read() {
    FreshLoadState();
    Settings().CompLocAsAD = GetParam();
    ReadFixture(path_);
  }
  // The copy as it must stand after R1's move.
  QByteArray Expected() const {
    QStringList lines = original_.split(kEnd);
    for (const MovedRecord& r : R1Moved()) {
      const QString holds = QString::fromLatin1(r.holds);
      int found = 0;
      for (QString& line : lines)
        if (line.contains(holds)) {
          line = WithItems(line, r.items);
          ++found;
        }
      EXPECT_EQ(found, 1) << r.holds;
    }
    return lines.join(kEnd).toUtf8();
  }

  QTemporaryDir dir_;
  QString path_, original_;
};

TEST_P(AltiumMoveRoundTrip, TheWholeComponentMovesAndASecondComparisonFindsItInPlace) {
  Read();
  const QMap<QString, QPointF> before = ReferencePoints();
  clsComponentPCB& r1 = Component(QStringLiteral("R1"));
  // Where the assembly has R1: 2 mm right, 1 mm down, not turned.
  const double x = r1.Pad1X + 2, y = r1.Pad1Y - 1, rotation = r1.RotationAng;
  ASSERT_EQ(DetectMovedComponent(r1, x, y, rotation, nullptr), 1);
  EXPECT_EQ(ModifyAD(1, nullptr, 0, nullptr, nullptr), 1);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();
  EXPECT_EQ(ReadBytes(path_), Expected());

  // The next comparison with the same assembly finds nothing to move, so a further write-back
  // has nothing to shift again.
  Read();
  clsComponentPCB& moved = Component(QStringLiteral("R1"));
  EXPECT_NEAR(moved.Pad1X, x, 1e-5);
  EXPECT_NEAR(moved.Pad1Y, y, 1e-5);
  EXPECT_EQ(DetectMovedComponent(moved, x, y, rotation, nullptr), 0);
  EXPECT_FALSE(moved.ModelDisplacement);
  const QMap<QString, QPointF> after = ReferencePoints();
  ASSERT_EQ(after.keys(), before.keys());
  for (auto it = before.cbegin(); it != before.cend(); ++it) {
    if (it.key() != QStringLiteral("R1")) {
      EXPECT_EQ(after[it.key()], it.value()) << it.key().toStdString();
    }
  }
}

// R1 owns a pour as Altium's own save writes it (no KIND, a field in mil), its points bare in the
// file's internal unit of 1/10000 mil, whole and with decimals (decimal comma too).
const QString kOwnSaveRegion = QStringLiteral(
    "|RECORD=Region|POLYGON=4|LAYER=TOP|COMPONENT=1|NET=1|ARCRESOLUTION=0.5mil|"
    "MAINCONTOURVERTEXCOUNT=4|MVX0=111200000|MVY0=107750000.000000|MVX1=111600000.5|"
    "MVY1=107750000.000000|MVX2=111600000|MVY2=108050000|MVX3=111200000|MVY3=108050000|"
    "HOLECOUNT=1|HOLE0VERTEXCOUNT=3|H0VX0=111350000|H0VY0=107800000|H0VX1=111450000,25|"
    "H0VY1=107800000|H0VX2=111400000|H0VY2=107900000");
// The same after R1's move of 2 mm right and 1 mm down: 787402 and -393701 internal units, the
// 78.7402 and -39.3701 mil of its other items.
const QString kOwnSaveRegionMoved = QStringLiteral(
    "|RECORD=Region|POLYGON=4|LAYER=TOP|COMPONENT=1|NET=1|ARCRESOLUTION=0.5mil|"
    "MAINCONTOURVERTEXCOUNT=4|MVX0=111987402|MVY0=107356299.000000|MVX1=112387402.5|"
    "MVY1=107356299.000000|MVX2=112387402|MVY2=107656299|MVX3=111987402|MVY3=107656299|"
    "HOLECOUNT=1|HOLE0VERTEXCOUNT=3|H0VX0=112137402|H0VY0=107406299|H0VX1=112237402,25|"
    "H0VY1=107406299|H0VX2=112187402|H0VY2=107506299");

// The extents of the top pours' contours (mm), pour by pour.
QList<QRectF> TopPours() {
  QList<QRectF> pours;
  for (const PolygonPtr& p : Board().PoursTop) {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const EntityPtr& e : p->PolyLAC()) {
      x0 = std::min({x0, e->Xs, e->Xe});
      y0 = std::min({y0, e->Ys, e->Ye});
      x1 = std::max({x1, e->Xs, e->Xe});
      y1 = std::max({y1, e->Ys, e->Ye});
    }
    pours.push_back(QRectF(QPointF(x0, y0), QPointF(x1, y1)));
  }
  return pours;
}

TEST_P(AltiumMoveRoundTrip, AComponentOwningARegionOfBarePointsMovesItInTheFilesOwnUnit) {
  const QString file = original_ + kOwnSaveRegion + kEnd;
  WriteBytes(path_, file.toUtf8());
  Read();
  const QList<QRectF> poursBefore = TopPours();
  ASSERT_EQ(poursBefore.size(), 3);                  // the demo board's and R1's two, this one last
  EXPECT_NEAR(poursBefore[2].width(), 1.016, 1e-4);  // 40 mil
  clsComponentPCB& r1 = Component(QStringLiteral("R1"));
  const double x = r1.Pad1X + 2, y = r1.Pad1Y - 1, rotation = r1.RotationAng;
  ASSERT_EQ(DetectMovedComponent(r1, x, y, rotation, nullptr), 1);
  EXPECT_EQ(ModifyAD(1, nullptr, 0, nullptr, nullptr), 1);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();
  QString expected = QString::fromUtf8(Expected()) + kOwnSaveRegionMoved + kEnd;
  EXPECT_EQ(ReadBytes(path_), expected.toUtf8());

  // Read again, R1 stands where it was sent and its pours moved with it; the board's stayed.
  Read();
  clsComponentPCB& moved = Component(QStringLiteral("R1"));
  EXPECT_NEAR(moved.Pad1X, x, 1e-5);
  EXPECT_NEAR(moved.Pad1Y, y, 1e-5);
  EXPECT_EQ(DetectMovedComponent(moved, x, y, rotation, nullptr), 0);
  const QList<QRectF> poursAfter = TopPours();
  ASSERT_EQ(poursAfter.size(), 3);
  EXPECT_EQ(poursAfter[0], poursBefore[0]);
  for (int i : {1, 2}) {
    EXPECT_NEAR(poursAfter[i].left() - poursBefore[i].left(), 2, 2e-4) << i;
    EXPECT_NEAR(poursAfter[i].top() - poursBefore[i].top(), -1, 2e-4) << i;
    EXPECT_NEAR(poursAfter[i].width(), poursBefore[i].width(), 2e-4) << i;
    EXPECT_NEAR(poursAfter[i].height(), poursBefore[i].height(), 2e-4) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(InsertionPointAsInAltium, AltiumMoveRoundTrip, ::testing::Bool());

// A board whose places lie between the 0.1 um steps the comparison sees: the outline's corner (the
// origin of the model) at 1000.0013 / 999.9987 mil, the components' insertion points and pads
// between such steps too, and two components named C1. Pad "2" comes before pad "1" in the file.
QByteArray OffGridBoard() {
  return "|RECORD=Board|KIND=Protel_Advanced_PCB|VERSION=5.00|LAYER=UNKNOWN|KIND0=0|"
         "VX0=1000.0013mil|VY0=999.9987mil|CX0=0mil|CY0=0mil|SA0=0|EA0=0|R0=0mil|KIND1=0|"
         "VX1=3000.0013mil|VY1=999.9987mil|CX1=0mil|CY1=0mil|SA1=0|EA1=0|R1=0mil|KIND2=0|"
         "VX2=3000.0013mil|VY2=2999.9987mil|CX2=0mil|CY2=0mil|SA2=0|EA2=0|R2=0mil|KIND3=0|"
         "VX3=1000.0013mil|VY3=2999.9987mil|CX3=0mil|CY3=0mil|SA3=0|EA3=0|R3=0mil|"
         "MAINCONTOURVERTEXCOUNT=4\r\n"
         "|RECORD=Component|ID=0|LAYER=TOP|X=1234.5685mil|Y=2345.6795mil|ROTATION=0|PATTERN="
         "R0805\r\n"
         "|RECORD=Pad|COMPONENT=0|LAYER=TOP|NAME=2|X=1269.0123mil|Y=2300.4567mil|XSIZE=24mil|"
         "YSIZE=60mil|SHAPE=RECTANGLE|HOLESIZE=0mil|ROTATION=0\r\n"
         "|RECORD=Pad|COMPONENT=0|LAYER=TOP|NAME=1|X=1200.1235mil|Y=2300.4567mil|XSIZE=24mil|"
         "YSIZE=60mil|SHAPE=RECTANGLE|HOLESIZE=0mil|ROTATION=0\r\n"
         "|RECORD=Text|COMPONENT=0|LAYER=TOPOVERLAY|TEXT=R1|X=1200mil|Y=2400mil|HEIGHT=40mil|"
         "DESIGNATOR=TRUE\r\n"
         "|RECORD=Component|ID=1|LAYER=BOTTOM|X=2001.9687mil|Y=1500.0021mil|ROTATION=90|"
         "PATTERN=C0603\r\n"
         "|RECORD=Pad|COMPONENT=1|LAYER=BOTTOM|NAME=1|X=2001.9687mil|Y=1470.0041mil|XSIZE=30mil|"
         "YSIZE=30mil|SHAPE=RECTANGLE|HOLESIZE=0mil|ROTATION=90\r\n"
         "|RECORD=Pad|COMPONENT=1|LAYER=BOTTOM|NAME=2|X=2001.9687mil|Y=1530.0001mil|XSIZE=30mil|"
         "YSIZE=30mil|SHAPE=RECTANGLE|HOLESIZE=0mil|ROTATION=90\r\n"
         "|RECORD=Text|COMPONENT=1|LAYER=BOTTOMOVERLAY|TEXT=C1|X=2000mil|Y=1400mil|HEIGHT=40mil|"
         "DESIGNATOR=TRUE\r\n"
         "|RECORD=Component|ID=2|LAYER=TOP|X=2500.0049mil|Y=2500.0051mil|ROTATION=0|"
         "PATTERN=C0603\r\n"
         "|RECORD=Pad|COMPONENT=2|LAYER=TOP|NAME=1|X=2470.0031mil|Y=2500.0051mil|XSIZE=30mil|"
         "YSIZE=30mil|SHAPE=RECTANGLE|HOLESIZE=0mil|ROTATION=0\r\n"
         "|RECORD=Text|COMPONENT=2|LAYER=TOPOVERLAY|TEXT=C1|X=2500mil|Y=2600mil|HEIGHT=40mil|"
         "DESIGNATOR=TRUE\r\n";
}

class AltiumMovesSettle : public ::testing::TestWithParam<bool> {
 protected:
  void Read(const QString& path) {
    FreshLoadState();
    Settings().CompLocAsAD = GetParam();
    ReadFixture(path);
  }
};

// A move written back is found in place by the next comparison with the same assembly, whether
// the load reads a component's place from its first pad or from its own insertion point (which it
// rounds to four decimals of a millimetre), round after round.
TEST_P(AltiumMovesSettle, ARandomMoveIsFoundInPlaceAfterTheWriteBackAndTheReload) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("off_grid.PcbDoc"));
  WriteBytes(path, OffGridBoard());
  std::mt19937 random(GetParam() ? 20240611u : 7u);
  Read(path);
  ASSERT_EQ(ComponentsById().size(), 3);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const QMap<QString, QPointF> places = RandomPlaces(random, 3);
    ASSERT_EQ(CompareWithPlaces(places), 3);
    EXPECT_EQ(ModifyAD(3, nullptr, 0, nullptr, nullptr), 3);
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();
    Read(path);
    EXPECT_EQ(CompareWithPlaces(places), 0);
    for (clsComponentPCB* c : ComponentsById()) {
      EXPECT_NEAR(c->Pad1X, places[c->CompID].x(), 5e-5) << c->CompID.toStdString();
      EXPECT_NEAR(c->Pad1Y, places[c->CompID].y(), 5e-5) << c->CompID.toStdString();
    }
  }
}

// A key switch whose pads belong to another footprint: its component owns no pad, only its
// designator and the square of its overlay.
QByteArray PadlessKeyBoard() {
  return "|RECORD=Board|KIND=Protel_Advanced_PCB|VERSION=5.00|LAYER=UNKNOWN|KIND0=0|VX0=3000mil|"
         "VY0=5500mil|CX0=0mil|CY0=0mil|SA0=0|EA0=0|R0=0mil|KIND1=0|VX1=4500mil|VY1=5500mil|"
         "CX1=0mil|CY1=0mil|SA1=0|EA1=0|R1=0mil|KIND2=0|VX2=4500mil|VY2=7000mil|CX2=0mil|CY2=0mil|"
         "SA2=0|EA2=0|R2=0mil|KIND3=0|VX3=3000mil|VY3=7000mil|CX3=0mil|CY3=0mil|SA3=0|EA3=0|"
         "R3=0mil|MAINCONTOURVERTEXCOUNT=4\r\n"
         "|RECORD=Component|ID=134|LAYER=TOP|X=3700mil|Y=6370mil|ROTATION=0|LOCKED=FALSE|"
         "PATTERN=KEY-TH_CPG1511F01S0X_1|SOURCEDESIGNATOR=SW201|HEIGHT=200mil\r\n"
         "|RECORD=Text|COMPONENT=134|LAYER=TOPOVERLAY|TEXT=SW201|X=3650mil|Y=6700mil|HEIGHT=40mil|"
         "DESIGNATOR=TRUE\r\n"
         "|RECORD=Track|COMPONENT=134|LAYER=TOPOVERLAY|X1=3420mil|Y1=6090mil|X2=3980mil|"
         "Y2=6090mil|WIDTH=5mil\r\n"
         "|RECORD=Track|COMPONENT=134|LAYER=TOPOVERLAY|X1=3980mil|Y1=6090mil|X2=3980mil|"
         "Y2=6650mil|WIDTH=5mil\r\n"
         "|RECORD=Track|COMPONENT=134|LAYER=TOPOVERLAY|X1=3980mil|Y1=6650mil|X2=3420mil|"
         "Y2=6650mil|WIDTH=5mil\r\n"
         "|RECORD=Track|COMPONENT=134|LAYER=TOPOVERLAY|X1=3420mil|Y1=6650mil|X2=3420mil|"
         "Y2=6090mil|WIDTH=5mil\r\n";
}

// A component without pads stands at its own insertion point, on the board; the write-back moves
// it, its record with everything it owns, where the assembly has it, and the same assembly finds
// it in place at every later comparison: three runs of the write-back move it once.
TEST_P(AltiumMovesSettle, AComponentWithoutPadsIsMovedOnceOverThreeWriteBacks) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("keys.PcbDoc"));
  WriteBytes(path, PadlessKeyBoard());
  Read(path);
  const clsComponentPCB* key = ComponentsById().value(QStringLiteral("134"));
  ASSERT_NE(key, nullptr);
  EXPECT_NEAR(key->Pad1X, 17.78, 1e-9);   // 3700 mil, the board's corner at 3000
  EXPECT_NEAR(key->Pad1Y, 22.098, 1e-9);  // 6370 mil, the corner at 5500
  const QPointF drawn(key->Xc, key->Yc);
  const QMap<QString, QPointF> places{
      {QStringLiteral("134"), QPointF(key->Pad1X + 1.2345, key->Pad1Y - 0.6789)}};
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    const int moved = CompareWithPlaces(places);
    EXPECT_EQ(moved, run == 0 ? 1 : 0);
    const QByteArray before = ReadBytes(path);
    EXPECT_EQ(ModifyAD(moved, nullptr, 0, nullptr, nullptr), moved);
    if (run > 0) {
      EXPECT_EQ(ReadBytes(path), before);
    }
    Read(path);
    key = ComponentsById().value(QStringLiteral("134"));
    ASSERT_NE(key, nullptr);
    EXPECT_NEAR(key->Pad1X, places.first().x(), 5e-5);
    EXPECT_NEAR(key->Pad1Y, places.first().y(), 5e-5);
    // Its drawing went with it.
    EXPECT_NEAR(key->Xc - drawn.x(), 1.2345, 1e-4);
    EXPECT_NEAR(key->Yc - drawn.y(), -0.6789, 1e-4);
  }
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(InsertionPointAsInAltium, AltiumMovesSettle, ::testing::Bool());

}  // namespace

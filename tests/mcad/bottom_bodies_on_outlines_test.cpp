// A bottom component turned by 30 degrees whose body lies off centre from its pad 1 both ways,
// read from each ECAD source and placed by each MCAD link as a simple body (the library has no
// model): its outline on the board (the corners X1..Y4, or the circle, that the main window
// draws) lies where the design draws the body, and the body in the link's assembly, seen from
// above, lies on that outline. Written as IDF it is placed on the body both by a reader that
// follows IDF alone and by the program's own reader, and its key marker lies on the body.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointF>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "common/test_support.h"
#include "ecad/altium/ad_read.h"
#include "ecad/altium/ad_reader.h"
#include "ecad/idf/idf_load.h"
#include "ecad/idf/idf_writer.h"
#include "ecad/live/live_designs.h"
#include "link_rigs.h"
#include "mcad_fixture.h"
#include "platform/cad_standin/pcad_standin.h"
#include "shell/ecad_windows.h"
#include "shell/load_context.h"

namespace {

// The part in its own frame: pad 1 at the origin, pad 2 at (3, 0), pads 1 x 0.8 mm. Its body is
// a box 5 x 2 mm from (-1, -0.5) to (4, 1.5), or a circle of radius 2 about (1.5, 0.5); a part
// drawn without a body gets the box around its pads, 0.15 mm inside them.
enum class Body { Box, Round, Pads };
constexpr double kBox[4] = {-1, -0.5, 4, 1.5};
constexpr double kRoundX = 1.5, kRoundY = 0.5, kRadius = 2;
constexpr double kPadX[2] = {0, 3};
constexpr double kPadW = 1, kPadH = 0.8;
constexpr double kPadBox[4] = {kPadX[0] - kPadW / 2 + 0.15, -kPadH / 2 + 0.15,
                               kPadX[1] + kPadW / 2 - 0.15, kPadH / 2 - 0.15};
// On the bottom of a 60 x 40 mm board with its lower left corner at the origin: pad 1 at
// (30, 20), the rotation 30 degrees.
constexpr double kX = 30, kY = 20, kDeg = 30;
const double kRad = kDeg * M_PI / 180;

// How a source stands a bottom part, seen from the top: mirrored top to bottom (Altium,
// Expedition) or left to right (P-CAD, IDF), then turned by its rotation (Altium) or the other
// way round (the others count a bottom rotation from below).
struct Stand {
  bool topToBottom;
  double turn;
  QPointF operator()(double lx, double ly) const {
    if (topToBottom)
      ly = -ly;
    else
      lx = -lx;
    return {kX + lx * std::cos(turn) - ly * std::sin(turn),
            kY + lx * std::sin(turn) + ly * std::cos(turn)};
  }
  QVector<QPointF> Rect(const double (&b)[4]) const {
    return {(*this)(b[0], b[1]), (*this)(b[2], b[1]), (*this)(b[2], b[3]), (*this)(b[0], b[3])};
  }
  QVector<QPointF> Rect(double x1, double y1, double x2, double y2) const {
    return Rect({x1, y1, x2, y2});
  }
};
const Stand kAltium{true, kRad}, kPcad{false, -kRad}, kExpedition{true, -kRad};

// The body as the design draws it on the board: the corners of a box, or a circle.
struct Drawn {
  QVector<QPointF> corners;
  QPointF centre;
  double radius = 0;
};

Drawn DrawnBody(const Stand& s, Body body) {
  if (body == Body::Round) return {{}, s(kRoundX, kRoundY), kRadius};
  return {s.Rect(body == Body::Box ? kBox : kPadBox), {}, 0};
}

void WriteText(const QString& path, const QString& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text.toUtf8());
}

ElementSwitches AllElements() {
  ElementSwitches all;
  all.fill(true);
  return all;
}

// ---------------------------------------------------------------------------------------------
// The sources, each read into the program's board

QString Mil(double mm) { return QString::number(mm / 0.0254, 'f', 6) + "mil"; }

QString AltiumVertices(const QVector<QPointF>& ring) {
  QString out;
  for (int k = 0; k < ring.size(); ++k)
    out += QStringLiteral("|KIND%1=0|VX%1=%2|VY%1=%3|CX%1=0mil|CY%1=0mil|SA%1=0|EA%1=0|R%1=0mil")
               .arg(k)
               .arg(Mil(ring[k].x()), Mil(ring[k].y()));
  return out + QStringLiteral("|MAINCONTOURVERTEXCOUNT=%1").arg(ring.size());
}

// A box as a ComponentBody region, a circle on the overlay.
void ReadAltium(const QString& dir, Body body) {
  const Stand& s = kAltium;
  const Drawn drawn = DrawnBody(s, body);
  QString text = "|RECORD=Board|KIND=Protel_Advanced_PCB|VERSION=5.00|LAYER=UNKNOWN" +
                 AltiumVertices({{0, 0}, {60, 0}, {60, 40}, {0, 40}}) + "\n";
  text += QStringLiteral(
              "|RECORD=Component|ID=0|LAYER=BOTTOM|X=%1|Y=%2|ROTATION=%3|HEIGHT=40mil|"
              "PATTERN=ASYM|SOURCELIBREFERENCE=ASYM\n"
              "|RECORD=Text|LAYER=BOTTOMOVERLAY|COMPONENT=0|TEXT=VD1|DESIGNATOR=TRUE|X=%1|Y=%2|"
              "HEIGHT=40mil|ROTATION=0|FONTNAME=Arial|INDEXFORSAVE=0\n")
              .arg(Mil(kX), Mil(kY))
              .arg(kDeg);
  for (int n : {1, 2}) {
    const QPointF at = s(kPadX[n - 1], 0);
    text += QStringLiteral(
                "|RECORD=Pad|COMPONENT=0|LAYER=BOTTOM|NAME=%1|X=%2|Y=%3|XSIZE=%4|YSIZE=%5|"
                "SHAPE=RECTANGLE|HOLESIZE=0mil|ROTATION=%6|INDEXFORSAVE=%1\n")
                .arg(n)
                .arg(Mil(at.x()), Mil(at.y()), Mil(kPadW), Mil(kPadH))
                .arg(kDeg);
  }
  if (body == Body::Box)
    text += "|RECORD=ComponentBody|COMPONENT=0|LAYER=MECHANICAL1|KIND=0" +
            AltiumVertices(drawn.corners) + "\n";
  if (body == Body::Round)
    text += QStringLiteral(
                "|RECORD=Arc|LAYER=BOTTOMOVERLAY|COMPONENT=0|LOCATION.X=%1|LOCATION.Y=%2|"
                "RADIUS=%3|STARTANGLE=0|ENDANGLE=360|WIDTH=5mil|INDEXFORSAVE=0\n")
                .arg(Mil(drawn.centre.x()), Mil(drawn.centre.y()), Mil(kRadius));
  const QString path = dir + "/board.PcbDoc";
  WriteText(path, text);
  Load().SetSourceKind(QStringLiteral("1"));
  ReadADFile(path, ADFileLayers{}, AllElements(), Board(), LoadContext{}, Settings());
}

qint32 Dbx(double mm) { return static_cast<qint32>(std::lround(mm * 100000)); }

// P-CAD reads no line that starts at or left of its zero: its board lies 10 mm off it.
const QPointF kPcadOrigin(10, 10);

PcadItem PcadLine(qint32 layer, QPointF a, QPointF b) {
  PcadItem i;
  i.kind = DbxItem::Line;
  i.layer = layer;
  a += kPcadOrigin, b += kPcadOrigin;
  i.startX = Dbx(a.x()), i.startY = Dbx(a.y());
  i.endX = Dbx(b.x()), i.endY = Dbx(b.y());
  i.width = Dbx(0.1);
  return i;
}

// The body drawn on the bottom assembly layer.
void ReadPcad(const QString& dir, Body body) {
  const Stand& s = kPcad;
  const Drawn drawn = DrawnBody(s, body);
  const qint32 rotation = qint32(kDeg * 10);
  PcadDesign d;
  d.path = dir + "/board.pcb";
  PcadStyle pad;
  pad.id = 4;
  pad.name = "S4";
  pad.shapes = {{1, PcadShape{2, Dbx(kPadW), Dbx(kPadH), 0}}};
  d.padStyles = {pad};
  const QPointF board[4] = {{0, 0}, {60, 0}, {60, 40}, {0, 40}};
  for (int k = 0; k < 4; ++k) d.items << PcadLine(3, board[k], board[(k + 1) % 4]);
  for (int i = 0; i < d.items.size(); ++i) d.items[i].id = 101 + i;
  PcadComponent c;
  c.refDes = "VD1";
  c.compType = c.patternName = "ASYM";
  c.refX = Dbx(kX + kPcadOrigin.x()), c.refY = Dbx(kY + kPcadOrigin.y());
  c.rotation = rotation;
  c.flip = 1;
  c.attributes = {{"RefDes", "VD1"}};
  for (int n : {1, 2}) {
    const QPointF at = s(kPadX[n - 1], 0) + kPcadOrigin;
    c.pads.push_back({4, Dbx(at.x()), Dbx(at.y()), 1, rotation, n});
  }
  const QVector<QPointF>& box = drawn.corners;
  for (int k = 0; body == Body::Box && k < 4; ++k)
    c.items << PcadLine(11, box[k], box[(k + 1) % 4]);
  if (body == Body::Round) {
    PcadItem circle;
    circle.kind = DbxItem::Arc;
    circle.layer = 11;
    circle.centerX = Dbx(drawn.centre.x() + kPcadOrigin.x());
    circle.centerY = Dbx(drawn.centre.y() + kPcadOrigin.y());
    circle.radius = Dbx(kRadius);
    circle.width = Dbx(0.1);
    c.items << circle;
  }
  d.components = {c};
  EXPECT_TRUE(WritePcadDesignFile(d, d.path));
  const std::shared_ptr<StandinPcad> pcad = StandinPcad::Start(2006, d.path, dir);
  EcadWin().PcadWindowHandle = pcad->Window();
  EcadWin().DbxVersion = pcad->Version();
  Load().SetSourceKind(QStringLiteral("3"));
  Load().ElemLoaded = AllElements();
  LiveDesigns link;
  EXPECT_TRUE(link.InstalDBXDLL());
  link.ReadPCData(nullptr);
  StandinPcad::StopAll();
}

QString EpPoints(const QVector<QPointF>& ring) {
  QStringList points;
  for (const QPointF& p : ring + QVector<QPointF>{ring[0]})
    points << QStringLiteral("%1 %2 0").arg(p.x(), 0, 'g', 17).arg(p.y(), 0, 'g', 17);
  return points.join("; ");
}

// The body as the placement outline.
void ReadExpedition(const QString& dir, Body body) {
  const Stand& s = kExpedition;
  const Drawn drawn = DrawnBody(s, body);
  const QString outline = body == Body::Round ? QStringLiteral("circle=\"%1 %2 %3\"")
                                                    .arg(drawn.centre.x(), 0, 'g', 17)
                                                    .arg(drawn.centre.y(), 0, 'g', 17)
                                                    .arg(kRadius)
                                              : "points=\"" + EpPoints(drawn.corners) + "\"";
  QString text =
      QStringLiteral(
          "design layers=2\nboard-outline points=\"0 0 0; 60 0 0; 60 40 0; 0 40 0; 0 0 0\"\n"
          "component refdes=VD1 part=ASYM cell=ASYM id=1 side=512 x=%1 y=%2 rotation=%3\n"
          "  placement height=1 under=0 %4\n")
          .arg(kX)
          .arg(kY)
          .arg(kRad, 0, 'g', 17)
          .arg(outline);
  for (int n : {1, 2}) {
    const double lx = kPadX[n - 1];
    const QPointF at = s(lx, 0);
    text +=
        QStringLiteral("  pin name=%1 x=%2 y=%3 net=N\n    pad layer=2 rotation=%4 points=\"%5\"\n")
            .arg(n)
            .arg(at.x(), 0, 'g', 17)
            .arg(at.y(), 0, 'g', 17)
            .arg(kRad, 0, 'g', 17)
            .arg(EpPoints(s.Rect(lx - kPadW / 2, -kPadH / 2, lx + kPadW / 2, kPadH / 2)));
  }
  const QString path = dir + "/board.pcb";
  WriteText(path, text);
  StandInExpedition& ep = *Doubles().expedition;
  ep.Quit();
  ep.Run();
  ep.OpenDocument(path);
  Load().SetSourceKind(QStringLiteral("2"));
  LoadContext ctx;
  ctx.designPath = path;
  ctx.designName = QStringLiteral("board.pcb");
  LiveDesigns link;
  link.ep.ReadEPData(Board(), ctx, AllElements());
  ep.Quit();
}

// The library holds the body in the part's own frame.
void ReadIdf(const QString& dir, Body body) {
  const QString board = dir + "/board.emn", library = dir + "/board.emp";
  WriteText(board,
            ".HEADER\nBOARD_FILE 3.0 \"test\" 2026/01/01.00:00:00 1\n\"BOARD\" MM\n.END_HEADER\n"
            ".BOARD_OUTLINE UNOWNED\n1.5\n0 0.0 0.0 0.0\n0 60.0 0.0 0.0\n0 60.0 40.0 0.0\n"
            "0 0.0 40.0 0.0\n0 0.0 0.0 0.0\n.END_BOARD_OUTLINE\n.PLACEMENT\nASYM P VD1\n" +
                QStringLiteral("%1 %2 0.0 %3 BOTTOM PLACED\n").arg(kX).arg(kY).arg(kDeg) +
                ".END_PLACEMENT\n");
  QString loop;
  if (body == Body::Round) {
    loop = QStringLiteral("0 %1 %2 0.0\n0 %3 %2 360.0\n")
               .arg(kRoundX)
               .arg(kRoundY)
               .arg(kRoundX + kRadius);
  } else {
    const int ring[5][2] = {{0, 1}, {2, 1}, {2, 3}, {0, 3}, {0, 1}};
    for (const auto& p : ring)
      loop += QStringLiteral("0 %1 %2 0.0\n").arg(kBox[p[0]]).arg(kBox[p[1]]);
  }
  WriteText(library,
            ".HEADER\nLIBRARY_FILE 3.0 \"test\" 2026/01/01.00:00:00 1\n.END_HEADER\n"
            ".ELECTRICAL\nASYM P MM 1.0\n" +
                loop + ".END_ELECTRICAL\n");
  Load().SetSourceKind(QStringLiteral("4"));
  ReadIdfPair(board, library, AllElements(), Board(), LoadContext{});
}

struct SourceCase {
  const char* name;
  void (*read)(const QString& dir, Body body);
  Body body;
  Stand stand;
};

const SourceCase kSources[] = {
    {"Altium", ReadAltium, Body::Box, kAltium},
    {"Altium, round", ReadAltium, Body::Round, kAltium},
    {"Altium, outline from the pads", ReadAltium, Body::Pads, kAltium},
    {"P-CAD", ReadPcad, Body::Box, kPcad},
    {"P-CAD, round", ReadPcad, Body::Round, kPcad},
    {"P-CAD, outline from the pads", ReadPcad, Body::Pads, kPcad},
    {"Expedition", ReadExpedition, Body::Box, kExpedition},
    {"Expedition, round", ReadExpedition, Body::Round, kExpedition},
    {"IDF", ReadIdf, Body::Box, kPcad},
    {"IDF, round", ReadIdf, Body::Round, kPcad},
};

// ---------------------------------------------------------------------------------------------
// The links

bool Near(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()) < 1e-3; }

testing::AssertionResult Failure(const char* what, const QVector<QPointF>& points,
                                 const Drawn& want) {
  testing::AssertionResult failure = testing::AssertionFailure();
  failure << what;
  if (want.radius > 0) {
    QPointF mean;
    for (const QPointF& p : points) mean += p / points.size();
    return failure << "\n  points about (" << mean.x() << ", " << mean.y()
                   << ")\n  wanted: circle (" << want.centre.x() << ", " << want.centre.y() << ") "
                   << want.radius;
  }
  failure << "\n  points:";
  for (const QPointF& p : points) failure << " (" << p.x() << ", " << p.y() << ")";
  failure << "\n  wanted:";
  for (const QPointF& k : want.corners) failure << " (" << k.x() << ", " << k.y() << ")";
  return failure;
}

// Whether the points (a ring that may repeat its first point) are the corners, in any order, or
// all lie on the circle.
testing::AssertionResult Lies(const char* what, const QVector<QPointF>& points, const Drawn& want) {
  const auto in = [](const QVector<QPointF>& ring, QPointF p) {
    return std::any_of(ring.begin(), ring.end(), [&](QPointF q) { return Near(p, q); });
  };
  const auto onCircle = [&](QPointF p) {
    const double r = std::hypot(p.x() - want.centre.x(), p.y() - want.centre.y());
    return std::abs(r - want.radius) < 1e-3;
  };
  const auto onCorners = [&](QPointF p) { return in(want.corners, p); };
  const auto reached = [&](QPointF k) { return in(points, k); };
  const bool same = want.radius > 0
                        ? !points.isEmpty() && std::all_of(points.begin(), points.end(), onCircle)
                        : std::all_of(points.begin(), points.end(), onCorners) &&
                              std::all_of(want.corners.begin(), want.corners.end(), reached);
  return same ? testing::AssertionSuccess() : Failure(what, points, want);
}

// The outline the main window draws.
Drawn Outline(const clsComponentPCB& c) {
  if (c.IsCircle) return {{}, {c.Xc, c.Yc}, c.Radius};
  return {{{c.X1, c.Y1}, {c.X2, c.Y2}, {c.X3, c.Y3}, {c.X4, c.Y4}}, {}, 0};
}

TEST(BottomBodiesOnTheirOutlines, EverySourceThroughEveryLink) {
  for (const SourceCase& source : kSources) {
    for (const LinkCase& link : kLinkCases) {
      SCOPED_TRACE(testing::Message() << source.name << " through " << link.name);
      ResetMcadState();
      Doubles().messages->shown.clear();
      Settings().CreateLogFile = false;
      QTemporaryDir root;
      source.read(root.path(), source.body);
      ASSERT_EQ(Board().CompsBot.size(), 1u);
      clsComponentPCB& c = *Board().CompsBot[0];
      ASSERT_EQ(c.RefDes, "VD1");
      const Drawn drawn = DrawnBody(source.stand, source.body);
      const Drawn outline = Outline(c);
      EXPECT_EQ(c.IsCircle, source.body == Body::Round);
      if (c.IsCircle) {
        EXPECT_TRUE(Near(outline.centre, drawn.centre));
        EXPECT_NEAR(outline.radius, drawn.radius, 1e-3);
      } else {
        EXPECT_TRUE(Lies("the outline on the board", outline.corners, drawn));
      }
      c.Checked = true;

      std::unique_ptr<LinkRig> rig = link.make();
      rig->Start(root.path());
      const QString out = root.filePath("out");
      QDir().mkpath(out);
      rig->BoardPart(out + "/board" + rig->PartExt());
      Settings().OccurenceName = QStringLiteral("0");
      Load().EcadFileName = QStringLiteral("board.pcb");
      Load().ElemChecked[15] = Load().ElemChecked[16] = true;
      Library().McadOutputFolder = out;
      RecordingStatusLabel l1, l2;
      rig->Link().CreateUpdateAssembly(RigAssemblyArgs(false, false, false, &l1, &l2));
      const QVector<QVector<QPointF>> body = rig->PlacedOutlines("VD1");
      EXPECT_EQ(body.size(), 1);
      EXPECT_TRUE(Lies("the body in the assembly", body.value(0), outline));
      EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
      rig->End();
    }
  }
  ResetMcadState();
}

// ---------------------------------------------------------------------------------------------
// The part written as IDF

// The source's board read afresh into the program's; its one bottom part, or null.
clsComponentPCB* ReadBottomPart(const SourceCase& source, const QString& dir) {
  ResetMcadState();
  Doubles().messages->shown.clear();
  Settings().CreateLogFile = false;
  source.read(dir, source.body);
  EXPECT_EQ(Board().CompsBot.size(), 1u);
  return Board().CompsBot.size() == 1 ? Board().CompsBot[0].get() : nullptr;
}

QStringList FileLines(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
}

QStringList Fields(const QString& record) {
  QStringList fields = record.split(' ', Qt::SkipEmptyParts);
  for (QString& f : fields) f.remove('"');
  return fields;
}

// The body of VD1 as a reader that knows only IDF 3.0 places it: the library outline of the
// placement's package and part number (as seen from the top of the part) turned about its origin
// by the rotation, mirrored in X on the bottom side, then moved to the placement's point.
Drawn PlacedAsIdfSays(const QString& boardFile, const QString& libraryFile) {
  QStringList placement;
  const QStringList board = FileLines(boardFile);
  for (qsizetype i = 0; i + 1 < board.size(); ++i) {
    const QStringList head = Fields(board[i]);
    if (head.size() == 3 && head[2] == "VD1") placement = head + Fields(board[i + 1]);
  }
  if (placement.size() != 9) {
    ADD_FAILURE() << "no placement of VD1";
    return {};
  }
  const double x = placement[3].toDouble(), y = placement[4].toDouble();
  const double turn = placement[6].toDouble() * M_PI / 180;
  const double mirror = placement[7] == "BOTTOM" ? -1 : 1;
  const auto place = [&](double lx, double ly) {
    const double tx = lx * std::cos(turn) - ly * std::sin(turn);
    const double ty = lx * std::sin(turn) + ly * std::cos(turn);
    return QPointF(x + mirror * tx, y + ty);
  };
  Drawn placed;
  const QStringList library = FileLines(libraryFile);
  bool inEntry = false;
  for (qsizetype i = 0; i < library.size(); ++i) {
    const QStringList f = Fields(library[i]);
    if (library[i] == ".ELECTRICAL") {
      const QStringList head = Fields(library.value(i + 1));
      inEntry = head.size() == 4 && head[0] == placement[0] && head[1] == placement[1];
      ++i;
    } else if (library[i].startsWith('.') || library[i].startsWith("PROP ")) {
      inEntry = inEntry && !library[i].startsWith(".END_");
    } else if (inEntry && f.size() == 4) {
      const QPointF p = place(f[1].toDouble(), f[2].toDouble());
      if (f[3].toDouble() == 360) {
        placed.centre = placed.corners.takeLast();
        placed.radius = std::hypot(p.x() - placed.centre.x(), p.y() - placed.centre.y());
      } else if (placed.corners.isEmpty() || !Near(placed.corners.front(), p)) {
        placed.corners << p;  // a closed loop ends on its first point
      }
    }
  }
  return placed;
}

// Whether the two outlines are the same circle, or the same corners.
testing::AssertionResult Same(const char* what, const Drawn& got, const Drawn& want) {
  if (want.radius > 0) {
    if (got.radius > 0 && Near(got.centre, want.centre) &&
        std::abs(got.radius - want.radius) < 1e-3)
      return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << what << ": circle (" << got.centre.x() << ", " << got.centre.y() << ") " << got.radius
           << ", wanted (" << want.centre.x() << ", " << want.centre.y() << ") " << want.radius;
  }
  if (got.radius > 0) return testing::AssertionFailure() << what << ": a circle, wanted corners";
  return Lies(what, got.corners, want);
}

TEST(BottomPartsFromEverySource, WrittenAsIdfAndReadBackTheyStandOnTheirBodies) {
  for (const SourceCase& source : kSources) {
    SCOPED_TRACE(source.name);
    QTemporaryDir root;
    clsComponentPCB* part = ReadBottomPart(source, root.path());
    ASSERT_TRUE(part);
    part->Checked = true;
    const Drawn original = Outline(*part);
    const QString boardFile = root.filePath("OUT.emn"), libraryFile = root.filePath("OUT.emp");
    ASSERT_TRUE(
        WriteIdfPair(Board(), root.path(), "OUT", "OUT.emn", "OUT.emp", IdfWriteOptionsOfLoad(0)));

    EXPECT_TRUE(Same("placed as IDF says", PlacedAsIdfSays(boardFile, libraryFile),
                     DrawnBody(source.stand, source.body)));

    Board().reset();
    Load().SetSourceKind(QStringLiteral("4"));
    ReadIdfPair(boardFile, libraryFile, AllElements(), Board(), LoadContext{});
    ASSERT_EQ(Board().CompsBot.size(), 1u);
    const clsComponentPCB& back = *Board().CompsBot[0];
    EXPECT_EQ(back.RefDes, "VD1");
    EXPECT_EQ(back.IsCircle, source.body == Body::Round);
    EXPECT_TRUE(Same("read back", Outline(back), original));
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
  }
  ResetMcadState();
}

// The marker stands inside the box of the body in the part's own frame, a seventh of the box's
// smaller side in from both edges, in the corner on the side of pad 1: here the lower left one,
// as the body's centre lies up and to the right of pad 1.
TEST(BottomPartsFromEverySource, KeyMarkerLiesInTheBodysCornerAtPadOne) {
  for (const SourceCase& source : kSources) {
    SCOPED_TRACE(source.name);
    QTemporaryDir root;
    clsComponentPCB* part = ReadBottomPart(source, root.path());
    ASSERT_TRUE(part);
    clsComponentPCB& c = *part;
    const double round[4] = {kRoundX - kRadius, kRoundY - kRadius, kRoundX + kRadius,
                             kRoundY + kRadius};
    const double(&box)[4] = source.body == Body::Box     ? kBox
                            : source.body == Body::Round ? round
                                                         : kPadBox;
    const double inset = std::min(box[2] - box[0], box[3] - box[1]) / 7;
    const QPointF want = source.stand(box[0] + inset, box[1] + inset);
    const ComponentPtr key = c.KeyPCB();
    EXPECT_TRUE(Near({key->Xc, key->Yc}, want))
        << "(" << key->Xc << ", " << key->Yc << "), wanted (" << want.x() << ", " << want.y()
        << ")";
    EXPECT_NEAR(key->Radius, inset / 2, 1e-6);
    ASSERT_EQ(c.KeyLAC().size(), 1u);
    EXPECT_TRUE(Near({c.KeyLAC()[0]->Xc, c.KeyLAC()[0]->Yc}, want));
  }
  ResetMcadState();
}

}  // namespace

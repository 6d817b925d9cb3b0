#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <tuple>

#include "common/kicad_idf_reader.h"
#include "common/test_support.h"
#include "common/written_files.h"
#include "ecad/altium/ad_reader.h"
#include "ecad/altium/ad_test_support.h"
#include "ecad/idf/idf_load.h"
#include "ecad/idf/idf_test_print.h"
#include "ecad/idf/idf_test_state.h"
#include "ecad/idf/idf_writer.h"
#include "model/board_model.h"
#include "model/component_pcb.h"
#include "model/entity_array.h"
#include "model/outline_chaining.h"
#include "model/polygon.h"
#include "platform/code_page.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/load_context.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"

namespace {

constexpr double kPi = std::numbers::pi;

// What must survive an export and a read back, taken from the model.
struct Snapshot {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  int lines = 0, arcs = 0, circles = 0;
  std::map<QString, std::array<double, 6>> comps;  // X, Y, angle, side, height, offset
  // The placed outline: the corners of a box, or the centre of a round one (then alone).
  std::map<QString, std::vector<std::array<double, 2>>> placed;
  std::vector<std::array<QString, 2>> holeKinds;  // class and kind, in table order
  std::vector<std::array<double, 3>> holes;       // X, Y, diameter
};

Snapshot Take() {
  Snapshot s;
  const BoardModel& b = Board();
  double lx, ly;
  ProfileExtremity(b.BoardLAC, s.minX, s.minY, s.maxX, s.maxY, lx, ly);
  for (const EntityPtr& e : b.BoardLAC) {
    s.lines += e->IsLine();
    s.arcs += e->IsArc();
    s.circles += e->IsCircle();
  }
  for (const ComponentArray* side : {&b.CompsTop, &b.CompsBot})
    for (const ComponentPtr& c : *side) {
      // By the designator as the files hold it: a letter their code page lacks is "?".
      const QString refDes = DecodeWindows1251(EncodeWindows1251(c->RefDes));
      s.comps[refDes] = {c->Pad1X, c->Pad1Y, c->RotationAng, c->SignSide, c->Height(), c->Offset};
      s.placed[refDes] = c->IsCircle
                             ? std::vector<std::array<double, 2>>{{c->Xc, c->Yc}}
                             : std::vector<std::array<double, 2>>{
                                   {c->X1, c->Y1}, {c->X2, c->Y2}, {c->X3, c->Y3}, {c->X4, c->Y4}};
    }
  const HoleTable* tables[3] = {&b.PinHoles, &b.ViaHoles, &b.MountHoles};
  for (int k = 0; k < 3; ++k) {
    const size_t first = s.holes.size();
    for (const HoleRow& r : *tables[k]) {
      if (r[HoleField::Diameter].isEmpty()) continue;
      s.holeKinds.push_back({QString::number(k), r[HoleField::Kind]});
      s.holes.push_back({StrToDouble(r[HoleField::X]), StrToDouble(r[HoleField::Y]),
                         StrToDouble(r[HoleField::Diameter])});
    }
    // The reader sorts pin holes by owner, in no fixed order among one owner's holes: each
    // class is compared by position.
    std::sort(s.holes.begin() + first, s.holes.end(), [](const auto& p, const auto& q) {
      const double px = std::round(p[0] * 1000), qx = std::round(q[0] * 1000);
      return px != qx ? px < qx : std::round(p[1] * 1000) < std::round(q[1] * 1000);
    });
  }
  return s;
}

// A square board outline of the side (mm) with its lower left corner at the origin.
void SquareOutline(EntityArray& outline, double side) {
  const double corners[5][2] = {{0, 0}, {side, 0}, {side, side}, {0, side}, {0, 0}};
  for (int k = 0; k < 4; ++k)
    AddLineToArray(outline, corners[k][0], corners[k][1], corners[k + 1][0], corners[k + 1][1], 0,
                   0, "", 0, false);
}

// A part of the board placed at (5 + 5 index, 20) on its side (+1 top, -1 bottom), its library
// outline a circle of 1 mm, of the height given.
ComponentPtr RoundPart(BoardModel& b, double side, const QString& refDes, const QString& type,
                       int index, double height = 1) {
  auto comp = std::make_shared<clsComponentPCB>();
  comp->SetIsComp(true);
  comp->SetFromAD(true);
  comp->SignSide = side;
  comp->RefDes = refDes;
  comp->CompType = type;
  comp->CompIndex = index;
  comp->Pad1X = 5 + 5 * index;
  comp->Pad1Y = 20;
  comp->SetHeight(height);
  comp->HeightTotal = height;
  EntityArray outline;
  AddCircleToArray(outline, 0, 0, 1, 0, 0, "", 0);
  comp->SetContourLib(outline);
  (side > 0 ? b.CompsTop : b.CompsBot).push_back(comp);
  return comp;
}

class IdfRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetIdfTestState();
    FillingArrays();
    Load().ElemLoaded.fill(true);
  }
  // A fresh model of an Altium board, to be written in the unit ("MM" or "THOU").
  void StartAltiumBoardIn(const char* unit) {
    SetUp();
    Settings().ExportIdfUnit = unit;
    Load().SetSourceKind("1");
  }
  // Exports the model as pair `index` beside a design file of the given name, the export telling
  // what `told` holds (nothing, as a rule), empties the model and reads the pair back as an IDF
  // load does.
  void ExportAndReload(const QString& designName, int index = 0, const QStringList& told = {}) {
    Export(designName, index);
    ASSERT_EQ(ShownMessages(), told);
    Doubles().messages->shown.clear();
    Reload(designName, index);
  }
  // The export alone (every hole checked, as the tree leaves them after a load).
  void Export(const QString& designName, int index) {
    const QString design = dir_.filePath(designName);
    if (!QFile::exists(design)) QFile(design).open(QIODevice::WriteOnly);
    Load().EcadFilePath = design;
    BoardModel& b = Board();
    b.PinHolesChecked = b.PinHoles;
    b.ViaHolesChecked = b.ViaHoles;
    b.MountHolesChecked = b.MountHoles;
    ExportIdf(index);
  }
  // KiCad's reading of the pair written, and the program's reload of it.
  void Reload(const QString& designName, int index) {
    const QString base = dir_.filePath(QFileInfo(designName).completeBaseName().toUpper());
    const QString boardFile = base + Elements().IdfExtensionPairs[0][index];
    const QString libraryFile = base + Elements().IdfExtensionPairs[1][index];
    ExpectKiCadReadsIdfPair(boardFile, libraryFile);
    Board().reset();
    Load().SetSourceKind("4");
    Load().IdfFiles = {QFileInfo(boardFile).fileName(), boardFile,
                       QFileInfo(libraryFile).fileName(), libraryFile};
    ReadIdfData(nullptr);
  }
  QTemporaryDir dir_;
};

// offsetTop and offsetBottom: the pad thickness the writer adds to the offsets of each side.
void ExpectSame(const Snapshot& a, const Snapshot& b, double tolerance, double offsetTop,
                double offsetBottom) {
  EXPECT_NEAR(a.maxX - a.minX, b.maxX - b.minX, tolerance);
  EXPECT_NEAR(a.maxY - a.minY, b.maxY - b.minY, tolerance);
  EXPECT_EQ(a.lines, b.lines);
  EXPECT_EQ(a.arcs, b.arcs);
  EXPECT_EQ(a.circles, b.circles);
  ASSERT_EQ(a.comps.size(), b.comps.size());
  for (const auto& [refDes, v] : a.comps) {
    SCOPED_TRACE(refDes.toStdString());
    ASSERT_TRUE(b.comps.count(refDes));
    const auto& w = b.comps.at(refDes);
    EXPECT_NEAR(v[0], w[0], tolerance);
    EXPECT_NEAR(v[1], w[1], tolerance);
    // IDF counts a bottom part's rotation as P-CAD does, which an Altium bottom part does not:
    // where it stands is compared there.
    if (v[3] > 0) {
      EXPECT_NEAR(v[2], w[2], 1e-3);  // written to 0.1 degree
    }
    const auto& corners = a.placed.at(refDes);
    ASSERT_EQ(corners.size(), b.placed.at(refDes).size());
    for (const auto& p : corners) {
      const auto& other = b.placed.at(refDes);
      EXPECT_TRUE(std::any_of(
          other.begin(), other.end(),
          [&](const auto& q) { return std::hypot(p[0] - q[0], p[1] - q[1]) < tolerance; }))
          << "(" << p[0] << ", " << p[1] << ")";
    }
    EXPECT_EQ(v[3], w[3]);
    EXPECT_NEAR(v[4], w[4], tolerance);
    EXPECT_NEAR(v[5] + (v[3] > 0 ? offsetTop : offsetBottom), w[5], tolerance);
  }
  EXPECT_EQ(a.holeKinds, b.holeKinds);
  ASSERT_EQ(a.holes.size(), b.holes.size());
  for (size_t k = 0; k < a.holes.size(); ++k)
    for (int f = 0; f < 3; ++f)  // the reader keeps three decimals of a diameter
      EXPECT_NEAR(a.holes[k][f], b.holes[k][f], f == 2 ? 5e-4 : 1e-4) << k;
}

// A line, arc or circle by its shape: a line by its ends, an arc by its centre, radius, ends and
// the middle of its counter-clockwise run from its start angle to its end angle, a circle by its
// centre and radius; with its width. Ends are compared either way round.
struct Shape {
  enum Kind { Line, Arc, Circle } kind = Line;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, xm = 0, ym = 0;
  double xc = 0, yc = 0, r = 0, width = 0;
};

Shape ShapeOf(const clsEntity& e) {
  Shape s;
  s.width = e.LineWidth();
  s.x1 = e.Xs, s.y1 = e.Ys, s.x2 = e.Xe, s.y2 = e.Ye;
  if (e.Rc == 0) return s;
  s.xc = e.Xc, s.yc = e.Yc, s.r = e.Rc;
  s.kind = e.IsCircle() ? Shape::Circle : Shape::Arc;
  const double sweep = std::fmod(std::fmod(e.Ae_rad - e.As_rad, 2 * kPi) + 2 * kPi, 2 * kPi);
  s.x1 = e.Xc + e.Rc * std::cos(e.As_rad), s.y1 = e.Yc + e.Rc * std::sin(e.As_rad);
  s.x2 = e.Xc + e.Rc * std::cos(e.Ae_rad), s.y2 = e.Yc + e.Rc * std::sin(e.Ae_rad);
  s.xm = e.Xc + e.Rc * std::cos(e.As_rad + sweep / 2);
  s.ym = e.Yc + e.Rc * std::sin(e.As_rad + sweep / 2);
  return s;
}

bool SameShape(const Shape& a, const Shape& b, double tol) {
  auto near = [tol](double ax, double ay, double bx, double by) {
    return std::hypot(ax - bx, ay - by) <= tol;
  };
  if (a.kind != b.kind || std::fabs(a.width - b.width) > tol) return false;
  if (a.kind != Shape::Line && (!near(a.xc, a.yc, b.xc, b.yc) || std::fabs(a.r - b.r) > tol))
    return false;
  if (a.kind == Shape::Circle) return true;
  if (a.kind == Shape::Arc && !near(a.xm, a.ym, b.xm, b.ym)) return false;
  return (near(a.x1, a.y1, b.x1, b.y1) && near(a.x2, a.y2, b.x2, b.y2)) ||
         (near(a.x1, a.y1, b.x2, b.y2) && near(a.x2, a.y2, b.x1, b.y1));
}

std::string Describe(const Shape& s) {
  const char* kinds[] = {"line", "arc", "circle"};
  std::ostringstream out;
  out << kinds[s.kind] << " (" << s.x1 << ", " << s.y1 << ") - (" << s.x2 << ", " << s.y2
      << ") centre (" << s.xc << ", " << s.yc << ") r " << s.r << " width " << s.width;
  return out.str();
}

// The shapes of an entity array, texts left out.
std::vector<Shape> ShapesOf(const EntityArray& entities) {
  std::vector<Shape> shapes;
  for (const EntityPtr& e : entities)
    if (e && e->Text.isEmpty()) shapes.push_back(ShapeOf(*e));
  return shapes;
}

// Two arcs about one centre, each ending where the other starts, as one circle: the reader gives
// a circle stroke back as its two halves (which the load's sorting need not leave side by side).
std::vector<Shape> JoinCircleHalves(const std::vector<Shape>& shapes) {
  std::vector<Shape> joined;
  std::vector<bool> used(shapes.size());
  auto same = [](double a, double b) { return std::fabs(a - b) < 1e-9; };
  for (size_t k = 0; k < shapes.size(); ++k) {
    if (used[k]) continue;
    Shape s = shapes[k];
    for (size_t j = k + 1; s.kind == Shape::Arc && j < shapes.size(); ++j) {
      const Shape& o = shapes[j];
      if (!used[j] && o.kind == Shape::Arc && same(s.xc, o.xc) && same(s.yc, o.yc) &&
          same(s.r, o.r) && same(s.width, o.width) && same(s.x1, o.x2) && same(s.y1, o.y2) &&
          same(s.x2, o.x1) && same(s.y2, o.y1)) {
        s.kind = Shape::Circle;
        used[j] = true;
      }
    }
    joined.push_back(s);
  }
  return joined;
}

// The strokes of a track or silkscreen layer as the export writes them: a circle, and an arc
// whose ends its width closes (a dot), are discs or rings; texts are not written.
std::vector<Shape> StrokesWritten(const EntityArray& strokes) {
  std::vector<Shape> shapes;
  for (const EntityPtr& e : strokes) {
    if (!e || !e->Checked || e->IsText()) continue;
    Shape s = ShapeOf(*e);
    const EntityArray outline = IdfStrokeOutline(*e);
    const auto pieces = std::count_if(outline.begin(), outline.end(),
                                      [](const EntityPtr& p) { return p != nullptr; });
    if (s.kind == Shape::Arc && pieces == 1 && outline[0]->IsCircle()) s.kind = Shape::Circle;
    shapes.push_back(s);
  }
  return JoinCircleHalves(shapes);
}

std::vector<Shape> StrokesRead(const EntityArray& strokes) {
  return JoinCircleHalves(ShapesOf(strokes));
}

// Every shape written comes back once, within the tolerance, and nothing else does.
void ExpectShapesComeBack(const std::vector<Shape>& written, const std::vector<Shape>& read,
                          double tol) {
  EXPECT_EQ(written.size(), read.size());
  std::vector<bool> taken(read.size());
  int missing = 0;
  for (const Shape& w : written) {
    size_t k = 0;
    while (k < read.size() && (taken[k] || !SameShape(w, read[k], tol))) ++k;
    if (k < read.size()) {
      taken[k] = true;
    } else if (++missing <= 10) {
      ADD_FAILURE() << "not read back: " << Describe(w);
    }
  }
  EXPECT_EQ(missing, 0);
  int extra = 0;
  for (size_t k = 0; k < read.size(); ++k)
    if (!taken[k] && ++extra <= 10)
      ADD_FAILURE() << "read back, not written: " << Describe(read[k]);
}

TEST_F(IdfRoundTrip, BoardBuiltInTheModelComesBackWhole) {
  // Built directly in the model, as a reader leaves it (millimetres, origin at the outline's
  // lower-left corner), with pads, a via and a track whose layer outlines come back too.
  Load().SetSourceKind("1");
  BoardModel& b = Board();
  Elements().ElemThickness[1][0] = "1.6";
  Elements().ElemThickness[1][1] = "0.035";
  Elements().ElemThickness[1][2] = "0.05";
  double w = 0;
  AddLineToArray(b.BoardLAC, 0, 0, 50, 0, 0, 0, "", 0, false);
  AddArcToArray(b.BoardLAC, 50, 10, 10, 1.5 * kPi, 0, 0, w, "", 0);
  AddLineToArray(b.BoardLAC, 60, 10, 60, 40, 0, 0, "", 0, false);
  AddLineToArray(b.BoardLAC, 60, 40, 0, 40, 0, 0, "", 0, false);
  AddLineToArray(b.BoardLAC, 0, 40, 0, 0, 0, 0, "", 0, false);
  AddLineToArray(b.BoardLAC, 20, 10, 30, 10, 0, 0, "", 1, false);
  AddLineToArray(b.BoardLAC, 30, 10, 30, 20, 0, 0, "", 1, false);
  AddLineToArray(b.BoardLAC, 30, 20, 20, 20, 0, 0, "", 1, false);
  AddLineToArray(b.BoardLAC, 20, 20, 20, 10, 0, 0, "", 1, false);
  AddCircleToArray(b.BoardLAC, 45, 30, 3, 0, 0, "", 0);
  double tol = b.OutlineGap;
  ASSERT_TRUE(ProfilesContinuous(b.BoardLAC, 0, 0, tol));
  b.BoardMaxX = 60;
  b.BoardMaxY = 40;

  AddHole(b, LoadContext(), b.PinHoles, "R1", "PIN", 10, 5, 0.8);
  AddHole(b, LoadContext(), b.PinHoles, "U1", "PIN", 12.54, 5, 0.9);
  AddHole(b, LoadContext(), b.ViaHoles, "Vias", "VIA", 33.3, 7.7, 0.3);
  AddHole(b, LoadContext(), b.MountHoles, "Монтажн. отверстия", "MTG", 5, 35, 3.2);

  auto comp = [](ComponentArray& side, double sign, const QString& refDes, int index, double x,
                 double y, double angle, double height, double offset, bool round) {
    auto c = std::make_shared<clsComponentPCB>();
    c->SetIsComp(true);
    c->SetFromAD(true);
    c->SignSide = sign;
    c->RefDes = refDes;
    c->CompType = "TYPE " + refDes;
    c->CompIndex = index;
    c->Pad1X = x;
    c->Pad1Y = y;
    c->RotationAng = angle;
    c->Offset = offset;
    c->SetHeight(height);
    c->HeightTotal = height;
    EntityArray outline;
    if (round) {
      AddCircleToArray(outline, 0, 0, 2.5, 0, 0, "", 0);
    } else {
      AddLineToArray(outline, -1, -0.5, 1, -0.5, 0, 0, "", 0, false);
      AddLineToArray(outline, 1, -0.5, 1, 0.5, 0, 0, "", 0, false);
      AddLineToArray(outline, 1, 0.5, -1, 0.5, 0, 0, "", 0, false);
      AddLineToArray(outline, -1, 0.5, -1, -0.5, 0, 0, "", 0, false);
    }
    c->SetContourLib(outline);
    // Round, as the reader leaves a part whose library outline is a circle.
    c->IsCircle = round;
    if (round) c->Radius = 2.5;
    side.push_back(c);
    return c;
  };
  comp(b.CompsTop, 1, "R1", 0, 11, 5, kPi / 2, 0.6, 0.2, false);
  comp(b.CompsTop, 1, "C1", 1, 40, 25.5, 0, 11, 0, true);
  comp(b.CompsBot, -1, "U1", 0, 13.27, 5, 1.5 * kPi, 1.75, 0, false);

  AddPad(b, LoadContext(), true, b.CPadsTop, 1, true, false, false, 1.6, 1.6, 10, 5, 0, true, false,
         0.8, "R1", "1", "GND", "", false);
  AddPad(b, LoadContext(), true, b.VPadsTop, 1, true, false, false, 0.6, 0.6, 33.3, 7.7, 0, false,
         true, 0.3, "", "", "", "", false);
  w = 0.25;
  AddLineToArray(b.WiresTop, 10, 5, 33.3, 7.7, 1, w, "GND", 0, false);

  const Snapshot before = Take();
  ExportAndReload("Demo.PcbDoc");
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
  const Snapshot after = Take();
  ExpectSame(before, after, 1e-3, 0.035, 0.05);  // the pad thickness of each side is added
  for (const ComponentPtr& c : Board().CompsTop) {
    if (c->RefDes != "C1") continue;
    EXPECT_TRUE(c->IsCircle);
    EXPECT_DOUBLE_EQ(c->Radius, 2.5);
  }

  // The layer outlines come back as pads, vias and tracks.
  ASSERT_EQ(Board().CPadsTop.size(), 1u);
  EXPECT_EQ(Board().CPadsTop[0]->RefDes, "R1");
  EXPECT_NEAR(Board().CPadsTop[0]->PadHoleDiam, 0.8, 1e-6);
  EXPECT_NEAR(Board().CPadsTop[0]->Radius, 0.8, 1e-6);
  ASSERT_EQ(Board().VPadsTop.size(), 1u);
  EXPECT_NEAR(Board().VPadsTop[0]->PadHoleDiam, 0.3, 1e-6);
  ASSERT_EQ(Board().WiresTop.size(), 1u);
  EXPECT_NEAR(Board().WiresTop[0]->Xe, 33.3, 1e-6);
  EXPECT_NEAR(Board().WiresTop[0]->LineWidth(), 0.25, 1e-9);
  EXPECT_EQ(Board().WiresTop[0]->NetName(), "GND");
}

TEST_F(IdfRoundTrip, DemoAltiumBoardComesBackWhole) {
  const QString demo = QStringLiteral(VELMORA_EXAMPLES) + "/demo_board.PcbDoc";
  ASSERT_TRUE(QFile::exists(demo));
  // The design file is copied beside the files the export writes.
  const QString design = dir_.filePath("demo_board.PcbDoc");
  ASSERT_TRUE(QFile::copy(demo, design));
  Load().SetSourceKind("1");
  Load().AdFilePaths[0] = design;
  Elements().ElemThickness[1][0] = "1.6";
  Elements().ElemThickness[1][1] = "0.035";
  Elements().ElemThickness[1][2] = "0.035";
  ReadADData(0, nullptr);
  ASSERT_TRUE(Doubles().messages->shown.isEmpty());
  ASSERT_FALSE(Board().CompsTop.empty());
  Snapshot before = Take();
  // IDF knows the hole types PIN, VIA, MTG, TOOL and Other; the reader files every free hole as
  // a mounting hole "MTG".
  for (auto& k : before.holeKinds)
    if (k[0] == "2") k[1] = "MTG";
  const BoardModel& b = Board();
  const size_t pads[4] = {b.CPadsTop.size(), b.CPadsBot.size(), b.VPadsTop.size(),
                          b.VPadsBot.size()};
  const size_t tracks[2] = {b.WiresTop.size(), b.WiresBot.size()};
  ExportAndReload("demo_board.PcbDoc");
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
  ExpectSame(before, Take(), 1e-3, 0.035, 0.035);
  // The copper comes back through the layer outlines.
  EXPECT_EQ(b.CPadsTop.size(), pads[0]);
  EXPECT_EQ(b.CPadsBot.size(), pads[1]);
  EXPECT_EQ(b.VPadsTop.size(), pads[2]);
  EXPECT_EQ(b.VPadsBot.size(), pads[3]);
  EXPECT_EQ(b.WiresTop.size(), tracks[0]);
  EXPECT_EQ(b.WiresBot.size(), tracks[1]);
}

// A loop as written: per record X, Y and the included angle in degrees.
using WrittenLoop = std::vector<std::array<double, 3>>;

// The loops of every outline section (board outline, other outline, library entry) of a written
// IDF file, one list of loops per section, in file order.
std::vector<std::vector<WrittenLoop>> OutlineSections(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  std::vector<std::vector<WrittenLoop>> sections;
  bool inside = false, headRecord = false;
  QString label;
  for (const QString& line : QString::fromLatin1(file.readAll()).split("\r\n")) {
    const QString keyword = line.section(' ', 0, 0);
    if (keyword == ".BOARD_OUTLINE" || keyword == ".OTHER_OUTLINE" || keyword == ".ELECTRICAL") {
      sections.emplace_back();
      inside = headRecord = true;  // the thickness, identifier or package record comes first
      label.clear();
    } else if (line.startsWith(".END_")) {
      inside = false;
    } else if (inside && headRecord) {
      headRecord = false;
    } else if (inside && !line.startsWith("PROP ")) {
      const QStringList f = line.split(' ');
      EXPECT_EQ(f.size(), 4) << line.toStdString();
      if (f.size() != 4) continue;
      if (f[0] != label) sections.back().emplace_back();
      label = f[0];
      sections.back().back().push_back({f[1].toDouble(), f[2].toDouble(), f[3].toDouble()});
    }
  }
  return sections;
}

// The area a written loop encloses, positive when it runs counter-clockwise: its polygon plus,
// for every arc, the circular segment between the arc and its chord (radius from the chord and
// the included angle).
double LoopArea(const WrittenLoop& loop) {
  double area = 0;
  for (size_t k = 1; k < loop.size(); ++k) {
    const auto& a = loop[k - 1];
    const auto& b = loop[k];
    area += (a[0] * b[1] - b[0] * a[1]) / 2;
    const double sweep = std::fabs(b[2]) * kPi / 180;
    if (sweep == 0) continue;
    const double chord = std::hypot(b[0] - a[0], b[1] - a[1]);
    const double r = chord / (2 * std::sin(sweep / 2));
    area += (b[2] > 0 ? 1 : -1) * r * r / 2 * (sweep - std::sin(sweep));
  }
  return area;
}

// Every loop of the pair written for `design`: closed, the first of each section running
// counter-clockwise and every further one clockwise; circles (a centre and a 360-degree point)
// have no sense. Returns the number of cut-outs seen.
int ExpectIdfLoopSenses(const QString& boardFile, const QString& libraryFile) {
  int cutOuts = 0;
  for (const QString& path : {boardFile, libraryFile}) {
    SCOPED_TRACE(path.toStdString());
    const auto sections = OutlineSections(path);
    if (path == boardFile) {
      EXPECT_FALSE(sections.empty());  // a library may have no entry
    }
    for (size_t s = 0; s < sections.size(); ++s) {
      for (size_t k = 0; k < sections[s].size(); ++k) {
        const WrittenLoop& loop = sections[s][k];
        SCOPED_TRACE(testing::Message() << "section " << s << ", loop " << k);
        if (loop.size() == 2 && loop[1][2] == 360) continue;
        EXPECT_GE(loop.size(), 3u);
        if (loop.size() < 3) continue;
        EXPECT_NEAR(loop.front()[0], loop.back()[0], 1e-4);
        EXPECT_NEAR(loop.front()[1], loop.back()[1], 1e-4);
        if (k == 0) {
          EXPECT_GT(LoopArea(loop), 0);
        } else {
          EXPECT_LT(LoopArea(loop), 0);
          ++cutOuts;
        }
      }
    }
  }
  return cutOuts;
}

TEST_F(IdfRoundTrip, EveryWrittenLoopRunsTheWayIdfWants) {
  // The demo board (counter-clockwise outline, square cut-out, clockwise library rectangles,
  // copper with holes), the hand-written IDF board (a counter-clockwise cut-out with an arc and a
  // circle) and an Altium board whose Board record runs clockwise round a counter-clockwise
  // cut-out.
  const struct {
    QString source;
    QString kind;
  } boards[] = {
      {QStringLiteral(VELMORA_EXAMPLES) + "/demo_board.PcbDoc", "1"},
      {TestDataDir() + "/idf/hand.emn", "4"},
      {TestDataDir() + "/altium/clockwise_board.PcbDoc", "1"},
  };
  for (const auto& board : boards) {
    SCOPED_TRACE(board.source.toStdString());
    SetUp();
    Elements().ElemThickness[1][0] = "1.6";
    Load().SetSourceKind(board.kind);
    if (board.kind == "1") {
      Load().AdFilePaths[0] = board.source;
      ReadADData(0, nullptr);
    } else {
      const QString library = QString(board.source).replace(".emn", ".emp");
      Load().IdfFiles = {"hand.emn", board.source, "hand.emp", library};
      ReadIdfData(nullptr);
    }
    ASSERT_FALSE(Board().BoardLAC.empty());
    const EntityArray outline = Board().BoardLAC;
    std::vector<std::array<double, 4>> ends;
    for (const EntityPtr& e : outline) ends.push_back({e->Xs, e->Ys, e->Xe, e->Ye});
    Doubles().messages->shown.clear();
    const QString design = dir_.filePath("board.PcbDoc");
    QFile(design).open(QIODevice::WriteOnly);
    Load().EcadFilePath = design;
    ExportIdf(0);
    EXPECT_TRUE(Doubles().messages->shown.isEmpty());
    EXPECT_GE(ExpectIdfLoopSenses(dir_.filePath("BOARD.emn"), dir_.filePath("BOARD.emp")), 1);
    // The model keeps its own sense.
    for (size_t k = 0; k < outline.size(); ++k)
      EXPECT_EQ(ends[k], (std::array<double, 4>{outline[k]->Xs, outline[k]->Ys, outline[k]->Xe,
                                                outline[k]->Ye}));
  }
  // The pair shipped in examples, as a user first loads it into another program.
  EXPECT_GE(ExpectIdfLoopSenses(QStringLiteral(VELMORA_EXAMPLES "/demo_board_idf.emn"),
                                QStringLiteral(VELMORA_EXAMPLES "/demo_board_idf.emp")),
            1);
}

// The outline sections of a written IDF file as they stand: the section's keyword line and its
// loops, each a list of point records split into their four fields.
struct WrittenSection {
  QString keyword;
  std::vector<std::vector<QStringList>> loops;
};

std::vector<WrittenSection> WrittenSections(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  std::vector<WrittenSection> sections;
  bool inside = false;
  for (const QString& line : QString::fromLatin1(file.readAll()).split("\r\n")) {
    const QString keyword = line.section(' ', 0, 0);
    if (keyword == ".BOARD_OUTLINE" || keyword == ".OTHER_OUTLINE") {
      sections.push_back({});
      inside = true;
    } else if (line.startsWith(".END_")) {
      inside = false;
    } else if (inside && sections.back().keyword.isEmpty()) {
      sections.back().keyword = line;  // the thickness or the identifier record
    } else if (inside) {
      const QStringList f = line.split(' ');
      auto& loops = sections.back().loops;
      if (loops.empty() || loops.back().back()[0] != f[0]) loops.emplace_back();
      loops.back().push_back(f);
    }
  }
  return sections;
}

// Whether the step of a written loop from `from` to `to` (records, millimetres) runs along one of
// the entities from one of its ends to the other: a line between the same two points, or an arc
// with the same ends, centre and radius that passes through the step's own middle.
bool RunsAlongOneOf(const QStringList& from, const QStringList& to, const EntityArray& entities) {
  const double tol = 1e-3;
  const double ax = from[1].toDouble(), ay = from[2].toDouble();
  const double bx = to[1].toDouble(), by = to[2].toDouble();
  const double angle = to[3].toDouble() * kPi / 180;
  auto near = [&](double px, double py, double qx, double qy) {
    return std::hypot(px - qx, py - qy) < tol;
  };
  for (const EntityPtr& e : entities) {
    const bool sameEnds = (near(ax, ay, e->Xs, e->Ys) && near(bx, by, e->Xe, e->Ye)) ||
                          (near(ax, ay, e->Xe, e->Ye) && near(bx, by, e->Xs, e->Ys));
    if (!sameEnds) continue;
    if (angle == 0) {
      if (e->IsLine()) return true;
      continue;
    }
    if (!e->IsArc()) continue;
    // The centre lies on the chord's perpendicular bisector, to the left for a counter-clockwise
    // sweep of less than half a turn.
    const double half = std::hypot(bx - ax, by - ay) / 2;
    const double nx = -(by - ay) / (2 * half), ny = (bx - ax) / (2 * half);
    const double offset = half / std::tan(angle / 2);
    const double cx = (ax + bx) / 2 + nx * offset, cy = (ay + by) / 2 + ny * offset;
    const double r = half / std::fabs(std::sin(angle / 2));
    if (!near(cx, cy, e->Xc, e->Yc) || std::fabs(r - e->Rc) > tol) continue;
    // The step's middle on the entity's counter-clockwise run from its start to its end angle.
    const double middle = std::atan2(ay - cy, ax - cx) + angle / 2;
    const double turn = 2 * kPi;
    const double along = std::fmod(std::fmod(middle - e->As_rad, turn) + turn, turn);
    const double sweep = std::fmod(std::fmod(e->Ae_rad - e->As_rad, turn) + turn, turn);
    if (along < sweep) return true;
  }
  return false;
}

TEST_F(IdfRoundTrip, RegionsWithArcsAreWrittenAsClosedPathsInOrder) {
  // An Altium board whose copper regions have arcs stored against the loop: a teardrop (its
  // concave arcs met at their end angles, its pad arc given by a radius of fewer digits than its
  // vertices, so that the arc's computed end misses the loop's first point) and a bottom pour
  // listed clockwise round a rounded corner, with a hole; a board cut-out listed
  // counter-clockwise; a via of "HOLESIZE=12" beside "DIAMETER=24mil".
  Load().SetSourceKind("1");
  Load().AdFilePaths[0] = TestDataDir() + "/altium/region_arcs.PcbDoc";
  Elements().ElemThickness[1][0] = "1.6";
  ReadADData(0, nullptr);
  ASSERT_TRUE(Doubles().messages->shown.isEmpty());
  const BoardModel& b = Board();
  ASSERT_EQ(b.PoursTop.size(), 1u);
  ASSERT_EQ(b.PoursBot.size(), 1u);
  const EntityArray outline = b.BoardLAC;
  const EntityArray teardrop = b.PoursTop[0]->PolyLAC();
  const EntityArray pour = b.PoursBot[0]->PolyLAC();
  const Snapshot before = Take();
  ASSERT_EQ(before.holes.size(), 1u);
  EXPECT_NEAR(before.holes[0][2], 0.3048, 1e-9);

  ExportAndReload("regions.PcbDoc");
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
  const QString boardFile = dir_.filePath("REGIONS.emn");
  EXPECT_EQ(ExpectIdfLoopSenses(boardFile, dir_.filePath("REGIONS.emp")), 2);  // cut-out, hole

  int checked = 0;
  for (const WrittenSection& section : WrittenSections(boardFile)) {
    SCOPED_TRACE(section.keyword.toStdString());
    for (const auto& loop : section.loops) {
      ASSERT_GE(loop.size(), 2u);
      if (loop[1][3] == "360.0") continue;  // a circle
      // Closed to the written digits.
      EXPECT_EQ(loop.front().mid(1, 2).join(' ').toStdString(),
                loop.back().mid(1, 2).join(' ').toStdString());
    }
    const EntityArray* model = section.keyword == "1.6"            ? &outline
                               : section.keyword.startsWith("TPR") ? &teardrop
                               : section.keyword.startsWith("BPR") ? &pour
                                                                   : nullptr;
    if (!model) continue;
    // One path: every step runs along an entity of the model from one end to the other.
    for (const auto& loop : section.loops)
      for (size_t k = 1; k < loop.size(); ++k, ++checked)
        EXPECT_TRUE(RunsAlongOneOf(loop[k - 1], loop[k], *model))
            << loop[k - 1].join(' ').toStdString() << " -> " << loop[k].join(' ').toStdString();
  }
  EXPECT_EQ(checked, 8 + 4 + 6 + 5 + 4);  // outline and cut-out, teardrop, pour and its hole

  // The same holes with their diameters, and both copper regions, come back.
  ExpectSame(before, Take(), 1e-3, 0, 0);
  EXPECT_EQ(Board().PoursTop.size(), 1u);
  EXPECT_EQ(Board().PoursBot.size(), 1u);
}

TEST_F(IdfRoundTrip, EveryTrackWrittenComesBackAndNoOtherIsWritten) {
  // Tracks of 0.04 mil (0.001016 mm) at every 7.5 degrees: their slot outlines have sides about
  // as long as the shortest line the reader keeps, some of which read back shorter. A track is
  // written only as a whole outline that comes back, in MM and in THOU: one whose sides would
  // read back too short is written as a strip just long enough to keep them; a track of 10 mil
  // as it is.
  for (const char* unit : {"MM", "THOU"}) {
    SCOPED_TRACE(unit);
    StartAltiumBoardIn(unit);
    BoardModel& b = Board();
    AddLineToArray(b.BoardLAC, 0, 0, 20, 0, 0, 0, "", 0, false);
    AddLineToArray(b.BoardLAC, 20, 0, 20, 20, 0, 0, "", 0, false);
    AddLineToArray(b.BoardLAC, 20, 20, 0, 20, 0, 0, "", 0, false);
    AddLineToArray(b.BoardLAC, 0, 20, 0, 0, 0, 0, "", 0, false);
    const double length = 0.04 * 0.0254;
    for (int k = 0; k < 24; ++k) {
      const double a = k * 7.5 * kPi / 180;
      auto track = std::make_shared<clsEntity>();
      track->SignSide = 1;
      track->SetLineWidth(0.254);
      track->Xs = 5 + 0.6 * (k % 6) + 0.000037 * k;
      track->Ys = 5 + 0.6 * (k / 6);
      track->Xe = track->Xs + length * std::cos(a);
      track->Ye = track->Ys + length * std::sin(a);
      b.WiresTop.push_back(track);
    }
    double w = 0.254;
    AddLineToArray(b.WiresTop, 10, 15, 10.254, 15, 1, w, "", 0, false);

    ExportAndReload("tracks.PcbDoc");
    EXPECT_TRUE(Doubles().messages->shown.isEmpty());
    int written = 0;
    for (const WrittenSection& section : WrittenSections(dir_.filePath("TRACKS.emn")))
      written += section.keyword.startsWith("TWR");
    EXPECT_EQ(static_cast<int>(Board().WiresTop.size()), written);
    EXPECT_EQ(written, 25);  // the long track and every short one
    const auto longTrack =
        std::find_if(Board().WiresTop.begin(), Board().WiresTop.end(),
                     [](const EntityPtr& e) { return std::fabs(e->Xs - 10) < 1e-3; });
    EXPECT_NE(longTrack, Board().WiresTop.end());
  }
}

TEST_F(IdfRoundTrip, ATrackOfAlmostNoLengthIsWrittenAndComesBack) {
  // Tracks 0.18 mm wide as real boards have them for dots: 0.0004 mm long, and with both ends on
  // one point. Each is written as a short strip of its width where it lies and read back so, in
  // MM and in THOU; nothing is left out of the file.
  for (const char* unit : {"MM", "THOU"}) {
    SCOPED_TRACE(unit);
    StartAltiumBoardIn(unit);
    BoardModel& b = Board();
    SquareOutline(b.BoardLAC, 20);
    const double dots[2][4] = {{5, 5, 5.0004, 5.0001}, {8, 9, 8, 9}};
    for (const auto& d : dots) {
      auto track = std::make_shared<clsEntity>();
      track->SignSide = 1;
      track->SetLineWidth(0.18);
      track->EndStyle = clsEntity::END_ROUND;
      track->Xs = d[0], track->Ys = d[1], track->Xe = d[2], track->Ye = d[3];
      b.WiresTop.push_back(track);
    }

    ExportAndReload("dots.PcbDoc");
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
    ASSERT_EQ(Board().WiresTop.size(), 2u);
    for (const auto& d : dots) {
      const double x = (d[0] + d[2]) / 2, y = (d[1] + d[3]) / 2;
      const auto near =
          std::find_if(Board().WiresTop.begin(), Board().WiresTop.end(), [&](const EntityPtr& e) {
            return std::hypot((e->Xs + e->Xe) / 2 - x, (e->Ys + e->Ye) / 2 - y) < 1e-3;
          });
      ASSERT_NE(near, Board().WiresTop.end()) << x << " " << y;
      const clsEntity& e = **near;
      EXPECT_NEAR(e.LineWidth(), 0.18, 1e-9);
      EXPECT_LT(std::hypot(e.Xe - e.Xs, e.Ye - e.Ys), 0.003);
    }
  }
}

TEST_F(IdfRoundTrip, AnArcOfAlmostAWholeTurnComesBackAsAnArc) {
  // Arcs of 359.97 degrees, whose sweep the file's one decimal gives as 360.0: a cut-out made of
  // one and its chord (0.0026 mm), and a silkscreen arc. Neither may come back as a circle about
  // its start, in MM or in THOU.
  const double gap = 0.03 * kPi / 180;
  for (const char* unit : {"MM", "THOU"}) {
    SCOPED_TRACE(unit);
    StartAltiumBoardIn(unit);
    BoardModel& b = Board();
    SquareOutline(b.BoardLAC, 40);
    double w = 0;
    AddArcToArray(b.BoardLAC, 20, 20, 5, gap / 2, 2 * kPi - gap / 2, 0, w, "", 1);
    const clsEntity& arc = *b.BoardLAC.back();
    AddLineToArray(b.BoardLAC, arc.Xe, arc.Ye, arc.Xs, arc.Ys, 0, 0, "", 1, false);
    w = 0.2;
    AddArcToArray(b.SilkTop, 10, 30, 3, kPi / 2, kPi / 2 - gap, 1, w, "", 0);

    ExportAndReload("arcs.PcbDoc");
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
    double tol = b.OutlineGap;
    EXPECT_TRUE(ProfilesContinuous(b.BoardLAC, 0, 0, tol));
    // The cut-out spans its circle, and nothing of it is a circle.
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    int circles = 0;
    for (const EntityPtr& e : b.BoardLAC) {
      circles += e->IsCircle();
      if (e->LoopNumber != 1) continue;
      double x0, y0, x1, y1;
      e->BoundRect(x0, y0, x1, y1);
      minX = std::min(minX, x0), minY = std::min(minY, y0);
      maxX = std::max(maxX, x1), maxY = std::max(maxY, y1);
    }
    EXPECT_EQ(circles, 0);
    EXPECT_NEAR(minX, 15, 1e-3);
    EXPECT_NEAR(maxX, 25, 1e-3);
    EXPECT_NEAR(minY, 15, 1e-3);
    EXPECT_NEAR(maxY, 25, 1e-3);
    ASSERT_EQ(b.SilkTop.size(), 1u);
    const clsEntity& silk = *b.SilkTop[0];
    EXPECT_TRUE(silk.IsArc());
    EXPECT_NEAR(silk.Xc, 10, 1e-3);
    EXPECT_NEAR(silk.Yc, 30, 1e-3);
    EXPECT_NEAR(silk.Rc, 3, 1e-3);
    EXPECT_NEAR(silk.LineWidth(), 0.2, 1e-9);
    EXPECT_NEAR(silk.LenghtDbl(), 3 * (2 * kPi - gap), 1e-3);
  }
}

TEST_F(IdfRoundTrip, LongPadNamesKeepTheRotationAndSizeTheyCarry) {
  // Names that made the pad identifier longer than a name may be: its rotation was cut to "18",
  // or left out (the pad was dropped), and a net was cut short. 2 x 1 mm pads.
  const struct {
    const char* refDes;
    const char* pin;
    double degrees;
    const char* net;
  } pads[] = {
      {"CONNECTOR_POWER_M1", "A1", 180, ""},
      {"CONNECTOR_POWER_MAIN1", "A1", 90, ""},
      {"U1", "3", 45, "VERY_LONG_NET_NAME_XYZ"},
  };
  Load().SetSourceKind("1");
  BoardModel& b = Board();
  SquareOutline(b.BoardLAC, 40);
  double x = 10;
  for (const auto& p : pads)
    AddPad(b, LoadContext(), true, b.CPadsTop, 1, false, false, false, 2, 1, x += 5, 20,
           p.degrees * kPi / 180, true, false, 0, p.refDes, p.pin, p.net, "", false);

  ExportAndReload("pads.PcbDoc");
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
  ASSERT_EQ(Board().CPadsTop.size(), std::size(pads));
  for (size_t k = 0; k < std::size(pads); ++k) {
    SCOPED_TRACE(pads[k].refDes);
    const auto read =
        std::find_if(Board().CPadsTop.begin(), Board().CPadsTop.end(),
                     [&](const ComponentPtr& p) { return p->RefDes == pads[k].refDes; });
    ASSERT_NE(read, Board().CPadsTop.end());
    const clsComponentPCB& pad = **read;
    EXPECT_EQ(pad.PinNumber, pads[k].pin);
    EXPECT_EQ(pad.NetName, pads[k].net);
    EXPECT_NEAR(pad.RotationAng, pads[k].degrees * kPi / 180, 1e-9);
    EXPECT_NEAR(pad.PadLenX0, 2, 1e-3);
    EXPECT_NEAR(pad.PadLenY0, 1, 1e-3);
    EXPECT_NEAR(pad.Xc, 15 + 5.0 * k, 1e-4);
  }
}

TEST_F(IdfRoundTrip, PadNamesWithDashesReadBackAsWritten) {
  // A dash at the edge of a name, or three in a row, ran into the "---" between the fields of the
  // pad's identifier: pin "-" came back empty at -90 degrees, designator "Q---1" as "Q" with pin
  // "1" and a rotation and size of other fields. 2 x 1 mm pads. Names that never did keep the
  // identifier they always had.
  const struct {
    const char* refDes;
    const char* pin;
    double degrees;
    const char* net;
    const char* fields;  // as written when it is as before
  } pads[] = {
      {"BT1", "-", 90, "", nullptr},
      {"Q---1", "1", 45, "", nullptr},
      {"R-", "2-", -90, "-5V", nullptr},
      {"-D1", "--", 0, "A---B", nullptr},
      {"U-1", "A-1", 180, "VCC-", "---U-1---A-1---180---VCC-"},
  };
  Load().SetSourceKind("1");
  BoardModel& b = Board();
  SquareOutline(b.BoardLAC, 40);
  double x = 5;
  for (const auto& p : pads)
    AddPad(b, LoadContext(), true, b.CPadsTop, 1, false, false, false, 2, 1, x += 5, 20,
           p.degrees * kPi / 180, true, false, 0, p.refDes, p.pin, p.net, "", false);

  ExportAndReload("pads.PcbDoc");
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
  QStringList identifiers;
  for (const WrittenSection& section : WrittenSections(dir_.filePath("PADS.emn")))
    if (section.keyword.startsWith("TCP")) identifiers << section.keyword.section(' ', 0, 0);
  ASSERT_EQ(identifiers.size(), static_cast<qsizetype>(std::size(pads)));
  ASSERT_EQ(Board().CPadsTop.size(), std::size(pads));
  for (size_t k = 0; k < std::size(pads); ++k) {
    SCOPED_TRACE(pads[k].refDes);
    if (pads[k].fields) {
      EXPECT_TRUE(identifiers[k].endsWith(pads[k].fields)) << identifiers[k].toStdString();
    }
    const auto read =
        std::find_if(Board().CPadsTop.begin(), Board().CPadsTop.end(),
                     [&](const ComponentPtr& p) { return std::fabs(p->Xc - 10 - 5.0 * k) < 1e-4; });
    ASSERT_NE(read, Board().CPadsTop.end());
    const clsComponentPCB& pad = **read;
    EXPECT_EQ(pad.RefDes, pads[k].refDes);
    EXPECT_EQ(pad.PinNumber, pads[k].pin);
    EXPECT_EQ(pad.NetName, pads[k].net);
    EXPECT_NEAR(pad.RotationAng, pads[k].degrees * kPi / 180, 1e-9);
    EXPECT_NEAR(pad.PadLenX0, 2, 1e-3);
    EXPECT_NEAR(pad.PadLenY0, 1, 1e-3);
  }
}

TEST_F(IdfRoundTrip, LoopsOpenWithinTheChainingToleranceAreWrittenClosed) {
  // A board outline and a pour whose last side stops 0.0015 mm short of the first point, as the
  // arcs of real Altium regions do: another program refuses an open loop, and the whole board
  // with it. Each ends on its first point's own digits, in MM and in THOU.
  for (const char* unit : {"MM", "THOU"}) {
    SCOPED_TRACE(unit);
    StartAltiumBoardIn(unit);
    BoardModel& b = Board();
    auto path = [](EntityArray& a, std::initializer_list<std::array<double, 2>> points) {
      for (auto p = points.begin(); p + 1 != points.end(); ++p)
        AddLineToArray(a, (*p)[0], (*p)[1], (*(p + 1))[0], (*(p + 1))[1], 0, 0, "", 0, false);
    };
    path(b.BoardLAC, {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0.0009, 0.0012}});
    EntityArray pour;
    path(pour, {{10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10.0015}});
    AddPolygon(b.PoursTop, pour, 1, 0, "GND", false);

    ExportAndReload("open.PcbDoc");
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
    QStringList open;
    for (const WrittenSection& section : WrittenSections(dir_.filePath("OPEN.emn"))) {
      ASSERT_EQ(section.loops.size(), 1u) << section.keyword.toStdString();
      const auto& loop = section.loops[0];
      if (loop.front().mid(1, 2) != loop.back().mid(1, 2)) open << section.keyword.left(3);
    }
    EXPECT_TRUE(open.isEmpty()) << open.join(' ').toStdString();
    // Read back, the pour's contour is closed.
    ASSERT_EQ(Board().PoursTop.size(), 1u);
    const EntityArray contour = Board().PoursTop[0]->PolyLAC();
    EXPECT_NEAR(contour.front()->Xs, contour.back()->Xe, 1e-9);
    EXPECT_NEAR(contour.front()->Ys, contour.back()->Ye, 1e-9);
  }
}

TEST_F(IdfRoundTrip, APolygonThatDoesNotCloseIsLeftOutAndNamedAndTheBoardStaysReadable) {
  // A polygon open far wider than its sides could bridge (a U): as an outline it has no inside,
  // and another program refuses the whole board for an open loop. It is left out of the file and
  // named; the pour beside it and the board are written and read back.
  StartAltiumBoardIn("MM");
  BoardModel& b = Board();
  SquareOutline(b.BoardLAC, 40);
  EntityArray pour, u;
  SquareOutline(pour, 10);
  AddLineToArray(u, 25, 35, 25, 25, 0, 0, "", 0, false);
  AddLineToArray(u, 25, 25, 35, 25, 0, 0, "", 0, false);
  AddLineToArray(u, 35, 25, 35, 35, 0, 0, "", 0, false);
  AddPolygon(b.PoursTop, pour, 1, 0, "GND", false);
  AddPolygon(b.PolysTop, u, 1, 0, "", false);
  const QString polygon = b.PolysTop[0]->ItemId;
  const QString design = dir_.filePath("u.PcbDoc");
  QFile(design).open(QIODevice::WriteOnly);
  Load().EcadFilePath = design;
  ExportIdf(0);
  EXPECT_EQ(ShownMessages(), QStringList{MessageText(QString::fromUtf16(kIdfRefusedItemsMessage) +
                                                     "\r\nПолигон id " + polygon)});
  QStringList sections;
  for (const WrittenSection& section : WrittenSections(dir_.filePath("U.emn")))
    sections << section.keyword.left(3);
  EXPECT_FALSE(sections.contains("TPL")) << sections.join(' ').toStdString();
  EXPECT_TRUE(sections.contains("TPR")) << sections.join(' ').toStdString();
  ExpectKiCadReadsIdf(dir_.filePath("U.emn"));
}

TEST_F(IdfRoundTrip, APolygonWhosePiecesDoNotMeetOrEncloseNothingIsLeftOutAndNamed) {
  // A pour whose top side a load skipped: its pieces were written as one path, the left side
  // from the far end of the right one, and the pour came back a triangle. A mask window drawn out
  // and back along one line encloses nothing. Both are left out and named; the pour beside them
  // and the board are written and read back.
  StartAltiumBoardIn("MM");
  BoardModel& b = Board();
  SquareOutline(b.BoardLAC, 40);
  EntityArray pour, broken, flat;
  SquareOutline(pour, 5);
  AddLineToArray(broken, 10, 10, 20, 10, 0, 0, "", 0, false);
  AddLineToArray(broken, 20, 10, 20, 20, 0, 0, "", 0, false);
  AddLineToArray(broken, 10, 20, 10, 10, 0, 0, "", 0, false);
  AddLineToArray(flat, 25, 5, 35, 5, 0, 0, "", 0, false);
  AddLineToArray(flat, 35, 5, 25, 5, 0, 0, "", 0, false);
  AddPolygon(b.PoursTop, pour, 1, 0, "GND", false);
  AddPolygon(b.PoursTop, broken, 1, 0, "GND", false);
  AddPolygon(b.MasksTop, flat, 1, 0, "", false);
  const QString brokenId = b.PoursTop[1]->ItemId, flatId = b.MasksTop[0]->ItemId;
  ExportAndReload("pieces.PcbDoc", 0,
                  {MessageText(QString::fromUtf16(kIdfRefusedItemsMessage) + "\r\nЗаливка id " +
                               brokenId + "\r\nМаска id " + flatId)});
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
  ASSERT_EQ(b.PoursTop.size(), 1u);
  EXPECT_TRUE(b.MasksTop.empty());
}

TEST_F(IdfRoundTrip, EachLoopOfAPourIsClosedOnItsOwnMeasure) {
  // A pour whose outline stops 0.0012 mm short of its first point, beside a cut-out that is
  // nearly closed (0.0005 mm) and has a side of 0.0011 mm: as real regions have them. Taken over
  // the whole contour the chaining tolerance falls to 0.00079 mm, below the outline's gap; the
  // outline measured on its own is closed all the same, and so is the cut-out. So is a second
  // pour of one loop open by 0.0018 mm whose own side of 0.0015 mm keeps its tolerance at
  // 0.001485 mm: a gap that small against a loop 25 mm across is no opening.
  for (const char* unit : {"MM", "THOU"}) {
    SCOPED_TRACE(unit);
    StartAltiumBoardIn(unit);
    BoardModel& b = Board();
    auto path = [](EntityArray& a, int loop, std::initializer_list<std::array<double, 2>> points) {
      for (auto p = points.begin(); p + 1 != points.end(); ++p)
        AddLineToArray(a, (*p)[0], (*p)[1], (*(p + 1))[0], (*(p + 1))[1], 0, 0, "", loop, false);
    };
    path(b.BoardLAC, 0, {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}});
    EntityArray pour;
    path(pour, 0, {{5, 5}, {30, 5}, {30, 30}, {5, 30}, {5, 5.0012}});
    path(pour, 1, {{10, 10}, {10, 20}, {20, 20}, {20.0011, 20}, {20.0011, 10}, {10.0005, 10}});
    ASSERT_NEAR(ProfileTolerance(pour), 0.00079, 0.000005);
    AddPolygon(b.PoursTop, pour, 1, 0, "GND", false);
    EntityArray single;
    path(single, 0, {{5, 5}, {30, 5}, {30, 30}, {29.9985, 30}, {5, 30}, {5, 5.0018}});
    ASSERT_NEAR(ProfileTolerance(single), 0.001485, 1e-9);
    AddPolygon(b.PoursTop, single, 1, 0, "GND", false);

    ExportAndReload("loops.PcbDoc");
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
    int loops = 0;
    for (const WrittenSection& section : WrittenSections(dir_.filePath("LOOPS.emn"))) {
      if (!section.keyword.startsWith("TPR")) continue;
      for (const auto& loop : section.loops) {
        ++loops;
        EXPECT_EQ(loop.front().mid(1, 2), loop.back().mid(1, 2))
            << loop.front().join(' ').toStdString();
      }
    }
    EXPECT_EQ(loops, 3);
  }
}

TEST_F(IdfRoundTrip, StrokesOfEveryShapeComeBackAsTheyWereWritten) {
  // Strokes whose outlines the export writes as a disc (one circle) or a sector (three pieces)
  // beside a ring and strips: a silkscreen dot of radius 0.15 mm and width 0.2999 mm as a circle
  // and as a near-full arc (it came back with radius 0.45 mm), and short arcs whose width leaves
  // no hole (they were not read back at all). Each comes back with its shape within a
  // micrometre, in MM and in THOU; in MM their widths are written rounded up to their diameters.
  // So do strokes of no width.
  const struct {
    double xc, yc, r, from, to, width;  // degrees; from == to for a circle
  } arcs[] = {
      {5, 5, 0.15, 0, 0, 0.2999},       // a dot drawn as a circle
      {5, 7, 0.15, 0, 359.9, 0.2999},   // a dot drawn as a near-full arc: a disc
      {5, 9, 0.1, 0, 90, 0.1999},       // a quarter whose width leaves no hole: a sector
      {5, 11, 0.1, 30, 300, 0.1995},    // three quarters of a turn, the same
      {5, 13, 0.12, 200, 170, 0.2399},  // a sector across the start angle
      {9, 5, 1, 0, 0, 0.2},             // a ring
      {9, 9, 2, 45, 135, 0.2},          // a strip of an arc
      {9, 13, 0.1, 0, 90, 0.3},         // one wider than its diameter: a strip, its width cut
      {13, 5, 1, 0, 0, 0},              // strokes of no width, outlined 0.1 mm wide
      {13, 9, 1, 0, 90, 0},
  };
  for (const char* unit : {"MM", "THOU"}) {
    SCOPED_TRACE(unit);
    StartAltiumBoardIn(unit);
    BoardModel& b = Board();
    SquareOutline(b.BoardLAC, 20);
    for (EntityArray* layer : {&b.WiresTop, &b.SilkBot}) {
      for (const auto& a : arcs) {
        double w = a.width;
        AddArcToArray(*layer, a.xc, a.yc, a.r, a.from * kPi / 180, a.to * kPi / 180,
                      layer == &b.WiresTop ? 1 : -1, w, "", 0);
      }
      double w = 0.2;
      AddLineToArray(*layer, 12, 12, 15, 14, layer == &b.WiresTop ? 1 : -1, w, "", 0, false);
    }
    const EntityArray tracks = b.WiresTop, silk = b.SilkBot;
    const std::vector<Shape> written[2] = {StrokesWritten(tracks), StrokesWritten(silk)};
    ASSERT_EQ(written[0].size(), std::size(arcs) + 1);
    EXPECT_EQ(written[0][1].kind, Shape::Circle);  // the near-full arc is written as a disc
    for (size_t k : {2, 3, 4}) {
      const EntityArray sector = tracks[k]->SlotLAC(false);
      EXPECT_EQ(std::count_if(sector.begin(), sector.end(), [](const EntityPtr& p) { return p; }),
                3)
          << k;
    }

    ExportAndReload("strokes.PcbDoc");
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
    ExpectShapesComeBack(written[0], StrokesRead(b.WiresTop), 1e-3);
    ExpectShapesComeBack(written[1], StrokesRead(b.SilkBot), 1e-3);
  }
}

TEST_F(IdfRoundTrip, AnArcKeepsItsShapeWhateverItsAngle) {
  // Included angles were written with one decimal, so an arc whose sweep is no whole number of
  // tenths of a degree came back another arc: a round board 40 mm across drawn as an arc of
  // 359.46 degrees and a short closing line came back 43.20 mm across, a cut-out's side of 37.123
  // degrees bulged 0.03 mm too far, and a library outline arc written by another program with
  // three decimals moved by micrometres. Each comes back within a micrometre, in MM and in THOU:
  // the nearly whole turn as arcs about its centre; a corner of a quarter turn is written "90.0"
  // as it was.
  for (const char* unit : {"MM", "THOU"}) {
    SCOPED_TRACE(unit);
    StartAltiumBoardIn(unit);
    BoardModel& b = Board();
    double w = 0;
    // The round board: loop 0.
    const double gap = (360 - 359.46) * kPi / 180;
    AddArcToArray(b.BoardLAC, 20, 20, 20, 3 * kPi / 2 + gap / 2, 3 * kPi / 2 - gap / 2, 0, w, "",
                  0);
    const clsEntity round = *b.BoardLAC.back();
    AddLineToArray(b.BoardLAC, round.Xe, round.Ye, round.Xs, round.Ys, 0, 0, "", 0, false);
    // A cut-out whose top side is an arc of 37.123 degrees, with a corner of a quarter turn.
    AddLineToArray(b.BoardLAC, 12, 15, 26, 15, 0, 0, "", 1, false);
    AddArcToArray(b.BoardLAC, 26, 17, 2, 3 * kPi / 2, 2 * kPi, 0, w, "", 1);
    AddLineToArray(b.BoardLAC, 28, 17, 28, 25, 0, 0, "", 1, false);
    auto side = std::make_shared<clsEntity>();
    side->LoopNumber = 1;
    AddArcToEntity(*side, 28, 25, 12, 25, 37.123, 0, 0, 0, 0, 0, 0, false);
    b.BoardLAC.push_back(side);
    AddLineToArray(b.BoardLAC, 12, 25, 12, 15, 0, 0, "", 1, false);
    // A part whose library outline has an arc of 89.993 degrees from its chord.
    auto comp = std::make_shared<clsComponentPCB>();
    comp->SetIsComp(true);
    comp->SignSide = 1;
    comp->RefDes = "U1";
    comp->CompType = "IC";
    comp->Pad1X = comp->Pad1Y = 10;
    comp->SetHeight(1);
    EntityArray body;
    AddLineToArray(body, -2, -1.5, 2, -1.5, 0, 0, "", 0, false);
    auto arc = std::make_shared<clsEntity>();
    AddArcToEntity(*arc, 2, -1.5, 2, 1.5, 89.993, 0, 0, 0, 0, 0, 0, false);
    body.push_back(arc);
    AddLineToArray(body, 2, 1.5, -2, 1.5, 0, 0, "", 0, false);
    AddLineToArray(body, -2, 1.5, -2, -1.5, 0, 0, "", 0, false);
    comp->SetContourLib(body);
    b.CompsTop.push_back(comp);
    // As the reader will shift it: the round board's lowest point (its line) to 0.
    double minX, minY, maxX, maxY, lowX, lowY;
    ProfileExtremity(b.BoardLAC, minX, minY, maxX, maxY, lowX, lowY);
    const Shape wholeTurn = ShapeOf(round);
    const std::vector<Shape> outline = ShapesOf(b.BoardLAC), library = ShapesOf(body);

    ExportAndReload("arcs.PcbDoc");
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
    double readMinX, readMinY, readMaxX, readMaxY;
    ProfileExtremity(b.BoardLAC, readMinX, readMinY, readMaxX, readMaxY, lowX, lowY);
    EXPECT_NEAR(readMaxX - readMinX, maxX - minX, 1e-3);
    EXPECT_NEAR(readMaxY - readMinY, maxY - minY, 1e-3);
    // The whole turn: arcs about its centre, of its radius, together its sweep; the rest as it
    // was, where the reader puts the outline's lower left corner.
    double sweep = 0;
    std::vector<Shape> rest;
    for (const EntityPtr& e : b.BoardLAC) {
      Shape s = ShapeOf(*e);
      for (double* x : {&s.x1, &s.x2, &s.xm, &s.xc}) *x += minX;
      for (double* y : {&s.y1, &s.y2, &s.ym, &s.yc}) *y += minY;
      if (s.kind != Shape::Arc || std::fabs(s.r - wholeTurn.r) > 1) {
        rest.push_back(s);
        continue;
      }
      EXPECT_NEAR(std::hypot(s.xc - wholeTurn.xc, s.yc - wholeTurn.yc), 0, 1e-3);
      EXPECT_NEAR(s.r, wholeTurn.r, 1e-3);
      sweep += e->LenghtDbl() / e->Rc;
    }
    EXPECT_NEAR(sweep, 2 * kPi - gap, 1e-5);
    ExpectShapesComeBack({outline.begin() + 1, outline.end()}, rest, 1e-3);
    ASSERT_EQ(b.CompsTop.size(), 1u);
    ExpectShapesComeBack(library, ShapesOf(b.CompsTop[0]->ContourLib()), 1e-3);
    // The corner of a quarter turn keeps its one decimal.
    const QStringList file =
        QString::fromLatin1(ReadBytes(dir_.filePath("ARCS.emn"))).split(QStringLiteral("\r\n"));
    const bool quarter = std::any_of(file.begin(), file.end(), [](const QString& line) {
      return line.endsWith(QLatin1String(" 90.0")) || line.endsWith(QLatin1String(" -90.0"));
    });
    EXPECT_TRUE(quarter) << file.join('|').toStdString();
  }
}

TEST_F(IdfRoundTrip, StrokesOfNearlyAWholeTurnOrATinyInnerRimComeBack) {
  // Arc strokes of real boards whose strips came back other than they were: rebuilt from a
  // rounded angle (a ring r 0.752 w 0.176 of 359.75 degrees came back with r 0.644, r 0.342 of
  // 359.66 degrees 0.052 mm off, r 0.5 w 0.254 of 359.9 degrees 0.021 mm off) or with an inner
  // rim below what the file keeps (a near-disc r 1.306 w 2.608 of 359.34 degrees 0.38 mm off, a
  // short arc r 0.760 w 1.517 of 1.04 degrees turned 1.49 mm, a dot r 0.15 w 0.297 of 359 degrees
  // left out as not closed). Each comes back within a micrometre, in MM and in THOU.
  const struct {
    double r, w, sweep;  // mm, degrees
  } strokes[] = {{0.752, 0.176, 359.75}, {0.342, 0, 359.66},     {0.342, 0.1, 359.66},
                 {0.5, 0.254, 359.9},    {1.306, 2.608, 359.34}, {0.760, 1.517, 1.04},
                 {0.15, 0.297, 359.0}};
  for (const char* unit : {"MM", "THOU"}) {
    SCOPED_TRACE(unit);
    StartAltiumBoardIn(unit);
    BoardModel& b = Board();
    SquareOutline(b.BoardLAC, 40);
    int k = 0;
    for (const auto& s : strokes) {
      for (EntityArray* layer : {&b.WiresTop, &b.SilkBot}) {
        double w = s.w;
        const double from = 0.3 + 0.7 * k;
        AddArcToArray(*layer, 5 + 4 * k, layer == &b.WiresTop ? 10 : 20, s.r, from,
                      from + s.sweep * kPi / 180, layer == &b.WiresTop ? 1 : -1, w, "", 0);
      }
      ++k;
    }
    const std::vector<Shape> tracks = StrokesWritten(b.WiresTop), silk = StrokesWritten(b.SilkBot);
    ExportAndReload("strokes.PcbDoc");
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
    ExpectShapesComeBack(tracks, StrokesRead(b.WiresTop), 1e-3);
    ExpectShapesComeBack(silk, StrokesRead(b.SilkBot), 1e-3);
  }
}

TEST_F(IdfRoundTrip, ANameIsOneFieldWhateverItHolds) {
  // Names as designs hold them: a type with a tab, Altium's SOH and a line break, designators
  // and part numbers with blanks, a double quote, a name that begins as a comment or a section
  // keyword does. Each is one field of its record (cleaned of what no field holds, then quoted
  // where it must be): the reload finds every component with its pin hole as a pin hole, and
  // KiCad's reader takes the file. What had to change is named; a blank alone changes nothing.
  // With the sixth pair the type names the package and starts the record.
  const struct {
    const char* refDes;
    const char* type;
    const char* part;
    const char* readRefDes;
    const char* readType;
    const char* readPart;
  } comps[] = {
      {"T1", "T\tB\001C\r\nD", "P1", "T1", "T BC D", "P1"},
      {"U 2", "LQFP 32", "A B", "U 2", "LQFP 32", "A B"},
      {"X3", "5\" DISK", "Q\"", "X3", "5' DISK", "Q'"},
      {"R\t7", "#TYPE", ".PART", "R 7", "#TYPE", ".PART"},
      {"J5", "", "", "J5", "", ""},
  };
  for (int pair : {0, 5}) {
    SCOPED_TRACE(pair);
    StartAltiumBoardIn("MM");
    BoardModel& b = Board();
    SquareOutline(b.BoardLAC, 40);
    int index = 0;
    for (const auto& c : comps) {
      RoundPart(b, 1, c.refDes, c.type, index)->PartNumber = c.part;
      AddHole(b, LoadContext(), b.PinHoles, c.refDes, "PIN", 5 + 5 * index, 20, 0.8);
      ++index;
    }
    // Pair 0 names a component by its index and type, pair 5 by its type and part number.
    const QStringList named =
        pair == 0 ? QStringList{"Отверстие вывода \"R 7\"", "Компонент T1 — TopComp0 \"T BC D\" T1",
                                "Компонент X3 — TopComp2 \"5' DISK\" X3",
                                "Компонент \"R 7\" — TopComp3 \"#TYPE\" \"R 7\""}
                  : QStringList{"Отверстие вывода \"R 7\"", "Компонент T1 — \"T BC D\" P1 T1",
                                "Компонент X3 — \"5' DISK\" Q' X3",
                                "Компонент \"R 7\" — \"#TYPE\" \".PART\" \"R 7\""};
    ExportAndReload(
        "names.PcbDoc", pair,
        {MessageText(QString::fromUtf16(kIdfAlteredNamesMessage) + "\r\n" + named.join("\r\n"))});
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
    ASSERT_EQ(b.CompsTop.size(), std::size(comps));
    for (const auto& c : comps) {
      SCOPED_TRACE(c.readRefDes);
      const auto read = std::find_if(b.CompsTop.begin(), b.CompsTop.end(), [&](const auto& p) {
        return p->RefDes == QString::fromUtf8(c.readRefDes);
      });
      ASSERT_NE(read, b.CompsTop.end());
      EXPECT_EQ((*read)->CompType, QString::fromUtf8(pair == 0 ? c.readType : c.readPart));
      if (pair == 5) {
        // A component without a type is named as in the other pairs: its package needs a name.
        EXPECT_EQ((*read)->GraphicName,
                  *c.type ? QString::fromUtf8(c.readType) : QStringLiteral("TopComp4"));
      }
      EXPECT_NEAR((*read)->Height(), 1, 1e-9);  // its library entry found
      const auto hole = std::find_if(b.PinHoles.begin(), b.PinHoles.end(), [&](const HoleRow& r) {
        return r[HoleField::Owner] == QString::fromUtf8(c.readRefDes);
      });
      ASSERT_NE(hole, b.PinHoles.end());
      EXPECT_EQ((*hole)[HoleField::Kind], "PIN");
    }
    EXPECT_EQ(b.PinHoles.size(), std::size(comps));
    EXPECT_TRUE(b.MountHoles.empty());
  }
}

TEST_F(IdfRoundTrip, ANameComesBackAsItWentOrTheExportSaysSo) {
  // The files are written in Windows-1251, where a type "ПІ" is the bytes CF B2 and a designator
  // "РЃ13" begins D0 81: both valid UTF-8, as the reader took them ("ϲ", "Ё13"), and "В" before a
  // no-break space was lost with it. The program reads its own files in their code page. Names
  // a reader takes otherwise are said with what comes back: blanks at the ends of a quoted name,
  // and the designators IDF reads as its own words, also where the cleaning of a name makes one:
  // NOREFDES is numbered, BOARD and UNPLACED (skipped on reading, and BOARD refused by KiCad's
  // reader as a panel) are written with "_" after them.
  const struct {
    const char* refDes;
    const char* type;
    const char* readRefDes;
    const char* readType;
    const char* said;  // what the export says of it, after the component's name; null: nothing
  } names[] = {
      {"C1", "ПІ", "C1", "ПІ", nullptr},
      {"РЃ13", "RES", "РЃ13", "RES", nullptr},
      {"В\u00A01", "RES", "В\u00A01", "RES", nullptr},
      {" R4 ", "RES", "R4", "RES", "\" R4 \" — TopComp3 RES \" R4 \", при чтении R4"},
      {"R5", " T5 ", "R5", "T5", "R5 — TopComp4 \" T5 \" R5"},
      {"BOARD", "RES", "BOARD_", "RES", "BOARD — TopComp5 RES BOARD_, при чтении BOARD_"},
      {"UNPLACED", "RES", "UNPLACED_", "RES",
       "UNPLACED — TopComp6 RES UNPLACED_, при чтении UNPLACED_"},
      {"NOREFDES", "RES", "NOREFDES1", "RES",
       "NOREFDES — TopComp7 RES NOREFDES, при чтении NOREFDES1"},
      {"NOREF\001DES", "RES", "NOREFDES2", "RES",
       "NOREFDES — TopComp8 RES NOREFDES, при чтении NOREFDES2"},
      {"R10", "RES", "R10", "RES", nullptr},
  };
  StartAltiumBoardIn("MM");
  BoardModel& b = Board();
  SquareOutline(b.BoardLAC, 60);
  QStringList said;
  int index = 0;
  for (const auto& n : names) {
    RoundPart(b, 1, QString::fromUtf8(n.refDes), QString::fromUtf8(n.type), index++);
    if (n.said) said << QStringLiteral("Компонент ") + QString::fromUtf8(n.said);
  }
  // Pin holes follow their part's designator.
  AddHole(b, LoadContext(), b.PinHoles, " R4 ", "PIN", 20, 20, 0.8);
  AddHole(b, LoadContext(), b.PinHoles, "BOARD", "PIN", 30, 20, 0.8);
  said.prepend(QStringLiteral("Отверстие вывода BOARD_"));
  said.prepend(QStringLiteral("Отверстие вывода \" R4 \""));
  ExportAndReload(
      "names.PcbDoc", 0,
      {MessageText(QString::fromUtf16(kIdfAlteredNamesMessage) + "\r\n" + said.join("\r\n"))});
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
  QStringList read;
  for (const ComponentPtr& c : b.CompsTop) read << c->RefDes + " " + c->CompType;
  QStringList expected;
  for (const auto& n : names)
    expected << QString::fromUtf8(n.readRefDes) + " " + QString::fromUtf8(n.readType);
  read.sort();
  expected.sort();
  EXPECT_EQ(read, expected);
  for (const ComponentPtr& c : b.CompsTop)
    EXPECT_NEAR(c->Height(), 1, 1e-9) << c->RefDes.toStdString();
  QStringList owners;
  for (const HoleRow& r : b.PinHoles) owners << r[HoleField::Owner];
  owners.sort();
  EXPECT_EQ(owners, (QStringList{"BOARD_", "R4"}));
}

TEST_F(IdfRoundTrip, EveryVariantNamesTheGeometryOfAPartWithoutAType) {
  // Test points without a type, part number or pattern, as 9 of 38 real Altium boards have them:
  // written with the sixth pair ("CA, Velmora") their entries were '"" ""', which KiCad's reader
  // refuses ("both GEOMETRY and PART names are empty"). Every variant of the menu, for an Altium
  // and a P-CAD design, names each a package, the same in both files: KiCad reads every pair, and
  // the reload finds every part's library entry.
  for (const char* source : {"1", "3"}) {
    for (int pair = 0; pair < 6; ++pair) {
      SCOPED_TRACE(std::string(source) + " " + std::to_string(pair));
      SetUp();
      Load().SetSourceKind(source);
      BoardModel& b = Board();
      SquareOutline(b.BoardLAC, 40);
      const char* refs[] = {"TP1", "TP2", "R1"};
      for (int k = 0; k < 3; ++k) {
        const ComponentPtr part = RoundPart(b, k == 1 ? -1 : 1, refs[k], "", k, 1 + k);
        part->CompType = part->PartNumber = part->patternName = k == 2 ? "RES" : "";
      }
      ExportAndReload("points.PcbDoc", pair);
      EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
      for (int k = 0; k < 3; ++k) {
        const ComponentArray& side = k == 1 ? b.CompsBot : b.CompsTop;
        const auto read = std::find_if(side.begin(), side.end(),
                                       [&](const ComponentPtr& c) { return c->RefDes == refs[k]; });
        ASSERT_NE(read, side.end()) << refs[k];
        EXPECT_FALSE((*read)->GraphicName.isEmpty()) << refs[k];
        EXPECT_NEAR((*read)->Height(), 1 + k, 1e-9) << refs[k];
      }
    }
  }
}

// The boards of other tools: Altium files and IDF pairs; with the names their export names as
// changed (designators with letters the files' code page lacks: "Ω", Chinese).
struct RealBoardFiles {
  const char* name;
  const char* file;
  const char* library = nullptr;  // of an IDF pair
  std::vector<const char*> named = {};
};
const RealBoardFiles kRealBoards[] = {
    {"Beaglebone", "beaglebone.emn", "beaglebone.emp"},
    {"Esp", "esp.emn", "esp.emp"},
    {"PCB1",
     "PCB1.pcbdoc",
     nullptr,
     {"Отверстие вывода 330?", "Отверстие вывода all-330?", "Отверстие вывода 10k?",
      "Отверстие вывода 5.1k?", "Компонент 10k? — TopComp32 RES-TH_BD2.3-L6.5-P10.50-D0.5 10k?",
      "Компонент all-330? — TopComp31 RES-TH_BD2.3-L6.5-P10.50-D0.5 all-330?",
      "Компонент 330? — TopComp23 RES-TH_BD2.3-L6.5-P10.50-D0.5 330?",
      "Компонент 5.1k? — TopComp49 RES-TH_BD2.3-L6.5-P10.50-D0.5 5.1k?",
      "Компонент 5.1k? — TopComp50 RES-TH_BD2.3-L6.5-P10.50-D0.5 5.1k?"}},
    {"SlimeNano", "slime-nano.pcbdoc"},
    {"PortableLcd",
     "portable-lcd.pcbdoc",
     nullptr,
     {"Отверстие вывода ???????", "Компонент @??????? — TopComp50 USB-SMD_TYPE-C16PIN @???????"}},
};

// A real board by its index among them and the unit written ("MM" or "THOU").
using RealBoardCase = std::tuple<int, const char*>;

class IdfRealBoardRoundTrip : public IdfRoundTrip,
                              public ::testing::WithParamInterface<RealBoardCase> {
 protected:
  // The board read from its file as the program reads it, with every hole class plated.
  void LoadBoard(const QString& dir, const RealBoardFiles& board) {
    SetUp();
    Settings().ExportIdfUnit = std::get<1>(GetParam());
    const QString path = dir + "/" + board.file;
    if (board.library) {
      Load().SetSourceKind("4");
      const QString library = dir + "/" + board.library;
      Load().IdfFiles = {QFileInfo(path).fileName(), path, QFileInfo(library).fileName(), library};
      ReadIdfData(nullptr);
    } else {
      Load().SetSourceKind("1");
      Load().AdFilePaths[0] = path;
      ReadADData(0, nullptr);
    }
    ASSERT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
    Load().ElemChecked.fill(true);  // plating rings for every hole class
    for (int e = 0; e < kElementCount; ++e) {
      Elements().ElemThickness[1][size_t(e)] = QStringLiteral("0.035");
      FillThicknessUnitsRow(Elements().ElemThickness, e);
    }
  }
};

// A component's body as the export writes it: its place, the frame it stands in on the board
// (two unit steps of that frame as they lie on the board) and its library outline in its own
// frame.
struct Body {
  double x = 0, y = 0;
  std::array<double, 4> frame{};
  std::vector<Shape> outline;
};

// The bodies by designator, as the files hold the designator (a letter the files' code page lacks
// is "?"); a designator may be given twice.
std::map<QString, std::vector<Body>> TakeBodies() {
  std::map<QString, std::vector<Body>> bodies;
  for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
    for (const ComponentPtr& c : *side) {
      const clsComponentPCB::PartFrame f = c->FrameOnBoard();
      const QString name = DecodeWindows1251(EncodeWindows1251(c->RefDes));
      bodies[name].push_back({c->Pad1X,
                              c->Pad1Y,
                              {f.mirrorX * std::cos(f.turn), f.mirrorX * std::sin(f.turn),
                               -f.mirrorY * std::sin(f.turn), f.mirrorY * std::cos(f.turn)},
                              ShapesOf(c->ContourLib())});
    }
  return bodies;
}

// Each body written comes back at its place in its frame with its outline. The rotation is
// written to a tenth of a degree: the frame to a thousandth.
void ExpectBodiesComeBack(const std::map<QString, std::vector<Body>>& written,
                          const std::map<QString, std::vector<Body>>& read) {
  ASSERT_EQ(written.size(), read.size());
  for (const auto& [refDes, bodies] : written) {
    SCOPED_TRACE(refDes.toStdString());
    ASSERT_TRUE(read.count(refDes));
    const std::vector<Body>& back = read.at(refDes);
    ASSERT_EQ(bodies.size(), back.size());
    for (const Body& w : bodies) {
      const auto r = std::find_if(back.begin(), back.end(), [&](const Body& b) {
        return std::hypot(b.x - w.x, b.y - w.y) <= 1e-3;
      });
      ASSERT_NE(r, back.end()) << w.x << " " << w.y;
      for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(w.frame[k], r->frame[k], 1e-3);
      ExpectShapesComeBack(w.outline, r->outline, 1e-3);
    }
  }
}

TEST_P(IdfRealBoardRoundTrip, ExportReadsBackAsWritten) {
  // Every real board loaded, exported in MM and in THOU as every pair of the menu and read back:
  // every loop written is closed, and the same outline, components (place, frame, heights, library
  // outline), holes, strokes (tracks and silkscreen: lines, arcs, circles, dots) and copper items
  // come back within a micrometre of what was written; only the names the files cannot hold are
  // named. KiCad's reader takes each export.
  const QString dir = RealDataDir();
  if (dir.isEmpty()) GTEST_SKIP() << "../shared/realdata is not beside the project";
  const RealBoardFiles& board = kRealBoards[std::get<0>(GetParam())];
  QStringList named;
  for (const char* line : board.named) named << QString::fromUtf8(line);
  // The components named by their designators: an Altium board written with the sixth pair names
  // its packages by type, which changes the records the message quotes, not who is named.
  auto who = [](QStringList lines) {
    for (QString& line : lines) line = line.section(QStringLiteral(" — "), 0, 0);
    lines.removeDuplicates();
    return lines;
  };
  for (int pair = 0; pair < 6; ++pair) {
    SCOPED_TRACE(pair);
    LoadBoard(dir, board);
    const BoardModel& b = Board();
    const Snapshot before = Take();
    ASSERT_GT(before.comps.size(), 40u);
    const auto bodies = TakeBodies();
    const std::vector<Shape> outline = ShapesOf(b.BoardLAC);
    auto counts = [&b] {
      return std::vector<size_t>{b.CPadsTop.size(), b.CPadsBot.size(), b.VPadsTop.size(),
                                 b.VPadsBot.size(), b.PoursTop.size(), b.PoursBot.size(),
                                 b.PolysTop.size(), b.PolysBot.size(), b.MasksTop.size(),
                                 b.MasksBot.size()};
    };
    const std::vector<size_t> items = counts();
    const std::vector<Shape> strokes[4] = {StrokesWritten(b.WiresTop), StrokesWritten(b.WiresBot),
                                           StrokesWritten(b.SilkTop), StrokesWritten(b.SilkBot)};

    const QString name = QString(board.name) + ".PcbDoc";
    Export(name, pair);
    const QStringList told = ShownMessages();
    if (named.isEmpty()) {
      EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
    } else {
      ASSERT_EQ(told.size(), 1);
      const QStringList lines = told[0].split(QStringLiteral("\r\n"));
      EXPECT_EQ(lines.front(), MessageText(QString::fromUtf16(kIdfAlteredNamesMessage)));
      EXPECT_EQ(who(lines.mid(1)), who(named));
      if (pair < 5) {
        EXPECT_EQ(lines.mid(1), named);
      }
    }
    Doubles().messages->shown.clear();
    Reload(name, pair);
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
    // Every loop written is closed and runs the way IDF wants.
    const QString written = dir_.filePath(QString(board.name).toUpper());
    ExpectIdfLoopSenses(written + Elements().IdfExtensionPairs[0][pair],
                        written + Elements().IdfExtensionPairs[1][pair]);
    ExpectShapesComeBack(outline, ShapesOf(b.BoardLAC), 1e-3);
    EXPECT_TRUE(ContoursClosed(b.BoardLAC));
    EXPECT_EQ(items, counts());
    ExpectSame(before, Take(), 1e-3, 0.035, 0.035);
    ExpectBodiesComeBack(bodies, TakeBodies());
    const EntityArray* layers[4] = {&b.WiresTop, &b.WiresBot, &b.SilkTop, &b.SilkBot};
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      ExpectShapesComeBack(strokes[k], StrokesRead(*layers[k]), 1e-3);
    }
    if (pair == 0)
      std::cout << board.name << ": " << before.comps.size() << " components, "
                << before.holes.size() << " holes, " << strokes[0].size() + strokes[1].size()
                << " tracks, " << strokes[2].size() + strokes[3].size() << " silkscreen strokes\n";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryBoard, IdfRealBoardRoundTrip,
                         ::testing::Combine(::testing::Range(0, int(std::size(kRealBoards))),
                                            ::testing::Values("MM", "THOU")),
                         [](const ::testing::TestParamInfo<RealBoardCase>& info) {
                           return std::string(kRealBoards[std::get<0>(info.param)].name) + "_" +
                                  std::get<1>(info.param);
                         });

}  // namespace

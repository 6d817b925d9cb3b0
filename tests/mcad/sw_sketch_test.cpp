// The SolidWorks link's sketch geometry, checked on the sketches of the stand-in SolidWorks.

#include <gtest/gtest.h>

#include <QFile>
#include <QRectF>
#include <QTemporaryDir>
#include <cmath>

#include "common/sketch_entities.h"
#include "common/test_support.h"
#include "mcad/solidworks/sw_link.h"
#include "platform/solidworks/sw_standin.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/sinks.h"
#include "sw_fixture.h"

namespace {

class TestSW : public cls_SW {
 public:
  using cls_SW::CreateHoles;
  using cls_SW::DrawOutlines;
  using cls_SW::ExtrudeFeature;
  using cls_SW::ExtrudeHoles;
  using cls_SW::ExtrudeHolesMetall;
  using cls_SW::ExtrudeOutline;
  using cls_SW::GetDocFolder;
  using cls_SW::InsertNamedSketch;
  using cls_SW::MergeSketchPoints;
  using cls_SW::MetallizeHoles;
  using cls_SW::NewPartDoc;
};

EntityPtr Text(int loop) {
  auto t = std::make_shared<clsEntity>();
  t->Text = QStringLiteral("R1");
  t->LoopNumber = loop;
  return t;
}

// A 40 × 30 mm board whose top right corner is rounded (radius 5), drawn with one side reversed.
EntityArray RoundedBoard() {
  const double h = 5 * std::sqrt(0.5);
  return {Line(0, 0, 40, 0), Line(40, 25, 40, 0),  // reversed: the merge finds the near ends
          Arc({40, 25}, {35, 30}, {35 + h, 25 + h}, {35, 25}), Line(35, 30, 0, 30),
          Line(0, 30, 0, 0)};
}

// Box of all segment points of a sketch, millimetres.
QRectF Box(const SwSketch* s) {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const SwSketchSegment& seg : s->segments)
    for (QPointF p : CurvePoints(seg.curve)) {
      x0 = std::min(x0, p.x() * 1000);
      y0 = std::min(y0, p.y() * 1000);
      x1 = std::max(x1, p.x() * 1000);
      y1 = std::max(y1, p.y() * 1000);
    }
  return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

class SwSketchTest : public SwStandInFixture {
 protected:
  void SetUp() override {
    SwStandInFixture::SetUp();
    app = cls->Start();
    ASSERT_TRUE(link.IsSWOpen());
    QString f, t, r;
    doc = static_cast<SwDocument*>(link.NewPartDoc(QString(), f, t, r, 1, true, false));
    ASSERT_TRUE(doc);
    ISwModelDoc* d = doc;
    QString name;
    ASSERT_TRUE(link.InsertNamedSketch(d, f, QStringLiteral("Плата"), 0, 0, 0, name));
    sketch = doc->openSketch();
  }
  bool Draw(const EntityArray& entities, double offset = 0, bool slotMode = false) {
    ISwModelDoc* d = doc;
    return link.DrawOutlines(entities, d, offset, pickX, pickY, slotMode);
  }
  void ExpectSwitchesBack() {
    EXPECT_FALSE(doc->addToDB);
    EXPECT_TRUE(doc->displayWhenAdded);
    EXPECT_EQ(Doubles().events->locked, nullptr);
  }

  SwApplication* app = nullptr;
  SwDocument* doc = nullptr;
  SwSketch* sketch = nullptr;
  TestSW link;
  double pickX = -1, pickY = -1;
};

TEST_F(SwSketchTest, BoardWithCutOutsBecomesOneRegionWithHoles) {
  EntityArray board = RoundedBoard();
  // Cut-outs: a round one and a square one whose sides are drawn in any direction.
  board.push_back(Circle(10, 10, 3, 1));
  for (EntityPtr e : {Line(20, 10, 25, 10, 2), Line(25, 15, 25, 10, 2), Line(25, 15, 20, 15, 2),
                      Line(20, 10, 20, 15, 2)})
    board.push_back(e);
  ASSERT_TRUE(Draw(board));
  ASSERT_TRUE(sketch);
  EXPECT_EQ(sketch->segments.size(), 10);
  const Profiles p = sketch->FindProfiles();
  ASSERT_EQ(p.loops.size(), 3);
  int outer = p.RegionAt(QPointF(0.001, 0.001));
  ASSERT_GE(outer, 0);
  EXPECT_EQ(p.regions[outer].holes.size(), 2);
  // The rounded corner stays an arc through its middle point.
  EXPECT_NEAR(p.loops[p.regions[outer].outer].area, 0.04 * 0.03 - 0.000025 * (1 - M_PI / 4), 1e-7);
  // The pick point: the start of the first segment of the outline after merging.
  EXPECT_NEAR(pickX, 0, 1e-12);
  EXPECT_NEAR(pickY, 0, 1e-12);
  ExpectSwitchesBack();
}

TEST_F(SwSketchTest, DrawingCases) {
  struct Case {
    const char* what;
    EntityArray entities;
    bool slotMode;
    int segments;
    int loops;
    QPointF pick;  // metres; (-1, -1) untouched
  };
  const Case cases[] = {
      {"only an empty element", {nullptr}, false, 0, 0, {-1, -1}},
      {"circle first", {Circle(10, 20, 2, 0), Line(0, 0, 1, 0, 1)}, false, 2, 1, {0.008, 0.02}},
      {"texts skipped inside a contour",
       {Line(0, 0, 10, 0), Text(0), Line(10, 0, 10, 10), Line(10, 10, 0, 0)},
       false,
       3,
       1,
       {0, 0}},
      {"far ends still merged",
       {Line(0, 0, 10, 0), Line(15, 2, 10, 10), Line(10, 10, 0, 5)},
       false,
       3,
       1,
       {0, 0.005}},  // the closing merge moved the first start onto the last end
      {"slot mode: every line a slot, arcs plain",
       {Line(0, 0, 10, 0), Line(10, 0, 10, 10), Circle(30, 30, 2, 1)},
       true,
       9,
       3,
       {0, 0}},
      {"a circle closing the array counts as its own contour",
       {Line(0, 0, 10, 0), Line(10, 0, 0, 10), Line(0, 10, 0, 0), Circle(30, 30, 2, 1)},
       false,
       4,
       2,
       {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sketch->segments.clear();
    pickX = pickY = -1;
    for (const EntityPtr& e : c.entities)
      if (e && e->Text.isEmpty()) e->SetLineWidth(1);
    EXPECT_TRUE(Draw(c.entities, 0, c.slotMode));
    EXPECT_EQ(sketch->segments.size(), c.segments);
    EXPECT_EQ(sketch->FindProfiles().loops.size(), c.loops);
    EXPECT_NEAR(pickX, c.pick.x(), 1e-12);
    EXPECT_NEAR(pickY, c.pick.y(), 1e-12);
    ExpectSwitchesBack();
  }
}

TEST_F(SwSketchTest, NearestEndsMergeAndTheEarlierPairWinsATie) {
  ISwModelDoc* d = doc;
  ISwSketchManager* sm = doc->SketchManager();
  // A start to B end and A end to B start are both 1 mm apart: A start to B end comes first.
  ISwSketchSegment* a = sm->CreateLine(0, 0, 0, 0.5, 0, 0);
  ISwSketchSegment* b = sm->CreateLine(0.625, 0, 0, -0.125, 0.0, 0);
  TestSW::MergeSketchPoints(d, a, b);
  EXPECT_EQ(sketch->segments[1].curve.end, QPointF(0, 0));
  EXPECT_EQ(sketch->segments[1].curve.start, QPointF(0.625, 0));
  // B stays selected; a missing segment merges nothing.
  ASSERT_EQ(doc->selection().size(), 1);
  EXPECT_EQ(doc->selection()[0].type, QStringLiteral("SKETCHSEGMENT"));
  TestSW::MergeSketchPoints(d, a, nullptr);
  EXPECT_EQ(sketch->segments[1].curve.start, QPointF(0.625, 0));
}

TEST_F(SwSketchTest, OffsetGrowsTheContourAndLeavesOnlyTheCopy) {
  for (double offset : {1.0, 0.0, -1.0}) {
    SCOPED_TRACE(offset);
    sketch->segments.clear();
    ASSERT_TRUE(Draw(RoundedBoard(), offset));
    const double grow = std::max(offset, 0.0);
    EXPECT_EQ(sketch->segments.size(), 5);
    const QRectF box = Box(sketch);
    EXPECT_NEAR(box.left(), -grow, 1e-6);
    EXPECT_NEAR(box.top(), -grow, 1e-6);
    EXPECT_NEAR(box.right(), 40 + grow, 1e-6);
    EXPECT_NEAR(box.bottom(), 30 + grow, 1e-6);
    const Profiles p = sketch->FindProfiles();
    ASSERT_EQ(p.loops.size(), 1);
    // The corner arc is concentric, its radius grown by the offset.
    int arcs = 0;
    for (const SwSketchSegment& s : sketch->segments)
      if (s.curve.kind == ProfileCurve::Kind::Arc) {
        ++arcs;
        EXPECT_NEAR(s.curve.radius, 0.005 + grow * 0.001, 1e-9);
        EXPECT_NEAR(s.curve.centre.x(), 0.035, 1e-9);
      }
    EXPECT_EQ(arcs, 1);
    ExpectSwitchesBack();
  }
}

TEST_F(SwSketchTest, FailedSegmentAndStopAndError) {
  // The second line is not made: the first stands in for it and the rest still closes.
  app->failures.FailAt("CreateLine", app->failures.Calls("CreateLine") + 2,
                       PlannedFailure::Nothing);
  EntityArray square{Line(0, 0, 10, 0), Line(10, 0, 10, 10), Line(10, 10, 0, 10),
                     Line(0, 10, 0, 0)};
  EXPECT_TRUE(Draw(square));
  ASSERT_EQ(sketch->segments.size(), 3);
  // The third side was joined to the first, which stood in for the missing one.
  const ProfileCurve& first = sketch->segments[0].curve;
  const ProfileCurve& third = sketch->segments[1].curve;
  EXPECT_TRUE(third.start == first.start || third.start == first.end || third.end == first.start ||
              third.end == first.end);

  // A stop after the second entity: two drawn, no offset, the switches back.
  sketch->segments.clear();
  Doubles().events->onPump = [&] {
    if (sketch->segments.size() == 2) App().bStopProcess = true;
  };
  EXPECT_FALSE(Draw(square, 1));
  EXPECT_EQ(sketch->segments.size(), 2);
  ExpectSwitchesBack();
  Doubles().events->onPump = nullptr;
  App().bStopProcess = false;

  // A refused call: the message, the switches back.
  sketch->segments.clear();
  app->failures.FailAt("Create3PointArc", app->failures.Calls("Create3PointArc") + 1,
                       PlannedFailure::AutomationError);
  EXPECT_FALSE(Draw(RoundedBoard()));
  EXPECT_TRUE(ShownMessages().last().startsWith(QStringLiteral("DrawOutlines:")));
  EXPECT_TRUE(ShownMessages().last().endsWith(QStringLiteral("Automation error")));
  ExpectSwitchesBack();
}

// ---------------------------------------------------------------------------------------------
// Extruded features

class SwFeatureTest : public SwSketchTest {
 protected:
  void SetUp() override {
    SwSketchTest::SetUp();
    doc->InsertSketch(true);  // the sketch of the fixture is closed
    front = doc->StandardPlane(SwPlane::Standard::Front)->name();
    ASSERT_TRUE(doc->AddPlane(QStringLiteral("Top основание"), front, 0.0015, false));
  }
  // A closed 10 × 10 mm square in the open sketch.
  void Square() {
    EntityArray sq{Line(0, 0, 10, 0), Line(10, 0, 10, 10), Line(10, 10, 0, 10), Line(0, 10, 0, 0)};
    ASSERT_TRUE(Draw(sq));
  }
  SwExtrusion* Extruded(ISwFeature* f) { return dynamic_cast<SwExtrusion*>(f); }
  QString front;
};

TEST_F(SwFeatureTest, OutlineBecomesANamedColouredBodyUpToThePlane) {
  EntityArray board = RoundedBoard();
  board.push_back(Circle(10, 10, 3, 1));
  ISwModelDoc* d = doc;
  ISwFeature* f = link.ExtrudeOutline(board, d, front, QStringLiteral("Top основание"),
                                      QStringLiteral("Основание печатной платы"),
                                      QStringLiteral("32768"), true, nullptr, 0, 0, 0);
  SwExtrusion* e = Extruded(f);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->name(), QStringLiteral("Основание печатной платы - 1"));
  EXPECT_TRUE(e->boss);
  EXPECT_EQ(e->color, 32768);
  EXPECT_EQ(e->endCondition1, 4);
  EXPECT_EQ(e->upToPlane, QStringLiteral("Top основание"));
  EXPECT_EQ(doc->openSketch(), nullptr);
  EXPECT_FALSE(doc->contourSelection);
  EXPECT_TRUE(doc->featureTree);
  const TopViewScene scene = doc->TopView();
  ASSERT_EQ(scene.areas.size(), 1);
  EXPECT_NEAR(scene.areas[0].bottom, 0, 1e-9);
  EXPECT_NEAR(scene.areas[0].top, 1.5, 1e-9);
  EXPECT_EQ(scene.areas[0].outlines.size(), 2);  // the outline and its cut-out
}

TEST_F(SwFeatureTest, OnlyTheSubstrateTurnsTheViewToFitTheWholePart) {
  struct Case {
    const char* display;
    int view;  // the standard view shown last
    bool fitted;
  };
  const Case cases[] = {{"Основание печатной платы", 0, true}, {"Top  заливка 1", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display);
    doc->view().standardView = 7;
    doc->view().zoomedToFit = false;
    ISwModelDoc* d = doc;
    ASSERT_TRUE(link.ExtrudeOutline(RoundedBoard(), d, front, QStringLiteral("Top основание"),
                                    QString::fromUtf8(c.display), "1", true, nullptr, 0, 0, 0));
    EXPECT_EQ(doc->view().standardView, c.view);
    EXPECT_EQ(doc->view().zoomedToFit, c.fitted);
  }
}

TEST_F(SwFeatureTest, BossesAndCutsByTheirArguments) {
  struct Case {
    const char* what;
    bool boss;
    QString name;
    QString color;
    double depth1, depth2;
    QString upTo;
    int failMergedBoss;  // the merged boss request gives nothing
    int color_;
    double depth2_;
    bool reverse, merge;
    int end1;
  };
  const Case cases[] = {
      {"two-sided boss", true, "Top  КПК", "255", 0.001, 0.0005, "", 0, 255, 0.0005, false, true,
       0},
      {"bottom: reversed", true, "Bottom  КПК", "1", 0.001, 0, "", 0, 1, 0, true, true, 0},
      {"both words count as top", true, "Top Bottom", "1", 0.001, 0, "", 0, 1, 0, false, true, 0},
      {"cut one-sided, against the normal", false, "Top cut", "2", 0.001, 0.002, "", 0, 2, 0, true,
       true, 0},
      {"empty colour is black", true, "Top x", "", 0.001, 0, "", 0, 0, 0, false, true, 0},
      {"merge retry", true, "Top merge", "3", 0.001, 0, "", 1, 3, 0, false, false, 0},
      {"up to a plane", false, "отв. 1", "4", 0, 0, "Top основание", 0, 4, 0, true, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ISwModelDoc* d = doc;
    QString name;
    ISwSketch* sk = link.InsertNamedSketch(d, front, c.name, 0, 0, 0, name);
    sketch = doc->openSketch();
    Square();
    if (c.failMergedBoss)
      app->failures.FailAt("FeatureExtrusion", app->failures.Calls("FeatureExtrusion") + 1,
                           PlannedFailure::Nothing);
    SwExtrusion* e = Extruded(link.ExtrudeFeature(d, sk, {}, c.boss, c.name, c.color, nullptr,
                                                  c.depth1, c.depth2, c.upTo, name));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->name(), c.name + " - 1");
    EXPECT_EQ(e->boss, c.boss);
    EXPECT_EQ(e->color, c.color_);
    EXPECT_DOUBLE_EQ(e->depth2, c.depth2_);
    EXPECT_EQ(e->reverse, c.reverse);
    EXPECT_EQ(e->merge, c.merge);
    EXPECT_EQ(e->endCondition1, c.end1);
    EXPECT_EQ(doc->openSketch(), nullptr);
  }
}

TEST_F(SwFeatureTest, NamesTakenUpToSixKeepTheDefaultName) {
  ISwModelDoc* d = doc;
  for (int taken = 0; taken <= 6; ++taken) {
    SCOPED_TRACE(taken);
    const QString display = QStringLiteral("Top тело %1").arg(taken);
    for (int i = 1; i <= taken; ++i)
      doc->AddGroup(SwFeatureKind::Folder, display + " - " + QString::number(i), {});
    QString name;
    ISwSketch* sk = link.InsertNamedSketch(d, front, display, 0, 0, 0, name);
    sketch = doc->openSketch();
    Square();
    ISwFeature* f = link.ExtrudeFeature(d, sk, {}, true, display, "5", nullptr, 0.001, 0, {}, name);
    ASSERT_TRUE(Extruded(f));
    if (taken < 6)
      EXPECT_EQ(f->Name(), display + " - " + QString::number(taken + 1));
    else
      EXPECT_TRUE(f->Name().startsWith(QStringLiteral("Бобышка-Вытянуть")));
  }
}

TEST_F(SwFeatureTest, NoFeatureStopAndSelectionByTable) {
  ASSERT_TRUE(GrowPlate(doc));
  ISwModelDoc* d = doc;
  QString name;
  // A sketch without segments: no feature, the sketch closed.
  ISwSketch* sk = link.InsertNamedSketch(d, front, QStringLiteral("Top пусто"), 0, 0, 0, name);
  EXPECT_EQ(link.ExtrudeFeature(d, sk, {}, true, "Top пусто", "1", nullptr, 0.001, 0, {}, name),
            nullptr);
  EXPECT_EQ(doc->openSketch(), nullptr);

  // No sketch object: the table's pick point picks the region.
  sk = link.InsertNamedSketch(d, front, QStringLiteral("Top окно"), 0, 0, 0, name);
  sketch = doc->openSketch();
  Square();
  ISwSketch* none = nullptr;
  SwExtrusion* e = Extruded(link.ExtrudeFeature(d, none, {{0.005, 0.005, 0, 0, 0, 0}}, false,
                                                "Top окно", "1", nullptr, 0.001, 0, {}, name));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->regions, (QVector<int>{0}));

  // A stop before the request: nothing; after it: nothing handed back, the body is there.
  for (bool afterRequest : {true, false}) {
    SCOPED_TRACE(afterRequest);
    const QString display = afterRequest ? "Top после" : "Top до";
    sk = link.InsertNamedSketch(d, front, display, 0, 0, 0, name);
    sketch = doc->openSketch();
    Square();
    const int before = int(doc->features().size());
    Doubles().events->onPump = [&] {
      if (!afterRequest || int(doc->features().size()) > before) App().bStopProcess = true;
    };
    EXPECT_EQ(link.ExtrudeFeature(d, sk, {}, true, display, "1", nullptr, 0.001, 0, {}, name),
              nullptr);
    EXPECT_EQ(int(doc->features().size()), before + (afterRequest ? 1 : 0));
    Doubles().events->onPump = nullptr;
    App().bStopProcess = false;
  }
}

TEST_F(SwFeatureTest, AutomationErrorIsRetriedTwiceThenTheStepFails) {
  ISwModelDoc* d = doc;
  QString name;
  ISwSketch* sk = link.InsertNamedSketch(d, front, QStringLiteral("Top сбой"), 0, 0, 0, name);
  sketch = doc->openSketch();
  Square();
  // Refused once: shown, tried again, made.
  app->failures.FailAt("FeatureExtrusion", app->failures.Calls("FeatureExtrusion") + 1,
                       PlannedFailure::AutomationError);
  EXPECT_TRUE(link.ExtrudeFeature(d, sk, {}, true, "Top сбой", "1", nullptr, 0.001, 0, {}, name));
  const QStringList shown = ShownMessages();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].startsWith(QStringLiteral("ExtrudeFeature:")));
  EXPECT_TRUE(shown[0].endsWith(QStringLiteral("Automation error")));
  // Refused always: three tries, no feature, the sketch closed.
  sk = link.InsertNamedSketch(d, front, QStringLiteral("Top отказ"), 0, 0, 0, name);
  sketch = doc->openSketch();
  Square();
  const int calls = app->failures.Calls("FeatureExtrusion");
  app->failures.FailAlways("FeatureExtrusion", PlannedFailure::AutomationError);
  EXPECT_EQ(link.ExtrudeFeature(d, sk, {}, true, "Top отказ", "1", nullptr, 0.001, 0, {}, name),
            nullptr);
  EXPECT_EQ(app->failures.Calls("FeatureExtrusion") - calls, 3);
  EXPECT_EQ(doc->openSketch(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Holes and plating

HoleRow Hole(const QString& kind, double x, double y, const QString& diameter,
             const QString& blindSide = QString()) {
  HoleRow r;
  r[3] = kind;
  r[4] = QString::number(x);
  r[5] = QString::number(y);
  r[6] = diameter;
  r[7] = blindSide;
  return r;
}

class SwHolesTest : public SwFeatureTest {
 protected:
  QStringList Extrusions() const {
    QStringList names;
    for (const auto& f : doc->features())
      if (f->kind() == SwFeatureKind::Extrusion && !IsTestPlate(f->name())) names << f->name();
    return names;
  }
  SwSketch* SketchOf(const QString& feature) const {
    auto* e = dynamic_cast<SwExtrusion*>(doc->Find(feature));
    return e ? doc->FindSketch(e->sketch) : nullptr;
  }
};

TEST_F(SwHolesTest, EqualHolesAreCutInGroupsOfFifty) {
  ASSERT_TRUE(GrowPlate(doc));
  HoleTable pins;
  for (int i = 0; i < 120; ++i) pins.push_back(Hole("PIN", i % 12 * 2.5, i / 12 * 2.5, "0.8"));
  pins.push_back(Hole("PIN", 40, 40, "1.2"));
  ISwModelDoc* d = doc;
  link.ExtrudeHoles(pins, d, front, QStringLiteral("Top основание"), QStringLiteral("7"), nullptr,
                    false);
  EXPECT_EQ(Extrusions(), (QStringList{"50 вывод. отв. диам. 0.8 мм 1...50 - 1",
                                       "50 вывод. отв. диам. 0.8 мм 51...100 - 1",
                                       "20 вывод. отв. диам. 0.8 мм 101...120 - 1",
                                       "1 вывод. отв. диам. 1.2 мм 1 - 1"}));
  SwSketch* first = SketchOf("50 вывод. отв. диам. 0.8 мм 1...50 - 1");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->segments.size(), 50);
  EXPECT_TRUE(first->points.isEmpty());
  auto* e = dynamic_cast<SwExtrusion*>(doc->Find("1 вывод. отв. диам. 1.2 мм 1 - 1"));
  ASSERT_TRUE(e);
  EXPECT_FALSE(e->boss);
  EXPECT_EQ(e->color, 7);
  EXPECT_EQ(e->upToPlane, QStringLiteral("Top основание"));
  EXPECT_TRUE(doc->toggles().value(196));
  EXPECT_TRUE(doc->FindPlane("Top основание")->hidden);
  // An empty first row: no holes at all.
  HoleTable empty{Hole("PIN", 0, 0, ""), Hole("PIN", 1, 1, "0.8")};
  link.ExtrudeHoles(empty, d, front, QStringLiteral("Top основание"), "7", nullptr, false);
  EXPECT_EQ(Extrusions().size(), 4);
}

TEST_F(SwHolesTest, KindsBlindOnlyAndMountingPoints) {
  ASSERT_TRUE(GrowPlate(doc));
  Board().PinHolesChecked = {Hole("PIN", 1, 1, "0.8")};
  Board().ViaHolesChecked = {Hole("VIA", 2, 2, "0.3"), Hole("VIA", 3, 3, "0.3", "Top")};
  Board().MountHolesChecked = {Hole("MTG", 5, 5, "3")};
  ElementSwitches on{};
  on[Elem::PinHoles] = on[Elem::ViaHoles] = on[Elem::MountHoles] = true;
  std::array<QString, kElementCount> colors;
  for (int i = 0; i < kElementCount; ++i) colors[size_t(i)] = QString::number(100 + i);
  ISwModelDoc* d = doc;
  link.CreateHoles(d, on, colors, front, QStringLiteral("Top основание"), nullptr, false, false,
                   false, false, false, true);
  EXPECT_EQ(Extrusions(), (QStringList{"Top 1 глух. перех. отв. диам. 0.3 мм 1 - 1"}));
  link.CreateHoles(d, on, colors, front, QStringLiteral("Top основание"), nullptr, false, false,
                   false, false, false, false);
  const QStringList all = Extrusions();
  ASSERT_EQ(all.size(), 4);
  EXPECT_EQ(all[1], QStringLiteral("1 вывод. отв. диам. 0.8 мм 1 - 1"));
  EXPECT_EQ(all[2], QStringLiteral("1 перех. отв. диам. 0.3 мм 1 - 1"));
  EXPECT_EQ(all[3], QStringLiteral("1 монтажн. отв. диам. 3.0 мм 1 - 1"));
  EXPECT_EQ(doc->Find(all[1])->color, 117);
  EXPECT_EQ(doc->Find(all[2])->color, 118);
  EXPECT_EQ(doc->Find(all[3])->color, 119);
  EXPECT_TRUE(SketchOf(all[1])->points.isEmpty());
  EXPECT_EQ(SketchOf(all[3])->points, (QVector<QPointF>{{0.005, 0.005}}));
}

TEST_F(SwHolesTest, PlatingRingsDiscsAndSkippedKinds) {
  ASSERT_TRUE(doc->AddPlane(QStringLiteral("Bottom КПК"), front, -0.0001, false));
  ASSERT_TRUE(doc->AddPlane(QStringLiteral("Top КПК"), front, 0.0016, false));
  Board().PinHolesChecked = {Hole("PIN", 1, 1, "0.8"), Hole("PIN", 3, 1, "0.8")};
  Board().ViaHolesChecked = {Hole("VIA", 2, 2, "0.06")};
  Board().MountHolesChecked = {Hole("MTG", 5, 5, "3")};
  Elements().ElemThickness[1][Elem::PinHoles] = "0.035";
  Elements().ElemThickness[1][Elem::ViaHoles] = "0.035";
  Elements().ElemThickness[1][Elem::MountHoles] = "0";
  std::array<QString, kElementCount> colors;
  for (int i = 0; i < kElementCount; ++i) colors[size_t(i)] = QString::number(100 + i);
  ISwModelDoc* d = doc;
  link.MetallizeHoles(d, QStringLiteral("Bottom КПК"), QStringLiteral("Top КПК"), colors, nullptr);
  const QStringList names = Extrusions();
  ASSERT_EQ(names.size(), 2);
  EXPECT_EQ(names[0], QStringLiteral("Металлизация 35 мкм 2 вывод. отв. диам. 0.8 мм 1...2 - 1"));
  EXPECT_EQ(names[1], QStringLiteral("Заливка 1 перех. отв. диам. 0.06 мм 1 - 1"));
  EXPECT_EQ(doc->Find(names[0])->color, 101);
  EXPECT_EQ(doc->Find(names[1])->color, 103);
  EXPECT_EQ(SketchOf(names[0])->segments.size(), 4);  // two rings
  EXPECT_EQ(SketchOf(names[1])->segments.size(), 1);  // a full disc
  const TopViewScene scene = doc->TopView();
  ASSERT_EQ(scene.areas.size(), 2);
  EXPECT_NEAR(scene.areas[0].bottom, -0.1, 1e-9);
  EXPECT_NEAR(scene.areas[0].top, 1.6, 1e-9);
  EXPECT_TRUE(doc->FindPlane("Top КПК")->hidden);
}

TEST_F(SwHolesTest, MountingHolesWithAWallArePlatedInTheirOwnColour) {
  ASSERT_TRUE(doc->AddPlane(QStringLiteral("Bottom КПК"), front, -0.0001, false));
  ASSERT_TRUE(doc->AddPlane(QStringLiteral("Top КПК"), front, 0.0016, false));
  Board().PinHolesChecked = {Hole("PIN", 1, 1, "0.8")};
  Board().MountHolesChecked = {Hole("MTG", 5, 5, "3"), Hole("MTG", 15, 5, "3")};
  Elements().ElemThickness[1][Elem::PinHoles] = "0";
  Elements().ElemThickness[1][Elem::MountHoles] = "0.05";
  std::array<QString, kElementCount> colors;
  for (int i = 0; i < kElementCount; ++i) colors[size_t(i)] = QString::number(100 + i);
  ISwModelDoc* d = doc;
  link.MetallizeHoles(d, QStringLiteral("Bottom КПК"), QStringLiteral("Top КПК"), colors, nullptr);
  const QString name = QStringLiteral("Металлизация 50 мкм 2 монтажн. отв. диам. 3.0 мм 1...2 - 1");
  EXPECT_EQ(Extrusions(), QStringList{name});
  EXPECT_EQ(doc->Find(name)->color, 105);
  const SwSketch* rings = SketchOf(name);
  ASSERT_TRUE(rings);
  ASSERT_EQ(rings->segments.size(), 4);
  EXPECT_NEAR(rings->segments[0].curve.radius, 0.0015, 1e-12);
  EXPECT_NEAR(rings->segments[1].curve.radius, 0.00145, 1e-12);
}

// A label that refuses its text, as a window gone under the link would.
class RefusingStatusLabel : public RecordingStatusLabel {
 public:
  void SetText(const QString&) override { throw AutomationError(); }
};

TEST_F(SwHolesTest, ARefusedCallIsReportedUnderTheProceduresLabel) {
  ISwModelDoc* d = doc;
  const HoleTable pins{Hole("PIN", 1, 1, "0.8")};
  app->failures.FailAlways("SetUserPreferenceToggle", PlannedFailure::AutomationError);
  link.ExtrudeHoles(pins, d, front, QStringLiteral("Top основание"), "1", nullptr, false);
  ASSERT_FALSE(ShownMessages().isEmpty());
  EXPECT_TRUE(ShownMessages().last().startsWith(QStringLiteral("ExtrudeHoles:")));
  link.ExtrudeHolesMetall(pins, d, front, QStringLiteral("Top основание"), "1", 0.025, nullptr);
  EXPECT_TRUE(ShownMessages().last().startsWith(QStringLiteral("ExtrudeHolesMetall:")));
  EXPECT_TRUE(Extrusions().isEmpty());
  // An error between the kinds ends CreateHoles under its own label, before any cut.
  app->failures.Clear();
  Board().PinHolesChecked = pins;
  ElementSwitches on{};
  on[Elem::PinHoles] = true;
  RefusingStatusLabel label;
  link.CreateHoles(d, on, {}, front, QStringLiteral("Top основание"), &label, false, false, false,
                   false, false, false);
  EXPECT_TRUE(ShownMessages().last().startsWith(QStringLiteral("CreateHoles:")));
  EXPECT_TRUE(Extrusions().isEmpty());
}

TEST_F(SwHolesTest, DocFolderSavedOrCancelled) {
  ISwModelDoc* d = doc;
  RecordingStatusLabel label;
  Doubles().dialogs->files = {QString()};
  EXPECT_EQ(link.GetDocFolder(d, &label), QString());
  EXPECT_TRUE(App().bStopProcess);
  EXPECT_FALSE(label.Bold());
  App().bStopProcess = false;
  const QString path = dir.filePath("board.sldprt");
  Doubles().dialogs->files = {path};
  EXPECT_EQ(link.GetDocFolder(d, &label), path);
  EXPECT_FALSE(App().bStopProcess);
  EXPECT_TRUE(QFile::exists(path));
}

}  // namespace

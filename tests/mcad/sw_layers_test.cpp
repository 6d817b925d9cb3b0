// The SolidWorks link's layer bodies, texts and component bodies, checked on the part the
// stand-in SolidWorks builds.

#include <gtest/gtest.h>

#include <QRectF>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

#include "common/test_support.h"
#include "mcad/solidworks/sw_link.h"
#include "model/entity_array.h"
#include "platform/cad_standin/profiles.h"
#include "platform/solidworks/sw_standin.h"
#include "shell/angles.h"
#include "shell/app_state.h"
#include "shell/color_by_height.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/sinks.h"
#include "shell/vb.h"
#include "sw_fixture.h"

namespace {

class LayersSW : public cls_SW {
 public:
  using cls_SW::Create3DTexts;
  using cls_SW::CreatePolygons;
  using cls_SW::CreateSimpleFeatures;
  using cls_SW::CreateSlotsByPiece;
  using cls_SW::CreateWiresAndTexts;
  using cls_SW::DrawSimpleOutlineAndCoords;
  using cls_SW::DrawSlots;
  using cls_SW::ExtrudeSimpleFeature;
  using cls_SW::ExtrudeTextByPiece;
  using cls_SW::InsertNamedSketch;
  using cls_SW::NewPartDoc;
  using cls_SW::SaveDocAs;
  using cls_SW::SketchTextFeature;
  using cls_SW::TextHorAlignIndex;
  using cls_SW::TextVerAlignIndex;
};

// The box of an outline, as drawn from above.
QRectF BoxOf(const QVector<QPointF>& points) {
  double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
  for (QPointF p : points) {
    x0 = std::min(x0, p.x());
    y0 = std::min(y0, p.y());
    x1 = std::max(x1, p.x());
    y1 = std::max(y1, p.y());
  }
  return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

const QString kTopBase = QStringLiteral("Top основание");
const QString kBotBase = QStringLiteral("Bottom основание");

EntityPtr Track(double xs, double ys, double xe, double ye, double width = 0.3, double side = 1) {
  EntityPtr e = NewLineEntity(side, xs, ys, xe, ye);
  e->SetLineWidth(width);
  return e;
}

EntityPtr TextEntity(const QString& text, double x, double y, double size = 1.5) {
  auto t = std::make_shared<clsEntity>();
  t->Text = text;
  t->Xt = x;
  t->Yt = y;
  t->TextFontSize = size;
  t->SignSide = 1;
  return t;
}

// A closed rectangle of lines of the given width.
EntityArray RectContour(double x0, double y0, double x1, double y1, double width = 0) {
  EntityArray c{NewLineEntity(1, x0, y0, x1, y0), NewLineEntity(1, x1, y0, x1, y1),
                NewLineEntity(1, x1, y1, x0, y1), NewLineEntity(1, x0, y1, x0, y0)};
  for (const EntityPtr& e : c) e->SetLineWidth(width);
  return c;
}

PolygonPtr Poly(double x0, double y0, double x1, double y1, bool cutOut = false, double width = 0) {
  PolygonArray a;
  AddPolygon(a, RectContour(x0, y0, x1, y1, width), 1, width, QString(), cutOut);
  return a.front();
}

// A pad or component whose placed outline is the w × h rectangle around (x, y) turned by rot.
ComponentPtr Item(double x, double y, double w, double h, double rot = 0) {
  auto c = std::make_shared<clsComponentPCB>();
  c->SignSide = 1;
  c->Xc = c->Pad1X = x;
  c->Yc = c->Pad1Y = y;
  c->RotationAng = rot;
  c->LibrMinX0 = -w / 2;
  c->LibrMaxX0 = w / 2;
  c->LibrMinY0 = -h / 2;
  c->LibrMaxY0 = h / 2;
  const double cs = std::cos(rot), sn = std::sin(rot);
  const QPointF corners[] = {{-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}, {-w / 2, -h / 2}};
  double* out[][2] = {{&c->X1, &c->Y1}, {&c->X2, &c->Y2}, {&c->X3, &c->Y3}, {&c->X4, &c->Y4}};
  for (int i = 0; i < 4; ++i) {
    *out[i][0] = x + corners[i].x() * cs - corners[i].y() * sn;
    *out[i][1] = y + corners[i].x() * sn + corners[i].y() * cs;
  }
  return c;
}

ComponentPtr Pad(double x, double y, double w = 1, double h = 1) {
  ComponentPtr p = Item(x, y, w, h);
  p->SetIsCompPad(true);
  p->CompType = QStringLiteral("SMD");
  p->ItemId = QStringLiteral("7");
  return p;
}

ComponentPtr RoundPad(double x, double y, double r) {
  ComponentPtr p = Pad(x, y, 2 * r, 2 * r);
  p->IsCircle = true;
  p->Radius = r;
  p->CylinderXc = p->CylinderYc = 0;
  return p;
}

ComponentPtr Body(const QString& refDes, const QString& type, double x, double y, double height = 2,
                  double offset = 0) {
  ComponentPtr c = Item(x, y, 4, 3);
  c->SetIsComp(true);
  c->RefDes = refDes;
  c->CompType = type;
  c->SetHeight(height);
  c->HeightTotal = height;
  c->Offset = offset;
  return c;
}

class SwLayersTest : public SwStandInFixture {
 protected:
  void SetUp() override {
    SwStandInFixture::SetUp();
    app = cls->Start();
    ASSERT_TRUE(link.IsSWOpen());
    QString f, t, r;
    doc = static_cast<SwDocument*>(link.NewPartDoc(QString(), f, t, r, 1, true, false));
    ASSERT_TRUE(doc);
    front = f;
    ASSERT_TRUE(doc->AddPlane(kTopBase, front, 0.0015, false));
    ASSERT_TRUE(doc->AddPlane(kBotBase, front, 0, true));
    ASSERT_TRUE(doc->AddPlane(QStringLiteral("Top КПК"), kTopBase, 0.00005, false));
    const std::pair<int, const char*> thickness[] = {
        {Elem::PadsTop, "0.05"},  {Elem::ViasTop, "0.04"},  {Elem::WiresTop, "0.035"},
        {Elem::PoursTop, "0.03"}, {Elem::PolysTop, "0.03"}, {Elem::SilkTop, "0.02"},
        {Elem::WiresBot, "0.035"}};
    for (const auto& [element, mm] : thickness)
      Elements().ElemThickness[1][size_t(element)] = QString::fromUtf8(mm);
    count = doc->planesMade();
  }
  // Names joined, so that a failure shows them.
  std::string Names() const { return Extrusions().join(" | ").toStdString(); }
  QStringList Extrusions() const {
    QStringList names;
    for (const auto& f : doc->features())
      if (f->kind() == SwFeatureKind::Extrusion && !IsTestPlate(f->name())) names << f->name();
    return names;
  }
  SwExtrusion* Feature(const QString& name) const {
    return dynamic_cast<SwExtrusion*>(doc->Find(name));
  }
  SwExtrusion* GrownFrom(const SwSketch* sketch) const {
    for (const auto& f : doc->features())
      if (auto* e = dynamic_cast<SwExtrusion*>(f.get()); e && e->sketch == sketch->name()) return e;
    return nullptr;
  }
  SwSketch* SketchOf(const QString& feature) const {
    SwExtrusion* e = Feature(feature);
    return e ? doc->FindSketch(e->sketch) : nullptr;
  }
  // Opens a sketch on the plane, as the callers of the text writer do.
  void OpenSketch(const QString& plane, const QString& name) {
    ISwModelDoc* d = doc;
    QString sketchName;
    ASSERT_TRUE(link.InsertNamedSketch(d, plane, name, 0, 0, 0, sketchName));
  }

  SwApplication* app = nullptr;
  SwDocument* doc = nullptr;
  QString front;
  int count = 0;
  LayersSW link;
};

// ---------------------------------------------------------------------------------------------
// Copper areas, tracks and slots

TEST_F(SwLayersTest, PoursCutOutsAndBorderLines) {
  PolygonArray pours{Poly(0, 0, 10, 10), Poly(20, 0, 30, 10), Poly(2, 2, 4, 4, true),
                     Poly(40, 0, 50, 10, false, 0.5)};
  ISwModelDoc* d = doc;
  link.CreatePolygons(pours, d, count, kTopBase, QStringLiteral("Top заливки"),
                      QStringLiteral("Top  заливки"), QStringLiteral("255"), true, nullptr, 0);
  const QString c = QStringLiteral("Top  заливка");
  ASSERT_EQ(Extrusions(), (QStringList{c + " 1 - 1", c + " 2 - 1", c + " вырез 1 - 1",
                                       c + " 4 линия 1 - 1", c + " 4 линия 2 - 1",
                                       c + " 4 линия 3 - 1", c + " 4 линия 4 - 1", c + " 4 - 1"}));
  EXPECT_TRUE(Feature(c + " 1 - 1")->boss);
  EXPECT_FALSE(Feature(c + " вырез 1 - 1")->boss);
  EXPECT_EQ(Feature(c + " 4 - 1")->color, 255);
  SwPlane* layer = doc->FindPlane(QStringLiteral("Top заливки"));
  ASSERT_TRUE(layer);
  EXPECT_NEAR(layer->Z(), 0.00153, 1e-12);
  EXPECT_EQ(Feature(c + " 2 - 1")->upToPlane, layer->name());
  EXPECT_TRUE(layer->hidden);
  EXPECT_TRUE(doc->FindPlane(kTopBase)->hidden);
  // The border is a slot as wide as the line, drawn before the area.
  const SwSketch* border = SketchOf(c + " 4 линия 1 - 1");
  ASSERT_TRUE(border);
  EXPECT_EQ(border->segments.size(), 4);
  const TopViewScene scene = doc->TopView();
  EXPECT_NEAR(scene.areas.last().top, 1.53, 1e-9);
}

TEST_F(SwLayersTest, ClearancesCutOnlyWhatTouchesAPour) {
  ASSERT_TRUE(GrowPlate(doc));
  Board().PoursTop = {Poly(0, 0, 10, 10)};
  ASSERT_TRUE(doc->AddPlane(QStringLiteral("Top заливки"), kTopBase, 0.00003, false));
  PolygonArray polygons{Poly(9, 2, 12, 4), Poly(30, 30, 32, 32)};
  EntityArray wires{Track(5, 12, 5, 20), Track(40, 40, 45, 40), TextEntity("GND", 1, 1)};
  ISwModelDoc* d = doc;
  int clearanceCount = 0;
  link.CreatePolygons(polygons, d, clearanceCount, kTopBase, QStringLiteral("Top заливки"),
                      QStringLiteral("Top вырезы в полигонах..."), "255", false, nullptr, 0.2);
  link.CreateWiresAndTexts(wires, d, clearanceCount, kTopBase, QStringLiteral("Top заливки"),
                           QStringLiteral("Top вырезы для проводников..."), "255", "1", {}, nullptr,
                           2.5);
  ASSERT_EQ(Extrusions(), (QStringList{"Top вырезы в полигонах... 1 - 1",
                                       "Top вырезы для проводников... 1 - 1"}));
  for (const QString& name : Extrusions()) EXPECT_FALSE(Feature(name)->boss) << qPrintable(name);
  // The polygon grown by 0.2 mm, the track's slot by 2.5 mm: 3 + 0.4 wide, 0.3 + 5 wide.
  const TopViewScene scene = SceneWithoutPlate(doc);
  ASSERT_EQ(scene.areas.size(), 2);
  QRectF box = BoxOf(scene.areas[0].outlines[0]);
  EXPECT_NEAR(box.width(), 3.4, 1e-6);
  box = BoxOf(scene.areas[1].outlines[0]);
  EXPECT_NEAR(box.width(), 5.3, 1e-3);
  EXPECT_NEAR(box.height(), 13.3, 1e-3);
  // No texts with a clearance, and the planes stay shown for the next pass.
  EXPECT_FALSE(doc->FindPlane(kTopBase)->hidden);
}

// An arc track and a circle track cut clear of the pour they lie in: each cut is its strip grown
// by the clearance on each side, an arc strip along the arc and a ring round the circle (not a
// slot along the arc's chord, nor nothing for the circle).
TEST_F(SwLayersTest, ArcAndCircleTracksAreCutClearAsTheirStripsGrown) {
  ASSERT_TRUE(GrowPlate(doc));
  Board().PoursTop = {Poly(0, 0, 20, 20)};
  ASSERT_TRUE(doc->AddPlane(QStringLiteral("Top заливки"), kTopBase, 0.00003, false));
  EntityArray wires;
  double w = 0.3;
  AddArcToArray(wires, 5, 5, 2, 0, Pi, 1, w, QString(), 0);
  wires.push_back(Track(0, 0, 0, 0));
  wires.back()->Xc = wires.back()->Yc = 14;
  wires.back()->Rc = 1;
  ISwModelDoc* d = doc;
  int clearanceCount = 0;
  link.CreateWiresAndTexts(wires, d, clearanceCount, kTopBase, QStringLiteral("Top заливки"),
                           QStringLiteral("Top вырезы для проводников..."), "255", "1", {}, nullptr,
                           0.5);
  ASSERT_EQ(Extrusions(), (QStringList{"Top вырезы для проводников... 1 - 1",
                                       "Top вырезы для проводников... 2 - 1"}));
  const TopViewScene scene = SceneWithoutPlate(doc);
  ASSERT_EQ(scene.areas.size(), 2);
  const auto cut = [&](int area, QPointF p) {
    bool in = false;
    for (const QVector<QPointF>& o : scene.areas[area].outlines) in ^= PolygonContains(o, p);
    return in;
  };
  // Half the strip 0.15 and the clearance 0.5: 0.65 either side of the centre line (the picture
  // draws round parts in steps of 5 degrees).
  QRectF box = BoxOf(scene.areas[0].outlines.value(0));
  EXPECT_NEAR(box.left(), 2.35, 0.03);
  EXPECT_NEAR(box.right(), 7.65, 0.03);
  EXPECT_NEAR(box.top(), 4.35, 0.03);
  EXPECT_NEAR(box.bottom(), 7.65, 0.03);
  EXPECT_TRUE(cut(0, QPointF(5, 7.6)));
  EXPECT_FALSE(cut(0, QPointF(5, 6.3)));  // inside the arc strip's bend
  EXPECT_FALSE(cut(0, QPointF(5, 5)));    // the chord's middle
  box = BoxOf(scene.areas[1].outlines.value(0));
  EXPECT_NEAR(box.width(), 3.3, 0.03);
  EXPECT_NEAR(box.height(), 3.3, 0.03);
  EXPECT_TRUE(cut(1, QPointF(15.6, 14)));
  EXPECT_TRUE(cut(1, QPointF(14.4, 14)));
  EXPECT_FALSE(cut(1, QPointF(14, 14)));  // the ring's middle
  for (const QString& name : Extrusions()) EXPECT_FALSE(Feature(name)->boss) << qPrintable(name);
}

// The stop button pressed while a clearance pass tests the items of a large board against the
// pours: the pass lets window events run among those tests, so the question comes before it
// draws anything, and on "No" it ends there. Each pass gets more items than one stretch of the
// loop's poll, all away from the pour but the last.
TEST_F(SwLayersTest, AStopDuringTheTestsAgainstThePoursEndsTheClearancePassBeforeItDraws) {
  ASSERT_TRUE(GrowPlate(doc));
  Board().PoursTop = {Poly(0, 0, 10, 10)};
  ASSERT_TRUE(doc->AddPlane(QStringLiteral("Top заливки"), kTopBase, 0.00003, false));
  const int away = kLoopCallsPerPump + 1;
  EntityArray wires;
  ComponentArray pads;
  PolygonArray polygons;
  for (int i = 0; i < away; ++i) {
    wires.push_back(Track(100 + i, 100, 100 + i, 105));
    pads.push_back(Pad(100 + i, 100));
    polygons.push_back(Poly(100 + i, 100, 100.5 + i, 101));
  }
  wires.push_back(Track(5, 2, 5, 8));
  pads.push_back(Pad(5, 5));
  polygons.push_back(Poly(4, 4, 6, 6));
  ISwModelDoc* d = doc;
  int clearanceCount = 0;
  const std::pair<const char*, std::function<void()>> passes[] = {
      {"tracks",
       [&] {
         link.CreateWiresAndTexts(wires, d, clearanceCount, kTopBase, QStringLiteral("Top заливки"),
                                  QStringLiteral("Top вырезы для проводников..."), "255", "1", {},
                                  nullptr, 0.2);
       }},
      {"pads",
       [&] {
         link.CreateSimpleFeatures(pads, d, clearanceCount, QStringLiteral("Top вырезы для КПК..."),
                                   "255", "1", QStringLiteral("Top заливки"), nullptr, QString(),
                                   0.2);
       }},
      {"polygons",
       [&] {
         link.CreatePolygons(polygons, d, clearanceCount, kTopBase, QStringLiteral("Top заливки"),
                             QStringLiteral("Top вырезы в полигонах..."), "255", false, nullptr,
                             0.2);
       }},
  };
  RecordingEventPump& events = *Doubles().events;
  for (const auto& [what, pass] : passes) {
    SCOPED_TRACE(what);
    App().bStopProcess = false;
    const int sketches = app->journal.Count(QStringLiteral("InsertSketch"));
    int asked = 0;
    events.onPump = [&] {
      ++asked;
      App().bStopProcess = true;  // "Продолжить выполнение?" answered No
    };
    pass();
    EXPECT_GE(asked, 1);
    EXPECT_EQ(app->journal.Count(QStringLiteral("InsertSketch")), sketches);
    EXPECT_TRUE(Extrusions().isEmpty()) << Names();
  }
  events.onPump = nullptr;
}

TEST_F(SwLayersTest, TracksByLayerInGroupsOfFiftyThenTheirTexts) {
  EntityArray wires;
  for (int i = 0; i < 120; ++i) wires.push_back(Track(i * 2.0, 0, i * 2.0, 5));
  EntityPtr gnd = TextEntity("GND", 10, 10);
  gnd->ItemId = QStringLiteral("1234");
  wires.push_back(gnd);
  ISwModelDoc* d = doc;
  link.CreateWiresAndTexts(wires, d, count, kTopBase, QStringLiteral("Top проводники"),
                           QStringLiteral("Top  проводники"), "65280", "0", {}, nullptr, 0);
  const QString c = QStringLiteral("Top  проводники");
  ASSERT_EQ(Extrusions(),
            (QStringList{c + " 1...50 - 1", c + " 51...100 - 1", c + " 101...120 - 1", "GND - 1"}));
  EXPECT_EQ(SketchOf(c + " 1...50 - 1")->segments.size(), 200);  // 50 slots of 4 segments
  EXPECT_EQ(Feature(c + " 101...120 - 1")->upToPlane, QStringLiteral("Top проводники"));
  // The text's sketch is named after the text and the caption with "текст".
  const QString textName = QStringLiteral("Top  текст \"GND\" id 1234");
  EXPECT_TRUE(SketchOf("GND - 1")->name().startsWith(QStringLiteral("Эскиз ") + textName));
  EXPECT_EQ(Feature("GND - 1")->color, 65280);
  EXPECT_TRUE(doc->FindPlane(QStringLiteral("Top проводники"))->hidden);
}

TEST_F(SwLayersTest, SilkLinesByPieceWithDesignatorsAndAnEmptyColour) {
  ComponentPtr dd1 = Body("DD1", "SOIC8", 20, 20);
  dd1->SetSilkLAC({Track(18, 18, 22, 18, 0.2), TextEntity("1", 18, 19)});
  ComponentPtr skipped = Body("DD2", "SOIC8", 40, 20);
  skipped->SetSilkLAC({Track(38, 18, 42, 18, 0.2)});
  skipped->Checked = false;
  EntityArray silk{Track(0, 0, 5, 0, 0.2)};
  ASSERT_TRUE(doc->AddPlane(QStringLiteral("Top маркировки"), kTopBase, 0.00002, false));
  const QString layer = QStringLiteral("Top маркировки");
  ISwModelDoc* d = doc;
  link.CreateSlotsByPiece(silk, d, kTopBase, layer, QStringLiteral("Top  маркировка"), "",
                          {dd1, skipped}, nullptr, 0);
  EXPECT_TRUE(Extrusions().isEmpty());
  link.ExtrudeTextByPiece(d, silk, kTopBase, QStringLiteral("Top  маркировка"), "", {dd1}, nullptr);
  EXPECT_TRUE(Extrusions().isEmpty());
  link.CreateSlotsByPiece(silk, d, kTopBase, layer, QStringLiteral("Top  маркировка"), "7",
                          {dd1, skipped}, nullptr, 0);
  ASSERT_EQ(Extrusions(), (QStringList{"Top  маркировка 1 - 1", "Top  маркировка DD1  1 - 1"}));
  link.ExtrudeTextByPiece(d, silk, kTopBase, QStringLiteral("Top  маркировка"), "7", {dd1},
                          nullptr);
  EXPECT_EQ(Extrusions().last(), QStringLiteral("1 - 1"));
  const QString textName = QStringLiteral("Top  маркировка DD1 \"1\" id ");
  EXPECT_TRUE(SketchOf("1 - 1")->name().startsWith(QStringLiteral("Эскиз ") + textName));
}

TEST_F(SwLayersTest, SlotSelectionRowsFollowTheSideAndAppend) {
  EntityPtr top = Track(1, 2, 5, 2);
  EntityPtr bottom = Track(1, 6, 5, 6, 0.3, -1);
  for (const EntityPtr& e : {top, bottom}) e->SlotLAC();  // the pick point and box
  OpenSketch(kTopBase, QStringLiteral("Top слоты"));
  ISwModelDoc* d = doc;
  OutlineSelectionTable table{{0, 0, 0, 0, 0, 0}};
  link.DrawSlots({top, bottom}, d, table, nullptr);
  ASSERT_EQ(table.size(), 2);
  EXPECT_DOUBLE_EQ(table[0][0], top->Xpic * 0.001);
  EXPECT_DOUBLE_EQ(table[1][0], -bottom->Xpic * 0.001);
  EXPECT_DOUBLE_EQ(table[1][4], -bottom->Xlr * 0.001);
  EXPECT_DOUBLE_EQ(table[1][1], bottom->Ypic * 0.001);
  // A filled table gets the next rows after its own.
  link.DrawSlots({Track(8, 2, 9, 2)}, d, table, nullptr);
  EXPECT_EQ(table.size(), 3);
  EXPECT_EQ(doc->openSketch()->segments.size(), 12);
  EXPECT_FALSE(doc->addToDB);
  EXPECT_TRUE(doc->displayWhenAdded);
}

// ---------------------------------------------------------------------------------------------
// Texts

TEST_F(SwLayersTest, AlignmentCodesToTheWritersIndices) {
  struct Case {
    int code, hor, ver;
  };
  const Case cases[] = {{clsEntity::TEXT_LEFT, 0, 2},  // left / bottom share code 0
                        {clsEntity::TEXT_CENTER, 1, 1},
                        {clsEntity::TEXT_RIGHT, 2, 0},  // right / top share code 2
                        {7, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    clsEntity e;
    e.TextHorAlign = c.code;
    e.TextVerAlign = c.code;
    EXPECT_EQ(LayersSW::TextHorAlignIndex(e), c.hor);
    EXPECT_EQ(LayersSW::TextVerAlignIndex(e), c.ver);
  }
}

TEST_F(SwLayersTest, BaselineByAlignmentSideAndLines) {
  struct Case {
    const char* what;
    QString text;
    bool bottom;
    int hor, ver;
    QPointF start, end;  // millimetres
    bool flip;
  };
  // h = 1 mm, at (10, 20): W = 1.5 × characters, H = (2 × lines − 1).
  const Case cases[] = {
      {"centre, bottom, top side", "AB", false, 1, 2, {8.5, 20}, {11.5, 20}, false},
      {"centre, bottom, bottom side", "AB", true, 1, 2, {11.5, 20}, {8.5, 20}, true},
      {"left, top", "AB", false, 0, 0, {10, 19}, {13, 19}, false},
      {"right, centre, three lines", "A\r\nB\r\nC", false, 2, 1, {8.5, 21.5}, {10, 21.5}, false},
      {"three lines from their bottom", "ABCD\r\nB\r\nC", false, 0, 2, {10, 24}, {16, 24}, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString name =
        (c.bottom ? QStringLiteral("Bottom  текст ") : QStringLiteral("Top  текст ")) +
        QString::number(++n);
    OpenSketch(c.bottom ? kBotBase : kTopBase, name);
    SwSketch* sketch = doc->openSketch();
    ISwModelDoc* d = doc;
    ASSERT_TRUE(link.SketchTextFeature(d, c.text, 0.010, 0.020, 0, 0.001, 255, name, c.hor, c.ver));
    ASSERT_EQ(sketch->segments.size(), 1);
    const SwSketchSegment& baseline = sketch->segments[0];
    EXPECT_TRUE(baseline.construction);
    EXPECT_NEAR(baseline.curve.start.x(), c.start.x() * 0.001, 1e-12);
    EXPECT_NEAR(baseline.curve.start.y(), c.start.y() * 0.001, 1e-12);
    EXPECT_NEAR(baseline.curve.end.x(), c.end.x() * 0.001, 1e-12);
    EXPECT_NEAR(baseline.curve.end.y(), c.end.y() * 0.001, 1e-12);
    ASSERT_EQ(sketch->texts.size(), 1);
    const SwSketchText& t = sketch->texts[0];
    EXPECT_EQ(t.flip, c.flip);
    EXPECT_EQ(t.start, baseline.curve.start);
    // The format: the height, upright, half a letter between lines, characters 1.1 apart.
    EXPECT_DOUBLE_EQ(t.height, 0.001);
    EXPECT_DOUBLE_EQ(t.oblique, 0);
    EXPECT_DOUBLE_EQ(t.lineSpacing, 0.0005);
    EXPECT_NEAR(t.charSpacing, 1.1, 1e-12);
    EXPECT_NEAR(t.widthFactor, 0.68, 1e-12);
    SwExtrusion* e = GrownFrom(sketch);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->name().startsWith(c.text + " - "));
    EXPECT_EQ(e->reverse, c.bottom);
    EXPECT_DOUBLE_EQ(e->depth1, 0.0001);
    EXPECT_EQ(e->color, 255);
    EXPECT_EQ(doc->openSketch(), nullptr);
    EXPECT_FALSE(doc->contourSelection);
  }
}

TEST_F(SwLayersTest, PcadTextsAreNarrowerAndAnEmptyTextLosesNoOther) {
  Load().SourcePCAD = true;
  EntityArray texts{TextEntity("R1", 1, 1), TextEntity("", 5, 5), TextEntity("C2", 9, 9)};
  texts[1]->Text = QStringLiteral("\r\n");  // a line break alone: no baseline to write on
  texts[2]->TextHorAlign = clsEntity::TEXT_CENTER;
  ISwModelDoc* d = doc;
  link.Create3DTexts(d, texts, kTopBase, QStringLiteral("Top  маркировка"), "5", nullptr);
  ASSERT_EQ(Extrusions(), (QStringList{"R1 - 1", "C2 - 1"}));
  EXPECT_EQ(doc->openSketch(), nullptr);
  EXPECT_NEAR(SketchOf("R1 - 1")->texts[0].widthFactor, 0.8, 1e-12);
  EXPECT_TRUE(
      SketchOf("C2 - 1")->name().startsWith(QStringLiteral("Эскиз Top  маркировка \"C2\" id ")));
}

TEST_F(SwLayersTest, TwoLineTextKeepsItsBreakInTheFeatureName) {
  EntityPtr t = TextEntity("VCC\r\n  3V3", 1, 1);
  t->ItemId = QStringLiteral("8");
  ISwModelDoc* d = doc;
  link.Create3DTexts(d, {t, Track(0, 0, 1, 0)}, kTopBase, QStringLiteral("Top  текст"), "5",
                     nullptr);
  ASSERT_EQ(Extrusions(), QStringList{QStringLiteral("VCC\r\n  3V3 - 1")});
  EXPECT_TRUE(SketchOf(QStringLiteral("VCC\r\n  3V3 - 1"))
                  ->name()
                  .startsWith(QStringLiteral("Эскиз Top  текст \"VCC 3V3\" id 8")));
  // The region holds both lines: one letter above the baseline, a line and its gap below.
  const TopViewScene scene = doc->TopView();
  ASSERT_EQ(scene.areas.size(), 1);
  const QRectF box = BoxOf(scene.areas[0].outlines[0]);
  EXPECT_NEAR(box.height(), 1.5 + 1.5 + 0.75, 1e-9);
  ASSERT_EQ(scene.areas[0].texts.size(), 1);
  EXPECT_FALSE(scene.areas[0].texts[0].mirrored);
}

TEST_F(SwLayersTest, ABottomTextGrowsOnTheBottomWhateverItsWords) {
  // Bottom silkscreen texts whose words hold "top" in some letter case: each is written mirrored
  // and grown away from the board, as every bottom text.
  EntityArray texts{TextEntity("STOP", 1, 1), TextEntity("laptop", 5, 5), TextEntity("Top", 9, 9)};
  ISwModelDoc* d = doc;
  link.Create3DTexts(d, texts, kBotBase, QStringLiteral("Bottom  маркировка"), "5", nullptr);
  ASSERT_EQ(Extrusions(), (QStringList{"STOP - 1", "laptop - 1", "Top - 1"}));
  for (const QString& name : Extrusions()) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_TRUE(Feature(name)->reverse);
    ASSERT_EQ(SketchOf(name)->texts.size(), 1);
    EXPECT_TRUE(SketchOf(name)->texts[0].flip);
  }
}

TEST_F(SwLayersTest, LinesOfATextReachSolidWorksAsCrLfAndNoOtherControlCode) {
  // Altium's LF CR SOH between lines, a bare LF and a stray code: SolidWorks is given the
  // lines separated by CR LF, in the text and in the feature's name, and nothing else below 32.
  EntityPtr t = TextEntity("", 1, 1);
  t->Text = QStringLiteral("GND\n\r\x01SCL\nSDA\x02");
  ISwModelDoc* d = doc;
  link.Create3DTexts(d, {t}, kTopBase, QStringLiteral("Top  маркировка"), "5", nullptr);
  const QString lines = QStringLiteral("GND\r\nSCL\r\nSDA");
  ASSERT_EQ(Extrusions(), QStringList{lines + " - 1"});
  const auto* sketch = SketchOf(lines + " - 1");
  ASSERT_TRUE(sketch);
  ASSERT_EQ(sketch->texts.size(), 1);
  EXPECT_EQ(sketch->texts[0].text, lines);
  EXPECT_TRUE(
      sketch->name().startsWith(QStringLiteral("Эскиз Top  маркировка \"GND SCL SDA\" id ")));
}

// ---------------------------------------------------------------------------------------------
// Component bodies

TEST_F(SwLayersTest, NothingCheckedGrowsNothing) {
  ComponentPtr p = Pad(1, 1);
  p->Checked = false;
  ISwModelDoc* d = doc;
  for (const ComponentArray& items : {ComponentArray{}, ComponentArray{nullptr, p}}) {
    link.CreateSimpleFeatures(items, d, count, QStringLiteral("Top  КПК"), "1", "0",
                              QStringLiteral("Top КПК"), nullptr, QString(), 0);
    EXPECT_TRUE(Extrusions().isEmpty());
  }
}

TEST_F(SwLayersTest, PadGroupsAreNumberedOnWhileTheirKeyStays) {
  // Two pads apart, one over the first, and a raised one over both: a key of its own.
  ComponentArray pads{Pad(0, 0), Pad(3, 0), Pad(0.5, 0), Pad(0.2, 0)};
  pads[3]->SetHeight(0.3);
  ISwModelDoc* d = doc;
  link.CreateSimpleFeatures(pads, d, count, QStringLiteral("Top  КПК"), "255", "0",
                            QStringLiteral("Top КПК"), nullptr, QString(), 0);
  ASSERT_EQ(Extrusions(), (QStringList{"Top  КПК 1...2 - 1", "Top  КПК 3 - 1", "Top  КПК 1 - 1"}));
  SwExtrusion* e = Feature("Top  КПК 1...2 - 1");
  EXPECT_EQ(e->upToPlane, QStringLiteral("Top КПК"));
  EXPECT_EQ(e->endCondition1, 4);
  EXPECT_EQ(e->color, 255);
  EXPECT_EQ(SketchOf("Top  КПК 1...2 - 1")->segments.size(), 8);
  EXPECT_FALSE(doc->toggles().value(196));
}

// A part with a file is saved in place where a step of bodies begins, not after each of its
// groups: a save writes the whole part, so saving after every group made a large board's export
// grow with its groups times its part. The view is still turned after each group.
TEST_F(SwLayersTest, APartWithAFileIsSavedWhereAStepOfPadsBeginsNotAfterEachGroup) {
  ISwModelDoc* d = doc;
  ASSERT_EQ(link.SaveDocAs(d, Path("board.sldprt")), 0);
  const auto grow = [&](int pads, double y) {
    ComponentArray items;
    for (int i = 0; i < pads; ++i) items.push_back(Pad(3 * i, y));
    const int saves = app->journal.Count("SaveAs3"), turns = app->journal.Count("ShowNamedView2");
    link.CreateSimpleFeatures(items, d, count, QStringLiteral("Top  КПК"), "1", "0",
                              QStringLiteral("Top КПК"), nullptr, QString(), 0);
    return std::pair{app->journal.Count("SaveAs3") - saves,
                     app->journal.Count("ShowNamedView2") - turns};
  };
  const auto one = grow(10, 0);     // one group
  const auto three = grow(120, 5);  // three groups of at most 50
  ASSERT_EQ(Extrusions().size(), 4);
  EXPECT_GT(one.first, 0) << "the step still saves the part";
  EXPECT_EQ(three.first, one.first);
  EXPECT_EQ(three.second, one.second + 2);
}

TEST_F(SwLayersTest, ComponentBodiesByLayer) {
  Settings().KeyedRefDesPrefixes = {QStringLiteral("DD")};
  ASSERT_TRUE(doc->AddPlane(QStringLiteral("Top КППО"), kTopBase, 0.00004, false));
  ComponentArray comps{Body("DD1", "SOIC8", 0, 0), Body("DD2", "SOIC8", 10, 0),
                       Body("R1", "0805", 20, 0, 1, 0.5), Body("R2", "0603", 30, 0, 1, -0.3),
                       Body("C1", "1206", 40, 0, 1.6)};
  comps[0]->Color = comps[1]->Color = QStringLiteral("16777215");
  comps[4]->Color = QStringLiteral("синий");  // not a colour: coloured by its height
  ISwModelDoc* d = doc;
  link.CreateSimpleFeatures(comps, d, count, QStringLiteral("Top  компоненты"), "-1", "0",
                            QStringLiteral("Top КПК"), nullptr, QStringLiteral("1"), 0);
  const QString c = QStringLiteral("Top  компоненты");
  const QString offset = c + " 1 0805 Смещение = " + NumText(0.5) + " мм";
  ASSERT_EQ(Names(), (QStringList{c + " 1...2 SOIC8 - 1", c + " 1...2 SOIC8 Ключи - 1",
                                  offset + " - 1", c + " 1 0603 - 1", c + " 1 1206 - 1"})
                         .join(" | ")
                         .toStdString());

  // On the pads when placed so, on their own planes when lifted or sunk.
  const SwSketch* soic = SketchOf(c + " 1...2 SOIC8 - 1");
  EXPECT_EQ(soic->plane, QStringLiteral("Top КПК"));
  EXPECT_EQ(SketchOf(offset + " - 1")->plane,
            QStringLiteral("Top   компоненты 1 0805") + " Смещение = " + NumText(0.5) + " мм");
  EXPECT_NEAR(doc->FindPlane(SketchOf(offset + " - 1")->plane)->Z(), 0.002, 1e-12);
  const SwPlane* sunk = doc->FindPlane(SketchOf(c + " 1 0603 - 1")->plane);
  ASSERT_TRUE(sunk);
  EXPECT_EQ(sunk->name(), QStringLiteral("Top   компоненты 1 0603"));
  EXPECT_NEAR(sunk->Z(), 0.0012, 1e-12);
  // A white body gets a black key cut from its top by the key's depth.
  EXPECT_EQ(Feature(c + " 1...2 SOIC8 - 1")->color, 16777215);
  SwExtrusion* keys = Feature(c + " 1...2 SOIC8 Ключи - 1");
  EXPECT_FALSE(keys->boss);
  EXPECT_EQ(keys->color, 0);
  EXPECT_DOUBLE_EQ(keys->depth1, 0.00005);
  EXPECT_NEAR(doc->FindPlane(SketchOf(keys->name())->plane)->Z(), 0.00155 + 0.002, 1e-12);
  EXPECT_EQ(SketchOf(keys->name())->segments.size(), 2);
  // Own colour or none: the colour of the height; a colour that is not a number is none.
  quint8 r = 0, g = 0, b = 0;
  EXPECT_EQ(Feature(c + " 1 1206 - 1")->color, ColorByHeight(1.6, r, g, b));
  EXPECT_EQ(Feature(offset + " - 1")->color, ColorByHeight(1, r, g, b));
  EXPECT_DOUBLE_EQ(Feature(c + " 1 1206 - 1")->depth1, 0.0016);
  for (const char* plane : {"Top   компоненты 1 0603", "Top КПК"})
    EXPECT_TRUE(doc->FindPlane(QString::fromUtf8(plane))->hidden) << plane;
  EXPECT_FALSE(doc->toggles().value(196));
}

TEST_F(SwLayersTest, ComponentBodiesByPiece) {
  Settings().KeyedRefDesPrefixes = {QStringLiteral("DD")};
  ComponentArray comps{Body("DD1", "SOIC8", 0, 0), Body("R2", "0603", 30, 0, 1, -0.3),
                       Body("", "TP", 40, 0)};
  comps[0]->Color = QStringLiteral("32768");
  ISwModelDoc* d = doc;
  link.CreateSimpleFeatures(comps, d, count, QStringLiteral("Top  компоненты"), "255", "1",
                            QStringLiteral("Top КПК"), nullptr, QStringLiteral("0"), 0);
  const QString c = QStringLiteral("Top  компонент");
  const QString sunk = c + " 0603 [R2] Смещение = " + NumText(-0.3) + " мм";
  ASSERT_EQ(Extrusions(), (QStringList{c + " SOIC8 [DD1] - 1", c + " SOIC8 [DD1] Ключ - 1",
                                       sunk + " - 1", c + " TP - 1"}));
  EXPECT_EQ(SketchOf(c + " SOIC8 [DD1] - 1")->plane, kTopBase);
  EXPECT_EQ(Feature(c + " SOIC8 [DD1] - 1")->color, 255);
  EXPECT_EQ(Feature(c + " SOIC8 [DD1] Ключ - 1")->color, 16777215);
  EXPECT_EQ(SketchOf(sunk + " - 1")->plane, "Top   " + sunk.mid(5));
}

TEST_F(SwLayersTest, RectanglesPlainAndTurnedAndTheirSelectionRows) {
  OpenSketch(kTopBase, QStringLiteral("Top контуры"));
  SwSketch* sketch = doc->openSketch();
  ISwModelDoc* d = doc;
  OutlineSelectionTable table;
  ComponentPtr plain = Pad(10, 20, 4, 2);
  link.DrawSimpleOutlineAndCoords(d, *plain, table, 0, QStringLiteral("OutlineBoundInPlace"), 0);
  ComponentPtr turned = Item(30, 20, 4, 2, M_PI / 6);
  link.DrawSimpleOutlineAndCoords(d, *turned, table, 1, QStringLiteral("OutlineBoundInPlace"), 0);
  ComponentPtr round = RoundPad(50, 20, 1);
  link.DrawSimpleOutlineAndCoords(d, *round, table, 2, QStringLiteral("OutlineBoundInPlace"), 0);
  ASSERT_EQ(sketch->segments.size(), 9);
  // The plain one from corner 1 to corner 3; the turned one through its corners 1, 2, 3.
  EXPECT_NEAR(sketch->segments[0].curve.start.x(), 0.008, 1e-12);
  EXPECT_NEAR(sketch->segments[0].curve.start.y(), 0.021, 1e-12);
  EXPECT_NEAR(sketch->segments[1].curve.end.x(), 0.012, 1e-12);
  EXPECT_NEAR(sketch->segments[1].curve.end.y(), 0.019, 1e-12);
  EXPECT_NEAR(sketch->segments[4].curve.start.x(), turned->X1 * 0.001, 1e-12);
  EXPECT_NEAR(sketch->segments[5].curve.start.y(), turned->Y2 * 0.001, 1e-12);
  EXPECT_NEAR(sketch->segments[6].curve.start.x(), turned->X3 * 0.001, 1e-12);
  EXPECT_EQ(sketch->FindProfiles().loops.size(), 3);
  // Rows: corner 1 with the box widened by a fifth; the leftmost point of a circle.
  const std::array<double, 6> rect{0.008, 0.021, 0.0072, 0.0214, 0.0128, 0.0186};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(table[0][size_t(i)], rect[size_t(i)], 1e-12) << i;
  const std::array<double, 6> circle{0.049, 0.02, 0.0489, 0.0211, 0.0511, 0.0189};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(table[2][size_t(i)], circle[size_t(i)], 1e-12) << i;
  EXPECT_FALSE(doc->addToDB);
  EXPECT_TRUE(doc->displayWhenAdded);
}

TEST_F(SwLayersTest, PadClearancesByPieceCutGrownOutlines) {
  ASSERT_TRUE(GrowPlate(doc));
  Board().PoursTop = {Poly(0, 0, 10, 10)};
  ASSERT_TRUE(doc->AddPlane(QStringLiteral("Top заливки"), kTopBase, 0.00003, false));
  ComponentArray pads{Pad(9, 5, 2, 2), RoundPad(5, 10.5, 0.5), Pad(30, 30), RoundPad(40, 40, 1)};
  pads[0]->RefDes = QStringLiteral("DD1");
  pads[0]->PinNumber = QStringLiteral("3");
  pads[1]->SetIsViaPad(true);
  pads[1]->ItemId = QStringLiteral("9");
  ISwModelDoc* d = doc;
  int clearanceCount = 0;
  link.CreateSimpleFeatures(pads, d, clearanceCount, QStringLiteral("Top вырезы для КПК..."), "255",
                            "1", QStringLiteral("Top заливки"), nullptr, QString(), 0.2);
  ASSERT_EQ(Extrusions(), (QStringList{"Top вырезы для КПК... DD1:3 id 7 - 1",
                                       "Top вырезы для КПК... id 9 - 1"}));
  const TopViewScene scene = SceneWithoutPlate(doc);
  ASSERT_EQ(scene.areas.size(), 2);
  for (const TopViewArea& a : scene.areas) EXPECT_TRUE(a.cut) << qPrintable(a.name);
  EXPECT_NEAR(BoxOf(scene.areas[0].outlines[0]).width(), 2.4, 1e-6);
  const SwSketch* ring = SketchOf("Top вырезы для КПК... id 9 - 1");
  ASSERT_EQ(ring->segments.size(), 1);
  EXPECT_NEAR(ring->segments[0].curve.radius, 0.0007, 1e-12);
}

TEST_F(SwLayersTest, ViaPadPlaneIsMadeWithAPositiveCounterOrTheRunStops) {
  ISwModelDoc* d = doc;
  ComponentArray vias{RoundPad(1, 1, 0.3)};
  vias[0]->SetIsViaPad(true);
  // The clearance pass (counter 0) makes no plane.
  int clearanceCount = 0;
  link.CreateSimpleFeatures(vias, d, clearanceCount, QStringLiteral("Top вырезы для КППО..."), "3",
                            "1", QStringLiteral("Top КППО"), nullptr, QString(), 0.2);
  EXPECT_FALSE(doc->FindPlane(QStringLiteral("Top КППО")));
  link.CreateSimpleFeatures(vias, d, count, QStringLiteral("Top  КППО"), "3", "0",
                            QStringLiteral("Top КППО"), nullptr, QString(), 0);
  SwPlane* plane = doc->FindPlane(QStringLiteral("Top КППО"));
  ASSERT_TRUE(plane);
  EXPECT_NEAR(plane->Z(), 0.00154, 1e-12);
  EXPECT_TRUE(plane->hidden);
  ASSERT_EQ(Extrusions(), QStringList{"Top  КППО 1 - 1"});
  // Refused: the message and nothing grown.
  app->failures.FailAlways("CreatePlaneAtOffset3", PlannedFailure::Nothing);
  link.CreateSimpleFeatures(vias, d, count, QStringLiteral("Bottom  КППО"), "3", "0",
                            QStringLiteral("Bottom КППО"), nullptr, QString(), 0);
  EXPECT_EQ(ShownMessages().last(),
            QStringLiteral("Не могу создать плоскость высоты для Bottom  КППО"));
  EXPECT_EQ(Extrusions().size(), 1);
}

TEST_F(SwLayersTest, IdfComponentGrowsFromItsRealOutlineAndKeepsThePreference) {
  ComponentPtr c = Body("U1", "QFN", 0, 0, 1);
  c->SetFromIDF(true);
  // An L: 6 × 4 less a 3 × 2 corner.
  c->SetContourPcb({NewLineEntity(1, 0, 0, 6, 0), NewLineEntity(1, 6, 0, 6, 2),
                    NewLineEntity(1, 6, 2, 3, 2), NewLineEntity(1, 3, 2, 3, 4),
                    NewLineEntity(1, 3, 4, 0, 4), NewLineEntity(1, 0, 4, 0, 0)});
  ISwModelDoc* d = doc;
  link.ExtrudeSimpleFeature(*c, d, count, kTopBase, QString(), QStringLiteral("Top  компонент"),
                            false, QStringLiteral("OutlineBoundInPlace"), 0, "0", QString(), "5",
                            nullptr);
  ASSERT_EQ(Extrusions(), QStringList{"Top  компонент QFN [U1] - 1"});
  const TopViewScene scene = doc->TopView();
  ASSERT_EQ(scene.areas.size(), 1);
  EXPECT_EQ(scene.areas[0].outlines[0].size() >= 6, true);
  EXPECT_NEAR(scene.areas[0].top - scene.areas[0].bottom, 1, 1e-9);
  EXPECT_TRUE(doc->toggles().value(196));
}

TEST_F(SwLayersTest, RefusedDrawingIsRetriedOnceThenTheItemHasNoBody) {
  ISwModelDoc* d = doc;
  // Refused once: shown, drawn on the second try.
  app->failures.FailAt("CreateCornerRectangle", 1, PlannedFailure::AutomationError);
  link.ExtrudeSimpleFeature(*Pad(1, 1), d, count, kTopBase, QString(), QStringLiteral("Top  КПК"),
                            false, QStringLiteral("OutlineBoundInPlace"), 0, QString(),
                            QStringLiteral("Top КПК"), "1", nullptr);
  EXPECT_EQ(ShownMessages().size(), 1);
  EXPECT_TRUE(ShownMessages().last().startsWith(QStringLiteral("DrawSimpleOutline:")));
  EXPECT_EQ(Extrusions().size(), 1);
  // Refused always: two messages, no body, and the pad named as not grown.
  app->failures.FailAlways("CreateCornerRectangle", PlannedFailure::AutomationError);
  link.ExtrudeSimpleFeature(*Pad(5, 1), d, count, kTopBase, QString(), QStringLiteral("Top  КПК"),
                            false, QStringLiteral("OutlineBoundInPlace"), 0, QString(),
                            QStringLiteral("Top КПК"), "1", nullptr);
  ASSERT_EQ(ShownMessages().size(), 4);
  EXPECT_TRUE(ShownMessages().last().startsWith(QStringLiteral("Не могу выдавить \"Top  КП")))
      << ShownMessages().last().toStdString();
  EXPECT_EQ(Extrusions().size(), 1);
  EXPECT_EQ(doc->openSketch(), nullptr);
}

TEST_F(SwLayersTest, ErrorsAreReportedUnderTheirProcedures) {
  struct Case {
    const char* mode;
    int nth;  // the preference switch that is refused, counted from the start of the case
    const char* label;
  };
  const Case cases[] = {{"0", 1, "ExtrudeSimpleFeaturesByLayer:"},
                        {"0", 2, "CreateSimpleFeatures:"},
                        {"1", 1, "ExtrudeSimpleFeature:"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const QString op = QStringLiteral("SetUserPreferenceToggle");
    app->failures.FailAt(op, app->failures.Calls(op) + c.nth, PlannedFailure::AutomationError);
    ISwModelDoc* d = doc;
    link.CreateSimpleFeatures({Pad(1, 1)}, d, count, QStringLiteral("Top  КПК"), "1", c.mode,
                              QStringLiteral("Top КПК"), nullptr, QString(), 0);
    ASSERT_FALSE(ShownMessages().isEmpty());
    EXPECT_TRUE(ShownMessages().last().startsWith(QString::fromUtf8(c.label)));
  }
}

}  // namespace

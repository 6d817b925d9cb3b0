#pragma once
// A running stand-in CATIA with one new part that has the board's two base planes, for the
// tests of the CATIA link's builders; thicknesses of a 1.5 mm board with its layers.

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <string>

#include "mcad/catia/ca_link.h"
#include "mcad_fixture.h"
#include "platform/cad_standin/top_view_scene.h"
#include "platform/catia/ca_standin_shapes.h"
#include "shell/app_state.h"
#include "shell/elements.h"

class BuilderCA : public cls_CA {
 public:
  using cls_CA::CatiaApp;
  using cls_CA::CreateHoles;
  using cls_CA::CreateOffsetPlane;
  using cls_CA::CreatePolygons;
  using cls_CA::CreateSimpleFeatures;
  using cls_CA::CreateSketch;
  using cls_CA::CreateWires;
  using cls_CA::DrawOutlines;
  using cls_CA::ExtrudeFeature;
  using cls_CA::ExtrudeHoles;
  using cls_CA::ExtrudeHolesMetall;
  using cls_CA::ExtrudeOutline;
  using cls_CA::ExtrudeSimpleFeature;
  using cls_CA::ExtrudeSlotsByPiece;
  using cls_CA::InvertFlag;
  using cls_CA::MetallizeHoles;
  using cls_CA::NewPartDoc;
  using cls_CA::UpdatePartInWork;
};

// A hole table row: a hole of the kind ("PIN", "VIA", "MTG") at (x, y) mm with the diameter
// text, blind from the side given ("Top", "Bottom"), through when none is.
inline HoleRow Hole(const QString& kind, double x, double y, const QString& diameter,
                    const QString& side = QString()) {
  HoleRow r{};
  r[HoleField::ItemId] = QString::number(x) + "," + QString::number(y);
  r[HoleField::Kind] = kind;
  r[HoleField::X] = QString::number(x);
  r[HoleField::Y] = QString::number(y);
  r[HoleField::Diameter] = diameter;
  r[HoleField::Side] = side;
  return r;
}

// A checked component whose w x h mm footprint is centred on its origin, placed at (x, y) on the
// side (+1 top, -1 bottom) and standing `height` mm tall, none of it below the board.
inline ComponentPtr Footprint(const QString& refDes, const QString& type, double x, double y,
                              double side, double w, double h, double height) {
  ComponentPtr c = Comp(refDes, type);
  c->Checked = true;
  c->SignSide = side;
  c->LibrMinX0 = -w / 2;
  c->LibrMaxX0 = w / 2;
  c->LibrMinY0 = -h / 2;
  c->LibrMaxY0 = h / 2;
  c->Pad1X = c->Xc = x;
  c->Pad1Y = c->Yc = y;
  c->MinX0 = x - w / 2;
  c->MaxX0 = x + w / 2;
  c->MinY0 = y - h / 2;
  c->MaxY0 = y + h / 2;
  c->SetHeight(height);
  c->HeightTotal = height;
  return c;
}

// Names one after the other (readable in a failure).
inline std::string Joined(const QStringList& names) { return names.join(" | ").toStdString(); }

class CaPartTest : public McadTest {
 protected:
  void SetUp() override {
    McadTest::SetUp();
    FillingArrays();
    App().DecimalSign = QStringLiteral(".");
    auto& mm = Elements().ElemThickness[1];
    mm[0] = "1.5";
    mm[1] = mm[2] = "0.05";
    mm[3] = mm[4] = "0.04";
    for (int i = 5; i <= 10; ++i) mm[size_t(i)] = "0.035";
    mm[11] = "0.02";
    mm[12] = "0.03";
    mm[13] = mm[14] = "0.01";
    app = cls.Start();
    link.CatiaApp = app;
    pd = link.NewPartDoc(QString());
    doc = dynamic_cast<CaPartDocument*>(pd);
    part = doc->part;
    ICaObject* none = nullptr;
    bottom = link.CreateOffsetPlane(pd, none, "Bottom основание", 0);
    ICaObject* b = bottom;
    top = link.CreateOffsetPlane(pd, b, "Top основание", 1.5);
  }
  void TearDown() override {
    StandInLifetime::End();
    McadTest::TearDown();
  }
  // The pads and pockets from the given one on, by name.
  std::string Features(int from = 0) const {
    QStringList names;
    for (int i = from; i < part->body->shapes.size(); ++i) names << part->body->shapes[i]->name();
    return Joined(names);
  }
  CaSketch* SketchOf(const CaPrism* p) const {
    return dynamic_cast<CaSketch*>(part->Find(p->profile));
  }
  CaPrism* Feature(const QString& name) const { return dynamic_cast<CaPrism*>(part->Find(name)); }
  // The board plate, padded first as the board part pads it, so that a pocket step under test
  // has material to remove (CATIA builds no pocket without a pad before it): a 100 x 100 mm
  // rectangle on the bottom base plane, 1.5 mm high. Not a feature the tests look at: see
  // SceneWithoutPlate.
  CaPrism* GrowPlate() {
    auto* s = dynamic_cast<CaSketch*>(part->body->sketches->Add(bottom));
    ICaFactory2D* f = s->OpenEdition();
    f->CreateLine(0, 0, 100, 0);
    f->CreateLine(100, 0, 100, 100);
    f->CreateLine(100, 100, 0, 100);
    f->CreateLine(0, 100, 0, 0);
    s->CloseEdition();
    auto* plate = dynamic_cast<CaPrism*>(
        part->ShapeFactory()->AddNewPadFromRef(part->CreateReferenceFromName(QString()), 1.5));
    plate->SetProfileElement(part->CreateReferenceFromObject(s));
    plate->SetName(kTestPlate);
    part->Update();
    return plate;
  }
  TopViewScene SceneWithoutPlate() const {
    TopViewScene scene = part->TopView();
    scene.areas.removeIf([](const TopViewArea& a) { return a.name == kTestPlate; });
    return scene;
  }
  static inline const QString kTestPlate = QStringLiteral("Плата теста");
  CaPlane* PlaneNamed(const QString& name) const {
    for (CaPlane* p : part->body->planes)
      if (p->name() == name) return p;
    return nullptr;
  }

  QTemporaryDir dir;
  CaStandInClass cls{dir.path()};
  CaApplication* app = nullptr;
  BuilderCA link;
  ICaPartDocument* pd = nullptr;
  CaPartDocument* doc = nullptr;
  CaPart* part = nullptr;
  ICaObject* bottom = nullptr;
  ICaObject* top = nullptr;
};

#pragma once
// A part in the stand-in Inventor with the board's plane frame, for the tests of the Inventor
// link's outlines, solids, holes and the composite board; the link with its members open to the
// tests; board entities made by hand.

#include <gtest/gtest.h>

#include <QDir>
#include <QRectF>
#include <QTemporaryDir>
#include <cmath>

#include "ai_fixture.h"
#include "common/sketch_entities.h"
#include "common/test_support.h"
#include "mcad/inventor/ai_link.h"
#include "model/board_model.h"
#include "model/component_pcb.h"
#include "platform/inventor/ai_standin.h"
#include "shell/app_state.h"
#include "shell/sinks.h"
#include "shell/vb.h"

class PartAI : public cls_AI {
 public:
  using cls_AI::AddExtrOccu;
  using cls_AI::AddSubstrate;
  using cls_AI::ApplyRenderStyle;
  using cls_AI::CreateCPCB;
  using cls_AI::CreateHoles;
  using cls_AI::CreateHolesMetall;
  using cls_AI::CreateOffsetPlane;
  using cls_AI::CreatePolygons;
  using cls_AI::CreateSketch;
  using cls_AI::DrawAndExtrude;
  using cls_AI::DrawOutlines;
  using cls_AI::ExtrudeFeature;
  using cls_AI::ExtrudeHoles;
  using cls_AI::ExtrudeHolesMetall;
  using cls_AI::IsFeatureHealthy;
  using cls_AI::NewAssemblyDoc;
  using cls_AI::NewPartDoc;
  // Bodies, strokes and texts.
  using cls_AI::Create3DText;
  using cls_AI::CreateSimpleFeatures;
  using cls_AI::CreateSlotsByPiece;
  using cls_AI::DrawSimpleOutline;
  using cls_AI::DrawText;
  using cls_AI::ExtrudeEntities;
  using cls_AI::ExtrudeSimpleFeature;
  using cls_AI::ExtrudeSimpleFeaturesByLayer;
  using cls_AI::ExtrudeSimpleFeaturesByPiece;
  using cls_AI::ExtrudeSlotsByLayer;
  using cls_AI::ExtrudeSlotsByPiece;
  using cls_AI::ExtrudeTextByPiece;
  using cls_AI::GetSidePlane;
  using cls_AI::HorizontalTextAlignment;
  using cls_AI::OppositeDirection;
  using cls_AI::VerticalTextAlignment;
};

// A w × h mm rectangle from the origin, counter-clockwise (or clockwise).
inline EntityArray Rectangle(double w, double h, bool clockwise = false, int loop = 0) {
  if (clockwise)
    return {Line(0, 0, 0, h, loop), Line(0, h, w, h, loop), Line(w, h, w, 0, loop),
            Line(w, 0, 0, 0, loop)};
  return {Line(0, 0, w, 0, loop), Line(w, 0, w, h, loop), Line(w, h, 0, h, loop),
          Line(0, h, 0, 0, loop)};
}

// A track or silkscreen stroke of the width (mm).
inline EntityPtr Stroke(double xs, double ys, double xe, double ye, double width = 0.2) {
  EntityPtr e = NewLineEntity(1, xs, ys, xe, ye);
  e->SetLineWidth(width);
  return e;
}

// A w × h mm record standing axis-parallel at (x0, y0), its library box centred on its centre.
inline ComponentPtr Placed(ComponentPtr c, double x0, double y0, double w, double h) {
  c->SignSide = 1;
  c->X1 = x0, c->Y1 = y0 + h, c->X2 = x0 + w, c->Y2 = y0 + h;
  c->X3 = x0 + w, c->Y3 = y0, c->X4 = x0, c->Y4 = y0;
  c->LibrMinX0 = -w / 2, c->LibrMaxX0 = w / 2, c->LibrMinY0 = -h / 2, c->LibrMaxY0 = h / 2;
  c->Pad1X = x0 + w / 2;
  c->Pad1Y = y0 + h / 2;
  c->Xc = c->Pad1X;
  c->Yc = c->Pad1Y;
  return c;
}

// A 1 × 1 mm component pad (or via pad) at (x0, y0).
inline ComponentPtr Pad(const QString& refDes, double x0, double y0 = 0, bool via = false) {
  auto p = std::make_shared<clsComponentPCB>();
  if (via)
    p->SetIsViaPad(true);
  else
    p->SetIsCompPad(true);
  p->RefDes = refDes;
  p->PinNumber = QStringLiteral("1");
  return Placed(p, x0, y0, 1, 1);
}

// A hole row with the fields the link reads.
inline HoleRow Hole(const QString& kind, double x, double y, const QString& diameter,
                    const QString& side = QString()) {
  HoleRow r{};
  r[HoleField::ItemId] = QStringLiteral("%1_%2").arg(x).arg(y);
  r[HoleField::Kind] = kind;
  r[HoleField::X] = NumText(x);
  r[HoleField::Y] = NumText(y);
  r[HoleField::Diameter] = diameter;
  r[HoleField::Side] = side;
  return r;
}

// n holes of the kind in a row along X, 2 mm apart.
inline HoleTable Holes(const QString& kind, int n, const QString& diameter, double y = 5,
                       const QString& side = QString()) {
  HoleTable t;
  for (int i = 0; i < n; ++i) t.push_back(Hole(kind, 2 + 2 * i, y, diameter, side));
  return t;
}

// The box of a sketch's curves (arcs as sampled), millimetres.
inline QRectF SketchBoxMm(const AiSketch* s) {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const ProfileCurve& c : s->curves)
    for (QPointF p : CurvePoints(c)) {
      x0 = std::min(x0, p.x() * 10);
      y0 = std::min(y0, p.y() * 10);
      x1 = std::max(x1, p.x() * 10);
      y1 = std::max(y1, p.y() * 10);
    }
  return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

class AiPartTest : public AiStandInFixture {
 protected:
  void SetUp() override {
    AiStandInFixture::SetUp();
    App().DecimalSign = QStringLiteral(".");
    app = classes->Start();
    ASSERT_TRUE(link.IsAIOpen());
    part = static_cast<AiDocument*>(link.NewPartDoc(QString(), false));
    ASSERT_TRUE(part);
    // The board's plane frame: 1.5 mm board, 0.05 mm pads.
    IAiWorkPlane* xy = part->Item(3);
    bottom = link.CreateOffsetPlane(xy, QStringLiteral("Bottom основание"), 0);
    top = link.CreateOffsetPlane(xy, QStringLiteral("Top основание"), 0.15);
    topPads = link.CreateOffsetPlane(xy, QStringLiteral("Top КПК"), 0.155);
    bottomPads = link.CreateOffsetPlane(xy, QStringLiteral("Bottom КПК"), -0.005);
    ASSERT_TRUE(bottom && top && topPads && bottomPads);
  }
  // The part's extrusions by name, in the order they were made.
  QStringList Extrusions() const {
    QStringList names;
    for (const AiExtrusion& e : part->extrusions) names << e.name;
    return names;
  }
  const AiSketch* SketchOf(const QString& feature) const {
    const AiExtrusion* e = part->FindExtrusion(feature);
    return e ? part->FindSketch(e->sketch) : nullptr;
  }
  IAiSketch* NewSketch(const QString& name, IAiWorkPlane* plane = nullptr) {
    IAiWorkPlane* on = plane ? plane : bottom;
    return link.CreateSketch(on, name, false);
  }
  AiSketch* Drawn(const EntityArray& entities, double clearance = 0,
                  const QString& name = QStringLiteral("Контур")) {
    IAiSketch* s = NewSketch(name);
    link.DrawOutlines(entities, s, clearance);
    return static_cast<AiSketch*>(s);
  }
  // A square Top pour of the side (mm) from the origin on the board, with its body grown to the
  // returned "Top заливки" plane, so that clearance cuts meet material.
  IAiWorkPlane* TopPourWithBody(double side) {
    auto pour = std::make_shared<clsPolygon>();
    pour->SignSide = 1;
    pour->SetPolyLAC(Rectangle(side, side));
    Board().PoursTop = {pour};
    IAiWorkPlane* pourPlane = link.CreateOffsetPlane(top, QStringLiteral("Top заливки"), 0.0035);
    EXPECT_TRUE(link.DrawAndExtrude(Rectangle(side, side), top, pourPlane,
                                    QStringLiteral("Заливка"), "255", QString(), &label,
                                    AiValue::kJoinOperation, 0));
    return pourPlane;
  }
  // Stops the job at the n-th stop poll from now.
  void StopAtPoll(int n) {
    Doubles().events->onPump = [this, n] {
      if (++polls == n) App().bStopProcess = true;
    };
  }
  // Stop polls a call makes.
  template <class F>
  int PollsOf(F&& call) {
    int count = 0;
    Doubles().events->onPump = [&count] { ++count; };
    call();
    Doubles().events->onPump = nullptr;
    return count;
  }

  AiApplication* app = nullptr;
  AiDocument* part = nullptr;
  IAiWorkPlane* bottom = nullptr;
  IAiWorkPlane* top = nullptr;
  IAiWorkPlane* topPads = nullptr;
  IAiWorkPlane* bottomPads = nullptr;
  PartAI link;
  RecordingStatusLabel label;
  int polls = 0;
};

// Texts shown readably when a comparison fails.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

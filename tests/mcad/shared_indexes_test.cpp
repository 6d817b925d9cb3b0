// The hole selection and the batches keep boxes and outlines in indexes; they must give the
// rows, batches and order of the plain rules, which these tests spell out again on random boards.

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "mcad/body_batches.h"
#include "mcad/holes_per_element.h"
#include "mcad/mcad_fixture.h"
#include "model/outline_chaining.h"
#include "shell/elements.h"
#include "shell/numbers.h"
#include "shell/vb.h"

namespace {

// Each row against each object in the order of the rule, boxes measured afresh.
HoleTable PlainHolesForElem(const HoleTable& table, const ComponentArray& pads,
                            const EntityArray& tracks, const PolygonArray& pours) {
  HoleTable result;
  for (const HoleRow& row : table) {
    const double d = StrToDouble(row[HoleField::Diameter]);
    const double x = StrToDouble(row[HoleField::X]), y = StrToDouble(row[HoleField::Y]);
    auto touches = [&](double a, double b, double c, double e) {
      return a < x + d && c > x - d && b < y + d && e > y - d;
    };
    bool hit = false;
    for (const ComponentPtr& p : pads) {
      if (hit || !p || !p->Checked) continue;
      double a, b, c, e;
      p->BoundRect(a, b, c, e);
      hit = touches(a, b, c, e);
    }
    for (const EntityPtr& t : tracks) {
      if (hit || !t || !t->Checked) continue;
      double a, b, c, e, f, g;
      ProfileExtremity(t->SlotLAC(false), a, b, c, e, f, g);
      hit = touches(a, b, c, e);
    }
    for (const PolygonPtr& p : pours) {
      if (hit || !p || !p->Checked) continue;
      double a, b, c, e;
      p->BoundRect(a, b, c, e);
      hit = touches(a, b, c, e);
    }
    if (hit) result.push_back(row);
  }
  return result;
}

EntityArray PlainDisjointEntities(EntityArray& items, int m) {
  EntityArray batch;
  for (EntityPtr& e : items) {
    if (!e || !e->Checked || e->IsText()) continue;
    if (!batch.empty() && !EntityIsDisjoint(batch, *e)) continue;
    batch.push_back(e);
    e.reset();
    if (int(batch.size()) == m + 1) break;
  }
  return batch;
}

ComponentArray PlainEqualPads(ComponentArray& items, int m) {
  ComponentArray batch;
  for (ComponentPtr& p : items) {
    if (!p || !p->Checked) continue;
    if (!batch.empty() && !ComponentIsDisjoint(batch, *p)) continue;
    batch.push_back(p);
    p.reset();
    if (int(batch.size()) == m + 1) break;
  }
  return batch;
}

class SharedIndexesTest : public McadTest {
 protected:
  double Uniform(double lo, double hi) { return lo + (hi - lo) * rng_.generateDouble(); }
  ComponentPtr RandomPad() {
    auto p = std::make_shared<clsComponentPCB>();
    p->SetIsCompPad(true);
    p->SignSide = 1;
    p->Checked = rng_.bounded(10) != 0;
    const double x = Uniform(0, 60), y = Uniform(0, 60);
    if (rng_.bounded(3) == 0) {
      p->IsCircle = true;
      p->Radius = Uniform(0.2, 1.5);
      p->Xc = x, p->Yc = y;
    } else {
      const double w = Uniform(0.2, 3), h = Uniform(0.2, 3);
      p->X1 = x, p->Y1 = y + h, p->X2 = x + w, p->Y2 = y + h;
      p->X3 = x + w, p->Y3 = y, p->X4 = x, p->Y4 = y;
    }
    return p;
  }
  EntityPtr RandomTrack() {
    const double x = Uniform(0, 60), y = Uniform(0, 60);
    EntityPtr e = NewLineEntity(1, x, y, x + Uniform(-8, 8), y + Uniform(-8, 8));
    e->SetLineWidth(Uniform(0, 0.6));
    e->Checked = rng_.bounded(10) != 0;
    return e;
  }
  QRandomGenerator rng_{20261212};
};

TEST_F(SharedIndexesTest, HoleSelectionMatchesThePlainRule) {
  for (int round = 0; round < 4; ++round) {
    ComponentArray pads;
    EntityArray tracks;
    PolygonArray pours;
    for (int i = 0; i < 300; ++i) pads.push_back(RandomPad());
    for (int i = 0; i < 300; ++i) tracks.push_back(RandomTrack());
    pads.push_back(nullptr);
    auto pour = std::make_shared<clsPolygon>();
    const double x0 = Uniform(0, 40), y0 = Uniform(0, 40);
    pour->SetPolyLAC(
        {NewLineEntity(1, x0, y0, x0 + 20, y0), NewLineEntity(1, x0 + 20, y0, x0 + 20, y0 + 5),
         NewLineEntity(1, x0 + 20, y0 + 5, x0, y0 + 5), NewLineEntity(1, x0, y0 + 5, x0, y0)});
    pours.push_back(pour);
    HoleTable holes;
    for (int i = 0; i < 2000; ++i) {
      HoleRow r{};
      r[HoleField::ItemId] = QString::number(i);
      r[HoleField::X] = NumText(Uniform(-5, 65));
      r[HoleField::Y] = NumText(Uniform(-5, 65));
      r[HoleField::Diameter] = NumText(Uniform(0.1, 1.2));
      holes.push_back(r);
    }
    EXPECT_EQ(GetHolesForElem(holes, pads, {}, tracks, pours, {}),
              PlainHolesForElem(holes, pads, tracks, pours));
  }
}

TEST_F(SharedIndexesTest, BatchesMatchThePlainRule) {
  EntityArray tracks;
  for (int i = 0; i < 600; ++i) tracks.push_back(RandomTrack());
  tracks.insert(tracks.begin() + 17, nullptr);
  EntityArray plain = tracks;
  for (;;) {
    int count = 0;
    const EntityArray batch = DisjointEntities(tracks, count, 49);
    const EntityArray expected = PlainDisjointEntities(plain, 49);
    ASSERT_EQ(batch, expected);
    if (batch.empty()) break;
  }
  ComponentArray pads;
  for (int i = 0; i < 600; ++i) pads.push_back(RandomPad());
  ComponentArray plainPads = pads;
  for (;;) {
    double offset = 0;
    QString name;
    const ComponentArray batch =
        EqualHeightComponents(Elements().ElemThickness, pads, offset, name, 49);
    ASSERT_EQ(batch, PlainEqualPads(plainPads, 49));
    if (batch.empty()) break;
  }
}

}  // namespace

#include "mcad/body_batches.h"

#include <gtest/gtest.h>

#include "common/test_support.h"
#include "mcad/mcad_fixture.h"
#include "model/board_model.h"
#include "model/model_sorts.h"
#include "shell/app_state.h"

namespace {

// A record with an axis-parallel box from (x0, y0) to (x0 + w, y0 + h).
ComponentPtr Boxed(ComponentPtr c, double x0, double y0, double w = 2, double h = 1) {
  c->X1 = x0, c->Y1 = y0 + h, c->X2 = x0 + w, c->Y2 = y0 + h;
  c->X3 = x0 + w, c->Y3 = y0, c->X4 = x0, c->Y4 = y0;
  if (c->SignSide == 0) c->SignSide = 1;
  return c;
}

ComponentPtr BoxComp(const QString& refDes, const QString& type, double x0, double offset = 0) {
  return Boxed(Comp(refDes, type, offset), x0, 0);
}

ComponentPtr BoxPad(const QString& refDes, double x0, double y0 = 0, bool via = false) {
  auto p = std::make_shared<clsComponentPCB>();
  if (via)
    p->SetIsViaPad(true);
  else
    p->SetIsCompPad(true);
  p->RefDes = refDes;
  return Boxed(p, x0, y0, 1, 1);
}

QStringList Refs(const ComponentArray& batch) {
  QStringList r;
  for (const ComponentPtr& c : batch) r << (c ? c->RefDes : QStringLiteral("-"));
  return r;
}

EntityPtr Track(double xs, double ys, double xe, double ye, double width = 0.2) {
  EntityPtr e = NewLineEntity(1, xs, ys, xe, ye);
  e->SetLineWidth(width);
  return e;
}

class BatchesTest : public McadTest {};

TEST_F(BatchesTest, EqualComponentsBatchUnlessTheyOverlap) {
  ComponentArray items{BoxComp("R1", "R0805", 0), BoxComp("R2", "R0805", 5),
                       BoxComp("R3", "R0805", 10)};
  double offset = -1;
  QString name;
  EXPECT_EQ(Refs(EqualHeightComponents(Elements().ElemThickness, items, offset, name, 49)),
            (QStringList{"R1", "R2", "R3"}));
  EXPECT_EQ(name, "R0805");
  for (const ComponentPtr& slot : items) EXPECT_FALSE(slot);  // taken out of the caller's array

  items = {BoxComp("R1", "R0805", 0), BoxComp("R2", "R0805", 1), BoxComp("R3", "R0805", 10)};
  EXPECT_EQ(Refs(EqualHeightComponents(Elements().ElemThickness, items, offset, name, 49)),
            (QStringList{"R1", "R3"}));
  EXPECT_EQ(Refs(EqualHeightComponents(Elements().ElemThickness, items, offset, name, 49)),
            QStringList{"R2"});
  EXPECT_EQ(name, "R0805");  // a lone component names its batch too
  EXPECT_TRUE(EqualHeightComponents(Elements().ElemThickness, items, offset, name, 49).empty());
  EXPECT_EQ(name, "");
  EXPECT_EQ(offset, 0);
}

TEST_F(BatchesTest, ComponentsShareABatchByTypeWithoutCaseAndByExactOffset) {
  struct Case {
    const char* type2;
    double offset2;
    QStringList first;
  };
  const Case cases[] = {
      {"r0805", 0.25, {"R1", "R2"}}, {"R0805", 0.35, {"R1"}}, {"C0805", 0.25, {"R1"}}};
  for (const Case& c : cases) {
    ComponentArray items{BoxComp("R1", "R0805", 0, 0.25), BoxComp("R2", c.type2, 5, c.offset2)};
    double offset = 0;
    QString name;
    EXPECT_EQ(Refs(EqualHeightComponents(Elements().ElemThickness, items, offset, name, 49)),
              c.first)
        << c.type2;
    EXPECT_EQ(name, "R0805");
    EXPECT_EQ(offset, 0.25);
  }
  // A batch whose last member has no type takes any component.
  ComponentArray items{BoxComp("X1", "", 0, 0.1), BoxComp("X2", "Q1", 5, 0.7)};
  double offset = 0;
  QString name;
  EXPECT_EQ(Refs(EqualHeightComponents(Elements().ElemThickness, items, offset, name, 49)),
            (QStringList{"X1", "X2"}));
}

TEST_F(BatchesTest, PadBatchesAreNamedByTheirLayerThickness) {
  Elements().ElemThickness[1][1] = "0,035";
  Elements().ElemThickness[1][4] = "0.05";
  struct Case {
    bool via;
    double side, height;
    const char* type;
    const char* name;
    double offset;
  };
  const Case cases[] = {
      {false, 1, 0.035, "", "PADS", 0},        {false, 1, 0.035, "SMD1", "SMD1   PADS", 0},
      {false, 1, 0, "SMD1", "SMD1   PADS", 0}, {false, 1, 0.2, "SMD1", "SMD1", 0.4},
      {true, -1, 0.05, "V", "V   PADS", 0},    {true, -1, 0.035, "V", "V", 0.4},
  };
  for (const Case& c : cases) {
    ComponentPtr pad = BoxPad("U1", 0, 0, c.via);
    pad->SignSide = c.side;
    pad->SetHeight(c.height);
    pad->CompType = c.type;
    pad->Offset = 0.4;
    ComponentArray items{pad};
    double offset = -1;
    QString name;
    EXPECT_EQ(EqualHeightComponents(Elements().ElemThickness, items, offset, name, 49).size(), 1u);
    EXPECT_EQ(name, c.name) << c.type << ' ' << c.height;
    EXPECT_EQ(offset, c.offset) << c.type << ' ' << c.height;
  }
}

TEST_F(BatchesTest, PadsAreCappedAndPassOverWhatIsNotTaken) {
  ComponentArray items;
  for (int i = 0; i < 120; ++i) items.push_back(BoxPad(QStringLiteral("U%1").arg(i), 2.0 * i));
  items.insert(items.begin() + 3, nullptr);
  items[5]->Checked = false;
  ComponentPtr key = BoxPad("K", 500);
  key->SetIsKey(true);  // neither pad nor component
  items.push_back(key);
  double offset = 0;
  QString name;
  std::vector<size_t> sizes;
  for (;;) {
    const ComponentArray batch =
        EqualHeightComponents(Elements().ElemThickness, items, offset, name, 49);
    if (batch.empty()) break;
    sizes.push_back(batch.size());
  }
  EXPECT_EQ(sizes, (std::vector<size_t>{50, 50, 19}));
  EXPECT_TRUE(items[5] && items.back());  // the unchecked pad and the key stay

  // Any number of items: pads far past a 16-bit index are reached.
  ComponentArray many(40000);
  many[39999] = BoxPad("U9", 0);
  many[35000] = BoxPad("U8", 5);
  EXPECT_EQ(Refs(EqualHeightComponents(Elements().ElemThickness, many, offset, name, 49)),
            (QStringList{"U8", "U9"}));
}

TEST_F(BatchesTest, TouchingBoxesGoToTheExactOutlineTest) {
  // Two pads whose boxes meet at one edge: the outlines touch, so they do not share a batch.
  ComponentArray items{BoxPad("A", 0), BoxPad("B", 1)};
  EXPECT_FALSE(ComponentIsDisjoint({items[0]}, *items[1]));
  // A round pad in the corner of a square one: the boxes overlap, the outlines do not.
  auto round = std::make_shared<clsComponentPCB>();
  round->SetIsCompPad(true);
  round->IsCircle = true;
  round->Radius = 0.5;
  round->Xc = 1.45, round->Yc = 1.45;
  EXPECT_TRUE(ComponentIsDisjoint({items[0]}, *round));
  // Unchecked members do not count.
  items[0]->Checked = false;
  EXPECT_TRUE(ComponentIsDisjoint({items[0]}, *items[1]));
  // Components have their placed outline as well.
  EXPECT_FALSE(ComponentIsDisjoint({BoxComp("R1", "R", 0)}, *BoxComp("R2", "R", 1.5)));
  EXPECT_TRUE(ComponentIsDisjoint({BoxComp("R1", "R", 0)}, *BoxComp("R2", "R", 2.5)));
}

TEST_F(BatchesTest, DisjointEntitiesSkipTextsAndOverlaps) {
  EntityPtr text = Track(0, 10, 5, 10);
  text->Text = QStringLiteral("R1");
  EntityArray items{Track(0, 0, 5, 0), Track(5, 0, 5, 5), text, nullptr, Track(10, 0, 15, 0)};
  items[4]->Checked = true;
  int count = -1;
  EntityArray batch = DisjointEntities(items, count, 49);
  EXPECT_EQ(batch.size(), 2u);  // the second track joins the first at its end
  EXPECT_EQ(count, 1);
  EXPECT_FALSE(items[0]);
  EXPECT_TRUE(items[1]);
  EXPECT_TRUE(items[2]);
  batch = DisjointEntities(items, count, 49);
  EXPECT_EQ(batch.size(), 1u);
  EXPECT_EQ(count, 0);
  batch = DisjointEntities(items, count, 49);
  EXPECT_TRUE(batch.empty());
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(items[2]);  // a text never joins
}

TEST_F(BatchesTest, EntityBoxesCompareAtThreeDecimals) {
  // Slots 0.1 wide either side: 0.0004 apart the boxes meet at 3 decimals, and the exact
  // outlines (0.05 wider with arcs split) overlap.
  EntityArray batch{Track(0, 0, 5, 0)};
  EntityPtr near = Track(0, 0.2004, 5, 0.2004);
  EXPECT_FALSE(EntityIsDisjoint(batch, *near));
  EntityPtr far = Track(0, 0.5, 5, 0.5);
  EXPECT_TRUE(EntityIsDisjoint(batch, *far));
  batch[0]->Checked = false;
  EXPECT_TRUE(EntityIsDisjoint(batch, *near));
}

TEST_F(BatchesTest, SlotsAddTheSilkOfCheckedComponentsUntilAStop) {
  ComponentPtr a = Comp("A1"), b = Comp("B1"), c = Comp("C1");
  a->SetSilkLAC({Track(0, 0, 1, 0), Track(1, 0, 1, 1)});
  b->SetSilkLAC({Track(5, 0, 6, 0)});
  b->Checked = false;
  c->SetSilkLAC({});
  EntityArray own{Track(9, 9, 9, 10)};
  EntityArray all = EntitiesForSlots(ProgramExportContext(), own, {a, b, c, nullptr});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0], own[0]);
  EXPECT_EQ(all[1], a->SilkLAC()[0]);
  int polls = 0;
  Doubles().events->onPump = [&polls] {
    if (++polls == 2) App().bStopProcess = true;
  };
  EXPECT_TRUE(EntitiesForSlots(ProgramExportContext(), own, {a, b, c}).empty());
}

TEST_F(BatchesTest, CheckedListsAndModelsToCreate) {
  ComponentArray many;
  for (int i = 0; i < 40000; ++i) many.push_back(Comp(QStringLiteral("R%1").arg(i)));
  many[7]->Checked = false;
  many.insert(many.begin(), nullptr);
  EXPECT_EQ(CheckedComponents(many).size(), 39999u);  // any size

  auto comp = [](const char* ref, const char* model, const char* type, const char* graphic) {
    ComponentPtr c = Comp(ref, type);
    c->ModelName = model;
    c->GraphicName = graphic;
    return c;
  };
  Board().CompsTop = {comp("R1", "M", "T", "G"), comp("R2", "M", "T", "G"),
                      comp("R3", "M", "t", "G"), comp("R4", "", "T", "G")};
  for (int i = 5; i < 12; ++i) Board().CompsTop.push_back(comp("R", "M", "T", "G"));
  Board().CompsBot = {comp("C1", "M", "T", "G"), comp("C2", "X", "", "")};
  ComponentPtr printed = comp("P1", "Y", "", "");
  printed->SetHeight(0.001);
  printed->HeightTotal = 0.001;
  Board().CompsBot.push_back(printed);
  Load().ElemChecked[15] = true;
  EXPECT_EQ(Refs(CheckedComponentsForMCAD(ProgramExportContext())),
            (QStringList{"R1", "R3", "R4"}));
  Load().ElemChecked[16] = true;
  EXPECT_EQ(Refs(CheckedComponentsForMCAD(ProgramExportContext())),
            (QStringList{"R1", "R3", "R4", "C2"}));
  Load().ElemChecked[15] = false;
  EXPECT_EQ(Refs(CheckedComponentsForMCAD(ProgramExportContext())), (QStringList{"C1", "C2"}));
  EXPECT_TRUE(IsSkippedComponent(printed.get()));
  EXPECT_TRUE(IsSkippedComponent(nullptr));
  // A stop after the first component ends the scan with what was found.
  Doubles().events->onPump = [] { App().bStopProcess = true; };
  EXPECT_EQ(Refs(CheckedComponentsForMCAD(ProgramExportContext())), QStringList{"C1"});
}

TEST_F(BatchesTest, PourTestsByClearance) {
  BoardModel& b = Board();
  auto pour = std::make_shared<clsPolygon>();
  pour->SignSide = 1;
  pour->SetPolyLAC({NewLineEntity(1, 0, 0, 10, 0), NewLineEntity(1, 10, 0, 10, 10),
                    NewLineEntity(1, 10, 10, 0, 10), NewLineEntity(1, 0, 10, 0, 0)});
  b.PoursTop = {pour};
  ComponentPtr inside = Boxed(Comp("R1"), 2, 2);
  ComponentPtr away = Boxed(Comp("R2"), 30, 30);
  EntityPtr track = Track(20, 20, 25, 20);
  EntityPtr text = Track(2, 2, 4, 2);
  text->Text = QStringLiteral("T");
  EXPECT_TRUE(ComponentIntersectsPour(Board(), away.get(), 0));  // clearance 0: always cut out
  EXPECT_TRUE(ComponentIntersectsPour(Board(), inside.get(), 0.2));
  EXPECT_FALSE(ComponentIntersectsPour(Board(), away.get(), 0.2));
  EXPECT_TRUE(EntityIntersectsPour(Board(), track.get(), 0));
  EXPECT_FALSE(EntityIntersectsPour(Board(), track.get(), 0.2));
  EXPECT_FALSE(EntityIntersectsPour(Board(), text.get(), 0));
  EXPECT_FALSE(ComponentIntersectsPour(Board(), nullptr, 0));
  away->Checked = false;
  EXPECT_FALSE(ComponentIntersectsPour(Board(), away.get(), 0));
  EntityArray contour;
  auto poly = std::make_shared<clsPolygon>();
  poly->SignSide = 1;
  EXPECT_FALSE(PolygonIntersectsPour(Board(), poly.get(), contour, 0));  // no contour
  poly->SetPolyLAC({NewLineEntity(1, 5, 5, 6, 5), NewLineEntity(1, 6, 5, 6, 6),
                    NewLineEntity(1, 6, 6, 5, 6), NewLineEntity(1, 5, 6, 5, 5)});
  EXPECT_TRUE(PolygonIntersectsPour(Board(), poly.get(), contour, 0.1));
  EXPECT_EQ(contour.size(), 4u);
}

TEST_F(BatchesTest, PadsComeInPinOrderPerComponent) {
  auto pad = [](const char* ref, const char* pin) {
    ComponentPtr p = BoxPad(ref, 0);
    p->PinNumber = pin;
    return p;
  };
  ComponentArray pads{pad("D1", "2"), pad("D1", "10"), pad("D1", "1"), pad("R5", "2"),
                      pad("R5", "1")};
  SortPadsByPin(pads);
  QStringList got;
  for (const ComponentPtr& p : pads) got << p->RefDes + ':' + p->PinNumber;
  EXPECT_EQ(got, (QStringList{"D1:1", "D1:2", "D1:10", "R5:1", "R5:2"}));
}

TEST_F(BatchesTest, LoopPositions) {
  EntityArray loop;
  for (int n : {0, 0, 0, 1, 1}) {
    loop.push_back(Track(0, 0, 1, 0));
    loop.back()->LoopNumber = n;
  }
  QList<int> codes;
  for (int i = 0; i < 5; ++i) codes << EntityLoopPosition(loop, 99, i);
  EXPECT_EQ(codes, (QList<int>{4, 2, 3, 4, 3}));
  // A loop number that falls back after the entity.
  for (int i = 0; i < 5; ++i) loop[size_t(i)]->LoopNumber = i < 2 ? 1 : 0;
  EXPECT_EQ(EntityLoopPosition(loop, 0, 1), 0);
  // A contour of one entity at the array's end starts its contour.
  for (int i = 0; i < 5; ++i) loop[size_t(i)]->LoopNumber = i < 4 ? 0 : 1;
  EXPECT_EQ(EntityLoopPosition(loop, 0, 4), 4);
}

}  // namespace

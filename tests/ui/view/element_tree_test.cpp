#include "ui/view/element_tree.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "common/test_support.h"
#include "ecad/altium/ad_test_support.h"
#include "library/model_library.h"
#include "model/board_model.h"
#include "model/element_tree_scheme.h"
#include "model/entity.h"
#include "shell/app_state.h"
#include "shell/color_by_height.h"
#include "shell/settings.h"
#include "tree_widgets.h"
#include "ui/view/tree_images.h"

namespace {

const QString kTopComps = QStringLiteral("Top компоненты");
const QString kBotComps = QStringLiteral("Bottom компоненты");

ComponentPtr Comp(ComponentArray& side, const QString& refDes, const QString& type, double height,
                  double heightTotal = 0) {
  auto c = std::make_shared<clsComponentPCB>();
  c->SetIsComp(true);
  c->RefDes = refDes;
  c->CompType = type;
  c->SetHeight(height);
  c->HeightTotal = heightTotal > 0 ? heightTotal : height;
  c->Checked = !c->IsPrintedComponent();
  side.push_back(c);
  return c;
}

ComponentPtr Printed(ComponentArray& side, const QString& refDes, const QString& type) {
  ComponentPtr c = Comp(side, refDes, type, 1);
  c->SetIsPrintedComponent(true);
  return c;
}

ComponentPtr Pad(ComponentArray& pads, const QString& refDes, const QString& pin, double lx = 1,
                 double ly = 1) {
  auto p = std::make_shared<clsComponentPCB>();
  p->SetIsCompPad(true);
  p->RefDes = refDes;
  p->PinNumber = pin;
  p->PadLenX0 = lx;
  p->PadLenY0 = ly;
  pads.push_back(p);
  return p;
}

ComponentPtr Via(ComponentArray& pads, const QString& net) {
  auto p = std::make_shared<clsComponentPCB>();
  p->SetIsViaPad(true);
  p->NetName = net;
  p->IsCircle = true;
  p->Radius = 0.3;
  p->PadLenX0 = p->PadLenY0 = 0.6;
  p->PadHoleDiam = 0.3;
  pads.push_back(p);
  return p;
}

EntityPtr Line(EntityArray& a, double length, const QString& net = QString()) {
  EntityPtr e = NewLineEntity(1, 0, 0, length, 0);
  e->SetNetName(net);
  a.push_back(e);
  return e;
}

EntityPtr Text(EntityArray& a, const QString& text) {
  EntityPtr e = NewLineEntity(1, 0, 0, 0, 0);
  e->Text = text;
  a.push_back(e);
  return e;
}

PolygonPtr Polygon(PolygonArray& a, int edges, bool cutout = false) {
  EntityArray contour;
  for (int i = 0; i < edges; ++i) contour.push_back(NewLineEntity(1, i, 0, i + 1, i % 2));
  auto p = std::make_shared<clsPolygon>();
  p->SetPolyLAC(contour);
  p->IsCoutout = cutout;
  a.push_back(p);
  return p;
}

HoleRow Hole(const QString& id, const QString& owner, const QString& kind,
             const QString& diameter = QStringLiteral("0.8")) {
  HoleRow r;
  r[HoleField::ItemId] = id;
  r[HoleField::Owner] = owner;
  r[HoleField::Kind] = kind;
  r[HoleField::X] = QStringLiteral("12.345");
  r[HoleField::Y] = QStringLiteral("6.789");
  r[HoleField::Diameter] = diameter;
  return r;
}

QStringList ChildTexts(const QTreeWidgetItem* node) {
  QStringList texts;
  for (int i = 0; node && i < node->childCount(); ++i) texts << node->child(i)->text(0);
  return texts;
}

bool HasImage(const QTreeWidgetItem* node, const char* key) {
  return node->icon(0).cacheKey() == imlPCB().Icon(QString::fromLatin1(key)).cacheKey();
}

int CountNodes(QTreeWidget& tree) {
  int n = 0;
  for (QTreeWidgetItemIterator it(&tree); *it; ++it) ++n;
  return n;
}

class RecordingLibrary : public ModelLibrary {
 public:
  void ClearModelTree() override { ++clears; }
  void FillingModels() override { ++fills; }
  int clears = 0, fills = 0;
};

class ElementTreeTest : public ::testing::Test, protected TreeWidgets {
 protected:
  void SetUp() override {
    tree = std::make_unique<ElementTree>(widgets);
    auto recorder = std::make_unique<RecordingLibrary>();
    library = recorder.get();
    InstallModelLibrary(std::move(recorder));
    tree->DrawPCB = [this] { ++draws; };
  }
  void TearDown() override { tree.reset(); }

  // The load's way: the tree with its initial marks, then every layer counted.
  void Load() {
    tree->FillingTree(true);
    tree->CountCheckedElements(QStringLiteral("PCB"));
    tree->ShowCheckedCount();
  }
  // A user's click on a node's check box.
  void Click(QTreeWidgetItem* node, bool checked) {
    tree->SetNodeChecked(node, checked);
    tree->tvPCB_NodeCheck(node);
  }
  QTreeWidgetItem* N(const QString& key) const { return tree->Node(key); }
  QTreeWidgetItem* Root() const { return N(QStringLiteral("PCB")); }

  RecordingLibrary* library = nullptr;
  std::unique_ptr<ElementTree> tree;
  int draws = 0;
  BoardModel& b = Board();
};

TEST_F(ElementTreeTest, EmptyBoardLeavesOnlyTheRoot) {
  txtLoaded.setText(QStringLiteral("7"));
  Load();
  ASSERT_EQ(tvPCB.topLevelItemCount(), 1);
  EXPECT_EQ(Root()->text(0), QStringLiteral("PCB"));
  EXPECT_EQ(Root()->childCount(), 0);
  EXPECT_TRUE(Root()->isExpanded());
  ASSERT_EQ(icbPCB.count(), 1);
  EXPECT_EQ(icbPCB.itemText(0), QStringLiteral("PCB"));
  EXPECT_EQ(icbPCB.itemData(0).toString(), QStringLiteral("PCB"));
  EXPECT_EQ(lvComps.topLevelItemCount(), 0);
  EXPECT_EQ(lvLoaded.topLevelItemCount(), 0);
  for (QLineEdit* box : {&txtLoaded, &txtMounted, &txtUnmounted})
    EXPECT_EQ(box->text(), QStringLiteral("0"));
  EXPECT_EQ(tree->TreeNodeCount(), 1);
  EXPECT_EQ(b.CheckedElemCount, (std::array<int, 20>{}));
  EXPECT_EQ(panel.text(), QStringLiteral("0 / 0"));
  EXPECT_EQ(library->clears, 1);
  EXPECT_EQ(library->fills, 1);
  EXPECT_EQ(Library().lblLayer, QStringLiteral("Top && Bottom"));
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

TEST_F(ElementTreeTest, GroupsShowTheirCountAndEmptyGroupsDisappearFromTreeAndSelector) {
  Pad(b.CPadsTop, QStringLiteral("R1"), QStringLiteral("1"));
  Pad(b.CPadsTop, QStringLiteral("R1"), QStringLiteral("2"));
  b.PoursTop = {nullptr};                 // only an empty place: made and removed again
  Text(b.WiresBot, QStringLiteral("T"));  // texts count as conductor nodes
  b.ViaHoles = {Hole(QStringLiteral("1"), QString(), QStringLiteral("VIA"), QString())};
  Load();
  EXPECT_EQ(ChildTexts(Root()), QStringList({QStringLiteral("Top КПК  (2)"),
                                             QStringLiteral("Bottom проводники  (1)")}));
  EXPECT_EQ(N(QStringLiteral("FIRST_KEY_SUBSTRATE")), nullptr);  // no outline, no substrate group
  EXPECT_EQ(N(QStringLiteral("POUR_TOP")), nullptr);
  EXPECT_EQ(N(QStringLiteral("Переходн. отверстия")), nullptr);
  QStringList items, keys;
  for (int i = 0; i < icbPCB.count(); ++i) {
    items << icbPCB.itemText(i);
    keys << icbPCB.itemData(i).toString();
  }
  EXPECT_EQ(items,
            QStringList({"PCB", QStringLiteral("Top КПК"), QStringLiteral("Bottom проводники")}));
  EXPECT_EQ(keys, QStringList({"PCB", "CPADS_TOP", "WIRE_BOT"}));
  EXPECT_EQ(icbPCB.currentIndex(), 0);
  EXPECT_EQ(tree->TreeNodeCount(), CountNodes(tvPCB));
}

TEST_F(ElementTreeTest, EveryObjectKeyNamesItsNodeInItsGroup) {
  EntityArray outline = {NewLineEntity(0, 0, 0, 10, 0), NewLineEntity(0, 10, 0, 10, 10),
                         NewLineEntity(0, 10, 10, 0, 0)};
  b.BoardLAC = outline;
  Pad(b.CPadsTop, QStringLiteral("R1"), QStringLiteral("1"));
  Pad(b.CPadsBot, QString(), QString());
  Via(b.VPadsTop, QStringLiteral("GND"));
  Via(b.VPadsBot, QStringLiteral("VCC"));
  Line(b.WiresTop, 2, QStringLiteral("N1"));
  Text(b.WiresBot, QStringLiteral("label"));
  Polygon(b.PoursTop, 3);
  Polygon(b.PoursBot, 3, true);
  Polygon(b.PolysTop, 2);
  Polygon(b.PolysBot, 2);
  Polygon(b.MasksTop, 4);
  Polygon(b.MasksBot, 4);
  Line(b.SilkTop, 1);
  Line(b.SilkBot, 1);
  ComponentPtr top = Comp(b.CompsTop, QStringLiteral("C1"), QStringLiteral("0603"), 1);
  EntityArray own;
  Line(own, 3)->RefDes = QStringLiteral("C1");
  top->SetSilkLAC(own);
  Comp(b.CompsBot, QStringLiteral("U1"), QStringLiteral("SO8"), 2);
  Load();

  struct Expect {
    QString key, wanted, group;
  };
  std::vector<Expect> cases;
  const auto& g = ElementGroups();
  auto objects = [&](int layer, const auto& array) {
    for (const auto& o : array)
      cases.push_back({o->TreeNodeKey, g[layer].caption + u' ' + o->ItemId, g[layer].groupKey});
  };
  objects(0, b.BoardLAC);
  objects(1, b.CPadsTop);
  objects(2, b.CPadsBot);
  objects(3, b.VPadsTop);
  objects(4, b.VPadsBot);
  objects(5, b.WiresTop);
  objects(6, b.WiresBot);
  objects(13, b.SilkTop);
  objects(13, own);
  objects(14, b.SilkBot);
  objects(15, b.CompsTop);
  objects(16, b.CompsBot);
  const PolygonArray* polys[6] = {&b.PoursTop, &b.PoursBot, &b.PolysTop,
                                  &b.PolysBot, &b.MasksTop, &b.MasksBot};
  for (int layer = 7; layer <= 12; ++layer)
    for (const PolygonPtr& p : *polys[layer - 7]) {
      cases.push_back({p->TreeNodeKey, g[layer].keyPrefix + u'_' + p->ItemId, g[layer].groupKey});
      objects(layer, p->PolyLAC());
    }
  ASSERT_EQ(cases.size(), 3u + 4u + 2u + 3u + 2u + 6u + 18u);  // objects, polygons, edges
  for (const Expect& c : cases) {
    EXPECT_EQ(c.key, c.wanted);
    QTreeWidgetItem* node = N(c.key);
    ASSERT_NE(node, nullptr) << c.key.toStdString();
    while (node->parent() != Root()) node = node->parent();
    EXPECT_EQ(ElementTree::NodeKey(node), c.group) << c.key.toStdString();
  }
}

TEST_F(ElementTreeTest, PadNodesCarryPinLabelsAndHangUnderTheirOwners) {
  Pad(b.CPadsTop, QStringLiteral("R1"), QStringLiteral("2"));
  Pad(b.CPadsTop, QStringLiteral("R1"), QString());  // after a numbered pad: an empty label
  Pad(b.CPadsTop, QStringLiteral("R1"), QString());  // after an empty one: "?" and position
  Pad(b.CPadsTop, QString(), QStringLiteral("9"));   // free pads are numbered 1, 2, ...
  Pad(b.CPadsTop, QString(), QStringLiteral("9"));
  Pad(b.CPadsTop, QStringLiteral("R1"), QStringLiteral("12"), 1.5, 0.8);  // not adjacent
  Via(b.VPadsTop, QStringLiteral("B"));
  Via(b.VPadsTop, QStringLiteral("A"));
  Via(b.VPadsTop, QStringLiteral("A"));
  Load();
  const QString size = QStringLiteral("   1.000 x 1.000");
  EXPECT_EQ(ChildTexts(N(QStringLiteral("CPAD_TOPR1"))),
            QStringList({QStringLiteral("     ") + size, QStringLiteral("    2") + size,
                         QStringLiteral("   12   1.500 x 0.800"), QStringLiteral("   ?3") + size}));
  EXPECT_EQ(N(QStringLiteral("CPAD_TOPR1"))->text(0), QStringLiteral("R1 "));
  EXPECT_EQ(N(QStringLiteral("CPAD_TOP"))->text(0), QStringLiteral("Free Pads"));
  EXPECT_EQ(ChildTexts(N(QStringLiteral("CPAD_TOP"))),
            QStringList({QStringLiteral("    1") + size, QStringLiteral("    2") + size}));
  EXPECT_TRUE(HasImage(N(b.CPadsTop[5]->TreeNodeKey), "CPadRectH"));
  // Nets in text order, labels counted per net.
  EXPECT_EQ(ChildTexts(N(QStringLiteral("VPADS_TOP"))), QStringList({"A", "B"}));
  EXPECT_EQ(N(b.VPadsTop[2]->TreeNodeKey)->text(0),
            QStringLiteral("    2   ") + b.VPadsTop[2]->DiamStr());
  EXPECT_TRUE(HasImage(N(b.VPadsTop[0]->TreeNodeKey), "VPadCircHole"));
}

TEST_F(ElementTreeTest, HoleNodesHangUnderTheirOwnersAndMountingHolesUnderTheGroup) {
  const QString pin = QStringLiteral("Выводн. отверстия");
  const QString mount = QStringLiteral("Монтажн. отверстия");
  b.PinHoles = {Hole(QStringLiteral("1"), QStringLiteral("@R1"), QStringLiteral("PIN")),
                Hole(QStringLiteral("2"), QStringLiteral("R1"), QStringLiteral("PIN")),
                Hole(QStringLiteral("3"), QStringLiteral("C2"), QStringLiteral("PIN")),
                Hole(QStringLiteral("4"), QStringLiteral("R1"), QStringLiteral("PIN")),
                Hole(QStringLiteral("5"), QStringLiteral("R1"), QStringLiteral("PIN"), QString())};
  b.MountHoles = {Hole(QStringLiteral("7"), QStringLiteral("BOARD"), QStringLiteral("TOOL")),
                  Hole(QStringLiteral("8"), QString(), QStringLiteral("MTG"))};
  Load();
  EXPECT_EQ(N(pin)->text(0), pin + QStringLiteral("  (4)"));
  EXPECT_EQ(ChildTexts(N(pin)), QStringList({"C2 ", "R1 "}));
  QTreeWidgetItem* r1 = N(QStringLiteral("PHOLER1"));
  ASSERT_NE(r1, nullptr);
  EXPECT_EQ(r1->childCount(), 3);
  EXPECT_EQ(N(pin + QStringLiteral(" 4"))->parent(), r1);
  EXPECT_EQ(N(pin + QStringLiteral(" 1"))->text(0), QStringLiteral("0.800  x:12.345  y:6.789"));
  EXPECT_EQ(N(pin + QStringLiteral(" 5")), nullptr);
  EXPECT_TRUE(HasImage(r1, "R"));
  EXPECT_EQ(N(mount)->text(0), mount + QStringLiteral("  (2)"));
  EXPECT_EQ(N(mount + QStringLiteral(" 7"))->parent(), N(mount));
  EXPECT_TRUE(HasImage(N(mount + QStringLiteral(" 8")), "MHole"));
}

TEST_F(ElementTreeTest, OutlinePolygonTrackAndSilkNodesAreNumberedAndNamed) {
  b.BoardLAC = {NewLineEntity(0, 0, 0, 10, 0), NewLineEntity(0, 10, 0, 10, 10),
                NewLineEntity(0, 10, 10, 0, 0), NewCircleEntity(0, 5, 5, 1)};
  b.BoardLAC[3]->LoopNumber = 7;
  Polygon(b.PoursTop, 2);
  Polygon(b.PoursTop, 2, true);
  Polygon(b.PoursTop, 3);
  Line(b.WiresTop, 2, QStringLiteral("GND"));
  Text(b.WiresTop, QStringLiteral("  Hello\r\n   world "));
  b.WiresTop.push_back(NewLineEntity(1, 1, 1, 1, 1));  // neither line, arc, circle nor text
  Line(b.WiresTop, 4, QStringLiteral("GND"));
  Line(b.SilkTop, 1);
  Line(b.SilkTop, 1)->RefDes = QStringLiteral("R5");
  Line(b.SilkTop, 1)->RefDes = QStringLiteral("R5");
  Load();

  EXPECT_EQ(N(QStringLiteral("MIDDLE_KEY_SUBSTRATE_0"))->text(0), QStringLiteral("Контур"));
  EXPECT_EQ(N(QStringLiteral("MIDDLE_KEY_SUBSTRATE_0"))->childCount(), 3);
  EXPECT_EQ(N(b.BoardLAC[2]->TreeNodeKey)->text(0),
            QStringLiteral("   3 ") + b.BoardLAC[2]->LenghtStr());
  QTreeWidgetItem* cutout = N(QStringLiteral("MIDDLE_KEY_SUBSTRATE_7"));
  EXPECT_EQ(cutout->text(0), QStringLiteral("Вырез  7"));
  EXPECT_TRUE(HasImage(cutout, "BrdCutoutCirc"));
  EXPECT_EQ(N(b.BoardLAC[3]->TreeNodeKey)->text(0),
            QStringLiteral("   1 ") + b.BoardLAC[3]->LenghtStr());
  EXPECT_TRUE(HasImage(N(b.BoardLAC[3]->TreeNodeKey), "BrdCircCutout"));

  EXPECT_EQ(ChildTexts(N(QStringLiteral("POUR_TOP"))),
            QStringList({QStringLiteral("Заливка 1"), QStringLiteral("Вырез 1"),
                         QStringLiteral("Заливка 3")}));
  EXPECT_EQ(N(QStringLiteral("POUR_TOP"))->text(0), QStringLiteral("Top заливки  (3)"));
  EXPECT_EQ(N(b.PoursTop[2]->TreeNodeKey)->childCount(), 3);

  QTreeWidgetItem* texts = N(QStringLiteral("WIR_TOP_Text"));
  EXPECT_EQ(texts->text(0), QStringLiteral(" Тексты"));
  EXPECT_EQ(ChildTexts(texts), QStringList({QStringLiteral("\"Hello world\"")}));
  QTreeWidgetItem* gnd = N(QStringLiteral("WIR_TOP_GND"));
  EXPECT_EQ(ChildTexts(gnd), QStringList({QStringLiteral("   1 ") + b.WiresTop[0]->LenghtStr(),
                                          QStringLiteral("   4 ") + b.WiresTop[3]->LenghtStr()}));
  EXPECT_TRUE(b.WiresTop[2]->TreeNodeKey.isEmpty());
  EXPECT_EQ(N(QStringLiteral("WIRE_TOP"))->text(0), QStringLiteral("Top проводники  (3)"));
  EXPECT_EQ(ElementTree::NodeTag(N(QStringLiteral("WIRE_TOP"))), QStringLiteral("3"));
  EXPECT_EQ(ElementTree::NodeTag(gnd), QStringLiteral("2"));

  EXPECT_EQ(N(QStringLiteral("SIL_TOP_"))->text(0), QStringLiteral("Free Silk Screen"));
  EXPECT_EQ(ChildTexts(N(QStringLiteral("SIL_TOP_R5"))),
            QStringList({QStringLiteral("   1 ") + b.SilkTop[1]->LenghtStr(),
                         QStringLiteral("   2 ") + b.SilkTop[2]->LenghtStr()}));
}

TEST_F(ElementTreeTest, ComponentTypesFollowTheirLatestComponentAndRowsCarryTheColumns) {
  ComponentPtr r1 = Comp(b.CompsTop, QStringLiteral("R1"), QStringLiteral("0805"), 1);
  ComponentPtr r2 = Comp(b.CompsTop, QStringLiteral("R2"), QStringLiteral("0805"), 2);
  ComponentPtr r3 = Comp(b.CompsTop, QStringLiteral("R3"), QStringLiteral("0805"), 2.5, 4);
  ComponentPtr c1 = Comp(b.CompsTop, QStringLiteral("C1"), QStringLiteral("0603"), 12.5);
  ComponentPtr dup = Comp(b.CompsBot, QStringLiteral("R1"), QStringLiteral("0805"), 1);
  r2->Color = QStringLiteral("255");
  r3->Color = QStringLiteral("blue");  // not a number: coloured by height, the fill goes on
  r1->Value = QStringLiteral("10k");
  Load();

  QTreeWidgetItem* type = N(QStringLiteral("TOP0805"));
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->text(0), QStringLiteral(" 2.500/4.000   0805"));
  EXPECT_EQ(ChildTexts(type), QStringList({"R1", "R2", "R3"}));
  EXPECT_EQ(ElementTree::NodeTag(N(r3->TreeNodeKey)), QStringLiteral("2"));
  EXPECT_EQ(N(QStringLiteral("TOP0603"))->text(0), QStringLiteral("12.500   0603"));
  EXPECT_EQ(N(QStringLiteral("COMPS_TOP"))->text(0), kTopComps + QStringLiteral("  (4)"));
  EXPECT_FALSE(type->font(0).bold());  // no model file found

  // One row per designator: the bottom R1 has its node but no row of its own.
  ASSERT_EQ(lvComps.topLevelItemCount(), 4);
  EXPECT_NE(N(dup->TreeNodeKey), nullptr);
  EXPECT_EQ(N(QStringLiteral("COMPS_BOT"))->text(0), kBotComps + QStringLiteral("  (1)"));
  QTreeWidgetItem* row = tree->ComponentRow(QStringLiteral("Key_R1"));
  ASSERT_NE(row, nullptr);
  QStringList cells;
  for (int c = 0; c < 14; ++c) cells << row->text(c);
  EXPECT_EQ(cells, QStringList({"R1", "Top", "0805", "", " 1.000", "-", "-", "0.00", "-", "", "10k",
                                "", "", ""}));
  EXPECT_TRUE(row->font(0).bold());
  quint8 r = 0, g = 0, bl = 0;
  EXPECT_EQ(row->foreground(0).color(),
            QColor(ColorByHeight(1, r, g, bl) & 0xFF, (ColorByHeight(1, r, g, bl) >> 8) & 0xFF,
                   (ColorByHeight(1, r, g, bl) >> 16) & 0xFF));
  EXPECT_EQ(tree->ComponentRow(QStringLiteral("Key_R2"))->foreground(3).color(), QColor(255, 0, 0));
  const qint32 byHeight = ColorByHeight(2.5, r, g, bl);
  EXPECT_EQ(tree->ComponentRow(QStringLiteral("Key_R3"))->foreground(0).color(),
            QColor(byHeight & 0xFF, (byHeight >> 8) & 0xFF, (byHeight >> 16) & 0xFF));
  EXPECT_EQ(tree->ComponentRow(QStringLiteral("Key_C1"))->text(4), QStringLiteral("12.500"));
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

TEST_F(ElementTreeTest, ComponentListColumnsAreWidenedToTheirWidestCell) {
  // Texts repeated down the columns and across them: a designator again as another's value
  // (drawn there without a picture or a check box), types, heights and sides many times over.
  for (int i = 0; i < 40; ++i) {
    ComponentArray& side = i % 3 ? b.CompsTop : b.CompsBot;
    ComponentPtr c = Comp(side, QStringLiteral("R%1").arg(100000 + i),
                          i % 2 ? QStringLiteral("0805") : QStringLiteral("SOT-23-5"), 1 + i % 4);
    c->Value = QStringLiteral("R%1").arg(100000 + (i + 1) % 40);
    c->PartNumber = i % 5 ? QStringLiteral("-") : QStringLiteral("PN-%1").arg(i);
  }
  QHeaderView* header = lvComps.header();
  std::vector<int> before;
  for (int c = 0; c < header->count(); ++c) {
    header->resizeSection(c, 1);
    before.push_back(header->sectionSize(c));
  }
  Load();
  ASSERT_EQ(lvComps.topLevelItemCount(), 40);
  // The last column stretches to the list's edge.
  const QAbstractItemView& view = lvComps;
  for (int c = 0; c + 1 < header->count(); ++c) {
    const int widest = std::max(header->sectionSizeHint(c), view.sizeHintForColumn(c));
    EXPECT_EQ(header->sectionSize(c), std::max(before[static_cast<size_t>(c)], widest)) << c;
  }
}

TEST_F(ElementTreeTest, StatisticsCountLoadedMountedAndNotMountedPerClass) {
  Comp(b.CompsTop, QStringLiteral("R1"), QStringLiteral("0805"), 1);
  Comp(b.CompsTop, QStringLiteral("RK1"), QStringLiteral("RK"), 1);
  Printed(b.CompsBot, QStringLiteral("R2"), QStringLiteral("0805"));
  Load();
  ASSERT_EQ(lvLoaded.topLevelItemCount(), 2);
  QTreeWidgetItem* r = tree->LoadedRow(QStringLiteral("R"));
  QTreeWidgetItem* rk = tree->LoadedRow(QStringLiteral("RK"));
  ASSERT_TRUE(r && rk);
  EXPECT_EQ(QStringList({r->text(0), r->text(1), r->text(2), r->text(3)}),
            QStringList({"R", "2", "1", "1"}));
  EXPECT_EQ(QStringList({rk->text(0), rk->text(1), rk->text(2), rk->text(3)}),
            QStringList({"RK", "1", "1", " "}));
  EXPECT_EQ(r->foreground(0).color(), QColor(255, 0, 0));
  EXPECT_TRUE(r->font(0).bold());
  EXPECT_NE(rk->foreground(0).color(), QColor(255, 0, 0));
  EXPECT_EQ(txtLoaded.text(), QStringLiteral("3"));
  EXPECT_EQ(txtMounted.text(), QStringLiteral("2"));
  EXPECT_EQ(txtUnmounted.text(), QStringLiteral("1"));
  EXPECT_EQ(txtUnmounted.palette().color(QPalette::Text), QColor(255, 0, 0));
  EXPECT_TRUE(txtUnmounted.font().bold());
  EXPECT_EQ(lblUnmounted.palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST_F(ElementTreeTest, LoadChecksEverythingButPrintedComponentsWhichAreGrey) {
  ComponentPtr printed = Printed(b.CompsTop, QStringLiteral("R1"), QStringLiteral("0805"));
  ComponentPtr mounted = Comp(b.CompsTop, QStringLiteral("R2"), QStringLiteral("0805"), 1);
  ComponentPtr other = Comp(b.CompsTop, QStringLiteral("C1"), QStringLiteral("0603"), 1);
  Pad(b.CPadsTop, QStringLiteral("R1"), QStringLiteral("1"));
  Load();
  EXPECT_FALSE(ElementTree::NodeChecked(N(printed->TreeNodeKey)));
  EXPECT_EQ(N(printed->TreeNodeKey)->foreground(0).color(), ElementTree::GreyTextColor());
  // The type node whose first component is printed answers for it.
  EXPECT_FALSE(ElementTree::NodeChecked(N(QStringLiteral("TOP0805"))));
  for (const QString& key : {mounted->TreeNodeKey, other->TreeNodeKey, QStringLiteral("TOP0603"),
                             QStringLiteral("COMPS_TOP"), QStringLiteral("PCB"),
                             QStringLiteral("CPAD_TOPR1"), b.CPadsTop[0]->TreeNodeKey})
    EXPECT_TRUE(ElementTree::NodeChecked(N(key))) << key.toStdString();
  EXPECT_FALSE(printed->Checked);
  EXPECT_EQ(b.CheckedElemCount[15], 2);
  EXPECT_EQ(b.CheckedElemCount[1], 1);
  EXPECT_EQ(tree->ComponentRow(QStringLiteral("Key_R1"))->checkState(0), Qt::Unchecked);
  EXPECT_EQ(tree->ComponentRow(QStringLiteral("Key_R2"))->checkState(0), Qt::Checked);
  EXPECT_EQ(panel.text(), QStringLiteral("2 / 3"));

  // A recount paints every component node it visits that is not printed black again: a
  // component mounted again by a height edit, and a node another routine coloured.
  printed->SetHeight(2);
  printed->HeightTotal = 2;
  N(other->TreeNodeKey)->setForeground(0, QColor(255, 0, 0));
  tree->CountCheckedElements(QStringLiteral("PCB"));
  EXPECT_EQ(N(printed->TreeNodeKey)->foreground(0).color(), QColor(Qt::black));
  EXPECT_EQ(N(other->TreeNodeKey)->foreground(0).color(), QColor(Qt::black));
}

TEST_F(ElementTreeTest, MarksPropagateDownAndUp) {
  Pad(b.CPadsTop, QStringLiteral("R1"), QStringLiteral("1"));
  Pad(b.CPadsTop, QStringLiteral("R1"), QStringLiteral("2"));
  Line(b.WiresTop, 1, QStringLiteral("N"));
  Load();
  QTreeWidgetItem* pads = N(QStringLiteral("CPADS_TOP"));
  Click(pads, false);
  EXPECT_FALSE(ElementTree::NodeChecked(N(QStringLiteral("CPAD_TOPR1"))));
  for (const ComponentPtr& p : b.CPadsTop) {
    EXPECT_FALSE(ElementTree::NodeChecked(N(p->TreeNodeKey)));
    EXPECT_FALSE(p->Checked);
  }
  EXPECT_EQ(b.CheckedElemCount[1], 0);
  EXPECT_TRUE(ElementTree::NodeChecked(Root()));  // the tracks keep it checked
  Click(N(b.WiresTop[0]->TreeNodeKey), false);    // the last checked element
  EXPECT_FALSE(ElementTree::NodeChecked(N(QStringLiteral("WIRE_TOP"))));
  EXPECT_FALSE(ElementTree::NodeChecked(Root()));
  Click(N(b.CPadsTop[1]->TreeNodeKey), true);
  for (const char* key : {"CPAD_TOPR1", "CPADS_TOP", "PCB"})
    EXPECT_TRUE(ElementTree::NodeChecked(N(QString::fromLatin1(key)))) << key;
  EXPECT_FALSE(ElementTree::NodeChecked(N(b.CPadsTop[0]->TreeNodeKey)));
  EXPECT_EQ(b.CheckedElemCount[1], 1);
  EXPECT_GE(draws, 3);
  EXPECT_FALSE(tvPCB.isHidden());
  EXPECT_EQ(Doubles().events->locked, nullptr);  // drawing released again
  EXPECT_FALSE(Doubles().events->hourglass);
}

TEST_F(ElementTreeTest, PrintedComponentsRefuseTheirMark) {
  ComponentPtr printed = Printed(b.CompsTop, QStringLiteral("R1"), QStringLiteral("0805"));
  ComponentPtr second = Comp(b.CompsTop, QStringLiteral("R2"), QStringLiteral("0805"), 1);
  ComponentPtr alone = Printed(b.CompsTop, QStringLiteral("C1"), QStringLiteral("0603"));
  Load();
  Click(N(alone->TreeNodeKey), true);
  EXPECT_FALSE(ElementTree::NodeChecked(N(alone->TreeNodeKey)));
  EXPECT_FALSE(ElementTree::NodeChecked(N(QStringLiteral("TOP0603"))));

  // A type led by a printed component is refused as a whole.
  Click(N(QStringLiteral("TOP0805")), true);
  EXPECT_FALSE(ElementTree::NodeChecked(N(QStringLiteral("TOP0805"))));
  EXPECT_FALSE(ElementTree::NodeChecked(N(second->TreeNodeKey)));
  EXPECT_FALSE(second->Checked);

  // Checking the group checks the printed ones too; the recount and the next click undo it.
  Click(N(QStringLiteral("COMPS_TOP")), true);
  EXPECT_FALSE(ElementTree::NodeChecked(N(printed->TreeNodeKey)));
  EXPECT_EQ(N(printed->TreeNodeKey)->foreground(0).color(), ElementTree::GreyTextColor());
  EXPECT_FALSE(printed->Checked);
  EXPECT_TRUE(second->Checked);
  EXPECT_EQ(b.CheckedElemCount[15], 1);
  tree->tvPCB_Click();
  EXPECT_FALSE(ElementTree::NodeChecked(N(QStringLiteral("TOP0805"))));
  EXPECT_FALSE(ElementTree::NodeChecked(N(QStringLiteral("TOP0603"))));
}

TEST_F(ElementTreeTest, OnlyTheLayersOnTheChangedPathAreRecounted) {
  Pad(b.CPadsTop, QStringLiteral("R1"), QStringLiteral("1"));
  Pad(b.CPadsTop, QStringLiteral("R1"), QStringLiteral("2"));
  Line(b.WiresTop, 1, QStringLiteral("N"));
  Load();
  b.CheckedElemCount.fill(-1);
  Click(N(b.CPadsTop[0]->TreeNodeKey), false);
  EXPECT_EQ(b.CheckedElemCount[1], 1);
  for (int i = 0; i < 20; ++i)
    if (i != 1) {
      EXPECT_EQ(b.CheckedElemCount[i], -1) << i;
    }
  Click(Root(), true);
  EXPECT_EQ(b.CheckedElemCount[1], 2);
  EXPECT_EQ(b.CheckedElemCount[5], 1);
  EXPECT_EQ(b.CheckedElemCount[0], 0);
}

TEST_F(ElementTreeTest, ComponentMarksReachCountsListRowsAndStatusBar) {
  ComponentPtr r1 = Comp(b.CompsTop, QStringLiteral("R1"), QStringLiteral("0805"), 1);
  ComponentPtr r2 = Comp(b.CompsBot, QStringLiteral("R2"), QStringLiteral("0805"), 1);
  Load();
  EXPECT_EQ(panel.text(), QStringLiteral("2 / 2"));
  Click(N(r1->TreeNodeKey), false);
  EXPECT_EQ(b.CheckedElemCount[15], 0);
  EXPECT_FALSE(r1->Checked);
  EXPECT_EQ(tree->ComponentRow(QStringLiteral("Key_R1"))->checkState(0), Qt::Unchecked);
  EXPECT_EQ(panel.text(), QStringLiteral("1 / 2"));

  // A row's check box drives its component's node.
  QTreeWidgetItem* row2 = tree->ComponentRow(QStringLiteral("Key_R2"));
  row2->setCheckState(0, Qt::Unchecked);
  tree->lvComps_ItemCheck(row2);
  EXPECT_FALSE(ElementTree::NodeChecked(N(r2->TreeNodeKey)));
  EXPECT_FALSE(ElementTree::NodeChecked(N(QStringLiteral("COMPS_BOT"))));
  EXPECT_EQ(b.CheckedElemCount[16], 0);
  EXPECT_EQ(panel.text(), QStringLiteral("0 / 2"));
  EXPECT_EQ(tree->ListItemToNode(row2), N(r2->TreeNodeKey));
}

TEST_F(ElementTreeTest, PrintedComponentRowCannotBeChecked) {
  ComponentPtr printed = Printed(b.CompsTop, QStringLiteral("R1"), QStringLiteral("0805"));
  Load();
  QTreeWidgetItem* row = tree->ComponentRow(QStringLiteral("Key_R1"));
  row->setCheckState(0, Qt::Checked);
  tree->lvComps_ItemCheck(row);
  EXPECT_EQ(row->checkState(0), Qt::Unchecked);
  EXPECT_FALSE(ElementTree::NodeChecked(N(printed->TreeNodeKey)));
}

// During a marking by list a row's check changes its node; the ancestors of all the nodes marked
// are brought in line once, when the rows are done (each parent weighed once, not once per row).
TEST_F(ElementTreeTest, ListMarkingUpdatesOnlyTheNodeAndItsAncestors) {
  ComponentPtr r1 = Comp(b.CompsTop, QStringLiteral("R1"), QStringLiteral("0805"), 1);
  Load();
  const int drawsBefore = draws;
  tree->mMarkingByList = true;
  QTreeWidgetItem* row = tree->ComponentRow(QStringLiteral("Key_R1"));
  row->setCheckState(0, Qt::Unchecked);
  tree->lvComps_ItemCheck(row);
  EXPECT_FALSE(ElementTree::NodeChecked(N(r1->TreeNodeKey)));
  tree->EndListMarks(true);
  EXPECT_FALSE(ElementTree::NodeChecked(N(QStringLiteral("TOP0805"))));
  EXPECT_FALSE(ElementTree::NodeChecked(Root()));
  EXPECT_TRUE(N(QStringLiteral("TOP0805"))->isExpanded());  // the node was scrolled into view
  EXPECT_EQ(b.CheckedElemCount[15], 1);                     // recounted once the marking ends
  EXPECT_TRUE(r1->Checked);
  EXPECT_EQ(panel.text(), QStringLiteral("1 / 1"));
  EXPECT_EQ(draws, drawsBefore);
}

TEST_F(ElementTreeTest, RightButtonEnablesTheComponentMarkingItems) {
  ComponentPtr r1 = Comp(b.CompsTop, QStringLiteral("R1"), QStringLiteral("0805"), 1);
  ComponentPtr r2 = Comp(b.CompsTop, QStringLiteral("R2"), QStringLiteral("0805"), 1);
  Pad(b.CPadsTop, QStringLiteral("R1"), QStringLiteral("1"));
  Load();
  Click(N(r2->TreeNodeKey), false);
  struct Case {
    QString key;
    bool add, del;
  } cases[] = {{r1->TreeNodeKey, false, true},
               {r2->TreeNodeKey, true, false},
               {QStringLiteral("TOP0805"), false, false},
               {b.CPadsTop[0]->TreeNodeKey, false, false}};
  for (const Case& c : cases) {
    tvPCB.setCurrentItem(N(c.key));
    tree->tvPCB_MouseDown(Qt::RightButton, QPoint(5, 5));
    EXPECT_EQ(tree->Widgets().mnuPopupAddElems->isEnabled(), c.add) << c.key.toStdString();
    EXPECT_EQ(tree->Widgets().mnuPopupDelElems->isEnabled(), c.del) << c.key.toStdString();
    tree->Widgets().mnuPopUp->hide();
  }
  EXPECT_EQ(tree->Widgets().mnuPopupAddElems->text(),
            QStringLiteral("&Установить метки всем элементам компонента"));
}

TEST_F(ElementTreeTest, CheckedHoleTablesHoldTheCheckedRows) {
  const QString via = QStringLiteral("Переходн. отверстия");
  b.ViaHoles = {Hole(QStringLiteral("1"), QString(), QStringLiteral("VIA")),
                Hole(QStringLiteral("2"), QString(), QStringLiteral("VIA"))};
  Load();
  ASSERT_EQ(b.ViaHolesChecked.size(), 2u);
  Click(N(via + QStringLiteral(" 1")), false);
  ASSERT_EQ(b.ViaHolesChecked.size(), 1u);
  EXPECT_EQ(b.ViaHolesChecked[0][HoleField::ItemId], QStringLiteral("2"));
  EXPECT_EQ(b.ViaHolesChecked[0][HoleField::NodeKey], via + QStringLiteral(" 2"));
  EXPECT_EQ(b.CheckedElemCount[18], 1);
  Click(N(via), false);
  EXPECT_TRUE(b.ViaHolesChecked.empty());
  EXPECT_EQ(b.CheckedElemCount[18], 0);
}

TEST_F(ElementTreeTest, PolygonsCountWithTheirEdges) {
  PolygonPtr p = Polygon(b.PolysTop, 3);
  Load();
  EXPECT_EQ(b.CheckedElemCount[9], 4);
  Click(N(p->PolyLAC()[1]->TreeNodeKey), false);
  EXPECT_EQ(b.CheckedElemCount[9], 3);
  EXPECT_FALSE(p->PolyLAC()[1]->Checked);
  EXPECT_TRUE(p->Checked);
}

TEST_F(ElementTreeTest, SetRoutinesRestoreTheMarksOfARebuiltTree) {
  Line(b.WiresTop, 1, QStringLiteral("A"));
  Line(b.WiresTop, 1, QStringLiteral("B"));
  PolygonPtr poly = Polygon(b.PoursTop, 2);
  ComponentPtr r1 = Comp(b.CompsTop, QStringLiteral("R1"), QStringLiteral("0805"), 1);
  ComponentPtr r2 = Comp(b.CompsTop, QStringLiteral("R2"), QStringLiteral("0603"), 1);
  b.MountHoles = {Hole(QStringLiteral("1"), QString(), QStringLiteral("MTG")),
                  Hole(QStringLiteral("2"), QString(), QStringLiteral("MTG"))};
  Load();
  Click(N(b.WiresTop[0]->TreeNodeKey), false);
  Click(N(poly->PolyLAC()[0]->TreeNodeKey), false);
  Click(N(r2->TreeNodeKey), false);
  Click(N(QStringLiteral("Монтажн. отверстия 2")), false);

  tree->FillingTree(false);  // the selector's rebuild: no marks at all
  EXPECT_FALSE(ElementTree::NodeChecked(N(r1->TreeNodeKey)));
  SetTreeCheck(b.WiresTop, *tree);
  SetPolyCheck(b.PoursTop, *tree);
  SetTreeCheck(b.CompsTop, *tree);
  SetHolesTreeCheck(b.MountHolesChecked, *tree);

  EXPECT_FALSE(ElementTree::NodeChecked(N(b.WiresTop[0]->TreeNodeKey)));
  EXPECT_FALSE(ElementTree::NodeChecked(N(QStringLiteral("WIR_TOP_A"))));
  EXPECT_TRUE(ElementTree::NodeChecked(N(b.WiresTop[1]->TreeNodeKey)));
  EXPECT_TRUE(ElementTree::NodeChecked(N(QStringLiteral("WIRE_TOP"))));
  EXPECT_FALSE(ElementTree::NodeChecked(N(poly->PolyLAC()[0]->TreeNodeKey)));
  EXPECT_TRUE(ElementTree::NodeChecked(N(poly->TreeNodeKey)));
  EXPECT_TRUE(ElementTree::NodeChecked(N(r1->TreeNodeKey)));
  EXPECT_FALSE(ElementTree::NodeChecked(N(QStringLiteral("TOP0603"))));
  EXPECT_TRUE(ElementTree::NodeChecked(N(QStringLiteral("Монтажн. отверстия 1"))));
  EXPECT_FALSE(ElementTree::NodeChecked(N(QStringLiteral("Монтажн. отверстия 2"))));
  EXPECT_TRUE(ElementTree::NodeChecked(Root()));
}

TEST_F(ElementTreeTest, SingleGroupViewReplacesTheTreeAndEmptiesTheList) {
  Comp(b.CompsTop, QStringLiteral("R1"), QStringLiteral("0805"), 1);
  Pad(b.CPadsTop, QStringLiteral("R1"), QStringLiteral("1"));
  Load();
  const auto& g = ElementGroups()[1];
  EXPECT_EQ(tree->FillTreePads(b.CPadsTop, g.caption, g.groupKey, g.keyPrefix, g.image, false), 1);
  ASSERT_EQ(tvPCB.topLevelItemCount(), 1);
  EXPECT_EQ(tvPCB.topLevelItem(0)->text(0), QStringLiteral("Top КПК  (1)"));
  EXPECT_EQ(N(QStringLiteral("PCB")), nullptr);
  EXPECT_EQ(lvComps.topLevelItemCount(), 0);
  // Marks restored in a single-group view stop at the group, which has no parent.
  SetTreeCheck(b.CPadsTop, *tree);
  EXPECT_TRUE(ElementTree::NodeChecked(tvPCB.topLevelItem(0)));
  // A single-group view of an empty class removes it from the selector as well.
  const int items = icbPCB.count();
  const auto& silk = ElementGroups()[13];
  tree->FillTreeSilks(b.SilkTop, silk.caption, silk.groupKey, silk.keyPrefix, false, b.CompsTop);
  EXPECT_EQ(tvPCB.topLevelItemCount(), 0);
  EXPECT_EQ(icbPCB.count(), items);
}

// Mends of faults in the rules the tree was built from.
TEST_F(ElementTreeTest, PadsOfEveryShapeGetANodeThatCanBeUnchecked) {
  ComponentPtr round = Pad(b.CPadsTop, QStringLiteral("R1"), QStringLiteral("1"), 1.0, 0.5);
  round->IsCircle = true;
  round->Radius = 0.5;
  ComponentPtr oblong = Via(b.VPadsTop, QStringLiteral("N"));
  oblong->IsCircle = false;
  oblong->PadLenX0 = 1.2;
  Load();
  for (const ComponentPtr& p : {round, oblong}) {
    QTreeWidgetItem* node = N(p->TreeNodeKey);
    ASSERT_NE(node, nullptr);
    Click(node, false);
    EXPECT_FALSE(p->Checked);
  }
  for (const char* kind : {"CPad", "VPad"})
    for (const char* form : {"Rect", "Circ"})
      for (const char* aspect : {"", "H", "V"})
        for (const char* hole : {"", "Hole"})
          EXPECT_TRUE(imlPCB().Contains(QString::fromLatin1(kind) + QString::fromLatin1(form) +
                                        QString::fromLatin1(aspect) + QString::fromLatin1(hole)));
}

TEST(TreeImageListTest, HoldsAPictureForEveryKeyTheTreeAsksFor) {
  QStringList keys = ComponentIconKeys();
  keys << QStringLiteral(
              "Empty sorvek BrdSubstrate BrdSubstrateCirc CPads VPads Wire Pours Polys Mask Silk "
              "TopComp BotComp PHoles VHoles MHoles PHole VHole MHole BrdContour BrdLine BrdArc "
              "BrdCirc BrdCutout BrdCutoutCirc BrdCircCutout WireNet WireLine WireArc WireCirc "
              "WireText WireTexts Pour PourCut Poly PolyCut PolyLine PolyArc PolyCirc MaskWind "
              "SilkLine SilkArc SilkCirc SilkText SilkTexts SilkFree")
              .split(u' ');
  for (const ElementGroup& g : ElementGroups()) keys << g.image;
  for (const QString& key : keys) {
    EXPECT_TRUE(imlPCB().Contains(key)) << key.toStdString();
    EXPECT_FALSE(imlPCB().Icon(key).pixmap(16, 16).isNull()) << key.toStdString();
  }
}

TEST_F(ElementTreeTest, NetNamedLikeTheRootDoesNotStopThePropagation) {
  Line(b.WiresTop, 1, QStringLiteral("PCB"));
  Load();
  Click(N(b.WiresTop[0]->TreeNodeKey), false);
  EXPECT_FALSE(ElementTree::NodeChecked(N(QStringLiteral("WIR_TOP_PCB"))));
  EXPECT_FALSE(ElementTree::NodeChecked(N(QStringLiteral("WIRE_TOP"))));
  EXPECT_FALSE(ElementTree::NodeChecked(Root()));
}

TEST_F(ElementTreeTest, DuplicateDesignatorLeavesTheFirstComponentsRowAloneWithoutAMessage) {
  ComponentPtr first = Comp(b.CompsTop, QStringLiteral("R1"), QStringLiteral("0805"), 1);
  ComponentPtr second = Comp(b.CompsBot, QStringLiteral("R1"), QStringLiteral("0805"), 1);
  Load();
  Click(N(second->TreeNodeKey), false);
  EXPECT_FALSE(second->Checked);
  EXPECT_EQ(tree->ComponentRow(QStringLiteral("Key_R1"))->checkState(0), Qt::Checked);
  EXPECT_EQ(panel.text(), QStringLiteral("1 / 1"));
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

TEST_F(ElementTreeTest, OnlyTheUsersToggleRunsTheCheckHandler) {
  Pad(b.CPadsTop, QStringLiteral("R1"), QStringLiteral("1"));
  Pad(b.CPadsTop, QStringLiteral("R1"), QStringLiteral("2"));
  Load();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTreeWidgetItem* group = N(QStringLiteral("CPADS_TOP"));
  // A mark set by code changes nothing else.
  tree->SetNodeChecked(group, false);
  EXPECT_TRUE(ElementTree::NodeChecked(N(b.CPadsTop[0]->TreeNodeKey)));
  tree->SetNodeChecked(group, true);
  const int drawsBefore = draws;
  // The space key toggles the current node's check box as the user does.
  tvPCB.setCurrentItem(group);
  tvPCB.setFocus();
  QTest::keyClick(tvPCB.viewport(), Qt::Key_Space);
  EXPECT_FALSE(ElementTree::NodeChecked(group));
  EXPECT_FALSE(ElementTree::NodeChecked(N(b.CPadsTop[1]->TreeNodeKey)));
  EXPECT_EQ(b.CheckedElemCount[1], 0);
  EXPECT_EQ(draws, drawsBefore + 1);
}

// A node with something below it unchecked shows half checked, though it counts as checked;
// the user's toggle of it checks all of it, as of an unchecked one.
TEST_F(ElementTreeTest, APartlyCheckedGroupShowsHalfCheckedAndTheUsersToggleChecksAllOfIt) {
  Pad(b.CPadsTop, QStringLiteral("R1"), QStringLiteral("1"));
  Pad(b.CPadsTop, QStringLiteral("R1"), QStringLiteral("2"));
  Line(b.WiresTop, 1, QStringLiteral("N"));
  ComponentPtr printed = Printed(b.CompsTop, QStringLiteral("R1"), QStringLiteral("0805"));
  Comp(b.CompsTop, QStringLiteral("C1"), QStringLiteral("0603"), 1);
  Load();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto shown = [this](const char* key) { return N(QString::fromLatin1(key))->checkState(0); };
  // The printed component is unchecked from the load on.
  EXPECT_EQ(shown("COMPS_TOP"), Qt::PartiallyChecked);
  EXPECT_EQ(shown("TOP0603"), Qt::Checked);
  EXPECT_EQ(shown("CPADS_TOP"), Qt::Checked);
  Click(N(b.CPadsTop[0]->TreeNodeKey), false);
  for (const char* key : {"CPAD_TOPR1", "CPADS_TOP", "PCB"}) {
    EXPECT_TRUE(ElementTree::NodeChecked(N(QString::fromLatin1(key)))) << key;
    EXPECT_EQ(shown(key), Qt::PartiallyChecked) << key;
  }
  EXPECT_EQ(N(b.CPadsTop[1]->TreeNodeKey)->checkState(0), Qt::Checked);
  EXPECT_EQ(shown("WIRE_TOP"), Qt::Checked);
  // Space on the half-checked group, as the user toggles it.
  QTreeWidgetItem* group = N(QStringLiteral("CPADS_TOP"));
  tvPCB.setCurrentItem(group);
  tvPCB.setFocus();
  QTest::keyClick(tvPCB.viewport(), Qt::Key_Space);
  EXPECT_TRUE(b.CPadsTop[0]->Checked);
  EXPECT_EQ(b.CheckedElemCount[1], 2);
  EXPECT_EQ(shown("CPADS_TOP"), Qt::Checked);
  // The root stays half checked for the printed component alone.
  EXPECT_EQ(shown("PCB"), Qt::PartiallyChecked);
  EXPECT_FALSE(printed->Checked);
}

TEST_F(ElementTreeTest, DemoBoardShowsEveryLoadedElementWithCountsRowsAndCounters) {
  FreshLoadState();
  ReadFixture(QStringLiteral(VELMORA_EXAMPLES) + QStringLiteral("/demo_board.PcbDoc"));
  Load();
  const int components = static_cast<int>(b.CompsTop.size() + b.CompsBot.size());
  ASSERT_GT(components, 0);
  EXPECT_EQ(lvComps.topLevelItemCount(), components);
  EXPECT_EQ(txtLoaded.text(), QString::number(components));
  EXPECT_EQ(panel.text(),
            QString::number(components) + QStringLiteral(" / ") + QString::number(components));
  // Every object of the model has its node, and each group's caption counts its objects.
  auto expectGroup = [&](int layer, size_t objects) {
    const ElementGroup& g = ElementGroups()[layer];
    QTreeWidgetItem* group = N(g.groupKey);
    if (objects == 0) {
      EXPECT_EQ(group, nullptr) << g.groupKey.toStdString();
      return;
    }
    ASSERT_NE(group, nullptr) << g.groupKey.toStdString();
    EXPECT_EQ(group->text(0), GroupCaptionWithCount(g.caption, static_cast<int>(objects)));
    EXPECT_EQ(b.CheckedElemCount[layer], static_cast<int>(objects)) << layer;
  };
  expectGroup(1, b.CPadsTop.size());
  expectGroup(2, b.CPadsBot.size());
  expectGroup(3, b.VPadsTop.size());
  expectGroup(4, b.VPadsBot.size());
  expectGroup(5, b.WiresTop.size());
  expectGroup(6, b.WiresBot.size());
  expectGroup(15, b.CompsTop.size());
  expectGroup(16, b.CompsBot.size());
  expectGroup(18, b.ViaHoles.size());
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());

  // For the eye: the tree with its first groups open, the lists and the counters.
  window.resize(520, 900);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (const char* key : {"FIRST_KEY_SUBSTRATE", "COMPS_TOP", "WIRE_TOP"})
    if (QTreeWidgetItem* group = N(QString::fromLatin1(key))) group->setExpanded(true);
  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  EXPECT_TRUE(
      window.grab().save(QStringLiteral(VELMORA_SCREENSHOTS "/element_tree_demo_board.png")));
}

// The colours of every node, as the view is given them.
QStringList NodeColours(QTreeWidget& tree) {
  QStringList out;
  auto brush = [](const QVariant& v) {
    if (!v.isValid()) return QStringLiteral("-");
    const QBrush b = v.value<QBrush>();
    return QString::number(b.style()) + u':' + b.color().name();
  };
  for (QTreeWidgetItemIterator it(&tree); *it; ++it)
    out << ElementTree::NodeKey(*it) + u'|' + brush((*it)->data(0, Qt::ForegroundRole)) + u'|' +
               brush((*it)->data(0, Qt::BackgroundRole));
  return out;
}

// The highlight after a click repaints only what changed since the last one (the branches where
// a colour was set, the component groups, the node highlighted before and now): every node ends
// as the walk through all of them leaves it. A full walk after each step, forced by a mark
// changed and changed back, must find nothing left to change.
TEST_F(ElementTreeTest, TheHighlightLeavesEveryNodeAsAWalkThroughAllOfThemDoes) {
  FreshLoadState();
  ReadFixture(QStringLiteral(VELMORA_EXAMPLES) + QStringLiteral("/demo_board.PcbDoc"));
  Load();
  ASSERT_GE(b.WiresTop.size(), 2u);
  ASSERT_FALSE(b.CPadsTop.empty());
  ASSERT_FALSE(b.CompsTop.empty());
  const QColor highlight(0, 0, 200), highlightText(Qt::white), base(Qt::white), grey(128, 128, 128);
  QTreeWidgetItem* wire = N(b.WiresTop[0]->TreeNodeKey);
  QTreeWidgetItem* otherWire = N(b.WiresTop[1]->TreeNodeKey);
  QTreeWidgetItem* pad = N(b.CPadsTop[0]->TreeNodeKey);
  const ComponentPtr component = b.CompsTop[0];
  const struct Step {
    const char* what;
    QTreeWidgetItem* clicked;
    std::function<void()> before;
  } steps[] = {
      {"a conductor", wire, [] {}},
      {"a pad: the conductor plain again", pad, [] {}},
      {"another routine coloured a conductor", pad,
       [&] { otherWire->setForeground(0, QColor(255, 0, 0)); }},
      {"a component printed since", nullptr, [&] { component->SetIsPrintedComponent(true); }},
      {"the root", Root(), [] {}},
      {"a conductor again", otherWire, [] {}},
  };
  for (const Step& step : steps) {
    step.before();
    tree->PaintHighlight(step.clicked, highlight, highlightText, base, grey);
    const QStringList painted = NodeColours(tvPCB);
    tree->SetNodeChecked(Root(), !ElementTree::NodeChecked(Root()));
    tree->SetNodeChecked(Root(), !ElementTree::NodeChecked(Root()));
    tree->PaintHighlight(step.clicked, highlight, highlightText, base, grey);
    EXPECT_EQ(painted, NodeColours(tvPCB)) << step.what;
    EXPECT_EQ(painted.filter(QStringLiteral("|1:#0000c8")).size(), step.clicked ? 1 : 0)
        << step.what;
  }
  EXPECT_EQ(N(component->TreeNodeKey)->foreground(0).color(), grey);
  EXPECT_EQ(otherWire->foreground(0).color(), highlightText);
}

}  // namespace

// A node's key and text, and the model's copy of the key, are texts of their own: changing one,
// or the tree going, leaves the others as they were.
TEST_F(ElementTreeTest, KeyTextAndTheModelsKeyStayApartWhenOneChangesOrTheTreeGoes) {
  const EntityPtr wire = Line(b.WiresTop, 2, QStringLiteral("N1"));
  Load();
  const QString key = wire->TreeNodeKey;
  QTreeWidgetItem* node = N(key);
  ASSERT_NE(node, nullptr);
  const QString text = ElementTree::NodeText(node);
  ASSERT_FALSE(text.isEmpty());

  node->setText(0, text + QStringLiteral(" и ещё длинный текст после него"));
  EXPECT_EQ(ElementTree::NodeKey(node), key);
  EXPECT_EQ(wire->TreeNodeKey, key);
  EXPECT_EQ(N(key), node);

  QString grown = wire->TreeNodeKey;
  grown += QStringLiteral(" дописано");
  EXPECT_EQ(ElementTree::NodeKey(node), key);
  EXPECT_EQ(ElementTree::NodeText(node), text + QStringLiteral(" и ещё длинный текст после него"));

  const QString keyText = QString(key.constData(), key.size());
  tree->ClearTree();
  EXPECT_EQ(wire->TreeNodeKey, keyText);
  wire->TreeNodeKey += QStringLiteral("!");
  EXPECT_EQ(wire->TreeNodeKey, keyText + u'!');
}

// An element's text is made when first read: it shows the element as loaded, whatever the model
// did since, and a text set before it was ever read replaces it.
TEST_F(ElementTreeTest, ElementTextsReadLateShowTheLoadAndGiveWayToATextSetEarlier) {
  const EntityPtr wire = Line(b.WiresTop, 2, QStringLiteral("N1"));
  const EntityPtr renamed = Line(b.WiresTop, 3, QStringLiteral("N1"));
  const EntityPtr silk = Line(b.SilkTop, 1);
  const PolygonPtr pour = Polygon(b.PoursTop, 2);
  b.BoardLAC = {NewLineEntity(0, 0, 0, 10, 0), NewLineEntity(0, 10, 0, 0, 0)};
  const EntityPtr edge = pour->PolyLAC()[1];
  const std::vector<std::pair<EntityPtr, QString>> shown = {
      {wire, QStringLiteral("   1 ") + wire->LenghtStr()},
      {silk, QStringLiteral("   1 ") + silk->LenghtStr()},
      {edge, QStringLiteral("   2 ") + edge->LenghtStr()},
      {b.BoardLAC[1], QStringLiteral("   2 ") + b.BoardLAC[1]->LenghtStr()}};
  Load();
  std::vector<QTreeWidgetItem*> nodes;
  for (const auto& [e, text] : shown) nodes.push_back(N(e->TreeNodeKey));
  QTreeWidgetItem* other = N(renamed->TreeNodeKey);
  ASSERT_NE(other, nullptr);
  other->setText(0, QStringLiteral("другой"));
  for (const auto& [e, text] : shown) e->Xe += 5;  // longer now
  b.reset();
  for (size_t i = 0; i < shown.size(); ++i) {
    ASSERT_NE(nodes[i], nullptr) << i;
    EXPECT_EQ(nodes[i]->text(0), shown[i].second) << i;
    EXPECT_EQ(ElementTree::NodeText(nodes[i]), shown[i].second) << i;
  }
  EXPECT_EQ(ElementTree::NodeText(other), QStringLiteral("другой"));
}

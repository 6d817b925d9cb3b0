// The CATIA link's connection and board part on the stand-in CATIA: the documents made, their
// planes in order, the elements grown in their documents on both sides, holes and plating, the
// save, and the monolith.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ca_part_fixture.h"
#include "common/test_support.h"
#include "library/model_library.h"
#include "model/board_model.h"
#include "shell/load_context.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/model_names.h"
#include "shell/settings.h"

namespace {

class BoardPartCA : public BuilderCA {
 public:
  using cls_CA::AsmDoc;
  using cls_CA::BoardDoc;
  using cls_CA::CreateAssemblyHoles;
  using cls_CA::CreatePlate;
  using cls_CA::ElemBasePlanes;
  using cls_CA::ElemDocs;
  using cls_CA::IsCAOpen;
};

EntityArray Rect(double x0, double y0, double x1, double y1) {
  return {NewLineEntity(1, x0, y0, x1, y0), NewLineEntity(1, x1, y0, x1, y1),
          NewLineEntity(1, x1, y1, x0, y1), NewLineEntity(1, x0, y1, x0, y0)};
}

// A 40 × 30 mm board with a little of every element on both sides.
void SmallBoard() {
  BoardModel& b = Board();
  b.BoardLAC = Rect(0, 0, 40, 30);
  for (double side : {1.0, -1.0}) {
    const bool top = side > 0;
    (top ? b.WiresTop : b.WiresBot) = {NewLineEntity(side, 2, 5, 20, 5)};
    (top ? b.WiresTop : b.WiresBot)[0]->SetLineWidth(0.3);
    auto pour = std::make_shared<clsPolygon>();
    pour->SetPolyLAC(Rect(25, 2, 38, 12));
    (top ? b.PoursTop : b.PoursBot) = {pour};
    auto window = std::make_shared<clsPolygon>();
    window->SetPolyLAC(Rect(4, 18, 8, 22));
    (top ? b.MasksTop : b.MasksBot) = {window};
    AddPad(b, LoadContext(), true, top ? b.CPadsTop : b.CPadsBot, side, false, false, false, 2, 2,
           6, 20, 0, true, false, 1, "R1", "1", "N1", "c1", false);
    AddPad(b, LoadContext(), true, top ? b.VPadsTop : b.VPadsBot, side, true, false, false, 1, 1,
           30, 20, 0, false, true, 0.4, "", "", "N1", "", false);
    (top ? b.SilkTop : b.SilkBot) = {NewLineEntity(side, 2, 27, 12, 27)};
    (top ? b.SilkTop : b.SilkBot)[0]->SetLineWidth(0.2);
  }
  b.PinHolesChecked = {Hole("PIN", 6, 20, "1")};
  b.ViaHolesChecked = {Hole("VIA", 30, 20, "0.4")};
}

class CaBoardTest : public CaPartTest {
 protected:
  void SetUp() override {
    CaPartTest::SetUp();
    standIn = std::make_shared<CaStandInClass>(dir.path());
    InstallCatiaClass(standIn);
    SmallBoard();
    Load().SetSourceKind(QStringLiteral("1"));
    Load().EcadFileName = QStringLiteral("board.PcbDoc");
    FillLayerBodyNames();
    for (QString& place : Settings().ElemExtrudePlace) place = QStringLiteral("0");
    for (int i = 0; i < kElementCount; ++i) colors[size_t(i)] = QString::number(1000 + i);
  }
  // Connects and builds; the board document's file is named first in the save dialog.
  ICaDocument* Build(const QString& file = QStringLiteral("board.CATPart")) {
    EXPECT_TRUE(board.IsCAOpen());
    ca = standIn->Running();
    Doubles().dialogs->files = {dir.filePath(file)};
    return board.CreatePlate(on, colors, QString(), QString(), cpcb, copperOneFile, topOneFile,
                             botOneFile, &label1, &label2, false, false);
  }
  // The user closes a board's documents before making another of the same names: CATIA holds
  // one document of a name in a session.
  void CloseBoard() {
    ASSERT_TRUE(board.IsCAOpen());
    ca = standIn->Running();
    for (CaDocument* d : QVector<CaDocument*>(ca->documents)) d->Close();
    board.AsmDoc = nullptr;
    board.BoardDoc = nullptr;
    board.ElemDocs.fill(nullptr);
  }
  CaPart* PartOf(int i) const {
    auto* d = dynamic_cast<CaPartDocument*>(board.ElemDocs[size_t(i)]);
    return d ? d->part : nullptr;
  }
  static QStringList PlaneNames(const CaPart* p) {
    QStringList names;
    for (const CaPlane* plane : p->body->planes) names << plane->name();
    return names;
  }
  static QStringList FeatureNames(const CaPart* p) {
    QStringList names;
    for (const CaPrism* f : p->body->shapes) names << f->name();
    return names;
  }
  static bool AllBuilt(const CaPart* p) {
    for (const CaPrism* f : p->body->shapes)
      if (!f->built || !f->active) return false;
    return true;
  }

  std::shared_ptr<CaStandInClass> standIn;
  CaApplication* ca = nullptr;
  BoardPartCA board;
  ElementSwitches on{};
  std::array<QString, kElementCount> colors;
  bool cpcb = false, copperOneFile = false, topOneFile = false, botOneFile = false;
  RecordingStatusLabel label1, label2;
};

TEST_F(CaBoardTest, IsCAOpenAttachesStartsOrSaysItCannot) {
  RecordingStatus panel;
  // Not running: started and made visible.
  EXPECT_TRUE(board.IsCAOpen(&panel));
  ASSERT_NE(standIn->Running(), nullptr);
  EXPECT_TRUE(standIn->Running()->visible);
  EXPECT_EQ(panel.history, (QList<QString>{"Подключение к CATIA...", ""}));
  // Running: attached.
  standIn->Running()->visible = false;
  EXPECT_TRUE(board.IsCAOpen(&panel));
  EXPECT_TRUE(standIn->Running()->visible);
  EXPECT_TRUE(ShownMessages().isEmpty());
  // A stop request: false at once, nothing said.
  App().bStopProcess = true;
  EXPECT_FALSE(board.IsCAOpen(&panel));
  EXPECT_TRUE(ShownMessages().isEmpty());
  App().bStopProcess = false;
  // Neither running nor startable.
  auto refusing = std::make_shared<CaStandInClass>(dir.path());
  refusing->refuseStart = true;
  InstallCatiaClass(refusing);
  EXPECT_FALSE(board.IsCAOpen(&panel));
  EXPECT_EQ(ShownMessages(), QStringList{"Не удалось подключиться к CATIA."});
  EXPECT_EQ(panel.Text(), "");
}

TEST_F(CaBoardTest, SubstrateAloneGivesOnePartWithItsFourPlanes) {
  on[Elem::Board] = true;
  ICaDocument* d = Build();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->FullName(), dir.filePath("board.CATPart"));
  EXPECT_TRUE(QFile::exists(dir.filePath("board.CATPart")));
  CaPart* p = PartOf(0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(PlaneNames(p),
            (QStringList{"Bottom основание", "Top основание", "Top КПК", "Bottom КПК"}));
  EXPECT_DOUBLE_EQ(p->body->planes[1]->offset, 1.5);
  EXPECT_DOUBLE_EQ(p->body->planes[3]->offset, -0.05);
  EXPECT_EQ(FeatureNames(p), QStringList{"Основание печатной платы"});
  EXPECT_EQ(p->body->shapes[0]->red, 1000 % 256);
  // No hole element chosen: nothing drilled; one document only.
  EXPECT_EQ(ca->documents.size(), 1);
  for (int i = 1; i <= 16; ++i) EXPECT_EQ(board.ElemDocs[size_t(i)], nullptr);
  EXPECT_EQ(ca->window->viewpoint, "* iso");
  EXPECT_TRUE(label1.history.contains("Создание печатной платы..."));
  EXPECT_TRUE(label2.history.contains("Выращивание основания печатной платы..."));
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(CaBoardTest, EveryElementInTheBoardPartOnBothSidesWithHolesAndPlating) {
  for (int i = 0; i <= 14; ++i) on[size_t(i)] = true;
  on[Elem::PinHoles] = on[Elem::ViaHoles] = true;
  Elements().ElemThickness[1][Elem::PinHoles] = "0.025";
  ASSERT_NE(Build(), nullptr);
  CaPart* p = PartOf(0);
  EXPECT_TRUE(AllBuilt(p));
  const QStringList names = FeatureNames(p);
  for (const char* expected :
       {"Top  маска", "Top  окно 1", "Top  заливка 1", "Top  проводники 1", "Top  КПК 1",
        "Top  КППО 1", "Top  маркировка 1", "Bottom  маска", "Bottom  окно 1", "Bottom  заливка 1",
        "Bottom  проводники 1", "Bottom  КПК 1", "Bottom  КППО 1", "Bottom  маркировка 1",
        "1 вывод. отв. диам. 1.0 мм 1", "1 перех. отв. диам. 0.4 мм 1",
        "Металлизация 25 мкм 1 вывод. отв. диам. 1.0 мм 1"})
    EXPECT_TRUE(names.contains(QString::fromUtf8(expected))) << expected;
  // Top first, in the order of the steps, then the bottom mirrored below the board.
  EXPECT_LT(names.indexOf("Top  маска"), names.indexOf("Top  заливка 1"));
  EXPECT_LT(names.indexOf("Top  маркировка 1"), names.indexOf("Bottom  маска"));
  EXPECT_LT(names.indexOf("Bottom  заливка 1"), names.indexOf("Bottom  проводники 1"));
  EXPECT_LT(names.indexOf("Bottom  КПК 1"), names.indexOf("1 вывод. отв. диам. 1.0 мм 1"));
  auto plane = [&](const QString& n) { return dynamic_cast<CaPlane*>(p->Find(n)); };
  EXPECT_DOUBLE_EQ(plane("Bottom маски")->offset, -0.03);
  EXPECT_EQ(plane("Bottom маски")->base, "Bottom основание");
  EXPECT_DOUBLE_EQ(plane("Bottom проводники")->offset, -0.035);
  EXPECT_EQ(p->body->shapes[size_t(names.indexOf("Bottom  КППО 1"))]->orientation, 1);
  const TopViewScene scene = p->TopView();
  double low = 0;
  for (const TopViewArea& a : scene.areas) low = std::min(low, a.bottom);
  EXPECT_DOUBLE_EQ(low, -0.05);  // the bottom pads and their plating reach the lowest
  EXPECT_EQ(ca->documents.size(), 1);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join("\n").toStdString();
}

TEST_F(CaBoardTest, AnElementOfItsOwnGetsAPartAndItsHolesAtOnce) {
  on[Elem::Board] = on[Elem::WiresTop] = on[Elem::PinHoles] = on[Elem::ViaHoles] = true;
  Settings().ElemExtrudePlace[Elem::WiresTop] = QStringLiteral("1");
  Board().PinHolesChecked.push_back(Hole("PIN", 10, 5, "0.8"));  // on the track
  ASSERT_NE(Build(), nullptr);
  CaPart* own = PartOf(Elem::WiresTop);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, PartOf(0));
  EXPECT_EQ(PlaneNames(own), (QStringList{"Top основание", "Top проводники"}));
  EXPECT_DOUBLE_EQ(own->body->planes[0]->offset, 1.5);
  EXPECT_EQ(own->body->planes[0]->base, "xy plane");
  // The tracks, then only the hole that touches them.
  EXPECT_EQ(FeatureNames(own), (QStringList{"Top  проводники 1", "1 вывод. отв. диам. 0.8 мм 1"}));
  EXPECT_TRUE(AllBuilt(own));
  // In the board part the tracks' holes come with every other hole, once, at the end.
  Settings().ElemExtrudePlace[Elem::WiresTop] = QStringLiteral("0");
  ASSERT_NE(Build(QStringLiteral("board2.CATPart")), nullptr);
  EXPECT_EQ(PartOf(Elem::WiresTop), PartOf(0));
  EXPECT_EQ(
      FeatureNames(PartOf(0)),
      (QStringList{"Основание печатной платы", "Top  проводники 1", "1 вывод. отв. диам. 0.8 мм 1",
                   "1 вывод. отв. диам. 1.0 мм 1", "1 перех. отв. диам. 0.4 мм 1"}));
}

TEST_F(CaBoardTest, CopperInOneFileWithoutCopperIsASimpleBoard) {
  on[Elem::Board] = on[Elem::SilkTop] = true;
  copperOneFile = true;
  ICaDocument* d = Build();
  ASSERT_NE(d, nullptr);
  EXPECT_NE(dynamic_cast<ICaPartDocument*>(d), nullptr);
  EXPECT_EQ(ca->documents.size(), 1);
  EXPECT_TRUE(FeatureNames(PartOf(0)).contains("Top  маркировка 1"));
}

TEST_F(CaBoardTest, ACancelledSaveMakesNothing) {
  on[Elem::Board] = on[Elem::WiresTop] = true;
  ASSERT_TRUE(board.IsCAOpen());
  ca = standIn->Running();
  Doubles().dialogs->files = {QString()};
  EXPECT_EQ(board.CreatePlate(on, colors, QString(), QString(), false, false, false, false, &label1,
                              &label2, false, false),
            nullptr);
  EXPECT_TRUE(App().bStopProcess);
  EXPECT_TRUE(PartOf(0)->body->planes.isEmpty());
  EXPECT_TRUE(PartOf(0)->body->shapes.isEmpty());
  // The contract gives no board part.
  App().bStopProcess = false;
  Doubles().dialogs->files = {QString()};
  PlateArgs args;
  args.bElemExtr = on;
  EXPECT_EQ(board.CreatePlate(args), std::nullopt);
}

// Without a board document nothing can be saved: the user is told so before any save dialog.
TEST_F(CaBoardTest, NoBoardDocumentIsSaidBeforeAnySaveDialog) {
  on[Elem::Board] = true;
  ASSERT_TRUE(board.IsCAOpen());
  ca = standIn->Running();
  ca->failures.FailAlways("Documents.Add", PlannedFailure::AutomationError);
  EXPECT_EQ(board.CreatePlate(on, colors, QString(), QString(), false, false, false, false, &label1,
                              &label2, false, false),
            nullptr);
  EXPECT_TRUE(Doubles().dialogs->fileCalls.isEmpty());
  EXPECT_EQ(ShownMessages(), QStringList{"Не могу создать основание печатной платы."});
  EXPECT_EQ(Doubles().sound->beeps.size(), 1);
}

TEST_F(CaBoardTest, AMaskThatCannotBeGrownIsSaidAndThePoursFollow) {
  on[Elem::Board] = on[Elem::MasksTop] = on[Elem::PoursTop] = true;
  ASSERT_TRUE(board.IsCAOpen());
  ca = standIn->Running();
  // The second pad of the run is the mask slab.
  ca->failures.FailAt("AddNewPadFromRef", ca->failures.Calls("AddNewPadFromRef") + 2,
                      PlannedFailure::Nothing);
  Doubles().dialogs->files = {dir.filePath("board.CATPart")};
  ASSERT_NE(board.CreatePlate(on, colors, QString(), QString(), false, false, false, false, &label1,
                              &label2, false, false),
            nullptr);
  EXPECT_EQ(ShownMessages(), QStringList{"Не могу выдавить Top маску."});
  EXPECT_EQ(FeatureNames(PartOf(0)), (QStringList{"Основание печатной платы", "Top  заливка 1"}));
}

TEST_F(CaBoardTest, TheMonolithGrowsTheComponentsOnThePads) {
  auto comp = std::make_shared<clsComponentPCB>();
  comp->SetIsComp(true);
  comp->RefDes = "R1";
  comp->CompType = "0805";
  comp->SignSide = 1;
  comp->IsCircle = true;
  comp->Radius = 2;
  comp->Xc = 10;
  comp->Yc = 10;
  comp->SetHeight(1);
  comp->HeightTotal = 1;
  Board().CompsTop = {comp};
  Settings().ComponentsPlaceOn = QStringLiteral("1");
  MonolithArgs args;
  args.bElemExtr[Elem::Board] = true;
  args.sArrColor = colors;
  args.lblStatus1 = &label1;
  args.lblStatus2 = &label2;
  ASSERT_TRUE(board.IsCAOpen());
  ca = standIn->Running();
  // Without element 15 only the board.
  Doubles().dialogs->files = {dir.filePath("m1.CATPart")};
  board.CreateMonolith(args);
  EXPECT_EQ(FeatureNames(PartOf(0)), QStringList{"Основание печатной платы"});
  EXPECT_EQ(ca->window->viewpoint, "* iso");
  // With it, the components stand on the pad tops of their own part.
  args.bElemExtr[Elem::CompsTop] = true;
  Settings().ElemExtrudePlace[Elem::CompsTop] = QStringLiteral("0");
  Doubles().dialogs->files = {dir.filePath("m2.CATPart")};
  board.CreateMonolith(args);
  CaPart* p = PartOf(0);
  EXPECT_EQ(FeatureNames(p), (QStringList{"Основание печатной платы", "Top  компоненты 1 0805"}));
  EXPECT_TRUE(AllBuilt(p));
  const CaSketch* s = dynamic_cast<CaSketch*>(p->Find(p->body->shapes[1]->profile));
  EXPECT_EQ(s->plane, "Top КПК");
  EXPECT_EQ(label2.Text(), "");
  EXPECT_EQ(ca->window->viewpoint, "* iso");
  EXPECT_TRUE(label2.history.contains("Top компонент"));
  EXPECT_TRUE(ShownMessages().isEmpty());
}

// The composite board: the parts saved into ComponentsPCB, inserted, named by their files and
// held on the substrate.
TEST_F(CaBoardTest, ACompositeBoardInsertsThePartsOfTheirOwnAndTheirPlating) {
  cpcb = true;
  on[Elem::Board] = on[Elem::WiresTop] = on[Elem::PoursTop] = on[Elem::SilkBot] = true;
  on[Elem::PinHoles] = true;
  Elements().ElemThickness[1][Elem::PinHoles] = "0.025";
  Settings().ElemExtrudePlace[Elem::WiresTop] = QStringLiteral("1");
  Settings().ElemExtrudePlace[Elem::SilkBot] = QStringLiteral("1");
  ICaDocument* d = Build(QStringLiteral("board.CATProduct"));
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join("\n").toStdString();
  auto* product = dynamic_cast<CaProductDocument*>(d);
  ASSERT_NE(product, nullptr);
  CaProduct* root = product->product;
  EXPECT_EQ(root->name(), "Плата печатная");
  EXPECT_EQ(root->number, "Плата печатная");
  const auto& names = Elements().ElemBodyName;
  const QString holes = ElementPartName(QStringLiteral("Holes_Metall"));
  QStringList instances;
  for (const CaProduct* c : root->children) instances << c->name();
  EXPECT_EQ(Joined(instances), Joined({"Основание печатной платы", names[Elem::WiresTop],
                                       names[Elem::SilkBot], holes}));
  // The pour stands in the substrate part: no file, no instance.
  const QString folder = Library().ComponentsPcbFolder;
  EXPECT_TRUE(QFile::exists(folder + "/" + names[0] + ".CATPart"));
  EXPECT_TRUE(QFile::exists(folder + "/" + names[Elem::WiresTop] + ".CATPart"));
  EXPECT_FALSE(QFile::exists(folder + "/" + names[Elem::PoursTop] + ".CATPart"));
  QStringList constraints;
  for (const CaConstraint* c : root->constraints->items) {
    EXPECT_EQ(c->type, CaConstraintType::Distance);
    constraints << c->refs.join(" ~ ");
  }
  const QString p = "Плата печатная/";
  EXPECT_EQ(Joined(constraints),
            Joined({p + "Основание печатной платы/!Top основание ~ " + p + names[Elem::WiresTop] +
                        "/!Top основание",
                    p + "Основание печатной платы/!Bottom основание ~ " + p + names[Elem::SilkBot] +
                        "/!Bottom основание",
                    p + "Основание печатной платы/!Top КПК ~ " + p + holes + "/!Top КПК"}));
  // Saved again at the end, with its instances.
  EXPECT_TRUE(product->Saved());
}

// The composite board's main document is a product: saved as one whatever extension the name
// typed in the save dialog carries, since CATIA refuses a product under a ".CATPart" name.
TEST_F(CaBoardTest, TheCompositeBoardIsSavedAsAProductWhateverNameIsTyped) {
  cpcb = true;
  on[Elem::Board] = on[Elem::WiresTop] = true;
  Settings().ElemExtrudePlace[Elem::WiresTop] = QStringLiteral("1");
  const struct {
    const char* typed;
    const char* saved;
  } cases[] = {{"1/board.CATPart", "1/board.CATProduct"},
               {"2/board", "2/board.CATProduct"},
               {"3/board.catproduct", "3/board.catproduct"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    CloseBoard();
    QDir(dir.path()).mkpath(QFileInfo(c.typed).path());
    ICaDocument* d = Build(QString::fromLatin1(c.typed));
    ASSERT_NE(dynamic_cast<CaProductDocument*>(d), nullptr);
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join("\n").toStdString();
    EXPECT_EQ(d->FullName(), dir.filePath(c.saved));
    EXPECT_TRUE(QFile::exists(dir.filePath(c.saved)));
    EXPECT_EQ(QDir(dir.filePath(QFileInfo(c.typed).path())).entryList(QDir::Files),
              QStringList{QFileInfo(c.saved).fileName()});
  }
}

TEST_F(CaBoardTest, CopperInOneFileHoldsThePlatingAndTopElementsGoInOnce) {
  copperOneFile = true;
  topOneFile = true;
  on[Elem::Board] = on[Elem::WiresTop] = on[Elem::PoursTop] = on[Elem::SilkTop] = true;
  on[Elem::PinHoles] = true;
  Elements().ElemThickness[1][Elem::PinHoles] = "0.025";
  Settings().ElemExtrudePlace[Elem::SilkTop] = QStringLiteral("1");
  Settings().ElemExtrudePlace[Elem::MasksTop] = QStringLiteral("1");
  on[Elem::MasksTop] = true;
  ICaDocument* d = Build(QStringLiteral("board.CATProduct"));
  ASSERT_NE(d, nullptr);
  CaProduct* root = dynamic_cast<CaProductDocument*>(d)->product;
  QStringList instances;
  for (const CaProduct* c : root->children) instances << c->name();
  EXPECT_EQ(Joined(instances),
            Joined({"Основание печатной платы", ElementPartName(QStringLiteral("Copper")),
                    ElementPartName(QStringLiteral("T_Elem"))}));
  EXPECT_EQ(root->constraints->items.size(), 2);
  // The copper part holds the tracks, the pour, the holes and the plating.
  CaPart* copper = PartOf(Elem::WiresTop);
  ASSERT_NE(copper, nullptr);
  EXPECT_EQ(PartOf(Elem::PoursTop), copper);
  const QStringList features = FeatureNames(copper);
  EXPECT_TRUE(features.contains("Top  проводники 1"));
  EXPECT_TRUE(features.contains("Металлизация 25 мкм 1 вывод. отв. диам. 1.0 мм 1"));
  EXPECT_EQ(PartOf(Elem::SilkTop), PartOf(Elem::MasksTop));
}

TEST_F(CaBoardTest, ACompositeOfTheSubstrateAloneAndAPartThatCannotBeSaved) {
  cpcb = true;
  on[Elem::Board] = true;
  ICaDocument* d = Build(QStringLiteral("alone.CATProduct"));
  CaProduct* root = dynamic_cast<CaProductDocument*>(d)->product;
  ASSERT_EQ(root->children.size(), 1);
  EXPECT_EQ(root->children[0]->name(), "Основание печатной платы");
  EXPECT_TRUE(root->constraints->items.isEmpty());

  // The tracks' part cannot be saved: the user is told its path and what CATIA said; it stays
  // out.
  on[Elem::WiresTop] = true;
  Settings().ElemExtrudePlace[Elem::WiresTop] = QStringLiteral("1");
  CloseBoard();
  ca->failures.FailAt("SaveAs", ca->failures.Calls("SaveAs") + 3, PlannedFailure::AutomationError);
  QDir(dir.path()).mkpath("second");
  Doubles().dialogs->files = {dir.filePath("second/second.CATProduct")};
  d = board.CreatePlate(on, colors, QString(), QString(), true, false, false, false, &label1,
                        &label2, false, false);
  root = dynamic_cast<CaProductDocument*>(d)->product;
  ASSERT_GE(ShownMessages().size(), 1) << ShownMessages().join("\n").toStdString();
  const QString path =
      Library().ComponentsPcbFolder + "/" + Elements().ElemBodyName[Elem::WiresTop] + ".CATPart";
  EXPECT_EQ(ShownMessages()[0].toStdString(),
            ("Не могу сохранить файл.\r\n" + path +
             "\r\nAutomation error\r\nФайл не будет вставлен в составную плату.")
                .toStdString());
  ASSERT_EQ(root->children.size(), 1);
}

// The composite board product is what the assembly takes in: a saved part it does not show, or
// a product file left as it was before the parts went in, is said; the product that cannot be
// saved ends the export.
TEST_F(CaBoardTest, ACompositeBoardSaysAPartItDoesNotShowAndAProductItCouldNotSave) {
  cpcb = true;
  on[Elem::Board] = on[Elem::WiresTop] = true;
  Settings().ElemExtrudePlace[Elem::WiresTop] = QStringLiteral("1");
  struct Case {
    const char* operation;
    bool stops;
  };
  for (const Case& c : {Case{"AddComponentsFromFiles", false}, Case{"Save", true}}) {
    SCOPED_TRACE(c.operation);
    Doubles().messages->shown.clear();
    App().bStopProcess = false;
    App().bStepFailed = false;
    const StepFailureWatch job(&App());
    const QString folder = QString::fromLatin1(c.operation);
    QDir(dir.path()).mkpath(folder);
    CloseBoard();
    // The composite board's own call: the board part's steps make neither.
    ca->failures.FailAt(c.operation, ca->failures.Calls(c.operation) + 1, PlannedFailure::Nothing);
    Doubles().dialogs->files = {dir.filePath(folder + "/board.CATProduct")};
    ICaDocument* d = board.CreatePlate(on, colors, QString(), QString(), true, false, false, false,
                                       &label1, &label2, false, false);
    ca->failures.Clear();
    ASSERT_NE(d, nullptr);
    const QString parts = Library().ComponentsPcbFolder + "/";
    const auto& names = Elements().ElemBodyName;
    const QStringList expected =
        c.stops
            ? QStringList{"Не могу сохранить файл.\r\n" +
                          QFileInfo(dir.filePath(folder + "/board.CATProduct")).absoluteFilePath()}
            : QStringList{
                  "Не могу вставить файл в составную плату.\r\n" + parts + names[0] + ".CATPart",
                  "Не могу вставить файл в составную плату.\r\n" + parts + names[Elem::WiresTop] +
                      ".CATPart"};
    EXPECT_EQ(ShownMessages(), expected);
    EXPECT_TRUE(App().bStepFailed);
    EXPECT_EQ(App().bStopProcess, c.stops);
    const CaProduct* root = dynamic_cast<CaProductDocument*>(d)->product;
    EXPECT_EQ(root->children.size(), c.stops ? 2 : 0);
  }
}

// Assembly holes go through the composite board from the sketches of the holes part and cut
// every part but the mask, silkscreen, component and hole parts.
TEST_F(CaBoardTest, AssemblyHolesCutTheAffectedPartsFromHiddenSketches) {
  ASSERT_TRUE(board.IsCAOpen());
  ca = standIn->Running();
  const auto& names = Elements().ElemBodyName;
  const QString metall = ElementPartName(QStringLiteral("Holes_Metall"));
  QStringList files;
  CaPartDocument* holesPart = nullptr;
  for (const QString& name :
       {names[0], names[Elem::WiresTop], names[Elem::MasksTop], names[Elem::PinHoles], metall}) {
    auto* part = dynamic_cast<CaPartDocument*>(ca->Add("Part"));
    if (name == names[Elem::PinHoles]) {
      holesPart = part;
      for (double x : {5.0, 15.0}) {
        ICaSketch* s = part->part->body->sketches->Add(part->part->xy);
        s->OpenEdition()->CreateClosedCircle(x, 5, 0.5);
        s->CloseEdition();
      }
    }
    files << dir.filePath(name + ".CATPart");
    part->SaveAs(files.back());
  }
  auto* product = dynamic_cast<CaProductDocument*>(ca->Add("Product"));
  product->product->Products()->AddComponentsFromFiles(files, "All");
  for (int i = 0; i < product->product->children.size(); ++i) {
    const QString name = i == 0 ? QStringLiteral("Основание печатной платы")
                                : QFileInfo(files[i]).completeBaseName();
    product->product->children[i]->SetName(name);
  }
  // Nothing without either document.
  board.CreateAssemblyHoles(nullptr, holesPart, &label2);
  board.CreateAssemblyHoles(product, nullptr, &label2);
  EXPECT_EQ(product->product->assemblyFeatures, nullptr);

  const int updates = product->product->updates;
  board.CreateAssemblyHoles(product, holesPart, &label2);
  EXPECT_TRUE(label2.history.contains("Проращивание отверстий..."));
  ASSERT_NE(product->product->assemblyFeatures, nullptr);
  const auto& holes = product->product->assemblyFeatures->holes;
  ASSERT_EQ(holes.size(), 2);
  for (const CaAssemblyHole* h : holes) {
    EXPECT_EQ(h->component, names[Elem::PinHoles]);
    EXPECT_EQ(h->reference, "Основание печатной платы");
    EXPECT_DOUBLE_EQ(h->depth, 1.6);
    EXPECT_TRUE(h->cutAffected);
    EXPECT_EQ(Joined(h->affected), Joined({"Основание печатной платы", names[Elem::WiresTop]}));
  }
  for (const CaSketch* s : holesPart->part->body->sketches->items) EXPECT_EQ(s->show, 1);
  EXPECT_EQ(product->product->updates, updates + 1);
  // The holes stay with the saved product.
  product->SaveAs(dir.filePath("board.CATProduct"));
  product->Close();
  auto* back = dynamic_cast<CaProductDocument*>(ca->Open(dir.filePath("board.CATProduct")));
  ASSERT_NE(back, nullptr);
  ASSERT_NE(back->product->assemblyFeatures, nullptr);
  EXPECT_EQ(back->product->assemblyFeatures->holes.size(), 2);
  EXPECT_EQ(back->product->assemblyFeatures->holes[1]->affected, holes[1]->affected);
  EXPECT_TRUE(ShownMessages().isEmpty());
}

}  // namespace

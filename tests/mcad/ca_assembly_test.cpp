// The CATIA link's board assembly on the stand-in CATIA: the new product with the board and the
// components, the update of the active product, placement, made models and part numbers.

#include <QFile>
#include <QFileInfo>

#include "ca_assembly_fixture.h"
#include "shell/angles.h"
#include "shell/app_state.h"
#include "shell/messages.h"
#include "shell/settings.h"

namespace {

class CaAssemblyTest : public CaBoardTest {
 protected:
  AssemblyArgs Args(bool replace = false, bool add = false) const {
    AssemblyArgs a;
    a.dPlateThick_mm = 1.5;
    a.bCompsOnlyReplace = replace;
    a.bCompsOnlyAdd = add;
    a.lblStatus1 = const_cast<RecordingStatusLabel*>(&lbl1);
    a.lblStatus2 = const_cast<RecordingStatusLabel*>(&lbl2);
    return a;
  }
  // An active product tied to the board, as an update finds it.
  CaProductDocument* ActiveProduct() {
    auto* doc = dynamic_cast<CaProductDocument*>(app->Add("Product"));
    doc->product->parameters->CreateString("ECAD_FILE_NAME", "x.PcbDoc");
    return doc;
  }
  RecordingStatusLabel lbl1, lbl2;
};

TEST_F(CaAssemblyTest, NewAssemblyHoldsTheBoardAndTheComponentsOfBothSidesAndIsSaved) {
  Placed(Board().CompsTop, "R1", "R0805", 10, 5, 0);
  Placed(Board().CompsTop, "R2", "R0805", 20, 5, HalfPi, 0.7);
  Placed(Board().CompsBot, "R3", "R0805", 30, 6, 0);
  Placed(Board().CompsTop, "R4", "R0805", 40, 6, 0)->Checked = false;
  Export().ItemsLeft = 4;
  link.CreateUpdateAssembly(Args());

  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
  CaProductDocument* asm_ = Assembly();
  ASSERT_NE(asm_, nullptr);
  EXPECT_EQ(asm_->path, QFileInfo(Path("xDoc.CATProduct")).absoluteFilePath());
  EXPECT_FALSE(asm_->modified);
  EXPECT_TRUE(app->fileAlerts);
  const QVector<CaProduct*>& items = asm_->product->children;
  ASSERT_EQ(items.size(), 4);
  EXPECT_EQ(items[0]->PartNumber(), "Плата печатная");
  EXPECT_EQ(items[0]->name(), "x.CATPart");
  EXPECT_EQ(items[0]->description, "");
  EXPECT_EQ(asm_->product->parameters->Find("ECAD_FILE_NAME")->value, "x.PcbDoc");
  ASSERT_NE(Instance("R1"), nullptr);
  EXPECT_EQ(Instance("R1")->name(), "R0805-PN.1");
  EXPECT_EQ(Instance("R2")->name(), "R0805-PN.2");
  EXPECT_EQ(Instance("R4"), nullptr);
  EXPECT_TRUE(SamePosition(Instance("R1")->position, {1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 5, 1.5}));
  EXPECT_TRUE(SamePosition(Instance("R2")->position, {0, 1, 0, -1, 0, 0, 0, 0, 1, 20, 5, 2.2}));
  EXPECT_TRUE(SamePosition(Instance("R3")->position, {1, 0, 0, 0, -1, 0, 0, 0, -1, 30, 6, 0}));
  EXPECT_EQ(Export().ItemsLeft, 1);
  EXPECT_EQ(asm_->product->constraints->items.size(), 0);
  EXPECT_EQ(app->window->viewpoint, "* iso");
  EXPECT_TRUE(lbl1.history.contains("Вставка моделей компонентов со слоя Top..."));
  EXPECT_TRUE(lbl1.history.contains("Вставка моделей компонентов со слоя Bottom..."));

  // The file holds what CATIA shows: reopened, the instances stand where they were put.
  asm_->Close();
  auto* again = dynamic_cast<CaProductDocument*>(app->Open(Path("xDoc.CATProduct")));
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(again->product->children.size(), 4);
  EXPECT_EQ(again->product->children[0]->PartNumber(), "Плата печатная");
  EXPECT_EQ(again->product->children[2]->description, "ECAD_REF_DES R2");
  EXPECT_TRUE(SamePosition(again->product->children[2]->position,
                           {0, 1, 0, -1, 0, 0, 0, 0, 1, 20, 5, 2.2}));
}

TEST_F(CaAssemblyTest, AssemblyFileIsNamedAfterTheEcadFileWithoutPcb) {
  struct Case {
    QString ecad, file;
  };
  for (const Case& c : {Case{"Board.PCB", "Board.CATProduct"}, Case{"x.PcbDoc", "xDoc.CATProduct"},
                        Case{"my.pcb.brd", "my.brd.CATProduct"}}) {
    Load().EcadFileName = c.ecad;
    link.CreateUpdateAssembly(Args());
    EXPECT_TRUE(QFileInfo::exists(Path(c.file))) << c.file.toStdString();
    link.AsmDoc->Close();
  }
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(CaAssemblyTest, PlacementByHeightSideAndSource) {
  struct Case {
    const char* what;
    bool top;
    double offset;
    const char* placeOn;
    double rotation;
    int source;  // 1 Altium, 2 Expedition, 3 P-CAD, 4 IDF, 5 CAM
    CaPosition want;
  };
  const Case cases[] = {
      {"top on the board", true, 0, "0", 0, 1, {1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 5, 1.5}},
      {"top on the pads", true, 0, "1", 0, 1, {1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 5, 1.535}},
      {"top offset kept", true, 0.7, "1", 0, 1, {1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 5, 2.2}},
      {"top a quarter", true, 0, "0", HalfPi, 3, {0, 1, 0, -1, 0, 0, 0, 0, 1, 10, 5, 1.5}},
      {"bottom Altium", false, 0, "0", 0, 1, {1, 0, 0, 0, -1, 0, 0, 0, -1, 10, 5, 0}},
      {"bottom Expedition", false, 0, "0", 0, 2, {1, 0, 0, 0, -1, 0, 0, 0, -1, 10, 5, 0}},
      {"bottom P-CAD", false, 0, "0", 0, 3, {-1, 0, 0, 0, 1, 0, 0, 0, -1, 10, 5, 0}},
      {"bottom IDF", false, 0, "0", 0, 4, {-1, 0, 0, 0, 1, 0, 0, 0, -1, 10, 5, 0}},
      {"bottom CAM", false, 0, "0", 0, 5, {-1, 0, 0, 0, 1, 0, 0, 0, -1, 10, 5, 0}},
      {"bottom on the pads", false, 0, "1", 0, 1, {1, 0, 0, 0, -1, 0, 0, 0, -1, 10, 5, -0.05}},
      {"bottom offset", false, 0.4, "1", HalfPi, 1, {0, 1, 0, 1, 0, 0, 0, 0, -1, 10, 5, -0.4}},
      {"bottom P-CAD quarter", false, 0, "0", HalfPi, 3, {0, 1, 0, 1, 0, 0, 0, 0, -1, 10, 5, 0}},
  };
  for (const Case& c : cases) {
    Board().reset();
    Load().SourceAD = c.source == 1;
    Load().SourceEPCB = c.source == 2;
    Load().SourcePCAD = c.source == 3;
    Load().SourceIDF = c.source == 4;
    Load().SourceCAM = c.source == 5;
    Settings().ComponentsPlaceOn = c.placeOn;
    Placed(c.top ? Board().CompsTop : Board().CompsBot, "R1", "R0805", 10, 5, c.rotation, c.offset);
    ActiveProduct();
    link.CreateUpdateAssembly(Args(false, true));
    ASSERT_NE(Instance("R1"), nullptr) << c.what;
    EXPECT_TRUE(SamePosition(Instance("R1")->position, c.want)) << c.what;
  }
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(CaAssemblyTest, ARefusedBoardStopsTheExportWithoutComponentsAndSaysSo) {
  Placed(Board().CompsTop, "R1", "R0805", 10, 5, 0);
  app->failures.FailAlways("AddComponentsFromFiles", PlannedFailure::AutomationError);
  link.CreateUpdateAssembly(Args());
  EXPECT_TRUE(App().bStopProcess);
  ASSERT_NE(Assembly(), nullptr);
  EXPECT_TRUE(Assembly()->product->children.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(Path("xDoc.CATProduct")));
  ASSERT_EQ(ShownMessages().size(), 1);
  EXPECT_TRUE(ShownMessages()[0].startsWith(QStringLiteral("Плата не вставлена в сборку.\r\n")));
}

TEST_F(CaAssemblyTest, UpdateNeedsAnActiveProduct) {
  Placed(Board().CompsTop, "R1", "R0805", 10, 5, 0);
  for (CaDocument* d : QVector<CaDocument*>(app->documents)) d->Close();
  link.CreateUpdateAssembly(Args(false, true));
  app->Add("Part");
  link.CreateUpdateAssembly(Args(true, false));
  EXPECT_EQ(ShownMessages(),
            (QStringList{"Активная сборка не найдена.", "CreateUpdateAssembly:\r\rType mismatch"}));
  EXPECT_EQ(app->documents.size(), 1);
}

TEST_F(CaAssemblyTest, UpdateWithCopiedModelsUsesTheFolderBesideTheProduct) {
  Placed(Board().CompsTop, "R1", "R0805", 10, 5, 0);
  QDir().mkpath(Path("mech"));
  CaProductDocument* doc = ActiveProduct();
  doc->SaveAs(Path("mech/box.CATProduct"));
  AssemblyArgs a = Args(false, true);
  a.bCopyModels = true;
  link.CreateUpdateAssembly(a);
  const QString copy = QFileInfo(Path("mech/ComponentsPCB/R0805.CATPart")).absoluteFilePath();
  EXPECT_EQ(QFileInfo(Library().ComponentsPcbFolder).absoluteFilePath(),
            QFileInfo(Path("mech/ComponentsPCB")).absoluteFilePath());
  EXPECT_TRUE(QFileInfo::exists(copy));
  ASSERT_NE(Instance("R1"), nullptr);
  EXPECT_EQ(Instance("R1")->reference->path, copy);
  // An update is left for the user to save.
  EXPECT_TRUE(doc->modified);
}

TEST_F(CaAssemblyTest, FixedInstancesGetOneHiddenFixConstraintEach) {
  Placed(Board().CompsTop, "R1", "R0805", 10, 5, 0);
  Placed(Board().CompsBot, "R2", "R0805", 10, 5, 0);
  for (bool fix : {false, true}) {
    CaProductDocument* doc = ActiveProduct();
    AssemblyArgs a = Args(false, true);
    a.bFix = fix;
    link.CreateUpdateAssembly(a);
    const QVector<CaConstraint*>& cs = doc->product->constraints->items;
    if (!fix) {
      EXPECT_TRUE(cs.isEmpty());
      continue;
    }
    ASSERT_EQ(cs.size(), 2);
    const QString d = doc->name();
    EXPECT_EQ(cs[0]->type, 0);
    EXPECT_EQ(cs[0]->show, 1);
    EXPECT_EQ(cs[0]->refs, QStringList{d + "/R0805-PN.1/!" + d + "/R0805-PN.1/"});
    EXPECT_EQ(cs[1]->refs, QStringList{d + "/R0805-PN.2/!" + d + "/R0805-PN.2/"});
  }
}

TEST_F(CaAssemblyTest, AModelThatCannotBeInsertedIsReportedAndTheLoopGoesOn) {
  Placed(Board().CompsTop, "R1", "R0805", 10, 5, 0);
  Placed(Board().CompsTop, "C1", "C0603", 10, 5, 0);
  Model("C0603");
  QFile broken(r0805);
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
  broken.write("not a CATIA file");
  broken.close();
  Export().ItemsLeft = 2;
  ActiveProduct();
  link.CreateUpdateAssembly(Args(false, true));
  EXPECT_EQ(ShownMessages(), QStringList{"Компонент R1 не установлен"});
  EXPECT_EQ(Instance("R1"), nullptr);
  EXPECT_NE(Instance("C1"), nullptr);
  EXPECT_EQ(Export().ItemsLeft, 0);
}

// An instance CATIA leaves without its designator's description is one the comparison cannot
// find: it is said, and the other instances keep theirs.
TEST_F(CaAssemblyTest, AnInstanceLeftWithoutItsDesignatorIsSaid) {
  Placed(Board().CompsTop, "R1", "R0805", 10, 5, 0);
  Placed(Board().CompsTop, "R2", "R0805", 20, 5, 0);
  ActiveProduct();
  app->failures.FailAt("SetDescriptionInst", app->failures.Calls("SetDescriptionInst") + 1,
                       PlannedFailure::Nothing);
  const StepFailureWatch job(&App());
  link.CreateUpdateAssembly(Args(false, true));
  EXPECT_EQ(ShownMessages(),
            QStringList{"Компонент R1 вставлен в сборку без описания ECAD_REF_DES."});
  EXPECT_TRUE(App().bStepFailed);
  ASSERT_EQ(Assembly()->product->children.size(), 2);
  EXPECT_EQ(Assembly()->product->children[0]->description, "");
  EXPECT_NE(Instance("R2"), nullptr);
}

// The board file's parameter is the product's tie to the board: a new product CATIA makes none
// for, or an active one whose value CATIA does not change, is said.
TEST_F(CaAssemblyTest, AProductLeftWithoutTheBoardFileParameterIsSaid) {
  Placed(Board().CompsTop, "R1", "R0805", 10, 5, 0);
  struct Case {
    const char* operation;
    bool update;
  };
  for (const Case& c : {Case{"CreateString", false}, Case{"Parameter.SetValue", true}}) {
    SCOPED_TRACE(c.operation);
    Doubles().messages->shown.clear();
    App().bStepFailed = false;
    if (c.update) {
      CaProductDocument* active = ActiveProduct();
      active->product->parameters->items[0]->value = "other.PcbDoc";
    }
    app->failures.FailAt(c.operation, app->failures.Calls(c.operation) + 1,
                         PlannedFailure::Nothing);
    const StepFailureWatch job(&App());
    link.CreateUpdateAssembly(Args(false, c.update));
    app->failures.Clear();
    EXPECT_EQ(ShownMessages(), QStringList{"Параметр сборки ECAD_FILE_NAME не задан."});
    EXPECT_TRUE(App().bStepFailed);
    const CaParameter* tie = Assembly()->product->parameters->Find("ECAD_FILE_NAME");
    EXPECT_TRUE(!tie || tie->value != "x.PcbDoc");
    EXPECT_NE(Instance("R1"), nullptr);
  }
}

TEST_F(CaAssemblyTest, MissingModelsAreMadeAsPartsInTheComponentsFolder) {
  Settings().ModelPartNumber = "1";
  auto* tmplDoc = dynamic_cast<CaPartDocument*>(app->Add("Part"));
  tmplDoc->part->AddNewPlaneOffset(tmplDoc->part->xy, 3, false)->SetName("Рамка шаблона");
  tmplDoc->SaveAs(Path("model.CATPart"));
  tmplDoc->Close();
  struct Case {
    QString tmpl;
    bool fromTemplate;
  };
  for (const Case& c : {Case{QString(), false}, Case{Path("model.CATPart"), true},
                        Case{Path("x.CATPart.missing"), false}}) {
    Board().reset();
    Library().ComponentsPcbFolder = Path("ComponentsPCB");
    // The board part's step takes away an empty folder; the first model brings it back.
    QDir(Library().ComponentsPcbFolder).removeRecursively();
    ComponentPtr c1 = Placed(Board().CompsTop, "C1", "C0603", 10, 5, 0);
    c1->PartNumber = "PN-C1";
    c1->LibrMinX0 = -0.8;
    c1->LibrMaxX0 = 0.8;
    c1->LibrMinY0 = -0.4;
    c1->LibrMaxY0 = 0.4;
    c1->SetHeight(0.9);
    c1->HeightTotal = 0.9;
    ActiveProduct();
    AssemblyArgs a = Args(false, true);
    a.sTemplatePart = c.tmpl;
    link.CreateUpdateAssembly(a);
    const QString made = Library().ComponentsPcbFolder + "/TOLMEN_C0603.CATPart";
    ASSERT_TRUE(QFileInfo::exists(made)) << c.tmpl.toStdString();
    EXPECT_TRUE(lbl2.history.contains("C0603 cоздание..."));
    // The made model is closed before the instances go in, and then shown by C1.
    EXPECT_EQ(link.ModelPartDoc, nullptr);
    ASSERT_NE(Instance("C1"), nullptr);
    auto* part = dynamic_cast<CaPartDocument*>(Instance("C1")->reference);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->product->number, "PN-C1");
    // The body of the footprint's box, grown from the part's XY plane.
    ASSERT_EQ(part->part->body->shapes.size(), 1);
    EXPECT_EQ(part->part->body->shapes[0]->name(), "Основание");
    EXPECT_TRUE(part->part->body->shapes[0]->built);
    EXPECT_EQ(part->part->Find("Рамка шаблона") != nullptr, c.fromTemplate) << c.tmpl.toStdString();
    Instance("C1")->reference->Close();
  }
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
}

// The model made for a keyed component (of either side: a model stands upright in its own
// coordinates) has the key pocket in the top face of its body, in the footprint's corner.
TEST_F(CaAssemblyTest, TheModelMadeForAKeyedComponentCarriesItsKeyMark) {
  Settings().KeyedRefDesPrefixes = {"D"};
  Library().ComponentsPcbFolder = Path("ComponentsPCB");
  struct Case {
    const char* refDes;
    const char* type;
    bool top;
    bool keyed;
  };
  const Case cases[] = {
      {"D1", "SOIC8", true, true}, {"D2", "SOT23", false, true}, {"C1", "C0603", true, false}};
  for (const Case& c : cases) {
    ComponentPtr comp =
        Placed(c.top ? Board().CompsTop : Board().CompsBot, c.refDes, c.type, 10, 5, 0);
    comp->SignSide = c.top ? 1 : -1;
    comp->LibrMinX0 = -2;
    comp->LibrMaxX0 = 2;
    comp->LibrMinY0 = -3;
    comp->LibrMaxY0 = 3;
    comp->SetHeight(1.75);
    comp->HeightTotal = 1.75;
  }
  ActiveProduct();
  link.CreateUpdateAssembly(Args(false, true));
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refDes);
    ASSERT_NE(Instance(c.refDes), nullptr);
    auto* model = dynamic_cast<CaPartDocument*>(Instance(c.refDes)->reference);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(QFileInfo(model->path).fileName(), QStringLiteral("TOLMEN_%1.CATPart").arg(c.type));
    const QVector<CaPrism*>& shapes = model->part->body->shapes;
    ASSERT_EQ(shapes.size(), c.keyed ? 2 : 1);
    EXPECT_EQ(shapes[0]->name(), "Основание");
    if (!c.keyed) continue;
    const CaPrism* key = shapes[1];
    EXPECT_EQ(key->name(), "Основание Ключ");
    EXPECT_TRUE(key->built);
    EXPECT_FALSE(key->pad);
    EXPECT_DOUBLE_EQ(key->first->length, 0.05);
    auto* sketch = dynamic_cast<CaSketch*>(model->part->Find(key->profile));
    ASSERT_NE(sketch, nullptr);
    double z = 0;
    ASSERT_TRUE(model->part->PlaneZ(sketch->plane, z));
    EXPECT_DOUBLE_EQ(z, 1.75);
    // In the footprint's corner nearest its origin side, a seventh of its width from the edges.
    ASSERT_EQ(sketch->circles.size(), 1);
    EXPECT_DOUBLE_EQ(sketch->circles[0]->xc, -2 + 4.0 / 7);
    EXPECT_DOUBLE_EQ(sketch->circles[0]->yc, -3 + 4.0 / 7);
  }
}

TEST_F(CaAssemblyTest, WithoutAChosenFolderMadeModelsGoBesideTheProduct) {
  ComponentPtr c1 = Placed(Board().CompsTop, "C1", "C0603", 10, 5, 0);
  c1->LibrMaxX0 = c1->LibrMaxY0 = 1;
  QDir().mkpath(Path("mech"));
  ActiveProduct()->SaveAs(Path("mech/box.CATProduct"));
  link.CreateUpdateAssembly(Args(false, true));
  EXPECT_TRUE(QFileInfo::exists(Path("mech/ComponentsPCB/TOLMEN_C0603.CATPart")));
  EXPECT_NE(Instance("C1"), nullptr);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
}

TEST_F(CaAssemblyTest, ReplaceTakesOutTheInstancesItReplaces) {
  Placed(Board().CompsTop, "R1", "R0805", 10, 5, 0);
  Placed(Board().CompsTop, "R2", "R0805", 20, 5, 0);
  CaProductDocument* doc = ActiveProduct();
  link.CreateUpdateAssembly(Args(false, true));
  // A part of the mechanical designer, without designator, and one of a designator not on
  // the board stay.
  doc->product->AddComponentsFromFiles({r0805}, "All");
  doc->product->AddComponentsFromFiles({r0805}, "All");
  doc->product->children.back()->description = "ECAD_REF_DES R99";
  Board().CompsTop[0]->Pad1X = 11;
  link.CreateUpdateAssembly(Args(true, false));
  EXPECT_TRUE(ShownMessages().isEmpty());
  int r1 = 0, kept = 0;
  for (CaProduct* p : doc->product->children) {
    if (p->description == "ECAD_REF_DES R1") ++r1;
    if (p->description.isEmpty() || p->description.endsWith("R99")) ++kept;
  }
  EXPECT_EQ(r1, 1);
  EXPECT_EQ(kept, 2);
  EXPECT_DOUBLE_EQ(Instance("R1")->position[9], 11);
  EXPECT_TRUE(lbl2.history.contains("R1 удаление..."));
}

TEST_F(CaAssemblyTest, ANewProductThatCannotBeSavedIsReported) {
  Placed(Board().CompsTop, "R1", "R0805", 10, 5, 0);
  app->failures.FailAlways("WriteFile", PlannedFailure::Nothing);
  link.CreateUpdateAssembly(Args());
  ASSERT_EQ(ShownMessages().size(), 1);
  EXPECT_TRUE(ShownMessages()[0].startsWith("CreateUpdateAssembly:\r\rThe file cannot be written"))
      << ShownMessages()[0].toStdString();
  EXPECT_TRUE(app->fileAlerts);
}

TEST(CaRefDesFromDescription, FindsTheDesignatorAfterTheMark) {
  const std::pair<QString, QString> cases[] = {
      {"", ""},
      {"R12", ""},
      {"ecad_ref_des R12", ""},
      {"ECAD_REF_DES R12", "R12"},
      {"ECAD_REF_DES R12 top", "R12"},
      {"ECAD_REF_DES\r\nC3", "C3"},
      {"мой ECAD_REF_DES   U5  ", "U5"},
      {"ECAD_REF_DES", ""},
      // With the side text before the designator, as a reference may carry it.
      {"ECAD_REF_DES TOP   R12", "R12"},
      {"ECAD_REF_DES BOTTOM   R12 x", "R12"},
      {"ECAD_REF_DES TOP", "TOP"},
  };
  for (const auto& [text, want] : cases)
    EXPECT_EQ(cls_CA::RefDesFromDescription(text), want) << text.toStdString();
}

TEST_F(CaAssemblyTest, PartNumberOfAnOpenModelFile) {
  EXPECT_EQ(link.GetPartNumber(r0805), "");
  app->Open(r0805);
  EXPECT_EQ(link.GetPartNumber(r0805), "R0805-PN");
  EXPECT_EQ(link.PartNumber(r0805.toUpper()), "R0805-PN");
  // A product gives the part number of its first component.
  CaProductDocument* doc = ActiveProduct();
  doc->product->AddComponentsFromFiles({r0805}, "All");
  doc->SaveAs(Path("p.CATProduct"));
  EXPECT_EQ(link.GetPartNumber(Path("p.CATProduct")), "R0805-PN");
  EXPECT_TRUE(ShownMessages().isEmpty());
}

}  // namespace

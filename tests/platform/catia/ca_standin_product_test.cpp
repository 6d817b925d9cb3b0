// The stand-in CATIA's products and drawings: instances shown from files and moved, parameters,
// views generated from a document, texts, and what is written at the program's end.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRectF>
#include <QTemporaryDir>
#include <algorithm>
#include <tuple>

#include "ca_standin_base.h"
#include "common/fake_step_reader.h"
#include "common/written_files.h"
#include "platform/catia/ca_standin.h"

namespace {

class CaProductStandInTest : public CaStandInBase {
 protected:
  // A part of that part number whose sketch spans the box in X and Y, saved and closed.
  QString SavedPart(const QString& name, const QString& number, double w, double h) {
    auto* doc = dynamic_cast<CaPartDocument*>(app->Add("Part"));
    doc->product->number = number;
    ICaSketch* s = doc->part->body->sketches->Add(doc->part->xy);
    s->OpenEdition()->CreateLine(0, 0, w, h);
    doc->part->AddNewPlaneOffset(doc->part->xy, 2, false);
    doc->SaveAs(Path(name));
    doc->Close();
    return Path(name);
  }
};

TEST_F(CaProductStandInTest, InstancesComeFromFilesAndKeepTheirPlaceThroughASave) {
  const QString r = SavedPart("r.CATPart", "R0805", 2, 1);
  auto* asm_ = dynamic_cast<CaProductDocument*>(app->Add("Product"));
  CaProduct* root = asm_->product;
  root->AddComponentsFromFiles({r, r}, "All");
  ASSERT_EQ(root->Count(), 2);
  EXPECT_EQ(root->children[0]->name(), "R0805.1");
  EXPECT_EQ(root->children[1]->name(), "R0805.2");
  // The file is loaded once, behind the active document.
  EXPECT_EQ(app->documents.size(), 2);
  EXPECT_EQ(app->active, asm_);
  EXPECT_EQ(root->children[0]->reference, root->children[1]->reference);

  // A move composes with the place the instance has; SetComponents puts it at a place.
  ICaMove* move = root->Item(1)->Move();
  move->Apply({0, 1, 0, -1, 0, 0, 0, 0, 1, 10, 0, 0});
  move->Apply({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 5, 1});
  CaPosition p{};
  move->GetComponents(p);
  EXPECT_EQ(p, (CaPosition{0, 1, 0, -1, 0, 0, 0, 0, 1, 10, 5, 1}));
  move->Apply({0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0});
  move->GetComponents(p);
  EXPECT_EQ(p, (CaPosition{-1, 0, 0, 0, -1, 0, 0, 0, 1, -5, 10, 1}));
  root->Item(2)->Move()->SetComponents({1, 0, 0, 0, -1, 0, 0, 0, -1, 3, 4, 0});
  root->Item(2)->SetDescriptionInst("ECAD_REF_DES R2");
  root->Item(2)->SetPartNumber("R0805 new");
  root->Parameters()->CreateString("ECAD_FILE_NAME", "x.PcbDoc");
  EXPECT_TRUE(dynamic_cast<CaDocument*>(root->children[0]->reference)->modified);

  asm_->SaveAs(Path("a.CATProduct"));
  asm_->Close();
  auto* again = dynamic_cast<CaProductDocument*>(app->Open(Path("a.CATProduct")));
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(again->product->children.size(), 2);
  EXPECT_EQ(again->product->children[0]->position,
            (CaPosition{-1, 0, 0, 0, -1, 0, 0, 0, 1, -5, 10, 1}));
  EXPECT_EQ(again->product->children[1]->description, "ECAD_REF_DES R2");
  EXPECT_EQ(again->product->children[1]->PartNumber(), "R0805 new");
  EXPECT_EQ(again->product->Parameters()->Item("ECAD_FILE_NAME")->ValueAsString(), "x.PcbDoc");
  // What the product spans: the part's box where each instance stands.
  const CaBox b = again->Extent();
  EXPECT_DOUBLE_EQ(b.minX, -7);
  EXPECT_DOUBLE_EQ(b.maxX, 5);
  EXPECT_DOUBLE_EQ(b.minY, 3);
  EXPECT_DOUBLE_EQ(b.maxY, 10);
  EXPECT_DOUBLE_EQ(b.minZ, -2);
  EXPECT_DOUBLE_EQ(b.maxZ, 3);
}

// An instance takes its part number with the lowest number no instance's name bears, whatever
// the others were renamed to.
TEST_F(CaProductStandInTest, AnInstanceTakesTheLowestFreeNumberOfItsPartNumber) {
  const QString r = SavedPart("r.CATPart", "R0805", 2, 1);
  CaProduct* root = dynamic_cast<CaProductDocument*>(app->Add("Product"))->product;
  root->AddComponentsFromFiles({r, r, r}, "All");
  root->children[0]->SetName("R1");
  root->children[2]->SetName("R0805.01");
  root->AddComponentsFromFiles({r, r}, "All");
  ASSERT_EQ(root->Count(), 5);
  EXPECT_EQ(root->children[3]->name(), "R0805.1");
  EXPECT_EQ(root->children[4]->name(), "R0805.3");

  // The names follow the instances as they come and go: a removed instance's number is free
  // again, a name given to another one is taken, one given away is free.
  root->Remove(2);  // R0805.2
  root->children[0]->SetName("R0805.4");
  root->children[2]->SetName("R0805.01x");  // was R0805.1
  root->AddComponentsFromFiles({r, r, r}, "All");
  QStringList names;
  for (const CaProduct* c : root->children) names << c->name();
  EXPECT_EQ(names, QStringList({"R0805.4", "R0805.01", "R0805.01x", "R0805.3", "R0805.1", "R0805.2",
                                "R0805.5"}));
  // A product read from its file knows its instances' names.
  auto* doc = dynamic_cast<CaDocument*>(root->Parent());
  ASSERT_NE(doc, nullptr);
  doc->SaveAs(Path("names.CATProduct"));
  doc->Close();
  auto* again = dynamic_cast<CaProductDocument*>(app->Open(Path("names.CATProduct")));
  ASSERT_NE(again, nullptr);
  again->product->Remove(5);  // R0805.1
  again->product->AddComponentsFromFiles({r, r}, "All");
  EXPECT_EQ(again->product->children[6]->name(), "R0805.1");
  EXPECT_EQ(again->product->children[7]->name(), "R0805.6");
}

// CATIA opens a STEP model as a new part document it imports through the program's STEP reader,
// named after the file and not yet saved, which keeps where it came from through a save and a
// reopening; without a reader, or for a file the reader cannot read, it is refused. A product
// takes the saved part and refuses the STEP file; the STEP file is never written.
TEST_F(CaProductStandInTest, AStepModelIsImportedIntoAPartAndOnlyThePartIsPlaced) {
  const QString step = Path("HDR1X3.STEP");
  const QByteArray content = "ISO-10303-21;\n";
  WriteBytes(step, content);
  EXPECT_THROW(app->Open(step), AutomationError);
  const std::shared_ptr<QStringList> read = InstallFakeStepReader();
  EXPECT_THROW(app->Open(Path("none.step")), AutomationError);
  auto* doc = dynamic_cast<CaPartDocument*>(app->Open(step));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->FullName(), "HDR1X3.CATPart");
  EXPECT_EQ(app->active, doc);
  ASSERT_EQ(doc->part->TopView().areas.size(), 1);
  EXPECT_EQ(doc->part->TopView().areas[0].top, 2);
  doc->SaveAs(Path("HDR1X3.CATPart"));
  doc->Close();
  auto* asm_ = dynamic_cast<CaProductDocument*>(app->Add("Product"));
  CaProduct* root = asm_->product;
  EXPECT_THROW(root->AddComponentsFromFiles({step}, "All"), AutomationError);
  root->AddComponentsFromFiles({Path("HDR1X3.CATPart")}, "All");
  ASSERT_EQ(root->Count(), 1);
  ASSERT_EQ(root->children[0]->reference->Extent().maxZ, 2);
  EXPECT_EQ(*read, QStringList({Path("none.step"), step, step}));
  EXPECT_EQ(ReadBytes(step), content);
}

TEST_F(CaProductStandInTest, RefusalsOfProducts) {
  const QString r = SavedPart("r.CATPart", "R0805", 2, 1);
  auto* asm_ = dynamic_cast<CaProductDocument*>(app->Add("Product"));
  CaProduct* root = asm_->product;
  QFile bad(Path("bad.CATPart"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("garbage");
  bad.close();
  EXPECT_THROW(
      root->AddComponentsFromFiles({Path("missing.CATPart"), r, Path("bad.CATPart")}, "All"),
      AutomationError);
  EXPECT_EQ(root->Count(), 1);
  asm_->SaveAs(Path("a.CATProduct"));
  EXPECT_THROW(root->AddComponentsFromFiles({Path("a.CATProduct")}, "All"), AutomationError);
  EXPECT_THROW(root->Move(), AutomationError);
  EXPECT_THROW(root->SetDescriptionInst("x"), AutomationError);
  EXPECT_THROW(root->Parameters()->Item("ECAD_FILE_NAME"), AutomationError);
  root->Parameters()->CreateString("ECAD_FILE_NAME", "a");
  EXPECT_THROW(root->Parameters()->CreateString("ECAD_FILE_NAME", "b"), AutomationError);
  EXPECT_THROW(root->Remove(2), AutomationError);
  root->Remove(1);
  EXPECT_EQ(root->Count(), 0);
}

TEST_F(CaProductStandInTest, ViewsFollowTheirDocumentAndTheDrawingReopens) {
  const QString r = SavedPart("board.CATPart", "Board", 100, 50);
  ICaDocument* part = app->Open(r);
  auto* d = dynamic_cast<CaDrawingDocument*>(app->Add("Drawing"));
  CaSheet* sheet = d->sheets[0];
  sheet->SetPaperSize(6);
  sheet->SetOrientation(0);
  EXPECT_DOUBLE_EQ(sheet->PaperWidth(), 210);
  EXPECT_DOUBLE_EQ(sheet->PaperHeight(), 297);
  ICaDrawingView* front = sheet->Views()->Add("AutomaticNaming");
  front->SetX(50);
  front->SetY(100);
  front->SetScale(0.5);
  EXPECT_THROW(front->GenerativeBehavior()->Update(), AutomationError);
  front->GenerativeBehavior()->SetDocument(part);
  front->GenerativeBehavior()->DefineFrontView(1, 0, 0, 0, 1, 0);
  front->GenerativeBehavior()->Update();
  std::array<double, 4> box{};
  front->Size(box);
  EXPECT_EQ(box, (std::array<double, 4>{50, 100, 100, 125}));
  EXPECT_EQ(front->Texts()->Count(), 2);
  ICaDrawingView* side = sheet->Views()->Add("AutomaticNaming");
  side->SetReferenceView(front);
  side->AlignedWithReferenceView();
  front->GenerativeLinks()->CopyLinksTo(side);
  side->GenerativeBehavior()->DefineProjectionView(front->GenerativeBehavior(), 1);
  side->SetScale(0.5);
  side->GenerativeBehavior()->Update();
  EXPECT_EQ(side->ViewType(), 3);
  side->Size(box);
  EXPECT_DOUBLE_EQ(box[1] - box[0], 1);
  front->SetY(140);
  EXPECT_DOUBLE_EQ(side->Y(), 140);
  ICaDrawingText* t = side->Texts()->Add("R1", 3, 4);
  t->SetParameterOnSubString(2, 1, 2, 1);
  EXPECT_THROW(t->SetParameterOnSubString(2, 1, 3, 1), AutomationError);
  t->SetFontName(0, 0, "Arial");
  t->SetFontSize(0, 0, 3.5);
  t->SetAngle(-90);

  d->SaveAs(Path("board.CATDrawing"));
  d->Close();
  auto* again = dynamic_cast<CaDrawingDocument*>(app->Open(Path("board.CATDrawing")));
  ASSERT_NE(again, nullptr);
  const QVector<CaDrawingView*>& views = again->sheets[0]->views->items;
  ASSERT_EQ(views.size(), 2);
  EXPECT_EQ(views[1]->reference, views[0]);
  EXPECT_EQ(views[1]->document, part);
  const CaDrawingText* back = views[1]->texts->items.back();
  EXPECT_EQ(back->text, "R1");
  EXPECT_EQ(back->fontName, "Arial");
  EXPECT_DOUBLE_EQ(back->fontSize, 3.5);
  EXPECT_DOUBLE_EQ(back->angle, -90);
  EXPECT_EQ(back->parameters, (QVector<CaDrawingText::Parameter>{{2, 1, 2, 1}}));
}

TEST_F(CaProductStandInTest, AtTheEndADrawingIsWrittenBesideTheModelOfItsFirstView) {
  QDir().mkpath(Path("boards"));
  const QString r = SavedPart("boards/b.CATPart", "B", 10, 10);
  ICaDocument* part = app->Open(r);
  auto* beside = dynamic_cast<CaDrawingDocument*>(app->Add("Drawing"));
  ICaDrawingView* v = beside->sheets[0]->Views()->Add("AutomaticNaming");
  v->GenerativeBehavior()->SetDocument(part);
  app->Add("Drawing");  // no view: among the unsaved
  StandInLifetime::End();
  EXPECT_TRUE(QFile::exists(Path("boards/Drawing1.CATDrawing")));
  EXPECT_TRUE(QFile::exists(Path("CATIA/unsaved/Drawing2.CATDrawing")));
}

// The shell's view of a CATIA file: a part's bodies from above as the file holds them, a
// product's parts where its instances stand (a turned-over one below the board), nothing for a
// drawing or a file that is no CATIA document.
TEST_F(CaProductStandInTest, AFileSeenFromAboveShowsWhatItHoldsWhereItStands) {
  const QString c0805 = Path("C0805.CATPart");
  ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_EXAMPLES "/catia_library/C0805.CATPart"), c0805));
  const std::optional<TopViewScene> part = CatiaFileTopView(c0805);
  ASSERT_TRUE(part);
  ASSERT_FALSE(part->areas.isEmpty());
  auto extent = [](const TopViewScene& scene, int group) {
    QRectF box;
    double top = -1e9, bottom = 1e9;
    for (const TopViewArea& a : scene.areas) {
      if (a.group != group) continue;
      for (const QVector<QPointF>& o : a.outlines)
        for (const QPointF& p : o) box |= QRectF(p, QSizeF(1e-9, 1e-9));
      top = std::max(top, a.top);
      bottom = std::min(bottom, a.bottom);
    }
    return std::make_tuple(box, bottom, top);
  };
  const auto [box, bottom, top] = extent(*part, 0);
  EXPECT_NEAR(box.center().x(), 0, 1e-6);
  EXPECT_NEAR(box.center().y(), 0, 1e-6);
  EXPECT_GE(bottom, 0);
  EXPECT_GT(top, 0);

  auto* asm_ = dynamic_cast<CaProductDocument*>(app->Add("Product"));
  asm_->product->AddComponentsFromFiles({c0805, c0805}, "All");
  asm_->product->Item(1)->Move()->SetComponents({1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 5, 1.5});
  asm_->product->Item(2)->Move()->SetComponents({1, 0, 0, 0, -1, 0, 0, 0, -1, 30, 5, 0});
  asm_->SaveAs(Path("board.CATProduct"));
  // What is unsaved in the running CATIA is not in the file.
  asm_->product->Item(1)->Move()->SetComponents({1, 0, 0, 0, 1, 0, 0, 0, 1, 90, 90, 0});
  const std::optional<TopViewScene> product = CatiaFileTopView(Path("board.CATProduct"));
  ASSERT_TRUE(product);
  EXPECT_EQ(product->areas.size(), 2 * part->areas.size());
  const auto [above, aboveBottom, aboveTop] = extent(*product, 1);
  EXPECT_NEAR(above.center().x(), 10, 1e-6);
  EXPECT_NEAR(above.center().y(), 5, 1e-6);
  EXPECT_NEAR(aboveBottom, bottom + 1.5, 1e-9);
  EXPECT_NEAR(aboveTop, top + 1.5, 1e-9);
  const auto [below, belowBottom, belowTop] = extent(*product, 2);
  EXPECT_NEAR(below.center().x(), 30, 1e-6);
  EXPECT_NEAR(belowTop, -bottom, 1e-9);
  EXPECT_NEAR(belowBottom, -top, 1e-9);

  auto* drawing = dynamic_cast<CaDocument*>(app->Add("Drawing"));
  drawing->SaveAs(Path("d.CATDrawing"));
  QFile other(Path("other.CATPart"));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write("not a CATIA file");
  other.close();
  EXPECT_FALSE(CatiaFileTopView(Path("d.CATDrawing")));
  EXPECT_FALSE(CatiaFileTopView(Path("other.CATPart")));
  EXPECT_FALSE(CatiaFileTopView(Path("missing.CATPart")));
}

}  // namespace

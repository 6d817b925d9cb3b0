// The stand-in CATIA: documents of each kind saved as text and reopened into the same objects,
// its refusals, mangled files and failures on demand.

#include "platform/catia/ca_standin.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "ca_standin_base.h"

namespace {

class CaStandInTest : public CaStandInBase {};

TEST_F(CaStandInTest, PartRoundTripKeepsPlanesSketchesConstraintsColourAndNumber) {
  auto* doc = dynamic_cast<CaPartDocument*>(app->Add("Part"));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->FullName(), "Part1.CATPart");
  CaPart* part = doc->part;
  ICaReference* xy = part->CreateReferenceFromObject(part->PlaneXY());
  auto* plane = dynamic_cast<CaPlane*>(part->AddNewPlaneOffset(xy, 1.5, false));
  plane->SetName("Top основание");
  part->body->InsertHybridShape(plane);
  ICaSketch* sketch = part->body->sketches->Add(plane);
  sketch->SetAbsoluteAxisData({0, 0, 1.5, 1, 0, 0, 0, 1, 0});
  ICaFactory2D* f = sketch->OpenEdition();
  ICaLine2D* a = f->CreateLine(0, 0, 10, 0);
  ICaLine2D* b = f->CreateLine(10, 0, 10, 5);
  sketch->Constraints()->AddBiEltCst(CaConstraintType::On,
                                     part->CreateReferenceFromObject(a->EndPoint()),
                                     part->CreateReferenceFromObject(b->StartPoint()));
  doc->selection->Add(plane);
  doc->selection->SetRealColor(255, 0, 10, 1);
  doc->selection->SetShow(1);
  doc->product->SetPartNumber("R-0805");
  doc->SaveAs(Path("board.CATPart"));
  EXPECT_EQ(doc->FullName(), Path("board.CATPart"));
  EXPECT_EQ(doc->Name(), "board.CATPart");
  doc->Close();

  auto* back = dynamic_cast<CaPartDocument*>(app->Open(Path("board.CATPart")));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->product->PartNumber(), "R-0805");
  ASSERT_EQ(back->part->body->planes.size(), 1);
  CaPlane* p = back->part->body->planes[0];
  EXPECT_EQ(p->name(), "Top основание");
  EXPECT_EQ(p->base, "xy plane");
  EXPECT_DOUBLE_EQ(p->offset, 1.5);
  EXPECT_TRUE(p->inBody);
  EXPECT_EQ((std::array<int, 4>{p->red, p->green, p->blue, p->show}),
            (std::array<int, 4>{255, 0, 10, 1}));
  ASSERT_EQ(back->part->body->sketches->items.size(), 1);
  CaSketch* s = back->part->body->sketches->items[0];
  EXPECT_EQ(s->plane, "Top основание");
  EXPECT_DOUBLE_EQ(s->axis[2], 1.5);
  ASSERT_EQ(s->lines.size(), 2);
  EXPECT_DOUBLE_EQ(s->lines[1]->start->x, 10);
  ASSERT_EQ(s->constraints->items.size(), 1);
  EXPECT_EQ(s->constraints->items[0]->type, CaConstraintType::On);
  EXPECT_EQ(s->constraints->items[0]->refs, (QStringList{"Sketch.1/Point.3", "Sketch.1/Point.5"}));
}

TEST_F(CaStandInTest, ProductAndDrawingRoundTrip) {
  auto* product = dynamic_cast<CaProductDocument*>(app->Add("Product"));
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(product->Name(), "Product1.CATProduct");
  auto* cs =
      dynamic_cast<ICaConstraints*>(product->product->GetTechnologicalObject("CATIAConstraints"));
  ICaConstraint* c = cs->AddBiEltCst(CaConstraintType::Distance,
                                     product->product->CreateReferenceFromName("P/a/!Top"),
                                     product->product->CreateReferenceFromName("P/b/!Top"));
  c->Dimension()->SetValue(2.5);
  product->SaveAs(Path("asm.CATProduct"));
  auto* drawing = dynamic_cast<CaDrawingDocument*>(app->Add("Drawing"));
  drawing->SetStandard(1);
  drawing->Sheet(1)->SetPaperSize(6);
  drawing->Sheet(1)->SetOrientation(0);
  drawing->SaveAs(Path("d.CATDrawing"));
  product->Close();
  drawing->Close();

  auto* p2 = dynamic_cast<CaProductDocument*>(app->Open(Path("asm.CATProduct")));
  ASSERT_NE(p2, nullptr);
  ASSERT_EQ(p2->product->constraints->items.size(), 1);
  EXPECT_DOUBLE_EQ(p2->product->constraints->items[0]->value, 2.5);
  EXPECT_EQ(p2->product->constraints->items[0]->refs[1], "P/b/!Top");
  auto* d2 = dynamic_cast<CaDrawingDocument*>(app->Open(Path("d.CATDrawing")));
  ASSERT_NE(d2, nullptr);
  EXPECT_EQ(d2->standard, 1);
  EXPECT_EQ(d2->sheets[0]->paper, 6);
  EXPECT_EQ(d2->sheets[0]->orientation, 0);
  // A document made from a file is new and unsaved.
  ICaDocument* fromFile = app->NewFrom(Path("d.CATDrawing"));
  EXPECT_EQ(fromFile->FullName(), "Drawing2.CATDrawing");
  EXPECT_EQ(dynamic_cast<CaDrawingDocument*>(fromFile)->sheets[0]->paper, 6);
}

TEST_F(CaStandInTest, RefusesMissingAndMangledFilesAndASaveOverAnOpenDocument) {
  EXPECT_THROW(app->Open(Path("none.CATPart")), AutomationError);
  EXPECT_THROW(app->NewFrom(Path("none.CATPart")), AutomationError);
  EXPECT_THROW(app->Add("Sketch"), AutomationError);
  const QByteArray mangled[] = {
      "not a document\n",
      "velmora-standin catia\n",
      "velmora-standin catia\ndocument\tkind=Part\nsketch\tname=S\n",
      "velmora-standin catia\ndocument\tkind=Drawing\n",
      "velmora-standin catia\ndocument\tkind=Part\nsketch\tname=S\tplane=P\taxis=0 0 0 1 0 0 0 1 "
      "0\n"
      "line\tsketch=S\tname=L\tstart=A\tend=B\n",
  };
  ExpectEachRefused(mangled);
  ICaDocument* a = app->Add("Part");
  ICaDocument* b = app->Add("Part");
  a->SaveAs(Path("a.CATPart"));
  EXPECT_THROW(b->SaveAs(Path("a.CATPart")), AutomationError);
  EXPECT_EQ(b->FullName(), "Part2.CATPart");
  // A part is not a product.
  EXPECT_EQ(dynamic_cast<ICaProductDocument*>(app->Open(Path("a.CATPart"))), nullptr);
  // Nor saved as another kind: a product under a part's name, a part under a product's.
  ICaDocument* product = app->Add("Product");
  EXPECT_THROW(product->SaveAs(Path("p.CATPart")), AutomationError);
  EXPECT_THROW(b->SaveAs(Path("b.catproduct")), AutomationError);
  EXPECT_FALSE(QFile::exists(Path("p.CATPart")) || QFile::exists(Path("b.catproduct")));
  product->SaveAs(Path("p.catproduct"));
  EXPECT_TRUE(QFile::exists(Path("p.catproduct")));
  // One document of a name in a session: a second a.CATPart from another folder is neither
  // saved nor opened while the first is open.
  QDir(dir.path()).mkpath("b");
  EXPECT_THROW(b->SaveAs(Path("b/A.CATPart")), AutomationError);
  EXPECT_FALSE(QFile::exists(Path("b/A.CATPart")));
  ASSERT_TRUE(QFile::copy(Path("a.CATPart"), Path("b/a.CATPart")));
  EXPECT_THROW(app->Open(Path("b/a.CATPart")), AutomationError);
  a->Close();
  ICaDocument* second = app->Open(Path("b/a.CATPart"));
  ASSERT_NE(second, nullptr) << "the name is free once the first is closed";
  EXPECT_EQ(second->FullName(), QFileInfo(Path("b/a.CATPart")).absoluteFilePath());
}

TEST_F(CaStandInTest, FailsOnDemandAndJournalsTheCalls) {
  app->failures.FailAt("Documents.Add", 2, PlannedFailure::Nothing);
  app->failures.FailAt("SaveAs", 1, PlannedFailure::AutomationError);
  ICaDocument* doc = app->Add("Part");
  EXPECT_NE(doc, nullptr);
  EXPECT_EQ(app->Add("Part"), nullptr);
  EXPECT_THROW(doc->SaveAs(Path("x.CATPart")), AutomationError);
  EXPECT_FALSE(QFile::exists(Path("x.CATPart")));
  doc->SaveAs(Path("x.CATPart"));
  EXPECT_TRUE(QFile::exists(Path("x.CATPart")));
  EXPECT_EQ(app->journal.Count("Documents.Add"), 2);
  // A write that fails keeps the older file.
  app->failures.FailAt("WriteFile", app->failures.Calls("WriteFile") + 1, PlannedFailure::Nothing);
  QFile f(Path("x.CATPart"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray before = f.readAll();
  f.close();
  dynamic_cast<CaPartDocument*>(doc)->product->SetPartNumber("changed");
  EXPECT_THROW(doc->Save(), AutomationError);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
}

TEST_F(CaStandInTest, RunsUntilTheProgramEndsAndWritesUnsavedDocuments) {
  EXPECT_EQ(cls.GetObject(), app);
  app->Add("Part");
  StandInLifetime::End();
  EXPECT_TRUE(QFile::exists(dir.filePath("CATIA/unsaved/Part1.CATPart")));
}

}  // namespace

namespace {

QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFileBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A part a person edited in a text editor opens as meant, and its save keeps the comment and
// Windows-1251; a file with a number beyond a whole int where one is due is refused, naming the
// file and line.
TEST_F(CaStandInTest, AHandEditedFileOpensAndSavesInItsOwnWayAndABrokenOneIsRefused) {
  auto* doc = dynamic_cast<CaPartDocument*>(app->Add("Part"));
  ICaReference* xy = doc->part->CreateReferenceFromObject(doc->part->PlaneXY());
  auto* plane = dynamic_cast<CaPlane*>(doc->part->AddNewPlaneOffset(xy, 1.5, false));
  doc->part->body->InsertHybridShape(plane);
  doc->selection->Add(plane);
  doc->selection->SetShow(1);
  doc->selection->SetRealColor(10, 20, 30, 1);
  doc->product->SetPartNumber("R-0805");
  doc->SaveAs(Path("board.CATPart"));
  doc->Close();
  const QByteArray written = FileBytes(Path("board.CATPart"));
  const QByteArray comment = "# \xcf\xeb\xe0\xf2\xe0\n";  // "Плата" in Windows-1251
  WriteFileBytes(Path("edited.CATPart"),
                 comment + QByteArray(written).replace("R-0805", "\xcf\xeb\xe0\xf2\xe0"));
  auto* edited = dynamic_cast<CaPartDocument*>(app->Open(Path("edited.CATPart")));
  ASSERT_NE(edited, nullptr);
  EXPECT_EQ(edited->product->PartNumber(), QStringLiteral("Плата"));
  edited->product->SetPartNumber(QStringLiteral("Плата 2"));
  edited->Save();
  EXPECT_EQ(FileBytes(Path("edited.CATPart")),
            comment + QByteArray(written).replace("R-0805", "\xcf\xeb\xe0\xf2\xe0 2"));

  // A whole number beyond an int, alone or in a list.
  for (const auto& [field, beyond] :
       {std::pair{"show", "show=1e300"}, std::pair{"color", "color=1e300 20 30"}}) {
    const QByteArray was =
        QByteArray("\t") + field + "=" + (field == QByteArray("show") ? "1" : "10 20 30");
    const qsizetype at = written.indexOf(was);
    ASSERT_GE(at, 0) << field;
    WriteFileBytes(Path("broken.CATPart"),
                   QByteArray(written).replace(was, QByteArray("\t") + beyond));
    try {
      app->Open(Path("broken.CATPart"));
      ADD_FAILURE() << "the broken file opened: " << field;
    } catch (const AutomationError& e) {
      // The record's kind begins its line.
      const QByteArray kind = written.mid(written.lastIndexOf('\n', at) + 1).split('\t')[0];
      EXPECT_EQ(QString::fromUtf8(e.what()),
                QStringLiteral("The file is damaged: %1, line %2: %3: %4 is out of range")
                    .arg(Path("broken.CATPart"))
                    .arg(written.left(at).count('\n') + 1)
                    .arg(QString::fromUtf8(kind), QString::fromLatin1(field)));
    }
  }
  // A list of the wrong length: a colour of two numbers.
  const QByteArray colour = "\tcolor=10 20 30";
  const qsizetype at = written.indexOf(colour);
  ASSERT_GE(at, 0);
  WriteFileBytes(Path("short.CATPart"), QByteArray(written).replace(colour, "\tcolor=10 20"));
  const QByteArray kind = written.mid(written.lastIndexOf('\n', at) + 1).split('\t')[0];
  try {
    app->Open(Path("short.CATPart"));
    ADD_FAILURE() << "a colour of two numbers opened";
  } catch (const AutomationError& e) {
    EXPECT_EQ(QString::fromUtf8(e.what()),
              QStringLiteral("The file is damaged: %1, line %2: %3: color has 2 numbers, not 3")
                  .arg(Path("short.CATPart"))
                  .arg(written.left(at).count('\n') + 1)
                  .arg(QString::fromUtf8(kind)));
  }
}

}  // namespace

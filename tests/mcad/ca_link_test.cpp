// The CATIA link's documents, saving, sketches, planes, constraints, colours and sides, each
// checked on the state of the stand-in CATIA.

#include "mcad/catia/ca_link.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/test_support.h"
#include "mcad_fixture.h"
#include "platform/catia/ca_standin.h"
#include "shell/elements.h"
#include "shell/messages.h"

namespace {

class TestCA : public cls_CA {
 public:
  using cls_CA::CatiaApp;
  using cls_CA::ConstraintTwoPlanes;
  using cls_CA::ConstraintTwoPoins;
  using cls_CA::CreateOffsetPlane;
  using cls_CA::CreateSketch;
  using cls_CA::LayerSideInfo;
  using cls_CA::ModelPartDoc;
  using cls_CA::NewDrawingDoc;
  using cls_CA::NewPartDoc;
  using cls_CA::NewProductDoc;
  using cls_CA::SaveDocAs;
  using cls_CA::SavePart;
  using cls_CA::SetStandardView;
};

class CaLinkTest : public McadTest {
 protected:
  void SetUp() override {
    McadTest::SetUp();
    app = cls.Start();
    link.CatiaApp = app;
    Library().ComponentsPcbFolder = dir.filePath("ComponentsPCB");
    QDir().mkpath(Library().ComponentsPcbFolder);
  }
  void TearDown() override {
    StandInLifetime::End();
    McadTest::TearDown();
  }
  QString Path(const QString& name) const { return dir.filePath(name); }
  static QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // A saved template of the kind with a mark that shows it was used.
  QString Template(const QString& type, const QString& name) {
    auto* doc = dynamic_cast<CaDocument*>(app->Add(type));
    if (auto* d = dynamic_cast<CaDrawingDocument*>(doc)) d->sheets[0]->paper = 3;
    if (doc->product) doc->product->number = "FROM TEMPLATE";
    doc->SaveAs(Path(name));
    doc->Close();
    return Path(name);
  }
  QTemporaryDir dir;
  CaStandInClass cls{dir.path()};
  CaApplication* app = nullptr;
  TestCA link;
};

TEST_F(CaLinkTest, NewDocumentsComeFromValidTemplatesOnly) {
  const QString part = Template("Part", "t.CATPart");
  const QString product = Template("Product", "t.CATProduct");
  struct Case {
    QString tmpl;
    bool fromTemplate;
  };
  for (const Case& c : {Case{QString(), false}, Case{Path("missing.CATPart"), false},
                        Case{product, false}, Case{part, true}}) {
    auto* doc = dynamic_cast<CaPartDocument*>(link.NewPartDoc(c.tmpl));
    ASSERT_NE(doc, nullptr) << c.tmpl.toStdString();
    EXPECT_EQ(doc->product->number == "FROM TEMPLATE", c.fromTemplate) << c.tmpl.toStdString();
    EXPECT_EQ(doc->part->xy->show + doc->part->yz->show + doc->part->zx->show, 3);
  }
  for (const Case& c : {Case{QString(), false}, Case{part, false}, Case{product, true}}) {
    auto* doc = dynamic_cast<CaProductDocument*>(link.NewProductDoc(c.tmpl));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->product->number == "FROM TEMPLATE", c.fromTemplate);
  }
  EXPECT_TRUE(ShownMessages().isEmpty());
  app->failures.FailAlways("Documents.Add", PlannedFailure::AutomationError);
  EXPECT_EQ(link.NewProductDoc(QString()), nullptr);
  EXPECT_EQ(link.NewDrawingDoc(QString()), nullptr);
  EXPECT_EQ(link.NewPartDoc(QString()), nullptr);
  EXPECT_EQ(ShownMessages(),
            (QStringList{"Не могу создать файл сборки.", "Не могу создать файл чертежа."}));
}

TEST_F(CaLinkTest, DrawingDefaultsAndTemplateSheet) {
  auto* plain = dynamic_cast<CaDrawingDocument*>(link.NewDrawingDoc(QString()));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->standard, 1);
  EXPECT_EQ(plain->sheets[0]->paper, 6);
  EXPECT_DOUBLE_EQ(plain->sheets[0]->scale, 1.0);
  EXPECT_EQ(plain->sheets[0]->orientation, 0);
  EXPECT_EQ(app->window->reframes, 1);
  auto* fromTemplate =
      dynamic_cast<CaDrawingDocument*>(link.NewDrawingDoc(Template("Drawing", "t.CATDrawing")));
  ASSERT_NE(fromTemplate, nullptr);
  EXPECT_EQ(fromTemplate->sheets[0]->paper, 3);
  EXPECT_EQ(fromTemplate->standard, 0);
}

TEST_F(CaLinkTest, ANewPartClosesTheLastModelPart) {
  link.ModelPartDoc = link.NewPartDoc(QString());
  CaDocument* model = dynamic_cast<CaDocument*>(link.ModelPartDoc);
  link.NewPartDoc(QString());
  EXPECT_TRUE(model->closed);
  EXPECT_EQ(link.ModelPartDoc, nullptr);
}

TEST_F(CaLinkTest, SaveDocAsAsksForTheNameAndStopsWithoutOne) {
  FillingArrays();
  RecordingStatusLabel label;
  label.color = 0x123;
  ICaDocument* doc = link.NewPartDoc(QString());
  Doubles().dialogs->files = {Path("board.CATPart")};
  EXPECT_EQ(link.SaveDocAs(doc, &label), Path("board.CATPart"));
  EXPECT_TRUE(QFile::exists(Path("board.CATPart")));
  const auto& call = Doubles().dialogs->fileCalls.back();
  EXPECT_EQ(call.title, "Сохранение файла печатной платы CATIA");
  EXPECT_EQ(call.filter, Elements().McadTemplateFilter[1][0]);
  EXPECT_EQ(call.initialPath, "Part1.CATPart");
  EXPECT_EQ(label.color, 0x123);
  EXPECT_FALSE(label.bold);
  EXPECT_FALSE(App().bStopProcess);

  ICaDocument* product = link.NewProductDoc(QString());
  Doubles().dialogs->files = {""};
  EXPECT_EQ(link.SaveDocAs(product, &label), "");
  EXPECT_EQ(Doubles().dialogs->fileCalls.back().filter, Elements().McadTemplateFilter[1][1]);
  EXPECT_TRUE(App().bStopProcess);
  EXPECT_EQ(label.color, 0x123);
}

// CATIA refuses the document's name: the user is still asked for the file, of the document's
// type, and the export goes on, where it stopped as if the user had cancelled.
TEST_F(CaLinkTest, ADocumentNameCatiaDoesNotGiveStillAsksForTheFile) {
  FillingArrays();
  ICaDocument* doc = link.NewPartDoc(QString());
  Doubles().dialogs->files = {Path("board.CATPart")};
  app->failures.FailAt("Name", app->failures.Calls("Name") + 1, PlannedFailure::AutomationError);
  EXPECT_EQ(link.SaveDocAs(doc, nullptr), Path("board.CATPart"));
  ASSERT_EQ(Doubles().dialogs->fileCalls.size(), 1);
  EXPECT_EQ(Doubles().dialogs->fileCalls[0].initialPath, "");
  EXPECT_EQ(Doubles().dialogs->fileCalls[0].filter, Elements().McadTemplateFilter[1][0]);
  EXPECT_TRUE(QFile::exists(Path("board.CATPart")));
  EXPECT_FALSE(App().bStopProcess);
}

TEST_F(CaLinkTest, SavePartReplacesTheOpenCopyAndSetsThePartNumber) {
  const QString path = Library().ComponentsPcbFolder + "/R1.CATPart";
  ICaDocument* old = link.NewPartDoc(QString());
  old->SaveAs(path);
  ICaDocument* doc = link.NewPartDoc(QString());
  link.SavePart(doc, "R1", "R-0805");
  EXPECT_TRUE(dynamic_cast<CaDocument*>(old)->closed);
  EXPECT_EQ(doc->FullName(), QFileInfo(path).absoluteFilePath());
  EXPECT_EQ(dynamic_cast<CaDocument*>(doc)->product->number, "R-0805");
  EXPECT_TRUE(app->fileAlerts);
  EXPECT_EQ(app->journal.Count("SetDisplayFileAlerts"), 2);
  EXPECT_TRUE(Bytes(path).contains("R-0805"));
  EXPECT_TRUE(ShownMessages().isEmpty());
}

// CATIA hands back no document while the open copy is looked for: the save's message, the older
// file kept, no crash.
TEST_F(CaLinkTest, ADocumentGivenAsNothingEndsTheSaveWithItsMessage) {
  const QString path = Library().ComponentsPcbFolder + "/R1.CATPart";
  ICaDocument* old = link.NewPartDoc(QString());
  old->SaveAs(path);
  const QByteArray before = Bytes(path);
  ICaDocument* doc = link.NewPartDoc(QString());
  app->failures.FailAt("Documents.Item", app->failures.Calls("Documents.Item") + 1,
                       PlannedFailure::Nothing);
  link.SavePart(doc, "R1", "X");
  EXPECT_EQ(ShownMessages(), QStringList{MessageText("SavePart:Object variable not set")});
  EXPECT_EQ(Bytes(path), before);
}

// A save that fails keeps the older file and tells the user.
TEST_F(CaLinkTest, AFailingSavePartLosesNothing) {
  const QString path = Library().ComponentsPcbFolder + "/R1.CATPart";
  ICaDocument* old = link.NewPartDoc(QString());
  old->SaveAs(path);
  old->Close();
  const QByteArray before = Bytes(path);
  ICaDocument* doc = link.NewPartDoc(QString());
  app->failures.FailAt("SaveAs", app->failures.Calls("SaveAs") + 1,
                       PlannedFailure::AutomationError);
  link.SavePart(doc, "R1", "X");
  EXPECT_EQ(Bytes(path), before);
  EXPECT_TRUE(app->fileAlerts);
  ASSERT_EQ(ShownMessages().size(), 1);
  EXPECT_TRUE(ShownMessages()[0].startsWith("SavePart:"));
  EXPECT_EQ(QDir(Library().ComponentsPcbFolder).entryList(QDir::Files), QStringList{"R1.CATPart"});
}

TEST_F(CaLinkTest, SketchesAndOffsetPlanes) {
  ICaPartDocument* doc = link.NewPartDoc(QString());
  ICaObject* base = nullptr;
  auto* bottom = dynamic_cast<CaPlane*>(link.CreateOffsetPlane(doc, base, "Bottom основание", 0));
  ASSERT_NE(bottom, nullptr);
  ASSERT_NE(base, nullptr);  // the XY reference, also for the caller
  EXPECT_EQ(bottom->base, "xy plane");
  EXPECT_EQ(bottom->name(), "Bottom основание");
  EXPECT_TRUE(bottom->inBody);
  EXPECT_EQ(bottom->show, 1);
  ICaObject* b = bottom;
  auto* top = dynamic_cast<CaPlane*>(link.CreateOffsetPlane(doc, b, "Top основание", 1.5));
  EXPECT_EQ(top->base, "Bottom основание");
  EXPECT_DOUBLE_EQ(top->offset, 1.5);
  EXPECT_EQ(dynamic_cast<CaPartDocument*>(doc)->part->updates, 2);

  ICaObject* plane = top;
  ICaSketch* sketch = nullptr;
  ICaFactory2D* f = link.CreateSketch(doc, plane, sketch, "Основание");
  ASSERT_NE(f, nullptr);
  auto* s = dynamic_cast<CaSketch*>(sketch);
  EXPECT_EQ(s->name(), "Эскиз Основание");
  EXPECT_EQ(s->plane, "Top основание");
  EXPECT_TRUE(s->editing);
  EXPECT_EQ(dynamic_cast<CaPartDocument*>(doc)->part->inWork, sketch);
  // A rename that fails is ignored.
  app->failures.FailAt("SetName", app->failures.Calls("SetName") + 1,
                       PlannedFailure::AutomationError);
  EXPECT_NE(link.CreateSketch(doc, plane, sketch, "Б"), nullptr);
}

TEST_F(CaLinkTest, ConstraintTwoPoinsJoinsTheNearestEnds) {
  auto* doc = dynamic_cast<CaPartDocument*>(link.NewPartDoc(QString()));
  ICaPartDocument* pd = doc;
  ICaObject* plane = doc->part->xy;
  ICaSketch* sketch = nullptr;
  ICaFactory2D* f = link.CreateSketch(pd, plane, sketch, "S");
  struct Case {
    double a[4], b[4];
    QString p1, p2;  // offsets of the joined points
  };
  // Points of a line n (made as the 3n-2 th element) are Point.(3n-1) and Point.(3n).
  const Case cases[] = {
      {{0, 0, 10, 0}, {10, 0, 10, 5}, "end", "start"},    // d3 = 0
      {{0, 0, 0, 0}, {0, 0, 0, 0}, "start", "start"},     // all four equal
      {{0, 0, 10, 0}, {0, 1, 20, 20}, "start", "start"},  // d1 smallest
      {{0, 0, 10, 0}, {20, 20, 10, 1}, "end", "end"},     // d4 smallest
  };
  for (const Case& c : cases) {
    auto* l1 = dynamic_cast<CaLine*>(f->CreateLine(c.a[0], c.a[1], c.a[2], c.a[3]));
    auto* l2 = dynamic_cast<CaLine*>(f->CreateLine(c.b[0], c.b[1], c.b[2], c.b[3]));
    auto* cst = dynamic_cast<CaConstraint*>(link.ConstraintTwoPoins(sketch->Constraints(), l1, l2));
    ASSERT_NE(cst, nullptr);
    EXPECT_EQ(cst->type, CaConstraintType::On);
    EXPECT_EQ(cst->show, 1);
    const QString s = "Эскиз S/";
    EXPECT_EQ(cst->refs, (QStringList{s + (c.p1 == "end" ? l1->end : l1->start)->name(),
                                      s + (c.p2 == "end" ? l2->end : l2->start)->name()}));
  }
  const int before = sketch->Constraints()->Count();
  auto* l = dynamic_cast<CaLine*>(f->CreateLine(0, 0, 1, 1));
  EXPECT_EQ(link.ConstraintTwoPoins(sketch->Constraints(), l, nullptr), nullptr);
  EXPECT_EQ(sketch->Constraints()->Count(), before);
  app->failures.FailAt("GetCoordinates", app->failures.Calls("GetCoordinates") + 1,
                       PlannedFailure::AutomationError);
  EXPECT_EQ(link.ConstraintTwoPoins(sketch->Constraints(), l, l), nullptr);
  ASSERT_EQ(ShownMessages().size(), 1);
  EXPECT_TRUE(ShownMessages()[0].startsWith("ConstraintTwoPoins:"));
}

TEST_F(CaLinkTest, ConstraintTwoPlanesTiesTwoInstances) {
  auto* doc = dynamic_cast<CaProductDocument*>(link.NewProductDoc(QString()));
  doc->product->number = "Board";
  auto* c =
      dynamic_cast<CaConstraint*>(link.ConstraintTwoPlanes(doc->product, "A.1", "B.1", "Top"));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->type, CaConstraintType::Distance);
  EXPECT_EQ(c->refs, (QStringList{"Board/A.1/!Top", "Board/B.1/!Top"}));
  EXPECT_EQ(c->value, 0);
  EXPECT_EQ(c->mode, 0);
  EXPECT_EQ(c->show, 1);
  EXPECT_EQ(doc->product->updates, 1);
  app->failures.FailAt("AddBiEltCst", app->failures.Calls("AddBiEltCst") + 1,
                       PlannedFailure::AutomationError);
  EXPECT_EQ(link.ConstraintTwoPlanes(doc->product, "A.1", "B.1", "Top"), nullptr);
  ASSERT_EQ(ShownMessages().size(), 1);
  EXPECT_TRUE(ShownMessages()[0].startsWith("ConstraintTwoPlanes:"));
}

TEST_F(CaLinkTest, SetColorSplitsTheOleColour) {
  auto* doc = dynamic_cast<CaPartDocument*>(link.NewPartDoc(QString()));
  CaPlane* p = doc->part->yz;
  link.SetColor(p, "");
  EXPECT_EQ(p->red, -1);
  EXPECT_EQ(app->journal.Count("SetRealColor"), 0);
  link.SetColor(p, "255");
  EXPECT_EQ((std::array<int, 3>{p->red, p->green, p->blue}), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(app->journal.Last("SetRealColor")->args.last(), "1");
  link.SetColor(p, "16711680");
  EXPECT_EQ((std::array<int, 3>{p->red, p->green, p->blue}), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(doc->selection->Count(), 0);
  // A failing call is skipped.
  app->failures.FailAlways("SetRealColor", PlannedFailure::AutomationError);
  link.SetColor(p, "65280");
  EXPECT_EQ(p->blue, 255);
  EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(CaLinkTest, LayerSideInfoAndStandardViews) {
  struct Case {
    QString caption;
    int camera, side;
    double direction;
  };
  for (const Case& c : {Case{"Top маска", 6, 0, 1.0}, Case{"tOP КПК", 6, 0, 1.0},
                        Case{"Bottom КПК", 7, 1, -1.0}, Case{"Основание", 9, 9, 9.0}}) {
    int camera = 9, side = 9;
    double direction = 9;
    TestCA::LayerSideInfo(c.caption, camera, side, direction);
    EXPECT_EQ(camera, c.camera) << c.caption.toStdString();
    EXPECT_EQ(side, c.side);
    EXPECT_EQ(direction, c.direction);
  }
  link.NewPartDoc(QString());
  link.SetStandardView(7);
  EXPECT_EQ(app->window->viewpoint, "* bottom");
  link.SetStandardView(6);
  EXPECT_EQ(app->window->viewpoint, "* top");
  EXPECT_THROW(link.SetStandardView(9), AutomationError);
}

}  // namespace

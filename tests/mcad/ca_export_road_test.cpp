// The export road on CATIA: the execute command connects to the stand-in CATIA through the
// contract, the job window runs the driver on the CATIA link, and the stand-in's state shows what
// each action made; both comparisons run on the product the link made. The journal of every
// action is printed (ctest -V -R CaExportRoad).

#include <QFileInfo>
#include <iostream>

#include "ca_assembly_fixture.h"
#include "common/nothing_sweep.h"
#include "mcad/export_road_host.h"
#include "mcad/job_runner.h"
#include "model/entity.h"
#include "platform/platform.h"
#include "shell/app_state.h"

namespace {

class CaExportRoad : public CaBoardTest {
 protected:
  void SetUp() override {
    CaBoardTest::SetUp();
    InstallMcadLinks([this](int i) -> IMcadLink* { return i == kMcadCatia ? &link : nullptr; });
    Board().BoardLAC.push_back(std::make_shared<clsEntity>());
    Placed(Board().CompsTop, "R1", "R0805", 10, 5, 0)->Value = "10k";
    Placed(Board().CompsBot, "R2", "R0805", 20, 5, 0)->Value = "1k";
    Board().CompsTop[0]->Xc = 10;
    Board().CompsBot[0]->Xc = 20;
    Load().ElemLoaded.fill(true);
    dynamic_cast<CaDocument*>(link.BoardDoc)->fixedExtent = CaBox{0, 0, 0, 40, 30, 1.5};
    c.mcad = kMcadCatia;
    c.plateThick = QStringLiteral("1,5");
    c.attrFontSize = QStringLiteral("2,5");
    c.attrPosition2D = QStringLiteral("0");
    c.drawAsseScale = QStringLiteral("1 : 1");
    for (int i : {15, 16}) c.gridOn[size_t(i)] = true;
  }
  // One job of the job window, with the export driver of the choices for an export.
  void RunJob(int typeOfWork, ExportDriver* driver = nullptr) {
    ExportRoadHost host(driver);
    ProcessJob job(host, host, {&lbl1, &lbl2, &bar, nullptr});
    job.Load();
    job.TypeOfWork = typeOfWork;
    const qsizetype from = app->journal.calls.size();
    job.ProcStart();
    QStringList calls;
    for (qsizetype i = from; i < app->journal.calls.size(); ++i)
      calls << app->journal.calls[i].name;
    std::cout << "job " << typeOfWork << ": " << calls.join(' ').toStdString() << "\n\n";
  }
  void Export(int action) {
    ExportChoices x = c;
    x.action = action;
    ExportDriver driver(x);
    ASSERT_TRUE(driver.cmdExecute(nullptr)) << action;
    RunJob(ProcessJob::CreateUpdateMCAD, &driver);
  }
  CaProductDocument* ActiveProduct() {
    auto* doc = dynamic_cast<CaProductDocument*>(app->Add("Product"));
    doc->product->parameters->CreateString("ECAD_FILE_NAME", "x.PcbDoc");
    return doc;
  }
  CaDrawingDocument* ActiveDrawing() const { return dynamic_cast<CaDrawingDocument*>(app->active); }
  ExportChoices c;
  RecordingStatusLabel lbl1, lbl2;
  RecordingProgressBar bar;
};

TEST_F(CaExportRoad, ActionsOnTheActiveProductAndTheDrawing) {
  // Add to the active product, with its assembly drawing and the notes of both sides.
  CaProductDocument* product = ActiveProduct();
  c.drawAsseOn = true;
  Export(4);
  ASSERT_EQ(product->product->children.size(), 2);
  CaDrawingDocument* drawing = ActiveDrawing();
  ASSERT_NE(drawing, nullptr);
  const QVector<CaDrawingView*>& views = drawing->sheets[0]->views->items;
  ASSERT_EQ(views.size(), 3);
  EXPECT_EQ(views[0]->document, product);
  ASSERT_EQ(views[0]->texts->items.size(), 1);
  EXPECT_EQ(views[0]->texts->items[0]->text, "R1");
  ASSERT_EQ(views[2]->texts->items.size(), 1);
  EXPECT_EQ(views[2]->texts->items[0]->text, "R2");

  // Replace in the active product: each component once, at its new place.
  Board().CompsTop[0]->Pad1X = 12;
  product->Activate();
  c.drawAsseOn = false;
  Export(3);
  ASSERT_EQ(product->product->children.size(), 2);
  EXPECT_DOUBLE_EQ(Instance("R1")->position[9], 12);

  // Notes on the selected view of the active drawing.
  drawing->Activate();
  drawing->selection->items = {views[1]};
  c.attrFromLayerChecked = true;
  c.attrFromLayerIndex = 0;
  c.attr2DOnlyIndex = 1;
  c.gridOn = {};
  Export(5);
  ASSERT_EQ(views[1]->texts->items.size(), 1);
  EXPECT_EQ(views[1]->texts->items[0]->text, "10k");
  EXPECT_TRUE(ShownMessages().filter("Готово!").size() == 3)
      << ShownMessages().join('|').toStdString();
}

TEST_F(CaExportRoad, BothComparisonsRunOnTheProduct) {
  CaProductDocument* product = ActiveProduct();
  AssemblyArgs add;
  add.dPlateThick_mm = 1.5;
  add.bCompsOnlyAdd = true;
  link.CreateUpdateAssembly(add);
  Library().McadSelected = {false, true, false};
  Instance("R1")->position[9] = 11;
  std::vector<int> written;
  InstallAltiumMoveWriter([&](int count, ProgressBarSink*, int, StatusSink*, StatusSink*) {
    written.push_back(count);
  });
  Doubles().messages->answers = {MsgAnswer::Yes};
  RunJob(ProcessJob::ModifyECAD);
  InstallAltiumMoveWriter({});
  EXPECT_EQ(written, std::vector<int>{1});
  EXPECT_TRUE(Board().CompsTop[0]->ModelDisplacement);
  EXPECT_DOUBLE_EQ(Board().CompsTop[0]->MoveX, 1);

  product->Activate();
  RunJob(ProcessJob::ModifyMCAD);
  EXPECT_DOUBLE_EQ(Instance("R1")->position[9], 10);
  EXPECT_TRUE(ShownMessages().contains("Переразмещено компонентов сборки — 1"))
      << ShownMessages().join('|').toStdString();
}

// Every call of an add to the active product with its assembly drawing and notes, and of a
// replace, given as nothing and failing in turn, once and for good: no crash, each job ends with
// its closing message, and instances, views and notes not made were told, by a job that ended
// with errors.
TEST_F(CaExportRoad, NoCallGivingNothingEndsTheProgram) {
  c.drawAsseOn = true;
  CaProductDocument* product = nullptr;
  NothingSweep sweep;
  sweep.failing = true;
  sweep.jobs = true;
  sweep.prepare = [&] {
    Doubles().messages->shown.clear();
    product = ActiveProduct();
  };
  sweep.act = [&] {
    Export(4);
    // The user brings the product to the front in CATIA, not the program through automation.
    app->active = product;
    Export(3);
  };
  sweep.after = [&](const QString&) {
    EXPECT_EQ(JobsEnded(ShownMessages()), 2) << ShownMessages().join('|').toStdString();
  };
  sweep.work = [&] {
    QStringList made;
    for (const CaProduct* child : product->product->children)
      made << "instance " + QFileInfo(child->file).fileName();
    if (const auto* drawing = ActiveDrawing())
      for (const CaSheet* s : drawing->sheets)
        for (const CaDrawingView* v : s->views->items) {
          made << "view";
          for (const auto* t : v->texts->items) made << "note " + t->text;
        }
    return made;
  };
  const QStringList calls = SweepCallsGivingNothing(*app, sweep);
  std::cout << "add and replace: " << calls.size() << " operations, " << sweep.runs << " runs\n";
  for (const char* call : {"Products", "Documents"}) EXPECT_TRUE(calls.contains(call)) << call;
}

}  // namespace

// The road of an export: the execute command checks and connects, the job window runs the
// driver on the recording link and ends the job. The call log of every action is printed
// (ctest -V -R ExportRoad).

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <iostream>

#include "common/nothing_sweep.h"
#include "common/sketch_entities.h"
#include "library/library_scan.h"
#include "mcad/export_fixture.h"
#include "mcad/export_road_host.h"
#include "mcad/inventor/ai_link.h"
#include "mcad/job_runner.h"
#include "platform/inventor/ai_standin.h"
#include "shell/messages.h"

namespace {

using ExportRoad = ExportTest;

TEST_F(ExportRoad, EveryActionFromTheExecuteCommandThroughTheJobWindow) {
  GridOn({0, 1, 3, 5, 6, 15, 16, 17, 18});
  c.drawPlateOn = true;
  c.drawAsseOn = true;
  c.attr3DExecOn = true;
  c.attrFromLayerChecked = true;
  Settings().ElemExtrudePlace[5] = QStringLiteral("1");
  const QStringList expected[] = {
      {"IsOpen", "CreateMonolith", "CreateDrawingViews", "CreateDrawingViews", "AttrToDrawView",
       "AttrToDrawView"},
      {"IsOpen", "CreateMonolith", "CreateDrawingViews", "CreateDrawingViews", "AttrToDrawView",
       "AttrToDrawView"},
      {"IsOpen", "CreatePlate", "CreateUpdateAssembly", "CreateDrawingViews", "CreateDrawingViews",
       "AttrToDrawView", "AttrToDrawView"},
      {"IsOpen", "CreateUpdateAssembly", "CreateDrawingViews", "CreateDrawingViews",
       "AttrToDrawView", "AttrToDrawView"},
      {"IsOpen", "CreateUpdateAssembly", "CreateDrawingViews", "CreateDrawingViews",
       "AttrToDrawView", "AttrToDrawView"},
      {"IsOpen", "AttrToDrawView"},
      {"IsOpen", "CreateDrawingViews", "CreateDrawingViews", "AttrToDrawView", "AttrToDrawView",
       "InsertMountingViews"},
  };
  for (int action = 0; action <= 6; ++action) {
    ExportChoices x = c;
    x.action = action;
    // The dialog turns the element rows off for the two drawing-only actions.
    if (action >= 5) x.gridOn = {};
    x.createMVOn = action == 6;
    RecordingMcadLink& link = Link();
    link.log.clear();
    ExportDriver driver(x);
    ASSERT_TRUE(driver.cmdExecute(nullptr)) << action;
    ExportRoadHost host(&driver);
    ProcessJob job(host, host, {&lbl1, &lbl2, nullptr, nullptr});
    job.Load();
    job.TypeOfWork = ProcessJob::CreateUpdateMCAD;
    job.ProcStart();
    EXPECT_EQ(link.Members(), expected[action]) << action;
    EXPECT_EQ(host.unloaded, 1);
    std::cout << "action " << action << ":\n" << link.LogText().toStdString() << "\n\n";
  }
  EXPECT_EQ(Messages().shown.size(), 7);
  for (const RecordedMessage& m : Messages().shown)
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("\r\nГотово!")));
}

// The same road on the Inventor link and the stand-in Inventor: the board part, the new assembly,
// its updates, the drawings and their notes, the mounting views, the read-back and the move land
// in Inventor's documents; the monolith is not built yet and leaves nothing.
class InventorRoad : public ExportTest {
 protected:
  class RoadAI : public cls_AI {
   public:
    using cls_AI::oPlateDoc;
  };
  void SetUp() override {
    ExportTest::SetUp();
    classes = std::make_shared<AiStandInClasses>(dir.path());
    InstallInventorClasses(classes, classes);
    app = classes->Start();
    InstallMcadLinks([this](int i) -> IMcadLink* {
      return i == kMcadInventor ? static_cast<IMcadLink*>(&ai) : &Link(i);
    });
    QDir(dir.path()).mkpath("lib");
    Library().SetMcadMasks(QStringLiteral("0"));
    Library().McadSelected = {true, false, false};
    Library().McadOutputFolder = dir.path();
    Settings().LibriaryPath2 = dir.filePath("lib");
    Load().EcadFileName = QStringLiteral("board.pcb");
    Load().SourceAD = true;
    Elements().ElemThickness[2][0] = QStringLiteral("0,15");
    Board().CompsTop = {Comp(QStringLiteral("R1"), QStringLiteral("DIP14"))};
    Board().CompsBot = {Comp(QStringLiteral("C7"), QStringLiteral("SO14"))};
    Board().CompsTop[0]->Pad1X = 10;
    Board().BoardLAC = {Line(0, 0, 40, 0), Line(40, 0, 40, 30), Line(40, 30, 0, 30),
                        Line(0, 30, 0, 0)};
    for (const char* model : {"DIP14.ipt", "SO14.ipt"}) {
      Saved(AiValue::kPartDocument, QStringLiteral("lib/") + model)->Close(true);
      AddModelFileMatch(Library().Models, dir.filePath("lib"), model);
    }
    AiDocument* drawing = static_cast<AiDocument*>(app->Add(AiValue::kDrawingDocument, {}, true));
    drawing->sheets[0].views << MakeAiView("base", dir.filePath("lib/DIP14.ipt"), 1, {5, 5});
    drawing->SetFullFileName(dir.filePath("lib/DIP14.idw"));
    drawing->Save();
    drawing->Close(true);
    c.mcad = kMcadInventor;
    c.tmplPart.clear();
    c.tmplAsse.clear();
    GridOn({0, 15, 16});
    Load().ElemChecked[0] = Load().ElemChecked[15] = Load().ElemChecked[16] = true;
  }
  void TearDown() override {
    StandInLifetime::End();
    ExportTest::TearDown();
  }
  AiDocument* Saved(int type, const QString& name) {
    auto* doc = static_cast<AiDocument*>(app->Add(type, QString(), true));
    doc->SetFullFileName(dir.filePath(name));
    doc->Save();
    return doc;
  }
  // The export of an action through the execute command and the job window.
  void Run(int action) {
    ExportChoices x = c;
    x.action = action;
    if (action >= 5) x.gridOn = {};
    x.createMVOn = action == 6;
    x.onActiveSheet = true;
    ExportDriver driver(x);
    ASSERT_TRUE(driver.cmdExecute(nullptr)) << action << MessageTexts().join('|').toStdString();
    Job(ProcessJob::CreateUpdateMCAD, driver);
  }
  void Job(int type, ExportDriver& driver) {
    ExportRoadHost host(&driver);
    ProcessJob job(host, host, {&lbl1, &lbl2, nullptr, nullptr});
    job.Load();
    job.TypeOfWork = type;
    job.ProcStart();
  }
  AiDocument* ActiveAssembly() const {
    AiDocument* a = app->active();
    return a && a->type() == AiValue::kAssemblyDocument ? a : nullptr;
  }

  QTemporaryDir dir;
  std::shared_ptr<AiStandInClasses> classes;
  AiApplication* app = nullptr;
  RoadAI ai;
};

TEST_F(InventorRoad, EveryActionAndBothComparisonsOnTheStandIn) {
  // A new assembly starts with the board part: its save dialog left without a name stops the
  // job before any assembly is made.
  Run(2);
  EXPECT_EQ(ActiveAssembly(), nullptr);
  EXPECT_TRUE(Messages().shown.back().text.contains("Остановлено пользователем."));

  // Named: the board part, the assembly of the board part and both components, saved beside it
  // under the board file's name, and the two drawings with their notes.
  Doubles().dialogs->files = {dir.filePath("board.ipt")};
  c.drawPlateOn = c.drawAsseOn = true;
  c.drawPlateScale = c.drawAsseScale = QStringLiteral("1 : 1");
  Run(2);
  c.drawPlateOn = c.drawAsseOn = false;
  EXPECT_TRUE(MessageTexts().constLast().contains("Готово!"))
      << MessageTexts().join('|').toStdString();
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("board.ipt")));
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("board.iam")));
  AiDocument* assembly = nullptr;
  QVector<AiDocument*> drawings;
  for (AiDocument* d : app->OpenDocuments()) {
    if (d->type() == AiValue::kAssemblyDocument && d->path() == dir.filePath("board.iam"))
      assembly = d;
    if (d->type() == AiValue::kDrawingDocument) drawings << d;
  }
  ASSERT_NE(assembly, nullptr);
  ASSERT_EQ(assembly->occurrences.size(), 3);
  EXPECT_EQ(QFileInfo(assembly->occurrences[0].file).fileName(), "board.ipt");
  ASSERT_EQ(drawings.size(), 2);
  EXPECT_EQ(drawings[0]->sheets[0].views.size(), 3);
  // The assembly drawing: R1 noted on the top view, C7 on the bottom one.
  const QVector<AiDrawingView>& views = drawings[1]->sheets[0].views;
  ASSERT_EQ(views.size(), 3);
  ASSERT_EQ(views[0].sketches.size(), 1);
  ASSERT_EQ(views[2].sketches.size(), 1);
  EXPECT_EQ(views[0].sketches[0].textBoxes.value(0).text, "R1");
  EXPECT_EQ(views[2].sketches[0].textBoxes.value(0).text, "C7");
  // The updates work on the assembly the user has active.
  assembly->Activate();

  Run(4);  // added once more
  EXPECT_EQ(assembly->occurrences.size(), 5) << MessageTexts().join("|").toStdString();
  Run(3);  // both replaced: the four go, two come
  EXPECT_EQ(assembly->occurrences.size(), 3);

  // The comparison: R1 moved by 5 mm in Inventor; the write-back is declined.
  for (AiOccurrence& o : assembly->occurrences)
    if (o.attributes->ValueOf("TOLMEN", "RefDes") == "R1") o.matrix[3] += 0.5;
  ExportDriver none(c);
  Messages().answers = {MsgAnswer::No};
  Job(ProcessJob::ModifyECAD, none);
  EXPECT_TRUE(Board().CompsTop[0]->ModelDisplacement);
  EXPECT_NEAR(Board().CompsTop[0]->MoveX, 5, 1e-9);
  EXPECT_FALSE(Board().CompsBot[0]->ModelDisplacement);
  // The move puts it back.
  Job(ProcessJob::ModifyMCAD, none);
  EXPECT_TRUE(MessageTexts().contains("Переразмещено компонентов сборки — 1"));
  for (const AiOccurrence& o : assembly->occurrences)
    if (o.attributes->ValueOf("TOLMEN", "RefDes") == "R1") {
      EXPECT_NEAR(o.matrix[3], 1.0, 1e-12);
    }

  // Mounting views into the active drawing: DIP14 has its drawing, SO14 is listed.
  AiDocument* target = static_cast<AiDocument*>(app->Add(AiValue::kDrawingDocument, {}, true));
  Run(6);
  ASSERT_EQ(target->sheets[0].views.size(), 1);
  EXPECT_EQ(target->sheets[0].views[0].sketches.value(0).name, "Установка R1");
  bool listed = false;
  for (const QString& t : MessageTexts()) listed = listed || t.contains("SO14 ()");
  EXPECT_TRUE(listed);

  // Notes on the selected view: the Top components' designators in a sketch of their own.
  target->selectedViews = {target->sheets[0].views[0].id};
  c.attrFromLayerChecked = true;
  c.attrFromLayerIndex = 0;
  Run(5);
  ASSERT_EQ(target->sheets[0].views[0].sketches.size(), 2);
  EXPECT_EQ(target->sheets[0].views[0].sketches[1].textBoxes.value(0).text, "R1");
  // And deleted again: the designators come from the clipboard, the sketch is the selected one.
  c.attrFromLayerChecked = false;
  c.refDesDelChecked = true;
  Doubles().clipboard->text = QStringLiteral("R1");
  target->selectedViews.clear();
  target->selectedSketches = {{target->sheets[0].views[0].id, 1}};
  Run(5);
  EXPECT_TRUE(target->sheets[0].views[0].sketches[1].textBoxes.isEmpty());
  EXPECT_EQ(target->sheets[0].views[0].sketches[0].textBoxes.value(0).text, "Установка R1");
  EXPECT_TRUE(MessageTexts().constLast().contains("Готово!"));
  // A list with an entry that cannot be read: the rest is deleted, the entry named, and the job
  // ends with errors, for the note it may have meant is still there.
  target->selectedSketches.clear();
  target->selectedViews = {target->sheets[0].views[0].id};
  c.attrFromLayerChecked = true;
  c.refDesDelChecked = false;
  Run(5);
  ASSERT_EQ(target->sheets[0].views[0].sketches.size(), 3);
  ASSERT_EQ(target->sheets[0].views[0].sketches[2].textBoxes.value(0).text, "R1");
  c.attrFromLayerChecked = false;
  c.refDesDelChecked = true;
  Doubles().clipboard->text = QStringLiteral("R1, R7-R");
  target->selectedViews.clear();
  target->selectedSketches = {{target->sheets[0].views[0].id, 2}};
  Messages().shown.clear();
  Run(5);
  EXPECT_TRUE(target->sheets[0].views[0].sketches[2].textBoxes.isEmpty());
  ASSERT_EQ(MessageTexts().size(), 2) << MessageTexts().join('|').toStdString();
  EXPECT_EQ(MessageTexts()[0], "Не прочитаны записи списка — 1\r\n\r\nR7-R");
  EXPECT_TRUE(MessageTexts()[1].contains(kEndedWithErrors)) << MessageTexts()[1].toStdString();

  // The one-part model: a part of its own with its plane frame and the base, then grown once
  // more into that part, the active one; the assembly stays as it was. The two components have
  // no outline of their own, so each run says their bodies could not be drawn and ends with
  // errors.
  const qsizetype done = MessageTexts().filter("Готово!").size();
  const qsizetype ended = MessageTexts().filter(kEndedWithErrors).size();
  Doubles().dialogs->files = {dir.filePath("monolith.ipt")};
  Run(0);
  AiDocument* monolith = app->Holder(dir.filePath("monolith.ipt"));
  ASSERT_NE(monolith, nullptr);
  EXPECT_TRUE(monolith->FindPlane("Top КПК"));
  const qsizetype grown = monolith->extrusions.size();
  EXPECT_GT(grown, 0);
  Run(1);
  EXPECT_EQ(app->active(), monolith);
  EXPECT_GT(monolith->extrusions.size(), grown);
  EXPECT_EQ(MessageTexts().filter("Готово!").size(), done)
      << MessageTexts().join('|').toStdString();
  EXPECT_EQ(MessageTexts().filter(kEndedWithErrors).size(), ended + 2);
  EXPECT_EQ(MessageTexts().filter("DrawSimpleOutline:\r\rПрямоугольник без площади").size(), 4);
  EXPECT_EQ(assembly->occurrences.size(), 3);
  for (const QString& t : MessageTexts()) std::cout << t.toStdString() << "\n";
}

// Every call of a new assembly with its drawings and notes, and of mounting views into a new
// drawing, given as nothing and failing in turn, once and for good: no crash, each job ends with
// its closing message, and what a job did not make (a file, an occurrence, a view, a note) was
// told, and its job ended with errors.
TEST_F(InventorRoad, NoCallGivingNothingEndsTheProgram) {
  c.drawPlateOn = c.drawAsseOn = true;
  c.drawPlateScale = c.drawAsseScale = QStringLiteral("1 : 1");
  NothingSweep sweep;
  sweep.failing = true;
  sweep.jobs = true;
  sweep.prepare = [&] {
    for (AiDocument* d : app->OpenDocuments()) d->Close(true);
    Messages().shown.clear();
    Doubles().dialogs->files = {dir.filePath("board.ipt")};
  };
  sweep.act = [&] {
    Run(2);
    // Mounting views into the drawing the new one of the assembly left active.
    Run(6);
  };
  sweep.after = [&](const QString&) {
    EXPECT_GE(JobsEnded(MessageTexts()), 1) << MessageTexts().join('|').toStdString();
  };
  sweep.work = [&] {
    QStringList made;
    for (const QString& f : QDir(dir.path()).entryList(QDir::Files)) made << "file " + f;
    for (AiDocument* d : app->OpenDocuments()) {
      for (const AiOccurrence& o : d->occurrences)
        made << "occurrence " + QFileInfo(o.file).fileName();
      for (const AiSheet& s : d->sheets)
        for (const AiDrawingView& v : s.views) {
          made << "view " + QFileInfo(v.model).fileName();
          for (const AiViewSketch& k : v.sketches)
            for (const AiViewTextBox& b : k.textBoxes) made << "note " + b.text;
        }
    }
    return made;
  };
  const QStringList calls = SweepCallsGivingNothing(*app, sweep);
  std::cout << sweep.runs << " runs over " << calls.size() << " calls\n";
  for (const char* call : {"Sheets.Item", "Document.ComponentDefinition"})
    EXPECT_TRUE(calls.contains(call)) << call;
}

}  // namespace

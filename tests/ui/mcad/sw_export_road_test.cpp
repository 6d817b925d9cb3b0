// The export road on SolidWorks: the demo board through the export driver and the job window on
// the stand-in SolidWorks, action "Создать новую сборку" with the board and assembly drawings, the
// notes and the mounting views; the files and the stand-in's state, and a picture of the assembly.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>

#include "common/sw_box_part.h"
#include "common/test_support.h"
#include "ecad/altium/ad_test_support.h"
#include "library/library_scan.h"
#include "library/model_library.h"
#include "mcad/export_driver.h"
#include "mcad/export_road_host.h"
#include "mcad/job_runner.h"
#include "mcad/solidworks/sw_link.h"
#include "platform/qt/cad_top_view.h"
#include "platform/solidworks/sw_standin.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/settings.h"
#include "shell/sinks.h"
#include "sw_picture_fixture.h"

namespace {

using SwExportRoad = SwPictureTest;

TEST_F(SwExportRoad, DemoBoardToANewAssemblyWithDrawingsNotesAndMountingViews) {
  FreshLoadState();
  ReadFixture(QStringLiteral(VELMORA_EXAMPLES) + QStringLiteral("/demo_board.PcbDoc"));
  BoardModel& b = Board();
  ASSERT_FALSE(b.CompsTop.empty());
  Load().EcadFileName = QStringLiteral("demo_board.PcbDoc");
  Load().ElemChecked[Elem::CompsTop] = Load().ElemChecked[Elem::CompsBot] = true;

  const QString out = dir.filePath(QStringLiteral("out"));
  const QString lib = dir.filePath(QStringLiteral("lib"));
  QDir().mkpath(out);
  QDir().mkpath(lib);
  SwApplication* app = cls->Start();
  cls_SW link;
  InstallMcadLinks([&](int i) -> IMcadLink* { return i == kMcadSolidWorks ? &link : nullptr; });

  // The library has a model for every type but the last, and one mounting-view drawing.
  Library().SetMcadMasks(QStringLiteral("2"));
  Library().McadSelected = {false, false, true};
  Settings().LibriaryPath2 = lib;
  Settings().ModelFindBy = {false, true, false, false};
  QStringList types;
  QVector<ComponentPtr> firsts;
  for (const ComponentArray* side : {&b.CompsTop, &b.CompsBot})
    for (const ComponentPtr& c : *side)
      if (c && c->Checked && !c->CompType.isEmpty() && !types.contains(c->CompType)) {
        types << c->CompType;
        firsts << c;
      }
  for (int i = 0; i + 1 < firsts.size(); ++i) {
    SaveComponentBoxModel(app, *firsts[i], lib + "/" + types[i] + ".sldprt");
    AddModelFileMatch(Library().Models, lib, types[i] + ".sldprt");
  }
  ASSERT_GE(types.size(), 2);
  {
    auto* d = static_cast<SwDocument*>(app->NewDrawing2(13, QString(), 12, 0.08, 0.08));
    ASSERT_TRUE(
        d->AddModelView(lib + "/" + types[0] + ".sldprt", "*Снизу", QPointF(0.02, 0.02), 1));
    ASSERT_EQ(d->SaveAs3(lib + "/" + types[0] + ".slddrw", 0, 0), 0);
    app->Close(d);
  }

  const ExportChoices c = NewAssemblyWithDrawings(kMcadSolidWorks);
  Doubles().dialogs->files = {out + "/demo_board.sldprt"};
  ExportDriver driver(c);
  ASSERT_TRUE(driver.cmdExecute(nullptr));
  RecordingStatusLabel lbl1, lbl2;
  RecordingProgressBar bar;
  ExportRoadHost host(&driver);
  ProcessJob job(host, host, {&lbl1, &lbl2, &bar, nullptr});
  job.Load();
  job.TypeOfWork = ProcessJob::CreateUpdateMCAD;
  job.ProcStart();

  EXPECT_EQ(ShownMessages().filter("Готово!").size(), 1) << ShownMessages().join('|').toStdString();
  EXPECT_TRUE(QFileInfo::exists(out + "/demo_board.sldprt"));
  SwDocument* assembly = nullptr;
  QVector<SwDocument*> drawings;
  for (SwDocument* d : app->Documents()) {
    if (d->GetType() == SwDocType::Assembly && !d->path().isEmpty()) assembly = d;
    if (d->GetType() == SwDocType::Drawing) drawings << d;
  }
  ASSERT_TRUE(assembly);
  EXPECT_TRUE(QFileInfo::exists(assembly->path()));
  EXPECT_EQ(QFileInfo(assembly->path()).absolutePath(), QFileInfo(out).absoluteFilePath());
  int checked = 0;
  for (const ComponentArray* side : {&b.CompsTop, &b.CompsBot})
    for (const ComponentPtr& c : *side)
      if (c && c->Checked) ++checked;
  // The board part and every checked component, the one without a library model made for it.
  EXPECT_EQ(assembly->components.size(), 1 + checked);
  ASSERT_EQ(drawings.size(), 2);
  EXPECT_EQ(drawings[0]->sheets[0].views.size(), 3);
  const SwSheet& sheet = drawings[1]->sheets[0];
  ASSERT_EQ(sheet.views.size(), 4) << "three views and one mounting view";
  EXPECT_EQ(sheet.views[0].model, assembly->path());
  EXPECT_TRUE(sheet.views[3].name.endsWith("\"Установка " + types[0] + "\""));
  EXPECT_FALSE(sheet.notes.isEmpty());
  EXPECT_TRUE(drawings[1]->IsUnsaved());

  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  const QString png = QStringLiteral(VELMORA_SCREENSHOTS "/solidworks_export_road_assembly.png");
  EXPECT_TRUE(WriteTopViewPng(assembly->TopView(), png, QSize(1000, 700)));
  std::printf("Picture of the exported assembly: %s\n", qPrintable(png));
}

}  // namespace

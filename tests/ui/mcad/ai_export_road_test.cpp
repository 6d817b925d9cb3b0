// The export road on Autodesk Inventor: a copy of the demo board through the export driver and
// the job window on the stand-in Inventor with the examples' Inventor library, action "Создать
// новую сборку" with the board and assembly drawings, the notes and the mounting views. The board
// part is saved beside the board; the assembly, the ComponentsPCB folder and, at the program's
// end, the drawings appear there too. A picture of the assembly is written.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "common/test_support.h"
#include "ecad/altium/ad_test_support.h"
#include "library/library_scan.h"
#include "library/model_library.h"
#include "mcad/export_driver.h"
#include "mcad/export_road_host.h"
#include "mcad/inventor/ai_link.h"
#include "mcad/job_runner.h"
#include "platform/inventor/ai_standin.h"
#include "platform/qt/cad_top_view.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/settings.h"
#include "shell/sinks.h"

namespace {

// The settings and the library as the other tests expect them, however the test ends.
struct SharedValuesBack {
  ~SharedValuesBack() {
    InstallMcadLinks({});
    StandInLifetime::End();
    InstallInventorClasses(nullptr, nullptr);
    Settings().reset();
    Library().ResetValues();
    Elements().reset();
  }
};

TEST(AiExportRoad, DemoBoardToANewAssemblyWithDrawingsNotesAndMountingViews) {
  QTemporaryDir dir;
  const SharedValuesBack back;
  const QString boardDir = dir.filePath(QStringLiteral("board"));
  QDir().mkpath(boardDir);
  const QString boardFile = boardDir + QStringLiteral("/demo_board.PcbDoc");
  ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_EXAMPLES "/demo_board.PcbDoc"), boardFile));
  FreshLoadState();
  ReadFixture(boardFile);
  BoardModel& b = Board();
  ASSERT_FALSE(b.CompsTop.empty());
  Load().EcadFileName = QStringLiteral("demo_board.PcbDoc");
  Load().ElemChecked[Elem::CompsTop] = Load().ElemChecked[Elem::CompsBot] = true;
  // The layer thicknesses as the main window's load gives them.
  ThicknessTable& thickness = Elements().ElemThickness;
  for (int i = 0; i < kElementCount; ++i) {
    if (i == Elem::CompsTop || i == Elem::CompsBot) continue;
    thickness[1][size_t(i)] = Settings().ElemThicknessDefault[size_t(i)];
    FillThicknessUnitsRow(thickness, i);
  }

  auto classes = std::make_shared<AiStandInClasses>(dir.filePath(QStringLiteral("data")));
  InstallInventorClasses(classes, classes);
  cls_AI link;
  InstallMcadLinks([&](int i) -> IMcadLink* { return i == kMcadInventor ? &link : nullptr; });

  // The examples' Inventor library: its parts and its mounting-view drawings.
  const QString lib = QStringLiteral(VELMORA_EXAMPLES "/inventor_library");
  Library().SetMcadMasks(QStringLiteral("0"));
  Library().McadSelected = {true, false, false};
  Settings().LibriaryPath0 = lib;
  Settings().LibriaryPath2 = lib + QStringLiteral("/drawings");
  Settings().ModelFindBy = {false, true, false, false};
  const ModelLibrary& l = Library();
  ListFile(lib, Library().Models, l.ModelAsmMask, l.ModelPartMask, l.ModelAsmExt, l.ModelPartExt);
  ASSERT_EQ(Library().Models.size(), 4u);

  const ExportChoices c = NewAssemblyWithDrawings(kMcadInventor);
  // The board part is saved beside the board.
  Doubles().dialogs->files = {boardDir + QStringLiteral("/demo_board.ipt")};
  ExportDriver driver(c);
  ASSERT_TRUE(driver.cmdExecute(nullptr)) << ShownMessages().join('|').toStdString();
  AiApplication* app = classes->running();
  ASSERT_TRUE(app);
  RecordingStatusLabel lbl1, lbl2;
  RecordingProgressBar bar;
  ExportRoadHost host(&driver);
  ProcessJob job(host, host, {&lbl1, &lbl2, &bar, nullptr});
  job.Load();
  job.TypeOfWork = ProcessJob::CreateUpdateMCAD;
  job.ProcStart();

  // The only message besides the end: the kinds without a mounting-view drawing.
  const QStringList shown = ShownMessages();
  ASSERT_EQ(shown.size(), 2) << shown.join('|').toStdString();
  EXPECT_TRUE(shown[0].startsWith("Не найдены чертежи с видами следующих компонентов"));
  EXPECT_TRUE(shown[1].contains("Готово!"));
  // The part, the assembly named after the board file and the folder of the model made for the
  // type the library lacks, all beside the board.
  EXPECT_TRUE(QFileInfo::exists(boardDir + QStringLiteral("/demo_board.ipt")));
  const QString assemblyPath = boardDir + QStringLiteral("/demo_boardDoc.iam");
  EXPECT_TRUE(QFileInfo::exists(assemblyPath));
  const QDir components(boardDir + QStringLiteral("/ComponentsPCB"));
  EXPECT_TRUE(components.exists());
  EXPECT_FALSE(components.entryList({QStringLiteral("*.ipt")}, QDir::Files).isEmpty());

  AiDocument* assembly = nullptr;
  QVector<AiDocument*> drawings;
  for (AiDocument* d : app->OpenDocuments()) {
    if (d->type() == AiValue::kAssemblyDocument && d->path() == assemblyPath) assembly = d;
    if (d->type() == AiValue::kDrawingDocument) drawings << d;
  }
  ASSERT_TRUE(assembly);
  int checked = 0;
  for (const ComponentArray* side : {&b.CompsTop, &b.CompsBot})
    for (const ComponentPtr& comp : *side)
      if (comp && comp->Checked) ++checked;
  // The board part first, then every checked component.
  ASSERT_EQ(assembly->occurrences.size(), 1 + checked);
  EXPECT_EQ(QFileInfo(assembly->occurrences[0].file).fileName(), "demo_board.ipt");
  ASSERT_EQ(drawings.size(), 2);
  EXPECT_EQ(drawings[0]->sheets[0].views.size(), 3);
  const AiSheet& sheet = drawings[1]->sheets[0];
  // Three views of the assembly, the notes on the top and bottom ones, and the mounting views
  // of the two kinds the library has drawings for.
  ASSERT_GE(sheet.views.size(), 5);
  EXPECT_FALSE(sheet.views[0].sketches.isEmpty());
  EXPECT_FALSE(sheet.views[2].sketches.isEmpty());
  QStringList notes;
  for (int v = 3; v < sheet.views.size(); ++v)
    for (const AiViewSketch& s : sheet.views[v].sketches) notes << s.name;
  EXPECT_EQ(notes.filter("Установка ").size(), 2) << notes.join('|').toStdString();
  EXPECT_TRUE(drawings[0]->IsUnsaved());
  EXPECT_TRUE(drawings[1]->IsUnsaved());

  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  const QString png = QStringLiteral(VELMORA_SCREENSHOTS "/inventor_export_road_assembly.png");
  EXPECT_TRUE(WriteTopViewPng(assembly->TopView(), png, QSize(1000, 700)));
  std::printf("Picture of the exported assembly: %s\n", qPrintable(png));

  // At the program's end the two drawings are written beside the model of their first view.
  InstallMcadLinks({});
  StandInLifetime::End();
  InstallInventorClasses(nullptr, nullptr);
  const QStringList written =
      QDir(boardDir).entryList({QStringLiteral("*.idw")}, QDir::Files, QDir::Name);
  EXPECT_EQ(written.size(), 2) << written.join('|').toStdString();
  for (const QString& f : QDir(boardDir).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
    std::printf("beside the board: %s\n", qPrintable(f));
}

}  // namespace

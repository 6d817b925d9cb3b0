// The demo board exported to CATIA as a user does it: "Создать новую сборку" with the board and
// assembly drawings and the notes, through the export driver and the job window on the program's
// CATIA link and the stand-in CATIA; the board part saved as demo_board.CATPart beside a scratch
// copy of the board. The product, the made models and, at the program's end, the drawings appear
// beside it. The files and the product's instances are printed (ctest -V -R CaDemoExport).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "common/test_support.h"
#include "ecad/altium/ad_test_support.h"
#include "library/model_library.h"
#include "mcad/catia/ca_link.h"
#include "mcad/export_driver.h"
#include "mcad/export_road_host.h"
#include "mcad/job_runner.h"
#include "platform/catia/ca_standin.h"
#include "shell/elements.h"
#include "shell/messages.h"
#include "shell/settings.h"

namespace {

// A scratch copy of the demo board read into the program, the stand-in CATIA started in its
// folder and the program's CATIA link the one the export takes.
class CaDemoExport : public ::testing::Test {
 protected:
  void LoadDemoBoard() {
    const QString board = dir.filePath(QStringLiteral("demo_board.PcbDoc"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_EXAMPLES "/demo_board.PcbDoc"), board));
    FreshLoadState();
    ReadFixture(board);
    Load().EcadFileName = QStringLiteral("demo_board.PcbDoc");
    FillingArrays();
    FillLayerBodyNames();
    Elements().ElemThickness[1][0] = QStringLiteral("1.5");
    for (QString& place : Settings().ElemExtrudePlace) place = QStringLiteral("0");
    Library().McadSelected = {false, true, false};
  }

  void StartCatia() {
    cls = std::make_shared<CaStandInClass>(dir.path());
    InstallCatiaClass(cls);
    InstallMcadLinks([this](int i) -> IMcadLink* { return i == kMcadCatia ? &link : nullptr; });
  }

  // The export's choices shared by every run here: the board and the components of both sides
  // to CATIA, a 1,5 mm board and the notes' font.
  static ExportChoices Choices(int action) {
    ExportChoices c;
    c.mcad = kMcadCatia;
    c.action = action;
    for (int i : {0, 15, 16}) c.gridOn[size_t(i)] = true;
    c.plateThick = QStringLiteral("1,5");
    c.attrFontSize = QStringLiteral("2,5");
    c.attrPosition2D = QStringLiteral("0");
    return c;
  }

  // The export driver and the job window's job run to the end on the choices.
  static void RunExport(const ExportChoices& c) {
    ExportDriver driver(c);
    ASSERT_TRUE(driver.cmdExecute(nullptr));
    ExportRoadHost host(&driver);
    RecordingStatusLabel lbl1, lbl2;
    RecordingProgressBar bar;
    ProcessJob job(host, host, {&lbl1, &lbl2, &bar, nullptr});
    job.Load();
    job.TypeOfWork = ProcessJob::CreateUpdateMCAD;
    job.ProcStart();
  }

  QTemporaryDir dir;
  std::shared_ptr<CaStandInClass> cls;
  cls_CA link;
};

TEST_F(CaDemoExport, NewAssemblyWithDrawingsAndNotesBesideTheBoard) {
  ASSERT_NO_FATAL_FAILURE(LoadDemoBoard());
  auto& mm = Elements().ElemThickness[1];
  mm[1] = mm[2] = QStringLiteral("0.05");
  Library().SetMcadMasks(QStringLiteral("1"));
  ASSERT_FALSE(Board().CompsTop.empty());

  StartCatia();
  Doubles().dialogs->files = {dir.filePath(QStringLiteral("demo_board.CATPart"))};

  ExportChoices c = Choices(2);
  c.drawPlateOn = c.drawAsseOn = true;
  c.drawPlateScale = c.drawAsseScale = QStringLiteral("1 : 1");
  c.applyAttrIndex = 3;
  ASSERT_NO_FATAL_FAILURE(RunExport(c));
  InstallMcadLinks({});

  const QStringList shown = ShownMessages();
  ASSERT_EQ(shown.size(), 1) << shown.join('|').toStdString();
  EXPECT_TRUE(shown[0].contains(QStringLiteral("Готово!")));
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("demo_board.CATPart"))));
  const QString product = dir.filePath(QStringLiteral("demo_boardDoc.CATProduct"));
  ASSERT_TRUE(QFile::exists(product));
  const QStringList made =
      QDir(dir.filePath(QStringLiteral("ComponentsPCB"))).entryList(QDir::Files, QDir::Name);
  EXPECT_FALSE(made.isEmpty());

  CaApplication* app = cls->Running();
  auto* asm_ = dynamic_cast<CaProductDocument*>(app->OpenByPath(product));
  ASSERT_NE(asm_, nullptr);
  const int components = int(Board().CompsTop.size() + Board().CompsBot.size());
  EXPECT_EQ(asm_->product->children.size(), components + 1);
  EXPECT_EQ(asm_->product->children[0]->PartNumber(), QStringLiteral("Плата печатная"));
  std::printf("%s: %d instances\n", qPrintable(asm_->name()), int(asm_->product->children.size()));
  for (const CaProduct* p : asm_->product->children)
    std::printf("  %s  %s  at (%g, %g, %g)\n", qPrintable(p->name()), qPrintable(p->description),
                p->position[9], p->position[10], p->position[11]);
  std::printf("Made models: %s\n", qPrintable(made.join(QStringLiteral(", "))));

  // Two drawings, open and unsaved; the assembly drawing carries the notes of both sides.
  QVector<CaDrawingDocument*> drawings;
  for (CaDocument* d : app->documents)
    if (auto* drawing = dynamic_cast<CaDrawingDocument*>(d)) drawings << drawing;
  ASSERT_EQ(drawings.size(), 2);
  const QVector<CaDrawingView*>& views = drawings[1]->sheets[0]->views->items;
  ASSERT_EQ(views.size(), 3);
  EXPECT_EQ(views[0]->texts->items.size(), int(Board().CompsTop.size()));
  EXPECT_EQ(views[2]->texts->items.size(), int(Board().CompsBot.size()));

  StandInLifetime::End();
  const QStringList written =
      QDir(dir.path()).entryList({QStringLiteral("*.CATDrawing")}, QDir::Files, QDir::Name);
  EXPECT_EQ(written.size(), 2);
  std::printf("Written at the end beside the board: %s\n",
              qPrintable(written.join(QStringLiteral(", "))));
}

TEST_F(CaDemoExport, MonolithsWithTheirDrawingsAndNotes) {
  ASSERT_NO_FATAL_FAILURE(LoadDemoBoard());
  StartCatia();

  // A new monolith, and the monolith into the active part, which CATIA makes anew as well.
  for (int action : {0, 1}) {
    const QString part = dir.filePath(QStringLiteral("mono%1.CATPart").arg(action));
    Doubles().dialogs->files = {part};
    Doubles().messages->shown.clear();
    ExportChoices c = Choices(action);
    c.drawAsseOn = true;
    c.drawAsseScale = QStringLiteral("2 : 1");
    ASSERT_NO_FATAL_FAILURE(RunExport(c)) << action;
    const QStringList shown = ShownMessages();
    ASSERT_EQ(shown.size(), 1) << action << shown.join('|').toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("Готово!")));
    EXPECT_TRUE(QFile::exists(part)) << action;
    // The assembly drawing of everything in one part is the drawing of that part, with the
    // designators of each side on its first and third views.
    auto* drawing = dynamic_cast<CaDrawingDocument*>(cls->Running()->active);
    ASSERT_NE(drawing, nullptr) << action;
    const QVector<CaDrawingView*>& views = drawing->sheets[0]->views->items;
    ASSERT_EQ(views.size(), 3);
    EXPECT_EQ(views[0]->document, cls->Running()->OpenByPath(part));
    EXPECT_DOUBLE_EQ(views[0]->scale, 2);
    EXPECT_EQ(views[0]->texts->items.size(), int(Board().CompsTop.size()));
    EXPECT_EQ(views[2]->texts->items.size(), int(Board().CompsBot.size()));
  }
  InstallMcadLinks({});
  StandInLifetime::End();
}

}  // namespace

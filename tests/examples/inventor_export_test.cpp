// The demo board exported to Autodesk Inventor the way a user does it: a scratch copy of the demo
// board opened in the main window, the examples' Inventor library, the export dialog with
// "Autodesk Inventor" and "Создать новую сборку" with both drawings and their notes, the board
// part saved beside the board when asked, then "Вставить виды установки" into the assembly
// drawing; the job window runs the Inventor link on the stand-in Inventor. The part, the assembly
// and ComponentsPCB appear beside the board, the drawings when the program ends.

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "library/library_scan.h"
#include "mcad/copy_parts_link.h"
#include "mcad/inventor/ai_link.h"
#include "platform/inventor/ai_standin.h"
#include "ui/main/main_window_support.h"
#include "ui/mcad/frm_exec.h"
#include "ui/mcad/progress_jobs.h"

namespace {

class InventorExportDemoTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    classes = std::make_shared<AiStandInClasses>(tmp.path() + QStringLiteral("/data"));
    InstallInventorClasses(classes, classes);
    InstallMcadLinks([this](int i) -> IMcadLink* { return i == kMcadInventor ? &ai : nullptr; });
    CopyPartsLinks().AILink = [this]() -> ICopyPartsLink* { return &ai; };
    InstallJobWindows(std::make_unique<ProgressJobWindows>());
  }
  void TearDown() override {
    frmExec::UnloadInstance();
    StandInLifetime::End();
    MainWindowTest::TearDown();
  }

  // Opens the export dialog from the main window, lets the script set it up and executes it;
  // false when the dialog never showed. The test never waits on the dialog.
  static bool RunExport(frmMain& main, std::function<void(frmExec&)> script) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
      frmExec* d = frmExec::Instance();
      if (!d) return;
      seen = true;
      script(*d);
      d->cmdExecute->click();
      if (frmExec* left = frmExec::Instance(); left && left->isVisible()) left->cmdCancel_Click();
    });
    main.mnuFileExec_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return seen;
  }

  std::shared_ptr<AiStandInClasses> classes;
  cls_AI ai;
};

TEST_F(InventorExportDemoTest, NewAssemblyWithDrawingsAndMountingViewsBesideTheBoard) {
  const QString board = Scratch(QStringLiteral("demo_board.PcbDoc"));
  const QString folder = QFileInfo(board).absolutePath();
  ChooseAltiumFile(0, board);
  frmMain* main = Open();
  ASSERT_FALSE(Board().CompsTop.empty());
  Doubles().messages->shown.clear();

  // The examples' Inventor library: a model folder and a mounting-view folder.
  const QString lib = QStringLiteral(VELMORA_EXAMPLES "/inventor_library");
  Settings().LibriaryPath0 = lib;
  Settings().LibriaryPath2 = lib + QStringLiteral("/drawings");
  ModelLibrary& l = Library();
  l.SetMcadMasks(QStringLiteral("0"));
  ListFile(lib, l.Models, l.ModelAsmMask, l.ModelPartMask, l.ModelAsmExt, l.ModelPartExt);

  Doubles().dialogs->files = {folder + QStringLiteral("/demo_board.ipt")};
  // "Создать новую сборку" with both drawings and their notes.
  ASSERT_TRUE(RunExport(*main, [](frmExec& d) {
    d.optMCAD[kMcadInventor]->setChecked(true);
    d.optAct[2]->setChecked(true);
    for (int i : {0, 15, 16}) d.chkElemExec[size_t(i)]->setChecked(true);
    d.chkCreateDrawPlate->setChecked(true);
    d.chkCreateDrawAsse->setChecked(true);
  }));
  QStringList shown = ShownMessages();
  ASSERT_EQ(shown.size(), 1) << shown.join('|').toStdString();
  EXPECT_TRUE(shown[0].contains(QStringLiteral("Готово!")));
  EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/demo_board.ipt")));
  EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/demo_boardDoc.iam")));
  EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/ComponentsPCB")).isDir());
  EXPECT_TRUE(main->isVisible());

  // "Вставить виды установки" into the assembly drawing, the active one: the kinds the library
  // has drawings for get their views, the others are listed.
  ASSERT_TRUE(RunExport(*main, [](frmExec& d) {
    d.optAct[6]->setChecked(true);
    d.chkCreateDrawPlate->setChecked(false);
    d.chkCreateDrawAsse->setChecked(false);
    d.chkCreateMV->setChecked(true);
    d.optOnActSheet->setChecked(true);
  }));
  shown = ShownMessages();
  ASSERT_EQ(shown.size(), 3) << shown.join('|').toStdString();
  EXPECT_TRUE(shown[1].startsWith(QStringLiteral("Не найдены чертежи с видами")));
  EXPECT_TRUE(shown[2].contains(QStringLiteral("Готово!")));
  AiApplication* inventor = classes->running();
  ASSERT_TRUE(inventor);
  const AiDocument* drawing = inventor->active();
  ASSERT_TRUE(drawing && drawing->type() == AiValue::kDrawingDocument);
  QStringList notes;
  for (const AiDrawingView& v : drawing->sheets[0].views)
    for (const AiViewSketch& sketch : v.sketches) notes << sketch.name;
  EXPECT_EQ(notes.filter(QStringLiteral("Установка ")).size(), 2) << notes.join('|').toStdString();

  // The program ends: the two drawings are written beside the model of their first view.
  InstallMcadLinks({});
  StandInLifetime::End();
  const QStringList drawings =
      QDir(folder).entryList({QStringLiteral("*.idw")}, QDir::Files, QDir::Name);
  EXPECT_EQ(drawings.size(), 2) << drawings.join('|').toStdString();
  // The assembly drawing's file keeps the mounting views' notes.
  int withViews = 0;
  for (const QString& name : drawings) {
    QFile f(folder + '/' + name);
    if (f.open(QIODevice::ReadOnly) && QString::fromUtf8(f.readAll()).contains("Установка "))
      ++withViews;
  }
  EXPECT_EQ(withViews, 1);
  for (const QString& f : QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
    std::printf("beside the board: %s\n", qPrintable(f));
  for (const QString& f : QDir(folder + QStringLiteral("/ComponentsPCB")).entryList(QDir::Files))
    std::printf("in ComponentsPCB: %s\n", qPrintable(f));
}

}  // namespace

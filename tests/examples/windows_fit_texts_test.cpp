// Every window at its default size shows its texts whole: no label, button, check box, option,
// frame caption, tab, column header or list cell is elided, wider than its control or run into
// its neighbour (the checks of common/text_fit.h).

#include <QApplication>
#include <QDir>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include "altium_board_generator.h"
#include "common/text_fit.h"
#include "library/library_window.h"
#include "shell/show_status.h"
#include "ui/library/frm_models.h"
#include "ui/library/program_library.h"
#include "ui/main/frm_compare.h"
#include "ui/main/frm_move.h"
#include "ui/main/main_window_support.h"
#include "ui/mcad/exec_host.h"
#include "ui/mcad/frm_exec.h"
#include "ui/mcad/frm_process.h"
#include "ui/mcad/frm_thickness.h"
#include "ui/shell/frm_about.h"
#include "ui/shell/frm_end_writes.h"
#include "ui/shell/frm_setts.h"
#include "ui/view/element_tree.h"

namespace {

// Checks the window and writes its picture to screenshots/ as texts_<window>[_<where>].png.
void ExpectWhole(QWidget* window, const QString& where = QString()) {
  QApplication::processEvents();
  const QString own = window->objectName().isEmpty()
                          ? QString::fromLatin1(window->metaObject()->className())
                          : window->objectName();
  QString name = QStringLiteral("texts_") + own;
  if (!where.isEmpty()) name += u'_' + QString(where).replace(u' ', u'_');
  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  EXPECT_TRUE(window->grab().save(QStringLiteral(VELMORA_SCREENSHOTS "/") + name + ".png"));
  for (const QString& finding : textfit::CutOffTexts(window))
    ADD_FAILURE() << own.toStdString() << " " << where.toStdString() << ": "
                  << finding.toStdString();
}

// Every tab of the strip in turn, each page checked.
void ExpectWholeOnEveryTab(QWidget* window, QTabBar* bar) {
  for (int i = 0; i < bar->count(); ++i) {
    // Clicked as the user does: some strips switch their pages on a click only.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
    ASSERT_EQ(bar->currentIndex(), i);
    ExpectWhole(window, bar->objectName() + QStringLiteral(" tab %1").arg(i));
  }
}

class WindowTextsTest : public MainWindowTest {};

TEST_F(WindowTextsTest, MainWindowOnTheDemoBoard) {
  InstallBoardView(nullptr);  // the program's own tree, lists and drawing
  frmMain* w = OpenDemoBoard();
  ExpectWhole(w);
  // The attribute pages of a component type.
  QTreeWidgetItem* type = w->Tree()->Node(QStringLiteral("TOPSOIC-8"));
  ASSERT_NE(type, nullptr);
  w->tvPCB->setCurrentItem(type);
  w->Tree()->NodeClick(type);
  ExpectWholeOnEveryTab(w, w->tbsAttr);
  ExpectWholeOnEveryTab(w, w->tsLayer);
}

// A job window's host that runs nothing.
class NoJob : public JobHost {
 public:
  void ShowMainWindow() override {}
  QString MainWindowCaption() const override { return QString(); }
  void RefreshMainWindow() override {}
  void RunExport(StatusLabel*, StatusLabel*) override {}
  void UnloadExportDialog() override {}
};

// A generated board whose every group counts as many elements in as many digits as the
// benchmarks' 46.7 MB board (2,000 components, 20,000 pads and pin holes, 10,000 vias, tens of
// thousands of conductors a side), in a tenth of its size: the tree's captions, the statistics,
// the export dialog's counts and the job window's counters at their widest.
TEST_F(WindowTextsTest, MainWindowOnALargeBoard) {
  AltiumBoardParams params;
  params.tracks = 28000;
  params.verticesPerRegion = 8;
  const QString path = tmp.path() + QStringLiteral("/large_board.PcbDoc");
  ASSERT_GT(WriteAltiumBoard(path, params), 0);
  InstallBoardView(nullptr);
  ChooseAltiumFile(0, path);
  frmMain* w = Open();
  ExpectWhole(w, QStringLiteral("large board"));
  // The attribute pages of a component type of this board.
  QTreeWidgetItem* type = w->Tree()->Node(QStringLiteral("COMPS_TOP"))->child(0);
  w->tvPCB->setCurrentItem(type);
  w->Tree()->NodeClick(type);
  ExpectWholeOnEveryTab(w, w->tbsAttr);
  // The export dialog with this board's counts in its element rows, each action chosen (the
  // chosen one is shown bold).
  frmExec* d = frmExec::LoadInstance(ExecWindows());
  ASSERT_NE(d, nullptr);
  d->show();
  for (size_t a = 0; a < d->optAct.size(); ++a) {
    d->optAct[a]->click();
    for (int i = 0; i < d->tsModels->count(); ++i) {
      d->tsExec->setCurrentIndex(0);
      d->tsModels->setCurrentIndex(i);
      ExpectWhole(d, QStringLiteral("large board action %1 tsModels tab %2").arg(a).arg(i));
    }
  }
  frmExec::UnloadInstance();
  // The job window with the counters of this board's steps, shown bold and coloured as the
  // steps show them.
  NoJob job;
  frmProcess process(job);
  LabelStatus status1(process.lblStatus1), status2(process.lblStatus2);
  process.show();
  const char* const steps[][2] = {
      {"T_Wire (фиксация)... (выращивание)...",
       "Bottom  проводники 9901...10000 (рисование)... 10000/10000"},
      {"Holes (выращивание)...",
       "10000 перех. отв. диам. 0.3 мм 9001...10000 (рисование)... 10000/10000"},
      {"Компоненты (вставка)... 1500/1500", "SOIC10 (вставка)... 1500/2000"}};
  for (const auto& step : steps) {
    ShowStatus(&status1, QString::fromUtf8(step[0]));
    ShowStatus(&status2, QString::fromUtf8(step[1]));
    ExpectWhole(&process, QStringLiteral("large board ") + QString::fromUtf8(step[0]).left(6));
  }
}

// The load dialog on each source tab; on the Altium tab it grows for the layer lists of a file
// and shrinks back when they hide.
TEST_F(WindowTextsTest, LoadDialogOnEachSource) {
  for (const char* kind : {"1", "2", "3", "4", "5"}) {
    ChooseSource(QString::fromLatin1(kind));
    frmLoad* dialog = Forms().LoadDialogOrNew();
    dialog->show();
    ExpectWhole(dialog, QStringLiteral("source ") + kind);
    delete dialog;
  }
  ChooseSource(QStringLiteral("1"));
  Store(QStringLiteral("LastPathFileAD00"), QStringLiteral(VELMORA_EXAMPLES "/demo_board.PcbDoc"));
  frmLoad* dialog = Forms().LoadDialogOrNew();
  dialog->show();
  QApplication::processEvents();
  const int without = dialog->height();
  dialog->chkLayers[0]->click();
  ExpectWhole(dialog, QStringLiteral("with the layer lists"));
  const int with = dialog->height();
  EXPECT_GT(with, without + dialog->fraLayers[0]->height() / 2);
  dialog->chkLayers[0]->click();
  QApplication::processEvents();
  EXPECT_EQ(dialog->height(), without);
  // No empty band below the last control: the status bar closes the dialog.
  EXPECT_LE(dialog->height() - dialog->sbLoad->geometry().bottom(), 12);
}

TEST_F(WindowTextsTest, LibraryWindowOnTheDemoBoard) {
  frmMain* w = OpenDemoBoard();
  InstallBoardView(nullptr);
  InstallModelLibrary(std::make_unique<ProgramModelLibrary>());
  auto& models = static_cast<ProgramModelLibrary&>(Library());
  models.Host = w;
  w->FillingTree(true);
  frmModels& form = models.Form();
  form.Form_Activate();
  form.show();
  // The example library's folders, and each MCAD system chosen (its caption turns bold).
  const QString library = QStringLiteral(VELMORA_EXAMPLES "/library");
  Doubles().dialogs->folders.push_back(library + "/models");
  form.chkLibrPath[0]->click();
  Doubles().dialogs->folders.push_back(library + "/drawings");
  form.chkLibrPath[2]->click();
  for (int mcad : {0, 1, 2}) {
    form.optMCAD[mcad]->click();
    ExpectWhole(&form, QStringLiteral("MCAD %1").arg(mcad));
  }
  // A component whose model is found by its model-name attribute: that criterion's captions are
  // shown bold, here and on the main window's model page.
  for (const ComponentPtr& c : Board().CompsTop)
    if (c->RefDes == QLatin1String("R1")) c->ModelName = QStringLiteral("R0805");
  QTreeWidgetItem* r0805 = form.ModelNode(QStringLiteral("_R0805"));
  ASSERT_NE(r0805, nullptr);
  form.tvComps->setCurrentItem(r0805);
  form.tvComps_NodeClick(r0805);
  ASSERT_TRUE(form.lblFildBy[0]->font().bold());
  ExpectWhole(&form, QStringLiteral("found by model name"));
  ExpectWholeOnEveryTab(w, w->tbsAttr);
  form.hide();
  models.Host = nullptr;
}

TEST_F(WindowTextsTest, ExportDialogOnTheDemoBoard) {
  OpenDemoBoard();
  frmExec* d = frmExec::LoadInstance(ExecWindows());
  ASSERT_NE(d, nullptr);
  d->show();
  for (int i = 0; i < d->tsModels->count(); ++i) {
    d->tsExec->setCurrentIndex(0);
    d->tsModels->setCurrentIndex(i);
    ExpectWhole(d, QStringLiteral("tsModels tab %1").arg(i));
  }
  ExpectWholeOnEveryTab(d, d->tsExec);
  frmExec::UnloadInstance();
}

TEST_F(WindowTextsTest, DialogsAndSmallWindows) {
  NoJob job;
  frmProcess process(job);
  process.lblStatus1->setText(QStringLiteral("Создание платы (выращивание)..."));
  process.show();
  ExpectWhole(&process);
  frmSetts settings;
  settings.show();
  ExpectWhole(&settings);
  frmThickness thickness;
  thickness.RegSect(QStringLiteral("Settings"));
  thickness.RegKey(QStringLiteral("Thicknesses0"));
  thickness.ThickIndex(0);
  thickness.show();
  ExpectWhole(&thickness);
  frmAbout about;
  about.show();
  ExpectWhole(&about);
  frmMove move(nullptr);
  move.show();
  ExpectWhole(&move);
  // The program's end writing the documents Autodesk Inventor holds unsaved: the window first
  // shows a short line, then grows with the longer ones.
  const EndProgress end = EndWritesWindow();
  end(0, 18, QStringLiteral("Autodesk Inventor"), QStringLiteral("Плата.ipt"));
  end(12, 18, QStringLiteral("Autodesk Inventor"),
      QStringLiteral("Сборка печатной платы с компонентами.iam"));
  frmEndWrites* writes = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* w = qobject_cast<frmEndWrites*>(top)) writes = w;
  ASSERT_NE(writes, nullptr);
  ExpectWhole(writes);
  end(18, 18, QString(), QString());
  // The comparison window on the demo board against itself, every record listed.
  const QString demo = QStringLiteral(VELMORA_EXAMPLES "/demo_board.PcbDoc");
  ChooseSource(QStringLiteral("1"));
  Settings().CreateLogFile = false;
  for (bool& e : Load().ElemLoaded) e = true;
  Load().AdFilePaths = {demo, demo};
  frmCompare compare;
  compare.Form_Load();
  compare.show();
  ExpectWhole(&compare);
}

}  // namespace

// The program's own road for an export to SolidWorks and to CATIA, as a user takes it with the
// program's links and stand-ins: the load dialog opens a scratch copy of the demo board, the model
// library window gets the system and a scratch copy of its examples library, the export dialog
// runs "Создать новую сборку" with both drawings and the notes, then for SolidWorks "Вставить виды
// установки"; the board part is saved beside the board when asked. The files beside the board
// after "Готово!", and the drawings there once the program ends.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <string>

#include "app/program_startup.h"
#include "common/outside_root_watch.h"
#include "library/model_library.h"
#include "library/preview_links.h"
#include "mcad/copy_parts_link.h"
#include "mcad/job_runner.h"
#include "mcad/mcad_link.h"
#include "model/board_model.h"
#include "platform/cad_standin/standin_lifetime.h"
#include "platform/catia/ca_standin.h"
#include "platform/inventor/ai_standin.h"
#include "platform/qt/cad_top_view.h"
#include "platform/solidworks/sw_standin.h"
#include "shell/numbers.h"
#include "shell/startup_sandbox.h"
#include "ui/library/frm_models.h"
#include "ui/main/frm_load.h"
#include "ui/main/frm_main.h"
#include "ui/main/job_windows.h"
#include "ui/main/load_openers.h"
#include "ui/main/program_forms.h"
#include "ui/mcad/frm_exec.h"
#include "ui/mcad/frm_thickness.h"
#include "ui/shell/program_end.h"

namespace {

// Runs the script in the modal window of that kind once it is shown; a window the script leaves
// open is closed, so that the test never waits on it.
template <typename Window>
void WhenModalShown(std::function<void(Window&)> script) {
  QTimer::singleShot(0, [script] {
    auto* w = qobject_cast<Window*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr) << "no modal window of the expected kind";
    script(*w);
    if (w->isVisible()) w->hide();
  });
}

void CopyFolder(const QString& from, const QString& to) {
  QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString target = to + '/' + QDir(from).relativeFilePath(file);
    QDir().mkpath(QFileInfo(target).path());
    QFile::copy(file, target);
  }
}

QStringList FilesIn(const QString& folder, const QStringList& patterns = {}) {
  return QDir(folder).entryList(patterns, QDir::Files, QDir::Name);
}

class ExportProgramRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    savedEnd = EndProgramAction();
    EndProgramAction() = [this] { ++ended; };
    board = tmp.filePath(QStringLiteral("demo_board.PcbDoc"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_EXAMPLES "/demo_board.PcbDoc"), board));
    Doubles().settings->values[QStringLiteral("tavrix/Settings/LastLoadECAD")] =
        QStringLiteral("1");
    InstallProgramStartup();
  }
  void TearDown() override {
    if (frmExec::Instance()) frmExec::UnloadInstance();
    for (QWidget* window : LoadedWindows()) delete window;
    StandInLifetime::End();
    EndProgramAction() = savedEnd;
  }

  // The program started, the board loaded from the load dialog's first AD slot.
  frmMain* StartAndLoad() {
    Main();
    frmLoad* dlg = Forms().LoadDialog();
    if (!dlg) return nullptr;
    dlg->chkFileLoad[0]->setChecked(true);
    dlg->txtPath[0]->setText(board);
    QTest::mouseClick(dlg->cmdLoad, Qt::LeftButton);
    return Forms().MainWindow();
  }

  // The model library window from the main window's models button: the system chosen and, when
  // given, one folder picked for the models and the mounting views.
  void ChooseLibrary(frmMain& w, int mcad, const QString& folder) {
    bool seen = false;
    WhenModalShown<frmModels>([&](frmModels& m) {
      seen = true;
      if (!m.optMCAD[mcad]->isChecked()) m.optMCAD[mcad]->click();
      if (!folder.isEmpty()) {
        for (int strip : {0, 2}) {
          Doubles().dialogs->folders.push_back(folder + '/');
          m.chkLibrPath[strip]->click();
        }
      }
      m.cmdExit->click();
    });
    w.cmdModels->click();
    EXPECT_TRUE(seen);
  }

  // "&Выполнить..." with the system and the action; the script sets the rest and runs it.
  void Execute(frmMain& w, int mcad, int action, const std::function<void(frmExec&)>& options) {
    bool seen = false;
    WhenModalShown<frmExec>([&](frmExec& d) {
      seen = true;
      d.optMCAD[mcad]->click();
      d.optAct[action]->click();
      options(d);
      d.cmdExecute->click();
    });
    w.mnuFileExec->trigger();
    EXPECT_TRUE(seen);
  }

  // Exactly the given element rows on, and the two drawings as asked.
  static void OnlyRows(frmExec& d, std::initializer_list<int> rows, bool drawPlate = false,
                       bool drawAsse = false) {
    for (int i = 0; i < kElementCount; ++i)
      if (d.chkElemExec[i] &&
          d.chkElemExec[i]->isChecked() != (std::find(rows.begin(), rows.end(), i) != rows.end()))
        d.chkElemExec[i]->click();
    if (d.chkCreateDrawPlate->isChecked() != drawPlate) d.chkCreateDrawPlate->click();
    if (d.chkCreateDrawAsse->isChecked() != drawAsse) d.chkCreateDrawAsse->click();
  }

  // "Создать новую сборку" with the board and its components, both drawings and the notes on the
  // assembly drawing.
  void NewAssemblyWithDrawings(frmMain& w, int mcad) {
    Execute(w, mcad, 2, [](frmExec& d) {
      for (int i : {0, 15, 16})
        if (!d.chkElemExec[i]->isChecked()) d.chkElemExec[i]->click();
      for (QCheckBox* box : {d.chkCreateDrawPlate, d.chkCreateDrawAsse})
        if (!box->isChecked()) box->click();
    });
  }

  // Closing the main window ends the program; the stand-ins write what is unsaved.
  void EndProgram(frmMain* w) {
    w->close();
    EXPECT_EQ(ended, 1);
    StandInLifetime::End();
  }

  static int CheckedComponents() {
    int n = 0;
    for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
      for (const ComponentPtr& c : *side) n += c && c->Checked;
    return n;
  }

  // Lines of a stand-in document that begin with the record's name and a tab.
  static QStringList Records(const QString& path, const QString& record) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines;
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n'))
      if (line.startsWith(record + '\t')) lines << line;
    return lines;
  }

  StartupSandbox box;
  QTemporaryDir tmp;
  QString board;
  std::function<void()> savedEnd;
  int ended = 0;
};

// The SolidWorks library of the examples: a model for every type but the diode's, mounting views
// of SOIC-8 and HDR1X3 beside their models. The new assembly and its drawings, then "Вставить виды
// установки" into the assembly drawing SolidWorks holds active.
TEST_F(ExportProgramRoad, SolidWorksNewAssemblyWithDrawingsNotesAndMountingViews) {
  const QString lib = tmp.filePath(QStringLiteral("solidworks_library"));
  CopyFolder(QStringLiteral(VELMORA_EXAMPLES "/solidworks_library"), lib);
  QPointer<frmMain> w = StartAndLoad();
  ASSERT_FALSE(w.isNull());
  ChooseLibrary(*w, kMcadSolidWorks, lib);
  Doubles().messages->shown.clear();
  Doubles().dialogs->files = {tmp.filePath(QStringLiteral("demo_board.sldprt"))};
  NewAssemblyWithDrawings(*w, kMcadSolidWorks);
  ASSERT_EQ(ShownMessages().size(), 1) << ShownMessages().join('|').toStdString();
  EXPECT_TRUE(ShownMessages()[0].contains(QStringLiteral("Готово!")));

  Execute(*w, kMcadSolidWorks, 6, [](frmExec& d) {
    if (!d.chkCreateMV->isChecked()) d.chkCreateMV->click();
    d.optOnActSheet->click();
  });
  // The types without a mounting view are listed, then the run ends.
  const QStringList shown = ShownMessages();
  ASSERT_EQ(shown.size(), 3) << shown.join('|').toStdString();
  EXPECT_TRUE(shown[1].startsWith(QStringLiteral("Не найдены чертежи с видами")));
  EXPECT_TRUE(shown[1].contains(
      QStringLiteral("\tR0805 (R0805)\r\n\tC0805 (C0805)\r\n\tSOD-123 (SOD-123)")))
      << shown[1].toStdString();
  EXPECT_TRUE(shown[2].contains(QStringLiteral("Готово!")));

  const QString assembly = tmp.filePath(QStringLiteral("demo_board.sldasm"));
  EXPECT_TRUE(QFile::exists(tmp.filePath(QStringLiteral("demo_board.sldprt"))));
  ASSERT_TRUE(QFile::exists(assembly));
  // The board part and every checked component.
  EXPECT_EQ(Records(assembly, QStringLiteral("component")).size(), 1 + CheckedComponents());
  // The library's models copied, and a model made for the diode's type it lacks.
  EXPECT_EQ(FilesIn(tmp.filePath(QStringLiteral("ComponentsPCB"))),
            (QStringList{"C0805.sldprt", "HDR1X3.sldprt", "R0805.sldprt", "SOIC-8.sldprt",
                         "TOLMEN_SOD-123 (SOD-123).sldprt"}));
  EXPECT_TRUE(FilesIn(tmp.path(), {QStringLiteral("*.slddrw")}).isEmpty());
  // A picture of the assembly SolidWorks holds, seen from above.
  auto* sw = dynamic_cast<SwStandInClass*>(SolidWorksClass());
  ASSERT_TRUE(sw && sw->running());
  SwDocument* held = nullptr;
  for (SwDocument* d : sw->running()->Documents())
    if (d->path() == assembly) held = d;
  ASSERT_NE(held, nullptr);
  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  EXPECT_TRUE(WriteTopViewPng(
      held->TopView(), QStringLiteral(VELMORA_SCREENSHOTS "/program_road_solidworks_assembly.png"),
      QSize(1000, 700)));

  EndProgram(w);
  const QStringList drawings = FilesIn(tmp.path(), {QStringLiteral("*.slddrw")});
  ASSERT_EQ(drawings.size(), 2) << FilesIn(tmp.path()).join(' ').toStdString();
  QStringList boardViews, assemblyViews;
  int notes = 0;
  for (const QString& name : drawings) {
    const QStringList views = Records(tmp.filePath(name), QStringLiteral("view"));
    if (!views.isEmpty() && views[0].contains("model=" + assembly + '\t')) {
      assemblyViews = views;
      notes = Records(tmp.filePath(name), QStringLiteral("note")).size();
    } else {
      boardViews = views;
    }
  }
  EXPECT_EQ(boardViews.size(), 3);
  // Three views of the assembly and the two mounting views.
  ASSERT_EQ(assemblyViews.size(), 5) << assemblyViews.join('\n').toStdString();
  // A designator note per component and a label under each mounting view.
  EXPECT_EQ(notes, CheckedComponents() + 2);
  EXPECT_EQ(assemblyViews.filter(QStringLiteral("Установка")).size(), 2);
}

// The same road on each of the three systems, with the models each link makes for the components
// (no library).
class EachSystemRoad : public ExportProgramRoad, public ::testing::WithParamInterface<int> {
 protected:
  static QString PartFile(int mcad) {
    return QStringLiteral("demo_board") + (mcad == kMcadSolidWorks ? QStringLiteral(".sldprt")
                                           : mcad == kMcadInventor ? QStringLiteral(".ipt")
                                                                   : QStringLiteral(".CATPart"));
  }
  // The new assembly seen from above (millimetres): as SolidWorks and Inventor hold it, as CATIA
  // saved it.
  TopViewScene AssemblyScene(int mcad) const {
    if (mcad == kMcadSolidWorks) {
      auto* sw = dynamic_cast<SwStandInClass*>(SolidWorksClass());
      if (sw && sw->running())
        for (SwDocument* d : sw->running()->Documents())
          if (d->path() == tmp.filePath(QStringLiteral("demo_board.sldasm"))) return d->TopView();
    } else if (mcad == kMcadInventor) {
      auto* ai = dynamic_cast<AiStandInClasses*>(InventorClass());
      if (ai && ai->running())
        for (AiDocument* d : ai->running()->OpenDocuments())
          if (d->path() == tmp.filePath(QStringLiteral("demo_boardDoc.iam"))) return d->TopView();
    } else {
      return CatiaFileTopView(tmp.filePath(QStringLiteral("demo_boardDoc.CATProduct")))
          .value_or(TopViewScene());
    }
    return {};
  }
};

// A click on the board thickness of the export dialog opens the board's thickness dialog, and the
// thickness entered there is the one the board part is grown by and the components of its top
// side stand on. Typing over the box (3 over a 1.5 mm board) changes neither: the box shows the
// board's thickness and takes no keys.
TEST_P(EachSystemRoad, TheThicknessEnteredAtTheBoxIsTheBoardPartsAndTheComponentsSeat) {
  const int mcad = GetParam();
  QPointer<frmMain> w = StartAndLoad();
  ASSERT_FALSE(w.isNull());
  Doubles().messages->shown.clear();
  Doubles().dialogs->files = {tmp.filePath(PartFile(mcad))};
  bool asked = false;
  Execute(*w, mcad, 2, [&](frmExec& d) {
    OnlyRows(d, {0, 15, 16});
    d.txtPlateThick->selectAll();
    QTest::keyClicks(d.txtPlateThick, QStringLiteral("3"));
    WhenModalShown<frmThickness>([&](frmThickness& t) {
      asked = true;
      EXPECT_EQ(t.windowTitle(), QStringLiteral("Толщина основания печатной платы"));
      t.txtThick->setText(QStringLiteral("2"));
      t.cmdOk->click();
    });
    QTest::mouseClick(d.txtPlateThick, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(StrToDouble(d.txtPlateThick->text()), 2);
  });
  EXPECT_TRUE(asked);
  ASSERT_EQ(ShownMessages().filter(QStringLiteral("Готово!")).size(), 1)
      << ShownMessages().join('|').toStdString();

  // The board part's areas rise from 0; the top components' from where they stand.
  const TopViewScene scene = AssemblyScene(mcad);
  ASSERT_FALSE(scene.areas.isEmpty());
  double board = 0;
  double seat = std::numeric_limits<double>::infinity();
  for (const TopViewArea& a : scene.areas) {
    if (a.cut) continue;
    if (std::fabs(a.bottom) < 1e-6)
      board = std::max(board, a.top);
    else if (a.bottom > 0)
      seat = std::min(seat, a.bottom);
  }
  EXPECT_NEAR(board, 2, 1e-6) << "the board part's thickness";
  EXPECT_NEAR(seat, 2, 1e-6) << "the height the top components stand at";
}

// A board drawing asked for with no element row, so that no board part is made, and none made
// before in the session: the drawing step says that there is no board part to draw and the job
// ends with errors, for a new part, growing into the active part and a new assembly alike;
// nothing is drawn, not even when the program ends.
TEST_P(EachSystemRoad, ABoardDrawingWithNoBoardPartIsSaidAndEndsWithErrors) {
  const int mcad = GetParam();
  QPointer<frmMain> w = StartAndLoad();
  ASSERT_FALSE(w.isNull());
  for (int action : {0, 1, 2}) {
    // CATIA offers no growing into the active part.
    if (action == 1 && mcad == kMcadCatia) continue;
    Doubles().messages->shown.clear();
    Execute(*w, mcad, action, [](frmExec& d) { OnlyRows(d, {}, true); });
    const QStringList shown = ShownMessages();
    ASSERT_EQ(shown.size(), 2) << action << ": " << shown.join('|').toStdString();
    EXPECT_EQ(shown[0], kNoBoardPartToDraw) << action;
    EXPECT_TRUE(shown[1].contains(kEndedWithErrors)) << action;
  }
  EndProgram(w);
  EXPECT_TRUE(FilesIn(tmp.path(), {QStringLiteral("*.slddrw"), QStringLiteral("*.idw"),
                                   QStringLiteral("*.CATDrawing")})
                  .isEmpty())
      << FilesIn(tmp.path()).join(' ').toStdString();
}

std::string SystemName(const ::testing::TestParamInfo<int>& info) {
  static const char* const names[] = {"Inventor", "Catia", "SolidWorks"};
  return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Links, EachSystemRoad,
                         ::testing::Values(kMcadSolidWorks, kMcadInventor, kMcadCatia), SystemName);

// The CATIA library of the examples: a model for every type but the diode's.
TEST_F(ExportProgramRoad, CatiaNewAssemblyWithDrawingsAndNotes) {
  const QString lib = tmp.filePath(QStringLiteral("catia_library"));
  CopyFolder(QStringLiteral(VELMORA_EXAMPLES "/catia_library"), lib);
  QPointer<frmMain> w = StartAndLoad();
  ASSERT_FALSE(w.isNull());
  ChooseLibrary(*w, kMcadCatia, lib);
  Doubles().messages->shown.clear();
  Doubles().dialogs->files = {tmp.filePath(QStringLiteral("demo_board.CATPart"))};
  NewAssemblyWithDrawings(*w, kMcadCatia);
  ASSERT_EQ(ShownMessages().size(), 1) << ShownMessages().join('|').toStdString();
  EXPECT_TRUE(ShownMessages()[0].contains(QStringLiteral("Готово!")));

  const QString product = tmp.filePath(QStringLiteral("demo_boardDoc.CATProduct"));
  EXPECT_TRUE(QFile::exists(tmp.filePath(QStringLiteral("demo_board.CATPart"))));
  ASSERT_TRUE(QFile::exists(product));
  EXPECT_EQ(Records(product, QStringLiteral("instance")).size(), 1 + CheckedComponents());
  // The board part and every checked component, each at its model from the library or made.
  const QStringList instances = Records(product, QStringLiteral("instance"));
  for (const char* type : {"SOIC-8", "R0805", "C0805", "HDR1X3"})
    EXPECT_EQ(instances.filter(QStringLiteral("/ComponentsPCB/%1.CATPart\t").arg(type)).size(), 1)
        << type;
  EXPECT_EQ(FilesIn(tmp.filePath(QStringLiteral("ComponentsPCB"))),
            (QStringList{"C0805.CATPart", "HDR1X3.CATPart", "R0805.CATPart", "SOIC-8.CATPart",
                         "TOLMEN_SOD-123 (SOD-123).CATPart"}));
  EXPECT_TRUE(FilesIn(tmp.path(), {QStringLiteral("*.CATDrawing")}).isEmpty());

  EndProgram(w);
  const QStringList drawings = FilesIn(tmp.path(), {QStringLiteral("*.CATDrawing")});
  EXPECT_EQ(drawings.size(), 2) << FilesIn(tmp.path()).join(' ').toStdString();
}

// The three exports a user makes of the demo board in turn, the board loaded anew before each
// (so that no ComponentsPCB folder is known): a new assembly, then a replace of its components,
// then an add, on each MCAD program, with the library models copied or not. The program's files
// lie in the test's temporary folders, the stand-ins' data folders among them (the home folder
// is one of those meanwhile); nothing appears, changes or disappears in the root folder, beside
// those folders or in the working folder, and nothing outside them is asked to be deleted.
struct RootCase {
  int mcad;
  const char* library;
  const char* partExt;
  bool copy;
};

void PrintTo(const RootCase& c, std::ostream* os) {
  *os << c.library << (c.copy ? ", copying" : "");
}

class ExportsStayInTheirRoot : public ExportProgramRoad,
                               public ::testing::WithParamInterface<RootCase> {
 protected:
  void SetUp() override {
    savedHome = qgetenv("HOME");
    QDir().mkpath(watch.Path(QStringLiteral("home")));
    qputenv("HOME", watch.Path(QStringLiteral("home")).toLocal8Bit());
    watch.Admit(tmp.path());
    watch.Admit(box.tmp.path());
    ExportProgramRoad::SetUp();
  }
  void TearDown() override {
    ExportProgramRoad::TearDown();
    qputenv("HOME", savedHome);
  }

  OutsideRootWatch watch;
  QByteArray savedHome;
};

TEST_P(ExportsStayInTheirRoot, NewAssemblyThenReplaceThenAdd) {
  const RootCase& c = GetParam();
  const QString partExt = QString::fromLatin1(c.partExt);
  Doubles().settings->values[QStringLiteral("tavrix/Settings/CopyModels")] =
      c.copy ? QStringLiteral("1") : QStringLiteral("0");
  const QString lib = tmp.filePath(QStringLiteral("library"));
  CopyFolder(QStringLiteral(VELMORA_EXAMPLES "/") + QString::fromLatin1(c.library), lib);
  QPointer<frmMain> w = StartAndLoad();
  ASSERT_FALSE(w.isNull());
  ChooseLibrary(*w, c.mcad, lib);
  Doubles().messages->shown.clear();
  Doubles().dialogs->files = {tmp.filePath(QStringLiteral("demo_board") + partExt)};
  for (int action : {2, 3, 4}) {
    if (action != 2) {
      w->mnuViewRefresh_Click();
      ASSERT_TRUE(Library().ComponentsPcbFolder.isEmpty());
    }
    Execute(*w, c.mcad, action, [action](frmExec& d) {
      for (int i : {0, 15, 16})
        if (d.chkElemExec[i]->isEnabled() && !d.chkElemExec[i]->isChecked() &&
            (action == 2 || i != 0))
          d.chkElemExec[i]->click();
    });
  }
  EXPECT_EQ(ShownMessages().filter(QStringLiteral("Готово!")).size(), 3)
      << ShownMessages().join('|').toStdString();
  // The model made for the type the library lacks lies beside the board and its assembly, and
  // so do the library's models when they are copied.
  const QStringList made = FilesIn(tmp.filePath(QStringLiteral("ComponentsPCB")));
  EXPECT_TRUE(made.contains(QStringLiteral("TOLMEN_SOD-123 (SOD-123)") + partExt))
      << made.join(' ').toStdString();
  EXPECT_EQ(made.contains(QStringLiteral("R0805") + partExt), c.copy)
      << made.join(' ').toStdString();
  EndProgram(w);
  EXPECT_TRUE(watch.Changes().isEmpty()) << watch.Changes().join('\n').toStdString();
}

std::string RootCaseName(const ::testing::TestParamInfo<RootCase>& info) {
  static const char* const names[] = {"Inventor", "Catia", "SolidWorks"};
  return std::string(names[info.param.mcad]) + (info.param.copy ? "Copying" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Links, ExportsStayInTheirRoot,
    ::testing::Values(RootCase{kMcadSolidWorks, "solidworks_library", ".sldprt", false},
                      RootCase{kMcadSolidWorks, "solidworks_library", ".sldprt", true},
                      RootCase{kMcadInventor, "inventor_library", ".ipt", false},
                      RootCase{kMcadInventor, "inventor_library", ".ipt", true},
                      RootCase{kMcadCatia, "catia_library", ".CATPart", false},
                      RootCase{kMcadCatia, "catia_library", ".CATPart", true}),
    RootCaseName);

}  // namespace

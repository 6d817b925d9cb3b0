#pragma once
// Recorders for the main window's tests: openers, job windows, model library, tree and drawing,
// live links; and a fixture that opens main windows on a clean program state.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <stdexcept>

#include "common/test_support.h"
#include "ecad/live/live_link.h"
#include "library/model_library.h"
#include "model/board_model.h"
#include "model/entity.h"
#include "shell/app_state.h"
#include "shell/ecad_windows.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/settings.h"
#include "ui/main/frm_load.h"
#include "ui/main/frm_main.h"
#include "ui/main/job_windows.h"
#include "ui/main/load_openers.h"
#include "ui/main/program_forms.h"
#include "ui/shell/program_end.h"
#include "ui/view/board_view.h"

// Every call goes into one shared list, so that tests see the order across the recorders.
inline QStringList& Calls() {
  static QStringList calls;
  return calls;
}

class RecordingJobs : public JobWindows {
 public:
  void ShowExportDialog() override {
    Calls() << "ShowExportDialog";
    ExportCancelled = cancel;
  }
  void SetTypeOfWork(int type) override {
    Calls() << QStringLiteral("TypeOfWork %1").arg(type);
    JobWindows::SetTypeOfWork(type);
  }
  void SetIndexAD(int slot) override {
    Calls() << QStringLiteral("IndexAD %1").arg(slot);
    JobWindows::SetIndexAD(slot);
  }
  void ShowProgress() override { Calls() << "ShowProgress"; }
  void ActivateProgress() override { Calls() << "ActivateProgress"; }
  void ProcStart() override { Calls() << "ProcStart"; }
  bool cancel = true;
};

class RecordingLibrary : public ModelLibrary {
 public:
  void LoadWindow() override { Calls() << "Library.LoadWindow"; }
  void ShowModal() override { Calls() << "Library.ShowModal"; }
  void UnloadWindow() override { Calls() << "Library.UnloadWindow"; }
  void optMCAD_Click(int index) override {
    Calls() << QStringLiteral("Library.optMCAD_Click %1").arg(index);
    ModelLibrary::optMCAD_Click(index);
  }
  void cmdLibrUpdate_Click() override { Calls() << "Library.cmdLibrUpdate_Click"; }
  void ClearModelTree() override { Calls() << "Library.ClearModelTree"; }
  void ShowFoundRows(const FoundModelRows& rows) override {
    Calls() << "Library.ShowFoundRows";
    ModelLibrary::ShowFoundRows(rows);
  }
  // The model list: shown or not, and its selected row; selecting records whether the node
  // click drives it.
  bool ModelListVisible() const override { return listVisible; }
  int ModelListIndex() const override { return listIndex; }
  void SelectModelRow(int row) override {
    Calls()
        << QStringLiteral("Library.SelectModelRow %1 fromTree %2").arg(row).arg(PreviewFromTree);
    listIndex = row;
  }
  void lstModelName_Click() override {
    Calls() << QStringLiteral("Library.lstModelName_Click fromTree %1").arg(PreviewFromTree);
  }
  bool listVisible = false;
  int listIndex = -1;
};

class RecordingView : public BoardViewService {
 public:
  void FillingTree(MainView&, bool checkMarks) override {
    Calls() << QStringLiteral("FillingTree %1").arg(checkMarks);
    if (onFillingTree) onFillingTree();
  }
  void CountCheckedElements(MainView&, const QString& key) override {
    Calls() << "CountCheckedElements " + key;
  }
  void DrawPCB(MainView& view, double x, double y) override {
    // Draws nothing while the window sets itself up.
    if (view.MainLoading) return;
    Calls() << QStringLiteral("DrawPCB %1 %2").arg(x).arg(y);
  }
  void DrawComp(MainView&, const ComponentArray& items, int i, bool bTop) override {
    Calls() << QStringLiteral("DrawComp %1 %2 %3")
                   .arg(&items == &Board().CompsTop ? "CompsTop" : "CompsBot")
                   .arg(i)
                   .arg(bTop);
  }
  std::function<void()> onFillingTree;
};

// A running P-CAD or Expedition with one open design.
class StandInLive : public NoRunningDesign {
 public:
  bool IsPcadDesignModified() override { return Modified(); }
  bool IsExpeditionDesignModified() override { return Modified(); }
  bool PcFileIsSaved() override { return Save("PcFileIsSaved"); }
  bool EpFileIsSaved() override { return Save("EpFileIsSaved"); }
  void ReleaseDbx() override {
    ++releases;
    NoRunningDesign::ReleaseDbx();
  }
  bool modified = false;
  // The design program no longer answers whether the design has changes.
  bool unanswered = false;
  bool saves = true;
  int releases = 0;

 private:
  bool Modified() const {
    if (unanswered) throw std::runtime_error("нет ответа");
    return modified;
  }
  bool Save(const char* what) {
    Calls() << QString::fromLatin1(what);
    if (saves) {
      modified = false;
      DesignModified = false;
    }
    return saves;
  }
};

// A main window whose view switches record their calls.
class RecordingMain : public frmMain {
 public:
  void mnuViewElem_Click(int index) override {
    Calls() << QStringLiteral("mnuViewElem_Click %1").arg(index);
  }
  void mnuViewPattAssy_Click() override { Calls() << "mnuViewPattAssy_Click"; }
  void mnuViewPattSilk_Click() override { Calls() << "mnuViewPattSilk_Click"; }
  void mnuViewPattContour_Click() override { Calls() << "mnuViewPattContour_Click"; }
  void mnuViewPattOut_Click() override { Calls() << "mnuViewPattOut_Click"; }
  void mnuViewRefDes_Click() override { Calls() << "mnuViewRefDes_Click"; }
};

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillingArrays();
    App().AppPath = tmp.path();
    Calls().clear();
    LoadOpeners& o = Openers();
    o.ShowMain = [] { Calls() << "ShowMainWindow"; };
    o.UnloadMain = [] { Calls() << "UnloadMain"; };
    o.ShowCompare = [] { Calls() << "ShowCompare"; };
    o.ShowMove = [] { Calls() << "ShowMoveWindow"; };
    o.ShowSettings = [](bool isMainLoad) {
      Calls() << QStringLiteral("ShowSettings %1").arg(isMainLoad);
    };
    o.ShowLoadDialog = [] { Calls() << "ShowLoadDialog"; };
    o.ShowAbout = [] { Calls() << "ShowAbout"; };
    auto jobs = std::make_unique<RecordingJobs>();
    this->jobs = jobs.get();
    InstallJobWindows(std::move(jobs));
    auto library = std::make_unique<RecordingLibrary>();
    this->library = library.get();
    InstallModelLibrary(std::move(library));
    auto view = std::make_unique<RecordingView>();
    this->view = view.get();
    InstallBoardView(std::move(view));
    auto live = std::make_unique<StandInLive>();
    this->live = live.get();
    InstallLiveLink(std::move(live));
    savedEnd = EndProgramAction();
    EndProgramAction() = [this] { ++ended; };
  }
  void TearDown() override {
    for (QWidget* w : LoadedWindows()) delete w;
    EndProgramAction() = savedEnd;
  }

  static void Store(const QString& key, const QString& value) {
    Doubles().settings->values[QStringLiteral("tavrix/Settings/") + key] = value;
  }
  static QString Stored(const QString& key) {
    return Doubles().settings->values.value(QStringLiteral("tavrix/Settings/") + key);
  }

  // Chooses the source kind as the load dialog leaves it, with the settings read at start-up.
  static void ChooseSource(const QString& kind) {
    Store(QStringLiteral("LastLoadECAD"), kind);
    GetSettingReg();
    Load().SetSourceKind(kind);
    const char* const names[] = {"", "AD", "Expedition PCB", "P-CAD PCB", "IDF", ""};
    Load().SourceName = QString::fromLatin1(names[kind.toInt()]);
  }

  // A scratch copy of an example file in the test's folder; returns its path.
  QString Scratch(const QString& exampleName, const QString& copyName = QString()) {
    const QString path = tmp.path() + '/' + (copyName.isEmpty() ? exampleName : copyName);
    QFile::remove(path);
    QFile::copy(QStringLiteral(VELMORA_EXAMPLES) + '/' + exampleName, path);
    return path;
  }

  // The load dialog's choice of an Altium file in a slot.
  void ChooseAltiumFile(int slot, const QString& path) {
    ChooseSource(QStringLiteral("1"));
    for (bool& e : Load().ElemLoaded) e = true;
    Load().AdFilePaths[slot] = path;
    Load().AdFileNames[slot] = QFileInfo(path).fileName();
    Load().EcadFilePath = path;
    Load().EcadFileName = Load().AdFileNames[slot];
    // The load dialog's file switches give the slot.
    frmLoad* dialog = Forms().LoadDialogOrNew();
    dialog->chkFileLoad[0]->setChecked(slot == 0);
    dialog->chkFileLoad[1]->setChecked(slot == 1);
  }

  // A new main window, shown, with the board loaded.
  template <typename Window = frmMain>
  Window* Open() {
    auto* w = new Window();
    Forms().SetMainWindow(w);
    w->Form_Load();
    return w;
  }

  // The main window opened on a scratch copy of the demo board chosen in slot 0.
  frmMain* OpenDemoBoard() {
    ChooseAltiumFile(0, Scratch(QStringLiteral("demo_board.PcbDoc")));
    return Open();
  }

  QTemporaryDir tmp;
  RecordingJobs* jobs = nullptr;
  RecordingLibrary* library = nullptr;
  RecordingView* view = nullptr;
  StandInLive* live = nullptr;
  std::function<void()> savedEnd;
  int ended = 0;
};

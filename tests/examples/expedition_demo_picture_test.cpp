// The main window on the demo Expedition design, read from the Expedition stand-in, as a
// picture; and the edits that reach the design from there.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPixmap>

#include "app/program_startup.h"
#include "ecad/live/live_designs.h"
#include "platform/standin_session.h"
#include "shell/ecad_windows.h"
#include "ui/main/frm_load.h"
#include "ui/main/main_window_support.h"

namespace {

class ExpeditionDemoTest : public MainWindowTest {
 protected:
  // The demo design open in the stand-in, the program's live link, source kind "2".
  QString OpenDemo() {
    const QString path = Scratch(QStringLiteral("demo_board_expedition.pcb"));
    Doubles().expedition->Run();
    Doubles().expedition->OpenDocument(path);
    InstallLiveLink(std::make_unique<LiveDesigns>());
    ChooseSource(QStringLiteral("2"));
    for (bool& e : Load().ElemLoaded) e = true;
    EcadWin().ExpeditionWindowTitle = StandInExpeditionTitle(QFileInfo(path).fileName());
    EXPECT_TRUE(ConnectExpedition(false));
    Load().EcadFileName = QFileInfo(path).fileName();
    return path;
  }
};

TEST_F(ExpeditionDemoTest, DemoDesignLoadsWithoutFindingsAndIsDrawn) {
  const QString path = OpenDemo();
  EXPECT_EQ(Load().EcadFilePath, path);
  frmMain* w = Open();
  EXPECT_EQ(ShownMessages(), QStringList());  // no finding, no report
  EXPECT_EQ(Board().CompsTop.size(), 5u);
  EXPECT_EQ(Board().CompsBot.size(), 3u);
  EXPECT_FALSE(Board().PolysBot.empty());
  EXPECT_EQ(Board().MountHoles.size(), 5u);
  EXPECT_EQ(LiveLink().EpcbFileName, "demo_board_expedition.pcb");
  InstallBoardView(nullptr);
  w->resize(1100, 800);
  w->FillingTree(true);
  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  EXPECT_TRUE(
      w->grab().save(QStringLiteral(VELMORA_SCREENSHOTS "/main_window_expedition_demo.png")));
}

TEST_F(ExpeditionDemoTest, AnEditedHeightIsSavedIntoTheDesignAndClosingAsksFirst) {
  const QString path = OpenDemo();
  frmMain* w = Open();
  EXPECT_EQ(CompAttrSet(QStringLiteral("ComponentHeight"), QStringLiteral("7.5"), {"U1"}), 1);
  EXPECT_TRUE(LiveLink().DesignModified);
  // Closing with unsaved changes asks; "No" leaves the design as it is.
  Doubles().messages->answers.push_back(MsgAnswer::No);
  w->Form_QueryUnload();
  ASSERT_FALSE(ShownMessages().isEmpty());
  EXPECT_TRUE(ShownMessages()[0].startsWith(QStringLiteral("В файле были сделаны изменения.")));
  QFile before(path);
  ASSERT_TRUE(before.open(QIODevice::ReadOnly));
  EXPECT_FALSE(before.readAll().contains("height=7.5"));
  // Save: the file holds the new height.
  w->mnuFileSave_Click();
  QFile after(path);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_TRUE(after.readAll().contains("height=7.5"));
  EXPECT_FALSE(LiveLink().DesignModified);
}

TEST_F(ExpeditionDemoTest, TheSessionFileStartsTheStandInAndTheLoadDialogShowsThePath) {
  const QString path = Scratch(QStringLiteral("demo_board_expedition.pcb"));
  QFile session(tmp.filePath(QStringLiteral("standins.txt")));
  ASSERT_TRUE(session.open(QIODevice::WriteOnly));
  session.write(("expedition " + path + "\n").toUtf8());
  session.close();
  InstallLiveDesigns();
  EXPECT_EQ(StartStandinsFromSession(tmp.path()), 1);
  EXPECT_TRUE(Doubles().expedition->State().running);
  ChooseSource(QStringLiteral("2"));
  FindEcadWindows();
  EXPECT_EQ(EcadWin().ExpeditionWindowTitle,
            QStringLiteral("Expedition PCB - demo_board_expedition.pcb"));
  frmLoad* dialog = Forms().LoadDialogOrNew();
  dialog->Form_Load();
  EXPECT_EQ(dialog->lblPathEP->text(), path);
}

}  // namespace

// The program on a running stand-in Expedition PCB: the load dialog reads its design into the
// main window, and a refresh after the design has gone says so and leaves the user in the load
// dialog.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "app/program_startup.h"
#include "common/test_support.h"
#include "ecad/live/live_designs.h"
#include "height_box_rows.h"
#include "model/board_model.h"
#include "shell/app_state.h"
#include "shell/messages.h"
#include "shell/startup_sandbox.h"
#include "ui/main/frm_load.h"
#include "ui/main/frm_main.h"
#include "ui/main/program_forms.h"
#include "ui/shell/program_end.h"

namespace {

const QString kDemoDesign = QStringLiteral(VELMORA_EXAMPLES "/demo_board_expedition.pcb");

class ExpeditionLiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedEnd_ = EndProgramAction();
    EndProgramAction() = [this] { ++ended; };
    Doubles().settings->values[QStringLiteral("tavrix/Settings/LastLoadECAD")] = "2";
    Doubles().settings->values[QStringLiteral("tavrix/Settings/CreateLogFile")] = "0";
    InstallProgramStartup();
    InstallLiveLink(std::make_unique<LiveDesigns>());
    const QString path = tmp.filePath(QStringLiteral("board.pcb"));
    ASSERT_TRUE(QFile::copy(kDemoDesign, path));
    ep.Run();
    ep.OpenDocument(path);
    ep.PublishWindow(*Doubles().windows);
  }
  void TearDown() override {
    for (QWidget* w : LoadedWindows()) delete w;
    EndProgramAction() = savedEnd_;
  }

  StartupSandbox box;
  QTemporaryDir tmp;
  StandInExpedition& ep = *Doubles().expedition;
  int ended = 0;

 private:
  std::function<void()> savedEnd_;
};

// Expedition quit, or its design closed, after the load: "Обновить" names what is missing, the
// window without a board gives way to the load dialog, and closing that dialog ends the program.
TEST_F(ExpeditionLiveTest, ARefreshAfterTheDesignHasGoneSaysSoAndHandsOverToTheLoadDialog) {
  const struct {
    const char* what;
    std::function<void(StandInExpedition&)> gone;
    QString message;
  } cases[] = {
      {"quit", [](StandInExpedition& e) { e.Quit(); },
       MessageText(QStringLiteral("ReadEPData:Нет доступа к Expedition PCB"))},
      {"closed", [](StandInExpedition& e) { e.CloseDocument(0); },
       MessageText(QStringLiteral("ReadEPData:В Expedition PCB нет открытого проекта"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!ep.State().running) {
      ep.Run();
      ep.OpenDocument(tmp.filePath(QStringLiteral("board.pcb")));
    }
    ended = 0;
    Main();
    QPointer<frmLoad> dlg = Forms().LoadDialog();
    ASSERT_FALSE(dlg.isNull());
    QTest::mouseClick(dlg->cmdLoad, Qt::LeftButton);
    QPointer<frmMain> w = Forms().MainWindow();
    ASSERT_FALSE(w.isNull());
    EXPECT_FALSE(Board().CompsTop.empty());
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();

    c.gone(ep);
    w->mnuViewRefresh_Click();
    EXPECT_EQ(ShownMessages(), QStringList{c.message});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_FALSE(App().bStopProcess);
    ASSERT_FALSE(dlg.isNull());
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(ended, 0);
    QTest::mouseClick(dlg->cmdCancel, Qt::LeftButton);
    EXPECT_EQ(ended, 1);
    for (QWidget* window : LoadedWindows()) delete window;
    Doubles().messages->shown.clear();
  }
}

// A height the boxes show red, in either box, never reaches the design or the board.
TEST_F(ExpeditionLiveTest, RedHeightBoxesWriteNothingIntoTheDesign) {
  Main();
  QTest::mouseClick(Forms().LoadDialog()->cmdLoad, Qt::LeftButton);
  QPointer<frmMain> w = Forms().MainWindow();
  ASSERT_FALSE(w.isNull());
  ExpectRedHeightBoxesWriteNothing(*w, FirstTopTypeNode(w->tvPCB), [&] {
    QString state = ep.Document(0).saved ? "saved: " : "modified: ";
    for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
      for (const ComponentPtr& c : *side)
        if (const EpItemPtr item = ep.ComponentItem(0, c->RefDes))
          for (const EpItemPtr& p : item->Children("placement"))
            state += QStringLiteral("%1/%2 ").arg(p->Number("height")).arg(p->Number("under"));
    return state;
  });
}

}  // namespace

// The progress window offscreen: its fixed size, title and controls, the job it runs, and a
// picture taken in the middle of an export.

#include "ui/mcad/frm_process.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "common/test_support.h"
#include "shell/app_state.h"
#include "shell/messages.h"
#include "shell/show_status.h"

namespace {

class MainStandIn : public JobHost {
 public:
  void ShowMainWindow() override { ++shown; }
  QString MainWindowCaption() const override { return QStringLiteral("main"); }
  void RefreshMainWindow() override {}
  void RunExport(StatusLabel* l1, StatusLabel* l2) override {
    if (step) step(l1, l2);
  }
  void UnloadExportDialog() override { ++dialogUnloaded; }
  std::function<void(StatusLabel*, StatusLabel*)> step;
  int shown = 0;
  int dialogUnloaded = 0;
};

TEST(frmProcess, KeepsItsSizeAndRunsTheExportToItsEnd) {
  MainStandIn main;
  QPointer<frmProcess> w = new frmProcess(main);
  EXPECT_EQ(w->windowTitle(), MessageTitle());
  EXPECT_EQ(w->size(), QSize(frmProcess::kWidthPx, frmProcess::kHeightPx));
  w->resize(800, 600);
  EXPECT_EQ(w->size(), QSize(frmProcess::kWidthPx, frmProcess::kHeightPx));
  EXPECT_EQ(w->pbAll->maximum(), 50);
  EXPECT_EQ(w->Timer1->interval(), 10);
  EXPECT_TRUE(w->cmdStop->text().isEmpty());
  EXPECT_FALSE(w->cmdStop->icon().isNull());

  w->SetTypeOfWork(frmProcess::CreateUpdateMCAD);
  w->show();
  main.step = [&](StatusLabel* l1, StatusLabel* l2) {
    ShowStatus(l1, QStringLiteral("Создание платы (выращивание)..."));
    ShowStatus(l2, QStringLiteral("T_Wire: 120 из 342"));
    Doubles().clock->ms += 42000;
    for (int i = 0; i < 17; ++i) w->Timer1_Timer();
    EXPECT_EQ(w->pbAll->value(), 17);
    EXPECT_EQ(w->sbPanel1->text(), QStringLiteral("42 с"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("00:42 ") + MessageTitle());
    EXPECT_EQ(w->lblStatus1->text(), QStringLiteral("Создание платы (выращивание)..."));
    QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
    EXPECT_TRUE(w->grab().save(QStringLiteral(VELMORA_SCREENSHOTS) +
                               QStringLiteral("/progress_window_mid_export.png")));
  };
  w->ProcStart();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(main.dialogUnloaded, 1);
  EXPECT_GE(main.shown, 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

TEST(frmProcess, StopButtonAsksAndSetsTheFlag) {
  MainStandIn main;
  frmProcess w(main);
  Doubles().messages->answers = {MsgAnswer::No};
  QTest::mouseClick(w.cmdStop, Qt::LeftButton);
  EXPECT_TRUE(App().bStopProcess);
  App().bStopProcess = false;
}

// The window's own timer goes on firing while the stop question is open (the question's event
// loop delivers it); the bar, the clock and the title stand still until the answer, and move on
// from there after "Да".
TEST(frmProcess, StandsStillWhileTheStopQuestionIsOpen) {
  MainStandIn main;
  frmProcess w(main);
  w.SetTypeOfWork(frmProcess::CreateUpdateMCAD);
  w.Timer1_Timer();
  const int bar = w.pbAll->value();
  const QString title = w.windowTitle();
  QSignalSpy ticks(w.Timer1, &QTimer::timeout);
  Doubles().messages->whileOpen = [&](const RecordedMessage&) {
    Doubles().clock->ms += 5000;
    while (ticks.count() < 3) QTest::qWait(10);
    EXPECT_EQ(w.pbAll->value(), bar);
    EXPECT_EQ(w.windowTitle(), title);
  };
  Doubles().messages->answers = {MsgAnswer::Yes};
  QTest::mouseClick(w.cmdStop, Qt::LeftButton);
  EXPECT_FALSE(App().bStopProcess);
  Doubles().messages->whileOpen = nullptr;
  w.Timer1_Timer();
  EXPECT_EQ(w.pbAll->value(), bar + 1);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("00:05 ") + MessageTitle());
}

}  // namespace

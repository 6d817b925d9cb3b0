#include "ui/shell/frm_end.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "shell/startup_sandbox.h"
#include "ui/shell/program_end.h"

namespace {

// A window whose closing can be refused, like a form whose unload handler cancels.
class StubbornWindow : public QWidget {
 public:
  bool refuse = true;

 protected:
  void closeEvent(QCloseEvent* e) override {
    if (refuse)
      e->ignore();
    else
      e->accept();
  }
};

class FrmEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App().AppPath = box.programFolder;
    App().UserName = QStringLiteral("tester");
    saved = EndProgramAction();
    EndProgramAction() = [this] { ++ended; };
    end = new frmEnd();
  }
  void TearDown() override {
    delete end.data();
    for (QWidget* w : LoadedWindows()) delete w;
    EndProgramAction() = saved;
  }
  QStringList Closed() const {
    return box.LogLinesEndingWith(QStringLiteral("закрыто Velmora 3.07"));
  }

  StartupSandbox box;
  std::function<void()> saved;
  int ended = 0;
  QPointer<frmEnd> end;
};

TEST_F(FrmEndTest, WatchdogLooksEveryFiveSecondsAndIsNeverShown) {
  EXPECT_EQ(end->tmrEnd->interval(), 5000);
  EXPECT_TRUE(end->tmrEnd->isActive());
  EXPECT_FALSE(end->isVisible());
  EXPECT_TRUE(LoadedWindows().contains(end.data()));
}

TEST_F(FrmEndTest, VisibleWindowKeepsTheProgramRunning) {
  QWidget shown;
  shown.show();
  end->tmrEnd_Timer();
  EXPECT_EQ(Doubles().sound->slept, 0);
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(Closed().isEmpty());
  EXPECT_TRUE(shown.isVisible());
}

TEST_F(FrmEndTest, WithNoVisibleWindowItUnloadsEverythingLogsAndEndsTheProgram) {
  QPointer<QWidget> hidden = new QWidget();  // loaded, not shown (a hidden load dialog)
  end->tmrEnd_Timer();
  EXPECT_EQ(Doubles().sound->slept, 500);
  EXPECT_TRUE(hidden.isNull());
  EXPECT_EQ(ended, 1);
  const QStringList closed = Closed();
  ASSERT_EQ(closed.size(), 1);
  EXPECT_TRUE(closed[0].contains(QStringLiteral("Пользователем tester  закрыто Velmora 3.07")));
  EXPECT_FALSE(end->tmrEnd->isActive());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(end.isNull());
}

TEST_F(FrmEndTest, WindowThatRefusesToCloseKeepsTheProgramAliveUntilTheNextTick) {
  auto* stubborn = new StubbornWindow();
  end->tmrEnd_Timer();
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(Closed().isEmpty());
  EXPECT_TRUE(LoadedWindows().contains(stubborn));
  EXPECT_TRUE(end->tmrEnd->isActive());

  stubborn->refuse = false;
  end->tmrEnd_Timer();
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(Closed().size(), 1);
  EXPECT_FALSE(LoadedWindows().contains(stubborn));
}

TEST_F(FrmEndTest, ChildWindowsAndPopupsAreNotLoadedWindows) {
  QWidget owner;
  auto* child = new QWidget(&owner, Qt::Window);
  auto* popup = new QWidget(nullptr, Qt::Popup);
  const QList<QWidget*> loaded = LoadedWindows();
  EXPECT_TRUE(loaded.contains(&owner));
  EXPECT_FALSE(loaded.contains(child));
  EXPECT_FALSE(loaded.contains(popup));
  delete popup;
}

TEST_F(FrmEndTest, TimerTickEndsTheProgram) {
  end->tmrEnd->setInterval(1);  // the rule is the tick's, not the wait's
  ASSERT_TRUE(QTest::qWaitFor([this] { return ended > 0; }, 2000));
  EXPECT_EQ(Closed().size(), 1);
}

}  // namespace

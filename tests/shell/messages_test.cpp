#include "shell/messages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "common/test_support.h"
#include "shell/app_state.h"
#include "shell/plain_box.h"

class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override { App().AppVersion = QStringLiteral("3.7.12"); }
};

TEST_F(MessagesTest, PutsTwoCarriageReturnsAfterEveryColon) {
  MsgExclamation(QStringLiteral("GetSettingReg:Type mismatch"), 0);
  MsgExclamation(QStringLiteral("Нет двоеточия"), 0);
  MsgInformation(QStringLiteral("Файл C:\\x\\a.txt в 9:05"), 0);
  const auto& shown = Doubles().messages->shown;
  ASSERT_EQ(shown.size(), 3);
  EXPECT_EQ(shown[0].text, QStringLiteral("GetSettingReg:\r\rType mismatch"));
  EXPECT_EQ(shown[1].text, QStringLiteral("Нет двоеточия"));
  EXPECT_EQ(shown[2].text, QStringLiteral("Файл C:\r\r\\x\\a.txt в 9:\r\r05"));
  for (const auto& m : shown) EXPECT_EQ(m.title, QStringLiteral("Velmora 3.7.12"));
}

TEST_F(MessagesTest, AddsTheIconToTheButtonsAndReturnsTheAnswer) {
  Doubles().messages->answers = {MsgAnswer::No, MsgAnswer::Yes};
  EXPECT_EQ(MsgExclamation(QStringLiteral("Да?"), MsgStyle::YesNo), MsgAnswer::No);
  EXPECT_EQ(MsgInformation(QStringLiteral("Да?"), MsgStyle::YesNo), MsgAnswer::Yes);
  EXPECT_EQ(MsgInformation(QStringLiteral("Готово!")), MsgAnswer::Ok);
  const auto& shown = Doubles().messages->shown;
  EXPECT_EQ(shown[0].style, 4 + 48);
  EXPECT_EQ(shown[1].style, 4 + 64);
  EXPECT_EQ(shown[2].style, 64);
}

TEST_F(MessagesTest, ReportsAnErrorAsProcedureColonDescriptionWithOkOnly) {
  ReportError(QStringLiteral("FillingArrays"), std::runtime_error("Subscript out of range"));
  const auto& m = Doubles().messages->shown.at(0);
  EXPECT_EQ(m.text, QStringLiteral("FillingArrays:\r\rSubscript out of range"));
  EXPECT_EQ(m.style, 48);
}

TEST_F(MessagesTest, TitleFollowsTheVersion) {
  App().AppVersion = QStringLiteral("2.77.1543");
  MsgExclamation(QStringLiteral("x"));
  EXPECT_EQ(Doubles().messages->shown.at(0).title, QStringLiteral("Velmora 2.77.1543"));
}

// While a job's watch lives, a message that says work was not done marks the job's step failed;
// a question, an information and a result of the job do not, and outside a watch nothing does.
TEST_F(MessagesTest, AMessageThatSaysWorkWasNotDoneMarksTheRunningJobsStepFailed) {
  struct Row {
    const char* what;
    std::function<void()> show;
    bool marks;
  };
  const std::vector<Row> rows = {
      {"error report", [] { ReportError("CreatePlate", "Object variable not set"); }, true},
      {"exclamation, OK", [] { MsgExclamation("Не могу выдавить Top маску."); }, true},
      {"failure with buttons", [] { MsgFailure("Чертеж недоступен.", MsgStyle::YesNo); }, true},
      {"plain box of a sort key", [] { ShowAppNameBox("x:y", MsgStyle::Exclamation); }, true},
      {"question", [] { MsgExclamation("Продолжаем?", MsgStyle::YesNo); }, false},
      {"OK or cancel", [] { MsgExclamation("Для продолжения выберите ОК.", 1); }, false},
      {"information", [] { MsgInformation("Файл сохранен!"); }, false},
      {"plain information", [] { ShowBox("Готово!", "Velmora", MsgStyle::Information); }, false},
      {"moved count", [] { MsgExclamation("Переразмещено компонентов сборки — 3"); }, false},
      {"nothing displaced",
       [] { MsgExclamation("Компонентов для переразмещения в сборке не обнаружено"); }, false},
      {"nothing to replace", [] { MsgExclamation("Компоненты для удаления отсутствуют."); }, false},
      {"drawings missing from the library",
       [] { MsgExclamation("Не найдены чертежи с видами следующих компонентов: \r\n..."); }, false},
      {"no drawing at all", [] { MsgExclamation("Виды установки компонентов не обнаружены"); },
       true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    AppState job;
    {
      const StepFailureWatch watch(&job);
      r.show();
    }
    EXPECT_EQ(job.bStepFailed, r.marks);
    // The same message outside the job marks nothing, neither the job nor the program.
    job.bStepFailed = false;
    r.show();
    EXPECT_FALSE(job.bStepFailed);
    EXPECT_FALSE(App().bStepFailed);
  }
  // The text is shown as it always was.
  EXPECT_EQ(Doubles().messages->shown.at(0).text, "CreatePlate:\r\rObject variable not set");
  EXPECT_EQ(Doubles().messages->shown.at(0).style, MsgStyle::Exclamation);
}

// A watch without a job inside a job's watch: its messages mark nothing, and the job's watch
// holds again after it.
TEST_F(MessagesTest, AWatchWithoutAJobLetsItsMessagesMarkNothing) {
  AppState job;
  const StepFailureWatch watch(&job);
  {
    const StepFailureWatch reload(nullptr);
    MsgExclamation("Линии контура печатной платы не доступны");
  }
  EXPECT_FALSE(job.bStepFailed);
  ReportError("ModifyAD", "Значение поля X записано не в mil");
  EXPECT_TRUE(job.bStepFailed);
}

TEST(StopPollTest, PumpsEventsAndReleasesTheDrawingLockOnlyWhenStopping) {
  auto* events = Doubles().events;
  QObject window;
  events->locked = &window;
  EXPECT_FALSE(IsStopProcess());
  EXPECT_EQ(events->pumped, 1);
  EXPECT_EQ(events->releases, 0);
  // The stop button runs inside the event pump, as a click would.
  events->onPump = [] { App().bStopProcess = true; };
  EXPECT_TRUE(IsStopProcess());
  EXPECT_EQ(events->pumped, 2);
  EXPECT_EQ(events->releases, 1);
  EXPECT_EQ(events->locked, nullptr);
}

TEST(StopPollTest, ALongLoopLetsEventsRunByCountOrByTimeAndAnswersAStopAtOnce) {
  auto* events = Doubles().events;
  auto* clock = Doubles().clock;
  clock->ms = 1000;
  IsStopProcess();  // the step's own poll before its loop
  // A loop of cheap items: events run at every kLoopCallsPerPump-th item, not before.
  for (int i = 1; i < kLoopCallsPerPump; ++i) ASSERT_FALSE(IsStopProcessInLoop()) << i;
  EXPECT_EQ(events->pumped, 1);
  EXPECT_FALSE(IsStopProcessInLoop());
  EXPECT_EQ(events->pumped, 2);
  // A loop of slow items: events run once kLoopPumpMs have passed, whatever the count.
  clock->ms += kLoopPumpMs - 1;
  EXPECT_FALSE(IsStopProcessInLoop());
  EXPECT_EQ(events->pumped, 2);
  clock->ms += 1;
  EXPECT_FALSE(IsStopProcessInLoop());
  EXPECT_EQ(events->pumped, 3);
  // Any other poll counts as events run.
  IsStopProcess();
  for (int i = 1; i < kLoopCallsPerPump; ++i) IsStopProcessInLoop();
  EXPECT_EQ(events->pumped, 4);
  // The stop button pressed while events run: answered by the poll that ran them, and the
  // drawing lock released.
  QObject window;
  events->locked = &window;
  events->onPump = [] { App().bStopProcess = true; };
  EXPECT_TRUE(IsStopProcessInLoop());
  EXPECT_EQ(events->pumped, 5);
  EXPECT_EQ(events->locked, nullptr);
  // A flag set by the step itself is answered at the next item.
  events->onPump = nullptr;
  App().bStopProcess = false;
  IsStopProcess();
  App().bStopProcess = true;
  EXPECT_TRUE(IsStopProcessInLoop());
}

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkdir(QStringLiteral("bin"));
    App().AppPath = root.path() + QStringLiteral("/bin");
    App().UserName = QStringLiteral("ivanov");
    Doubles().clock->now = QDateTime(QDate(2026, 12, 11), QTime(19, 5, 7));
  }
  void TearDown() override { QLocale::setDefault(QLocale::c()); }
  static QString Read(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<missing>");
    return QString::fromUtf8(f.readAll());
  }
  QTemporaryDir root;
};

TEST_F(LogTest, DoublesTheBlanksOfAOneDigitHourUnderARussianLocale) {
  const QLocale ru(QLocale::Russian, QLocale::Russia);
  EXPECT_EQ(LogDateTimeText(QDateTime(QDate(2026, 12, 11), QTime(9, 5, 7)), ru),
            QStringLiteral("11.12.2026  9:05:07"));
  EXPECT_EQ(LogDateTimeText(QDateTime(QDate(2026, 12, 11), QTime(19, 5, 7)), ru),
            QStringLiteral("11.12.2026 19:05:07"));
}

TEST_F(LogTest, WritesTheLineToBothFilesWithTheTabRule) {
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  LogEvent(QStringLiteral("открыто Velmora 3.07"));
  LogEvent(QStringLiteral("  загрузка  "));
  const QString head = QStringLiteral("11.12.2026 19:05:07  Пользователем ivanov  ");
  EXPECT_EQ(
      Read(App().AppPath + QStringLiteral("/tavrix.log")),
      head + QStringLiteral("открыто Velmora 3.07\n\n") + head + QStringLiteral("  загрузка\n\n"));
  EXPECT_EQ(Read(App().AppPath + QStringLiteral("/tavrix_ivanov.log")),
            head + QStringLiteral("открыто Velmora 3.07\n\n\t") + head +
                QStringLiteral("  загрузка  \n\n"));
}

TEST_F(LogTest, SitePresetAWritesIntoTheSharedDataFolder) {
  App().SitePresetA = true;
  QDir(root.path()).mkdir(QStringLiteral("DATA"));
  LogEvent(QStringLiteral("закрыто Velmora 3.07"));
  const QString folder = root.path() + QStringLiteral("/DATA/TavrixLog");
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/tavrix.log")));
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/tavrix_ivanov.log")));
  EXPECT_FALSE(QFile::exists(App().AppPath + QStringLiteral("/tavrix.log")));
}

TEST_F(LogTest, SitePresetAWithoutDataFolderLogsNothingAndStaysSilent) {
  App().SitePresetA = true;
  LogEvent(QStringLiteral("открыто Velmora 3.07"));
  EXPECT_FALSE(QDir(root.path() + QStringLiteral("/DATA")).exists());
  EXPECT_TRUE(QDir(App().AppPath).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

TEST_F(LogTest, AnUnwritableLogIsSkippedAndTheOtherStillWritten) {
  // A folder in place of the common log file makes that one unwritable.
  QDir(App().AppPath).mkdir(QStringLiteral("tavrix.log"));
  LogEvent(QStringLiteral("открыто Velmora 3.07"));
  EXPECT_TRUE(Read(App().AppPath + QStringLiteral("/tavrix_ivanov.log")).contains("открыто"));
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

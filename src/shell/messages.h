#pragma once
// The one message routine, the standard error report, the event log and the stop poll.

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <exception>

struct AppState;
struct PlatformServices;

// Message text as shown: every ":" is followed by two carriage returns (no line feed), so the
// part after a colon stands two lines lower. Applies to every colon, paths and times included.
QString MessageText(const QString& text);
// "Velmora " and AppVersion, built anew for every message.
QString MessageTitle();

// Modal box with the exclamation icon (48 added to the buttons value); returns the answer
// (MsgAnswer in platform/platform.h).
int MsgExclamation(const QString& text, int buttons = 0);
// The same with the information icon (64).
int MsgInformation(const QString& text, int buttons = 0);

// The message of a step that failed and cannot do its work (exclamation icon, as MsgExclamation);
// while a job runs it marks the step failed whatever its buttons (see SaysWorkNotDone).
int MsgFailure(const QString& text, int buttons = 0);

// The one rule by which a message shown while a job runs marks the job's step failed
// (AppState::bStepFailed), so that the job ends "Завершено с ошибками." and never "Готово!": a
// message says work was not done when it has the exclamation (or critical) icon and an OK button
// only, which every error report (ReportError, the plain boxes of the sort keys) has, except the
// few results a job reports with that icon (listed in messages.cpp). A question (any other
// buttons) is not a failure by itself: its caller acts on the answer. `text` is as the caller
// gave it, before the line breaks after colons; `style` the buttons plus the icon.
bool SaysWorkNotDone(const QString& text, int style);

// The span of a job's work: while the newest watch lives, every message the message routine (or
// a plain box) shows that SaysWorkNotDone, and every MsgFailure, marks the step failed on the
// given AppState (the job's, which need not be the program's). Outside any watch nothing is
// marked. A watch made with nullptr lets the messages of its span mark nothing (the main window's
// reload after a write-back, which is not the job's work).
class StepFailureWatch {
 public:
  explicit StepFailureWatch(AppState* app);
  ~StepFailureWatch();
  StepFailureWatch(const StepFailureWatch&) = delete;
  StepFailureWatch& operator=(const StepFailureWatch&) = delete;

 private:
  AppState* previous_;
};

// The standard error report of a procedure: its name, ":" and the description, OK only.
void ReportError(const QString& procedure, const QString& description);
void ReportError(const QString& procedure, const std::exception& error);

// Folder of the event logs: AppPath, or AppPath/../DATA/TavrixLog under SitePresetA.
QString LogFolder();
// Date and time as a log line starts with: the locale's short date, a blank and its long time
// without time zone and with the hour unpadded ("11.12.2026 19:05:07"); a text of exactly 18
// characters (a one-digit hour) has every blank doubled, so that the hours line up.
QString LogDateTimeText(const QDateTime& moment, const QLocale& locale = QLocale());
// One log line as built for the per-user log: date and time, two blanks, "Пользователем",
// a blank, UserName, two blanks, the text; a tab in front unless the text begins with
// "открыто" or "закрыто".
QString LogLine(const QString& text, const QDateTime& moment, const QLocale& locale = QLocale());
// Appends the line to tavrix.log (tabs removed, blanks trimmed) and to tavrix_<user>.log (as
// built), each followed by an empty line. A log that cannot be written is skipped silently.
void LogEvent(const QString& text);

// The stop poll of long loops: runs pending window events, then returns bStopProcess; when the
// flag is set it also releases any window-drawing lock.
bool IsStopProcess();

// The stop poll inside one long loop of a step (the items of a sketch, the candidates of a batch,
// the tests against the pours), called for every item: window events run, as IsStopProcess runs
// them, only at every kLoopCallsPerPump-th call or once kLoopPumpMs have passed since they last
// ran, so that a loop of cheap items stays fast and one of slow items still repaints the windows
// and answers the stop button well within a second. Returns bStopProcess.
bool IsStopProcessInLoop();
inline constexpr int kLoopCallsPerPump = 256;
inline constexpr qint64 kLoopPumpMs = 50;

// The two polls on the event pump and stop flag given: an export's own (its context's). The
// pumping pace of the loops' poll is the process's, shared with the polls above.
bool IsStopProcessOn(PlatformServices& platform, AppState& app);
bool IsStopProcessInLoopOn(PlatformServices& platform, AppState& app);

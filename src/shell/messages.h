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
// it also marks the step failed (bStepFailed), so that the job does not end with "Готово!".
int MsgFailure(const QString& text, int buttons = 0);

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

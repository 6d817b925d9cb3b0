#include "shell/messages.h"

#include <QDir>
#include <QFile>

#include "platform/platform.h"
#include "platform/program_state.h"
#include "shell/app_state.h"
#include "shell/plain_box.h"
#include "shell/text_helpers.h"

QString MessageText(const QString& text) {
  QString out = text;
  out.replace(QStringLiteral(":"), QStringLiteral(":\r\r"));
  return out;
}

QString MessageTitle() { return QStringLiteral("Velmora ") + App().AppVersion; }

namespace {

// The AppState the running job's failures are marked on; none outside a job.
struct StepFailureTarget {
  AppState* app = nullptr;
  void reset() { *this = StepFailureTarget(); }
};

StepFailureTarget& FailureTarget() {
  return ProgramState<StepFailureTarget>("StepFailureTarget()");
}

// The results a job reports with the exclamation icon and an OK button, each by the text it
// begins with: none of them says that work was lost.
const QString kJobResults[] = {
    // The move of the assembly's components: how many were moved.
    QStringLiteral("Переразмещено компонентов сборки — "),
    // Nothing displaced, in the assembly ("в сборке не обнаружено") or against the design file:
    // the job has nothing to do and ends "Готово!".
    QStringLiteral("Компонентов для переразмещения в "),
    // A replace in an assembly without components: the question that follows decides whether
    // the components are inserted all the same.
    QStringLiteral("Компоненты для удаления отсутствуют."),
    // The mounting views: every view the library has a drawing for was inserted, and these
    // components have none there (the library's gap, named; nothing of the job's was lost).
    QStringLiteral("Не найдены чертежи с видами следующих компонентов: "),
};

void MarkStepFailed() {
  if (AppState* app = FailureTarget().app) app->bStepFailed = true;
}

// Every box of the program goes to the sink here; `text` is the caller's, `shown` as displayed.
int ShowWatched(const QString& text, const QString& shown, const QString& title, int style) {
  if (SaysWorkNotDone(text, style)) MarkStepFailed();
  return Platform().messages->Show(shown, title, style);
}

}  // namespace

bool SaysWorkNotDone(const QString& text, int style) {
  constexpr int kButtons = 0x0F;
  constexpr int kIcon = 0x70;
  constexpr int kCritical = 16;
  if ((style & kButtons) != MsgStyle::OkOnly) return false;
  const int icon = style & kIcon;
  if (icon != MsgStyle::Exclamation && icon != kCritical) return false;
  for (const QString& result : kJobResults)
    if (text.startsWith(result)) return false;
  return true;
}

StepFailureWatch::StepFailureWatch(AppState* app) : previous_(FailureTarget().app) {
  FailureTarget().app = app;
}

StepFailureWatch::~StepFailureWatch() { FailureTarget().app = previous_; }

int ShowAppNameBox(const QString& text, int style) {
  return ShowBox(text, App().AppExeName, style);
}

int MsgExclamation(const QString& text, int buttons) {
  return ShowWatched(text, MessageText(text), MessageTitle(), buttons + MsgStyle::Exclamation);
}

int MsgInformation(const QString& text, int buttons) {
  return ShowWatched(text, MessageText(text), MessageTitle(), buttons + MsgStyle::Information);
}

int ShowBox(const QString& text, const QString& title, int style) {
  return ShowWatched(text, text, title, style);
}

int MsgFailure(const QString& text, int buttons) {
  MarkStepFailed();
  return MsgExclamation(text, buttons);
}

void ReportError(const QString& procedure, const QString& description) {
  MsgExclamation(procedure + QStringLiteral(":") + description, MsgStyle::OkOnly);
}

void ReportError(const QString& procedure, const std::exception& error) {
  ReportError(procedure, QString::fromUtf8(error.what()));
}

QString LogFolder() {
  if (App().SitePresetA) return App().AppPath + QStringLiteral("/../DATA/TavrixLog");
  return App().AppPath;
}

namespace {

// The locale's long time format without its time-zone field ("t" outside quoted text) and with
// the hour written without a leading zero.
QString LogTimeFormat(const QLocale& locale) {
  const QString f = locale.timeFormat(QLocale::LongFormat);
  QString out;
  bool quoted = false;
  for (qsizetype i = 0; i < f.size(); ++i) {
    const QChar c = f[i];
    if (c == QLatin1Char('\'')) quoted = !quoted;
    if (!quoted && c == QLatin1Char('t')) continue;
    if (!quoted && (c == QLatin1Char('H') || c == QLatin1Char('h')) && i + 1 < f.size() &&
        f[i + 1] == c)
      continue;  // "HH" becomes "H"
    out += c;
  }
  return out.trimmed();
}

}  // namespace

QString LogDateTimeText(const QDateTime& moment, const QLocale& locale) {
  QString text = locale.toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                 locale.toString(moment.time(), LogTimeFormat(locale));
  if (text.size() == 18) text.replace(QStringLiteral(" "), QStringLiteral("  "));
  return text;
}

QString LogLine(const QString& text, const QDateTime& moment, const QLocale& locale) {
  QString line = LogDateTimeText(moment, locale) + QStringLiteral("  Пользователем ") +
                 App().UserName + QStringLiteral("  ") + text;
  if (!text.startsWith(QStringLiteral("открыто")) && !text.startsWith(QStringLiteral("закрыто")))
    line.prepend(QLatin1Char('\t'));
  return line;
}

namespace {

void AppendToLog(const QString& path, const QString& line) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  f.write((line + QStringLiteral("\n\n")).toUtf8());
}

}  // namespace

void LogEvent(const QString& text) {
  const QString line = LogLine(text, Platform().clock->Now());
  const QString folder = LogFolder();
  QDir dir(folder);
  // One folder level only: a missing DATA folder means no log at all.
  if (!dir.exists()) QDir().mkdir(folder);
  QString common = line;
  common.remove(QLatin1Char('\t'));
  AppendToLog(folder + QStringLiteral("/tavrix.log"), TrimBlanks(common));
  AppendToLog(folder + QStringLiteral("/tavrix_") + App().UserName + QStringLiteral(".log"), line);
}

namespace {

// When the stop poll last let window events run, for the polls inside long loops.
struct LoopPollState {
  int callsUnpumped = 0;
  qint64 pumpedAtMs = 0;  // monotonic clock
  void reset() { *this = LoopPollState(); }
};

LoopPollState& LoopPoll() { return ProgramState<LoopPollState>("LoopPoll()"); }

}  // namespace

bool IsStopProcessOn(PlatformServices& platform, AppState& app) {
  LoopPollState& poll = LoopPoll();
  poll.callsUnpumped = 0;
  poll.pumpedAtMs = platform.clock->MonotonicMs();
  platform.events->ProcessEvents();
  const bool stop = app.bStopProcess;
  if (stop) platform.events->LockWindowUpdate(nullptr);
  return stop;
}

bool IsStopProcessInLoopOn(PlatformServices& platform, AppState& app) {
  LoopPollState& poll = LoopPoll();
  // A set flag is answered at once, with the drawing lock released as IsStopProcess does.
  if (app.bStopProcess || ++poll.callsUnpumped >= kLoopCallsPerPump ||
      platform.clock->MonotonicMs() - poll.pumpedAtMs >= kLoopPumpMs)
    return IsStopProcessOn(platform, app);
  return false;
}

bool IsStopProcess() { return IsStopProcessOn(Platform(), App()); }

bool IsStopProcessInLoop() { return IsStopProcessInLoopOn(Platform(), App()); }

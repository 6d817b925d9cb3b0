#include "mcad/job_runner.h"

#include <exception>

#include "ecad/altium/ad_moves.h"
#include "ecad/live/live_link.h"
#include "library/model_library.h"
#include "mcad/export_driver.h"
#include "mcad/mcad_link.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/beep_signal.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/scope_exit.h"
#include "shell/settings.h"
#include "shell/vb.h"

namespace {

// The Altium module's write-back of the moves.
void WriteAltiumMoves(int count, ProgressBarSink* bar, int slot, StatusSink* label1,
                      StatusSink* label2) {
  ModifyAD(count, bar, slot, label1, label2);
}

// The registry's slot; empty means the Altium module's own write-back.
AltiumMoveWriter AltiumWriter(const PlatformServices& platform) {
  const AltiumMoveWriter& installed = platform.links.altiumMoveWriter;
  return installed ? installed : AltiumMoveWriter(WriteAltiumMoves);
}

// The link of the MCAD system chosen in the library window and the export dialog, tested in the
// order Autodesk Inventor, CATIA, SolidWorks.
IMcadLink* ChosenLink() {
  for (int i = 0; i < 3; ++i)
    if (Library().McadSelected[i]) return McadLink(i);
  return nullptr;
}

// Runs one end step; a failing step is passed over.
template <typename Step>
void Attempt(Step step) {
  try {
    step();
  } catch (...) {
    // Nothing is lost: the job's work is done and saved by now, and the end steps only tell the
    // time, beep and hand the windows back; each is tried on its own, so one failing leaves the
    // others to bring the main window back.
  }
}

}  // namespace

void InstallAltiumMoveWriter(AltiumMoveWriter writer) {
  Platform().links.altiumMoveWriter = std::move(writer);
}

QString ElapsedTimeText(qint64 startMs, qint64 nowMs, QString* clock) {
  // Whole seconds, halves rounded up; a clock that went back counts as no time.
  const qint64 s = std::max<qint64>(0, (nowMs - startMs + 500) / 1000);
  const qint64 m = s / 60;
  const qint64 h = s / 3600;
  const qint64 secs = m > 0 ? s % 60 : s;
  const qint64 mins = h > 0 ? m - 60 * h : m;
  if (clock) {
    *clock = Format(double(mins), QStringLiteral("00")) + QLatin1Char(':') +
             Format(double(secs), QStringLiteral("00"));
    if (h > 0) clock->prepend(Format(double(h), QStringLiteral("00")) + QLatin1Char(':'));
  }
  QString text;
  if (h > 0) text += QString::number(h) + QStringLiteral(" ч ");
  if (mins > 0) text += QString::number(mins) + QStringLiteral(" мин ");
  text += QString::number(secs) + QStringLiteral(" с");
  return text.trimmed();
}

ProcessJob::ProcessJob(JobHost& host, JobWindowView& view, Controls controls,
                       const ExportContext& context)
    : host_(host), view_(view), c_(controls), x_(context) {}

void ProcessJob::Load() {
  view_.SetTitle(MessageTitle());
  x_.app.bStopProcess = false;
  x_.state.TimerEnabled = true;
  if (c_.pbAll) c_.pbAll->SetMaximum(kBarMaximum);
}

QString ProcessJob::ElapsedTimeText(QString* clock) const {
  return ::ElapsedTimeText(startMs_, x_.platform.clock->MonotonicMs(), clock);
}

void ProcessJob::Timer1Tick() {
  if (TypeOfWork != CreateUpdateMCAD || !x_.state.TimerEnabled || asking_) return;
  ++busy_;
  QString clock;
  const QString text = ElapsedTimeText(&clock);
  if (c_.panel) c_.panel->SetText(text);
  view_.SetTitle(clock + QLatin1Char(' ') + MessageTitle());
  view_.RefreshStatusBar();
  if (busy_ > kBarMaximum - 1) {
    busy_ = 0;
  } else if (c_.pbAll && c_.pbAll->Maximum() > busy_) {
    c_.pbAll->SetValue(busy_);
  }
}

void ProcessJob::cmdStop_Click() {
  if (asking_) return;
  asking_ = true;
  const ScopeExit answered([this] { asking_ = false; });
  const int answer = x_.platform.messages->Show(kStopQuestion, QStringLiteral("Velmora"),
                                                MsgStyle::YesNo + MsgStyle::Question);
  x_.app.bStopProcess = answer == MsgAnswer::No;
}

void ProcessJob::MoveAssemblyComponents() {
  view_.SetTitle(kMovedTitle);
  IMcadLink* link = ChosenLink();
  if (!link) throw std::runtime_error("не выбрана MCAD-программа");
  const int n =
      link->OccurrencesQueryOrModify({true, c_.pbAll, c_.lblStatus1, c_.lblStatus2, c_.panel, &x_});
  if (n > 0)
    MsgExclamation(QStringLiteral("Переразмещено компонентов сборки — ") + QString::number(n));
  // A link that said what it could not read or move has not found the assembly in place.
  else if (!x_.app.bStepFailed)
    MsgExclamation(QStringLiteral("Компонентов для переразмещения в сборке не обнаружено"));
}

bool ProcessJob::CompareAndWriteBack() {
  const LoadState& load = x_.load;
  view_.SetTitle(QStringLiteral("Переразмещение компонентов ") + load.SourceName);
  IMcadLink* link = ChosenLink();
  if (!link) throw std::runtime_error("не выбрана MCAD-программа");
  const int n = link->OccurrencesQueryOrModify(
      {false, c_.pbAll, c_.lblStatus1, c_.lblStatus2, c_.panel, &x_});
  if (n <= 0) {
    if (!x_.app.bStepFailed)
      MsgExclamation(QStringLiteral("Компонентов для переразмещения в ") + load.EcadFileName +
                     QStringLiteral(" не обнаружено"));
    return false;
  }
  const int answer = MsgExclamation(
      QStringLiteral("В сборке обнаружено смещенных компонентов — ") + QString::number(n) +
          QStringLiteral("\r\n\r\nВнести изменения в ") + load.EcadFileName + QLatin1Char('?'),
      MsgStyle::YesNo);
  if (answer != MsgAnswer::Yes) return false;
  if (load.SourceAD) {
    AltiumWriter(x_.platform)(n, c_.pbAll, IndexAD, c_.lblStatus1, c_.lblStatus2);
  } else if (load.SourceEPCB) {
    ModifyEPCB(load.EcadFileName, n, c_.pbAll, c_.lblStatus1, c_.lblStatus2);
  } else if (load.SourcePCAD) {
    ModifyPCAD(load.EcadFileName, n, c_.pbAll, c_.lblStatus1, c_.lblStatus2);
  }
  // Whatever the source and whatever the writer did, the board is read again.
  return true;
}

bool ProcessJob::RunWork() {
  switch (TypeOfWork) {
    case CreateUpdateMCAD:
      host_.RunExport(c_.lblStatus1, c_.lblStatus2);
      return false;
    case ModifyMCAD:
      MoveAssemblyComponents();
      return false;
    case ModifyECAD:
      return CompareAndWriteBack();
    default:
      return false;
  }
}

void ProcessJob::ProcStart() {
  startMs_ = x_.platform.clock->MonotonicMs();
  x_.app.bStepFailed = false;
  // The job's end writes what the job made or changed, not what the MCAD programs held before.
  Attempt([&] { NoteOpenDocumentsAtJobStart(x_.platform.links); });
  x_.platform.events->ProcessEvents();
  bool failed = false;
  // The work step has no handler of its own: whatever escapes it is reported here, and the job
  // still ends as every job does, with errors.
  const auto reported = [&](const auto& work) {
    try {
      work();
    } catch (const std::exception& e) {
      failed = true;
      ReportError(QStringLiteral("ProcStart"), e);
    } catch (...) {
      failed = true;
      ReportError(QStringLiteral("ProcStart"), QStringLiteral("неизвестная ошибка"));
    }
  };
  bool reload = false;
  {
    // Every message of the work that says work was not done marks the step failed.
    const StepFailureWatch watch(&x_.app);
    // A long operation inside the MCAD program answers the stop button too, and ends undone on
    // "Нет".
    std::function<bool()>& busyPoll = x_.platform.links.busyPoll;
    busyPoll = [this] { return x_.IsStopProcessInLoop(); };
    const ScopeExit pollGone([&busyPoll] { busyPoll = nullptr; });
    reported([&] { reload = RunWork(); });
  }
  // The main window reads the board again after a write-back; what its load says is the load's,
  // not a failure of the job's work.
  if (reload)
    reported([&] {
      view_.HideWindow();
      host_.ShowMainWindow();
      host_.RefreshMainWindow();
    });
  Finish(failed);
}

void ProcessJob::Finish(bool failed) {
  // A step that failed has said what failed, and a stop flag it set to end the export is not the
  // user's stop: the job window, left on the step that failed, says the job ended with errors.
  const bool stepFailed = x_.app.bStepFailed || failed;
  // Whatever the job made is on disk before it says how it ended: the MCAD program writes the
  // open documents the job made or changed to their files (what it held open before and the job
  // left alone stays as it is). Not after the user's stop: the documents the job was making stay
  // open in the MCAD program as they are, and their files hold what the job saved before the
  // stop, never a half-made document written as if done (nor the seconds its writing takes).
  if (stepFailed || !x_.app.bStopProcess) Attempt([&] { WriteOpenDocuments(x_.platform.links); });
  QString elapsed;
  Attempt([&] { elapsed = QStringLiteral("Выполнялось: ") + ElapsedTimeText(); });
  Attempt([&] { BeepSignal(x_.settings.SignalDuration.toInt()); });
  if (stepFailed || x_.app.bStopProcess) {
    const QString closing =
        stepFailed ? kEndedWithErrors : QStringLiteral("Остановлено пользователем.");
    Attempt([&] {
      x_.platform.events->ActivateWindow(view_.Title());
      MsgExclamation(QStringLiteral("\r\n") + closing + QStringLiteral("\r\n\r\n") + elapsed);
    });
  } else {
    Attempt([&] { view_.HideWindow(); });
    Attempt([&] { host_.ShowMainWindow(); });
    Attempt([&] { x_.platform.events->ActivateWindow(host_.MainWindowCaption()); });
    // Shown directly, not through the message routine: the colon keeps its single blank.
    Attempt([&] {
      x_.platform.messages->Show(QStringLiteral("\r\nГотово!             \r\n\r\n") + elapsed,
                                 MessageTitle(), MsgStyle::OkOnly + MsgStyle::Information);
    });
  }
  x_.app.bStopProcess = false;
  x_.app.bStepFailed = false;
  Attempt([&] { host_.ShowMainWindow(); });
  Attempt([&] { view_.UnloadWindow(); });
  Attempt([&] { host_.UnloadExportDialog(); });
}

#pragma once
// The job logic of the progress window: the export, the move of the MCAD assembly's components
// to the board positions, and the comparison of the assembly with the board followed by the
// write-back of the moves into the ECAD design; then the elapsed time, the beep, the report and
// the return to the main window. The window (frmProcess) is thin over this.

#include <QString>
#include <functional>

#include "mcad/export_context.h"
#include "shell/sinks.h"

// The main window and the export dialog as a job uses them.
class JobHost {
 public:
  virtual ~JobHost() = default;
  virtual void ShowMainWindow() = 0;
  virtual QString MainWindowCaption() const = 0;
  // The main window's refresh command: reloads the board from its source.
  virtual void RefreshMainWindow() = 0;
  // frmExec.Execute with the job window's two labels.
  virtual void RunExport(StatusLabel* lblStatus1, StatusLabel* lblStatus2) = 0;
  virtual void UnloadExportDialog() = 0;
};

// The job window itself as the job drives it.
class JobWindowView {
 public:
  virtual ~JobWindowView() = default;
  virtual void SetTitle(const QString& title) = 0;
  virtual QString Title() const = 0;
  virtual void HideWindow() = 0;
  virtual void UnloadWindow() = 0;
  virtual void RefreshStatusBar() {}
};

// The Altium write-back of the moves (count, bar, Altium file slot, the two labels): the Altium
// module's ModifyAD unless a test installs another; an empty function puts ModifyAD back.
using AltiumMoveWriter = std::function<void(int count, ProgressBarSink* bar, int slot,
                                            StatusSink* label1, StatusSink* label2)>;
void InstallAltiumMoveWriter(AltiumMoveWriter writer);

// The elapsed time between two readings of the monotonic clock (ms), as text ("1 ч 2 мин 5 с")
// and, when asked, as a clock ("01:02:05", "00:59").
QString ElapsedTimeText(qint64 startMs, qint64 nowMs, QString* clock = nullptr);

class ProcessJob {
 public:
  // Work types.
  static constexpr int ModifyECAD = 0;
  static constexpr int ModifyMCAD = 1;
  static constexpr int CreateUpdateMCAD = 2;
  // The busy bar's maximum.
  static constexpr int kBarMaximum = 50;

  struct Controls {
    StatusLabel* lblStatus1 = nullptr;
    StatusLabel* lblStatus2 = nullptr;
    ProgressBarSink* pbAll = nullptr;
    StatusSink* panel = nullptr;  // panel 1 of the status bar
  };

  // The job reads and sets the stop flag, the export's timer, the load and the settings of the
  // context, and asks its platform for the time, the events and the messages; the link's
  // comparison and move are given it.
  ProcessJob(JobHost& host, JobWindowView& view, Controls controls,
             const ExportContext& context = ProgramExportContext());

  int TypeOfWork = CreateUpdateMCAD;
  // Altium file slot (0, 1) the board was loaded from; the write-back rewrites that file.
  int IndexAD = 0;

  // The window's load: title "Velmora <version>", stop flag cleared, bar maximum 50.
  void Load();
  // Runs the job of TypeOfWork and finishes it; the window is unloaded when it returns.
  void ProcStart();
  // One tick of the 10 ms timer: during an export the elapsed time in the panel and the title,
  // and the busy bar running through 1 to 49. Nothing moves while the stop question is open.
  void Timer1Tick();
  // The stop button: "Продолжить выполнение?"; No sets the stop flag, Yes clears it. The job
  // waits for the answer: the click runs inside the job's own call that let window events run (a
  // stop poll, a status text), which returns only once the question is answered; the window
  // shows the job standing still meanwhile (its timer's ticks, which the question's own event
  // loop still delivers, leave the bar, the clock and the title as they were). A press while the
  // question is open asks nothing more.
  void cmdStop_Click();
  // Elapsed time since ProcStart began.
  QString ElapsedTimeText(QString* clock = nullptr) const;

 private:
  // Each returns whether the main window must read the board again (after a write-back).
  bool RunWork();
  bool CompareAndWriteBack();
  void MoveAssemblyComponents();
  void Finish(bool failed);

  JobHost& host_;
  JobWindowView& view_;
  Controls c_;
  const ExportContext& x_;
  qint64 startMs_ = 0;
  int busy_ = 0;
  // The stop question is open.
  bool asking_ = false;
};

// Texts of the job window.
inline const QString kStopQuestion = QStringLiteral("Продолжить выполнение?            ");
inline const QString kMovedTitle = QStringLiteral("Переразмещение компонентов сборки");
// The closing line of a job in which a step failed (a message that said work was not done,
// SaysWorkNotDone in shell/messages.h), in place of "Готово!".
inline const QString kEndedWithErrors = QStringLiteral("Завершено с ошибками.");

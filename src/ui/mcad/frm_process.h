#pragma once
// frmProcess: the small progress window in which every long MCAD job runs. It shows the two
// status labels and the bar the links and the write-back modules write into, the elapsed time
// in its status bar and a stop button; the job itself is ProcessJob.

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "mcad/job_runner.h"

// A label of a window as the links write into it.
class LabelStatus : public StatusLabel {
 public:
  explicit LabelStatus(QLabel* label) : label_(label) {}
  void SetText(const QString& text) override { label_->setText(text); }
  QString Text() const override { return label_->text(); }
  void SetBold(bool bold) override;
  bool Bold() const override { return label_->font().bold(); }
  void SetForeColor(int color) override;
  int ForeColor() const override { return color_; }
  QString WindowCaption() const override { return label_->window()->windowTitle(); }
  QObject* Window() const override { return label_->window(); }

 private:
  QLabel* label_;
  int color_ = kSystemWindowTextColor;
};

class BarProgress : public ProgressBarSink {
 public:
  explicit BarProgress(QProgressBar* bar) : bar_(bar) {}
  void SetMaximum(int maximum) override { bar_->setMaximum(maximum); }
  int Maximum() const override { return bar_->maximum(); }
  void SetValue(int value) override { bar_->setValue(value); }
  int Value() const override { return bar_->value(); }

 private:
  QProgressBar* bar_;
};

class PanelStatus : public StatusSink {
 public:
  explicit PanelStatus(QLabel* panel) : panel_(panel) {}
  void SetText(const QString& text) override { panel_->setText(text); }
  QString Text() const override { return panel_->text(); }

 private:
  QLabel* panel_;
};

class frmProcess : public QWidget, private JobWindowView {
  Q_OBJECT

 public:
  // The window is 6390 by 2805 twips and keeps that size.
  static constexpr int kWidthPx = 6390 / 15;
  static constexpr int kHeightPx = 2805 / 15;

  explicit frmProcess(JobHost& host, QWidget* parent = nullptr);
  ~frmProcess() override;

  void SetTypeOfWork(int type) { job_.TypeOfWork = type; }
  void SetIndexAD(int slot) { job_.IndexAD = slot; }
  static constexpr int ModifyECAD = ProcessJob::ModifyECAD;
  static constexpr int ModifyMCAD = ProcessJob::ModifyMCAD;
  static constexpr int CreateUpdateMCAD = ProcessJob::CreateUpdateMCAD;

  // Runs the job and unloads the window.
  void ProcStart() { job_.ProcStart(); }
  // The timer's tick and the stop button, callable by tests.
  void Timer1_Timer() { job_.Timer1Tick(); }
  void cmdStop_Click() { job_.cmdStop_Click(); }

  QLabel* lblStatus1;
  QLabel* lblStatus2;
  QProgressBar* pbAll;
  QStatusBar* sbStatus;
  QLabel* sbPanel1;
  QPushButton* cmdStop;
  QTimer* Timer1;

 private:
  void SetTitle(const QString& title) override { setWindowTitle(title); }
  QString Title() const override { return windowTitle(); }
  void HideWindow() override { hide(); }
  void UnloadWindow() override;
  void RefreshStatusBar() override { sbStatus->repaint(); }

  LabelStatus status1_, status2_;
  BarProgress bar_;
  PanelStatus panel_;
  ProcessJob job_;
};

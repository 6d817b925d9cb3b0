#pragma once
// The hidden end window: its watchdog ends the program once none of the program's windows is
// visible any more. It has no visible content and is never shown.

#include <QWidget>

class QTimer;

class frmEnd : public QWidget {
  Q_OBJECT

 public:
  explicit frmEnd(QWidget* parent = nullptr);

  // Every 5000 ms, enabled from the start.
  QTimer* tmrEnd;

  // One look of the watchdog. With no visible window, looks again 500 ms later; then unloads
  // every other loaded window (each may refuse) and, when only this window is left, logs
  // "закрыто" and the title, unloads itself and ends the program. Otherwise the next tick
  // tries again.
  void tmrEnd_Timer();
};

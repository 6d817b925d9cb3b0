#pragma once
// The window that shows the program's end writing the documents its MCAD programs hold unsaved:
// which document, and a bar of how many are written. The program's end may take a while on a
// large board's documents; without it, nothing would show that the program is still there.

#include <QWidget>

#include "platform/link_services.h"

class QLabel;
class QProgressBar;

class frmEndWrites : public QWidget {
  Q_OBJECT

 public:
  explicit frmEndWrites(QWidget* parent = nullptr);

  // "Запись несохраненных документов <program>: <done + 1> из <total>" and the document's title
  // below; the bar at done of total.
  void ShowWrite(int done, int total, const QString& program, const QString& title);

  QLabel* lblWrites;
  QProgressBar* pbWrites;
};

// The program's end progress (LinkServices::endProgress): the window is shown at the first
// document, follows each one, and goes after the last; window events run at every step, so that
// it is drawn. Nothing to write: no window.
EndProgress EndWritesWindow();

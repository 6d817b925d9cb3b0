#include "ui/shell/program_end.h"

#include <QApplication>
#include <QWidget>

std::function<void()>& EndProgramAction() {
  static std::function<void()> action = [] { QCoreApplication::exit(0); };
  return action;
}

void EndProgram() {
  if (EndProgramAction()) EndProgramAction()();
}

QList<QWidget*> LoadedWindows() {
  QList<QWidget*> loaded;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->parentWidget()) continue;
    const Qt::WindowType type = w->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop) continue;
    loaded.push_back(w);
  }
  return loaded;
}

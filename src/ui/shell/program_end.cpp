#include "ui/shell/program_end.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

#include "shell/app_state.h"
#include "shell/messages.h"

std::function<void()>& EndProgramAction() {
  static std::function<void()> action = [] { QCoreApplication::exit(0); };
  return action;
}

void EndProgram() {
  if (EndProgramAction()) EndProgramAction()();
}

void EndProgramFrom(QWidget* window) {
  LogEvent(QStringLiteral("закрыто ") + AppTitle());
  window->deleteLater();
  EndProgram();
}

namespace {
const char* const kUnloadByCode = "velmoraUnloadByCode";
}  // namespace

bool UnloadWindow(QWidget* window) {
  window->setProperty(kUnloadByCode, true);
  const bool closed = window->close();
  if (closed) {
    delete window;
    return true;
  }
  window->setProperty(kUnloadByCode, QVariant());
  return false;
}

bool IsUnloadByCode(const QWidget* window) { return window->property(kUnloadByCode).toBool(); }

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

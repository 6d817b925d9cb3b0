#pragma once
// Ending the program and the program's list of loaded windows.

#include <QList>
#include <functional>

class QWidget;

// Ends the program at once: leaves the event loop. Tests replace the action to observe it.
void EndProgram();
// The action EndProgram runs; by default QCoreApplication::exit(0).
std::function<void()>& EndProgramAction();

// Unloads a window by code: closes it (its close handling runs and may refuse) and, when it
// closed, deletes it. A form tells this from the user's close box by IsUnloadByCode.
bool UnloadWindow(QWidget* window);
// True while UnloadWindow closes this window.
bool IsUnloadByCode(const QWidget* window);

// The program's loaded windows: every top-level window that exists, shown or hidden, that is
// neither a pop-up (menus, drop-down lists, tool tips) nor a child of another window.
QList<QWidget*> LoadedWindows();

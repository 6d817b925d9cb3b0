#pragma once
// Ending the program and the program's list of loaded windows.

#include <QList>
#include <functional>

class QWidget;

// Ends the program at once: leaves the event loop. Tests replace the action to observe it.
void EndProgram();
// The action EndProgram runs; by default QCoreApplication::exit(0).
std::function<void()>& EndProgramAction();

// A window of the program ends it: logs "закрыто" and the title, unloads the window once the
// event loop comes back to it, and ends the program. The end window and the load dialog (and
// later the main window) end the program this one way, so the closing line is always the same.
void EndProgramFrom(QWidget* window);

// Unloads a window by code: closes it (its close handling runs and may refuse) and, when it
// closed, deletes it. A form tells this from the user's close box by IsUnloadByCode.
bool UnloadWindow(QWidget* window);
// True while UnloadWindow closes this window.
bool IsUnloadByCode(const QWidget* window);

// The program's loaded windows: every top-level window that exists, shown or hidden, that is
// neither a pop-up (menus, drop-down lists, tool tips) nor a child of another window.
QList<QWidget*> LoadedWindows();

#pragma once
// The program's implementations of the seams that need windows: message boxes, clipboard,
// the event pump with drawing lock and busy cursor, shell open, beep and the common dialogs.

#include <QString>
#include <memory>

class IDialogs;
class IEventPump;
class IScreen;
class IShell;

// A filter as the program writes it, "description|pattern" pairs joined by "|" with the patterns
// of one pair separated by ";", in the form of Qt's file dialogs: "description (patterns)" pairs
// joined by ";;". A description that already ends with its patterns in brackets keeps its text.
QString QtFileFilter(const QString& filter);

// Replaces the headless implementations with the window-bound ones, the preview components with
// those that draw STEP models. Needs a QApplication.
void InstallQtPlatform();

// The program's event pump alone (redraw freeze, busy cursor), for a test that draws windows as
// the program does while answering its messages from a script.
std::unique_ptr<IEventPump> MakeQtEventPump();
// The program's common dialogs alone, for a test that opens them over its windows.
std::unique_ptr<IDialogs> MakeQtDialogs();
// The program's screens alone, for a test whose windows open on the window system's screen.
std::unique_ptr<IScreen> MakeQtScreen();
// The program's shell alone: documents and folders opened by the desktop's launcher.
std::unique_ptr<IShell> MakeQtShell();

#pragma once
// Where the MCAD programs' save dialogs open on this platform: the stand-in servers' own dialog
// for a document that has no file yet, and the progress window's dialog for a CATIA board
// document. Each program's dialog opens in the folder the user last chose in it (kept while the
// program runs, as the stand-in programs do); before that (or when that folder is gone) in the
// folder of the board being saved; and a document the program would offer under its own untitled
// name ("Деталь1") is offered under the board's name.
// Programs are told apart by the names the program gives the MCAD systems ("SolidWorks",
// "Autodesk Inventor", "CATIA").

#include <QString>

// While the newest scope lives, the save dialogs serve this board: `folder` is where a program's
// first dialog opens, `name` (the design file's name without its extension) what an untitled
// document is offered as. Empty texts name no folder or no name.
class BoardSaveDialogScope {
 public:
  BoardSaveDialogScope(const QString& folder, const QString& name);
  ~BoardSaveDialogScope();
  BoardSaveDialogScope(const BoardSaveDialogScope&) = delete;
  BoardSaveDialogScope& operator=(const BoardSaveDialogScope&) = delete;

 private:
  QString previousFolder_;
  QString previousName_;
};

// The initial path of `program`'s save dialog for a file named `fileName` (with its extension):
// in the folder last chosen in that program's dialog, else in the board's folder, else the name
// alone (the dialog's own folder).
QString SaveDialogStartPath(const QString& program, const QString& fileName);

// The name (without extension) an untitled document is offered under: the board's inside a
// board scope, else the document's own title.
QString UntitledSaveName(const QString& ownTitle);

// The user chose `path` in `program`'s save dialog: its next dialog opens in that folder.
void RememberSaveDialogFolder(const QString& program, const QString& path);

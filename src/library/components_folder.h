#pragma once
// The ComponentsPCB folder beside the MCAD board document, where the links put the component
// files they copy or generate for the board assembly.

#include <QString>

#include "shell/sinks.h"

// The folder of a document path ("\" or "/" separated, "/" given back); "" when the path has
// none.
QString DocumentFolder(const QString& docPath);

// The ComponentsPCB folder beside the document (found without regard to case, else made);
// "Папка ComponentsPCB не создана." when it cannot be made. "" for a document path without a
// folder: nothing is made in the working folder.
QString EnsureComponentsFolder(const QString& docPath);

// The ComponentsPCB folder for an update of the assembly at asmPath, given the folder chosen so
// far (ComponentsPcbFolder): with copyModels the folder beside the assembly, made
// (EnsureComponentsFolder). Otherwise the chosen folder while it is the one beside the assembly;
// a folder an earlier export of the session chose beside another assembly gives "", as a load
// leaves it, so that the links resolve the folder beside this assembly when they first put a
// model there, and no other assembly's folder is searched or has its copies replaced.
QString UpdatedAssemblyComponentsFolder(const QString& chosen, const QString& asmPath,
                                        bool copyModels);

// Makes sure of the ComponentsPCB folder before a link makes, copies or deletes its first model:
// a folder already chosen stays (made again when an earlier step removed it while empty); an
// empty one becomes the folder beside the document (EnsureComponentsFolder). The folder, "" when
// the document has no folder either.
QString MakeSureOfComponentsFolder(QString& compsFolder, const QString& docPath);

// The path of a model file in the ComponentsPCB folder: the folder, "/" and the file name. An
// empty folder (never resolved beside the assembly) would put the model into the root folder:
// it is refused with "Папка ComponentsPCB не создана." and "" comes back, so that nothing is
// written or deleted.
QString ComponentsFolderFile(const QString& compsFolder, const QString& fileName);

// Makes sure of the folder (compsFolder, and docFolder the document's folder) and, only when
// both copyModels and emptyCompsPcb are set, deletes its part files and then its assembly files,
// reporting each in the status labels. An abort in the retry question sets the stop request;
// a stop ends the emptying at once, leaving the labels as they are. Otherwise the first label
// gets its text back and the second is cleared.
void EmptyComponentsFolder(const QString& docPath, QString& docFolder, QString& compsFolder,
                           const QString& asmMask, const QString& partMask, bool copyModels,
                           bool emptyCompsPcb, StatusLabel* lblStatus1, StatusLabel* lblStatus2);

// Deletes the file of a component taken out of the assembly when it lies in a ComponentsPCB
// folder and appends "удалено с диска" or "с диска НЕ УДАЛЕНО" to the text; a library file
// elsewhere stays and "удалено" is appended.
void DeleteComponentFile(const QString& path, QString& text);

// Removes the ComponentsPCB folder beside the document when it holds no ordinary files; true
// when it was removed. A folder still holding a hidden file or a sub-folder stays.
bool RemoveEmptyComponentsFolder(const QString& docPath);

// Deletes a file, asking to abort, retry or ignore while it cannot be deleted; returns the last
// answer: MsgAnswer::Abort, or MsgAnswer::Ignore (also when the file went or a stop came).
int DeleteFileWithRetry(const QString& path);

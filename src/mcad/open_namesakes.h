#pragma once
// SolidWorks and CATIA hold one document of a file name at a time: a document open under a name
// from another folder refuses the save of a new document of that name. A new assembly finds the
// documents that hold the names it is about to save before it builds anything, and either closes
// those an earlier export job of the session left (once the user agrees) or is refused, naming
// them; it never makes part of an assembly.

#include <QString>
#include <QStringList>

#include "mcad/export_context.h"
#include "mcad/mcad_link.h"

// Notes in the state's MadeFiles the files of the documents open after a job that were not open
// before it (compared without regard to case, as the MCAD programs compare them).
void NoteDocumentsMade(ExportState& state, const QStringList& before, const QStringList& after);

// The files a new assembly of the context's board saves (the board part aside, named by its save
// dialog): the assembly's own file first, then in the ComponentsPCB folder beside it the element
// parts of a composite board, the attribute part, the models the library lacks, the parts
// imported from STEP models and, with copyModels, the copies of the library models (partExt).
QStringList NewAssemblyFiles(const ExportContext& x, const QString& assembly,
                             const QString& partExt, bool copyModels);

// Frees the file names of the files of a new assembly (NewAssemblyFiles: its folder is the first
// one's), before it builds anything. The open documents of the link's program under one of those
// names from another folder hold them. When
// every one of them is saved and was left by an earlier job of the session (MadeFiles), the user
// is asked once whether to close them: Yes closes them (their files stay), No ends the job as the
// user's stop. Otherwise the job is refused: the message names each document, why it cannot be
// closed for the user, and what to do, as the message of a failed step with the stop request.
// True when nothing holds the names any longer.
bool FreeNamesOfNewAssembly(const ExportContext& x, IMcadLink& link, const QStringList& files);

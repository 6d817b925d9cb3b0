#pragma once
// A job that makes a new board document saves files the MCAD program may hold open: SolidWorks
// and CATIA hold one document of a file name at a time (a document open under a name from
// another folder refuses the save of a new document of that name), and no program saves over a
// file another of its documents holds (an earlier export into the same folder). Before its first
// save the job finds the documents that hold the names it is about to save, and either closes
// those an earlier export job of the session left (once the user agrees) or is refused, naming
// them; it never makes part of a board or an assembly.

#include <QString>
#include <QStringList>

#include "mcad/export_context.h"
#include "mcad/mcad_link.h"

// Notes in the state's MadeFiles the files of the documents open after a job that were not open
// before it (compared without regard to case, as the MCAD programs compare them).
void NoteDocumentsMade(ExportState& state, const QStringList& before, const QStringList& after);

// The files a job saves that makes a new board document (the board part, or the assembly of a
// composite board) at `boardDocument`: that document first; in the ComponentsPCB folder beside
// it the element parts of a composite board (the board part among them); and, when a new
// assembly follows (`assembly`, beside the board document), the assembly, its attribute part,
// the models the library lacks, the parts imported from STEP models and, with copyModels, the
// copies of the library models (partExt). An empty `boardDocument` leaves the board's own
// documents out (the new assembly alone, whose folder then is the assembly's).
QStringList JobFiles(const ExportContext& x, const QString& boardDocument, const QString& assembly,
                     const QString& partExt, bool copyModels);

// Frees the file names of the files of a job (JobFiles: its folder is the first one's) before
// the job saves its first document, asked once over all of them. The documents of the link's
// program open when the job started (ExportState::OpenAtJobStart) hold them: a document of one
// of those files, and where the program holds one document of a file name
// (IMcadLink::HoldsOneDocumentOfAName) a document of the same name from another folder; a
// member of a link run on its own (no job start known) takes the namesakes from other folders
// only. When every one of them is saved and was left by an earlier job of the session
// (MadeFiles), the user is asked once whether to close them: Yes closes them (their files stay,
// and the job's saves replace those of its own files), No ends the job as the user's stop.
// Otherwise the job is refused: the message names each document, why it cannot be closed for
// the user, and what to do, as the message of a failed step with the stop request.
// `newAssembly` says what the job makes in its messages: a new assembly, or the board's model.
// True when nothing holds the names any longer.
bool FreeNamesOfJob(const ExportContext& x, IMcadLink& link, const QStringList& files,
                    bool newAssembly);

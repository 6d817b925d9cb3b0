#pragma once
// What a link asks of the user when it needs the board document saved.

#include <QString>

#include "mcad/export_context.h"
#include "platform/save_dialog_place.h"
#include "shell/sinks.h"

// Beeps, shows "Для продолжения сохраните файл печатной платы." in the label in bold blue,
// brings the label's window to the front and returns the label's previous text colour. The
// sound and the window through the context's platform.
int PromptSaveBoardFile(const ExportContext& context, StatusLabel* label);

// A board document that the user named but that could not be saved: "Не могу сохранить файл."
// with the file and why on the next lines (where the MCAD program's own dialog chose the file,
// what the program said of it), as the message of a failed step; the context's stop request ends
// the export. A save dialog left without a name is the user's stop and says nothing.
void BoardFileNotSaved(const ExportContext& context, const QString& fileOrReason);

// The board the context's load was read from, for the save dialogs of the board document that a
// link asks for while the scope lives: the dialogs open beside the board's design file (until the
// user has chosen another folder in that program's dialog) and offer the board's name (the design
// file's name without its extension) where the program would offer its own untitled name.
BoardSaveDialogScope BoardSaveDialog(const ExportContext& context);

// Asks for the file name of a board document of MCAD system mcadIndex (0 Autodesk Inventor,
// 1 CATIA, 2 SolidWorks) with the template filter of filterKind and the title "Сохранение файла
// печатной платы " and the template text of titleKind (6: the system's name), from the context's
// tables and dialogs. "" when the user cancels or the kinds name no filter. The dialog opens over
// the window of `owner`, with initialName in the folder last chosen in that system's dialog (else
// beside the board, SaveDialogStartPath).
QString PickSaveFileName(const ExportContext& context, const QString& initialName, int mcadIndex,
                         int filterKind, int titleKind, QObject* owner);

// The extensions of an MCAD system's part, assembly and drawing documents (".sldprt", ...).
struct McadDocumentExtensions {
  QString part, assembly, drawing;
};

// Asks for the file of a new part (or, with `assembly`, assembly) document of `program` (an MCAD
// system's name, as the save dialogs' folders are kept) that has none yet, as that program's own
// save dialog asks for it: titled "Сохранить как", the document's kind and extension as its
// filter, opening in the folder last chosen in that program's dialog (else beside the board,
// BoardSaveDialog) under the board's name where the program would offer its untitled one
// (`title`, the document's). It only names the file: nothing is saved, so that a job frees the
// names it saves before its first save. The document's extension is added to a name without one
// of the system's. "" when the user leaves the dialog without a name.
QString AskNewDocumentFile(const ExportContext& context, const QString& program, bool assembly,
                           const McadDocumentExtensions& extensions, const QString& title,
                           QObject* owner);

// A document cannot be saved under the path: its old file cannot be removed, or the MCAD program
// holds another document of that name open. Beeps, shows "Не могу сохранить файл." with the path
// and "Если файл с таким именем существует, удалите его и повторите снова.", and sets the
// context's stop request, so that the export ends at its next poll.
void RefuseSaveUnderPath(const ExportContext& context, const QString& path);

// The board document could not be placed in the new assembly: "Плата не вставлена в сборку."
// with the board's file (where it has one) on the next line, as the message of a failed step, and
// the context's stop request, so that the export ends at its next poll.
void BoardNotPlacedInAssembly(const ExportContext& context, const QString& boardFile);

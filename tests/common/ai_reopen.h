#pragma once
// A stand-in Inventor document written and read back, for the tests that check what a saved
// file keeps.

#include <QString>

#include "platform/inventor/ai_standin.h"

// The document saved at the path, closed and opened again; the document opened.
inline AiDocument* SavedAndReopened(AiApplication* app, AiDocument* doc, const QString& path) {
  doc->SetFullFileName(path);
  doc->Save();
  doc->Close(true);
  return static_cast<AiDocument*>(app->Open(path, true));
}

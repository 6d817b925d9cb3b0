#include "platform/link_services.h"

#include <exception>

void NoteOpenDocumentsAtJobStart(const LinkServices& links) {
  const std::vector<std::weak_ptr<IOpenDocuments>> programs = links.openDocuments;
  for (const auto& weak : programs) {
    const std::shared_ptr<IOpenDocuments> program = weak.lock();
    if (!program) continue;
    try {
      program->AtJobStart();
    } catch (const std::exception&) {
      // A program that cannot tell has its documents written at the job's end, as before.
    }
  }
}

void WriteOpenDocuments(const LinkServices& links) {
  // A copy: a program that writes may start no other, but the list is not the writers' to keep.
  const std::vector<std::weak_ptr<IOpenDocuments>> programs = links.openDocuments;
  for (const auto& weak : programs) {
    const std::shared_ptr<IOpenDocuments> program = weak.lock();
    if (!program) continue;
    try {
      program->AtJobEnd();
    } catch (const std::exception&) {
      // What one program cannot write stays unsaved in it, as before; the others still write.
    }
  }
}

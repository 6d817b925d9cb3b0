#include "platform/link_services.h"

#include <exception>

namespace {

// Tells every running MCAD program of the slots; one that fails leaves the others to be told.
template <typename Tell>
void TellEveryProgram(const LinkServices& links, Tell tell) {
  // A copy: a program that writes may start no other, but the list is not the writers' to keep.
  const std::vector<std::weak_ptr<IOpenDocuments>> programs = links.openDocuments;
  for (const auto& weak : programs) {
    const std::shared_ptr<IOpenDocuments> program = weak.lock();
    if (!program) continue;
    try {
      tell(*program);
    } catch (const std::exception&) {
      // What one program cannot note or write stays as it was in it; the others are told.
    }
  }
}

}  // namespace

void NoteOpenDocumentsAtJobStart(const LinkServices& links) {
  TellEveryProgram(links, [](IOpenDocuments& program) { program.AtJobStart(); });
}

void WriteOpenDocuments(const LinkServices& links) {
  TellEveryProgram(links, [](IOpenDocuments& program) { program.AtJobEnd(); });
}

// The stand-in Expedition's design file: any bytes open without a fault (a refusal names the file
// and is an ExpeditionError); a design that opens answers the board reader's requests and its
// save opens again as the same design (a second open and save writes the same bytes).
// Seeds: examples

#include <cstdio>

#include "fuzz_support.h"
#include "platform/expedition.h"

namespace {

// What the board reader asks of a design; a refused request is the server's answer, not a fault.
void AskEverything(StandInExpedition& ep) {
  auto doc = ep.Attach(kExpeditionProgId)->ActiveDocument();
  auto ask = [](const auto& request) {
    try {
      request();
    } catch (const ExpeditionError&) {
    }
  };
  ask([&] { doc->BoardOutline()->Extents()->MaxX(4); });
  ask([&] {
    for (const auto& c : doc->Components(0, true, 4, QStringLiteral("*"))) {
      c->X(4);
      c->Y(4);
      c->Side();
      c->Rotation(1);
    }
  });
}

// Opens the file in a server of its own (the first time asking what the board reader asks) and
// saves it in place; false when it does not open.
bool OpenAndSave(const QString& path, bool first) {
  StandInExpedition ep;
  ep.Run();
  try {
    ep.OpenDocument(path);
  } catch (const ExpeditionError& e) {
    FuzzCheck(QString::fromUtf8(e.what()).contains(path), "a refusal names the file");
    if (!first) std::fprintf(stderr, "%s\n", e.what());
    return false;
  }
  if (first) AskEverything(ep);
  auto doc = ep.Attach(kExpeditionProgId)->ActiveDocument();
  doc->Save();
  FuzzCheck(doc->Saved(), "the design is saved");
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzPlatform();
  // The design is opened and saved as Expedition does it, then the saved file opened and saved
  // again: it opens, and its save writes the same bytes.
  const QString path = FuzzScratchPath(QStringLiteral("board.pcb"));
  FuzzWriteFile(path, FuzzBytes(data, size));
  if (!OpenAndSave(path, true)) return 0;
  const QByteArray saved = FuzzReadFile(path);
  FuzzCheck(OpenAndSave(path, false), "the saved design opens");
  FuzzCheck(FuzzReadFile(path) == saved, "a save of what was opened opens as the same design");
  return 0;
}

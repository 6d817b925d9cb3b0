// The stand-in Expedition's design file: any bytes read without a fault (a refusal names the file
// and is an ExpeditionError); a design that reads answers the board reader's requests and is
// saved as a file that reads back as the same design (a second save writes the same bytes).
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzPlatform();
  const QString input = FuzzScratchPath(QStringLiteral("input.pcb"));
  FuzzWriteFile(input, FuzzBytes(data, size));
  DocumentTextLayout layout;
  EpItemPtr root;
  try {
    root = ReadEpDesignFile(input, &layout);
  } catch (const ExpeditionError& e) {
    FuzzCheck(QString::fromUtf8(e.what()).contains(input), "a refusal names the file");
    return 0;
  }
  const QString saved = FuzzScratchPath(QStringLiteral("saved.pcb"));
  const QString twice = FuzzScratchPath(QStringLiteral("twice.pcb"));
  FuzzCheck(WriteEpDesignFile(saved, *root, layout), "the design is written");
  DocumentTextLayout again;
  EpItemPtr back;
  try {
    back = ReadEpDesignFile(saved, &again);
  } catch (const ExpeditionError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    FuzzCheck(false, "the saved design reads back");
  }
  FuzzCheck(WriteEpDesignFile(twice, *back, again), "the design read back is written");
  FuzzCheck(FuzzReadFile(saved) == FuzzReadFile(twice),
            "a save of what was read reads back the same");

  StandInExpedition ep;
  ep.Run();
  ep.AddDocument(saved, root);
  AskEverything(ep);
  return 0;
}

// The stand-in SolidWorks's document file: any bytes read without a fault; a document that reads
// is drawn from above and saved as a file that reads back as the same document (a second save
// writes the same bytes).
// Seeds: examples/solidworks_library

#include <QFileInfo>
#include <memory>

#include "fuzz_support.h"
#include "platform/cad_standin/text_document.h"
#include "platform/solidworks/sw_standin.h"

namespace {

SwApplication& App() {
  static SwApplication app(QFileInfo(FuzzScratchPath(QStringLiteral("doc"))).path(),
                           SwLanguage::Russian);
  return app;
}

// The document of the text, or nothing when the text is none.
std::unique_ptr<SwDocument> Read(const QByteArray& bytes) {
  const std::optional<TextDocument> text = ParseTextDocument(bytes, QStringLiteral("solidworks"));
  if (!text) return nullptr;
  const auto heads = text->OfKind(QStringLiteral("document"));
  bool ok = false;
  const int type = heads.size() == 1 ? heads.front()->TextOr("type", QString()).toInt(&ok) : 0;
  if (!ok || type < SwDocType::Part || type > SwDocType::Drawing) return nullptr;
  auto doc = std::make_unique<SwDocument>(&App(), type);
  try {
    doc->LoadText(*text);
  } catch (const TextDocumentError&) {
    return nullptr;
  }
  return doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzPlatform();
  const std::unique_ptr<SwDocument> doc = Read(FuzzBytes(data, size));
  if (!doc) return 0;
  doc->TopView();
  const QByteArray saved = FormatTextDocument(doc->ToText());
  const std::unique_ptr<SwDocument> again = Read(saved);
  FuzzCheck(again != nullptr, "the saved document reads back");
  FuzzCheck(FormatTextDocument(again->ToText()) == saved,
            "a save of what was read reads back the same");
  return 0;
}

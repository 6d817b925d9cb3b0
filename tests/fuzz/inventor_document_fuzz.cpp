// The stand-in Inventor's document file: any bytes read without a fault; a document that reads is
// saved as a file that reads back as the same document (a second save writes the same bytes).
// Seeds: examples/inventor_library

#include <QFileInfo>
#include <memory>

#include "fuzz_support.h"
#include "platform/cad_standin/text_document.h"
#include "platform/inventor/ai_standin.h"

namespace {

AiApplication& App() {
  static AiApplication app(QFileInfo(FuzzScratchPath(QStringLiteral("doc"))).path(), 2012);
  return app;
}

std::unique_ptr<AiDocument> Read(const QByteArray& bytes) {
  const std::optional<TextDocument> text = ParseTextDocument(bytes, QStringLiteral("inventor"));
  if (!text) return nullptr;
  const auto heads = text->OfKind(QStringLiteral("document"));
  bool ok = false;
  const int type = heads.isEmpty() ? 0 : heads.front()->TextOr("type", QString()).toInt(&ok);
  if (!ok || (type != AiValue::kPartDocument && type != AiValue::kAssemblyDocument &&
              type != AiValue::kDrawingDocument))
    return nullptr;
  auto doc = std::make_unique<AiDocument>(&App(), type);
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
  const std::unique_ptr<AiDocument> doc = Read(FuzzBytes(data, size));
  if (!doc) return 0;
  const QByteArray saved = FormatTextDocument(doc->ToText());
  const std::unique_ptr<AiDocument> again = Read(saved);
  FuzzCheck(again != nullptr, "the saved document reads back");
  FuzzCheck(FormatTextDocument(again->ToText()) == saved,
            "a save of what was read reads back the same");
  return 0;
}

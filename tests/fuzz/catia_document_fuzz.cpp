// The stand-in CATIA's document file: any bytes open without a fault (a refusal names the file);
// a document that opens is saved as a file that opens as the same document (a second save writes
// the same bytes).
// Seeds: examples/catia_library

#include <QFile>
#include <QFileInfo>

#include "fuzz_support.h"
#include "platform/cad_standin/text_document.h"
#include "platform/catia/ca_standin.h"

namespace {

// The file name of a document of the kind the text names.
QString FileName(const QByteArray& bytes, const QString& stem) {
  const QString kind = bytes.contains("kind=Product")   ? QStringLiteral(".CATProduct")
                       : bytes.contains("kind=Drawing") ? QStringLiteral(".CATDrawing")
                                                        : QStringLiteral(".CATPart");
  return FuzzScratchPath(stem + kind);
}

// Opens the file in a CATIA of its own and saves it under the other name; false when it does not
// open.
bool OpenAndSave(const QString& from, const QString& to) {
  CaApplication app(QFileInfo(from).path());
  ICaDocument* doc = nullptr;
  try {
    doc = app.Open(from);
  } catch (const AutomationError& e) {
    FuzzCheck(QString::fromUtf8(e.what()).contains(from), "a refusal names the file");
    return false;
  }
  QFile::remove(to);
  try {
    doc->SaveAs(to);
  } catch (const AutomationError&) {
    return false;  // a document that refers to itself, or a name taken by another
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzPlatform();
  const QByteArray bytes = FuzzBytes(data, size);
  const QString input = FileName(bytes, QStringLiteral("input"));
  FuzzWriteFile(input, bytes);
  const QString saved = FileName(bytes, QStringLiteral("saved"));
  const QString twice = FileName(bytes, QStringLiteral("twice"));
  if (!OpenAndSave(input, saved)) return 0;
  FuzzCheck(OpenAndSave(saved, twice), "the saved document opens");
  FuzzCheck(FuzzReadFile(saved) == FuzzReadFile(twice),
            "a save of what was read reads back the same");
  QFile::remove(input);
  return 0;
}

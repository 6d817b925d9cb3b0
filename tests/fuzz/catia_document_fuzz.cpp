// The stand-in CATIA's document file: any bytes open without a fault (a refusal names the file);
// a document that opens is saved as a file that opens as the same document (a second save writes
// the same bytes).
// Seeds: examples/catia_library

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/cad_standin/text_document.h"
#include "platform/catia/ca_standin.h"
#include "platform/doubles.h"

namespace {

void Check(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property does not hold: %s\n", property);
  std::abort();
}

QTemporaryDir& Scratch() {
  static QTemporaryDir* dir = [] {
    InstallPlatformDoubles();
    return new QTemporaryDir;
  }();
  return *dir;
}

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file name of a document of the kind the text names.
QString FileName(const QByteArray& bytes, const QString& stem) {
  const QString kind = bytes.contains("kind=Product")   ? QStringLiteral(".CATProduct")
                       : bytes.contains("kind=Drawing") ? QStringLiteral(".CATDrawing")
                                                        : QStringLiteral(".CATPart");
  return Scratch().filePath(stem + kind);
}

// Opens the file in a CATIA of its own and saves it under the other name; false when it does not
// open.
bool OpenAndSave(const QString& from, const QString& to) {
  CaApplication app(Scratch().path());
  ICaDocument* doc = nullptr;
  try {
    doc = app.Open(from);
  } catch (const AutomationError& e) {
    Check(QString::fromUtf8(e.what()).contains(from), "a refusal names the file");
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
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString input = FileName(bytes, QStringLiteral("input"));
  {
    QFile f(input);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(bytes);
  }
  const QString saved = FileName(bytes, QStringLiteral("saved"));
  const QString twice = FileName(bytes, QStringLiteral("twice"));
  if (!OpenAndSave(input, saved)) return 0;
  Check(OpenAndSave(saved, twice), "the saved document opens");
  Check(Bytes(saved) == Bytes(twice), "a save of what was read reads back the same");
  QFile::remove(input);
  return 0;
}

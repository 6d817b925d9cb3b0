#include "fuzz_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

PlatformDoubles& FuzzPlatform() {
  static PlatformDoubles doubles = [] {
    static int argc = 1;
    static char name[] = "velmora_fuzz";
    static char* argv[] = {name, nullptr};
    // Nothing a harness does may reach the user's own settings or data folders.
    QStandardPaths::setTestModeEnabled(true);
    new QCoreApplication(argc, argv);
    return InstallPlatformDoubles();
  }();
  doubles.messages->shown.clear();
  doubles.messages->answers.clear();
  return doubles;
}

QByteArray FuzzBytes(const uint8_t* data, size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

QString FuzzScratchPath(const QString& name) {
  // In memory where the system offers it: every input writes and replaces files.
  static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                               ? QStringLiteral("/dev/shm/velmora_fuzz-XXXXXX")
                               : QDir::tempPath() + QStringLiteral("/velmora_fuzz-XXXXXX"));
  return dir.filePath(name);
}

void FuzzWriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  FuzzCheck(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size(),
            "the scratch file is written");
}

QByteArray FuzzReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void FuzzCheck(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "Property broken: %s\n", property);
  std::abort();
}

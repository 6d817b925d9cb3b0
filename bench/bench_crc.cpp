// CRC-32 of a 100 MB model file, as the preview cache computes it every time a SolidWorks model
// is shown. Prints the throughput of the best of several runs (file in the page cache) and of
// the checksum over bytes already in memory.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "library/crc.h"

int main() {
  constexpr qint64 kSize = 100LL * 1024 * 1024;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("model.SLDPRT"));
  QByteArray chunk(1 << 20, Qt::Uninitialized);
  quint32 seed = 12345;
  for (char& c : chunk) {
    seed = seed * 1103515245u + 12345u;
    c = static_cast<char>(seed >> 24);
  }
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
    for (qint64 written = 0; written < kSize; written += chunk.size()) f.write(chunk);
  }

  clsCRC crc;
  double bestFile = 1e9;
  quint32 value = 0;
  for (int run = 0; run < 5; ++run) {
    QElapsedTimer t;
    t.start();
    value = static_cast<quint32>(crc.CalculateFile(path).value_or(0));
    bestFile = std::min(bestFile, t.nsecsElapsed() / 1e9);
  }
  double bestMemory = 1e9;
  for (int run = 0; run < 5; ++run) {
    QElapsedTimer t;
    t.start();
    crc.Clear();
    for (qint64 done = 0; done < kSize; done += chunk.size()) crc.AddBytes(chunk);
    bestMemory = std::min(bestMemory, t.nsecsElapsed() / 1e9);
  }
  const double mb = kSize / (1024.0 * 1024.0);
  std::printf("CRC-32 of a %.0f MB file: %.3f s, %.0f MB/s (value %08X)\n", mb, bestFile,
              mb / bestFile, value);
  std::printf("CRC-32 of %.0f MB in memory: %.3f s, %.0f MB/s\n", mb, bestMemory, mb / bestMemory);
  return 0;
}

#pragma once
// The floor of a load: the time it takes only to read a file, decode its text and split it into
// lines and fields, building no model. Load benchmarks print it beside their own time, with the
// ratio of the two.

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdio>

#include "shell/text_codec.h"

struct LoadFloor {
  double seconds = 0;
  qsizetype lines = 0;
  qsizetype fields = 0;
  qint64 bytes = 0;
};

// Reads the files and splits each into lines (CR, LF or CR LF) and each line into fields at
// `separator`; a blank separator splits at runs of blanks. The best of `runs` reads counts.
inline LoadFloor MeasureLoadFloor(const QStringList& paths, QChar separator, int runs = 3) {
  LoadFloor best;
  for (int r = 0; r < runs; ++r) {
    LoadFloor f;
    QElapsedTimer t;
    t.start();
    for (const QString& path : paths) {
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) continue;
      const QByteArray bytes = file.readAll();
      f.bytes += bytes.size();
      const QString text = DecodeText(bytes).text;
      const QChar* s = text.constData();
      const qsizetype n = text.size();
      qsizetype i = 0;
      while (i < n) {
        qsizetype end = i;
        while (end < n && s[end] != u'\r' && s[end] != u'\n') ++end;
        const QStringView line(s + i, end - i);
        ++f.lines;
        if (separator == u' ') {
          bool inField = false;
          for (QChar c : line) {
            const bool blank = c == u' ' || c == u'\t';
            if (!blank && !inField) ++f.fields;
            inField = !blank;
          }
        } else {
          for (QStringView field : line.tokenize(separator, Qt::SkipEmptyParts)) {
            (void)field;
            ++f.fields;
          }
        }
        i = end;
        if (i < n && s[i] == u'\r') ++i;
        if (i < n && s[i] == u'\n') ++i;
      }
    }
    f.seconds = t.nsecsElapsed() / 1e9;
    if (r == 0 || f.seconds < best.seconds) best = f;
  }
  return best;
}

// "floor: 0.150 s (46.7 MB, 250000 lines, 4100000 fields); load / floor 7.5"
inline void PrintLoadFloor(const LoadFloor& f, double loadSeconds) {
  std::printf("floor: %.3f s (%.1f MB, %lld lines, %lld fields); load / floor %.1f\n", f.seconds,
              f.bytes / 1e6, static_cast<long long>(f.lines), static_cast<long long>(f.fields),
              f.seconds > 0 ? loadSeconds / f.seconds : 0.0);
}

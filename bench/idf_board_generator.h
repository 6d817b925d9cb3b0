#pragma once
// Generator of large synthetic IDF 3.0 file pairs for the benchmarks: a rectangular board with
// round cut-outs, a given number of placements spread over a grid, a given number of drilled
// holes (pin holes of the placed components, vias, mounting holes), colour notes and a library
// with one record per package (rectangles and circles). Millimetres, CR LF, like our writer.

#include <QFile>
#include <QString>
#include <QTextStream>
#include <cmath>

struct IdfGeneratedPair {
  QString boardPath;
  QString libraryPath;
  int packages = 0;
};

inline IdfGeneratedPair GenerateIdfPair(const QString& folder, int placements, int holes,
                                        int packages = 200) {
  IdfGeneratedPair out{folder + "/generated.emn", folder + "/generated.emp", packages};
  const double width = 400, height = 300;
  const int columns = static_cast<int>(std::ceil(std::sqrt(placements * width / height)));
  const double pitch = width / (columns + 1);
  auto num = [](double v) { return QString::number(v, 'f', 4); };
  auto placeX = [&](int k) { return pitch * (1 + k % columns); };
  auto placeY = [&](int k) { return pitch * (1 + k / columns); };

  QFile board(out.boardPath);
  board.open(QIODevice::WriteOnly);
  QTextStream b(&board);
  b << ".HEADER\r\nBOARD_FILE 3.0 \"Generator\" 2024/01/01.00:00:00 1\r\n\"GENERATED\" MM\r\n"
       ".END_HEADER\r\n.BOARD_OUTLINE UNOWNED\r\n1.6\r\n";
  b << "0 0.0 0.0 0.0\r\n0 " << width << " 0.0 0.0\r\n0 " << width << ' ' << height
    << " 0.0\r\n0 0.0 " << height << " 0.0\r\n0 0.0 0.0 0.0\r\n";
  for (int k = 1; k <= 4; ++k)
    b << k << ' ' << 5 + 97 * k << " 2.0 0.0\r\n" << k << ' ' << 3 + 97 * k << " 2.0 360.0\r\n";
  b << ".END_BOARD_OUTLINE\r\n.DRILLED_HOLES\r\n";
  const int mounting = holes / 50, vias = holes * 2 / 5;
  for (int h = 0; h < holes; ++h) {
    if (h < mounting) {
      b << "3.2 " << num(1 + h % 398) << ' ' << num(1 + (h / 398) % 298)
        << " NPTH BOARD MTG UNOWNED\r\n";
    } else if (h < mounting + vias) {
      b << "0.3 " << num(std::fmod(h * 0.731, width)) << ' ' << num(std::fmod(h * 0.377, height))
        << " PTH BOARD VIA ECAD\r\n";
    } else {
      const int c = h % placements;
      b << "0.8 " << num(placeX(c) + 0.1 * (h / placements)) << ' ' << num(placeY(c)) << " PTH U"
        << c + 1 << " PIN ECAD\r\n";
    }
  }
  b << ".END_DRILLED_HOLES\r\n.NOTES\r\n0.0 0.0 3.5 10.0 \"COLOR_T_CPAD 255\"\r\n.END_NOTES\r\n";
  b << ".PLACEMENT\r\n";
  for (int c = 0; c < placements; ++c) {
    const int p = c % packages;
    b << "PKG" << p << " \"PART " << p << "\" U" << c + 1 << "\r\n"
      << num(placeX(c)) << ' ' << num(placeY(c)) << " 0.0 " << (c % 4) * 90 << ".0 "
      << (c % 3 ? "TOP" : "BOTTOM") << " PLACED\r\n";
  }
  b << ".END_PLACEMENT\r\n";
  board.close();

  QFile library(out.libraryPath);
  library.open(QIODevice::WriteOnly);
  QTextStream l(&library);
  l << ".HEADER\r\nLIBRARY_FILE 3.0 \"Generator\" 2024/01/01.00:00:00 1\r\n.END_HEADER\r\n";
  for (int p = 0; p < packages; ++p) {
    l << ".ELECTRICAL\r\nPKG" << p << " \"PART " << p << "\" MM " << 1 + p % 10 << ".0\r\n";
    if (p % 5 == 0) {
      l << "0 0.0 0.0 0.0\r\n0 -1.5 0.0 360.0\r\n";
    } else {
      const double w = 1 + p % 7, h = 0.5 + p % 3;
      l << "0 " << -w << ' ' << -h << " 0.0\r\n0 " << w << ' ' << -h << " 0.0\r\n0 " << w << ' '
        << h << " 0.0\r\n0 " << -w << ' ' << h << " 0.0\r\n0 " << -w << ' ' << -h << " 0.0\r\n";
    }
    l << "PROP VALUE \"" << p << "\"\r\n.END_ELECTRICAL\r\n";
  }
  library.close();
  return out;
}

#pragma once
// Pieces the model library benchmarks share: a one-byte file, and a component list held in
// memory, one map of cells a row, two rows a component.

#include <QFile>
#include <QMap>
#include <QString>
#include <QVector>

#include "library/found_models.h"

inline void TouchFile(const QString& path) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write("x");
}

class BenchRows : public ComponentListRows {
 public:
  int RowCount() const override { return int(cells.size()); }
  QString Tag(int row) const override { return QString::number(row / 2); }
  QString Cell(int row, int column) const override { return cells[row].value(column); }
  void SetCell(int row, int column, const QString& text) override { cells[row][column] = text; }
  QVector<QMap<int, QString>> cells;
};

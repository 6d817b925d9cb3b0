#include "ecad/altium/ad_pours.h"

#include <stdexcept>

#include "ecad/altium/ad_board.h"
#include "ecad/altium/ad_read.h"
#include "ecad/altium/ad_records.h"
#include "ecad/altium/ad_tracks.h"
#include "model/board_model.h"
#include "model/record_block.h"
#include "shell/angles.h"
#include "shell/load_context.h"
#include "shell/sinks.h"
#include "shell/vb.h"

namespace {

// Names a pour that could not be made by its side, net and first vertex (mm from the board's
// origin), where the user finds it in the design, and says why.
QString PourNotBuiltText(const clsEntity& first, double side, const QString& net,
                         const std::exception& why) {
  return QStringLiteral("Заливка %1 цепи %2 с первой вершиной X %3, Y %4 мм не построена: %5")
      .arg(side > 0 ? QStringLiteral("Top") : QStringLiteral("Bottom"), net,
           NumText(Round(first.Xs, 3)), NumText(Round(first.Ys, 3)), QString::fromUtf8(why.what()));
}

}  // namespace

void AddADPour(ADRead& read, PolygonArray& pours, QByteArrayView line, double side) {
  // A pour of a large board has thousands of vertices: its lines and arcs are read first, then
  // made in one block sized for them.
  ADRegionShapes shapes;
  QString netId;
  const int shape = shapes.Add(read.board, line, &netId);
  RecordBlock<clsEntity> block(shapes.Pieces(shape));
  EntityArray contour;
  contour.reserve(shapes.Pieces(shape));
  shapes.AddTo(shape, contour, side, &block);
  // A region whose vertex list gives no line or arc has no area to carry.
  if (IsEmptyEntityArray(contour)) return;
  const QString net = ADNetName(read.records, netId);
  try {
    AddPolygon(pours, contour, side, 0, net, false);
  } catch (const std::exception& e) {
    // The reason alone ("угол дуги ...") does not say which of the board's regions it was.
    throw std::runtime_error(PourNotBuiltText(*contour.front(), side, net, e).toStdString());
  }
}

void FindADPours(ADRead& read, PolygonArray& pours, const QString& side) {
  StatusSink* panel = read.ctx.status;
  const bool top = side == u"TOP";
  const double sign = top ? 1 : -1;
  const QString progress =
      top ? QStringLiteral("Поиск Top заливки...") : QStringLiteral("Поиск Bottom заливки...");
  const ADRecordLines& lines = read.records.ADRegionLines;
  int counter = 0;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QByteArrayView line = lines.Bytes(i);
    // The side's layer field, also where it ends the line.
    const ADRegionFields fields = ADRegionFieldsOf(line);
    if (!(top ? fields.top : fields.bottom)) continue;
    AddADPour(read, pours, line, sign);
    ++counter;
    if (counter % 10 == 0) ShowLoadProgress(panel, progress, counter);
  }
}

void FindADPolygons(ADRead& read, PolygonArray& polys, const QString& side) {
  StatusSink* panel = read.ctx.status;
  const ADRecordTable& fills = read.records.ADFillRecords;
  if (fills.IsEmpty()) return;
  const bool top = side == u"TOP";
  const double sign = top ? 1 : -1;
  const QString progress =
      top ? QStringLiteral("Поиск Top полигонов...") : QStringLiteral("Поиск Bottom полигонов...");
  const double dx = read.board.BoardMinX;
  const double dy = read.board.BoardMinY;
  int counter = 0;
  for (int r = 0; r < fills.Rows(); ++r) {
    // A keepout fill marks where copper is forbidden.
    if (fills.Str(r, ADCol::Layer) != side || ADIsKeepout(fills, r)) continue;
    const double x1 = fills.Num(r, ADCol::X1) - dx;
    const double y1 = fills.Num(r, ADCol::Y1) - dy;
    const double x2 = fills.Num(r, ADCol::X2) - dx;
    const double y2 = fills.Num(r, ADCol::Y2) - dy;
    const double w = x2 - x1;
    const double h = y2 - y1;
    // A fill without area (zero width or height) is no copper: skipped.
    if (w == 0 || h == 0) continue;
    double X[4], Y[4];
    RectCorners(w, h, fills.Num(r, ADCol::Rotation), (x1 + x2) / 2, (y1 + y2) / 2, X[0], Y[0], X[1],
                Y[1], X[2], Y[2], X[3], Y[3]);
    EntityArray contour;
    for (int i = 0; i < 4; ++i) {
      auto e = std::make_shared<clsEntity>();
      e->Xs = X[i];
      e->Ys = Y[i];
      e->Xe = X[(i + 1) % 4];
      e->Ye = Y[(i + 1) % 4];
      e->SignSide = sign;
      contour.push_back(std::move(e));
    }
    AddPolygon(polys, contour, sign, 0, ADNetName(read.records, fills.Str(r, ADCol::Net)), false);
    ++counter;
    if (counter % 10 == 0) ShowLoadProgress(panel, progress, counter);
  }
}

#include "model/component_outlines.h"

#include <QHash>
#include <algorithm>

#include "model/board_model.h"
#include "model/func.h"
#include "model/geometry.h"
#include "model/load_report.h"
#include "model/pour_clearance.h"
#include "shell/load_context.h"
#include "shell/numbers.h"
#include "shell/sinks.h"
#include "shell/vb.h"

namespace {

// By how much the rectangle around the pads is made smaller on each side, mm.
constexpr double kPadBoxInset = 0.15;

QStringList SplitLines(const QString& list) {
  QString text = list;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar('\r'), QChar('\n'));
  return text.split(QChar('\n'));
}

// Pads of one component in array order: those whose RefDes and CompID equal the component's.
void ContourFromPadList(ComponentPtr& comp, const ComponentArray& pads,
                        const std::vector<int>& candidates) {
  clsComponentPCB& c = *comp;
  const double x0 = c.Pad1X, y0 = c.Pad1Y;
  // The pads are measured in the frame the part stands in, as its source stands a part and the
  // component placement turns its model.
  const clsComponentPCB::PartFrame frame = c.FrameOnBoard();
  const double turn = frame.turn, mirrorX = frame.mirrorX, mirrorY = frame.mirrorY;
  bool any = false;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (int index : candidates) {
    const ComponentPtr& pad = pads[static_cast<size_t>(index)];
    if (!pad || pad->RefDes != c.RefDes || pad->CompID != c.CompID) continue;
    double r = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0, w = 0, h = 0;
    bool round = false;
    EntitiesExtentsInFrame(pad->SimpleContourPcb(false), x0, y0, turn, r, x1, y1, x2, y2, round, w,
                           h);
    if (!any) {
      minX = x1, minY = y1, maxX = x2, maxY = y2;
      any = true;
    } else {
      minX = std::min(minX, x1), minY = std::min(minY, y1);
      maxX = std::max(maxX, x2), maxY = std::max(maxY, y2);
    }
  }
  if (!any) {
    comp.reset();
    return;
  }
  minX += kPadBoxInset, minY += kPadBoxInset;
  maxX -= kPadBoxInset, maxY -= kPadBoxInset;
  // Frame X is library X times mirrorX, frame Y library Y times mirrorY.
  c.LibrMinX0 = mirrorX > 0 ? minX : -maxX;
  c.LibrMaxX0 = mirrorX > 0 ? maxX : -minX;
  c.LibrMinY0 = mirrorY > 0 ? minY : -maxY;
  c.LibrMaxY0 = mirrorY > 0 ? maxY : -minY;
  const double xa = mirrorX * c.LibrMinX0 + x0, ya = mirrorY * c.LibrMinY0 + y0;
  const double xb = mirrorX * c.LibrMaxX0 + x0, yb = mirrorY * c.LibrMaxY0 + y0;
  // Corner 1 is the library corner (min X, max Y), then clockwise in the library frame.
  RotatedRectCorners(xa, ya, xb, yb, turn, x0, y0, c.X1, c.Y1, c.X2, c.Y2, c.X3, c.Y3, c.X4, c.Y4);
  c.Xc = (c.X1 + c.X3) / 2;
  c.Yc = (c.Y1 + c.Y3) / 2;
}

}  // namespace

void FirstPadPosition(const BoardModel& board, PadPositionTable& pads, double& X, double& Y) {
  X = 0;
  Y = 0;
  if (pads.empty()) return;
  oFunc().SortTwoDimArray(pads, 0, 0, static_cast<int>(pads.size()) - 1, true);
  // The first row in natural order is pad 1, also when several pads share its name.
  X = Round(StrToDouble(pads[0][1]), 6) - board.BoardMinX;
  Y = Round(StrToDouble(pads[0][2]), 6) - board.BoardMinY;
}

void FirstPadPosition(PadPositionTable& pads, double& X, double& Y) {
  FirstPadPosition(Board(), pads, X, Y);
}

int FirstPadRow(int count, const std::function<QString(int)>& nameOf) {
  if (count <= 0) return -1;
  // The sort of one row looks at no key, so a name it cannot key raises nothing here either.
  if (count == 1) return 0;
  NumericKeyErrorScope scope;
  const clsFunc& f = oFunc();
  QString lowest = f.StringForNumericSort(nameOf(0));
  int row = 0;
  bool shared = false;
  for (int r = 1; r < count; ++r) {
    QString key = f.StringForNumericSort(nameOf(r));
    if (key < lowest) {
      lowest = std::move(key);
      row = r;
      shared = false;
    } else if (key == lowest) {
      shared = true;
    }
  }
  return shared ? -1 : row;
}

void ContourFromPads(ComponentPtr& comp, const ComponentArray& pads) {
  if (!comp) return;
  std::vector<int> all(pads.size());
  for (size_t i = 0; i < pads.size(); ++i) all[i] = static_cast<int>(i);
  ContourFromPadList(comp, pads, all);
}

int ContoursFromPads(ComponentArray& comps, const ComponentArray& pads, const QStringList& refDes,
                     const QStringList& compIds, QString& report, bool matchById) {
  // Pads and components by designator (or identifier), each list in array order, so that a
  // board with many components without geometry is not searched once per component.
  QHash<QString, std::vector<int>> padsByRefDes;
  for (size_t i = 0; i < pads.size(); ++i)
    if (pads[i]) padsByRefDes[pads[i]->RefDes].push_back(static_cast<int>(i));
  QHash<QString, std::vector<int>> compsByKey;
  for (size_t i = 0; i < comps.size(); ++i)
    if (comps[i])
      compsByKey[matchById ? comps[i]->CompID : comps[i]->RefDes].push_back(static_cast<int>(i));

  int removed = 0;
  QString unused;
  for (qsizetype i = 0; i < refDes.size(); ++i) {
    if (matchById && i >= compIds.size()) break;
    const QString& key = matchById ? compIds[i] : refDes[i];
    const auto found = compsByKey.constFind(key);
    if (found == compsByKey.constEnd()) continue;
    for (int index : *found) {
      ComponentPtr& comp = comps[static_cast<size_t>(index)];
      if (!comp) continue;
      static const std::vector<int> none;
      const auto candidates = padsByRefDes.constFind(comp->RefDes);
      ContourFromPadList(comp, pads, candidates == padsByRefDes.constEnd() ? none : *candidates);
      if (!comp) {
        ++removed;
        AppendTextLine(refDes[i], report, QString(), unused);
      }
      break;  // only the first matching component per designator
    }
  }
  // Empty places leave the array; the others keep their order.
  comps.erase(std::remove(comps.begin(), comps.end(), nullptr), comps.end());
  return removed;
}

namespace {

// Gives the listed components their rectangles from the pads fetched by `fetch` into the two
// arrays, or from the arrays as they are when it is empty.
QString OutlinesFromPads(BoardModel& board, const LoadContext& ctx, const ComponentPadFinder& fetch,
                         const ComponentArray& padsTop, const ComponentArray& padsBot,
                         const QString& refDesList, const QString& compIdList) {
  if (refDesList.isEmpty()) return QString();
  ShowLoadProgress(ctx.status, QStringLiteral("Поиск компонентов без геометрии..."));
  const QStringList refDes = SplitLines(refDesList);
  const bool matchById = !compIdList.isEmpty();
  const QStringList compIds = matchById ? SplitLines(compIdList) : QStringList();

  ComponentArray fetchedTop, fetchedBot;
  if (fetch) fetch(fetchedTop, fetchedBot, refDes, compIds);
  const ComponentArray& top = fetch ? fetchedTop : padsTop;
  const ComponentArray& bottom = fetch ? fetchedBot : padsBot;

  QString report;
  const int removed = ContoursFromPads(board.CompsTop, top, refDes, compIds, report, matchById) +
                      ContoursFromPads(board.CompsBot, bottom, refDes, compIds, report, matchById);

  // The count comes from the board itself: it is the number the statistics showed less the
  // components just removed.
  if (removed > 0 && ctx.HasStatistics())
    ctx.statistics->SetStat(QStringLiteral("compscount"),
                            QString::number(board.CompsTop.size() + board.CompsBot.size()));
  return report;
}

}  // namespace

QString FindComponentsWithoutGeometry(BoardModel& board, const LoadContext& ctx,
                                      const ComponentPadFinder& findPads, const QString& refDesList,
                                      const QString& compIdList) {
  // Without a finder no pad is found.
  const ComponentPadFinder none = [](ComponentArray&, ComponentArray&, const QStringList&,
                                     const QStringList&) {};
  return OutlinesFromPads(board, ctx, findPads ? findPads : none, {}, {}, refDesList, compIdList);
}

QString FindComponentsWithoutGeometry(BoardModel& board, const LoadContext& ctx,
                                      const ComponentArray& padsTop, const ComponentArray& padsBot,
                                      const QString& refDesList, const QString& compIdList) {
  return OutlinesFromPads(board, ctx, ComponentPadFinder(), padsTop, padsBot, refDesList,
                          compIdList);
}

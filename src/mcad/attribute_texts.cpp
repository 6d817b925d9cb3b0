#include "mcad/attribute_texts.h"

#include <QSet>
#include <algorithm>

#include "mcad/body_batches.h"
#include "mcad/occurrence_match.h"
#include "model/board_model.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/vb.h"

bool RefDesValuePlane(const ComponentArray& comps, ComponentArray& checked, int attributeChoice,
                      double faceHeight, AttributePlane& plane) {
  checked.clear();
  for (const ComponentPtr& c : comps)
    if (c && c->Checked) checked.push_back(c);
  if (checked.empty()) return false;
  const bool top = faceHeight != 0;
  plane.sideSign = top ? 1 : -1;
  const QString word = QStringLiteral("Плоскость ");
  switch (attributeChoice) {
    case 0:
      plane.planeName =
          top ? word + QStringLiteral("Top RefDes ") : QStringLiteral("Bottom RefDes ");
      plane.sketchName = top ? QStringLiteral("Top RefDes ") : QStringLiteral("Bottom RefDes ");
      plane.withRefDes = true;
      plane.withValue = false;
      break;
    case 1:
      plane.planeName =
          word + (top ? QStringLiteral("Top Value ") : QStringLiteral("Bottom Value "));
      plane.sketchName =
          top ? QStringLiteral("Top Value ") : QStringLiteral("Bottom Sketch Value ");
      plane.withRefDes = false;
      plane.withValue = true;
      break;
    case 2:
    case 3: {
      const QString text =
          top ? QStringLiteral("Top RefDes / Value ") : QStringLiteral("Bottom RefDes / Value ");
      plane.planeName = word + text;
      plane.sketchName = text;
      plane.withRefDes = true;
      plane.withValue = true;
      break;
    }
    default:
      break;
  }
  return true;
}

namespace {

QString GroupFontSize(const clsComponentPCB& first, double sizeFactor, const QString& largest,
                      const QString& smallest) {
  if (largest == smallest || sizeFactor <= 0) return largest;
  const double v =
      sizeFactor * std::min(first.LibrMaxX0 - first.LibrMinX0, first.LibrMaxY0 - first.LibrMinY0);
  if (v < StrToDouble(smallest)) return smallest;
  if (v > StrToDouble(largest)) return largest;
  return NumText(v);
}

}  // namespace

bool EqualComponentsGroup(ComponentArray& comps, AttributeGroup& group, const QString& positionMode,
                          double sizeFactor, const QString& largestFontSize,
                          const QString& smallestFontSize) {
  group = AttributeGroup();
  if (positionMode == QLatin1String("2")) {
    if (comps.empty() || !comps.front()) return false;
    group.members = std::move(comps);
    comps.clear();
    group.bodyHeight = 0.05;
    return true;
  }
  // Empty places and components without a designator are passed over.
  auto first = comps.begin();
  while (first != comps.end() && (!*first || (*first)->RefDes.isEmpty())) ++first;
  comps.erase(comps.begin(), first);
  if (comps.empty()) return false;

  ComponentArray rest;
  for (const ComponentPtr& c : comps) {
    const ComponentPtr& last = group.members.empty() ? nullptr : group.members.back();
    if (!last || (c && c->CompType.compare(last->CompType, Qt::CaseInsensitive) == 0 &&
                  c->Offset == last->Offset))
      group.members.push_back(c);
    else
      rest.push_back(c);
  }
  comps = std::move(rest);
  const clsComponentPCB& lead = *group.members.front();
  group.type = lead.CompType;
  group.fontSize = GroupFontSize(lead, sizeFactor, largestFontSize, smallestFontSize);
  group.bodyHeight = lead.HeightForExtrude();
  group.offset = lead.Offset;
  return true;
}

bool FindCheckedByRefDes(const ExportContext& context, const QString& refDes) {
  const QString named = DesignatorOfReference(refDes);
  for (const ComponentArray* side : {&context.board.CompsTop, &context.board.CompsBot}) {
    if (side->empty() || !side->front()) continue;
    for (const ComponentPtr& c : *side) {
      if (c && c->Checked && (c->RefDes == refDes || c->RefDes == named)) return true;
      if (context.IsStopProcess()) return false;
    }
  }
  return false;
}

QStringList TextDesignators(const BoardModel& board, bool bottom) {
  QStringList out;
  QSet<QString> seen;
  for (const ComponentArray* side : {&board.CompsTop, &board.CompsBot}) {
    if (side == &board.CompsBot && !bottom) break;
    for (const ComponentPtr& c : *side)
      if (!IsSkippedComponent(c.get()) && !c->RefDes.isEmpty() && !seen.contains(c->RefDes)) {
        seen.insert(c->RefDes);
        out << c->RefDes;
      }
  }
  return out;
}

#include "mcad/holes_per_element.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "mcad/status_texts.h"
#include "model/outline_chaining.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/show_status.h"
#include "shell/vb.h"

void HolesForSelection(const BoardModel& b, const ElementSwitches& elements, bool compPads,
                       bool viaPads, bool tracks, bool pours, bool polygons, const QString& side,
                       HoleTable& pinHoles, HoleTable& viaHoles, HoleTable& mountHoles) {
  if (!compPads && !viaPads && !tracks && !pours && !polygons) {
    pinHoles = b.PinHolesChecked;
    viaHoles = b.ViaHolesChecked;
    mountHoles = b.MountHolesChecked;
    return;
  }
  pinHoles.clear();
  viaHoles.clear();
  mountHoles.clear();
  const bool top = IsTopText(side);
  static const ComponentArray kNoComps;
  static const EntityArray kNoEntities;
  static const PolygonArray kNoPolygons;
  const ComponentArray& cp = compPads ? (top ? b.CPadsTop : b.CPadsBot) : kNoComps;
  const ComponentArray& vp = viaPads ? (top ? b.VPadsTop : b.VPadsBot) : kNoComps;
  const EntityArray& tr = tracks ? (top ? b.WiresTop : b.WiresBot) : kNoEntities;
  const PolygonArray& po = pours ? (top ? b.PoursTop : b.PoursBot) : kNoPolygons;
  const PolygonArray& pl = polygons ? (top ? b.PolysTop : b.PolysBot) : kNoPolygons;
  if (elements[Elem::PinHoles]) pinHoles = GetHolesForElem(b.PinHolesChecked, cp, vp, tr, po, pl);
  if (elements[Elem::ViaHoles]) viaHoles = GetHolesForElem(b.ViaHolesChecked, cp, vp, tr, po, pl);
  if (elements[Elem::MountHoles])
    mountHoles = GetHolesForElem(b.MountHolesChecked, cp, vp, tr, po, pl);
}

namespace {

struct Rect {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  // Strictly overlapping: touching edges do not count.
  bool Overlaps(const Rect& o) const {
    return minX < o.maxX && maxX > o.minX && minY < o.maxY && maxY > o.minY;
  }
};

// The boxes of the objects in a uniform grid, so that a hole looks only at the objects near it.
// Whether a hole touches some object does not depend on which one, so the order of the visit
// does not enter the result. Boxes that cover many cells (pours) are kept in a list of their own.
class RectIndex {
 public:
  explicit RectIndex(std::vector<Rect> rects) : rects_(std::move(rects)) {
    std::vector<int> finite;
    double sumSize = 0;
    for (int i = 0; i < int(rects_.size()); ++i) {
      const Rect& r = rects_[size_t(i)];
      if (!std::isfinite(r.minX) || !std::isfinite(r.minY) || !std::isfinite(r.maxX) ||
          !std::isfinite(r.maxY)) {
        // Comparisons with a missing number are false, with an infinite one they may hold.
        if (!std::isnan(r.minX + r.minY + r.maxX + r.maxY)) large_.push_back(i);
        continue;
      }
      if (finite.empty()) {
        bounds_ = r;
      } else {
        bounds_.minX = std::min(bounds_.minX, r.minX);
        bounds_.minY = std::min(bounds_.minY, r.minY);
        bounds_.maxX = std::max(bounds_.maxX, r.maxX);
        bounds_.maxY = std::max(bounds_.maxY, r.maxY);
      }
      sumSize += std::max(r.maxX - r.minX, r.maxY - r.minY);
      finite.push_back(i);
    }
    if (finite.size() < 32) {
      large_.insert(large_.end(), finite.begin(), finite.end());
      return;
    }
    const double width = bounds_.maxX - bounds_.minX;
    const double height = bounds_.maxY - bounds_.minY;
    const double span = std::max(width, height);
    // Cells about twice an average box, but no more cells than four per box.
    const double n = double(finite.size());
    cell_ = std::max({2 * sumSize / n, span / 1024, std::sqrt(width * height / (4 * n)), 1e-9});
    nx_ = std::max(1, int(std::ceil(width / cell_)) + 1);
    ny_ = std::max(1, int(std::ceil(height / cell_)) + 1);
    cells_.resize(size_t(nx_) * size_t(ny_));
    for (int i : finite) {
      const Rect& r = rects_[size_t(i)];
      const int x0 = Cell(r.minX, bounds_.minX, nx_), x1 = Cell(r.maxX, bounds_.minX, nx_);
      const int y0 = Cell(r.minY, bounds_.minY, ny_), y1 = Cell(r.maxY, bounds_.minY, ny_);
      if ((x1 - x0 + 1) * (y1 - y0 + 1) > 16) {
        large_.push_back(i);
        continue;
      }
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) cells_[size_t(y) * size_t(nx_) + size_t(x)].push_back(i);
    }
  }

  bool AnyOverlap(const Rect& box) const {
    for (int i : large_)
      if (rects_[size_t(i)].Overlaps(box)) return true;
    if (cells_.empty() || box.minX > bounds_.maxX || box.maxX < bounds_.minX ||
        box.minY > bounds_.maxY || box.maxY < bounds_.minY)
      return false;
    const int x0 = Cell(box.minX, bounds_.minX, nx_), x1 = Cell(box.maxX, bounds_.minX, nx_);
    const int y0 = Cell(box.minY, bounds_.minY, ny_), y1 = Cell(box.maxY, bounds_.minY, ny_);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        for (int i : cells_[size_t(y) * size_t(nx_) + size_t(x)])
          if (rects_[size_t(i)].Overlaps(box)) return true;
    return false;
  }

 private:
  int Cell(double v, double origin, int n) const {
    const double c = std::floor((v - origin) / cell_);
    if (!(c > 0)) return 0;
    return c >= n - 1 ? n - 1 : int(c);
  }

  std::vector<Rect> rects_;
  std::vector<int> large_;
  Rect bounds_;
  double cell_ = 1;
  int nx_ = 0, ny_ = 0;
  std::vector<std::vector<int>> cells_;
};

}  // namespace

HoleTable GetHolesForElem(const HoleTable& table, const ComponentArray& compPads,
                          const ComponentArray& viaPads, const EntityArray& tracks,
                          const PolygonArray& pours, const PolygonArray& polygons) {
  HoleTable result;
  try {
    std::vector<Rect> boxes;
    for (const ComponentArray* pads : {&compPads, &viaPads})
      for (const ComponentPtr& p : *pads)
        if (p && p->Checked) {
          Rect r;
          p->BoundRect(r.minX, r.minY, r.maxX, r.maxY);
          boxes.push_back(r);
        }
    for (const EntityPtr& t : tracks)
      if (t && t->Checked) {
        Rect r;
        double lowEndX = 0, lowEndY = 0;
        ProfileExtremity(t->SlotLAC(false), r.minX, r.minY, r.maxX, r.maxY, lowEndX, lowEndY);
        boxes.push_back(r);
      }
    for (const PolygonArray* polys : {&pours, &polygons})
      for (const PolygonPtr& p : *polys)
        if (p && p->Checked) {
          Rect r;
          p->BoundRect(r.minX, r.minY, r.maxX, r.maxY);
          boxes.push_back(r);
        }
    const RectIndex index(std::move(boxes));
    for (const HoleRow& row : table) {
      const double d = StrToDouble(row[HoleField::Diameter]);
      const double x = StrToDouble(row[HoleField::X]);
      const double y = StrToDouble(row[HoleField::Y]);
      // The box's half side is the diameter, not the radius.
      if (index.AnyOverlap({x - d, y - d, x + d, y + d})) result.push_back(row);
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("cls_AI.GetHolesForElem"), e);
  }
  return result;
}

QString HoleKindWord(const QString& kind, bool blind) {
  if (kind == QLatin1String("PIN")) return QStringLiteral("вывод. отв.");
  if (kind == QLatin1String("VIA"))
    return blind ? QStringLiteral("глух. перех. отв.") : QStringLiteral("перех. отв.");
  if (kind == QLatin1String("MTG")) return QStringLiteral("монтажн. отв.");
  // Tooling holes and holes of no stated kind, both kept in the mounting-hole table.
  if (kind == QLatin1String("TOOL")) return QStringLiteral("технол. отв.");
  if (kind == QLatin1String("Other")) return QStringLiteral("отв.");
  return QString();
}

HoleTable NextHoleGroup(HoleTable& table, double& radius, int& upperIndex, QString& caption, int m,
                        bool blind) {
  upperIndex = UBoundTableRows(table);
  HoleTable group;
  const size_t limit = size_t(std::max(m, 0)) + 1;
  for (HoleRow& row : table) {
    const QStringView diameter = row.view(HoleField::Diameter);
    if (diameter.isEmpty() || row.isEmpty(HoleField::Side) == blind) continue;
    if (!group.empty() && diameter != group.front().view(HoleField::Diameter)) break;
    // The row's fields move to the group; a checked copy's node key stays behind.
    HoleRow taken = std::move(row);
    row = HoleRow();
    if (!taken.isEmpty(HoleField::NodeKey)) {
      row.set(HoleField::NodeKey, taken.view(HoleField::NodeKey));
      taken.set(HoleField::NodeKey, QStringView());
    }
    group.push_back(std::move(taken));
    if (group.size() >= limit) break;
  }
  if (group.empty()) {
    upperIndex = 0;
    return group;
  }
  const HoleRow& first = group.front();
  const double d = StrToDouble(first[HoleField::Diameter]);
  upperIndex = static_cast<int>(group.size()) - 1;
  // The diameter with "." whatever the locale: a feature is named the same on every machine.
  caption = QString::number(group.size()) + ' ' + HoleKindWord(first[HoleField::Kind], blind) +
            QStringLiteral(" диам. ") + FormatDot(Round(d, 3), QStringLiteral("0.0##")) +
            QStringLiteral(" мм");
  if (blind) caption = first[HoleField::Side] + ' ' + caption;
  radius = d * 0.5;
  return group;
}

double HoleBarrelLength(const ThicknessTable& thickness, const ElementSwitches& elements,
                        double factor) {
  if (!elements[Elem::PinHoles] && !elements[Elem::ViaHoles] && !elements[Elem::MountHoles])
    return 0;
  auto mm = [&](int element) { return StrToDouble(thickness[1][size_t(element)]); };
  if (mm(Elem::PinHoles) > 0 || mm(Elem::ViaHoles) > 0 || mm(Elem::MountHoles) > 0)
    return (mm(Elem::Board) + mm(Elem::PadsTop) + mm(Elem::PadsBot)) * factor;
  return 0;
}

bool DrillHoleClasses(const ExportContext& context, const ElementSwitches& elements,
                      const HoleTable& pinHoles, const HoleTable& viaHoles,
                      const HoleTable& mountHoles, bool blindOnly, StatusLabel* label,
                      const std::function<void(const HoleTable&, int element, bool blind)>& drill) {
  struct Class {
    int element;
    const char* status;
    const HoleTable& holes;
  };
  const Class classes[] = {
      {Elem::PinHoles, "Отверстия под выводы...", pinHoles},
      {Elem::ViaHoles, "Отверстия переходные...", viaHoles},
      {Elem::MountHoles, "Отверстия монтажные...", mountHoles},
  };
  for (const Class& c : classes) {
    const bool via = c.element == Elem::ViaHoles;
    if (!elements[size_t(c.element)] || (blindOnly && !via)) continue;
    ShowStatus(label, QString::fromUtf8(c.status));
    drill(c.holes, c.element, via && blindOnly);
    if (context.IsStopProcess()) return false;
  }
  ShowStatus(label, QString());
  return true;
}

QVector<PlatingClass> PlatingClasses(const BoardModel& b) {
  return {
      {Elem::PinHoles, QStringLiteral("Метализация отверстий под выводы..."), &b.PinHolesChecked,
       Elem::PadsTop},
      {Elem::ViaHoles, QStringLiteral("Метализация переходных отверстий..."), &b.ViaHolesChecked,
       Elem::ViasTop},
      {Elem::MountHoles, QStringLiteral("Метализация монтажных отверстий..."), &b.MountHolesChecked,
       Elem::WiresTop},
  };
}

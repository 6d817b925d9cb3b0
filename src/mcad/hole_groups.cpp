#include "mcad/hole_groups.h"

#include "mcad/mcad_names.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/show_status.h"

HoleGroups::HoleGroups(const HoleTable& holes, int groupLast, bool blind)
    : table_(holes), groupLast_(groupLast), blind_(blind) {
  SortHolesByDiameter(table_, 0, int(table_.size()) - 1);
}

bool HoleGroups::Next(HoleGroup& group) {
  group.rows = NextHoleGroup(table_, group.radius, group.last, group.caption, groupLast_, blind_);
  return !group.rows.empty();
}

QString HoleGroups::Numbered(const QString& name, const QString& key, int last) {
  return NumberedName(name, key, lastKey_, counter_, last);
}

QString HoleDrawingStatus(const QString& name, int i, int count) {
  return name + QStringLiteral(" (рисование)... ") + QString::number(i + 1) + "/" +
         QString::number(count);
}

bool DrawHoleGroup(const HoleTable& rows, const QString& name, StatusLabel* label,
                   const std::function<bool(const HoleRow& row, int i)>& draw) {
  const int count = int(rows.size());
  for (int i = 0; i < count; ++i) {
    ShowStatus(label, HoleDrawingStatus(name, i, count));
    if (!draw(rows[size_t(i)], i)) return false;
  }
  return true;
}

QString PlatedCaption(const QString& caption, const QString& plating, double radius,
                      double thickness, double& inner) {
  if (thickness >= radius) {
    inner = 0;
    return QStringLiteral("Заливка ") + caption;
  }
  inner = radius - thickness;
  return plating + QLatin1Char(' ') + caption;
}

bool PlateHoleClasses(
    const ExportContext& context, StatusLabel* label,
    const std::function<void(const PlatingClass& k, double thickness_mm)>& plate) {
  for (const PlatingClass& k : PlatingClasses(context.board)) {
    const double wall = context.ThicknessMm(k.element);
    if (!(wall > 0)) continue;
    ShowStatus(label, k.status);
    plate(k, wall);
    if (context.IsStopProcess()) return false;
  }
  ShowStatus(label, QString());
  return true;
}

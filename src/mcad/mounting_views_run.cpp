#include "mcad/mounting_views_run.h"

#include <algorithm>

#include "library/model_library.h"
#include "mcad/export_driver.h"
#include "model/board_model.h"
#include "shell/messages.h"
#include "shell/show_status.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}  // namespace

bool GatherMountingGroups(MountingGroups& groups, const QString& drawExt,
                          const QString& noDrawingsText, StatusLabel* lblStatus1) {
  if (IsStopProcess()) return false;
  const ModelLibraryTable& models = Library().Models;
  if (models.empty() || models[0][4].isEmpty()) {
    MsgExclamation(QStringLiteral("Модели в библиотеке отсутствуют"));
    return false;
  }
  ShowStatus(lblStatus1, QStringLiteral("Проверка существования видов установки..."));
  GroupComponentsByModel(Board().CompsTop, groups.rows, groups.count, drawExt);
  if (IsStopProcess()) return false;
  GroupComponentsByModel(Board().CompsBot, groups.rows, groups.count, drawExt);
  if (IsStopProcess()) return false;
  groups.count = std::min<int>(groups.count, int(groups.rows.size()));
  const auto end = groups.rows.cbegin() + groups.count;
  if (std::none_of(groups.rows.cbegin(), end,
                   [](const ModelGroupRow& r) { return !r[5].isEmpty(); })) {
    Export().TimerEnabled = false;
    MsgExclamation(noDrawingsText);
    return false;
  }
  return true;
}

void SayMissingMountingDrawings(const MountingGroups& groups, StatusLabel* lblStatus1,
                                StatusLabel* lblStatus2) {
  if (IsStopProcess()) return;
  ShowStatus(lblStatus1, QString());
  ShowStatus(lblStatus2, QString());
  QString missing;
  int missingCount = 0;
  for (int r = 0; r < groups.count; ++r) {
    const ModelGroupRow& g = groups.rows[size_t(r)];
    if (g[0].isEmpty() || !g[5].isEmpty()) continue;
    missing +=
        kCrLf + QStringLiteral("\t") + g[0] + QStringLiteral(" (") + g[1] + QStringLiteral(")");
    ++missingCount;
  }
  if (missingCount == 0) return;
  Export().TimerEnabled = false;
  MsgExclamation(QStringLiteral("Не найдены чертежи с видами следующих компонентов: ") + kCrLf +
                 kCrLf + QStringLiteral("\tType (Graphic Name)") + kCrLf + missing + kCrLf + kCrLf +
                 QStringLiteral("Не найдено чертежей - ") + QString::number(missingCount));
}

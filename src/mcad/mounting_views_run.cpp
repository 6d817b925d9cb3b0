#include "mcad/mounting_views_run.h"

#include <algorithm>

#include "library/model_library.h"
#include "model/board_model.h"
#include "shell/messages.h"
#include "shell/show_status.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}  // namespace

bool GatherMountingGroups(const ExportContext& context, MountingGroups& groups,
                          const QString& drawExt, const QString& noDrawingsText,
                          StatusLabel* lblStatus1) {
  if (context.IsStopProcess()) return false;
  const ModelLibraryTable& models = Library().Models;
  if (models.empty() || models[0][4].isEmpty()) {
    MsgExclamation(QStringLiteral("Модели в библиотеке отсутствуют"));
    return false;
  }
  ShowStatus(lblStatus1, QStringLiteral("Проверка существования видов установки..."));
  GroupComponentsByModel(context, context.board.CompsTop, groups.rows, groups.count, drawExt);
  if (context.IsStopProcess()) return false;
  GroupComponentsByModel(context, context.board.CompsBot, groups.rows, groups.count, drawExt);
  if (context.IsStopProcess()) return false;
  groups.count = std::min<int>(groups.count, int(groups.rows.size()));
  const auto end = groups.rows.cbegin() + groups.count;
  if (std::none_of(groups.rows.cbegin(), end,
                   [](const ModelGroupRow& r) { return !r[5].isEmpty(); })) {
    context.state.TimerEnabled = false;
    MsgExclamation(noDrawingsText);
    return false;
  }
  return true;
}

void SayMissingMountingDrawings(const ExportContext& context, const MountingGroups& groups,
                                StatusLabel* lblStatus1, StatusLabel* lblStatus2) {
  if (context.IsStopProcess()) return;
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
  context.state.TimerEnabled = false;
  MsgExclamation(QStringLiteral("Не найдены чертежи с видами следующих компонентов: ") + kCrLf +
                 kCrLf + QStringLiteral("\tType (Graphic Name)") + kCrLf + missing + kCrLf + kCrLf +
                 QStringLiteral("Не найдено чертежей - ") + QString::number(missingCount));
}

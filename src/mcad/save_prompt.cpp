#include "mcad/save_prompt.h"

#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/messages.h"
#include "shell/show_status.h"

int PromptSaveBoardFile(StatusLabel* label) {
  Platform().sound->Beep(0, 0);
  if (!label) return 0;
  const int previous = label->ForeColor();
  label->SetForeColor(kStatusBlue);
  label->SetBold(true);
  label->SetText(QStringLiteral("Для продолжения сохраните файл печатной платы."));
  Platform().events->ActivateWindow(label->WindowCaption());
  Platform().events->ProcessEvents();
  return previous;
}

void BoardFileNotSaved(const QString& fileOrReason) {
  MsgFailure(QStringLiteral("Не могу сохранить файл.\r\n") + fileOrReason);
  App().bStopProcess = true;
}

QString PickSaveFileName(const QString& initialName, int mcadIndex, int filterKind, int titleKind,
                         QObject* owner) {
  const auto& filters = Elements().McadTemplateFilter;
  const auto valid = [&](int kind) {
    return mcadIndex >= 0 && mcadIndex < int(filters.size()) && kind >= 0 &&
           kind < int(filters[0].size());
  };
  if (!valid(filterKind) || !valid(titleKind)) return QString();
  const QString title = QStringLiteral("Сохранение файла печатной платы ") +
                        filters[size_t(mcadIndex)][size_t(titleKind)];
  return Platform().dialogs->SaveFile(title, filters[size_t(mcadIndex)][size_t(filterKind)],
                                      initialName, owner);
}

void RefuseSaveUnderPath(const QString& path) {
  Platform().sound->Beep(0, 0);
  MsgFailure(QStringLiteral("Не могу сохранить файл.\r\n") + path +
             QStringLiteral("\r\nЕсли файл с таким именем существует, удалите его и повторите "
                            "снова."));
  App().bStopProcess = true;
}

#include "mcad/save_prompt.h"

#include "platform/platform.h"
#include "shell/elements.h"
#include "shell/messages.h"
#include "shell/show_status.h"

int PromptSaveBoardFile(const ExportContext& context, StatusLabel* label) {
  context.Beep();
  if (!label) return 0;
  const int previous = label->ForeColor();
  label->SetForeColor(kStatusBlue);
  label->SetBold(true);
  label->SetText(QStringLiteral("Для продолжения сохраните файл печатной платы."));
  context.platform.events->ActivateWindow(label->WindowCaption());
  context.platform.events->ProcessEvents();
  return previous;
}

void BoardFileNotSaved(const ExportContext& context, const QString& fileOrReason) {
  MsgFailure(QStringLiteral("Не могу сохранить файл.\r\n") + fileOrReason);
  context.RequestStop();
}

QString PickSaveFileName(const ExportContext& context, const QString& initialName, int mcadIndex,
                         int filterKind, int titleKind, QObject* owner) {
  const auto& filters = context.elements.McadTemplateFilter;
  const auto valid = [&](int kind) {
    return mcadIndex >= 0 && mcadIndex < int(filters.size()) && kind >= 0 &&
           kind < int(filters[0].size());
  };
  if (!valid(filterKind) || !valid(titleKind)) return QString();
  const QString title = QStringLiteral("Сохранение файла печатной платы ") +
                        filters[size_t(mcadIndex)][size_t(titleKind)];
  return context.platform.dialogs->SaveFile(title, filters[size_t(mcadIndex)][size_t(filterKind)],
                                            initialName, owner);
}

void RefuseSaveUnderPath(const ExportContext& context, const QString& path) {
  context.Beep();
  MsgFailure(QStringLiteral("Не могу сохранить файл.\r\n") + path +
             QStringLiteral("\r\nЕсли файл с таким именем существует, удалите его и повторите "
                            "снова."));
  context.RequestStop();
}

void BoardNotPlacedInAssembly(const ExportContext& context, const QString& boardFile) {
  QString text = QStringLiteral("Плата не вставлена в сборку.");
  if (!boardFile.isEmpty()) text += QStringLiteral("\r\n") + boardFile;
  MsgFailure(text);
  context.RequestStop();
}

#include "mcad/save_prompt.h"

#include <QFileInfo>

#include "platform/platform.h"
#include "shell/elements.h"
#include "shell/load_state.h"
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

namespace {

// The design file the load read the board from: the path of the load whose file name is the
// design's name on disk (the IDF board file for an IDF load); empty when none of them names it.
QString LoadedDesignFile(const LoadState& load) {
  const QStringList paths =
      load.SourceIDF ? QStringList{load.IdfFiles[1]}
                     : QStringList{load.EcadFilePath, load.AdFilePaths[0], load.AdFilePaths[1]};
  for (const QString& path : paths) {
    const QString name = QFileInfo(QString(path).replace('\\', '/')).fileName();
    if (!path.isEmpty() && name.compare(load.EcadFileName, Qt::CaseInsensitive) == 0) return path;
  }
  return QString();
}

// The names the save dialogs' folders are kept under, by MCAD index.
const QString kSystemNames[] = {QStringLiteral("Autodesk Inventor"), QStringLiteral("CATIA"),
                                QStringLiteral("SolidWorks")};

}  // namespace

BoardSaveDialogScope BoardSaveDialog(const ExportContext& context) {
  const QString file = LoadedDesignFile(context.load);
  const QString& name = context.load.EcadFileName;
  const qsizetype dot = name.lastIndexOf('.');
  return BoardSaveDialogScope(
      file.isEmpty() ? QString() : QFileInfo(QString(file).replace('\\', '/')).absolutePath(),
      dot >= 0 ? name.left(dot) : name);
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
  const QString& system = kSystemNames[mcadIndex];
  const QString file =
      context.platform.dialogs->SaveFile(title, filters[size_t(mcadIndex)][size_t(filterKind)],
                                         SaveDialogStartPath(system, initialName), owner);
  RememberSaveDialogFolder(system, file);
  return file;
}

QString AskNewDocumentFile(const ExportContext& context, const QString& program, bool assembly,
                           const McadDocumentExtensions& extensions, const QString& title,
                           QObject* owner) {
  const QString& ext = assembly ? extensions.assembly : extensions.part;
  QString file = context.platform.dialogs->SaveFile(
      QStringLiteral("Сохранить как"),
      (assembly ? QStringLiteral("Сборка") : QStringLiteral("Деталь")) + QStringLiteral(" (*") +
          ext + QLatin1Char(')'),
      SaveDialogStartPath(program, UntitledSaveName(title) + ext), owner);
  if (file.isEmpty()) return file;
  const QString suffix = QLatin1Char('.') + QFileInfo(file).suffix();
  if (!QStringList{extensions.part, extensions.assembly, extensions.drawing}.contains(
          suffix, Qt::CaseInsensitive))
    file += ext;
  RememberSaveDialogFolder(program, file);
  return file;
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

#include "library/model_creation.h"

#include "library/preview_links.h"
#include "shell/messages.h"
#include "shell/text_helpers.h"

namespace {

const QString kNoCentralFolder = QStringLiteral("Не задана папка центральной библиотеки моделей");

}  // namespace

IModelCreationLink* ModelCreationLink() {
  return PreviewLinks().SWModels ? PreviewLinks().SWModels() : nullptr;
}

QString CreationModelPath(const QString& centralFolder, const QString& typeName) {
  QString folder = centralFolder.trimmed();
  folder.replace('\\', '/');
  while (folder.endsWith('/')) folder.chop(1);
  if (folder.isEmpty()) return QString();
  const QString name = EscapeFileName(typeName);
  return folder + '/' + name + '/' + name + QStringLiteral(".sldprt");
}

bool CreateTypeModel(const QString& centralFolder, const QString& typeName) {
  const QString path = CreationModelPath(centralFolder, typeName);
  if (path.isEmpty()) {
    MsgExclamation(kNoCentralFolder);
    return false;
  }
  IModelCreationLink* link = ModelCreationLink();
  return link && link->CreateComponentPCB(path, true);
}

int CreateMissingModels(const QString& centralFolder, const QStringList& typeNames) {
  if (CreationModelPath(centralFolder, QStringLiteral("x")).isEmpty()) {
    MsgExclamation(kNoCentralFolder);
    return -1;
  }
  IModelCreationLink* link = ModelCreationLink();
  int created = 0;
  for (const QString& type : typeNames)
    if (link && link->CreateComponentPCB(CreationModelPath(centralFolder, type), true)) ++created;
  return created;
}

QString CreatedModelsMessage(int created) {
  return created > 0 ? QStringLiteral("Создано моделей - ") + QString::number(created)
                     : QStringLiteral("Не создано ни одной моедели");
}

QString MountingViewsMessage(int created) {
  return created > 0 ? QStringLiteral("Создано видов установки - ") + QString::number(created)
                     : QStringLiteral("Не создано ни одного вида установки");
}

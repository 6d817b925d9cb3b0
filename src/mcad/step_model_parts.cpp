#include "mcad/step_model_parts.h"

#include <QFileInfo>
#include <algorithm>
#include <exception>

#include "library/components_folder.h"
#include "shell/messages.h"

bool IsStepModelFile(const QString& path) {
  const QString suffix = QFileInfo(path).suffix();
  return suffix.compare(QStringLiteral("stp"), Qt::CaseInsensitive) == 0 ||
         suffix.compare(QStringLiteral("step"), Qt::CaseInsensitive) == 0;
}

void UnplacedModels::Add(const QString& model, const QString& refDes) {
  auto it =
      std::find_if(models_.begin(), models_.end(), [&](const auto& m) { return m.first == model; });
  if (it == models_.end()) it = models_.insert(models_.end(), {model, {}});
  it->second << refDes;
}

void UnplacedModels::Report(const QString& title) const {
  if (models_.empty()) return;
  QString text = title;
  for (const auto& [model, refs] : models_)
    text +=
        QStringLiteral("\r\n") + model + QStringLiteral(" — ") + refs.join(QStringLiteral(", "));
  MsgExclamation(text);
}

QString StepModelParts::PartToInsert(const QString& model, const QString& refDes) {
  if (!IsStepModelFile(model)) return model;
  auto it =
      std::find_if(parts_.begin(), parts_.end(), [&](const auto& p) { return p.first == model; });
  if (it == parts_.end()) {
    QString part;
    // The folder is looked for once: a missing one is said once, by ComponentsFolderFile.
    if (parts_.empty()) folderPath_ = folder_ ? folder_() : QString();
    if (!folderPath_.isEmpty() || parts_.empty())
      part = ComponentsFolderFile(folderPath_, QFileInfo(model).completeBaseName() + partExt_);
    if (!part.isEmpty()) {
      tried_ = true;
      bool saved = false;
      try {
        saved = importer_(model, part);
      } catch (const std::exception&) {
      }
      if (!saved || !QFileInfo::exists(part)) part.clear();
    }
    it = parts_.insert(parts_.end(), {model, part});
  }
  if (it->second.isEmpty()) failed_.Add(model, refDes);
  return it->second;
}

#include "ecad/live/live_designs.h"

#include "shell/messages.h"

int LiveDesigns::CompAttrSet(const QString& name, const QString& value, const QStringList& refDes) {
  QString written = value;
  return ep.CompAttrSet(name, written, refDes);
}

bool LiveDesigns::IsExpeditionDesignModified() { return ep.IsExpeditionDesignModified(); }

bool LiveDesigns::EpFileIsSaved() {
  // A failing request (Expedition closed meanwhile) is reported by the Save command.
  try {
    return ep.FileIsSaved();
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("mnuFileSave_Click"), e);
    return false;
  }
}

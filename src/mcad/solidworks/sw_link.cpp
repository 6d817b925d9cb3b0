#include "mcad/solidworks/sw_link.h"

cls_SW::cls_SW() = default;

QString cls_SW::ConnectingText() const { return QStringLiteral("Подключение к SolidWorks..."); }

// SolidWorks does not run on this platform: neither a running one nor a new one is reached.
QString cls_SW::RefusalText(bool bOnlyLoadedSW) const {
  if (bOnlyLoadedSW)
    return QStringLiteral(
        "SolidWorks не загружен или\r\nне удалось подключиться к загруженному SolidWorks.");
  return QStringLiteral("Не удалось подключиться к SolidWorks.");
}

bool cls_SW::SavedBMP(const QString&, const QString&, QString& ffnBMP, const QString&) {
  ffnBMP.clear();
  return false;
}

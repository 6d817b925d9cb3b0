#include "mcad/catia/ca_link.h"

cls_CA::cls_CA() = default;

QString cls_CA::ConnectingText() const { return QStringLiteral("Подключение к CATIA..."); }

// CATIA does not run on this platform. The caller relies on a refused connection having been
// explained, so the link says so in the words of the other two links.
QString cls_CA::RefusalText(bool) const {
  return QStringLiteral("Не удалось подключиться к CATIA.");
}

#include "mcad/inventor/ai_link.h"

cls_AI::cls_AI() = default;

// Autodesk Inventor does not run on this platform.
QString cls_AI::RefusalText(bool) const {
  return QStringLiteral("Не удалось подключиться к Autodesk Inventor.");
}

std::optional<QByteArray> cls_AI::GetThumbnailAI(const QString&) { return std::nullopt; }

void cls_AI::CopyParts(const QString& /*ffnDoc*/, const QString& /*sDirCompPCB*/,
                       int& /*partsCopyCount*/, int& /*refReplaceCount*/,
                       const QString& /*ffnMountViewModel*/) {}

#pragma once
// The start of the SolidWorks link benchmarks that grow bodies into one part.

#include <QString>
#include <memory>

#include "platform/solidworks/sw_standin.h"

// The stand-in SolidWorks started in the folder and a new part made through the link, with the
// "Top основание" plane 1.5 mm off its front plane (named in `front`); nullptr when the link
// finds no SolidWorks.
template <typename Link>
SwDocument* StartSwBoardPart(const QString& folder, Link& link, QString& front) {
  auto cls = std::make_shared<SwStandInClass>(folder);
  InstallSolidWorksClass(cls);
  cls->Start();
  if (!link.IsSWOpen()) return nullptr;
  QString top, right;
  auto* part =
      static_cast<SwDocument*>(link.NewPartDoc(QString(), front, top, right, 1, true, false));
  part->AddPlane(QStringLiteral("Top основание"), front, 0.0015, false);
  return part;
}

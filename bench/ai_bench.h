#pragma once
// The start of the Inventor link benchmarks that grow bodies into one part.

#include <QString>
#include <memory>

#include "platform/inventor/ai_standin.h"

// The stand-in Inventor started in the folder and a new part made through the link; nullptr
// when the link finds no Inventor or the part is not made.
template <typename Link>
AiDocument* StartAiPart(const QString& folder, Link& link) {
  auto classes = std::make_shared<AiStandInClasses>(folder);
  InstallInventorClasses(classes, classes);
  classes->Start();
  if (!link.IsAIOpen()) return nullptr;
  return static_cast<AiDocument*>(link.NewPartDoc(QString(), false));
}

#include "platform/inventor/ai_automation.h"

namespace {

struct Installed {
  std::shared_ptr<IAiApplicationClass> application;
  std::shared_ptr<IAiApprenticeClass> apprentice;
};

Installed& Current() {
  static Installed classes;
  return classes;
}

}  // namespace

void InstallInventorClasses(std::shared_ptr<IAiApplicationClass> application,
                            std::shared_ptr<IAiApprenticeClass> apprentice) {
  Current() = {std::move(application), std::move(apprentice)};
}

IAiApplicationClass* InventorClass() { return Current().application.get(); }
IAiApprenticeClass* ApprenticeClass() { return Current().apprentice.get(); }

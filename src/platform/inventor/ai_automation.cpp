#include "platform/inventor/ai_automation.h"

#include "platform/platform.h"

void InstallInventorClasses(std::shared_ptr<IAiApplicationClass> application,
                            std::shared_ptr<IAiApprenticeClass> apprentice) {
  Platform().links.inventor = std::move(application);
  Platform().links.apprentice = std::move(apprentice);
}

IAiApplicationClass* InventorClass() { return Platform().links.inventor.get(); }
IAiApprenticeClass* ApprenticeClass() { return Platform().links.apprentice.get(); }

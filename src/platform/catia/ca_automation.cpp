#include "platform/catia/ca_automation.h"

#include "platform/platform.h"

void InstallCatiaClass(std::shared_ptr<ICaApplicationClass> cls) {
  Platform().links.catia = std::move(cls);
}

ICaApplicationClass* CatiaClass() { return Platform().links.catia.get(); }

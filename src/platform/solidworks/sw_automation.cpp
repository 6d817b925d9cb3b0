#include "platform/solidworks/sw_automation.h"

#include "platform/platform.h"

void InstallSolidWorksClass(std::shared_ptr<ISwApplicationClass> cls) {
  Platform().links.solidWorks = std::move(cls);
}

ISwApplicationClass* SolidWorksClass() { return Platform().links.solidWorks.get(); }

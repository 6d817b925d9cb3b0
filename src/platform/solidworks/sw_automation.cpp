#include "platform/solidworks/sw_automation.h"

namespace {

std::shared_ptr<ISwApplicationClass>& Installed() {
  static std::shared_ptr<ISwApplicationClass> cls;
  return cls;
}

}  // namespace

void InstallSolidWorksClass(std::shared_ptr<ISwApplicationClass> cls) {
  Installed() = std::move(cls);
}

ISwApplicationClass* SolidWorksClass() { return Installed().get(); }

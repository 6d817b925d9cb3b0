#include "platform/catia/ca_automation.h"

namespace {

std::shared_ptr<ICaApplicationClass>& Installed() {
  static std::shared_ptr<ICaApplicationClass> cls;
  return cls;
}

}  // namespace

void InstallCatiaClass(std::shared_ptr<ICaApplicationClass> cls) { Installed() = std::move(cls); }

ICaApplicationClass* CatiaClass() { return Installed().get(); }

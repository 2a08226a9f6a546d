#include "app/gui/launch_registry.h"

namespace kelm {

LaunchRegistry& LaunchRegistry::Instance() {
  static LaunchRegistry* registry = [] {
    auto* r = new LaunchRegistry;
    RegisterProgramTargets(*r);
    return r;
  }();
  return *registry;
}

void LaunchRegistry::Register(std::string target, LaunchHandler handler) {
  handlers_.insert_or_assign(std::move(target), std::move(handler));
}

void LaunchRegistry::Unregister(std::string_view target) {
  if (auto it = handlers_.find(target); it != handlers_.end()) handlers_.erase(it);
}

bool LaunchRegistry::IsRegistered(std::string_view target) const {
  return !target.empty() && handlers_.find(target) != handlers_.end();
}

bool LaunchRegistry::Launch(std::string_view target, const LaunchRequest& request) const {
  auto it = handlers_.find(target);
  if (it == handlers_.end() || !it->second) return false;
  // A copy: the handler may register or unregister targets while it runs.
  const LaunchHandler handler = it->second;
  handler(request);
  return true;
}

ScopedLaunchTarget::ScopedLaunchTarget(std::string target, LaunchHandler handler) : target_(std::move(target)) {
  LaunchRegistry::Instance().Register(target_, std::move(handler));
}

ScopedLaunchTarget::~ScopedLaunchTarget() { LaunchRegistry::Instance().Unregister(target_); }

}  // namespace kelm

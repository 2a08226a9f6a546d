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

LaunchHandler LaunchRegistry::Handler(std::string_view target) const {
  auto it = handlers_.find(target);
  return it == handlers_.end() ? LaunchHandler() : it->second;
}

bool LaunchRegistry::Launch(std::string_view target, const LaunchRequest& request) const {
  auto it = handlers_.find(target);
  if (it == handlers_.end() || !it->second) return false;
  // A copy: the handler may register or unregister targets while it runs.
  const LaunchHandler handler = it->second;
  handler(request);
  return true;
}

ScopedLaunchTarget::ScopedLaunchTarget(std::string target, LaunchHandler handler)
    : target_(std::move(target)), previous_(LaunchRegistry::Instance().Handler(target_)) {
  LaunchRegistry::Instance().Register(target_, std::move(handler));
}

ScopedLaunchTarget::~ScopedLaunchTarget() {
  if (previous_)
    LaunchRegistry::Instance().Register(target_, std::move(previous_));
  else
    LaunchRegistry::Instance().Unregister(target_);
}

}  // namespace kelm

#pragma once
// Forms registered as menu targets: a child form of the class that is open
// already is brought back; a modal form is created, shown and freed.
#include <string>

#include "app/gui/launch_registry.h"
#include "ui/form_child.h"
#include "ui/form_modal.h"

namespace kelm {

template <class F>
void RegisterChildForm(LaunchRegistry& registry, std::string target) {
  registry.Register(std::move(target), [](const LaunchRequest& r) {
    TpFormChild::LaunchForm<F>(r.windowCaption, r.asModal, focReuseExisting, acmiNone);
  });
}

template <class F>
void RegisterModalForm(LaunchRegistry& registry, std::string target) {
  registry.Register(std::move(target), [](const LaunchRequest& r) { TpFormModal::LaunchModal<F>(r.windowCaption); });
}

}  // namespace kelm

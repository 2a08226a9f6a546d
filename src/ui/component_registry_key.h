#pragma once
// Keys of the settings registry that keep the contents or layout of a
// control. A key is named after the control's registry identifier, kept per
// operator for 180 days, and per company when the control's window keeps
// its layouts per company; it has no default value. The control owns it.
#include <memory>
#include <string>
#include <string_view>

#include "data/registry_keys.h"

class QWidget;

namespace kelm {

inline constexpr int kComponentKeyLifetimeDays = 180;

// What a control's key is made of: its identifier (the control's registry
// identifier, upper case), its company mode and its description (the
// identifier when none is given).
struct TComponentKeyProps {
  std::string identifier;
  TRegKeyCompanyMode companyMode = rkcSystemGlobal;
  std::string description;
};
TComponentKeyProps ComponentKeyProps(const QWidget* component, std::string_view description);

// Whether kept values can be read and written now: only while a system of
// tables is running (before it, nothing is kept).
bool ComponentKeysAvailable();

// A key of the given kind for the control. The key reaches the system of
// tables current at each use.
template <class Key>
std::unique_ptr<Key> CreateForComponent(const QWidget* component, std::string_view description = {}) {
  const TComponentKeyProps p = ComponentKeyProps(component, description);
  return std::make_unique<Key>(nullptr, p.identifier, true, p.companyMode, kComponentKeyLifetimeDays, p.description,
                               std::string_view());
}

// The same, with the identifier supplied by `idProc` at each use.
template <class Key>
std::unique_ptr<Key> CreateForComponentProc(const QWidget* component, std::string_view description,
                                            TRegistryComponentIDproc idProc) {
  auto key = CreateForComponent<Key>(component, description);
  key->SetComponentIDproc(std::move(idProc));
  return key;
}

}  // namespace kelm

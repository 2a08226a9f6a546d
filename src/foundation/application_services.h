#pragma once
// What the foundation needs to know about the installation it runs in. The
// application core implements this interface and installs it at start-up;
// until then a neutral default answers (and reports itself, see
// uninstalled_default.h). Warnings to the operator go through warning_sink.h.
#include <optional>
#include <string>
#include <string_view>

#include "foundation/interface_language.h"

namespace kelm {

struct CurrencyInfo {
  std::string name;        // NAME
  std::string arabicName;  // ARNAME, may be empty
  std::string frenchName;  // FRNAME, may be empty
  int decimals = 2;
};

class ApplicationServices {
 public:
  virtual ~ApplicationServices() = default;

  // The currency of that code from the currency table, or nothing.
  virtual std::optional<CurrencyInfo> FindCurrency(std::string_view code) const = 0;
  // The installation's cipher key (nine characters); empty when none is set.
  virtual std::string CipherKey() const = 0;
  // The interface language in effect for translation.
  virtual TInterfaceLanguage InterfaceLanguage() const = 0;
};

// The installed services; never null.
const ApplicationServices& AppServices();
// Installs the services (nullptr restores the neutral default); returns the
// ones replaced (nullptr: the neutral default). The caller keeps ownership
// and must outlive its installation.
const ApplicationServices* InstallAppServices(const ApplicationServices* services);

}  // namespace kelm

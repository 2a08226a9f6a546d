#pragma once
// Which currencies are the installation's base and local currencies, and
// whether a data certification is running (rates then default to 1.0000 and
// missing currencies are created with a report). The system object answers
// by default; tests install their own setting.
#include <string>

namespace kelm {

class CurrencySetting {
 public:
  virtual ~CurrencySetting() = default;
  virtual std::string BaseCurrency() const = 0;
  virtual std::string LocalCurrency() const = 0;
  virtual bool InCertification() const = 0;
};

// The setting in use; never null. Without one installed the system object
// answers, and before it exists "USD", no local currency, no certification
// (reported as an uninstalled default). nullptr restores that default; the
// caller keeps ownership.
void InstallCurrencySetting(const CurrencySetting* setting);
const CurrencySetting& InstalledCurrencySetting();

}  // namespace kelm

#pragma once
// What the currency rules ask the operator: to go on with a counter-value
// outside the rate bounds, and to input a rate for a currency that has none
// (the currency form on that currency). The desktop answers with its windows;
// the default answers the safe way (no, and no rate given) and reports itself
// as an uninstalled default. Tests install their own.
#include <string_view>

namespace kelm {

class CurrencyInteraction {
 public:
  virtual ~CurrencyInteraction() = default;
  // A yes/no question with its title; true to go on.
  virtual bool AskYesNo(std::string_view question, std::string_view title) = 0;
  // The once-per-table warning that a currency has no rate yet.
  virtual void Warning(std::string_view message) = 0;
  // Opens the rate input on the currency; the lookup reads the rates again after.
  virtual void InputRate(std::string_view currency) = 0;
};

void InstallCurrencyInteraction(CurrencyInteraction* interaction);
CurrencyInteraction& InstalledCurrencyInteraction();

}  // namespace kelm

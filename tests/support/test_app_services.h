#pragma once
// The installation as the foundation asks it in a test: English, no currency
// table and no cipher key unless the test sets them. Installed while it lives.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/application_services.h"

namespace kelm::test {

class TestAppServices final : public ApplicationServices {
 public:
  TestAppServices() : previous_(InstallAppServices(this)) {}
  ~TestAppServices() override { InstallAppServices(previous_); }
  TestAppServices(const TestAppServices&) = delete;
  TestAppServices& operator=(const TestAppServices&) = delete;

  std::map<std::string, CurrencyInfo, std::less<>> currencies;
  std::string cipherKey;
  TInterfaceLanguage language = InterfaceLanguageEnglish;

  std::optional<CurrencyInfo> FindCurrency(std::string_view code) const override {
    const auto it = currencies.find(code);
    if (it == currencies.end()) return std::nullopt;
    return it->second;
  }
  std::string CipherKey() const override { return cipherKey; }
  TInterfaceLanguage InterfaceLanguage() const override { return language; }

 private:
  const ApplicationServices* previous_;
};

}  // namespace kelm::test

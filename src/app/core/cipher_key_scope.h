#pragma once
// Company files are enciphered with the installation's key. Before the system
// object runs (first start, tests) a scope lends the key to the cipher and
// puts the earlier services back when it ends.
#include <optional>
#include <string>

#include "foundation/application_services.h"

namespace kelm {

class CipherKeyScope final : public ApplicationServices {
 public:
  explicit CipherKeyScope(std::string key) : key_(std::move(key)), before_(InstallAppServices(this)) {}
  ~CipherKeyScope() override { InstallAppServices(before_); }
  CipherKeyScope(const CipherKeyScope&) = delete;
  CipherKeyScope& operator=(const CipherKeyScope&) = delete;

  std::optional<CurrencyInfo> FindCurrency(std::string_view) const override { return std::nullopt; }
  std::string CipherKey() const override { return key_; }
  TInterfaceLanguage InterfaceLanguage() const override { return InterfaceLanguageEnglish; }

 private:
  std::string key_;
  const ApplicationServices* before_;
};

}  // namespace kelm

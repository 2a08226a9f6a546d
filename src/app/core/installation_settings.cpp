#include "app/core/installation_settings.h"

#include <sodium.h>

#include "app/core/secret_store.h"
#include "app/core/settings_file.h"
#include "foundation/errors.h"
#include "foundation/string_lists.h"
#include "foundation/utf8.h"

namespace kelm {
namespace {

std::string Text(const SettingsFile& file, std::string_view name) {
  return file.ReadText(kInstallationKey, name).value_or(std::string());
}

std::string JoinOptions(const TUserOptionSet& options) {
  std::string text;
  for (int o = 0; o <= kMaxUserOption; ++o)
    if (options.Has(o)) text += (text.empty() ? "" : ",") + std::to_string(o);
  return text;
}

int ParseNumber(const std::string& text, std::string_view what) {
  try {
    std::size_t used = 0;
    int value = std::stoi(text, &used);
    if (used == text.size()) return value;
  } catch (const std::exception&) {
  }
  throw TpExceptionRuntime("The installation setting " + std::string(what) + " holds a bad value");
}

}  // namespace

InstallationSettings LoadInstallationSettings(const SettingsFile& file, const SecretStore& secrets) {
  InstallationSettings s;
  s.record.UserCode = Text(file, "UserCode");
  s.record.FullName = Text(file, "FullName");
  s.record.MainAddress = Text(file, "MainAddress");
  s.record.CurrencyLocal = Text(file, "CurrencyLocal");
  s.record.CurrencyBase = Text(file, "CurrencyBase");
  for (const std::string& o : StrCutIntoArray(Text(file, "Options"), ","))
    s.record.Options.Include(ParseNumber(o, "Options"));
  s.record.OptionsGlobal = static_cast<TKELMuserGlobalOptions>(file.ReadInteger(kInstallationKey, "OptionsGlobal").value_or(0));
  s.fiscalRegion = static_cast<TUserFiscalRegion>(file.ReadInteger(kInstallationKey, "FiscalRegion").value_or(0));
  for (const std::string& o : StrCutIntoArray(Text(file, "InstallationOptions"), ",")) s.options.insert(o);
  s.storage = Text(file, "Storage") == "server" ? StorageMode::Server : StorageMode::Embedded;
  s.serverConnection = Text(file, "ServerConnection");
  const std::string sealedKey = Text(file, "CipherKey");
  if (!sealedKey.empty()) s.cipherKey = secrets.Open(sealedKey);
  return s;
}

void StoreInstallationSettings(SettingsFile& file, const SecretStore& secrets, const InstallationSettings& s) {
  if (s.record.UserCode.empty()) throw TpExceptionRuntime("The installation needs a user code");
  if (utf8::Length(s.cipherKey) != 9) throw TpExceptionRuntime("The installation's cipher key must have nine characters");
  std::string options;
  for (const std::string& o : s.options) options += (options.empty() ? "" : ",") + o;
  file.CreateKey(kInstallationKey);
  file.WriteText(kInstallationKey, "UserCode", s.record.UserCode);
  file.WriteText(kInstallationKey, "FullName", s.record.FullName);
  file.WriteText(kInstallationKey, "MainAddress", s.record.MainAddress);
  file.WriteText(kInstallationKey, "CurrencyLocal", s.record.CurrencyLocal);
  file.WriteText(kInstallationKey, "CurrencyBase", s.record.CurrencyBase);
  file.WriteText(kInstallationKey, "Options", JoinOptions(s.record.Options));
  file.WriteInteger(kInstallationKey, "OptionsGlobal", s.record.OptionsGlobal);
  file.WriteInteger(kInstallationKey, "FiscalRegion", s.fiscalRegion);
  file.WriteText(kInstallationKey, "InstallationOptions", options);
  file.WriteText(kInstallationKey, "Storage", s.storage == StorageMode::Server ? "server" : "embedded");
  file.WriteText(kInstallationKey, "ServerConnection", s.serverConnection);
  file.WriteText(kInstallationKey, "CipherKey", secrets.Seal(s.cipherKey));
}

std::string NewCipherKey() {
  static constexpr std::string_view kAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
  if (sodium_init() < 0) throw TpExceptionRuntime("The random generator cannot start");
  std::string key;
  for (int i = 0; i < 9; ++i) key += kAlphabet[randombytes_uniform(static_cast<uint32_t>(kAlphabet.size()))];
  return key;
}

}  // namespace kelm

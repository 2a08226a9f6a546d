#include "app/core/installation_settings.h"

#include <sodium.h>

#include "app/core/secret_store.h"
#include "app/core/settings_file.h"
#include "foundation/errors.h"
#include "foundation/format.h"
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

// The sealed cipher key does not open: the key file is another
// installation's, or one of the two files is damaged.
std::string BadCipherKey(const SettingsFile& file, const SecretStore& secrets) {
  return Format(
      "The cipher key of the company files in \"%s\" cannot be read with the key file \"%s\": one of them is "
      "damaged or they come from different installations. Restore both from the same backup.",
      {file.Path(), secrets.Path()});
}

}  // namespace

InstallationSettings LoadInstallationSettings(const SettingsFile& file, const SecretStore& secrets) {
  InstallationSettings s;
  if (!file.KeyExists(kInstallationKey)) return s;
  // Every store writes the whole record at once: a record without one of
  // these was damaged, and reading on would start with a wrong owner or key.
  for (std::string_view name : {"UserCode", "FullName", "MainAddress", "CurrencyLocal", "CurrencyBase", "Options",
                                 "OptionsGlobal", "FiscalRegion", "Storage", "CipherKey"}) {
    const std::optional<std::string> value = file.ReadText(kInstallationKey, name);
    const bool mayBeEmpty = name != "UserCode" && name != "CipherKey";
    if (!value || (value->empty() && !mayBeEmpty))
      throw TpExceptionRuntime(Format(
          "The installation settings in \"%s\" are incomplete (%s is missing): the file is damaged. Restore it "
          "from a backup of this installation; KELM has not changed it.",
          {file.Path(), name}));
  }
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
  s.georgianDataFont = Text(file, "GeorgianDataFont");
  const std::string sealedKey = Text(file, "CipherKey");
  if (!SecretStore::IsSealed(sealedKey)) throw TpExceptionRuntime(BadCipherKey(file, secrets));
  if (!secrets.KeyFileExists()) secrets.RaiseMissingKeyFile();
  try {
    s.cipherKey = secrets.Open(sealedKey);
  } catch (const TpExceptionRuntime&) {
    throw TpExceptionRuntime(BadCipherKey(file, secrets));
  }
  if (utf8::Length(s.cipherKey) != 9) throw TpExceptionRuntime(BadCipherKey(file, secrets));
  return s;
}

void StoreInstallationSettings(SettingsFile& file, const SecretStore& secrets, const InstallationSettings& s) {
  file.Apply([&](SettingsFile::Changes& changes) { StoreInstallationSettings(changes, secrets, s); });
}

void StoreInstallationSettings(SettingsFile::Changes& file, const SecretStore& secrets,
                               const InstallationSettings& s) {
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
  file.WriteText(kInstallationKey, "GeorgianDataFont", s.georgianDataFont);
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

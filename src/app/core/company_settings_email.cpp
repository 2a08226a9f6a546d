// The SMTP password with which reports are mailed: sealed with the
// installation's secret key, so the company's settings table never holds it
// in clear and no key built into the program protects it. Values that older
// installations enciphered with the installation's cipher key are still read,
// and are sealed when next saved.
#include <string>

#include "app/core/company_settings.h"
#include "app/core/secret_store.h"
#include "data/registry_keys.h"
#include "foundation/cipher.h"
#include "foundation/codepage.h"
#include "foundation/errors.h"
#include "foundation/utf8.h"

namespace kelm {

namespace {

constexpr std::string_view kPasswordKey = "EMAIL.SETTINGS.PASSWORD";
constexpr std::size_t kMaxStoredLength = 250;

const TCompanySettingKey& PasswordKey() {
  static const TCompanySettingKey* const key = [] {
    for (const TCompanySettingKey& k : CompanySettingKeys())
      if (k.Identifier == kPasswordKey) return &k;
    throw TpExceptionProgram("The e-mail password has no company setting key");
  }();
  return *key;
}

// Nothing stored, or the placeholder default: no password is set.
bool NoPassword(std::string_view stored) { return stored.empty() || stored == PasswordKey().Default; }

}  // namespace

void TpCompanySettings::StoreEmailPasswordSettingsInRegistry(std::string_view password,
                                                             const SecretStore& secrets) const {
  const std::string stored = password.empty() ? std::string() : secrets.Seal(password);
  if (utf8::Length(stored) > kMaxStoredLength)
    throw TpExceptionRuntime("The e-mail password is too long to be kept.");
  TpRegistryKeyString key(owner_, kPasswordKey, false, rkcSpecifiedCompany, 0, PasswordKey().Description, "");
  key.SetCompany(company_);
  key.SetString(stored);
}

bool TpCompanySettings::EmailPasswordIsSet() const { return !NoPassword(ReadSetting(kPasswordKey)); }

std::string TpCompanySettings::RecoverEmailPassword(const SecretStore& secrets) const {
  const std::string stored = ReadSetting(kPasswordKey);
  if (NoPassword(stored)) return {};
  if (SecretStore::IsSealed(stored)) return secrets.Open(stored);
  // Older installations enciphered the code page 1256 bytes of the password.
  return Cp1256ToUtf8(DecryptStr(stored));
}

void TpCompanySettings::ResealEmailPassword(const SecretStore& secrets) const {
  const std::string stored = ReadSetting(kPasswordKey);
  if (NoPassword(stored) || SecretStore::IsSealed(stored)) return;
  StoreEmailPasswordSettingsInRegistry(RecoverEmailPassword(secrets), secrets);
}

}  // namespace kelm

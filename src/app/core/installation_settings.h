#pragma once
// The installation's own settings: its owner, currencies, fiscal region,
// module options, per-installation switches, storage mode and cipher key.
// They are needed before the data root is searched (the user code names
// folders), so they live in the per-user settings file, under "Installation".
#include <set>
#include <string>
#include <string_view>

#include "app/core/settings_file.h"
#include "data/user_options.h"
#include "foundation/regional.h"

namespace kelm {

class SecretStore;

// Installation-wide switches kept beside the module options.
enum TKELMuserGlobalOption {
  HasGlblNetwork, UserGlblIsAuditor, HasGlblContacts, HasGlblLanguageFrench, HasGlblLanguageArabic,
  HasGlblLanguageFarsi
};
using TKELMuserGlobalOptions = unsigned;  // bit (1 << option)

struct TKELMUserRecord {
  std::string UserCode;     // at most 8 characters
  std::string FullName;     // at most 50
  std::string MainAddress;  // at most 50
  std::string CurrencyLocal;
  std::string CurrencyBase;
  TUserOptionSet Options;
  TKELMuserGlobalOptions OptionsGlobal = 0;
};

// Where the data lives: SQLite files under the data root, or a PostgreSQL
// database reached through a libpq service name or conninfo (never a password).
enum class StorageMode { Embedded, Server };

// Named per-installation switches used by the system object itself.
inline constexpr std::string_view InstOptTraceUnhandledExceptions = "TraceUnhandledExceptions";
inline constexpr std::string_view InstOptOfficialPayRulesWithoutFund = "OfficialPayRulesWithoutFund";

struct InstallationSettings {
  TKELMUserRecord record;
  TUserFiscalRegion fiscalRegion = usrRegionAny;
  std::set<std::string, std::less<>> options;  // the per-installation switches that are on
  StorageMode storage = StorageMode::Embedded;
  std::string serverConnection;  // libpq service name or conninfo in server mode
  std::string cipherKey;         // nine characters; stored sealed
  std::string georgianDataFont;  // the font family of Georgian data (empty: none chosen)

  bool HasOption(std::string_view name) const { return options.find(name) != options.end(); }
  bool Exists() const { return !record.UserCode.empty(); }
};

inline constexpr const char* kInstallationKey = "Installation";

// Reads the installation settings; an installation never set up (no
// "Installation" key) reads as empty (`Exists()` false). A record with a
// missing or damaged value, a missing key file or a cipher key that does not
// open raises a run-time error that says what to restore.
InstallationSettings LoadInstallationSettings(const SettingsFile& file, const SecretStore& secrets);
// Writes them in one replace of the file; the cipher key is sealed. An empty
// user code or a cipher key that is not nine characters is refused.
void StoreInstallationSettings(SettingsFile& file, const SecretStore& secrets, const InstallationSettings& settings);
// The same as part of a larger change of the settings file.
void StoreInstallationSettings(SettingsFile::Changes& changes, const SecretStore& secrets,
                               const InstallationSettings& settings);
// A fresh random key of nine printable characters for a new installation.
std::string NewCipherKey();

}  // namespace kelm

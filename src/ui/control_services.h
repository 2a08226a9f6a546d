#pragma once
// What the program's controls read of the running system: the operator and
// the rights of his group, the current company's options, the installation's
// region and owner, the per-user settings file and the language in effect.
// Before the system object exists everything answers "nobody, nothing": no
// operator, no company, nothing kept, English.
#include <optional>
#include <string>
#include <string_view>

#include "data/user_options.h"
#include "foundation/interface_language.h"
#include "foundation/multi_language.h"
#include "foundation/regional.h"
#include "ui/access_right_types.h"

namespace kelm {

class SettingsFile;
class TCurrentOperator;


class ControlServices {
 public:
  virtual ~ControlServices() = default;
  // The system object exists (and its multi-language object with it).
  virtual bool SystemActive() const = 0;
  // The logged-in operator, or null before the system exists.
  virtual const TCurrentOperator* Operator() const = 0;
  // False with no current company; else true for an empty set or a shared option.
  virtual bool CurrentCompanyHasAnyOption(const TUserOptionSet& options) const = 0;
  virtual std::string CurrentCompanyCodeUpper() const = 0;
  virtual TUserFiscalRegion FiscalRegion() const = 0;
  virtual std::string UserCode() const = 0;
  virtual TLanguageHotSwitch LanguageHotSwitch() const = 0;
  // The per-user settings file, or null when nothing can be kept.
  virtual SettingsFile* Settings() = 0;
  // The group's right on an identifier from the operator-group access
  // table; nothing when the table holds no record for it.
  virtual std::optional<TAccessRight> GroupAccess(std::string_view ownerId, std::string_view groupCode) = 0;
  // Whether the operator's group holds a semaphore right with full access
  // (unknown operators and administrators are not restricted).
  virtual bool HoldsSemaphoreRight(int semaphore) = 0;
  // The installation owner's name, the program's version text and the
  // database engine's short name (for support e-mails).
  virtual std::string OwnerName() const = 0;
  virtual std::string ProgramVersionText() const = 0;
  virtual std::string DataBaseEngineShort() const = 0;
};

// The semaphore rights a control may publish; 0 is none.
using TSemaphoreRight = int;
inline constexpr TSemaphoreRight semNone = 0;
// True at once for semNone; else whether the operator holds the right.
bool OperatorHasAccessOnThisSemphRight(TSemaphoreRight semaphore);

// The installed services (the system's once it exists). Never null.
ControlServices& Services();
// Installs the services the controls use (null: back to the default). The
// caller keeps them alive.
void InstallControlServices(ControlServices* services);

// The administrator flag of the logged operator (every operator in debug mode).
bool OperatorIsAdministrator();
bool OperatorIsLogged();

// The language in effect for translation and mirroring: the hot-switch
// target while one is active, else the interface language.
TInterfaceLanguage EffectiveLanguage();
// Arabic in effect, or the interface in Arabic while a hot switch targets
// another language: controls anchored to one side move to the other.
bool MirrorAnchorsForArabic();

}  // namespace kelm

#pragma once
// What the program's controls read of the running system besides rights
// and the installation's user code and fiscal region (which come from the
// rights context): the current company's code, the installation's owner,
// the per-user settings file and the language in effect. Before the system object exists everything answers "nothing":
// nothing kept, English.
#include <string>

#include "app/core/access_right.h"
#include "app/core/semaphore_rights.h"
#include "foundation/interface_language.h"
#include "foundation/multi_language.h"

namespace kelm {

class SettingsFile;
class TCurrentOperator;

class ControlServices {
 public:
  virtual ~ControlServices() = default;
  virtual std::string CurrentCompanyCodeUpper() const = 0;
  virtual TLanguageHotSwitch LanguageHotSwitch() const = 0;
  // The per-user settings file, or null when nothing can be kept.
  virtual SettingsFile* Settings() = 0;
  // The installation owner's name, the program's version text and the
  // database engine's short name (for support e-mails).
  virtual std::string OwnerName() const = 0;
  virtual std::string ProgramVersionText() const = 0;
  virtual std::string DataBaseEngineShort() const = 0;
};

// The installed services (the system's once it exists). Never null.
ControlServices& Services();
// Installs the services the controls use (null: back to the default). The
// caller keeps them alive.
void InstallControlServices(ControlServices* services);

bool SystemExists();
// The administrator flag of the logged operator (every operator in debug mode).
bool OperatorIsAdministrator();
// Controls tied to a semaphore right show only to operators holding it.
bool HoldsSemaphoreRight(TSemaphoreAccessRights semaphore);

// The multi-language object: the running system's, else the one installed
// for the process; null when neither exists (texts then stay English).
TpMultiLanguage* ControlMultiLanguage();

// The language in effect for translation and mirroring: the hot-switch
// target while one is active, else the interface language.
TInterfaceLanguage EffectiveLanguage();
// Arabic in effect, or the interface in Arabic while a hot switch targets
// another language: controls anchored to one side move to the other.
bool MirrorAnchorsForArabic();

}  // namespace kelm

// The rights context of the running program, answered by the system object.
#include <utility>

#include "app/core/access_rights_context.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "app/core/operator_table.h"
#include "data/custom_table.h"
#include "data/table_register.h"
#include "data/table_system.h"

namespace kelm {

namespace {

std::function<std::string()>& CaptionSource() {
  static std::function<std::string()> source;
  return source;
}

class SystemContext final : public TAccessRightsContext {
 public:
  bool SystemExists() const override { return KELMsystem() != nullptr; }
  bool FindOperator(std::string_view code, TOperatorRightsInfo& info) const override {
    const TKELMsystem* system = KELMsystem();
    if (system == nullptr || !system->HasTables()) return false;
    TTblOperator* table = TTblOperator::PublicFindOperator(code);
    if (table == nullptr) return false;
    info.administrator = table->FldRdBoolean(TTblOperator::ADMINIST);
    info.groupCode = table->FldRdString(TTblOperator::GROUPCODE);
    return true;
  }
  bool AccessRightChangeLog() const override {
    const TKELMsystem* system = KELMsystem();
    return system && system->InstallationOption(InstOptAccessRightChangeLog);
  }
  std::string ActiveFormCaption() const override { return CaptionSource() ? CaptionSource()() : std::string(); }
  bool CurrentCompanyHasAnyOption(const TUserOptionSet& options) const override {
    const TKELMsystem* system = KELMsystem();
    return system && system->CurrentCompanyHasAnyOption(options);
  }
  TUserFiscalRegion UserFiscalRegion() const override {
    const TKELMsystem* system = KELMsystem();
    return system ? system->UserFiscalRegion() : usrRegionAny;
  }
  std::string UserCode() const override {
    const TKELMsystem* system = KELMsystem();
    return system ? system->GetUserCode() : std::string();
  }

  // A table held by a window prevents; one only shared (or owned by a shared
  // one) can simply be closed.
  void CurrentTablesStatus(TDisabledIfAny& preventing, TDisabledIfAny& toBeClosed) const override {
    preventing.Clear(), toBeClosed.Clear();
    TKELMsystem* system = KELMsystem();
    if (!system) return;
    if (system->GetCompaniesCount() == 1) preventing.Include(mdSingleCompany);
    if (!system->HasTables()) return;
    for (TpTableRegister* reg : system->Tables().AllRegisters()) {
      const TDisabledIf kind = reg->IsCompanyTable() ? mdCompanyTableOpen : mdGlobalTableOpen;
      if (preventing.Has(kind)) continue;
      for (const TpCustomTable* table : reg->FInstances()) {
        if (!table->Active()) continue;
        if (table->PublicOwnership() == tpoOwnedByPrivate)
          preventing.Include(kind);
        else
          toBeClosed.Include(kind);
      }
    }
  }
  void ClosePublicTables(const TDisabledIfAny& kinds) override {
    TKELMsystem* system = KELMsystem();
    if (!system || !system->HasTables()) return;
    for (TpTableRegister* reg : system->Tables().AllRegisters())
      if (kinds.Has(reg->IsCompanyTable() ? mdCompanyTableOpen : mdGlobalTableOpen)) reg->ClosePublicTable();
  }
};

}  // namespace

void SetActiveFormCaptionSource(std::function<std::string()> source) { CaptionSource() = std::move(source); }

TAccessRightsContext& SystemRightsContext() {
  static SystemContext context;
  return context;
}

}  // namespace kelm

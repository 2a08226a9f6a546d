#include "data/table_system.h"

#include <algorithm>

#include "data/company_context.h"
#include "data/custom_table.h"
#include "data/engine/connection.h"
#include "data/engine/table_cursor.h"
#include "data/table_class.h"
#include "data/table_register.h"
#include "foundation/format.h"

namespace kelm {
namespace {

TableSystem* g_current = nullptr;

}  // namespace

TableSystem::TableSystem(std::unique_ptr<db::Connection> connection, DataServices& services)
    : connection_(std::move(connection)),
      services_(&services),
      publicTables_(kPublicTablesKept) {
  if (!connection_) throw TpExceptionProgram("TableSystem: no connection");
}

TableSystem::~TableSystem() {
  // Public instances first: their destruction leaves their registers.
  publicTables_.Clear();
  // Instances that outlive the system let go of it and of its connection now.
  for (TpCustomTable* table : allTables_) {
    table->cursor_.reset();
    table->system_ = nullptr;
  }
  allTables_.clear();
  if (g_current == this) g_current = nullptr;
}

TableSystem* TableSystem::Current() { return g_current; }

TableSystem::CurrentGuard::CurrentGuard(TableSystem& system) : previous_(g_current) { g_current = &system; }

TableSystem::CurrentGuard::~CurrentGuard() { g_current = previous_; }


void TableSystem::ReportRestructure(const TpCustomTable& table, std::string_view line) const {
  if (restructureReport_) restructureReport_(table, line);
}

// ---- Companies ---------------------------------------------------------------

void TableSystem::AddCompany(const CompanyContext& company) {
  if (std::find(companies_.begin(), companies_.end(), &company) != companies_.end()) return;
  companies_.push_back(&company);
  companyRegisters_[&company];
  for (const TpTableClass* c : classes_)
    if (c->IsCompanyTable()) {
      const TpTableProps& props = c->DeclaredProps();
      if (props.OptionsNeeded.SatisfiedBy(installationOptions_) && company.HasAnyOption(props.OptionsNeeded))
        CreateRegister(*c, &company);
    }
}

void TableSystem::EnsureCompanyOpen(const CompanyContext& company) {
  const std::string code = company.CodeUpper();
  if (!connection_->IsCompanyOpen(code)) connection_->OpenCompany(code, company.Folder());
}

// ---- Classes and registers ------------------------------------------------------

void TableSystem::RegisterTableClass(const TpTableClass& tableClass) {
  if (IsRegistered(tableClass)) RaiseProgram(Format("PTbl: TableClass %s already registered", {tableClass.Name()}));
  if (tableClass.IsAbstract()) RaiseProgram(Format("PTbl: TableClass %s is abstract", {tableClass.Name()}));
  // The declaration is checked even when no register is made.
  TpTableProps props = tableClass.DeclaredProps();
  tableClass.Prototype().TablePropsCheck(props);
  classes_.push_back(&tableClass);
  if (!props.OptionsNeeded.SatisfiedBy(installationOptions_)) return;
  if (tableClass.IsCompanyTable()) {
    for (const CompanyContext* company : companies_)
      if (company->HasAnyOption(props.OptionsNeeded)) CreateRegister(tableClass, company);
  } else {
    CreateRegister(tableClass, nullptr);
  }
}

void TableSystem::CreateRegister(const TpTableClass& tableClass, const CompanyContext* company) {
  auto reg = std::make_unique<TpTableRegister>(*this, tableClass, company);
  TpTableRegister* r = reg.get();
  registers_.push_back(std::move(reg));
  if (company)
    companyRegisters_[company].push_back(r);
  else
    globalRegisters_.push_back(r);
  // After the last register whose company number is not greater: the list
  // stays grouped by company, in registration order.
  const int number = company ? company->Number() : -1;
  auto at = allRegisters_.end();
  while (at != allRegisters_.begin()) {
    const TpTableRegister* before = *(at - 1);
    const int n = before->FCompany() ? before->FCompany()->Number() : -1;
    if (n <= number) break;
    --at;
  }
  allRegisters_.insert(at, r);
}

bool TableSystem::IsRegistered(const TpTableClass& tableClass) const {
  return std::find(classes_.begin(), classes_.end(), &tableClass) != classes_.end();
}

void TableSystem::CheckClassHasBeenRegistered(const TpTableClass& tableClass) const {
  if (!IsRegistered(tableClass))
    RaiseProgram(Format("PTbl: TableClass %s not yet registered", {tableClass.Name()}));
}

TpTableRegister* TableSystem::FindRegister(const TpTableClass& tableClass, const CompanyContext* company,
                                           std::string& reason) {
  reason.clear();
  const std::vector<TpTableRegister*>* list = &globalRegisters_;
  if (tableClass.IsCompanyTable()) {
    if (!company) company = currentCompany_;
    if (!company) {
      reason = "no KELMsystem.CurrentCompany yet";
      return nullptr;
    }
    auto it = companyRegisters_.find(company);
    list = it == companyRegisters_.end() ? nullptr : &it->second;
  } else if (company) {
    reason = "non-company table, but company specified";
    return nullptr;
  }
  if (list)
    for (TpTableRegister* r : *list)
      if (&r->FTableClass() == &tableClass) return r;
  reason = Format("not in TableRegisters\r\ntable not applicable to this KELM-user or to current Company %s",
                  {currentCompany_ ? Format("[%s]", {currentCompany_->Code()}) : std::string()});
  return nullptr;
}

TpTableRegister& TableSystem::FindRegister(const TpTableClass& tableClass, const CompanyContext* company) {
  std::string reason;
  TpTableRegister* r = FindRegister(tableClass, company, reason);
  if (!r) RaiseProgram(Format("PTbl %s: %s", {tableClass.Name(), reason}));
  return *r;
}

const std::vector<TpTableRegister*>& TableSystem::CompanyRegisters(const CompanyContext& company) const {
  static const std::vector<TpTableRegister*> none;
  auto it = companyRegisters_.find(&company);
  return it == companyRegisters_.end() ? none : it->second;
}

void TableSystem::ResolveFieldsDependence() {
  for (TpTableRegister* r : allRegisters_) r->ResolveFieldsDependence();
}

const TpTableProps& TableSystem::ClassTableProps(const TpTableClass& tableClass) {
  std::string reason;
  if (TpTableRegister* r = FindRegister(tableClass, nullptr, reason)) return r->GetTableProps();
  return tableClass.DeclaredProps();
}

// ---- Instances and errors ----------------------------------------------------------

void TableSystem::RemoveTable(TpCustomTable* table) {
  auto it = std::find(allTables_.begin(), allTables_.end(), table);
  if (it != allTables_.end()) allTables_.erase(it);
}

void TableSystem::RaiseProgram(const std::string& message) const {
  services_->LogProgramError(message);
  throw TpExceptionProgram(message);
}

void TableSystem::RaiseRuntime(const std::string& message) const {
  services_->LogRuntimeError(message);
  throw TpExceptionRuntime(message);
}

void TableSystem::FatalStop(const std::string& message) const {
  services_->FatalStop(message);
  throw EFatalStop(message);
}

}  // namespace kelm

#include "app/core/operator_table.h"

#include "app/core/company.h"
#include "app/core/current_operator.h"
#include "app/core/operator_company_table.h"
#include "app/core/operator_group_table.h"
#include "app/core/operator_password.h"
#include "data/table_register.h"
#include "foundation/errors.h"
#include "foundation/strings.h"

namespace kelm {

TTblOperator::TTblOperator() = default;
TTblOperator::~TTblOperator() {
  FTblOprComp.reset();
  PostOrCancelPending();
}

void TTblOperator::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "Operator";
  props.Description = "KELM operators";
  props.ObjNameSingular = "operator";
  props.ObjNamePlural = "operators";
  props.PrimaryIndexFields = 1;
  props.Persistence = TblPrsCustom;
  props.DefaultBrowsingForm = "TSelectorOperator";
}

void TTblOperator::DefineField(int fieldNo, const CompanyContext*) {
  switch (fieldNo) {
    case CODE:
      DefFldString("CODE", kCodeWidth);
      break;
    case NAME:
      DefFldString("NAME", 50, TFieldRoles{frMainDescription});
      break;
    case OPERPASS:
      DefFldString("OPERPASS", kPasswordWidth, TFieldRoles{frTextNonEmpty});
      break;
    case AUTOLOGIN:
      DefFldBoolean("AUTOLOGIN");
      break;
    case GROUPCODE:
      DefFldStrRelated("GROUPCODE", TTblOperGroup::StaticClass(), {}, {}, rfAutoAssignMaster);
      break;
    case ADMINIST:
      DefFldBoolean("ADMINIST");
      break;
    case LASTCOMPUTER:
      DefFldString("LASTCOMPUTER", 32);
      break;
    case LASTNETLOGON:
      DefFldString("LASTNETLOGON", 32);
      break;
    case LASTCOMPANY:
      DefFldString("LASTCOMPANY", 8);
      break;
    case LASTDATE:
      // No upper limit: a clock set back must not clamp the stamp it is checked against.
      DefFldDate("LASTDATE", true, 0, 0);
      break;
    case LASTTIME:
      DefFldTime("LASTTIME", ttTimeClock);
      break;
    case ISSUSPENDED:
      // False on a new record and when a restructure adds the field.
      DefFldBoolean("ISSUSPENDED", {}, [](TpCustomTable& table, int field, TpFieldValueScope) {
        table.FldWrBoolean(field, false);
      });
      break;
    case FAILEDLOGINS:
      DefFldInt32("FAILEDLOGINS", 0, 1000000);
      break;
    case MUSTCHANGEPASS:
      DefFldBoolean("MUSTCHANGEPASS");
      break;
    default:
      break;
  }
}

void TTblOperator::DefineIndexes() {
  inherited::DefineIndexes();
  DefineIndexSecondary("ByGroup", "GROUPCODE;CODE");
}

std::string TTblOperator::UpperCode(std::string_view code) { return UpperStr(code); }

bool TTblOperator::FindOperator(std::string_view code) {
  if (GetADVIndexName() != "PRIMARY" || CurrentRangeKeysCount() != 0) SetOrderPrimary();
  return SeekExact({TpKey(UpperCode(code))});
}

void TTblOperator::SetOrderByGroup() { SetOrderIndex("ByGroup"); }

// ---- Record hooks ------------------------------------------------------------------------------------

void TTblOperator::DoOnNewRecord() {
  inherited::DoOnNewRecord();
  const TCurrentOperator& current = ActiveOperator();
  if (current.IsLogged()) FldWrString(GROUPCODE, current.GroupCode());
  FldWrBoolean(ADMINIST, false);
  // Logging in without a password is an installation's explicit choice.
  FldWrBoolean(AUTOLOGIN, false);
}

namespace {
// Set while the system itself gives administrators their access after a login.
int gSystemRepairDepth = 0;
}

bool TTblOperator::MayChangeRights(const TpCustomTable& table) {
  const TCurrentOperator& current = ActiveOperator();
  if (!current.IsLogged() || current.IsAdministrator() || gSystemRepairDepth > 0) return true;
  // Certification repairs (an administrator's access, an appointed administrator).
  for (const TpCustomTable* t = &table; t; t = t->Owner() ? t->Owner()->OwnerAsTable() : nullptr)
    if (t->IsCertifying()) return true;
  return false;
}

void TTblOperator::DoBeforePost() {
  inherited::DoBeforePost();
  if (!MayChangeRights(*this)) {
    // An operator may change its own password and stamps, nothing that grants rights.
    bool granted = State() == TableState::Insert;
    if (!granted) {
      auto stored = Create<TTblOperator>(*this);
      if (stored->FindOperator(FldRdString(CODE))) {
        const bool self = IsCurrentOperator();
        for (int field : {ADMINIST, ISSUSPENDED})
          granted = granted || stored->FldRdBoolean(field) != FldRdBoolean(field);
        granted = granted || stored->FldRdString(GROUPCODE) != FldRdString(GROUPCODE) ||
                  (!self && stored->FldRdString(OPERPASS) != FldRdString(OPERPASS));
      }
    }
    if (granted) throw TpExceptionRuntime(kAdministratorsOnly);
  }
  // No operator is ever given a password it did not get from a person; one
  // without a password stays suspended until an administrator gives one.
  if (FldRdString(OPERPASS).empty() && !FldRdBoolean(ISSUSPENDED))
    throw TpExceptionRuntime(Format("operator %s needs a password", {FldRdString(CODE)}));
}

void TTblOperator::AfterInsertPost() {
  inherited::AfterInsertPost();
  if (const auto* company = dynamic_cast<const TpCompany*>(System().CurrentCompany()))
    TTblOperComp::StoreCompanyBranch(GetTblOprComp(), FldRdString(CODE), *company);
}

bool TTblOperator::MayDeleteCurrentRecord(std::string& reason) {
  if (IsCurrentOperator()) {
    reason = "you cannot self-destroy...";
    return false;
  }
  return true;
}

void TTblOperator::AfterChangePrimaryCodeValue(std::string_view oldCode, std::string_view newCode) {
  TCurrentOperator& current = ActiveOperator();
  if (current.IsLogged() && UpperCode(oldCode) == UpperCode(current.Code())) current.UpdateOperatorCode(newCode);
}

void TTblOperator::SessionInitAfterLogin(TpTableRegister& reg, bool) const { EnsureAdministratorsAccess(reg.System()); }

bool TTblOperator::IsCurrentOperator() {
  const std::string code = System().Services().CurrentOperatorCode();
  return HasRecord() && !code.empty() && UpperCode(code) == FldRdString(CODE);
}

TTblOperComp& TTblOperator::GetTblOprComp() {
  if (!FTblOprComp) FTblOprComp = Create<TTblOperComp>(*this);
  return *FTblOprComp;
}

// ---- Passwords ---------------------------------------------------------------------------------------

bool TTblOperator::IsPasswordValid(std::string_view password, std::string& message) {
  return kelm::IsPasswordValid(password, ReadPasswordRules(this), message);
}

void TTblOperator::SetPassword(std::string_view password, bool mustChange) {
  FldWrString(OPERPASS, HashOperatorPassword(password));
  FldWrBoolean(MUSTCHANGEPASS, mustChange);
}

// ---- Stamps ------------------------------------------------------------------------------------------

void TTblOperator::RecordCurrentDateTime(const TOperatorStamp& stamp) {
  FldWrDate(LASTDATE, stamp.Date);
  FldWrTime(LASTTIME, stamp.Time);
}

void TTblOperator::RecordCurrentCompanyBranch(const TOperatorStamp& stamp) {
  if (!stamp.Company) return;
  FldWrString(LASTCOMPANY, stamp.Company->CodeUpper());
  TTblOperComp::StoreCompanyBranch(GetTblOprComp(), FldRdString(CODE), *stamp.Company);
}

void TTblOperator::SaveCurrentCompany(TableSystem& system, std::string_view operCode, const TpCompany* company) {
  if (!company) return;
  auto table = Create<TTblOperator>(system);
  if (!table->FindOperator(operCode)) return;
  table->FldWrString(LASTCOMPANY, company->CodeUpper());
  table->Post();
}

void TTblOperator::RecordLoginInfo(const TOperatorStamp& stamp) {
  RecordCurrentDateTime(stamp);
  FldWrString(LASTCOMPUTER, stamp.Computer);
  FldWrString(LASTNETLOGON, stamp.NetLogon);
  Post();
  CheckForOtherLoggedinOperWithSameNetLogon(FldRdString(CODE), stamp.NetLogon);
}

void TTblOperator::RecordLogoutInfo(const TOperatorStamp& stamp) {
  FldWrString(LASTNETLOGON, "");
  RecordCurrentDateTime(stamp);
  RecordCurrentCompanyBranch(stamp);
  Post();
}

void TTblOperator::CheckForOtherLoggedinOperWithSameNetLogon(std::string_view operCode, std::string_view netLogon) {
  if (netLogon.empty()) return;
  auto others = Create<TTblOperator>(*this);
  const std::string code = UpperCode(operCode);
  for (others->First(); !others->Eof(); others->Next()) {
    if (others->FldRdString(CODE) == code || others->FldRdString(LASTNETLOGON) != netLogon) continue;
    others->FldWrString(LASTNETLOGON, "");
    others->Post();
  }
}

// ---- Lookups -----------------------------------------------------------------------------------------

std::string TTblOperator::AccessField(TableSystem& system, std::string_view operCode, const CompanyContext& company,
                                      int field) {
  auto access = Create<TTblOperComp>(system);
  return access->FindAccess(operCode, company.Code()) ? access->FldRdString(field) : std::string();
}

std::string TTblOperator::GetDefaultClient(TableSystem& system, std::string_view operCode,
                                           const CompanyContext& company) {
  return AccessField(system, operCode, company, TTblOperComp::DEFAULTCLIENT);
}
std::string TTblOperator::GetDefaultWhse(TableSystem& system, std::string_view operCode,
                                         const CompanyContext& company) {
  return AccessField(system, operCode, company, TTblOperComp::DEFAULTWHSE);
}
std::string TTblOperator::GetDefaultWhseTo(TableSystem& system, std::string_view operCode,
                                           const CompanyContext& company) {
  return AccessField(system, operCode, company, TTblOperComp::DEFAULTTOWHSE);
}
std::string TTblOperator::GetDefaultCashAct(TableSystem& system, std::string_view operCode,
                                            const CompanyContext& company) {
  return AccessField(system, operCode, company, TTblOperComp::DEFAULTCASHACT);
}
bool TTblOperator::DefaultCashActIsAuxil(TableSystem& system, std::string_view operCode,
                                         const CompanyContext& company) {
  auto access = Create<TTblOperComp>(system);
  return access->FindAccess(operCode, company.Code()) && access->FldRdBoolean(TTblOperComp::CASHACTISAUXIL);
}

TNetLogonOwner TTblOperator::LocateNetLogon(TableSystem& system, std::string_view computer) {
  TNetLogonOwner owner;
  auto table = Create<TTblOperator>(system);
  TpDate bestDate = 0;
  TpTime bestTime = 0;
  for (table->First(); !table->Eof(); table->Next()) {
    if (table->FldRdString(LASTCOMPUTER) != computer) continue;
    const TpDate date = table->FldRdDate(LASTDATE);
    const TpTime time = table->FldRdTime(LASTTIME);
    if (owner.Found && (date < bestDate || (date == bestDate && time < bestTime))) continue;
    owner.Found = true;
    bestDate = date;
    bestTime = time;
    owner.Code = table->FldRdString(CODE);
    owner.Computer = table->FldRdString(LASTCOMPUTER);
    owner.Company = UpperStr(table->FldRdString(LASTCOMPANY));
    owner.Name = table->FldRdString(NAME);
  }
  return owner;
}

bool TTblOperator::LocateLockOwner(TableSystem& system, std::string_view computer) {
  auto table = Create<TTblOperator>(system);
  for (table->First(); !table->Eof(); table->Next())
    if (table->FldRdString(LASTCOMPUTER) == computer) return true;
  return false;
}

bool TTblOperator::LocateAdministrator(std::string& operCode) {
  for (First(); !Eof(); Next()) {
    if (FldRdBoolean(ADMINIST)) {
      operCode = FldRdString(CODE);
      return true;
    }
  }
  return false;
}

// ---- Operators working now ---------------------------------------------------------------------------

TLoggerOperInfoArray TTblOperator::GetCurrentlyLoggedOperators(TableSystem& system) {
  TLoggerOperInfoArray result;
  try {
    std::vector<TLoggerOperInfo> holders;
    GetNbrOfLocksOnScope(system, kLockScopeOperatorLogIn, holders, false, nullptr);
    auto table = Create<TTblOperator>(system);
    for (const TLoggerOperInfo& holder : holders) {
      TLoggerOperInfo info;
      info.OperNetLogon = UpperStr(holder.OperComputerName);
      if (table->FindOperator(holder.OperCode)) {
        info.OperCode = table->FldRdString(CODE);
        info.OperName = table->FldRdString(NAME);
        info.OperCurrComp = UpperStr(table->FldRdString(LASTCOMPANY));
      } else {
        info.OperCode = info.OperName = info.OperCurrComp = kNotFound;
      }
      result.push_back(std::move(info));
    }
  } catch (const std::exception&) {
    result.clear();
  }
  return result;
}

bool TTblOperator::OtherOperatorsAreLogged(TableSystem& system, bool hasNetwork, std::string_view companyCode,
                                           std::string& message) {
  if (!hasNetwork) return false;
  const TLoggerOperInfoArray logged = GetCurrentlyLoggedOperators(system);
  message = logged.size() < 3 ? "Operator:\r" : "Operators:\r";
  std::string verb;
  const bool others = logged.size() >= 2;
  if (others) {
    for (const TLoggerOperInfo& info : logged) {
      message += Format("%s, logged on station %s", {info.OperName, info.OperNetLogon}) + "\r";
      verb = verb.empty() ? "is" : "are";
    }
  }
  if (!companyCode.empty())
    message += Format("%s currently working in company [%s]", {verb, std::string(companyCode)});
  else
    message += Format("%s currently working in KELM2 system", {verb});
  return others;
}

bool TTblOperator::OperatorStillLogged(TableSystem& system, std::string_view operCode) {
  const std::string code = UpperCode(operCode);
  for (const TLoggerOperInfo& info : GetCurrentlyLoggedOperators(system))
    if (info.OperCode == code) return true;
  return false;
}

// ---- A new data root ---------------------------------------------------------------------------------

std::string TTblOperator::CodeProblem(std::string_view code) {
  const std::string upper = UpperCode(code);
  if (upper.empty() || upper.find(' ') != std::string::npos || upper.size() > kCodeWidth)
    return Format("operator code [%s] is not valid", {upper});
  return {};
}

void TTblOperator::CreateFirstAdministrator(TableSystem& system, std::string_view code, std::string_view name,
                                            std::string_view password) {
  if (std::string problem = CodeProblem(code); !problem.empty()) throw TpExceptionRuntime(problem);
  const std::string upper = UpperCode(code);
  auto table = Create<TTblOperator>(system);
  std::string existing;
  if (table->LocateAdministrator(existing))
    throw TpExceptionRuntime(Format("operator %s is already the administrator", {existing}));
  std::string message;
  if (!table->IsPasswordValid(password, message)) throw TpExceptionRuntime(message);
  auto groups = Create<TTblOperGroup>(system);
  std::string groupCode;
  groups->SetOrderPrimary();
  groups->First();
  if (groups->HasRecord()) {
    groupCode = groups->FldRdString(TTblOperGroup::CODE);
  } else {
    groups->InsertNewGroup();
    groups->FldWrString(TTblOperGroup::NAME, "administrators");
    groups->Post();
    groupCode = groups->FldRdString(TTblOperGroup::CODE);
  }
  table->Insert();
  table->FldWrString(CODE, upper);
  table->FldWrString(NAME, name);
  table->FldWrString(GROUPCODE, groupCode);
  table->FldWrBoolean(ADMINIST, true);
  table->SetPassword(password, false);
  table->Post();
}

void TTblOperator::EnsureAdministratorsAccess(TableSystem& system) {
  struct Repair {
    Repair() { ++gSystemRepairDepth; }
    ~Repair() { --gSystemRepairDepth; }
  } repair;
  auto table = Create<TTblOperator>(system);
  for (table->First(); !table->Eof(); table->Next()) {
    if (!table->FldRdBoolean(ADMINIST)) continue;
    const std::string code = table->FldRdString(CODE);
    TTblOperComp& access = table->GetTblOprComp();
    for (const CompanyContext* company : system.Companies()) {
      if (access.FindAccess(code, company->Code())) continue;
      access.Insert();
      access.FldWrString(TTblOperComp::OPERCODE, code);
      access.FldWrString(TTblOperComp::COMPCODE, company->CodeUpper());
      access.Post();
    }
  }
}

// ---- Certification -----------------------------------------------------------------------------------

void TTblOperator::BeforeCertifyTable() {
  inherited::BeforeCertifyTable();
  FAdminOpersCount = 0;
}

bool TTblOperator::CertifyRecord() {
  if (FldRdString(OPERPASS).empty() && !FldRdBoolean(ISSUSPENDED)) {
    // Never a password nobody chose: the operator waits for an administrator.
    FldWrBoolean(ISSUSPENDED, true);
    Post();
    CertifyError("Operator has no password, suspended until an administrator gives one", csCorrected);
  }
  if (!inherited::CertifyRecord()) return false;
  const std::string code = FldRdString(CODE);
  TTblOperComp& access = GetTblOprComp();
  if (FldRdBoolean(ADMINIST)) {
    for (const CompanyContext* company : System().Companies()) {
      if (access.FindAccess(code, company->Code())) continue;
      access.Insert();
      access.FldWrString(TTblOperComp::OPERCODE, code);
      access.FldWrString(TTblOperComp::COMPCODE, company->CodeUpper());
      access.FldWrDate(TTblOperComp::LASTACCESS, GetWorkingDate());
      access.Post();
      CertifyError("Operator is an administrator and yet it's relative company records are missing", csCorrected);
    }
    ++FAdminOpersCount;
  } else if (System().Services().CertifySwitches().ReportWarnings) {
    access.SetOrderPrimaryKey(code);
    access.First();
    const bool none = !access.HasRecord();
    access.SetOrderPrimary();
    if (none) CertifyError("Operator has access to no company", csWarning);
  }
  return true;
}

void TTblOperator::AfterCertifyTable() {
  if (FAdminOpersCount == 0) {
    const std::string code = System().Services().CurrentOperatorCode();
    if (!code.empty() && FindOperator(code)) {
      FldWrBoolean(ADMINIST, true);
      Post();
      if (TCurrentOperator& current = ActiveOperator(); current.IsLogged() && IsCurrentOperator())
        current.UpdateFromOperTable(*this);
      CertifyError("no Administrator found: you (%s) were appointed as Administrator", {code}, csCorrected);
    }
  } else if (FAdminOpersCount > 1 && System().Services().CertifySwitches().ReportWarnings) {
    CertifyError("there are %d Administrator operators, more than one", {FAdminOpersCount}, csWarning);
  }
  inherited::AfterCertifyTable();
}

}  // namespace kelm

#include "app/core/operator_company_table.h"

#include "app/core/company.h"
#include "app/core/operator_table.h"
#include "foundation/strings.h"

namespace kelm {

void TTblOperComp::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "OperComp";
  props.Description = "KELM operators access to companies";
  props.ObjNameSingular = "access-key";
  props.ObjNamePlural = "access-keys";
  props.PrimaryIndexFields = 2;
  props.Persistence = TblPrsCustom;
  props.DefaultBrowsingForm = "TSelectorOperator";
}

void TTblOperComp::DefineField(int fieldNo, const CompanyContext*) {
  // The defaults relate to the client, warehouse, branch and account tables
  // of the company once those exist; until then they are plain codes.
  switch (fieldNo) {
    case OPERCODE:
      DefFldStrRelated("OPERCODE", TTblOperator::StaticClass(), {}, {}, rfDeleteRecord);
      break;
    case COMPCODE:
      DefFldString("COMPCODE", kCompCodeWidth, TFieldRoles{frTextNonEmpty});
      break;
    case LASTACCESS:
      DefFldDate("LASTACCESS", true, 0, 0);
      break;
    case LASTBRANCH:
      DefFldString("LASTBRANCH", 2);
      break;
    case DEFAULTCLIENT:
      DefFldString("DEFAULTCLIENT", 16);
      break;
    case DEFAULTWHSE:
      DefFldString("DEFAULTWHSE", 16);
      break;
    case DEFAULTCASHACT:
      DefFldString("DEFAULTCASHACT", 16);
      break;
    case DEFAULTBRANCH:
      DefFldString("DEFAULTBRANCH", 2);
      break;
    case CASHACTISAUXIL:
      DefFldBoolean("CASHACTISAUXIL");
      break;
    case DEFAULTTOWHSE:
      DefFldString("DEFAULTTOWHSE", 16);
      break;
    default:
      break;
  }
}

void TTblOperComp::DefineIndexes() {
  inherited::DefineIndexes();
  DefineIndexSecondary("DEFAULTWHSE", "DEFAULTWHSE");
}

TTblOperComp::~TTblOperComp() { PostOrCancelPending(); }

void TTblOperComp::DoOnNewRecord() {
  inherited::DoOnNewRecord();
  FldWrDate(LASTACCESS, 0);
}

void TTblOperComp::DoBeforePost() {
  inherited::DoBeforePost();
  // A new access record opens a company to an operator.
  if (State() == TableState::Insert && !TTblOperator::MayChangeRights(*this))
    throw TpExceptionRuntime(TTblOperator::kAdministratorsOnly);
}

bool TTblOperComp::FindAccess(std::string_view operCode, std::string_view companyCode) {
  SetOrderPrimary();
  return SeekExact({TpKey(UpperStr(operCode)), TpKey(UpperStr(companyCode))});
}

void TTblOperComp::SetRangeByWhouse(std::string_view warehouse) {
  SetOrderIndexRange("DEFAULTWHSE", {TpKey(warehouse)}, {TpKey(warehouse)});
}

bool TTblOperComp::CheckAccess(TableSystem& system, std::string_view operCode, TpCompany& company) {
  auto operators = Create<TTblOperator>(system);
  if (!operators->FindOperator(operCode)) return false;
  auto access = Create<TTblOperComp>(system);
  if (access->FindAccess(operCode, company.Code())) {
    const std::string branch = access->FldRdString(LASTBRANCH);
    company.SetCurrentBranchCode(branch.empty() ? std::string(kMainBranchCode) : branch);
    return true;
  }
  company.ClearCurrentBranchCode();
  return operators->FldRdBoolean(TTblOperator::ADMINIST);
}

bool TTblOperComp::MayAccess(TableSystem& system, std::string_view operCode, const CompanyContext& company) {
  auto operators = Create<TTblOperator>(system);
  if (!operators->FindOperator(operCode)) return false;
  auto access = Create<TTblOperComp>(system);
  return access->FindAccess(operCode, company.Code()) || operators->FldRdBoolean(TTblOperator::ADMINIST);
}

void TTblOperComp::SaveCompanyBranch(TableSystem& system, std::string_view operCode, const TpCompany* company) {
  if (!company) return;
  auto access = Create<TTblOperComp>(system);
  StoreCompanyBranch(*access, operCode, *company);
}

void TTblOperComp::StoreCompanyBranch(TTblOperComp& table, std::string_view operCode, const TpCompany& company) {
  if (!table.FindAccess(operCode, company.Code())) {
    table.Insert();
    table.FldWrString(OPERCODE, UpperStr(operCode));
    table.FldWrString(COMPCODE, company.CodeUpper());
  }
  table.FldWrDate(LASTACCESS, table.GetWorkingDate());
  const std::string& branch = company.CurrentBranchCode();
  table.FldWrString(LASTBRANCH, branch.empty() ? std::string(kMainBranchCode) : branch);
  table.Post();
}

bool TTblOperComp::CertifyRecord() {
  if (!inherited::CertifyRecord()) return false;
  const TpDate lastAccess = FldRdDate(LASTACCESS);
  if (lastAccess != 0) {
    const int64_t days = static_cast<int64_t>(GetWorkingDate() - lastAccess);
    if (days > kMaxIdleDays) {
      CertifyError("Operator %s did not access Company %s since %d days, access deleted",
                   {FldRdString(OPERCODE), FldRdString(COMPCODE), days}, csCorrected);
      DeleteRecordAndCleanupRelations();
      return false;
    }
  }
  // The branch check needs the company's branch table: a company that names
  // branches gives a valid one for a code it does not know.
  const std::string branch = FldRdString(LASTBRANCH);
  if (branch.empty()) return true;
  const std::string companyCode = FldRdString(COMPCODE);
  for (const CompanyContext* company : System().Companies()) {
    if (company->CodeUpper() != UpperStr(companyCode)) continue;
    const std::string valid = company->ValidateBranchCode(branch);
    if (valid != branch) {
      FldWrString(LASTBRANCH, valid);
      Post();
      CertifyError("last branch code [%s] inexistent or not valid. Branch %s is set as current branch.",
                   {branch, valid}, csCorrected);
    }
    break;
  }
  return true;
}

}  // namespace kelm

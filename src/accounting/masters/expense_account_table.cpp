#include "accounting/masters/expense_account_table.h"

#include "app/core/kelm_user_options.h"

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/masters/account_kind_relation.h"
#include "accounting/masters/expense_type_table.h"
#include "accounting/masters/stock_department_neighbours.h"
#include "data/company_context.h"

namespace kelm {
namespace {

TTblExpensesAct& Acts(TpCustomTable& t) { return static_cast<TTblExpensesAct&>(t); }

}  // namespace

TTblExpensesAct::~TTblExpensesAct() {
  PostOrCancelPending();
  auxiliaries_.reset();
  chart_.reset();
}

void TTblExpensesAct::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "ExpAcct";
  props.Description = "expenses account";
  props.ObjNameSingular = "expenses account";
  props.ObjNamePlural = "expenses accounts";
  props.PrimaryIndexFields = 2;
  props.OptionsNeeded = TUserOptionSet{HasInvoicing};
  props.Persistence = TblPrsUserData;
  props.DeleteOptions = TDeleteOptions{};
}

void TTblExpensesAct::DefineField(int fieldNo, const CompanyContext* company) {
  const bool accounting = company && company->Options().Has(HasAccounting);
  auto account = [&](const char* name, int flagField) {
    if (!accounting) {
      DefFldString(name, 16);
      return;
    }
    TpFieldSpecs& specs =
        DefFldStrRelatedDyn(name, ChartOrAuxiliaryRelations(flagField, TUserOptionSet{HasInvoicing}), {}, {},
                            [flagField](TpCustomTable& t) { return ChartOrAuxiliaryClass(t.FldRdBoolean(flagField)); });
    specs.Size = specs.LargestRelatedSize = ChartOrAuxiliaryWidth();
  };
  switch (fieldNo) {
    case EXPCODE:
      DefFldStrRelated("EXPCODE", TTblExpensesType::StaticClass(), {}, {}, rfDeleteRecord);
      break;
    case EXPDEPT: DefFldString("EXPDEPT", kDepartmentWidth); break;
    case DB_ACCOUNT: account("DB_ACCOUNT", DB_ISAUXIL); break;
    case DB_ISAUXIL: DefFldBoolean("DB_ISAUXIL"); break;
    case CR_ACCOUNT: account("CR_ACCOUNT", CR_ISAUXIL); break;
    case CR_ISAUXIL: DefFldBoolean("CR_ISAUXIL"); break;
    default: break;
  }
}

void TTblExpensesAct::DefineIndexes() {
  inherited::DefineIndexes();
  DefineIndexSecondary("ByDept", "EXPDEPT;EXPCODE");
}

void TTblExpensesAct::DefineCalcFields() {
  inherited::DefineCalcFields();
  DefCalcFieldString("DB_ACTNAME", 50,
                     [](TpCustomTable& t, int) { return Acts(t).AccountName(DB_ACCOUNT, DB_ISAUXIL); });
  DefCalcFieldString("CR_ACTNAME", 50,
                     [](TpCustomTable& t, int) { return Acts(t).AccountName(CR_ACCOUNT, CR_ISAUXIL); });
}

std::string TTblExpensesAct::AccountName(int accountField, int flagField) {
  if (!calculating_) return {};
  const std::string code = FldRdString(accountField);
  if (code.empty()) return {};
  if (FldRdBoolean(flagField)) {
    TTblAuxilAct* found = TTblAuxilAct::PublicFind(code, GetCompany());
    return found ? found->GetActName() : std::string();
  }
  TTblChartAct* found = TTblChartAct::PublicFind(code, GetCompany());
  return found ? found->GetActName() : std::string();
}

void TTblExpensesAct::SetOrderByDepartment() { SetOrderIndex("ByDept"); }

void TTblExpensesAct::SetOrderByDepartment(std::string_view aDepartmentCode) {
  SetOrderIndexKey("ByDept", aDepartmentCode);
}

TTblChartAct& TTblExpensesAct::GetChartActTable() {
  if (!chart_) chart_ = CreateSameCompany<TTblChartAct>(*this);
  return *chart_;
}

TTblAuxilAct& TTblExpensesAct::GetAuxilActTable() {
  if (!auxiliaries_) auxiliaries_ = CreateSameCompany<TTblAuxilAct>(*this);
  return *auxiliaries_;
}

// ==== Certification ===============================================================================

void TTblExpensesAct::BeforeCertifyTable() {
  calculating_ = false;
  inherited::BeforeCertifyTable();
}

void TTblExpensesAct::AfterCertifyTable() {
  inherited::AfterCertifyTable();
  calculating_ = true;
}

void TTblExpensesAct::CertifySide(int accountField, int flagField, const char* side) {
  const std::string code = FldRdString(accountField);
  if (code.empty()) {
    CertifyError("%s account to post purchase expenses not specified", {side}, csError);
    return;
  }
  if (FldRdBoolean(flagField)) {
    TTblAuxilAct& auxiliaries = GetAuxilActTable();
    auxiliaries.SetOrderPrimary();
    if (!auxiliaries.HasRecords() || !auxiliaries.SeekExact({TpKey(code)}))
      CertifyError("third to post purchase expenses %s, unknown", {side}, csError);
    return;
  }
  TTblChartAct& chart = GetChartActTable();
  chart.SetOrderPrimary();
  if (!chart.HasRecords() || !chart.SeekExact({TpKey(code)}))
    CertifyError("account to post purchase expenses %s, unknown", {side}, csError);
}

bool TTblExpensesAct::CertifyRecord() {
  if (!inherited::CertifyRecord()) return false;
  CertifySide(DB_ACCOUNT, DB_ISAUXIL, "DB");
  CertifySide(CR_ACCOUNT, CR_ISAUXIL, "CR");
  // The stock departments are not a table here: a department that is gone,
  // or a father, keeps no expense account.
  const std::string department = FldRdString(EXPDEPT);
  const std::vector<TStockDepartment> departments = StockDepartmentNeighbours().Departments(System(), *GetCompany());
  const TStockDepartment* found = FindStockDepartment(departments, department);
  if (found && found->terminal) return true;
  if (found)
    CertifyError("father department <%s> detected. record deleted", {department}, csCorrected);
  else
    CertifyError("EXPDEPT=[%s] related to StkDept.CODE, record deleted", {department}, csCorrected);
  Delete();
  return false;
}

}  // namespace kelm

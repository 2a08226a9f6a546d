#include "accounting/masters/branch_dept_table.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/branch_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/masters/stock_department_neighbours.h"
#include "app/core/access_rights_context.h"
#include "app/core/kelm_user_options.h"
#include "data/data_services.h"
#include "data/engine/connection.h"
#include "data/engine/sql_dialect.h"
#include "data/engine/statement.h"
#include "data/table_system.h"
#include "foundation/multi_language.h"
#include "foundation/warning_sink.h"

namespace kelm {
namespace {

using T = TTblBranchDept;

// An account field with its flag and, in Lebanon, the chart number and the
// label template of its built-in value.
struct BuiltInAccount {
  int account;
  std::string_view number;
  int label;
  std::string_view text;
};

constexpr BuiltInAccount kBuiltIn[] = {
    {T::SALES_ACT, "701", T::SALES_LBL, "Invoice <OURREF>, gross amount before discount"},
    {T::SALEDISCT_ACT, "709", T::SALEDISCT_LBL, "Invoice <OURREF>, discount on gross amount"},
    {T::COMMISSION_ACT, "6314", T::COMMISSION_LBL, "Invoice <OURREF>, Salesman Commission"},
    {T::RETCLIENT_ACT, "702", T::RETCLIENT_LBL, "Return <DOCNBR>/<OURREF> on <DATEINP>"},
    {T::RETURNDISCT_ACT, "709", T::RETURNDISCT_LBL, "Invoice <OURREF>, discount on gross amount"},
    {T::PURCHASEDB_ACT, "6011", T::PURCHASEDB_LBL, "Purchase <OURREF>, Value of stock purchased"},
    {T::RET2SUPPLIER_ACT, "6011", T::RET2SUPPLIER_LBL, "Return <OURREF>, gross amount before discount"},
    {T::DISCOUNTONPCHDB_ACT, "821", T::DISCOUNTONPCHDB_LBL4PCH, "Purchase <OURREF>, discount obtained"},
    {T::DISCOUNTONPCHCR_ACT, "821", T::DISCOUNTONPCHCR_LBL4PCH, "Purchase <OURREF>, discount obtained"},
    {T::SERVICECOST_ACT, "7622", T::SERVICECOST_LBL4SALES, "Invoice <OURREF>, Cost of Service"},
    {T::COSTSAL_ACT, "60511", T::COSTSALE_LBL4SALES, "Invoice <OURREF>, cost of goods sold"},
    {T::RETCLICOSTSAL_ACT, "60511", T::RETCLICOSTSALE_LBL4SALES, "Return <OURREF>, cost of goods sold"},
    {T::SALESGIVENFREE_ACT, "60512", T::SALESGIVENFREE_LBL, "Invoice <OURREF>, Cost of Free Samples"},
    {T::PURCHASECR_ACT, "60511", T::PURCHASECR_LBL, "Purchase <OURREF>, Value of stock purchased"},
    {T::RET2SUPPLPROFIT_ACT, "701", T::RET2SUPPLPROFIT_LBL, "Purchase <OURREF>, profit on return to supplier"},
    {T::RET2SUPPLLOSS_ACT, "709", T::RET2SUPPLLOSS_LBL, "Purchase <OURREF>, loss on return to supplier"},
    {T::PRODSERVICEDB, "621", T::ITEMCONSUMEDVAR_LBL, T::kProductionVariationLabel},
};

// The flag of an account field is the field after it.
constexpr int FlagOf(int accountField) { return accountField + 1; }

bool IsLabelField(int field) {
  switch (field) {
    case T::SALES_LBL: case T::SALEDISCT_LBL: case T::COMMISSION_LBL: case T::RETCLIENT_LBL:
    case T::RETURNDISCT_LBL: case T::PURCHASEDB_LBL: case T::DISCOUNTONPCHDB_LBL4PCH:
    case T::DISCOUNTONPCHCR_LBL4PCH: case T::RET2SUPPLIER_LBL: case T::SERVICECOST_LBL4SALES:
    case T::COSTSALE_LBL4SALES: case T::SALESGIVENFREE_LBL: case T::PURCHASECR_LBL: case T::RET2SUPPLPROFIT_LBL:
    case T::RET2SUPPLLOSS_LBL: case T::RETCLICOSTSALE_LBL4SALES: case T::ITEMCONSUMEDVAR_LBL:
    case T::ITEMGENERATEDVAR_LBL:
      return true;
    default:
      return false;
  }
}

// The stored names, in field order.
constexpr std::string_view kFieldNames[] = {
    "BRANCHCODE", "DEPARTMENT", "SALES_ACT", "SALES_ISAUX", "SALES_LBL", "SALEDISCT_ACT", "SALEDISCT_ISAUX",
    "SALEDISCT_LBL", "COMMISSION_ACT", "COMMISSION_ISAUX", "COMMISSION_LBL", "RETCLIENT_ACT",
    "RETCLIENT_ISAUX", "RETCLIENT_LBL", "RETURNDISCT_ACT", "RETURNDISCT_ISAUX", "RETURNDISCT_LBL",
    "PURCHASEDB_ACT", "PURCHASEDB_ISAUX", "PURCHASEDB_LBL", "DISCOUNTONPCHDB_ACT", "DISCOUNTONPCHDB_ISAUX",
    "DISCOUNTONPCHCR_ACT", "DISCOUNTONPCHCR_ISAUX", "DISCOUNTONPCHDB_LBL4PCH", "DISCOUNTONPCHCR_LBL4PCH",
    "RET2SUPPLIER_ACT", "RET2SUPPLIER_ISAUX", "RET2SUPPLIER_LBL", "SERVICECOST_ACT", "SERVICECOST_ISAUX",
    "SERVICECOST_LBL4SALES", "COSTSAL_ACT", "COSTSAL_ISAUX", "COSTSALE_LBL4SALES", "SALESGIVENFREE_ACT",
    "SALESGIVENFREE_ISAUX", "SALESGIVENFREE_LBL", "PURCHASECR_ACT", "PURCHASECR_ISAUX", "PURCHASECR_LBL",
    "RET2SUPPLPROFIT_ACT", "RET2SUPPLPROFIT_ISAUX", "RET2SUPPLLOSS_ACT", "RET2SUPPLLOSS_ISAUX",
    "RET2SUPPLPROFIT_LBL", "RET2SUPPLLOSS_LBL", "RETCLICOSTSAL_ACT", "RETCLICOSTSAL_ISAUX",
    "RETCLICOSTSALE_LBL4SALES", "ITEMCONSUMEDVAR_LBL", "ITEMGENERATEDVAR_LBL", "PRODSERVICEDB",
    "PRODSERVICEDB_ISAUX",
};
static_assert(std::size(kFieldNames) == T::kFieldCount);

std::string_view FieldNameOfNumber(int field) { return kFieldNames[field]; }

bool InLebanon() { return RightsContext().UserFiscalRegion() == usrRegionLebanon; }

}  // namespace

const int TTblBranchDept::kAccountFields[kAccountFieldCount] = {
    SALES_ACT,       SALEDISCT_ACT,       COMMISSION_ACT,      RETCLIENT_ACT,   RETURNDISCT_ACT,  PURCHASEDB_ACT,
    RET2SUPPLIER_ACT, DISCOUNTONPCHDB_ACT, DISCOUNTONPCHCR_ACT, SERVICECOST_ACT, COSTSAL_ACT,      RETCLICOSTSAL_ACT,
    SALESGIVENFREE_ACT, PURCHASECR_ACT,   RET2SUPPLPROFIT_ACT, RET2SUPPLLOSS_ACT, PRODSERVICEDB};

TTblBranchDept::TTblBranchDept() = default;

TTblBranchDept::~TTblBranchDept() {
  FTblBranchDept.reset();
  FTblBranch.reset();
}

// ==== Declaration ==============================================================================

void TTblBranchDept::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "BrchDept";
  props.Description = "branch department interface";
  props.ObjNameSingular = "branch department";
  props.ObjNamePlural = "branches departments";
  props.PrimaryIndexFields = 2;
  props.OptionsNeeded = TUserOptionSet{HasInvoicing};
  props.Persistence = TblPrsUserData;
  props.DeleteOptions = {};
}

void TTblBranchDept::DefineField(int fieldNo, const CompanyContext* company) {
  (void)company;
  if (fieldNo == BRANCHCODE) {
    DefFldStrRelated("BRANCHCODE", TTblBranch::StaticClass(), {}, {}, rfDeleteRecord);
    return;
  }
  if (fieldNo == DEPARTMENT) {
    // Related to the stock departments once they are a table of this system.
    DefFldString("DEPARTMENT", kDepartmentSize);
    return;
  }
  if (std::find(std::begin(kAccountFields), std::end(kAccountFields), fieldNo) != std::end(kAccountFields)) {
    const int flagField = FlagOf(fieldNo);
    TRuntimeRelationDefinition chart;
    chart.RelationTableClass = &TTblChartAct::StaticClass();
    chart.SQLConditionString = "(%s = 0)";  // booleans are stored as 0 and 1 on both engines
    chart.ConditionFldIndex = flagField;
    // An event may have no account (certification can fill it from "STANDARD").
    chart.RelationOptions = TRelationOptions{roAllowEmptySlave};
    chart.OnRelationFailed = rfReportFailure;
    chart.OptionsNeeded = TUserOptionSet{HasAccounting};
    TRuntimeRelationDefinition auxiliary = chart;
    auxiliary.RelationTableClass = &TTblAuxilAct::StaticClass();
    auxiliary.SQLConditionString = "(%s = 1)";
    const std::string name = std::string(FieldNameOfNumber(fieldNo));
    TpFieldSpecs& specs = DefFldStrRelatedDyn(name, {chart, auxiliary}, {}, {}, [fieldNo](TpCustomTable& t) {
      return static_cast<TTblBranchDept&>(t).AccountMasterTable(fieldNo);
    });
    specs.Size = specs.LargestRelatedSize = std::max(TTblChartAct::kCodeSize, TTblAuxilAct::CodeSize());
    return;
  }
  if (IsLabelField(fieldNo)) {
    TpFieldValueProc value;
    if (fieldNo == ITEMCONSUMEDVAR_LBL || fieldNo == ITEMGENERATEDVAR_LBL)
      value = [](TpCustomTable& t, int no, TpFieldValueScope scope) {
        if (scope == fvsRestructFieldAdd) t.FldWrString(no, kProductionVariationLabel);
      };
    DefFldString(FieldNameOfNumber(fieldNo), 50, {}, value);
    return;
  }
  if (fieldNo < kFieldCount) DefFldBoolean(FieldNameOfNumber(fieldNo));
}

void TTblBranchDept::DefineIndexes() {
  inherited::DefineIndexes();
  DefineIndexSecondary(kByBranch, "BRANCHCODE");
}

// ==== Private tables and master tables =========================================================

TTblBranch& TTblBranchDept::GetTblBranch() {
  if (!FTblBranch) FTblBranch = CreateSameCompany<TTblBranch>(*this);
  return *FTblBranch;
}

TTblBranchDept& TTblBranchDept::GetTblBranchDept() {
  if (!FTblBranchDept) FTblBranchDept = CreateSameCompany<TTblBranchDept>(*this);
  return *FTblBranchDept;
}

bool TTblBranchDept::HasProduction() const { return GetCompany() && CompanyHasOption(::kelm::HasProduction); }

void TTblBranchDept::SetOrderByBranch(std::string_view aBranchCode) { SetOrderIndexKey(kByBranch, aBranchCode); }

const TpTableClass* TTblBranchDept::AccountMasterTable(int accountField) {
  const auto department = [&]() -> std::optional<TStockDepartment> {
    if (!GetCompany()) return std::nullopt;
    const auto departments = StockDepartmentNeighbours().Departments(System(), *GetCompany());
    const TStockDepartment* found = FindStockDepartment(departments, FldRdString(DEPARTMENT));
    return found ? std::optional<TStockDepartment>(*found) : std::nullopt;
  };
  switch (accountField) {
    case RETCLIENT_ACT: case COSTSAL_ACT: case SALESGIVENFREE_ACT: case PURCHASECR_ACT: case RETCLICOSTSAL_ACT: {
      // Perpetual-method accounts: periodical departments post nothing there.
      const auto found = department();
      if (!found || found->periodical) return nullptr;
      break;
    }
    case PRODSERVICEDB: {
      const auto found = HasProduction() ? department() : std::nullopt;
      if (!found || !found->periodical) return nullptr;
      break;
    }
    default: break;
  }
  if (FldRdBoolean(FlagOf(accountField))) return &TTblAuxilAct::StaticClass();
  return &TTblChartAct::StaticClass();
}

// ==== Creation =================================================================================

std::string TTblBranchDept::GetNearestChartCode(TTblChartAct& chart, std::string_view number) {
  // A plain nearest seek would give the next terminal account whatever its
  // code (a 7xx account for 6314): only an account under the number will do.
  chart.SetOrderSelection();
  if (!chart.SeekNearest({TpKey(std::string(number))})) return {};
  std::string code = chart.FldRdString(TTblChartAct::CODE);
  return code.compare(0, number.size(), number) == 0 ? code : std::string();
}

void TTblBranchDept::CreateMissingRecord(std::string_view aBranchCode, std::string_view aDepartment) {
  if (!GetCompany()) return;
  const auto departments = StockDepartmentNeighbours().Departments(System(), *GetCompany());
  db::Transaction transaction(System().Connection());
  if (!aBranchCode.empty()) {
    TTblBranch& branches = GetTblBranch();
    branches.SetOrderPrimary();
    if (!branches.SeekExact({TpKey(aBranchCode)})) return;
    for (const TStockDepartment& department : departments)
      if (department.terminal) FillAnyNewRecord(aBranchCode, department.code);
  } else {
    if (!FindStockDepartment(departments, std::string(aDepartment))) return;
    std::vector<std::string> codes;
    TTblBranch& branches = GetTblBranch();
    branches.SetOrderPrimary();
    for (branches.First(); branches.HasRecord() && !branches.Eof(); branches.Next())
      codes.push_back(branches.FldRdString(TTblBranch::CODE));
    for (const std::string& branch : codes) FillAnyNewRecord(branch, aDepartment);
  }
  transaction.Commit();
}

void TTblBranchDept::FillAnyNewRecord(std::string_view aBranchCode, std::string_view aDepartment) {
  SetOrderPrimary();
  if (SeekExact({TpKey(aBranchCode), TpKey(aDepartment)})) return;
  std::string father;
  if (GetCompany()) {
    const auto departments = StockDepartmentNeighbours().Departments(System(), *GetCompany());
    if (const TStockDepartment* found = FindStockDepartment(departments, std::string(aDepartment)))
      father = found->father;
  }
  auto chart = CreateSameCompany<TTblChartAct>(*this);
  Insert();
  FldWrString(BRANCHCODE, aBranchCode);
  FldWrString(DEPARTMENT, aDepartment);
  TTblBranchDept& other = GetTblBranchDept();
  other.SetOrderPrimary();
  const auto seekOther = [&](std::string_view department) {
    return other.SeekExact({TpKey(aBranchCode), TpKey(department)});
  };
  const bool standard = aDepartment == kStandardDepartment;
  if (InLebanon()) {
    if (standard) {
      FillBuiltIn(*chart);
    } else if (!father.empty()) {
      if (seekOther(father))
        CopyEventsFrom(other);
      else
        FillBuiltIn(*chart);
    } else if (seekOther(kStandardDepartment)) {
      CopyEventsFrom(other);
    } else {
      FillBuiltIn(*chart);
    }
  } else if (!standard && seekOther(kStandardDepartment)) {
    CopyEventsFrom(other);
  }
  Post();
}

void TTblBranchDept::CopyEventsFrom(TTblBranchDept& source) {
  for (int field = SALES_ACT; field < kFieldCount; ++field) {
    if (FieldPropsPtr(field).Kind == db::pdkBoolean)
      FldWrBoolean(field, source.FldRdBoolean(field));
    else
      FldWrString(field, source.FldRdString(field));
  }
}

void TTblBranchDept::FillBuiltIn(TTblChartAct& chart) {
  for (const BuiltInAccount& builtIn : kBuiltIn) {
    FldWrString(builtIn.account, GetNearestChartCode(chart, builtIn.number));
    FldWrBoolean(FlagOf(builtIn.account), false);
    FldWrString(builtIn.label, builtIn.text);
  }
  FldWrString(ITEMGENERATEDVAR_LBL, kProductionVariationLabel);
}

void TTblBranchDept::DuplicateBranchDepartments(std::string_view aNewDep, std::string_view aOldDep) {
  std::vector<std::string> codes;
  TTblBranch& branches = GetTblBranch();
  branches.SetOrderPrimary();
  for (branches.First(); branches.HasRecord() && !branches.Eof(); branches.Next())
    codes.push_back(branches.FldRdString(TTblBranch::CODE));
  db::Transaction transaction(System().Connection());
  TTblBranchDept& source = GetTblBranchDept();
  source.SetOrderPrimary();
  for (const std::string& branch : codes) {
    SetOrderPrimary();
    if (SeekExact({TpKey(branch), TpKey(aNewDep)})) continue;
    if (source.SeekExact({TpKey(branch), TpKey(aOldDep)})) {
      Insert();
      FldWrString(BRANCHCODE, branch);
      FldWrString(DEPARTMENT, aNewDep);
      CopyEventsFrom(source);
      Post();
    } else {
      FillAnyNewRecord(branch, aNewDep);
    }
  }
  transaction.Commit();
}

// ==== Lookups ==================================================================================

bool TTblBranchDept::ReadEvent(std::string_view branch, std::string_view dept, int account, int flag, int label,
                               bool reported, TDeptActInfo& info) {
  // Posting asks once per line and event: a prepared select of the event's
  // three fields by the primary key, not a cursor seek that reads the whole
  // record into its window.
  db::Statement& select = EventSelect(account, flag, label);
  select.BindText(1, branch);
  select.BindText(2, dept);
  bool found = false;
  try {
    found = select.Step();
    if (found) {
      info.Account.assign(select.Text(0));
      info.IsAuxil = select.Int(1) != 0;
      info.Label.assign(select.Text(2));
    }
  } catch (...) {
    select.Reset();
    throw;
  }
  select.Reset();
  if (found) return true;
  info = {};
  if (reported)
    WarnOperator(XFormat("record for department %s, branch %s not found. Certification will adjust this situation",
                         {std::string(dept), std::string(branch)}));
  return false;
}

db::Statement& TTblBranchDept::EventSelect(int account, int flag, int label) {
  const auto at = std::find(std::begin(kAccountFields), std::end(kAccountFields), account) - std::begin(kAccountFields);
  std::unique_ptr<db::Statement>& select = FEventSelects[static_cast<std::size_t>(at)];
  if (!select) {
    CheckActive();  // the table exists before it is read
    const auto column = [](int field) { return db::QuoteIdentifier(FieldNameOfNumber(field)); };
    select = System().Connection().Prepare("SELECT " + column(account) + ", " + column(flag) + ", " + column(label) +
                                           " FROM " + SQLTableName() + " WHERE " + column(BRANCHCODE) + " = ? AND " +
                                           column(DEPARTMENT) + " = ?");
  }
  return *select;
}

#define KELM_BRANCH_DEPT_LOOKUP(Name, account, flag, label, reported)                                  \
  bool TTblBranchDept::Name(std::string_view branch, std::string_view dept, TDeptActInfo& info) { \
    return ReadEvent(branch, dept, account, flag, label, reported, info);                          \
  }
KELM_BRANCH_DEPT_LOOKUP(GetSalesActInfo, SALES_ACT, SALES_ISAUX, SALES_LBL, true)
KELM_BRANCH_DEPT_LOOKUP(GetSaleDisctInfo, SALEDISCT_ACT, SALEDISCT_ISAUX, SALEDISCT_LBL, true)
KELM_BRANCH_DEPT_LOOKUP(GetCommissionInfo, COMMISSION_ACT, COMMISSION_ISAUX, COMMISSION_LBL, true)
KELM_BRANCH_DEPT_LOOKUP(GetRetClientActInfo, RETCLIENT_ACT, RETCLIENT_ISAUX, RETCLIENT_LBL, true)
KELM_BRANCH_DEPT_LOOKUP(GetRetClientDiscInfo, RETURNDISCT_ACT, RETURNDISCT_ISAUX, RETURNDISCT_LBL, true)
KELM_BRANCH_DEPT_LOOKUP(GetSuplPchActInfo, PURCHASEDB_ACT, PURCHASEDB_ISAUX, PURCHASEDB_LBL, true)
KELM_BRANCH_DEPT_LOOKUP(GetDiscPchDBInfo, DISCOUNTONPCHDB_ACT, DISCOUNTONPCHDB_ISAUX, DISCOUNTONPCHDB_LBL4PCH, true)
KELM_BRANCH_DEPT_LOOKUP(GetDiscPchCRInfo, DISCOUNTONPCHCR_ACT, DISCOUNTONPCHCR_ISAUX, DISCOUNTONPCHCR_LBL4PCH, true)
KELM_BRANCH_DEPT_LOOKUP(GetRet2SupplierInfo, RET2SUPPLIER_ACT, RET2SUPPLIER_ISAUX, RET2SUPPLIER_LBL, true)
KELM_BRANCH_DEPT_LOOKUP(GetServiceCostInfo, SERVICECOST_ACT, SERVICECOST_ISAUX, SERVICECOST_LBL4SALES, false)
KELM_BRANCH_DEPT_LOOKUP(GetServiceCostInfoForProd, PRODSERVICEDB, PRODSERVICEDB_ISAUX, SERVICECOST_LBL4SALES, false)
KELM_BRANCH_DEPT_LOOKUP(GetCostAccountInfo, COSTSAL_ACT, COSTSAL_ISAUX, COSTSALE_LBL4SALES, false)
KELM_BRANCH_DEPT_LOOKUP(GetRetSaleCostAccountInfo, RETCLICOSTSAL_ACT, RETCLICOSTSAL_ISAUX, RETCLICOSTSALE_LBL4SALES,
                        false)
KELM_BRANCH_DEPT_LOOKUP(GetSaleFreeActInfo, SALESGIVENFREE_ACT, SALESGIVENFREE_ISAUX, SALESGIVENFREE_LBL, true)
KELM_BRANCH_DEPT_LOOKUP(GetPchCostActInfo, PURCHASECR_ACT, PURCHASECR_ISAUX, PURCHASECR_LBL, false)
KELM_BRANCH_DEPT_LOOKUP(GetRtn2SuplPftInfo, RET2SUPPLPROFIT_ACT, RET2SUPPLPROFIT_ISAUX, RET2SUPPLPROFIT_LBL, false)
KELM_BRANCH_DEPT_LOOKUP(GetRtn2SupllssInfo, RET2SUPPLLOSS_ACT, RET2SUPPLLOSS_ISAUX, RET2SUPPLLOSS_LBL, false)
#undef KELM_BRANCH_DEPT_LOOKUP

// ==== Certification ============================================================================

bool TTblBranchDept::CertifyRecord() {
  if (!inherited::CertifyRecord()) return false;
  if (!HasRecord() || !System().Services().CertifySwitches().AutoSetToDefaultMissing) return true;
  const std::string branch = FldRdString(BRANCHCODE);
  TTblBranchDept& standard = GetTblBranchDept();
  standard.SetOrderPrimary();
  for (int field : kAccountFields) {
    if (!FldRdString(field).empty()) continue;
    if (!standard.SeekExact({TpKey(branch), TpKey(kStandardDepartment)})) continue;
    const std::string account = standard.FldRdString(field);
    if (account.empty()) continue;
    Edit();
    FldWrString(field, account);
    FldWrBoolean(FlagOf(field), standard.FldRdBoolean(FlagOf(field)));
    Post();
    CertifyError(std::string("branch [%s]: field [") + std::string(FieldNameOfNumber(field)) + "] was empty. set to %s",
                 {branch, account}, csCorrected);
  }
  return true;
}

}  // namespace kelm

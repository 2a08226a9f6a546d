#include "accounting/masters/expense_type_table.h"

#include "app/core/kelm_user_options.h"

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/masters/chart_nearest_account.h"
#include "accounting/masters/expense_account_table.h"
#include "accounting/masters/stock_department_neighbours.h"
#include "accounting/masters/vat_setting.h"
#include "data/engine/connection.h"
#include "data/table_system.h"

namespace kelm {

TTblExpensesType::~TTblExpensesType() {
  PostOrCancelPending();
  chart_.reset();
  accounts_.reset();
  types_.reset();
}

void TTblExpensesType::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "ExpType";
  props.Description = "stock expenses types";
  props.ObjNameSingular = "stock expense type";
  props.ObjNamePlural = "stock expenses types";
  props.MainCodeSize = kCodeSize;
  props.OptionsNeeded = TUserOptionSet{HasInvoicing};
  props.Persistence = TblPrsUserData;
  props.DefaultBrowsingForm = "TSelectorExpTypes";
}

void TTblExpensesType::DefineField(int fieldNo, const CompanyContext* company) {
  inherited::DefineField(fieldNo, company);
  switch (fieldNo) {
    case NAME: DefFldString("NAME", 50, TFieldRoles{frMainDescription}); break;
    case LIBELLEDEBIT: DefFldString("LIBELLEDEBIT", 50); break;
    case EXPCATEGORYTYPE: DefFldOptionTag("EXPCATEGORYTYPE", OptionTagSetOf<TExpCategoryType>()); break;
    case EXPDISTRIBMETHOD:
      // The VAT method exists only for companies that apply VAT.
      DefFldOptionTag("EXPDISTRIBMETHOD", OptionTagSetOf<TExpDistribMethod>(), {}, {},
                      [](TpCustomTable& t, std::vector<bool>& enabled) {
                        const CompanyContext* owner = t.GetCompany();
                        if (owner && InstalledVatSetting().SubjectToVAT(*owner)) return;
                        if (enabled.size() > dmVAT) enabled[dmVAT] = false;
                      });
      break;
    case SUBJECTTOVAT: DefFldBoolean("SUBJECTTOVAT"); break;
    case VATLABEL:
      DefFldString("VATLABEL", 50, {}, [](TpCustomTable& t, int no, TpFieldValueScope scope) {
        if (scope == fvsRestructFieldAdd) t.FldWrString(no, "VAT on " + t.FldRdString(NAME));
      });
      break;
    default: break;
  }
}

void TTblExpensesType::DoOnNewRecord() {
  inherited::DoOnNewRecord();
  SetExpCategoryType(ctFreight);
  SetExpDistribMethod(dmPrice);
  FldWrBoolean(SUBJECTTOVAT, false);
}

void TTblExpensesType::SetOrderByExpCode(std::string_view aFromCode, std::string_view aToCode) {
  SetOrderIndexRange("PRIMARY", {TpKey(std::string(aFromCode))}, {TpKey(std::string(aToCode))});
}

TTblExpensesType& TTblExpensesType::GetTableExpType() {
  if (!types_) types_ = CreateSameCompany<TTblExpensesType>(*this);
  return *types_;
}

TTblExpensesAct& TTblExpensesType::GetTableExpAct() {
  if (!accounts_) accounts_ = CreateSameCompany<TTblExpensesAct>(*this);
  return *accounts_;
}

void TTblExpensesType::DuplicateExpType(std::string_view aAsExpType, std::string_view aNewExpTypeCode) {
  TTblExpensesType& source = GetTableExpType();
  source.SetOrderPrimary();
  if (!aAsExpType.empty() && source.HasRecords() && source.SeekExact({TpKey(aAsExpType)})) {
    duplicateOf_ = std::string(aAsExpType);
    for (int field = 0; field < StoredFieldCount(); ++field) {
      switch (FieldPropsPtr(field).Kind) {
        case db::pdkBoolean: FldWrBoolean(field, source.FldRdBoolean(field)); break;
        case db::pdkOptionTag: FldWrOptionTag(field, source.FldRdOptionTag(field)); break;
        default: FldWrString(field, source.FldRdString(field)); break;
      }
    }
  }
  FldWrString(CODE, aNewExpTypeCode.empty() ? std::string_view(" ") : aNewExpTypeCode);
}

void TTblExpensesType::AddExpAcctRecords(bool aNoReports) {
  const std::string type = FldRdString(CODE);
  if (type.empty()) return;
  if (!chart_) chart_ = CreateSameCompany<TTblChartAct>(*this);
  const std::string debit = FirstTerminalChartCodeUnder(*chart_, kDebitChartNumber);
  const std::string credit = FirstTerminalChartCodeUnder(*chart_, kCreditChartNumber);
  TTblExpensesAct& accounts = GetTableExpAct();
  std::unique_ptr<TTblExpensesAct> source;
  if (!duplicateOf_.empty()) source = CreateSameCompany<TTblExpensesAct>(*this);
  for (const TStockDepartment& department : StockDepartmentNeighbours().Departments(System(), *GetCompany())) {
    if (!department.terminal) continue;
    accounts.SetOrderPrimary();
    if (accounts.HasRecords() && accounts.SeekExact({TpKey(type), TpKey(department.code)})) continue;
    accounts.Insert();
    accounts.FldWrString(TTblExpensesAct::EXPCODE, type);
    accounts.FldWrString(TTblExpensesAct::EXPDEPT, department.code);
    if (source) source->SetOrderPrimary();
    if (source && source->HasRecords() && source->SeekExact({TpKey(duplicateOf_), TpKey(department.code)})) {
      for (int field : {TTblExpensesAct::DB_ACCOUNT, TTblExpensesAct::CR_ACCOUNT})
        accounts.FldWrString(field, source->FldRdString(field));
      for (int field : {TTblExpensesAct::DB_ISAUXIL, TTblExpensesAct::CR_ISAUXIL})
        accounts.FldWrBoolean(field, source->FldRdBoolean(field));
    } else {
      accounts.FldWrString(TTblExpensesAct::DB_ACCOUNT, debit);
      accounts.FldWrString(TTblExpensesAct::CR_ACCOUNT, credit);
    }
    accounts.Post();
    if (!aNoReports)
      CertifyError("the expenses type [%s] has no expenses account for department [%s], created",
                   {type, department.code}, csCorrected);
  }
}

void TTblExpensesType::Post() {
  if (State() != TableState::Insert) {
    inherited::Post();
    return;
  }
  db::Transaction transaction(System().Connection());
  inherited::Post();
  AddExpAcctRecords(true);
  transaction.Commit();
  duplicateOf_.clear();
}

bool TTblExpensesType::CertifyRecord() {
  const bool result = inherited::CertifyRecord();
  if (!result) return false;
  if (FldRdString(LIBELLEDEBIT).empty()) CertifyError("empty debit accounting label", csError);
  if (!GetTreeHasChild()) AddExpAcctRecords(false);
  return result;
}

}  // namespace kelm

// What a save of an auxiliary account does besides storing it: the change
// log of an edit, and the updates of the sub-accounts that follow a father's
// default salesman or tax number, stored together with the record.
#include <string>
#include <vector>

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/masters/salesman_table.h"
#include "app/core/access_rights_context.h"
#include "app/core/company.h"
#include "data/engine/connection.h"
#include "data/engine/sql_dialect.h"
#include "data/engine/table_layout.h"
#include "data/event_log.h"
#include "data/query.h"
#include "data/sql_fragment.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/regional.h"

namespace kelm {
namespace {

constexpr std::string_view kChangeLogEvent = "AUXCHNG";

std::string Column(const char* name) { return db::QuoteIdentifier(name); }

// Bulk updates bump the row version: instances holding those rows see them changed.
std::string VersionBump() {
  const std::string version = db::QuoteIdentifier(db::kRowVersionColumn);
  return ", " + version + " = " + version + " + 1";
}

void Run(TTblAuxilAct& table, const std::string& sql, std::vector<db::DbValue> params) {
  TpQuery query(table.System(), "AuxilCascade");
  query.Add(sql);
  query.SetParams(std::move(params));
  query.ExecSQL();
}

// The company's answer when it is a full company; otherwise whether its
// salesman table has any record.
bool CompanyHasSalesmen(TTblAuxilAct& table) {
  if (const auto* company = dynamic_cast<const TpCompany*>(table.GetCompany()))
    return const_cast<TpCompany*>(company)->HasSalesmen();
  return TpCustomTable::PublicTableOf(TTblSalesman::StaticClass(), table.GetCompany()).HasRecords();
}

// The regions whose documents print the tax number of the account.
bool RegionKeepsTaxNumbers() {
  const TUserFiscalRegion region = RightsContext().UserFiscalRegion();
  return region == usrRegionLebanon || region == usrRegionJordan;
}

}  // namespace

void TTblAuxilAct::DoBeforeEdit() {
  inherited::DoBeforeEdit();
  RememberEditValues();
  FIsAdminChanged = false;
  FNameChanged = false;
}

void TTblAuxilAct::RememberEditValues() {
  FRemembered.ChartAct = FldRdString(CHARTACT);
  FRemembered.Salesman = FldRdString(DEFAULTSALESMAN);
  FRemembered.SalesmanSameAs = FldRdBoolean(SALESMAN_SAMEAS);
  FRemembered.TaxNumber = FldRdString(MINISTRYOFFINANCENBR);
  FRemembered.TaxNumberSameAs = FldRdBoolean(MINOFFINANCENBR_SAMEAS);
  FRemembered.Category = FldRdString(CATEGORY);
  FRemembered.PriceList = FldRdString(PRICELIST);
  FRemembered.PriceListPerCatg = FldRdBoolean(PRICELISTPERCATG);
  FRemembered.CreditMax = FldRdAmount(CREDITMAX);
  FRemembered.ExportNeeded = FldRdString(EXPORTNEEDED);
}

void TTblAuxilAct::DoBeforePost() {
  inherited::DoBeforePost();
  // The stored names may change: the administrative information is computed afresh.
  FAdministrativeInfoFor.clear();
  // The change log of an edit, written by Post once the save is committed.
  if (FLogEventOnChangesofProps && State() == TableState::Edit) FPendingChangeLog = ChangeLogOfEdit();
}

void TTblAuxilAct::DoBeforeDelete() {
  FDeletedFather = FldRdString(TREEFATHER);
  inherited::DoBeforeDelete();
  FAdministrativeInfoFor.clear();
}

void TTblAuxilAct::DoAfterDelete() {
  inherited::DoAfterDelete();
  const std::string father = std::move(FDeletedFather);
  FDeletedFather.clear();
  if (father.empty()) return;
  TTblAuxilAct& clone = GetTableAuxilActClone();
  clone.SetOrderPrimary();
  if (!clone.SeekExact({TpKey(father)}) || clone.GetTreeHasChild() || clone.GetIsAdministrative() ||
      clone.HasAdministrativeFather())
    return;
  clone.Edit();
  clone.FldWrBoolean(ISADMINISTRATIVE, true);
  clone.FldWrString(ADMINSTRATIVENAME, clone.GetActName());
  clone.FldWrString(SMARTNAME, clone.GetSmartName());
  clone.Post();
}

bool TTblAuxilAct::MayHaveSubItems(std::string& reason) {
  reason.clear();
  if (IsDiscontinued()) {
    reason = XFormat("auxiliary account has been discontinued");
    return false;
  }
  if (!GetTreeHasChild() && FldRdBoolean(HASXACTION)) {
    reason = XFormat("auxiliary account has transactions already");
    return false;
  }
  return inherited::MayHaveSubItems(reason);
}

bool TTblAuxilAct::RecordHasSomethingToWarnAbout(std::string& text) {
  const std::string memo = FldRdMemo(WARNINGMESSAGE);
  const auto first = memo.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) {
    text.clear();
    return false;
  }
  text = memo.substr(first, memo.find_last_not_of(" \t\r\n") - first + 1);
  return true;
}

std::vector<std::string> TTblAuxilAct::ChangeLogOfEdit() {
  const std::string code = FldRdString(CODE);
  const TRemembered& was = FRemembered;
  std::vector<std::string> log;
  if (FldRdAmount(CREDITMAX) != was.CreditMax)
    log.push_back(Format("auxiliary [%s] has its credit ceiling changed from %n to %n",
                         {code, was.CreditMax, FldRdAmount(CREDITMAX)}));
  if (FldRdBoolean(PRICELISTPERCATG) != was.PriceListPerCatg)
    log.push_back(FldRdBoolean(PRICELISTPERCATG)
                      ? Format("auxiliary [%s] has its price list changed from %s to as per category",
                               {code, was.PriceList})
                      : Format("auxiliary [%s] has its price list changed from as per category to %s ",
                               {code, FldRdString(PRICELIST)}));
  const struct {
    const char* what;
    int field;
    const std::string& before;
  } changes[] = {
      {"salesman", DEFAULTSALESMAN, was.Salesman},
      {"category", CATEGORY, was.Category},
      {"pricelist", PRICELIST, was.PriceList},
      {"grouping account", CHARTACT, was.ChartAct},
  };
  for (const auto& c : changes)
    if (FldRdString(c.field) != c.before)
      log.push_back(Format("auxiliary [%s] has its %s changed from %s to %s",
                           {code, c.what, c.before, FldRdString(c.field)}));
  return log;
}

void TTblAuxilAct::RunSaveCascades() {
  if (!GetTreeHasChild()) return;
  const std::string code = FldRdString(CODE);
  const std::string table = SQLTableName();
  if ((FldRdString(DEFAULTSALESMAN) != FRemembered.Salesman ||
       FldRdBoolean(SALESMAN_SAMEAS) != FRemembered.SalesmanSameAs) &&
      CompanyHasSalesmen(*this)) {
    // Every account of the subtree, its father's "code." pattern escaped.
    Run(*this,
        "UPDATE " + table + " SET " + Column("DEFAULTSALESMAN") + " = ?" + VersionBump() + " WHERE ((" +
            Column("TREEFATHER") + " = ?) OR (" + Column("TREEFATHER") + " LIKE ? ESCAPE '\\')) AND (" +
            Column("SALESMAN_SAMEAS") + " = 1)",
        {db::DbValue(FldRdString(DEFAULTSALESMAN)), db::DbValue(code),
         db::DbValue(SqlLikePrefixPattern(code + std::string(1, TpCompTreeTable::kLevelSeparator)))});
  }
  if ((FldRdString(MINISTRYOFFINANCENBR) != FRemembered.TaxNumber ||
       FldRdBoolean(MINOFFINANCENBR_SAMEAS) != FRemembered.TaxNumberSameAs) &&
      RegionKeepsTaxNumbers()) {
    // The direct sub-accounts only.
    Run(*this,
        "UPDATE " + table + " SET " + Column("MINISTRYOFFINANCENBR") + " = ?" + VersionBump() + " WHERE (" +
            Column("TREEFATHER") + " = ?) AND (" + Column("MINOFFINANCENBR_SAMEAS") + " = 1)",
        {db::DbValue(FldRdString(MINISTRYOFFINANCENBR)), db::DbValue(code)});
  }
}

void TTblAuxilAct::Post() {
  const TableState state = State();
  if (state != TableState::Edit && state != TableState::Insert) return inherited::Post();
  FPendingChangeLog.clear();
  try {
    db::Transaction transaction(System().Connection());
    inherited::Post();
    if (state == TableState::Edit) RunSaveCascades();
    transaction.Commit();
  } catch (...) {
    FPendingChangeLog.clear();
    // A record stored before a cascade failed shows again what the database
    // kept; one that was not stored stays in edit for another try.
    if (State() == TableState::Browse) Refresh();
    throw;
  }
  StampAllRelatedInstancesAsNeedRefresh();
  std::vector<std::string> log;
  log.swap(FPendingChangeLog);
  for (const std::string& text : log)
    System().Services().LogEvent(kChangeLogEvent, kEventKindOperatingEvent, true, text);
  // The next save compares with what is stored now. The status and name
  // flags stay for the selector, which hands them to UpdateAdministrativeAccounts.
  RememberEditValues();
}

}  // namespace kelm

// What the auxiliary accounts answer to the other modules: aliases,
// discontinuation, the tax number and its duplicates, property values, late
// payers, and the checks and adjustments of an auto-copy into another company.
#include <string>
#include <vector>

#include "accounting/auxiliary/aux_category_table.h"
#include "accounting/auxiliary/aux_group_values.h"
#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/auxiliary/auxiliary_neighbours.h"
#include "accounting/chart_account_table.h"
#include "accounting/currency_conversion.h"
#include "accounting/masters/zone_table.h"
#include "accounting/table_currency_rates.h"
#include "app/core/access_rights_context.h"
#include "app/core/company.h"
#include "data/company_context.h"
#include "data/engine/sql_dialect.h"
#include "data/query.h"
#include "foundation/multi_language.h"
#include "foundation/regional.h"
#include "foundation/strings.h"

namespace kelm {
namespace {

std::string Column(const char* name) { return db::QuoteIdentifier(name); }

// The record of that code in the target company's table: false, and the
// message, when it is missing or is a father.
bool TerminalRecordExists(const TpTableClass& tableClass, const CompanyContext* target, const std::string& code,
                          std::string_view notFound, std::string_view isFather, std::string& message) {
  auto& table = static_cast<TpCompTreeTable&>(TpCustomTable::PublicTableOf(tableClass, target));
  table.SetOrderPrimary();
  std::string failure;
  if (!table.SeekExact({TpKey(code)}))
    failure = XFormat(notFound, {code});
  else if (table.GetTreeHasChild())
    failure = XFormat(isFather, {code});
  if (failure.empty()) return true;
  message += message.empty() ? failure : "\r" + failure;
  return false;
}

}  // namespace

// ==== Aliases =================================================================================

std::string TTblAuxilAct::AliasToKELMCode(const CompanyContext* company, std::string_view aTypedCode) {
  if (aTypedCode.empty()) return {};
  auto& table = static_cast<TTblAuxilAct&>(PublicTableOf(StaticClass(), company));
  table.SetOrderPrimary();
  if (table.SeekExact({TpKey(aTypedCode)})) return std::string(aTypedCode);
  table.SetOrderIndexKey("Alias", aTypedCode);
  const std::string code = table.HasRecords() ? table.FldRdString(CODE) : std::string(aTypedCode);
  table.SetOrderPrimary();
  return code;
}

std::string TTblAuxilAct::AliasCode(std::string_view aCode, const CompanyContext* company) {
  auto& table = static_cast<TTblAuxilAct&>(PublicTableOf(StaticClass(), company));
  table.SetOrderPrimary();
  if (aCode.empty() || !table.SeekExact({TpKey(aCode)})) return std::string(aCode);
  const std::string alias = table.FldRdString(ALIASCODE);
  return alias.empty() ? std::string(aCode) : alias;
}

void TTblAuxilAct::SetOrderByAlias() { SetOrderIndex("Alias"); }

// ==== Discontinuation ========================================================================

bool TTblAuxilAct::IsDiscontinued(std::string_view aCode, TpDate aDate) {
  if (!HasRecords()) return false;
  if (!HasRecord() || FldRdString(CODE) != aCode) {
    SetOrderPrimary();
    if (!SeekExact({TpKey(aCode)})) return false;
  }
  const TpDate discontinued = FldRdDate(DISCONTDATE);
  if (aDate > 0) return discontinued > SystemMinDate() && discontinued <= aDate;
  return discontinued > SystemMinDate();
}

void TTblAuxilAct::StampRecordAsExportableToOtherBranches() {
  if (State() != TableState::Edit || IsCertifying() || FCertifyingRecord) return;
  const auto* company = dynamic_cast<const TpCompany*>(GetCompany());
  if (company && company->InTheScopeofDataImport()) return;
  if (FldRdString(EXPORTNEEDED) != FRemembered.ExportNeeded) return;
  SetExportNeeded(ExportNeededTemplate(efToBeExported));
}

// ==== Tax number ============================================================================

std::string TTblAuxilAct::GetMinistryOfFinanceNbr() {
  const TUserFiscalRegion region = RightsContext().UserFiscalRegion();
  if (region != usrRegionLebanon && region != usrRegionJordan) return {};
  TTblAuxilAct* reached = ReachedBySameAs(MINOFFINANCENBR_SAMEAS);
  return reached ? reached->FldRdString(MINISTRYOFFINANCENBR) : std::string();
}

bool TTblAuxilAct::DuplicateFinancialNbrExist(std::string_view aCode, std::string_view aNumber,
                                              std::string& aDuplicateCode) {
  aDuplicateCode.clear();
  // An empty number is no number (stored empty or as NULL alike).
  if (aNumber.find_first_not_of(" \t") == std::string_view::npos) return false;
  TpQuery query(System(), "AuxilTaxNumber");
  query.Add("SELECT " + Column("CODE") + " FROM " + SQLTableName() + " WHERE (" + Column("CODE") + " <> ?) AND (" +
            Column("MINISTRYOFFINANCENBR") + " = ?) AND (" + Column("MINOFFINANCENBR_SAMEAS") + " = 0) ORDER BY " +
            Column("CODE"));
  query.SetParams({db::DbValue(std::string(aCode)), db::DbValue(std::string(aNumber))});
  query.Open();
  if (query.Eof()) return false;
  aDuplicateCode = query.AsString(0);
  return true;
}

// ==== Property values ======================================================================

std::string TTblAuxilAct::GetAuxilGroupValue(std::string_view aCode, std::string_view aGroup) {
  TAuxilGroupArray values;
  LoadFlexiGroupValues(System(), *GetCompany(), StaticClass(), aCode, values);
  for (const TAuxilGroupValue& value : values)
    if (value.Group == aGroup) return value.Value;
  return {};
}

// ==== Late payers ==========================================================================

bool TTblAuxilAct::HasLateUnpaidInvoicesExceedingGracePrd(std::string_view aCode) {
  auto& table = GetTableAuxilActClone();
  table.SetOrderPrimary();
  if (aCode.empty() || !table.SeekExact({TpKey(aCode)})) return false;
  if (!table.FldRdBoolean(ISLATEPAYMGRACEPERIOD)) return false;
  const TAmount threshold = table.FldRdAmount(THRESHOLDAMTFORGRACE);
  const std::string creditCurrency = table.FldRdString(CREDITCUR);
  const int64_t grace = table.FldRdInteger(LATEPAYMGRACEPERIOD);
  const TpDate today = GetWorkingDate();
  TableCurrencyRates rates(System());
  for (const TUnpaidSalesInvoice& invoice : AuxiliaryNeighbours().UnpaidSalesInvoices(*GetCompany(), aCode)) {
    const TAmount remainder = invoice.TotalNetTTC - invoice.TotCashed;
    const TAmount limit = threshold.raw() == 0 || creditCurrency.empty()
                              ? threshold
                              : ConvAmountCurToAnotherOneUsingRatesInDoc(rates, creditCurrency, invoice.Currency,
                                                                         invoice.Currency, threshold, invoice.Curr2Base,
                                                                         invoice.Base2Local, invoice.InputDate, 2);
    if (remainder > limit && today - invoice.DueDate > grace) return true;
  }
  return false;
}

// ==== Auto-copy =============================================================================

bool TTblAuxilAct::CertifyRecordForAutoCopy(const CompanyContext* company, const TAcrtObjectOpts& options,
                                            std::string& info) {
  if (!inherited::CertifyRecordForAutoCopy(company, options, info)) return false;
  std::string message;
  bool ok = TerminalRecordExists(TTblAuxCategory::StaticClass(), company, FldRdString(CATEGORY),
                                 "category %s not found in target company",
                                 "category %s is a father record in target company", message);
  ok = TerminalRecordExists(TTblChartAct::StaticClass(), company, FldRdString(CHARTACT),
                            "chart account %s not found in target company",
                            "chart account %s is a father record in target company", message) &&
       ok;
  if (!ok) info = message;
  return ok;
}

void TTblAuxilAct::AdjustSomeFieldsAfterRecordCloning(const TAcrtObjectOpts& options) {
  inherited::AdjustSomeFieldsAfterRecordCloning(options);
  const std::string zone = FldRdString(ZONE);
  if (!zone.empty()) {
    auto& zones = PublicTableOf(TTblZone::StaticClass(), GetCompany());
    zones.SetOrderPrimary();
    if (!zones.SeekExact({TpKey(zone)})) FldWrString(ZONE, "");
  }
  for (int field : std::initializer_list<int>{OPDBUSD, OPCRUSD, OPDBLBP, OPCRLBP, TXDBUSD, TXCRUSD, TXDBLBP, TXCRLBP, UNPAIDINVAMNTINBASE,
                    UNPAIDPCHAMNTINBASE, UNPAIDINVAMNTINLOCAL, UNPAIDPCHAMNTINLOCAL, UNPAIDACQUIAMNTINLOCAL,
                    UNPAIDACQUIAMNTINBASE})
    FldWrAmount(field, TAmount());
  const std::string vatAccount = FldRdString(VATACCOUNT);
  if (!vatAccount.empty()) {
    auto& accounts = GetTableAuxilActClone();
    accounts.SetOrderPrimary();
    if (!accounts.SeekExact({TpKey(vatAccount)})) FldWrString(VATACCOUNT, "");
  }
}

}  // namespace kelm

#include "accounting/journal/journal_line_table.h"

#include "accounting/accounting_interface_table.h"
#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/currency_table.h"
#include "accounting/journal/cost_center_journal_table.h"
#include "accounting/journal/journal_document_table.h"
#include "app/core/kelm_user_options.h"
#include "data/engine/table_cursor.h"
#include "data/late_master_classes.h"
#include "data/query.h"
#include "data/table_system.h"
#include "foundation/date_range.h"
#include "foundation/program_exceptions.h"
#include "foundation/system_clock.h"

namespace kelm {

namespace {

constexpr int kOperatorCodeWidth = 8;
// The largest rate a line stores: 9999.9999.
constexpr int64_t kRateCapRaw = 99999999;

// numerator / denominator to 4 decimals, half away from zero, capped; 0 when
// either is zero. Magnitudes: the three amounts of a line share one sign.
TAmount RateOf(TAmount numerator, TAmount denominator) {
  if (numerator.isZero() || denominator.isZero()) return TAmount{};
  const Int128 n = numerator.raw() < 0 ? -static_cast<Int128>(numerator.raw()) : numerator.raw();
  const Int128 d = denominator.raw() < 0 ? -static_cast<Int128>(denominator.raw()) : denominator.raw();
  const Int128 rate = TAmount::RoundedDivide(n * TAmount::kScale, d, AmountRounding::HalfAwayFromZero);
  return TAmount::FromRaw(rate > kRateCapRaw ? kRateCapRaw : static_cast<int64_t>(rate));
}

}  // namespace

// User lines are numbered 10, 20, 30 ...
TTblJrnlLin::TTblJrnlLin() { FLineNumberModulo = kLineNumberStep; }
TTblJrnlLin::~TTblJrnlLin() = default;

// ==== Declaration =============================================================================

void TTblJrnlLin::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "JrnlLin";
  props.Description = "accounting journal, transactions";
  props.ObjNameSingular = "transaction";
  props.ObjNamePlural = "transactions";
  props.Persistence = TblPrsUserData;
  props.OptionsNeeded = TUserOptionSet{HasAccounting, HasFixedAssets, HasInvoicing, HasGovBudgeting};
  props.PartnerTableClass = &TTblJrnlDoc::StaticClass();
}

void TTblJrnlLin::DefineField(int fieldNo, const CompanyContext* company) {
  inherited::DefineField(fieldNo, company);
  const TFieldRoles exportable{frExportable};
  auto amount = [&](std::string_view name) { DefFldAmount(name, 2, fariPosZeroNeg, exportable); };
  auto rate = [&](std::string_view name) { DefFldAmount(name, 4, fariPosZero, exportable); };
  switch (fieldNo) {
    case ISLINESYSTEM: DefFldBoolean("ISLINESYSTEM"); break;
    case SYSLINETYPE: DefFldOptionTag("SYSLINETYPE", OptionTags(TJrlSysLineType{})); break;
    case LIBELLE: DefFldString("LIBELLE", 50, TFieldRoles{frMainDescription, frExportable}); break;
    case CHARTACT:
      DefFldStrRelated("CHARTACT", TTblChartAct::StaticClass(), exportable, {}, rfAutoAssignMaster);
      break;
    case AUXILACT:
      DefFldStrRelated("AUXILACT", TTblAuxilAct::StaticClass(), exportable, TRelationOptions{roAllowEmptySlave},
                       rfAutoAssignMaster);
      break;
    case CURRENCY: DefFldStrRelated("CURRENCY", TTblCurrency::StaticClass(), exportable); break;
    case AMOUNTCUR: amount("AMOUNTCUR"); break;
    case AMOUNTUSD: amount("AMOUNTUSD"); break;
    case AMOUNTLBP: amount("AMOUNTLBP"); break;
    case RATECURUSD: rate("RATECURUSD"); break;
    case RATELBPUSD: rate("RATELBPUSD"); break;
    case VALUEDATE: DefFldDate("VALUEDATE", true, 0, kSystemMaxDate, exportable); break;
    // A line is not reconciled in the future.
    case RCLDATE: DefFldDate("RCLDATE", true, 0, SystemDate(), exportable); break;
    case RCLOPER:
      if (const TpTableClass* operators = LateMasterClass(TLateMaster::Operator))
        DefFldStrRelated("RCLOPER", *operators, exportable, TRelationOptions{roAllowEmptySlave});
      else
        DefFldString("RCLOPER", kOperatorCodeWidth, exportable);
      break;
    case RCLYURREF: DefFldString("RCLYURREF", 16, exportable); break;
    case MATCHVCH: DefFldInt16("MATCHVCH", -32768, 32767, exportable); break;
    case MATCHACT: DefFldInt16("MATCHACT", -32768, 32767, exportable); break;
    case CLOSINGSTEPS:
      DefFldStrRelated("CLOSINGSTEPS", TTblActInterface::StaticClass(), {}, TRelationOptions{roAllowEmptySlave});
      break;
    case CCenterLinkSerialID: DefFldSerialID("CCenterLinkSerialID", exportable); break;
    case XACTIONLINENO: DefFldSerialID("XACTIONLINENO", exportable); break;
    default: break;
  }
}

void TTblJrnlLin::DefineIndexes() {
  inherited::DefineIndexes();
  DefineIndexSecondary("LtpChart", "ISLINESYSTEM;CHARTACT;INPUTDATE;SERIALID;LINENO");
  DefineIndexSecondary("LtpChartCurr", "ISLINESYSTEM;CHARTACT;CURRENCY;INPUTDATE;SERIALID;LINENO");
  DefineIndexSecondary("LtpChartCurValDate", "ISLINESYSTEM;CHARTACT;CURRENCY;VALUEDATE;SERIALID;LINENO");
  DefineIndexSecondary("LtpAuxil", "ISLINESYSTEM;AUXILACT;CHARTACT;INPUTDATE;SERIALID;LINENO");
  DefineIndexSecondary("LtpAuxilCurr", "ISLINESYSTEM;AUXILACT;CURRENCY;INPUTDATE;SERIALID;LINENO");
  DefineIndexSecondary("LtpAuxilCurValDate", "ISLINESYSTEM;AUXILACT;CURRENCY;VALUEDATE;SERIALID;LINENO");
  DefineIndexSecondary("Auxil", "AUXILACT;INPUTDATE;SERIALID;LINENO");
  DefineIndexSecondary("AuxilValDate", "AUXILACT;VALUEDATE;SERIALID;LINENO");
  DefineIndexSecondary("AuxilCurr", "AUXILACT;CURRENCY;INPUTDATE;SERIALID;LINENO");
  DefineIndexSecondary("AuxilCurValDate", "AUXILACT;CURRENCY;VALUEDATE;SERIALID;LINENO");
  DefineIndexSecondary("Chart", "CHARTACT;INPUTDATE;SERIALID;LINENO");
  DefineIndexSecondary("ChartCurr", "CHARTACT;CURRENCY;INPUTDATE;SERIALID;LINENO");
  DefineIndexSecondary("ChartCurValDate", "CHARTACT;CURRENCY;VALUEDATE;SERIALID;LINENO");
  DefineIndexSecondary("ChartValDate", "CHARTACT;VALUEDATE;SERIALID;LINENO");
  DefineIndexSecondary("ByValueDate", "VALUEDATE;SERIALID;LINENO");
  DefineIndexSecondary("CCenterLinkSerialID", "SERIALID;CCenterLinkSerialID");
}

void TTblJrnlLin::AjustmentToDoOnExtraFldCreation() {
  // Old lines may hold an empty or blank type.
  auto blank = [&](int field) {
    const std::string* text = std::get_if<std::string>(&Cursor().Field(field));
    return text == nullptr || text->find_first_not_of(' ') == std::string::npos;
  };
  if (blank(DOCTYPE)) SetDocType(TTblJrnlDoc::jdtJournalVoucher);
  if (blank(SYSLINETYPE)) SetSysLineType(ltNonDefined);
}

void TTblJrnlLin::DoOnNewRecord() {
  inherited::DoOnNewRecord();
  FldWrDate(VALUEDATE, FldRdDate(INPUTDATE));
}

int TTblJrnlLin::AppendXactLine(std::string_view serialID, int lineNumber) {
  const int next = inherited::AppendXactLine(serialID, lineNumber);
  FldWrDate(VALUEDATE, FldRdDate(INPUTDATE));
  return next;
}

// ==== The current line ========================================================================

bool TTblJrnlLin::GetIsLineDebit() {
  const TAmount zero{};
  return FldRdAmount(AMOUNTCUR) < zero || FldRdAmount(AMOUNTUSD) < zero || FldRdAmount(AMOUNTLBP) < zero;
}

void TTblJrnlLin::FillRatesFromAmounts() {
  const TAmount base = FldRdAmount(AMOUNTUSD);
  FldWrAmount(RATECURUSD, RateOf(FldRdAmount(AMOUNTCUR), base));
  FldWrAmount(RATELBPUSD, RateOf(FldRdAmount(AMOUNTLBP), base));
}

// ==== Orders on user lines ====================================================================

namespace {
TpKey UserLines() { return TpKey::Boolean(false); }
}  // namespace

void TTblJrnlLin::SetOrderChartUserLines(std::string_view aChartAccount) {
  SetOrderIndexKeys("LtpChart", {UserLines(), TpKey(aChartAccount)});
}

void TTblJrnlLin::SetOrderChartCurrUserLines(std::string_view aChartAccount, std::string_view aCurrencyCode) {
  SetOrderIndexKeys("LtpChartCurr", {UserLines(), TpKey(aChartAccount), TpKey(aCurrencyCode)});
}

void TTblJrnlLin::SetOrderChartCurrUserLinesValDate(std::string_view aChartAccount, std::string_view aCurrencyCode) {
  SetOrderIndexKeys("LtpChartCurValDate", {UserLines(), TpKey(aChartAccount), TpKey(aCurrencyCode)});
}

void TTblJrnlLin::SetOrderAuxilUserLines(std::string_view aAuxilAccount) {
  SetOrderIndexKeys("LtpAuxil", {UserLines(), TpKey(aAuxilAccount)});
}

void TTblJrnlLin::SetOrderAuxilUserLines(std::string_view aAuxilAccount, std::string_view aChartAccount) {
  SetOrderIndexKeys("LtpAuxil", {UserLines(), TpKey(aAuxilAccount), TpKey(aChartAccount)});
}

void TTblJrnlLin::SetOrderAuxilCurrUserLines(std::string_view aAuxilAccount, std::string_view aCurrencyCode) {
  SetOrderIndexKeys("LtpAuxilCurr", {UserLines(), TpKey(aAuxilAccount), TpKey(aCurrencyCode)});
}

void TTblJrnlLin::SetOrderAuxilCurrUserLinesValDate(std::string_view aAuxilAccount, std::string_view aCurrencyCode) {
  SetOrderIndexKeys("LtpAuxilCurValDate", {UserLines(), TpKey(aAuxilAccount), TpKey(aCurrencyCode)});
}

// ==== Orders on auxiliary accounts ============================================================

void TTblJrnlLin::SetOrderAuxil(std::string_view aAuxilAccount) { SetOrderIndexKey("Auxil", aAuxilAccount); }

void TTblJrnlLin::SetOrderAuxil(std::string_view aFromAuxil, std::string_view aToAuxil) {
  SetOrderIndexRange("Auxil", {TpKey(aFromAuxil)}, {TpKey(aToAuxil)});
}

void TTblJrnlLin::SetOrderAuxil(std::string_view aAuxilAccount, TpDate aFromDate, TpDate aToDate) {
  SetOrderIndexKey("Auxil", aAuxilAccount);
  SetRangeFromToDate(aFromDate, aToDate);
}

void TTblJrnlLin::SetOrderAuxilValDate(std::string_view aAuxilAccount) {
  SetOrderIndexKey("AuxilValDate", aAuxilAccount);
}

void TTblJrnlLin::SetOrderAuxilValDate(std::string_view aAuxilAccount, TpDate aFromValDate, TpDate aToValDate) {
  SetOrderIndexKey("AuxilValDate", aAuxilAccount);
  SetRangeFromToDate(aFromValDate, aToValDate);
}

void TTblJrnlLin::SetOrderAuxilCurr(std::string_view aAuxilAccount) { SetOrderIndexKey("AuxilCurr", aAuxilAccount); }

void TTblJrnlLin::SetOrderAuxilCurr(std::string_view aAuxilAccount, std::string_view aCurrencyCode) {
  SetOrderIndexKeys("AuxilCurr", {TpKey(aAuxilAccount), TpKey(aCurrencyCode)});
}

void TTblJrnlLin::SetOrderAuxilCurr(std::string_view aAuxilAccount, std::string_view aCurrencyCode, TpDate aFromDate,
                                    TpDate aToDate) {
  SetOrderAuxilCurr(aAuxilAccount, aCurrencyCode);
  SetRangeFromToDate(aFromDate, aToDate);
}

void TTblJrnlLin::SetOrderAuxilCurrValDate(std::string_view aAuxilAccount, std::string_view aCurrencyCode) {
  SetOrderIndexKeys("AuxilCurValDate", {TpKey(aAuxilAccount), TpKey(aCurrencyCode)});
}

void TTblJrnlLin::AccountRange(std::string_view index, std::string_view account, const std::string* currency,
                               std::string& lowEdge, std::string& highEdge) {
  SetOrderIndex(index);
  // Fathers take no lines: the range needs only the codes below the account.
  SetRangeFromTo(account, account, false, lowEdge, highEdge);
  // A range bounds one index field: the currency is held only for a single account.
  if (currency != nullptr && lowEdge == highEdge)
    SetOrderIndexKeys(index, {TpKey(lowEdge), TpKey(*currency)});
  else
    First();
}

void TTblJrnlLin::SetRangeFromToOnAuxiliary(std::string_view aAuxil) {
  std::string low, high;
  SetRangeFromToOnAuxiliary(aAuxil, low, high);
}

void TTblJrnlLin::SetRangeFromToOnAuxiliary(std::string_view aAuxil, std::string& vLowEdge, std::string& vHighEdge) {
  AccountRange("Auxil", aAuxil, nullptr, vLowEdge, vHighEdge);
}

void TTblJrnlLin::SetRangeFromToOnAuxilCurr(std::string_view aAuxil, std::string_view aCurr) {
  std::string low, high;
  SetRangeFromToOnAuxilCurr(aAuxil, aCurr, low, high);
}

void TTblJrnlLin::SetRangeFromToOnAuxilCurr(std::string_view aAuxil, std::string_view aCurr, std::string& vLowEdge,
                                            std::string& vHighEdge) {
  const std::string currency(aCurr);
  AccountRange("AuxilCurr", aAuxil, &currency, vLowEdge, vHighEdge);
}

void TTblJrnlLin::SetRangeFromToOnAuxilValDate(std::string_view aAuxil, std::string& vLowEdge,
                                               std::string& vHighEdge) {
  AccountRange("AuxilValDate", aAuxil, nullptr, vLowEdge, vHighEdge);
}

void TTblJrnlLin::SetRangeFromToOnAuxilCurrValDate(std::string_view aAuxil, std::string& vLowEdge,
                                                   std::string& vHighEdge) {
  AccountRange("AuxilCurValDate", aAuxil, nullptr, vLowEdge, vHighEdge);
}

// ==== Orders on chart accounts ================================================================

void TTblJrnlLin::SetOrderChart() { SetOrderIndex("Chart"); }

void TTblJrnlLin::SetOrderChart(std::string_view aChartAccount) { SetOrderIndexKey("Chart", aChartAccount); }

void TTblJrnlLin::SetOrderChart(std::string_view aFromChartAct, std::string_view aToChartAct) {
  SetOrderIndexRange("Chart", {TpKey(aFromChartAct)}, {TpKey(aToChartAct)});
}

void TTblJrnlLin::SetRangeOnChart(std::string_view aChartAccount, TpDate aFromDate, TpDate aToDate) {
  SetOrderIndexKey("Chart", aChartAccount);
  SetRangeFromToDate(aFromDate, aToDate);
}

void TTblJrnlLin::SetOrderChartCurr(std::string_view aChartAccount, std::string_view aCurrencyCode) {
  SetOrderIndexKeys("ChartCurr", {TpKey(aChartAccount), TpKey(aCurrencyCode)});
}

void TTblJrnlLin::SetOrderChartCurr(std::string_view aChartAccount, std::string_view aCurrencyCode, TpDate aFromDate,
                                    TpDate aToDate) {
  SetOrderChartCurr(aChartAccount, aCurrencyCode);
  SetRangeFromToDate(aFromDate, aToDate);
}

void TTblJrnlLin::SetOrderChartCurrValDate(std::string_view aChartAccount, std::string_view aCurrencyCode) {
  SetOrderIndexKeys("ChartCurValDate", {TpKey(aChartAccount), TpKey(aCurrencyCode)});
}

void TTblJrnlLin::SetOrderChartValDate(std::string_view aChartAccount) {
  SetOrderIndexKey("ChartValDate", aChartAccount);
}

void TTblJrnlLin::SetOrderChartValDate(std::string_view aChartAccount, TpDate aFromValDate, TpDate aToValDate) {
  SetOrderIndexKey("ChartValDate", aChartAccount);
  SetRangeFromToDate(aFromValDate, aToValDate);
}

void TTblJrnlLin::SetRangeFromToOnChart(std::string_view aChart) {
  std::string low, high;
  SetRangeFromToOnChart(aChart, low, high);
}

void TTblJrnlLin::SetRangeFromToOnChart(std::string_view aChart, std::string& vLowEdge, std::string& vHighEdge) {
  AccountRange("Chart", aChart, nullptr, vLowEdge, vHighEdge);
}

void TTblJrnlLin::SetRangeFromToOnChartCurr(std::string_view aChart, std::string_view aCurr) {
  std::string low, high;
  SetRangeFromToOnChartCurr(aChart, aCurr, low, high);
}

void TTblJrnlLin::SetRangeFromToOnChartCurr(std::string_view aChart, std::string_view aCurr, std::string& vLowEdge,
                                            std::string& vHighEdge) {
  const std::string currency(aCurr);
  AccountRange("ChartCurr", aChart, &currency, vLowEdge, vHighEdge);
}

void TTblJrnlLin::SetRangeFromToOnChartValDate(std::string_view aChart, std::string& vLowEdge,
                                               std::string& vHighEdge) {
  AccountRange("ChartValDate", aChart, nullptr, vLowEdge, vHighEdge);
}

void TTblJrnlLin::SetRangeFromToOnChartCurrValDate(std::string_view aChart, std::string& vLowEdge,
                                                   std::string& vHighEdge) {
  AccountRange("ChartCurValDate", aChart, nullptr, vLowEdge, vHighEdge);
}

// ==== Other orders ============================================================================

void TTblJrnlLin::SetOrderByValueDate() { SetOrderIndex("ByValueDate"); }

void TTblJrnlLin::SetOrderByCCenterLinkSerialID() { SetOrderIndex("CCenterLinkSerialID"); }

// ==== Services ================================================================================

bool TTblJrnlLin::IsChartUsedHere(std::string_view aChartAct, const CompanyContext& aCompany) {
  TableSystem* system = TableSystem::Current();
  if (system == nullptr) throw TpExceptionProgram("IsChartUsedHere: no table system");
  TpQuery query(*system);
  query.Add("select count(*) from " + TablePhysicalName(StaticClass(), &aCompany) +
            " where (CHARTACT = ?) and ((AUXILACT is null) or (AUXILACT = ''))");
  query.SetParams({db::DbValue(std::string(aChartAct))});
  query.Open();
  return query.AsInteger(0) > 0;
}

// ==== Companion tables ========================================================================

TTblJrnlLin& TTblJrnlLin::GetCloneJournalLine() {
  if (!FCloneJournalLine) FCloneJournalLine = CloneTable();
  return static_cast<TTblJrnlLin&>(*FCloneJournalLine);
}

TTblCostCenterJrl& TTblJrnlLin::GetCostCenterJrnl() {
  if (!FCostCenterJrnl) FCostCenterJrnl = CreateSameCompany<TTblCostCenterJrl>(*this);
  return *FCostCenterJrnl;
}

}  // namespace kelm

#include "accounting/chart_account_table.h"

#include <array>
#include <utility>
#include <vector>

#include "accounting/accounting_interface_table.h"
#include "accounting/chart_currency_table.h"
#include "accounting/chart_neighbours.h"
#include "app/core/access_rights_context.h"
#include "app/core/kelm_user_options.h"
#include "data/data_services.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"

namespace kelm {
namespace {

bool BeginsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

template <class Starts>
bool BeginsWithAny(std::string_view code, const Starts& starts) {
  for (std::string_view start : starts)
    if (BeginsWith(code, start)) return true;
  return false;
}

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

// ==== Declaration =============================================================================

void TTblChartAct::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "ChartAct";
  props.Description = "chart of accounts, headers";
  props.ObjNameSingular = "account";
  props.ObjNamePlural = "accounts";
  props.MainCodeSize = kCodeSize;
  props.Persistence = TblPrsPermanent;
  props.PartnerTableClass = &TTblChartCur::StaticClass();
  props.DefaultBrowsingForm = "TSelectorChart";
}

void TTblChartAct::DefineField(int fieldNo, const CompanyContext* company) {
  inherited::DefineField(fieldNo, company);
  switch (fieldNo) {
    case ALIASCODE: DefFldString("ALIASCODE", 20); break;
    case MAYXACT: DefFldBoolean("MAYXACT"); break;
    case MAYGROUP: DefFldBoolean("MAYGROUP"); break;
    case TYPDIFCHG: DefFldOptionTag("TYPDIFCHG", OptionTagSetOf<TChartDifChgMode>()); break;
    // The closing steps of the accounting interface ("00": no closing),
    // related only where the company keeps accounts.
    case ACTSTEP:
      DefFldStrRelated("ACTSTEP", TTblActInterface::StaticClass(), {}, TRelationOptions{roAllowEmptySlave},
                       rfReportFailure)
          .Relations[0]
          .OptionsNeeded = TUserOptionSet{HasAccounting};
      break;
    case ACTROLE: DefFldOptionTag("ACTROLE", OptionTagSetOf<TChartAcctRole>()); break;
    case USUALXACT: DefFldOptionTag("USUALXACT", OptionTagSetOf<TChartUsualXacted>()); break;
    case USUALBAL: DefFldOptionTag("USUALBAL", OptionTagSetOf<TChartUsualBalance>()); break;
    case DCHUSDOK: DefFldBoolean("DCHUSDOK"); break;
    case DCHLBPOK: DefFldBoolean("DCHLBPOK"); break;
    case IMPOSECCENTERUSAGE:
      DefFldBoolean("IMPOSECCENTERUSAGE", {}, [](TpCustomTable& t, int no, TpFieldValueScope scope) {
        if (scope == fvsRestructFieldAdd) t.FldWrBoolean(no, false);
      });
      break;
    case IMPOSECCENTERUSAGE_SAMEAS:
      DefFldBoolean("IMPOSECCENTERUSAGE_SAMEAS", {}, [](TpCustomTable& t, int no, TpFieldValueScope scope) {
        if (scope == fvsRestructFieldAdd) t.FldWrBoolean(no, !t.FldRdString(TREEFATHER).empty());
      });
      break;
    default:
      break;
  }
}

void TTblChartAct::DefineIndexes() {
  inherited::DefineIndexes();
  DefineIndexSecondary("MayTransact", "MAYXACT;CODE");
  DefineIndexSecondary("MayGroup", "MAYGROUP;CODE");
  DefineIndexSecondary("ClosStep", "ACTSTEP;CODE");
  DefineIndexSecondary("IsGroup", "MAYGROUP;MAYXACT;CODE");
  DefineIndexSecondary("Alias", "ALIASCODE;CODE");
  DefineIndexSecondary("Name", "NAME;CODE", TIndexOptions{ixCaseInsensitive});
  DefineIndexSecondary("NameTerminal", "TREEHASCHILD;NAME;CODE", TIndexOptions{ixCaseInsensitive});
}

void TTblChartAct::OrderJournalForActBalance(TpCustomTable& journalLines, TJournalRangeEdges& edges) {
  const std::string code = FldRdString(CODE);
  journalLines.SetOrderIndexKey("Chart", code);
  edges.low = {TpKey(code)};
  edges.high = {TpKey(code)};
}

// ==== Orders ==================================================================================

void TTblChartAct::SetOrderTransactable() { SetOrderIndexKeys("MayTransact", {TpKey::Boolean(true)}); }
void TTblChartAct::SetOrderGroupable() { SetOrderIndexKeys("MayGroup", {TpKey::Boolean(true)}); }
void TTblChartAct::SetOrderByclosingStep(std::string_view aStep) { SetOrderIndexKey("ClosStep", aStep); }
void TTblChartAct::SetOrderGroupingAct() {
  SetOrderIndexKeys("IsGroup", {TpKey::Boolean(true), TpKey::Boolean(false)});
}
void TTblChartAct::SetOrderByAlias() { SetOrderIndex("Alias"); }
void TTblChartAct::SetOrderByName() { SetOrderIndex("Name"); }
void TTblChartAct::SetOrderByName(bool aHasChild) { SetOrderIndexKeys("NameTerminal", {TpKey::Boolean(aHasChild)}); }

// ==== Finding accounts ========================================================================

bool TTblChartAct::LocateTransactable(std::string& aCode, std::string& aName) {
  const std::string typed = aCode;
  auto logMismatch = [&] {
    System().Services().LogRuntimeError(
        Format("Chart Account [%s] is inexistent in table [%s]", {typed, GetTableProps().BaseName}));
  };
  auto found = [&] {
    aCode = FldRdString(CODE);
    aName = GetActName();
    return true;
  };
  SetOrderPrimary();
  if (!HasRecords()) return false;
  // Forward from the nearest code (when one lies at or after the typed code).
  if (SeekNearest({TpKey(typed)})) {
    while (HasRecord()) {
      if (GetIsXactable()) {
        if (BeginsWith(FldRdString(CODE), typed)) return found();
        logMismatch();
        break;
      }
      Next();
      if (Eof()) break;
    }
  }
  // Backward from where the forward search stopped.
  while (HasRecord()) {
    if (GetIsXactable()) {
      if (BeginsWith(typed, FldRdString(CODE))) return found();
      logMismatch();
      break;
    }
    Prior();
    if (Bof()) break;
  }
  return false;
}

std::string TTblChartAct::CheckTransactable(std::string_view aCode, std::string& aName, const CompanyContext* company) {
  auto& chart = PublicTable(company);
  std::string code(aCode);
  return chart.LocateTransactable(code, aName) ? code : std::string();
}

std::string TTblChartAct::CheckTransactable(std::string_view aCode, const CompanyContext* company) {
  std::string name;
  return CheckTransactable(aCode, name, company);
}

std::string TTblChartAct::AliasToKELMCode(const CompanyContext* company, std::string_view aTypedCode) {
  if (aTypedCode.empty()) return {};
  auto& chart = PublicTable(company);
  chart.SetOrderPrimary();
  if (chart.SeekExact({TpKey(aTypedCode)})) return std::string(aTypedCode);
  chart.SetOrderIndexKey("Alias", aTypedCode);
  const std::string code = chart.HasRecords() ? chart.FldRdString(CODE) : std::string(aTypedCode);
  chart.SetOrderPrimary();
  return code;
}

std::string TTblChartAct::AliasCode(std::string_view aCode, const CompanyContext* company) {
  auto& chart = PublicTable(company);
  chart.SetOrderPrimary();
  if (aCode.empty() || !chart.SeekExact({TpKey(aCode)})) return std::string(aCode);
  const std::string alias = chart.FldRdString(ALIASCODE);
  return alias.empty() ? std::string(aCode) : alias;
}

bool TTblChartAct::GetImposeCCenterUsage() {
  auto& chart = PublicTable(GetCompany());
  chart.SetOrderPrimary();
  const std::string code = FldRdString(CODE);
  if (code.empty() || !chart.SeekExact({TpKey(code)})) return false;
  for (int steps = kCodeSize; steps > 0 && chart.FldRdBoolean(IMPOSECCENTERUSAGE_SAMEAS); --steps) {
    const std::string father = chart.FldRdString(TREEFATHER);
    if (father.empty() || !chart.SeekExact({TpKey(father)})) break;
  }
  return chart.FldRdBoolean(IMPOSECCENTERUSAGE);
}

// ==== Usage of a code =========================================================================

bool TTblChartAct::IsChartUsedInAuxil(std::string_view aCode) {
  return ChartNeighbours().IsChartUsedInAuxil(*GetCompany(), aCode);
}
bool TTblChartAct::IsChartUsedInBankDef(std::string_view aCode) {
  return ChartNeighbours().IsChartUsedInBankDef(*GetCompany(), aCode);
}
bool TTblChartAct::IsChartUsedInBankAct(std::string_view aCode) {
  return ChartNeighbours().IsChartUsedInBankAct(*GetCompany(), aCode);
}
bool TTblChartAct::IsChartUsedInActInterface(std::string_view aCode) {
  return ChartNeighbours().IsChartUsedInActInterface(*GetCompany(), aCode);
}

bool TTblChartAct::IsChartUsedInActInterfaceClosingSteps(std::string_view aCode, std::string& aStep) {
  aStep = ChartNeighbours().ClosingStepOfAccount(*GetCompany(), aCode);
  return !aStep.empty();
}

bool TTblChartAct::IsChartUsedInTables(std::string_view aCode) {
  if (IsChartUsedInActInterface(aCode) || IsChartUsedInBankDef(aCode) || IsChartUsedInBankAct(aCode)) return false;
  if (GetIsXacted()) return IsChartUsedInAuxil(aCode);
  return true;
}

void TTblChartAct::SetOnOffChartAccountMayGroupMayXact() {
  const std::string code = FldRdString(CODE);
  const bool mayGroup = IsChartUsedInTables(code);
  const bool mayXact = !IsChartUsedInAuxil(code);
  FldWrBoolean(MAYGROUP, mayGroup);
  FldWrBoolean(MAYXACT, mayXact);
}

// ==== Defaults by code ========================================================================

bool TTblChartAct::InLebanon() const { return RightsContext().UserFiscalRegion() == usrRegionLebanon; }

TChartAcctRole TTblChartAct::DefaultAccountingRoleFor(std::string_view aCode) {
  if (BeginsWithAny(aCode, std::array<std::string_view, 5>{"1", "2", "3", "4", "5"})) return arBalSheet;
  if (BeginsWithAny(aCode, std::array<std::string_view, 2>{"6", "7"})) return arProfLoss;
  return arExtraAccount;
}

TChartDifChgMode TTblChartAct::DefaultDiffOfExchangeHandlingFor(std::string_view aCode, TChartDifChgMode aDefault) {
  if (BeginsWithAny(aCode, std::array<std::string_view, 3>{"4", "5", "16"}) && !BeginsWith(aCode, "47")) return aDefault;
  return doeNoProcess;
}

std::string TTblChartAct::DefaultEndOfPeriodStepFor(std::string_view aCode) {
  static const std::vector<std::pair<std::vector<std::string_view>, const char*>> kSteps = {
      {{"69", "79"}, "07"},
      {{"68", "78"}, "06"},
      {{"665", "67", "765", "77"}, "05"},
      {{"65", "66", "75", "76"}, "04"},
      {{"63", "64", "74"}, "03"},
      {{"61", "62", "71", "72", "73"}, "02"},
      {{"60", "70"}, "01"},
  };
  for (const auto& [starts, step] : kSteps)
    if (BeginsWithAny(aCode, starts)) return step;
  return {};
}

TChartAcctRole TTblChartAct::DefaultAccountingRole() {
  return InLebanon() ? DefaultAccountingRoleFor(FldRdString(CODE)) : arExtraAccount;
}

TChartDifChgMode TTblChartAct::DefaultDiffOfExchangeHandling(TChartDifChgMode aDefault) {
  return InLebanon() ? DefaultDiffOfExchangeHandlingFor(FldRdString(CODE), aDefault) : doeNoProcess;
}

std::string TTblChartAct::DefaultEndOfPeriodProcess() {
  if (!InLebanon() || GetTreeHasChild()) return {};
  const std::string code = FldRdString(CODE);
  std::string step;
  if (IsChartUsedInActInterfaceClosingSteps(code, step)) {
    // The closing account of a step is closed by the next one, the last step's by none.
    if (step == ChartNeighbours().LastClosingStep(*GetCompany())) return {};
    return TwoDigits(std::stoi(step) + 1);
  }
  return DefaultEndOfPeriodStepFor(code);
}

// ==== Tree and life cycle =====================================================================

void TTblChartAct::AfterInsertPost() {
  inherited::AfterInsertPost();
  FldWrBoolean(MAYXACT, true);
  FldWrBoolean(MAYGROUP, true);
  SetTypDifChg(DefaultDiffOfExchangeHandling(doeBothXactsAndEoP));
  FldWrString(ACTSTEP, DefaultEndOfPeriodProcess());
  SetAcctRole(DefaultAccountingRole());
  if (State() != TableState::Browse) Post();
}

void TTblChartAct::SetTreeHasChild(bool value) {
  inherited::SetTreeHasChild(value);
  if (!value) return;
  FldWrBoolean(MAYXACT, false);
  FldWrBoolean(MAYGROUP, false);
  if (!FldRdString(ACTSTEP).empty()) FldWrString(ACTSTEP, "00");
}

bool TTblChartAct::MayHaveSubItems(std::string& reason) {
  reason.clear();
  if (!GetTreeHasChild()) {
    if (GetIsXacted()) {
      reason = XFormat("account already transacted");
      return false;
    }
    if (GetIsGrouped()) {
      reason = XFormat("in use as a grouping account");
      return false;
    }
  }
  return inherited::MayHaveSubItems(reason);
}

bool TTblChartAct::MayDeleteCurrentRecord(std::string& reason) {
  if (GetTreeHasChild()) {
    reason = XFormat("has children accounts");
    return false;
  }
  if (GetIsXacted()) {
    reason = XFormat("account already transacted");
    return false;
  }
  if (FldRdBoolean(MAYXACT)) return inherited::MayDeleteCurrentRecord(reason);
  reason = XFormat("in use as a grouping account");
  return false;
}

void TTblChartAct::PropertiesInheritanceCollect(int scope) {
  inherited::PropertiesInheritanceCollect(scope);
  if (scope != 3) return;
  FChartOptsSave.TypDifChg = GetTypDifChg();
  FChartOptsSave.ActStep = FldRdString(ACTSTEP);
  FChartOptsSave.ActRole = GetAcctRole();
  FChartOptsSave.UsualXact = GetUsualXact();
  FChartOptsSave.UsualBal = GetUsualBal();
  FChartOptsSave.Comments = FldRdMemo(COMMENTS);
}

void TTblChartAct::PropertiesInheritanceRestore(int scope) {
  inherited::PropertiesInheritanceRestore(scope);
  if (scope != 3) return;
  FldWrBoolean(MAYXACT, true);
  FldWrBoolean(MAYGROUP, true);
  SetTypDifChg(FChartOptsSave.TypDifChg);
  FldWrString(ACTSTEP, FChartOptsSave.ActStep);
  SetAcctRole(FChartOptsSave.ActRole);
  SetUsualXact(FChartOptsSave.UsualXact);
  SetUsualBal(FChartOptsSave.UsualBal);
  if (FldRdMemo(COMMENTS).empty()) FldWrMemo(COMMENTS, FChartOptsSave.Comments);
}

void TTblChartAct::CertifyRecordXacted(TpCustomTable& lines) {
  const std::string code = FldRdString(CODE);
  const bool extraStrong = System().Services().CertifySwitches().ExtraStrong;
  if (GetTreeHasChild()) {
    lines.CertifyError("father Chart-Account [%s] is transacted", {code}, csError);
    return;
  }
  if (!FldRdBoolean(MAYXACT)) {
    lines.CertifyError("transacted Chart-Account [%s] is not transactable", {code}, csError);
  } else if (FldRdBoolean(MAYGROUP)) {
    FldWrBoolean(MAYGROUP, false);
    Post();
    if (!extraStrong) lines.CertifyError("Chart-Account [%s] is transacted, [Grouping] now disabled", {code}, csCorrected);
  }
  const TPrtActBalance print = GetPrtActBalance();
  if (FldRdString(TREEFATHER).empty() && (print == pbAdminActBal || print == pbBothAct)) {
    SetPrtActBalance(pbActBal);
    Post();
    lines.CertifyError("print balance of father, while account [%s] is father (set to account itself)", {code},
                       csCorrected);
  }
}

void TTblChartAct::CertifyRecordGrouping(TpCustomTable& lines) {
  const std::string code = FldRdString(CODE);
  if (GetTreeHasChild()) {
    lines.CertifyError("father Chart-Account [%s] is used as grouping account", {code}, csError);
    return;
  }
  if (!FldRdBoolean(MAYGROUP)) {
    lines.CertifyError("Chart-Account [%s] used as grouping is not groupable", {code}, csError);
    return;
  }
  if (FldRdBoolean(MAYXACT)) {
    FldWrBoolean(MAYXACT, false);
    Post();
    if (!System().Services().CertifySwitches().ExtraStrong)
      lines.CertifyError("Chart-Account [%s] used as grouping, [Transacting] now disabled", {code}, csCorrected);
  }
}

bool TTblChartAct::CertifyRecord() {
  if (!inherited::CertifyRecord()) return false;
  const std::string code = FldRdString(CODE);
  for (char c : code)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')))
      CertifyError("invalid character [%s] exists within code [%s]", {std::string(1, c), code}, csError);
  const bool father = GetTreeHasChild();
  if (!father && System().Services().CertifySwitches().ExtraStrong) {
    FldWrBoolean(MAYXACT, true);
    FldWrBoolean(MAYGROUP, true);
    if (State() != TableState::Browse) Post();
  }
  if (father) {
    const std::string step = FldRdString(ACTSTEP);
    if (!step.empty() && step != "00" && CompanyHasOption(HasAccounting)) {
      FldWrString(ACTSTEP, "00");
      Post();
      CertifyError("invalid closing step to father account, set to default", csCorrected);
    }
    if (FldRdBoolean(MAYXACT)) {
      FldWrBoolean(MAYXACT, false);
      Post();
      CertifyError("father account marked as Transactable", csCorrected);
    }
    if (FldRdBoolean(MAYGROUP)) {
      FldWrBoolean(MAYGROUP, false);
      Post();
      CertifyError("father account marked as Groupable", csCorrected);
    }
  }
  return true;
}

}  // namespace kelm

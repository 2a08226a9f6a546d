#include "accounting/accounting_interface_table.h"

#include <array>
#include <functional>
#include <set>
#include <utility>

#include "accounting/chart_account_table.h"
#include "accounting/chart_neighbours.h"
#include "app/core/kelm_user_options.h"
#include "data/engine/connection.h"
#include "data/query.h"
#include "data/sql_text.h"
#include "data/table_system.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/program_exceptions.h"
#include "foundation/string_codes.h"

namespace kelm {
namespace {

struct DefaultRecord {
  std::string_view code, name, debit, credit;
};

constexpr DefaultRecord kRealizedDefault{"$R", "difference of exchange realized", "675", "775"};
constexpr DefaultRecord kUnrealizedDefault{"$U", "difference of exchange unrealized", "476", "475"};
constexpr std::array<DefaultRecord, 7> kDefaultSteps{{
    {"01", "Gross Trading Margin", "191", "191"},
    {"02", "Value Added", "192", "192"},
    {"03", "Gross Operating Surplus", "193", "193"},
    {"04", "Operating Result", "194", "194"},
    {"05", "Current Result Prior Taxation", "195", "195"},
    {"06", "Non-Operating Result", "196", "196"},
    {"07", "Period Result", "197", "197"},
}};
constexpr std::string_view kNoClosingName = "(no closing, balance carried-over)";

const DefaultRecord& DoEDefault(TDifExchgType kind) { return kind == doeRealized ? kRealizedDefault : kUnrealizedDefault; }

// The transactable account for a code; an empty code stays empty (the
// nearest-code search would otherwise take the chart's first account).
std::string Checked(std::string_view code, std::string& name, const CompanyContext* company) {
  name.clear();
  if (code.empty()) return {};
  return TTblChartAct::CheckTransactable(code, name, company);
}
std::string Checked(std::string_view code, const CompanyContext* company) {
  std::string name;
  return Checked(code, name, company);
}

std::string Column(std::string_view name) { return db::QuoteIdentifier(std::string(name)); }

// The chart's questions answered as they will stand once the interface
// record being written is stored; every other question goes on to the
// answer in force.
class InterfaceUsageAfterWrite final : public TChartNeighbours {
 public:
  InterfaceUsageAfterWrite(TChartNeighbours& outer, std::function<bool(std::string_view)> used)
      : outer_(outer), used_(std::move(used)) {}
  bool IsChartUsedInAuxil(const CompanyContext& company, std::string_view code) override {
    return outer_.IsChartUsedInAuxil(company, code);
  }
  bool IsChartUsedInBankDef(const CompanyContext& company, std::string_view code) override {
    return outer_.IsChartUsedInBankDef(company, code);
  }
  bool IsChartUsedInBankAct(const CompanyContext& company, std::string_view code) override {
    return outer_.IsChartUsedInBankAct(company, code);
  }
  bool IsChartUsedInActInterface(const CompanyContext&, std::string_view code) override { return used_(code); }
  std::string ClosingStepOfAccount(const CompanyContext& company, std::string_view code) override {
    return outer_.ClosingStepOfAccount(company, code);
  }
  std::string LastClosingStep(const CompanyContext& company) override { return outer_.LastClosingStep(company); }

 private:
  TChartNeighbours& outer_;
  std::function<bool(std::string_view)> used_;
};

// The company's interface table; null when the company has none.
TTblActInterface* CompanyInterface(const CompanyContext& company) {
  try {
    return &TTblActInterface::PublicTable(&company);
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

// ==== Declaration =============================================================================

void TTblActInterface::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "ActIntrf";
  props.Description = "accounting interface";
  props.ObjNameSingular = "interface element";
  props.ObjNamePlural = "interface elements";
  props.MainCodeSize = kCodeSize;
  props.OptionsNeeded = TUserOptionSet{HasAccounting, HasFixedAssets, HasInvoicing, HasGovBudgeting};
  props.Persistence = TblPrsPermanent;
}

void TTblActInterface::DefineField(int fieldNo, const CompanyContext*) {
  switch (fieldNo) {
    case CODE: DefFldString("CODE", kCodeSize); break;
    case NAME: DefFldString("NAME", 50, TFieldRoles{frMainDescription}); break;
    case DBACCOUNT: DefFldStrRelated("DBACCOUNT", TTblChartAct::StaticClass(), {}, {}, rfReportFailure); break;
    case CRACCOUNT: DefFldStrRelated("CRACCOUNT", TTblChartAct::StaticClass(), {}, {}, rfReportFailure); break;
    default: break;
  }
}

void TTblActInterface::NewTableInitialValues() {
  ResetDefaultDoE();
  ResetDefaultSteps();
}

// ==== Ranges ==================================================================================

void TTblActInterface::SetAllStepsRange() {
  SetOrderPrimary();
  SetOrderIndexRange({TpKey(kFirstStep)}, {TpKey(kLastPossibleStep)});
}
void TTblActInterface::SetWithNoStepsRange() {
  SetOrderPrimary();
  SetOrderIndexRange({TpKey(kNoClosing)}, {TpKey(kLastPossibleStep)});
}
void TTblActInterface::SetDoERange() {
  SetOrderPrimary();
  SetOrderIndexRange({TpKey(kRealized)}, {TpKey(kUnrealized)});
}

// ==== Bulk passes =============================================================================

// The work in one transaction; on a failure the table forgets its edits and
// the failure goes on. The table is back on its primary order either way.
template <class Work>
void TTblActInterface::InOneTransaction(Work&& work) {
  try {
    db::Transaction transaction(System().Connection());
    work();
    transaction.Commit();
  } catch (...) {
    if (State() != TableState::Browse) Cancel();
    Refresh();
    SetOrderPrimary();
    throw;
  }
  SetOrderPrimary();
}

namespace {
void DeleteAllInRange(TTblActInterface& table) {
  for (table.First(); table.HasRecord() && !table.Eof(); table.First()) table.Delete();
}
}  // namespace

// ==== Closing steps ===========================================================================

std::string TTblActInterface::LastClosingStep() { return LastClosingStepOf(*GetCompany()); }

bool TTblActInterface::AppendNewStep(std::string& reason) {
  reason.clear();
  std::string last(kNoClosing);
  Last();
  if (HasRecord()) {
    last = FldRdString(CODE);
    if (last == kRealized || last == kUnrealized) last = std::string(kNoClosing);
  }
  if (last == kLastPossibleStep) {
    reason = XFormat("could not add more accounting steps, last code is %s", {last});
    return false;
  }
  Insert();
  FldWrString(CODE, StrSmartInc(last, false));
  return true;
}

void TTblActInterface::ResetDefaultSteps() {
  const CompanyContext* company = GetCompany();
  InOneTransaction([&] {
    SetWithNoStepsRange();
    DeleteAllInRange(*this);
    SetAllStepsRange();
    for (const DefaultRecord& step : kDefaultSteps) {
      std::string reason;
      if (!AppendNewStep(reason)) throw TpExceptionRuntime(reason);
      FldWrString(NAME, step.name);
      FldWrString(DBACCOUNT, Checked(step.debit, company));
      FldWrString(CRACCOUNT, Checked(step.credit, company));
      Post();
    }
    Insert();
    FldWrString(CODE, kNoClosing);
    FldWrString(NAME, kNoClosingName);
    Post();
  });
}

// ==== Difference of exchange ==================================================================

void TTblActInterface::SetDoErecord(TDifExchgType kind, const TDBCRinterface& accounts) {
  const DefaultRecord& record = DoEDefault(kind);
  SetOrderPrimary();
  if (SeekExact({TpKey(record.code)})) {
    FDBaccount = FldRdString(DBACCOUNT);
    FCRaccount = FldRdString(CRACCOUNT);
  } else {
    Insert();
    FldWrString(CODE, record.code);
    FldWrString(NAME, record.name);
  }
  FldWrString(DBACCOUNT, Checked(accounts.DebitAccount, GetCompany()));
  FldWrString(CRACCOUNT, Checked(accounts.CreditAccount, GetCompany()));
  Post();
}

void TTblActInterface::ResetDefaultDoE() {
  InOneTransaction([&] {
    SetDoERange();
    DeleteAllInRange(*this);
    for (TDifExchgType kind : {doeRealized, doeUnrealized}) {
      const DefaultRecord& record = DoEDefault(kind);
      SetDoErecord(kind, TDBCRinterface{std::string(record.debit), {}, std::string(record.credit), {}});
    }
  });
}

void TTblActInterface::GetDoErecord(TDifExchgType kind, TDBCRinterface& accounts) {
  const std::string code(DoECode(kind));
  try {
    SetDoERange();
    for (int attempt = 0; !SeekExact({TpKey(code)}); ++attempt) {
      if (attempt == 3) throw ExceptionProgram("failed creating default accounting interface");
      ResetDefaultDoE();
      SetDoERange();
    }
    accounts.DebitAccount = Checked(FldRdString(DBACCOUNT), accounts.DebitName, GetCompany());
    accounts.CreditAccount = Checked(FldRdString(CRACCOUNT), accounts.CreditName, GetCompany());
  } catch (...) {
    SetOrderPrimary();
    throw;
  }
  SetOrderPrimary();
}

// ==== Usage of chart codes ====================================================================

bool TTblActInterface::UsedByOtherRecords(std::string_view chartCode, std::string_view ownCode) {
  if (chartCode.empty()) return false;
  TpQuery query(System(), "ActIntrfUsedByOthers");
  query.Add("select count(*) from " + SQLTableName() + " where (" + Column("DBACCOUNT") + " = ? or " +
            Column("CRACCOUNT") + " = ?) and " + Column("CODE") + " <> ?");
  query.SetParams({std::string(chartCode), std::string(chartCode), std::string(ownCode)});
  query.Open();
  return !query.Eof() && query.AsInteger(0) > 0;
}

bool TTblActInterface::IsChartUsedHere(std::string_view chartCode, const CompanyContext& company) {
  TTblActInterface* table = CompanyInterface(company);
  return table && table->UsedByOtherRecords(chartCode, {});
}

std::string TTblActInterface::ClosingStepOfAccount(std::string_view chartCode, const CompanyContext& company) {
  TTblActInterface* table = CompanyInterface(company);
  if (!table || chartCode.empty()) return {};
  TpQuery query(table->System(), "ActIntrfClosingStepOfAccount");
  query.Add("select " + Column("CODE") + " from " + table->SQLTableName() + " where " + Column("CODE") + " >= ? and " +
            Column("CODE") + " <= ? and (" + Column("DBACCOUNT") + " = ? or " + Column("CRACCOUNT") + " = ?) order by " +
            Column("CODE"));
  query.SetParams({std::string(kFirstStep), std::string(kLastPossibleStep), std::string(chartCode),
                   std::string(chartCode)});
  query.Open();
  return query.Eof() ? std::string() : query.AsString(0);
}

std::string TTblActInterface::LastClosingStepOf(const CompanyContext& company) {
  TTblActInterface* table = CompanyInterface(company);
  if (!table) return {};
  TpQuery query(table->System(), "ActIntrfLastClosingStep");
  query.Add("select " + Column("CODE") + " from " + table->SQLTableName() + " where " + Column("CODE") + " >= ? and " +
            Column("CODE") + " <= ? order by " + Column("CODE"));
  query.SetParams({std::string(kFirstStep), std::string(kLastPossibleStep)});
  std::string last;
  for (query.Open(); !query.Eof(); query.Next()) last = query.AsString(0);
  return last;
}

// ==== Keeping the chart flags right ===========================================================

void TTblActInterface::RederiveChartAccounts(const std::vector<std::string>& codes, std::string_view ownCode,
                                             std::string_view debit, std::string_view credit) {
  const std::string own(ownCode), db(debit), cr(credit);
  const auto usedHere = [&](std::string_view code) {
    return !code.empty() && (code == db || code == cr || UsedByOtherRecords(code, own));
  };
  InterfaceUsageAfterWrite usage(ChartNeighbours(), usedHere);
  ChartNeighboursGuard guard(usage);
  auto chart = CreateSameCompany<TTblChartAct>(*this);
  chart->SetOrderPrimary();
  std::set<std::string> done;
  for (const std::string& code : codes) {
    if (code.empty() || !done.insert(code).second) continue;
    // A father keeps both flags cleared whatever refers to it.
    if (!chart->SeekExact({TpKey(code)}) || chart->GetTreeHasChild()) continue;
    // An account the interface releases lost its grouping to the interface,
    // not to the journal: without this it would look transacted and stay
    // unable to group.
    if (!usedHere(code)) chart->FldWrBoolean(TTblChartAct::MAYGROUP, true);
    chart->SetOnOffChartAccountMayGroupMayXact();
    if (chart->State() != TableState::Browse) chart->Post();
  }
}

void TTblActInterface::RememberStoredAccounts(std::string_view code) {
  FDBaccount.clear();
  FCRaccount.clear();
  TpQuery query(System(), "ActIntrfStoredAccounts");
  query.Add("select " + Column("DBACCOUNT") + ", " + Column("CRACCOUNT") + " from " + SQLTableName() + " where " +
            Column("CODE") + " = ?");
  query.SetParams({std::string(code)});
  query.Open();
  if (query.Eof()) return;
  FDBaccount = query.AsString(0);
  FCRaccount = query.AsString(1);
}

void TTblActInterface::DoBeforePost() {
  inherited::DoBeforePost();
  // A new record's accounts are taken once it is written (AfterInsertPost).
  if (State() == TableState::Insert) return;
  const std::string code = FldRdString(CODE);
  RememberStoredAccounts(code);
  const std::string debit = FldRdString(DBACCOUNT);
  const std::string credit = FldRdString(CRACCOUNT);
  std::vector<std::string> codes;
  if (debit != FDBaccount) codes.insert(codes.end(), {debit, FDBaccount});
  if (credit != FCRaccount) codes.insert(codes.end(), {credit, FCRaccount});
  // Answered as the record will stand: a failing account leaves it unposted.
  RederiveChartAccounts(codes, code, debit, credit);
  FDBaccount = debit;
  FCRaccount = credit;
}

void TTblActInterface::AfterInsertPost() {
  inherited::AfterInsertPost();
  FDBaccount = FldRdString(DBACCOUNT);
  FCRaccount = FldRdString(CRACCOUNT);
  RederiveChartAccounts({FDBaccount, FCRaccount}, FldRdString(CODE), FDBaccount, FCRaccount);
}

void TTblActInterface::DoBeforeDelete() {
  inherited::DoBeforeDelete();
  FDeletedCode = FldRdString(CODE);
  FDBaccount = FldRdString(DBACCOUNT);
  FCRaccount = FldRdString(CRACCOUNT);
}

void TTblActInterface::DoAfterDelete() {
  inherited::DoAfterDelete();
  RederiveChartAccounts({FDBaccount, FCRaccount}, FDeletedCode, {}, {});
}

// ==== Certification ===========================================================================

bool TTblActInterface::CertifyRecord() {
  // The no-closing record has no accounts to check.
  if (FldRdString(CODE) == kNoClosing) return true;
  return inherited::CertifyRecord();
}

}  // namespace kelm

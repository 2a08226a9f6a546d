#include "accounting/chart_import.h"

#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "accounting/accounting_interface_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/chart_currency_table.h"
#include "accounting/currency_table.h"
#include "accounting/events_after_commit.h"
#include "accounting/kelm1_chart_files.h"
#include "app/core/company_settings.h"
#include "data/engine/connection.h"
#include "data/record_deletion.h"
#include "data/table_system.h"
#include "foundation/errors.h"
#include "foundation/multi_language.h"

namespace kelm {
namespace {

// The private instances the import writes through, opened before the
// transaction so that no table is created inside it.
struct ImportTables {
  ImportTables(TpTableOwner& owner, const CompanyContext& company)
      : chart(TpCustomTable::CreateCompany<TTblChartAct>(owner, company)),
        ledgers(TpCustomTable::CreateCompany<TTblChartCur>(owner, company)),
        steps(TpCustomTable::CreateCompany<TTblActInterface>(owner, company)),
        currencies(TpCustomTable::Create<TTblCurrency>(owner)) {
    for (TpCustomTable* table :
         std::initializer_list<TpCustomTable*>{chart.get(), ledgers.get(), steps.get(), currencies.get()})
      table->Open();
  }
  // After a rollback no instance may keep an edit or rows it read inside.
  void Forget() {
    for (TpCustomTable* table :
         std::initializer_list<TpCustomTable*>{chart.get(), ledgers.get(), steps.get(), currencies.get()}) {
      if (table->State() != TableState::Browse) table->Cancel();
      table->Refresh();
    }
  }
  std::unique_ptr<TTblChartAct> chart;
  std::unique_ptr<TTblChartCur> ledgers;
  std::unique_ptr<TTblActInterface> steps;
  std::unique_ptr<TTblCurrency> currencies;
};

bool SeekAccount(TTblChartAct& chart, const std::string& code) {
  chart.SetOrderPrimary();
  return chart.SeekExact({TpKey(code)});
}

// Mode 0: every account that may go is deleted, children before their
// fathers, with the ledgers of those that went (and ledgers without account).
// The accounts that stay are in use; their codes are answered.
std::set<std::string> EmptyChart(TTblChartAct& chart, TTblChartCur& ledgers) {
  std::vector<std::pair<std::string, bool>> codes;  // with whether it is a father
  chart.SetOrderPrimary();
  for (chart.First(); chart.HasRecord() && !chart.Eof(); chart.Next())
    codes.emplace_back(chart.FldRdString(TTblChartAct::CODE), chart.GetTreeHasChild());
  std::set<std::string> inUse;
  for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
    if (!SeekAccount(chart, code->first)) continue;
    // A father whose children all went is left with neither flag, which
    // refuses its deletion: its flags follow its own use again first.
    if (code->second && !chart.GetTreeHasChild()) {
      chart.SetOnOffChartAccountMayGroupMayXact();
      if (chart.State() != TableState::Browse) chart.Post();
    }
    TDeleteParams whyNot;
    if (!chart.DeleteRecordAndCleanupRelations(&whyNot)) inUse.insert(code->first);
  }
  std::vector<std::pair<std::string, std::string>> rows;
  ledgers.SetOrderPrimary();
  for (ledgers.First(); ledgers.HasRecord() && !ledgers.Eof(); ledgers.Next()) {
    std::string code = ledgers.FldRdString(TTblChartCur::CODE);
    if (!inUse.count(code)) rows.emplace_back(std::move(code), ledgers.FldRdString(TTblChartCur::CURRENCY));
  }
  for (const auto& [code, currency] : rows)
    if (ledgers.GetChartCur(code, currency, false)) ledgers.Delete();
  return inUse;
}

// "0" and the old step, when the company's interface has that step ("00", no
// closing, included); nothing for "X" (the old program's "leave it") and for
// anything the interface does not know.
std::optional<std::string> ValidImportedStep(const std::string& yearEnd, TTblActInterface& steps) {
  if (yearEnd.size() != 1 || yearEnd[0] < '0' || yearEnd[0] > '9') return std::nullopt;
  const std::string step = "0" + yearEnd;
  steps.SetOrderPrimary();
  if (!steps.SeekExact({TpKey(step)})) return std::nullopt;
  return step;
}

class ChartImportRun {
 public:
  ChartImportRun(ImportTables& tables, TChartImportMode mode) : t_(tables), mode_(mode) {}

  void EmptyFirst() { inUse_ = EmptyChart(*t_.chart, *t_.ledgers); }

  void Account(const TKelm1ChartRow& row) {
    TTblChartAct& chart = *t_.chart;
    if (!SeekAccount(chart, row.Code)) {
      Create(row);
    } else if (mode_ == cimReplaceExisting) {
      TDeleteParams whyNot;
      if (chart.DeleteRecordAndCleanupRelations(&whyNot))
        Create(row);
      else
        UpdateInPlace(row);
    } else if (mode_ == cimEmptyFirst && inUse_.erase(row.Code) > 0) {
      // An account the emptying had to keep takes the imported values, once.
      UpdateInPlace(row);
    }
  }

  void Ledger(const TKelm1LedgerRow& row) {
    if (!t_.currencies->FindCurrency(row.Currency))
      throw TpExceptionRuntime(XFormat("%s, record %d: the currency %s is unknown",
                                       {TKelm1ChartFiles::kLedgerFile, int64_t(row.RecNo), row.Currency}));
    if (!SeekAccount(*t_.chart, row.Code))
      throw TpExceptionRuntime(XFormat("%s, record %d: the account %s is not in the chart",
                                       {TKelm1ChartFiles::kLedgerFile, int64_t(row.RecNo), row.Code}));
    TTblChartCur& ledgers = *t_.ledgers;
    ledgers.GetChartCur(row.Code, row.Currency, true);
    ledgers.FldWrAmount(TTblChartCur::OPDBCUR, row.OpDbCur);
    ledgers.FldWrAmount(TTblChartCur::OPCRCUR, row.OpCrCur);
    ledgers.FldWrAmount(TTblChartCur::OPDBUSD, row.OpDbUsd);
    ledgers.FldWrAmount(TTblChartCur::OPCRUSD, row.OpCrUsd);
    ledgers.FldWrAmount(TTblChartCur::OPDBLBP, row.OpDbLbp);
    ledgers.FldWrAmount(TTblChartCur::OPCRLBP, row.OpCrLbp);
    if (ledgers.State() != TableState::Browse) ledgers.Post();
  }

 private:
  // Posting a new account gives it the new-account defaults (flags, mode,
  // step, role); the leaders wait for the end of the import.
  void Create(const TKelm1ChartRow& row) {
    TTblChartAct& chart = *t_.chart;
    // As in the chart's own window: an account transacted or grouping
    // already never becomes a father, which would hide its movements.
    std::string reason;
    if (!row.Father.empty() && SeekAccount(chart, row.Father) && !chart.MayHaveSubItems(reason))
      throw TpExceptionRuntime(
          XFormat("account %s cannot be placed under account %s: %s", {row.Code, row.Father, reason}));
    chart.Append();
    chart.FldWrString(TTblChartAct::CODE, row.Code);
    chart.FldWrString(TTblChartAct::TREEFATHER, row.Father);
    chart.SetActName(row.Name);
    chart.FldWrMemo(TTblChartAct::COMMENTS, row.Comments);
    chart.Post();
    SeekAccount(chart, row.Code);
    KeepValidImportedValues(row);
  }

  void UpdateInPlace(const TKelm1ChartRow& row) {
    TTblChartAct& chart = *t_.chart;
    SeekAccount(chart, row.Code);
    chart.SetActName(row.Name);
    chart.FldWrMemo(TTblChartAct::COMMENTS, row.Comments);
    KeepValidImportedValues(row);
  }

  void KeepValidImportedValues(const TKelm1ChartRow& row) {
    TTblChartAct& chart = *t_.chart;
    const std::optional<std::string> step = ValidImportedStep(row.YearEnd, *t_.steps);
    int mode = -1;
    chart.CheckOnOptionTagsValueWhileImport(row.TypDifChg, TTblChartAct::TYPDIFCHG, mode);
    // A father closes through its children: it keeps the step it has.
    if (step && !chart.GetTreeHasChild()) chart.FldWrString(TTblChartAct::ACTSTEP, *step);
    if (mode >= 0) chart.SetTypDifChg(static_cast<TChartDifChgMode>(mode));
    if (chart.State() != TableState::Browse) chart.Post();
  }

  ImportTables& t_;
  TChartImportMode mode_;
  std::set<std::string> inUse_;
};

// A failure while writing one row names the row.
template <class Work>
void ForRow(const char* file, uint32_t recNo, Work&& work) {
  try {
    work();
  } catch (const std::exception& e) {
    const std::string text = e.what();
    if (text.rfind(file, 0) == 0) throw;  // it names the row already
    throw TpExceptionRuntime(XFormat("%s, record %d: %s", {file, int64_t(recNo), text}));
  }
}

}  // namespace

TChartKelm1Import::TChartKelm1Import(TpTableOwner& owner, const CompanyContext& company)
    : owner_(owner), company_(company) {}

TChartKelm1Import::~TChartKelm1Import() = default;

int64_t TChartKelm1Import::PrepareForKELM1Import(const std::filesystem::path& oldFolder,
                                                 const std::filesystem::path& bufferFolder) {
  files_.reset();
  files_ = std::make_unique<TKelm1ChartFiles>(oldFolder, bufferFolder);
  return files_->RecordCount();
}

TChartImportOutcome TChartKelm1Import::ImportFromKelm1(TChartImportMode aMode, bool aBalancesAsOpening,
                                                       const TChartImportProgress& aProgress) {
  (void)aBalancesAsOpening;  // ledger totals always become opening totals
  if (!files_) throw TpExceptionProgram("ImportFromKelm1: the files were not prepared");
  // The copied files go whatever happens.
  const std::unique_ptr<TKelm1ChartFiles> files = std::move(files_);
  TChartImportOutcome outcome;
  std::unique_ptr<ImportTables> tables;
  try {
    const std::vector<TKelm1ChartRow> accounts = files->ChartRows();
    const std::vector<TKelm1LedgerRow> ledgers = files->LedgerRows();
    tables = std::make_unique<ImportTables>(owner_, company_);
    TpCompanySettings settings(company_, &owner_);
    (void)settings.GetIsAccountingRebuildNeeded();  // its table opens outside the transaction
    TTblChartAct& chart = *tables->chart;
    chart.SetRebuildLeaderDisable(true);
    ChartImportRun run(*tables, aMode);

    EventsAfterCommit events(chart.System());
    db::Transaction transaction(chart.System().Connection());
    if (aMode == cimEmptyFirst) run.EmptyFirst();
    int64_t count = 0;
    for (const TKelm1ChartRow& row : accounts) {
      ForRow(TKelm1ChartFiles::kChartFile, row.RecNo, [&] { run.Account(row); });
      if (aProgress && aProgress(++count)) {
        outcome.Stopped = true;
        break;
      }
    }
    if (!outcome.Stopped) {
      for (const TKelm1LedgerRow& row : ledgers)
        ForRow(TKelm1ChartFiles::kLedgerFile, row.RecNo, [&] { run.Ledger(row); });
      chart.SetRebuildLeaderDisable(false);
      chart.RebuildLeader(true);
      settings.SetIsAccountingRebuildNeeded(true);
      transaction.Commit();
      outcome.Imported = true;
      events.Committed();
    }
  } catch (const std::exception& e) {
    outcome.Error = e.what();
  }
  if (tables && !outcome.Imported) tables->Forget();
  return outcome;
}

}  // namespace kelm

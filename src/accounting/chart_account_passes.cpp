#include "accounting/chart_account_passes.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "accounting/chart_account_table.h"
#include "app/core/company_settings.h"
#include "data/data_services.h"
#include "data/engine/connection.h"
#include "data/table_system.h"
#include "foundation/errors.h"
#include "foundation/format.h"

namespace kelm {
namespace {

using Events = std::vector<std::string>;

void MarkAccountingRebuildNeeded(TpCustomTable& table) {
  TpCompanySettings(*table.GetCompany(), &table).SetIsAccountingRebuildNeeded(true);
}

// Runs the work in one transaction on the table's connection; on a failure
// the table forgets its edits and the failure goes on. The events the work
// gathered are written once it is committed.
template <class Work>
void InOneTransaction(TpCustomTable& table, Work&& work) {
  Events events;
  try {
    db::Transaction transaction(table.System().Connection());
    work(events);
    transaction.Commit();
  } catch (...) {
    if (table.State() != TableState::Browse) table.Cancel();
    table.Refresh();
    throw;
  }
  for (const std::string& text : events) table.System().Services().LogEvent("SCHART", kEventKindNormalWork, true, text);
}

std::unique_ptr<TTblChartAct> PrivateChart(TpTableOwner& owner, const CompanyContext& company) {
  return TpCustomTable::CreateCompany<TTblChartAct>(owner, company);
}

// The codes of the current range, read before the pass changes them.
std::vector<std::string> CodesInRange(TTblChartAct& chart) {
  std::vector<std::string> codes;
  for (chart.First(); chart.HasRecord() && !chart.Eof(); chart.Next()) codes.push_back(chart.FldRdString(TTblChartAct::CODE));
  return codes;
}

// A reset pass: the rebuild mark comes at the end, also after a failure.
template <class Work>
void ResetPass(TpTableOwner& owner, const CompanyContext& company, Work&& work) {
  auto chart = PrivateChart(owner, company);
  try {
    InOneTransaction(*chart, [&](Events& events) { work(*chart, events); });
  } catch (...) {
    MarkAccountingRebuildNeeded(*chart);
    throw;
  }
  MarkAccountingRebuildNeeded(*chart);
}

}  // namespace

std::string DiffOfExchangeChangeText(std::string_view aCode, int aOldMode, int aNewMode) {
  const TOptionTagSet& modes = OptionTagSetOf<TChartDifChgMode>();
  return Format("The difference of exchange status of account %s has changed from \"%s\" to \"%s\"",
                {aCode, modes.TextAt(aOldMode), modes.TextAt(aNewMode)});
}

bool TTblChartAct::HasAnyStoredTotal() {
  for (int field = OPDBUSD; field <= TXCRLBP; ++field)
    if (!FldRdAmount(field).isZero()) return true;
  return false;
}

void TTblChartAct::AssignNewClosingStepToAccounts(const std::vector<std::string>& aCodes, std::string_view aStep) {
  InOneTransaction(*this, [&](Events&) {
    bool rebuild = false;
    SetOrderPrimary();
    for (const std::string& code : aCodes) {
      if (!SeekExact({TpKey(code)}))
        throw TpExceptionRuntime(Format("%s [%s], not found", {GetTableProps().ObjNameSingular, code}));
      FldWrString(ACTSTEP, aStep);
      if (State() != TableState::Browse) Post();
      rebuild = rebuild || HasAnyStoredTotal();
    }
    if (rebuild) MarkAccountingRebuildNeeded(*this);
  });
}

void TTblChartAct::AssignNewDOEToAccounts(const std::vector<std::string>& aCodes, TChartDifChgMode aMode) {
  InOneTransaction(*this, [&](Events& events) {
    bool rebuild = false;
    SetOrderPrimary();
    for (const std::string& code : aCodes) {
      if (!SeekExact({TpKey(code)}))
        throw TpExceptionRuntime(Format("%s [%s], not found", {GetTableProps().ObjNameSingular, code}));
      const TChartDifChgMode before = GetTypDifChg();
      if (before != aMode) {
        SetTypDifChg(aMode);
        Post();
        events.push_back(DiffOfExchangeChangeText(code, before, aMode));
      }
      rebuild = rebuild || HasAnyStoredTotal();
    }
    if (rebuild) MarkAccountingRebuildNeeded(*this);
  });
}

void ChangeClosingStep(TpTableOwner& owner, const CompanyContext& company, std::string_view aOldStep,
                       std::string_view aNewStep) {
  auto chart = PrivateChart(owner, company);
  InOneTransaction(*chart, [&](Events&) {
    chart->SetOrderByclosingStep(aOldStep);
    for (const std::string& code : CodesInRange(*chart)) {
      chart->SetOrderPrimary();
      if (!chart->SeekExact({TpKey(code)})) continue;
      chart->FldWrString(TTblChartAct::ACTSTEP, aNewStep);
      if (chart->State() != TableState::Browse) chart->Post();
    }
  });
}

void ResetAllChartAccountClosingSteps(TpTableOwner& owner, const CompanyContext& company) {
  ResetPass(owner, company, [](TTblChartAct& chart, Events&) {
    chart.SetOrderPrimary();
    for (const std::string& code : CodesInRange(chart)) {
      chart.SetOrderPrimary();
      if (!chart.SeekExact({TpKey(code)})) continue;
      chart.FldWrString(TTblChartAct::ACTSTEP, chart.DefaultEndOfPeriodProcess());
      if (chart.State() != TableState::Browse) chart.Post();
    }
  });
}

void ResetAllChartAccountDiffOfExchange(TpTableOwner& owner, const CompanyContext& company) {
  ResetPass(owner, company, [](TTblChartAct& chart, Events& events) {
    chart.SetOrderSelection();
    const std::vector<std::string> codes = CodesInRange(chart);
    chart.SetOrderPrimary();
    for (const std::string& code : codes) {
      if (!chart.SeekExact({TpKey(code)})) continue;
      const TChartDifChgMode before = chart.GetTypDifChg();
      const TChartDifChgMode after = chart.DefaultDiffOfExchangeHandling(doeBothXactsAndEoP);
      if (before == after) continue;
      chart.SetTypDifChg(after);
      chart.Post();
      events.push_back(DiffOfExchangeChangeText(code, before, after));
    }
  });
}

}  // namespace kelm

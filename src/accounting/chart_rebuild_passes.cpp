// The passes of the accounting rebuild that recompute the chart's totals
// above the currency ledgers of terminal accounts, once the journal was
// posted again into those ledgers alone: ledgers into their accounts, then
// accounts and ledgers into their fathers. Each walks private instances one
// record at a time and leaves the committing to the rebuild; the public
// instance is refreshed afterwards, also after a failure.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "accounting/chart_account_table.h"
#include "accounting/chart_currency_table.h"

namespace kelm {
namespace {

using C = TTblCustomCur;
using A = TTblCustomAct;

// The account totals OPDBUSD to TXCRLBP, and the ledger totals OPDBCUR to TXCRLBP.
constexpr int kAccountTotals = A::TXCRLBP - A::OPDBUSD + 1;
constexpr int kLedgerTotals = C::TXCRLBP - C::OPDBCUR + 1;

template <class Work>
bool RefreshedAfter(TpCustomTable& table, Work&& work) {
  bool finished = false;
  try {
    finished = work();
  } catch (...) {
    table.Refresh();
    throw;
  }
  table.Refresh();
  return finished;
}

void AddTo(TpCustomTable& table, int field, TAmount amount) {
  if (!amount.isZero()) table.FldWrAmount(field, table.FldRdAmount(field) + amount);
}

void SaveRow(TpCustomTable& table) {
  if (table.State() != TableState::Browse) table.Post();
}

// Every account of the chart as (code, father), in code order: a child's
// code begins with its father's, so walking this backwards meets every
// child before its father.
std::vector<std::pair<std::string, std::string>> ChartTree(TpCustomTable& chart) {
  std::vector<std::pair<std::string, std::string>> tree;
  chart.SetOrderPrimary();
  for (chart.First(); chart.HasRecord() && !chart.Eof(); chart.Next()) {
    tree.emplace_back(chart.FldRdString(A::CODE), chart.FldRdString(A::TREEFATHER));
    if (chart.IsLastRecord()) break;
  }
  return tree;
}

template <class T>
std::unique_ptr<T> PrivateInstance(const TpTableClass& tableClass, TpCustomTable& owner) {
  return std::unique_ptr<T>(static_cast<T*>(TpCustomTable::CreateOfClass(tableClass, owner, owner.GetCompany()).release()));
}

}  // namespace

bool TTblChartAct::RebuildConsolidatedTerminalAccounts(const TRecordScanOdometerAbort& aOdometer) {
  return RefreshedAfter(*this, [&] {
    auto ledgers = PrivateInstance<TTblCustomCur>(*GetTableProps().PartnerTableClass, *this);
    auto accounts = PrivateInstance<TTblChartAct>(ClassType(), *this);
    accounts->SetOrderPrimary();
    ledgers->SetOrderPrimary();
    int64_t count = 0;
    for (ledgers->First(); ledgers->HasRecord() && !ledgers->Eof(); ledgers->Next()) {
      if (aOdometer && aOdometer(++count)) return false;
      if (accounts->SeekExact({TpKey(ledgers->FldRdString(C::CODE))})) {
        // A grouping account keeps both opening sides; any other nets them.
        const bool grouping = accounts->GetIsGrouped();
        for (auto [debit, credit, rowDebit, rowCredit] :
             {std::array<int, 4>{OPDBUSD, OPCRUSD, C::OPDBUSD, C::OPCRUSD},
              std::array<int, 4>{OPDBLBP, OPCRLBP, C::OPDBLBP, C::OPCRLBP}}) {
          AddTo(*accounts, debit, ledgers->FldRdAmount(rowDebit));
          AddTo(*accounts, credit, ledgers->FldRdAmount(rowCredit));
          if (!grouping) NetOpeningPair(*accounts, debit, credit);
        }
        AddTo(*accounts, TXDBUSD, ledgers->FldRdAmount(C::TXDBUSD));
        AddTo(*accounts, TXCRUSD, ledgers->FldRdAmount(C::TXCRUSD));
        AddTo(*accounts, TXDBLBP, ledgers->FldRdAmount(C::TXDBLBP));
        AddTo(*accounts, TXCRLBP, ledgers->FldRdAmount(C::TXCRLBP));
        SaveRow(*accounts);
      }
      if (ledgers->IsLastRecord()) break;
    }
    return true;
  });
}

bool TTblChartAct::RebuildFatherAccountsFirstPass(const TRecordScanOdometerAbort& aOdometer) {
  return RefreshedAfter(*this, [&] {
    auto chart = PrivateInstance<TTblChartAct>(ClassType(), *this);
    const auto tree = ChartTree(*chart);
    int64_t count = 0;
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
      if (aOdometer && aOdometer(++count)) return false;
      const auto& [code, father] = *it;
      if (father.empty() || !chart->SeekExact({TpKey(code)})) continue;
      std::array<TAmount, kAccountTotals> totals;
      for (int i = 0; i < kAccountTotals; ++i) totals[i] = chart->FldRdAmount(OPDBUSD + i);
      if (!chart->SeekExact({TpKey(father)})) continue;
      for (int i = 0; i < kAccountTotals; ++i) AddTo(*chart, OPDBUSD + i, totals[i]);
      SaveRow(*chart);
    }
    return true;
  });
}

bool TTblChartCur::RebuildFatherAccountsSecondPass(const TRecordScanOdometerAbort& aOdometer) {
  return RefreshedAfter(*this, [&] {
    auto chart = PrivateInstance<TTblCustomAct>(*GetTableProps().PartnerTableClass, *this);
    auto rows = PrivateInstance<TTblChartCur>(ClassType(), *this);
    auto fatherRows = PrivateInstance<TTblChartCur>(ClassType(), *this);
    const auto tree = ChartTree(*chart);
    struct Row {
      std::string currency;
      std::array<TAmount, kLedgerTotals> totals;
    };
    int64_t count = 0;
    // Account by account, children first: the rows a father gets here are
    // read when its own turn comes.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
      const auto& [code, father] = *it;
      std::vector<Row> ledgers;
      rows->SetOrderByCode(code);
      for (rows->First(); rows->HasRecord() && !rows->Eof(); rows->Next()) {
        Row& row = ledgers.emplace_back(Row{rows->FldRdString(CURRENCY), {}});
        for (int i = 0; i < kLedgerTotals; ++i) row.totals[i] = rows->FldRdAmount(OPDBCUR + i);
        if (rows->IsLastRecord()) break;
      }
      for (auto row = ledgers.rbegin(); row != ledgers.rend(); ++row) {
        if (aOdometer && aOdometer(++count)) return false;
        if (father.empty()) continue;
        fatherRows->GetChartCur(father, row->currency, true);
        for (int i = 0; i < kLedgerTotals; ++i) AddTo(*fatherRows, OPDBCUR + i, row->totals[i]);
        SaveRow(*fatherRows);
      }
    }
    return true;
  });
}

}  // namespace kelm

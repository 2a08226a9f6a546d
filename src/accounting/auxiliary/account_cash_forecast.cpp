// The cash forecast of an account: its balance now, plus the scheduled
// documents due by a date and the cheques valued before it, on every
// terminal account the account stands for.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/auxiliary/cash_forecast_neighbours.h"
#include "accounting/chart_account_table.h"
#include "accounting/currency_conversion.h"
#include "accounting/table_currency_rates.h"
#include "app/core/kelm_user_options.h"
#include "data/company_context.h"
#include "foundation/date_periods.h"

namespace kelm {
namespace {

// A terminal account and its kind (auxiliary or chart).
using TForecastAccount = std::pair<std::string, bool>;

// The terminal auxiliary accounts grouped under the chart account.
void AddGroupedAuxiliaries(TTblAuxilAct& auxiliaries, const std::string& chartCode,
                           std::vector<TForecastAccount>& out) {
  auxiliaries.SetOrderByChartAct(chartCode);
  if (auxiliaries.HasRecords(true))
    for (auxiliaries.First(); auxiliaries.HasRecord() && !auxiliaries.Eof(); auxiliaries.Next())
      out.emplace_back(auxiliaries.FldRdString(TTblAuxilAct::CODE), true);
  auxiliaries.SetOrderPrimary();
}

// The date after `date` in a repetition of `count` steps of `mode`.
TpDate NextScheduledDate(TSchedMode mode, int count, TpDate date) {
  switch (mode) {
    case smDays: return date + count;
    case smMonths: return DateSkipMonths(count, date);
    case smYears: return DateSkipMonths(12 * count, date);
    case smEOMonth: return LastDayOfMonth(DateSkipMonths(count, date));
    default: return SystemMaxDate();
  }
}

}  // namespace

TAmountPack TTblCustomAct::GetAccountForecast(TpDate aTillDate) {
  TAmountPack result = GetBalancesPack();
  result.inCUR = TAmount();
  result.Currency.clear();
  const CompanyContext& company = *GetCompany();
  const bool isAuxil = dynamic_cast<TTblAuxilAct*>(this) != nullptr;
  const std::string code = FldRdString(CODE);

  auto auxiliaries = CreateCompany<TTblAuxilAct>(System(), company);
  std::vector<TForecastAccount> accounts;
  if (GetTreeHasChild()) {
    // Every terminal account of the subtree, read on a second instance of its tree.
    std::unique_ptr<TTblCustomAct> tree;
    if (isAuxil)
      tree = CreateCompany<TTblAuxilAct>(System(), company);
    else
      tree = CreateCompany<TTblChartAct>(System(), company);
    tree->SetOrderPrimary();
    if (tree->SetRangeFromTo(code, false))
      for (tree->First(); tree->HasRecord() && !tree->Eof(); tree->Next()) {
        if (tree->GetTreeHasChild()) continue;
        const std::string terminal = tree->FldRdString(CODE);
        if (!isAuxil && tree->IsGroupingAccount())
          AddGroupedAuxiliaries(*auxiliaries, terminal, accounts);
        else
          accounts.emplace_back(terminal, isAuxil);
      }
  } else if (!isAuxil && IsGroupingAccount()) {
    AddGroupedAuxiliaries(*auxiliaries, code, accounts);
  } else {
    accounts.emplace_back(code, isAuxil);
  }

  TableCurrencyRates rates(System());
  const std::string base = rates.BaseCurrency();
  const std::string local = rates.LocalCurrency();
  const auto add = [&](std::string_view currency, TAmount amount) {
    result.inUSD += ConvAmount(rates, currency, base, 2, amount);
    result.inLBP += ConvAmount(rates, currency, local, 2, amount);
  };
  TCashForecastNeighbours& neighbours = CashForecastNeighbours();
  const bool hasScheduler = company.HasOption(HasScheduler);
  const std::vector<TForecastCheque> cheques = neighbours.Cheques(company);
  for (const auto& [account, kind] : accounts) {
    if (hasScheduler)
      for (const TScheduledLine& line : neighbours.ScheduledLines(company, kind, account)) {
        if (line.IsPosted || line.DueDate > aTillDate) continue;
        add(line.Currency, line.AmountCur);
        // A count of 0 or less would repeat on the same date for ever: once.
        if (line.EveryMode == smOnce || line.EveryCount <= 0) continue;
        for (TpDate date = NextScheduledDate(line.EveryMode, line.EveryCount, line.DueDate);
             date <= aTillDate && date > line.DueDate;
             date = NextScheduledDate(line.EveryMode, line.EveryCount, date))
          add(line.Currency, line.AmountCur);
      }
    for (const TForecastCheque& cheque : cheques) {
      if (!(cheque.ValueDate < aTillDate)) continue;
      const bool cashed = !cheque.CashedFrom.empty();
      if (!cheque.FromBank.empty())
        if (const auto bank = neighbours.BankDefinition(company, cheque.FromBank);
            bank && bank->IsAuxil == kind && bank->Account == account)
          add(cheque.Currency, cashed ? cheque.Amount : -cheque.Amount);
      if (!cheque.TargetBank.empty())
        if (const auto bank = neighbours.BankAccount(company, cheque.TargetBank);
            bank && bank->IsAuxil == kind && bank->Account == account)
          add(cheque.Currency, cashed ? -cheque.Amount : cheque.Amount);
    }
  }
  return result;
}

}  // namespace kelm

#include "accounting/masters/salesman_entry_rules.h"

#include "foundation/date_text.h"
#include "foundation/multi_language.h"

namespace kelm {

namespace {

constexpr int kLastStep = 4;
// The bound of the last active step: no next step limits it.
constexpr int kNoNextBound = 9999;

}  // namespace

std::string PenaltyDelayProblem(const TPenaltyScale& scale, int step, int value) {
  const int previous = step == 0 ? -1 : scale.delays[step - 1];
  const bool nextIsReal = step < kLastStep && scale.delays[step + 1] > 0;
  const int next = nextIsReal ? scale.delays[step + 1] : kNoNextBound;
  if (value != 0 && value <= previous) return XFormat("value should be greater than %n", {double(previous)});
  if (value == 0 && value <= previous && nextIsReal)
    return XFormat("value should be between %n and %n", {double(previous), double(next)});
  if (value >= next) return XFormat("value should be less than %n", {double(next)});
  if (value == 0 && nextIsReal) return XFormat("zero value not allowed");
  return {};
}

std::string PenaltyRateProblem(const TPenaltyScale& scale, int step, TAmount value) {
  const TAmount previous = step == 0 ? TAmount::FromUnits(-1) : scale.rates[step - 1];
  const bool nextIsReal = step < kLastStep && scale.rates[step + 1] > TAmount();
  const TAmount next = nextIsReal ? scale.rates[step + 1] : TAmount::FromUnits(kNoNextBound);
  // Every rule is checked; the last one broken is the one told.
  std::string problem;
  if (!value.isZero() && value <= previous) problem = XFormat("value should be greater than %n", {previous});
  if (value.isZero() && value <= previous && nextIsReal)
    problem = XFormat("value should be between %n and %n", {previous, next});
  if (value >= next) problem = XFormat("value should be less than %n", {next});
  if (value.isZero() && scale.delays[step] > 0) problem = XFormat("zero value not allowed");
  return problem;
}

void AfterPenaltyDelayChange(TPenaltyScale& scale, int step, int value) {
  scale.delays[step] = value;
  if (value != 0) return;
  if (step == kLastStep || scale.delays[step + 1] == 0) scale.rates[step] = TAmount();
}

std::string CommissionPlausibilityWarning(TSalesmanCommMethod method, TAmount rate) {
  if (method == cmPerItemOrDept && rate < TAmount::FromUnits(40))
    return XFormat("commission granted to salesman seems low");
  if ((method == cmInvoiceTotal || method == cmInvoiceTotalMinPrice) && rate > TAmount::FromUnits(30))
    return XFormat("commission granted to salesman seems excessive");
  return {};
}

TpDate ProposedDiscontinuationDate(TpDate lastTransaction, TpDate workingDate) {
  return lastTransaction > 0 ? lastTransaction + 1 : workingDate;
}

std::string DiscontinuationDateProblem(TpDate date, TpDate lastTransaction) {
  if (lastTransaction <= 0 || date <= 0 || date >= lastTransaction) return {};
  return XFormat("date should be greater than or equal to the last transaction date [%s] involving the current salesman",
                 {Date2Short(lastTransaction)});
}

}  // namespace kelm

#pragma once
// What the salesmen window accepts as the operator types: the penalty scale
// (delays and rates that rise from step to step, a middle step that cannot
// be emptied), the plausibility of a commission rate for its method, and the
// discontinuation date, never before the salesman's last transaction. Each
// check answers the message shown to the operator, empty when the value is
// accepted; nothing here writes.
#include <array>
#include <string>

#include "accounting/masters/salesman_code_sets.h"
#include "foundation/amount.h"
#include "foundation/date_value.h"

namespace kelm {

// The five steps of a salesman's penalty scale as the window holds them.
struct TPenaltyScale {
  std::array<int, 5> delays{};
  std::array<TAmount, 5> rates{};
};

// The refusal of `value` as the delay of step `step` (0 to 4), or empty.
std::string PenaltyDelayProblem(const TPenaltyScale& scale, int step, int value);
// The refusal of `value` as the rate of step `step` (0 to 4), or empty.
std::string PenaltyRateProblem(const TPenaltyScale& scale, int step, TAmount value);
// The delay of `step` became `value`: the rates that no longer apply are
// set to 0 (a step emptied while the next one is empty, or the last step).
void AfterPenaltyDelayChange(TPenaltyScale& scale, int step, int value);

// A warning that the rate looks too low or too high for the method, or empty.
std::string CommissionPlausibilityWarning(TSalesmanCommMethod method, TAmount rate);

// The date proposed when the salesman is discontinued: the day after his
// last transaction, or the working date when he has none (`lastTransaction` 0).
TpDate ProposedDiscontinuationDate(TpDate lastTransaction, TpDate workingDate);
// The refusal of a discontinuation date before the last transaction, or empty.
std::string DiscontinuationDateProblem(TpDate date, TpDate lastTransaction);

}  // namespace kelm

#pragma once
// Passes over the whole chart of a company: a closing step renamed, every
// closing step or every difference-of-exchange mode put back to its default
// by code. Each pass is one transaction on a private chart instance: a
// failure leaves the chart as it was. The events ("SCHART", one per changed
// mode) are written once the pass is committed; the reset passes mark the
// company as needing an accounting rebuild at the end, also after a failure.
#include <string>
#include <string_view>

namespace kelm {

class CompanyContext;
class TpTableOwner;

// Every account of the old step takes the new one.
void ChangeClosingStep(TpTableOwner& owner, const CompanyContext& company, std::string_view aOldStep,
                       std::string_view aNewStep);
void ResetAllChartAccountClosingSteps(TpTableOwner& owner, const CompanyContext& company);
// The accounts of the selection order (those without children).
void ResetAllChartAccountDiffOfExchange(TpTableOwner& owner, const CompanyContext& company);

// "The difference of exchange status of account %s has changed from "%s" to "%s"".
std::string DiffOfExchangeChangeText(std::string_view aCode, int aOldMode, int aNewMode);

}  // namespace kelm

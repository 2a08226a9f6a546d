#pragma once
// The accounting interface's answer to the chart's questions about it:
// whether a record uses a chart code, which closing step closes into an
// account, and the last closing step. The auxiliary accounts and the banks
// are not built yet: their questions keep the neutral answer "not used".
// The program installs this answer at start-up.
#include "accounting/chart_neighbours.h"

namespace kelm {

class InterfaceChartNeighbours : public TChartNeighbours {
 public:
  bool IsChartUsedInActInterface(const CompanyContext& company, std::string_view code) override;
  std::string ClosingStepOfAccount(const CompanyContext& company, std::string_view code) override;
  std::string LastClosingStep(const CompanyContext& company) override;
};

}  // namespace kelm

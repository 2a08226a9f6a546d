#include "accounting/interface_chart_neighbours.h"

#include "accounting/accounting_interface_table.h"

namespace kelm {

bool InterfaceChartNeighbours::IsChartUsedInActInterface(const CompanyContext& company, std::string_view code) {
  return TTblActInterface::IsChartUsedHere(code, company);
}

std::string InterfaceChartNeighbours::ClosingStepOfAccount(const CompanyContext& company, std::string_view code) {
  return TTblActInterface::ClosingStepOfAccount(code, company);
}

std::string InterfaceChartNeighbours::LastClosingStep(const CompanyContext& company) {
  return TTblActInterface::LastClosingStepOf(company);
}

}  // namespace kelm

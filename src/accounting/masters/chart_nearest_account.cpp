#include "accounting/masters/chart_nearest_account.h"

#include "accounting/chart_account_table.h"

namespace kelm {

std::string FirstTerminalChartCodeUnder(TTblChartAct& chart, std::string_view number) {
  if (number.empty()) return {};
  chart.SetOrderPrimary();
  if (!chart.HasRecords()) return {};
  chart.SeekNearest({TpKey(number)});
  for (; chart.HasRecord() && !chart.Eof(); chart.Next()) {
    const std::string code = chart.FldRdString(TTblChartAct::CODE);
    if (code.compare(0, number.size(), number) != 0) {
      if (code > number) break;  // past every code that begins with the number
      continue;
    }
    if (chart.GetIsXactable()) return code;
  }
  return {};
}

}  // namespace kelm

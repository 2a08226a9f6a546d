#pragma once
// The default account that masters propose for a chart number such as "442"
// or "6011": the first terminal chart account, in code order, at or after
// the number whose code begins with it; empty when there is none. A plain
// nearest seek would land on an unrelated account (a 7xx account for 6314).
#include <string>
#include <string_view>

namespace kelm {

class TTblChartAct;

// Moves `chart` (any instance of the company's chart).
std::string FirstTerminalChartCodeUnder(TTblChartAct& chart, std::string_view number);

}  // namespace kelm

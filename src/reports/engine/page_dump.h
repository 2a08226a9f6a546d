#pragma once
// A readable listing of generated pages, one command a line, for tests and
// for looking at what a report made: positions in thousandths of a
// millimetre, texts as they print.
#include <string>
#include <vector>

#include "reports/engine/display_list.h"

namespace kelm::reports {

struct DumpOptions {
  bool runs = false;  // also each text's laid-out runs
};

std::string DumpPage(const ReportPage& page, const DumpOptions& options = {});
std::string DumpPages(const std::vector<ReportPage>& pages, const DumpOptions& options = {});

}  // namespace kelm::reports

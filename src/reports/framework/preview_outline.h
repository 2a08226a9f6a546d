#pragma once
// The outline a report may give its preview: one entry per group heading,
// indented by its level, leading to the page where the group starts.
#include <string>
#include <vector>

namespace kelm::reports {

struct PreviewOutlineEntry {
  int level = 0;  // 0 for the outermost groups
  std::string text;
  int page = 1;   // 1-based
};

using PreviewOutline = std::vector<PreviewOutlineEntry>;

}  // namespace kelm::reports

#pragma once
// Text search over the pages of a preview: every place where a text item
// holds the searched text, in page and drawing order, with the box to mark
// (the laid-out run that holds it, else the item's frame).
#include <string>
#include <vector>

#include "reports/engine/display_list.h"

namespace kelm::reports {

struct PreviewSearchHit {
  int pageIndex = 0;     // 0-based, in the preview's pages
  int commandIndex = 0;  // the text item on its page
  ReportRect box;
  friend bool operator==(const PreviewSearchHit&, const PreviewSearchHit&) = default;
};

// Nothing for an empty text. Case is ignored unless `matchCase`.
std::vector<PreviewSearchHit> FindInPages(const std::vector<ReportPage>& pages, const std::string& text,
                                          bool matchCase);
// The places on one page, appended to `hits` under its index.
void FindInPage(const ReportPage& page, int pageIndex, const std::string& text, bool matchCase,
                std::vector<PreviewSearchHit>& hits);

}  // namespace kelm::reports

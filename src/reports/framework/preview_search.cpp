#include "reports/framework/preview_search.h"

#include <QString>
#include <variant>

#include "ui/qt_text.h"

namespace kelm::reports {

namespace {

// The box of a run: from its baseline up by the font's ascent, down by its descent.
ReportRect RunBox(const TextRun& run) {
  const auto em = static_cast<Micrometres>(run.font.pointSize * 25400.0 / 72.0);
  return {run.origin.x, run.origin.y - em * 9 / 10, run.width, em * 12 / 10};
}

}  // namespace

void FindInPage(const ReportPage& page, int pageIndex, const std::string& text, bool matchCase,
                std::vector<PreviewSearchHit>& hits) {
  const QString wanted = ToQString(text);
  if (wanted.trimmed().isEmpty()) return;
  const Qt::CaseSensitivity sensitivity = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
  for (int c = 0; c < static_cast<int>(page.commands.size()); ++c) {
    const auto* item = std::get_if<TextCommand>(&page.commands[static_cast<size_t>(c)]);
    if (!item) continue;
    bool inRun = false;
    for (const TextRun& run : item->runs)
      if (ToQString(run.text).contains(wanted, sensitivity)) {
        hits.push_back({pageIndex, c, RunBox(run)});
        inRun = true;
      }
    // Found across the item's lines or runs: the whole item is marked.
    if (!inRun && ToQString(item->text).contains(wanted, sensitivity)) hits.push_back({pageIndex, c, item->frame});
  }
}

std::vector<PreviewSearchHit> FindInPages(const std::vector<ReportPage>& pages, const std::string& text,
                                          bool matchCase) {
  std::vector<PreviewSearchHit> hits;
  for (int p = 0; p < static_cast<int>(pages.size()); ++p)
    FindInPage(pages[static_cast<size_t>(p)], p, text, matchCase, hits);
  return hits;
}

}  // namespace kelm::reports

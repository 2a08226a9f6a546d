#include "reports/framework/preview_search.h"

#include <gtest/gtest.h>

#include "preview_test_pages.h"

namespace kelm::reports {
namespace {

std::vector<std::pair<int, int>> Places(const std::vector<PreviewSearchHit>& hits) {
  std::vector<std::pair<int, int>> out;
  for (const PreviewSearchHit& h : hits) out.emplace_back(h.pageIndex, h.commandIndex);
  return out;
}

TEST(PreviewSearch, FindsTextItemsInPageAndDrawingOrder) {
  const std::vector<ReportPage> pages = {
      test::LedgerPage(1, "Ledger", {"Cash sales", "Bank charges"}),
      test::LedgerPage(2, "Ledger", {"CASH refund"}),
      test::LedgerPage(3, "\u062F\u0641\u062A\u0631", {"\u0646\u0642\u062F\u064A\u0629 \u0627\u0644\u0635\u0646\u062F\u0648\u0642"}, true),
  };
  using Places_ = std::vector<std::pair<int, int>>;
  const struct {
    const char* text;
    bool matchCase;
    Places_ expected;
  } cases[] = {
      {"cash", false, {{0, 1}, {1, 1}}},
      {"Cash", true, {{0, 1}}},
      {"ledger", false, {{0, 0}, {1, 0}}},
      {"\u0627\u0644\u0635\u0646\u062F\u0648\u0642", false, {{2, 1}}},
      {"nowhere", false, {}},
      {"", false, {}},
      {"  ", false, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Places(FindInPages(pages, c.text, c.matchCase)), c.expected) << c.text;
}

TEST(PreviewSearch, MarksTheRunHoldingTheTextElseTheWholeItem) {
  ReportPage page;
  TextCommand item = test::OneLineText("Opening balance", 20000, 40000, 100000);
  TextRun second = item.runs[0];
  second.text = "carried forward";
  second.origin.y += 5000;
  item.text = "Opening balance\ncarried forward";
  item.frame.height = 12000;
  item.runs.push_back(second);
  page.commands.push_back(item);
  const std::vector<ReportPage> pages = {page};

  const std::vector<PreviewSearchHit> inRun = FindInPages(pages, "carried", false);
  ASSERT_EQ(inRun.size(), 1u);
  EXPECT_EQ(inRun[0].box.left, second.origin.x);
  EXPECT_EQ(inRun[0].box.width, second.width);
  EXPECT_LT(inRun[0].box.top, second.origin.y);
  EXPECT_GT(inRun[0].box.Bottom(), second.origin.y);

  // Across the two lines: the item's frame.
  const std::vector<PreviewSearchHit> across = FindInPages(pages, "balance\ncarried", false);
  ASSERT_EQ(across.size(), 1u);
  EXPECT_EQ(across[0].box, item.frame);
}

}  // namespace
}  // namespace kelm::reports

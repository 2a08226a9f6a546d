#include <gtest/gtest.h>

#include <algorithm>

#include "reports/engine/data_pipeline.h"
#include "reports/engine/graphic_items.h"
#include "reports/engine/page_dump.h"
#include "reports/engine/region.h"
#include "reports/engine/report.h"
#include "reports/engine/report_generator.h"
#include "reports/engine/sub_report.h"
#include "reports/engine/text_items.h"
#include "page_collector.h"

namespace kelm::reports {
namespace {

using test::PageCollector;

constexpr Micrometres kRow = 5000;

template <class T>
T* Place(Band& band, Micrometres left, Micrometres top, Micrometres width, Micrometres height) {
  T* item = band.Create<T>();
  item->left = left;
  item->top = top;
  item->width = width;
  item->height = height;
  return item;
}

Label* AddLabel(Band& band, const std::string& caption, Micrometres left, Micrometres top,
                Micrometres width = 40000) {
  Label* label = Place<Label>(band, left, top, width, kRow);
  label->caption = caption;
  return label;
}

DataText* AddField(Band& band, const std::string& field, Micrometres left, Micrometres width = 40000) {
  DataText* text = Place<DataText>(band, left, 0, width, kRow);
  text->dataField = field;
  return text;
}

// Rows of a small ledger: account, document, text, amount.
void FillLedger(MemoryPipeline& rows, int accounts, int documents, int lines) {
  rows.SetFields({"account", "document", "text", "amount"});
  for (int a = 1; a <= accounts; ++a) {
    for (int d = 1; d <= documents; ++d) {
      for (int l = 1; l <= lines; ++l) {
        rows.AddRow({std::string("A") + std::to_string(a), std::string("D") + std::to_string(d),
                     "line " + std::to_string(l), std::int64_t{a * 100 + d * 10 + l}});
      }
    }
  }
}

// A report with a title, a page header and footer, two group levels
// (account, document) with totals, a detail band and a summary.
struct LedgerReport {
  MemoryPipeline rows;
  Report report;
  Group* accounts = nullptr;
  Group* documents = nullptr;
  DataCalc* documentTotal = nullptr;
  DataCalc* accountTotal = nullptr;
  DataCalc* grandTotal = nullptr;
  Variable* runningBalance = nullptr;

  explicit LedgerReport(int accountCount = 2, int documentCount = 2, int lineCount = 2) {
    FillLedger(rows, accountCount, documentCount, lineCount);
    report.pipeline = &rows;
    report.printMoment = std::make_pair(std::string("17/12/2026"), std::string("16:30"));
    report.documentName = "ledger";
    Band& title = report.AddBand(BandKind::Title);
    title.height = 10000;
    AddLabel(title, "General ledger", 0, 0, 100000);
    Band& header = report.AddBand(BandKind::Header);
    header.height = kRow;
    AddLabel(header, "Account", 0, 0);
    Band& footer = report.AddBand(BandKind::Footer);
    footer.height = kRow;
    auto* pages = Place<SystemVariable>(footer, 150000, 0, 40000, kRow);
    pages->SetVariable(SystemVariableKind::PageSet);
    pages->format = "page %d / %d";
    pages->alignment = TextAlign::Right;

    accounts = &report.AddGroup();
    accounts->breakField = "account";
    accounts->Header().height = kRow;
    AddField(accounts->Header(), "account", 0);
    accounts->Footer().height = kRow;
    accountTotal = Place<DataCalc>(accounts->Footer(), 150000, 0, 40000, kRow);
    accountTotal->dataField = "amount";
    accountTotal->resetGroup = accounts;
    accountTotal->alignment = TextAlign::Right;

    documents = &report.AddGroup();
    documents->breakField = "document";
    documents->Header().height = kRow;
    AddField(documents->Header(), "document", 10000);
    documents->Footer().height = kRow;
    documentTotal = Place<DataCalc>(documents->Footer(), 150000, 0, 40000, kRow);
    documentTotal->dataField = "amount";
    documentTotal->resetGroup = documents;
    documentTotal->alignment = TextAlign::Right;

    Band& detail = report.AddBand(BandKind::Detail);
    detail.height = kRow;
    AddField(detail, "text", 20000);
    DataText* amount = AddField(detail, "amount", 110000);
    amount->alignment = TextAlign::Right;
    runningBalance = Place<Variable>(detail, 150000, 0, 40000, kRow);
    runningBalance->initialValue = std::int64_t{0};
    runningBalance->resetMoment = ResetMoment::GroupStart;
    runningBalance->resetGroup = accounts;
    runningBalance->alignment = TextAlign::Right;
    runningBalance->onCalc = [this](Variable&, ReportValue& value) {
      value = std::int64_t{std::get<std::int64_t>(value) + std::get<std::int64_t>(rows.Value("amount"))};
    };

    Band& summary = report.AddBand(BandKind::Summary);
    summary.height = kRow;
    AddLabel(summary, "Total", 0, 0);
    grandTotal = Place<DataCalc>(summary, 150000, 0, 40000, kRow);
    grandTotal->dataField = "amount";
    grandTotal->alignment = TextAlign::Right;
  }

  std::vector<ReportPage> Run() {
    PageCollector device;
    std::string error;
    EXPECT_TRUE(report.Generate(device, error)) << error;
    EXPECT_TRUE(device.finished);
    return device.pages;
  }
};

// The texts of a page in drawing order.
std::vector<std::string> Texts(const ReportPage& page) {
  std::vector<std::string> texts;
  for (const DrawCommand& command : page.commands) {
    if (const auto* text = std::get_if<TextCommand>(&command)) texts.push_back(text->text);
  }
  return texts;
}

TEST(ReportGeneration, TitleTwoGroupLevelsDetailAndSummaryOnOnePage) {
  LedgerReport ledger;
  const std::vector<ReportPage> pages = ledger.Run();
  ASSERT_EQ(pages.size(), 1u);
  // Positions: margins of 10 mm; header, title (10 mm), then 5 mm rows.
  EXPECT_EQ(DumpPages(pages),
            "page 1 (210000x297000)\n"
            "  text 10000,10000 40000x5000 left \"Account\"\n"
            "  text 10000,15000 100000x5000 left \"General ledger\"\n"
            "  text 10000,25000 40000x5000 left \"A1\"\n"
            "  text 20000,30000 40000x5000 left \"D1\"\n"
            "  text 30000,35000 40000x5000 left \"line 1\"\n"
            "  text 120000,35000 40000x5000 right number=111 \"111\"\n"
            "  text 160000,35000 40000x5000 right number=111 \"111\"\n"
            "  text 30000,40000 40000x5000 left \"line 2\"\n"
            "  text 120000,40000 40000x5000 right number=112 \"112\"\n"
            "  text 160000,40000 40000x5000 right number=223 \"223\"\n"
            "  text 160000,45000 40000x5000 right number=223.00 \"223.00\"\n"
            "  text 20000,50000 40000x5000 left \"D2\"\n"
            "  text 30000,55000 40000x5000 left \"line 1\"\n"
            "  text 120000,55000 40000x5000 right number=121 \"121\"\n"
            "  text 160000,55000 40000x5000 right number=344 \"344\"\n"
            "  text 30000,60000 40000x5000 left \"line 2\"\n"
            "  text 120000,60000 40000x5000 right number=122 \"122\"\n"
            "  text 160000,60000 40000x5000 right number=466 \"466\"\n"
            "  text 160000,65000 40000x5000 right number=243.00 \"243.00\"\n"
            "  text 160000,70000 40000x5000 right number=466.00 \"466.00\"\n"
            "  text 10000,75000 40000x5000 left \"A2\"\n"
            "  text 20000,80000 40000x5000 left \"D1\"\n"
            "  text 30000,85000 40000x5000 left \"line 1\"\n"
            "  text 120000,85000 40000x5000 right number=211 \"211\"\n"
            "  text 160000,85000 40000x5000 right number=211 \"211\"\n"
            "  text 30000,90000 40000x5000 left \"line 2\"\n"
            "  text 120000,90000 40000x5000 right number=212 \"212\"\n"
            "  text 160000,90000 40000x5000 right number=423 \"423\"\n"
            "  text 160000,95000 40000x5000 right number=423.00 \"423.00\"\n"
            "  text 20000,100000 40000x5000 left \"D2\"\n"
            "  text 30000,105000 40000x5000 left \"line 1\"\n"
            "  text 120000,105000 40000x5000 right number=221 \"221\"\n"
            "  text 160000,105000 40000x5000 right number=644 \"644\"\n"
            "  text 30000,110000 40000x5000 left \"line 2\"\n"
            "  text 120000,110000 40000x5000 right number=222 \"222\"\n"
            "  text 160000,110000 40000x5000 right number=866 \"866\"\n"
            "  text 160000,115000 40000x5000 right number=443.00 \"443.00\"\n"
            "  text 160000,120000 40000x5000 right number=866.00 \"866.00\"\n"
            "  text 10000,125000 40000x5000 left \"Total\"\n"
            "  text 160000,125000 40000x5000 right number=1332.00 \"1332.00\"\n"
            "  text 160000,282000 40000x5000 right \"page 1 / 1\"\n");
}


int CountText(const std::vector<ReportPage>& pages, const std::string& text) {
  int n = 0;
  for (const ReportPage& page : pages) {
    for (const std::string& t : Texts(page)) n += t == text ? 1 : 0;
  }
  return n;
}

const TextCommand* FindText(const ReportPage& page, const std::string& text) {
  for (const DrawCommand& command : page.commands) {
    if (const auto* t = std::get_if<TextCommand>(&command); t && t->text == text) return t;
  }
  return nullptr;
}

TEST(ReportGeneration, PagesBreakWithHeaderFooterAndPageCount) {
  LedgerReport ledger(3, 4, 10);  // 120 rows, well over two pages
  const std::vector<ReportPage> pages = ledger.Run();
  ASSERT_GE(pages.size(), 3u);
  const std::string of = " / " + std::to_string(pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::vector<std::string> texts = Texts(pages[i]);
    EXPECT_EQ(texts.front(), "Account") << "header first on page " << i + 1;
    EXPECT_EQ(texts.back(), "page " + std::to_string(i + 1) + of);
    // Nothing of the body runs into the footer.
    for (const DrawCommand& command : pages[i].commands) {
      const auto& text = std::get<TextCommand>(command);
      if (text.text.starts_with("page ")) continue;
      EXPECT_LE(text.frame.Bottom(), 297000 - 10000 - kRow) << text.text;
    }
  }
  EXPECT_EQ(CountText(pages, "General ledger"), 1);
  EXPECT_EQ(Texts(pages.back())[Texts(pages.back()).size() - 2], "27660.00");
  EXPECT_EQ(CountText(pages, "line 7"), 12);
}

TEST(ReportGeneration, GroupHeaderReprintsOnTheNextPageOnlyWhenAsked) {
  for (const bool reprint : {false, true}) {
    LedgerReport ledger(1, 1, 80);  // one account, one document over two pages
    ledger.accounts->reprintOnSubsequentPage = reprint;
    const std::vector<ReportPage> pages = ledger.Run();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(CountText(pages, "A1"), reprint ? 2 : 1);
    EXPECT_EQ(CountText(pages, "D1"), 1);
    if (reprint) {
      EXPECT_EQ(Texts(pages[1])[1], "A1");
    }
  }
}

TEST(ReportGeneration, KeptTogetherGroupMovesWholeToTheNextPage) {
  // Documents of 20 rows: the third no longer fits the first page.
  for (const bool keep : {false, true}) {
    LedgerReport ledger(1, 3, 20);
    ledger.documents->keepTogether = keep;
    const std::vector<ReportPage> pages = ledger.Run();
    ASSERT_EQ(pages.size(), 2u);
    const std::vector<std::string> second = Texts(pages[1]);
    if (keep) {
      EXPECT_EQ(second[1], "D3");  // right under the page header
      EXPECT_EQ(CountText({pages[0]}, "D3"), 0);
    } else {
      EXPECT_EQ(CountText({pages[0]}, "D3"), 1);
      EXPECT_NE(second[1], "D3");
    }
    EXPECT_EQ(CountText(pages, "line 20"), 3);
  }
}

TEST(ReportGeneration, StretchingMemoSplitsOverPagesWithTheRestOnTheNext) {
  MemoryPipeline rows({"text"});
  std::string longText;
  for (int i = 1; i <= 90; ++i) longText += "memo line " + std::to_string(i) + "\n";
  longText.pop_back();
  rows.AddRow({std::string("first")});
  rows.AddRow({longText});
  rows.AddRow({std::string("last")});
  Report report;
  report.pipeline = &rows;
  Band& detail = report.AddBand(BandKind::Detail);
  detail.height = kRow;
  auto* memo = Place<DataMemo>(detail, 0, 0, 150000, kRow);
  memo->dataField = "text";
  memo->stretch = true;
  PageCollector device;
  std::string error;
  ASSERT_TRUE(report.Generate(device, error));
  ASSERT_EQ(device.pages.size(), 2u);
  // Every line printed once, in order: the first page ends with the lines
  // that fit, the second begins with the rest, then the last row.
  std::vector<std::string> lines;
  for (const ReportPage& page : device.pages) {
    for (const std::string& text : Texts(page)) {
      std::size_t start = 0;
      for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
      }
      lines.push_back(text.substr(start));
    }
  }
  ASSERT_EQ(lines.size(), 92u);
  EXPECT_EQ(lines.front(), "first");
  EXPECT_EQ(lines[1], "memo line 1");
  EXPECT_EQ(lines[90], "memo line 90");
  EXPECT_EQ(lines.back(), "last");
  const std::vector<std::string> second = Texts(device.pages[1]);
  EXPECT_EQ(second.front().substr(0, 10), "memo line ");
  const auto& rest = std::get<TextCommand>(device.pages[1].commands.front());
  EXPECT_EQ(rest.frame.top, 10000);
  EXPECT_EQ(rest.runs.front().origin.y - rest.frame.top,
            std::get<TextCommand>(device.pages[0].commands.front()).runs.front().origin.y - 10000);
  const auto& part = std::get<TextCommand>(device.pages[0].commands[1]);
  EXPECT_LE(part.frame.Bottom(), 287000);
}

TEST(ReportGeneration, PageNumbersCountWithinEachDocument) {
  // Three documents of 1, 3 and 2 pages, each starting on a new page.
  MemoryPipeline rows({"document", "text"});
  const int lengths[] = {10, 120, 70};
  for (int d = 0; d < 3; ++d) {
    for (int l = 0; l < lengths[d]; ++l) rows.AddRow({std::string("DOC") + std::to_string(d + 1), std::string("x")});
  }
  Report report;
  report.pipeline = &rows;
  Group& documents = report.AddGroup();
  documents.breakField = "document";
  documents.newPage = true;
  documents.resetPageNumber = true;
  documents.Header().height = kRow;
  AddField(documents.Header(), "document", 0);
  Band& detail = report.AddBand(BandKind::Detail);
  detail.height = kRow;
  AddField(detail, "text", 0);
  Band& footer = report.AddBand(BandKind::Footer);
  footer.height = kRow;
  auto* pageSet = Place<SystemVariable>(footer, 0, 0, 50000, kRow);
  pageSet->SetVariable(SystemVariableKind::PageSet);
  pageSet->format = "%d/%d";
  auto* absolute = Place<SystemVariable>(footer, 100000, 0, 50000, kRow);
  absolute->SetVariable(SystemVariableKind::PageNumber);

  ReportGenerator generator(report);
  ASSERT_TRUE(generator.Start());
  std::vector<std::string> footers;
  while (auto page = generator.NextPage()) {
    const std::vector<std::string> texts = Texts(*page);
    footers.push_back(texts[texts.size() - 2] + " @" + texts.back() + " " + texts.front());
  }
  generator.Finish();
  EXPECT_EQ(generator.CountedPages(), 6);
  EXPECT_EQ(footers, (std::vector<std::string>{"1/1 @1 DOC1", "1/3 @1 DOC2", "2/3 @2 x", "3/3 @3 x",
                                                "1/2 @1 DOC3", "2/2 @2 x"}));
}

TEST(ReportGeneration, TwoRunsGiveTheSamePages) {
  LedgerReport ledger(3, 4, 10);
  const std::vector<ReportPage> first = ledger.Run();
  const std::vector<ReportPage> second = ledger.Run();
  ASSERT_EQ(first.size(), second.size());
  EXPECT_TRUE(first == second);
  EXPECT_EQ(DumpPages(first, {true}), DumpPages(second, {true}));
}

TEST(ReportGeneration, PageGeneratedAgainIsTheSameAndLeavesTotalsAlone) {
  LedgerReport ledger(3, 4, 10);
  ReportGenerator generator(ledger.report);
  ASSERT_TRUE(generator.Start());
  std::vector<ReportPage> pages;
  while (auto page = generator.NextPage()) {
    pages.push_back(*page);
    if (pages.size() == 2) {
      // The preview goes back to page 1 while page 3 is still to come.
      const auto again = generator.PageAgain(1);
      ASSERT_TRUE(again);
      EXPECT_TRUE(*again == pages[0]);
    }
  }
  ASSERT_GE(pages.size(), 3u);
  const std::string total = Texts(pages.back())[Texts(pages.back()).size() - 2];
  EXPECT_EQ(total, "27660.00");
  for (int n = static_cast<int>(pages.size()); n >= 1; --n) {
    const auto again = generator.PageAgain(n);
    ASSERT_TRUE(again);
    EXPECT_EQ(DumpPage(*again, {true}), DumpPage(pages[static_cast<std::size_t>(n - 1)], {true}));
  }
  EXPECT_EQ(ledger.grandTotal->Result(), 27660.0);
  EXPECT_FALSE(generator.PageAgain(static_cast<int>(pages.size()) + 1));
  generator.Finish();
}

TEST(ReportGeneration, VariableCalculatedAtEachPrintIsNotCountedTwiceWhenItsBandMoves) {
  LedgerReport ledger(1, 1, 120);
  auto* printed = Place<Variable>(*ledger.report.Detail(), 0, 0, 10000, kRow);
  printed->calcMoment = CalcMoment::EachPrint;
  printed->initialValue = std::int64_t{0};
  printed->decimals = 1;
  printed->onCalc = [](Variable&, ReportValue& value) { value = std::get<std::int64_t>(value) + 1; };
  auto* perPage = Place<Variable>(*ledger.report.Detail(), 10000, 0, 10000, kRow);
  perPage->calcMoment = CalcMoment::EachPrint;
  perPage->resetMoment = ResetMoment::PageStart;
  perPage->initialValue = std::int64_t{0};
  perPage->decimals = 2;
  perPage->onCalc = [](Variable&, ReportValue& value) { value = std::get<std::int64_t>(value) + 1; };
  const std::vector<ReportPage> pages = ledger.Run();
  ASSERT_GE(pages.size(), 2u);
  EXPECT_EQ(std::get<std::int64_t>(printed->Value()), 120);
  EXPECT_EQ(CountText(pages, "120.0"), 1);
  EXPECT_EQ(CountText(pages, "121.0"), 0);
  // Each page's first row counts 1 on that page, the rows of a page add up to all.
  EXPECT_EQ(CountText(pages, "1.00"), static_cast<int>(pages.size()));
  int rows = 0;
  for (const ReportPage& page : pages) {
    int last = 0;
    for (int n = 1; n <= 120; ++n) {
      if (CountText({page}, std::to_string(n) + ".00") == 1) last = n;
    }
    rows += last;
  }
  EXPECT_EQ(rows, 120);
}

TEST(ReportGeneration, CancelStopsBetweenPagesAndAbortsTheDevice) {
  LedgerReport ledger(3, 4, 10);
  ledger.report.onStartPage = [](Report& report) {
    if (report.PageNumber() == 2 && report.FinalPass()) report.Cancel();
  };
  PageCollector device;
  std::string error;
  EXPECT_FALSE(ledger.report.Generate(device, error));
  EXPECT_TRUE(error.empty());
  EXPECT_TRUE(ledger.report.Cancelled());
  EXPECT_TRUE(device.aborted);
  EXPECT_FALSE(device.finished);
  EXPECT_EQ(device.pages.size(), 1u);
}

TEST(ReportGeneration, EventsFireInOrderAndListenersHearBands) {
  LedgerReport ledger(1, 1, 2);
  std::vector<std::string> events;
  Band& detail = *ledger.report.Detail();
  detail.beforePrint = [&](Band&) { events.push_back("detail before print"); };
  detail.beforeGenerate = [&](Band&) { events.push_back("detail before generate"); };
  detail.afterPrint = [&](Band&) { events.push_back("detail after print"); };
  ledger.report.beforePrint = [&](Report&) { events.push_back("report before print"); };
  ledger.report.afterPrint = [&](Report&) { events.push_back("report after print"); };
  ledger.report.onEndFirstPass = [&](Report&) { events.push_back("end of first pass"); };
  int heard = 0, heardSecondPass = 0;
  const int id = ledger.report.SubscribeBandEvents([&](Band& band, BandEvent event) {
    if (event == BandEvent::BeforePrint && band.Kind() == BandKind::Detail) {
      ++heard;
      if (band.GetReport().SecondPass()) ++heardSecondPass;
    }
  });
  ledger.Run();
  ledger.report.UnsubscribeBandEvents(id);
  EXPECT_EQ(heard, 4);  // two rows, two passes
  EXPECT_EQ(heardSecondPass, 2);
  EXPECT_EQ(events.front(), "report before print");
  EXPECT_EQ(events.back(), "report after print");
  const auto end = std::find(events.begin(), events.end(), "end of first pass");
  ASSERT_NE(end, events.end());
  EXPECT_EQ(std::count(events.begin(), end, "detail before print"), 2);
  EXPECT_EQ(events[1], "detail before print");
  EXPECT_EQ(events[2], "detail before generate");
  EXPECT_EQ(events[3], "detail after print");
  EXPECT_FALSE(ledger.report.Generating());
}

TEST(ReportGeneration, ItemsAddedForOneRunAndRemovedAfterIt) {
  LedgerReport ledger(1, 1, 2);
  Band& header = *ledger.report.Header();
  Label* system = AddLabel(header, "Company", 100000, 0);
  system->name = "__Sys_CompanyNameLabel";
  system->tag = 6969;
  EXPECT_EQ(CountText(ledger.Run(), "Company"), 1);
  EXPECT_EQ(ledger.report.FindItem("__Sys_CompanyNameLabel"), system);
  header.RemoveItem(system);
  EXPECT_EQ(ledger.report.FindItem("__Sys_CompanyNameLabel"), nullptr);
  EXPECT_EQ(CountText(ledger.Run(), "Company"), 0);
}

TEST(ReportGeneration, GetTextAndPrintHandlersDecideWhatPrints) {
  LedgerReport ledger(1, 1, 3);
  Band& detail = *ledger.report.Detail();
  auto* text = static_cast<TextItem*>(detail.Items()[0].get());
  text->onGetText = [&](TextItem&, std::string& value) { value = "<" + value + ">"; };
  auto* amount = detail.Items()[1].get();
  amount->onPrint = [&](ReportItem& item) {
    item.visible = std::get<std::int64_t>(ledger.rows.Value("amount")) != 112;
  };
  const std::vector<ReportPage> pages = ledger.Run();
  EXPECT_EQ(CountText(pages, "<line 2>"), 1);
  EXPECT_EQ(CountText(pages, "111"), 2);  // amount and balance
  EXPECT_EQ(CountText(pages, "112"), 0);
}

TEST(ReportGeneration, RegionGrowsWithItsMemoAndShiftsWhatFollows) {
  MemoryPipeline rows({"text"});
  rows.AddRow({std::string("a\nb\nc\nd")});
  Report report;
  report.pipeline = &rows;
  Band& detail = report.AddBand(BandKind::Detail);
  detail.height = 20000;
  auto* region = Place<Region>(detail, 0, 0, 100000, 8000);
  region->penWidth = 200;
  auto* memo = Place<DataMemo>(detail, 1000, 1000, 90000, 5000);
  memo->dataField = "text";
  memo->stretch = true;
  memo->SetRegion(region);
  Label* below = AddLabel(detail, "below", 0, 10000);
  below->shiftRelativeTo = region;
  Label* still = AddLabel(detail, "still", 120000, 10000);
  PageCollector device;
  std::string error;
  ASSERT_TRUE(report.Generate(device, error));
  const ReportPage& page = device.pages.at(0);
  const auto& frame = std::get<ShapeCommand>(page.commands.at(0));
  const TextCommand* memoText = FindText(page, "a\nb\nc\nd");
  ASSERT_NE(memoText, nullptr);
  const Micrometres growth = memoText->frame.height - 5000;
  EXPECT_GT(growth, 5000);
  EXPECT_EQ(frame.frame.height, 8000 + growth);
  EXPECT_EQ(FindText(page, "below")->frame.top, 10000 + 10000 + growth);
  EXPECT_EQ(FindText(page, "still")->frame.top, 10000 + 10000);
  (void)still;
}

TEST(ReportGeneration, SubReportPrintsItsRowsUnderItsBand) {
  MemoryPipeline parents({"name"});
  parents.AddRow({std::string("P1")});
  parents.AddRow({std::string("P2")});
  MemoryPipeline children({"parent", "child"});
  Report report;
  report.pipeline = &parents;
  Band& detail = report.AddBand(BandKind::Detail);
  detail.height = 2 * kRow;
  AddField(detail, "name", 0);
  auto* sub = Place<SubReport>(detail, 0, kRow, 190000, kRow);
  sub->Child().pipeline = &children;
  Band& childDetail = *sub->Child().Detail();
  childDetail.height = kRow;
  AddField(childDetail, "child", 20000);
  // Each parent's children, as report code sets them before its band prints.
  detail.beforeGenerate = [&](Band&) {
    children.Clear();
    const std::string name = std::get<std::string>(parents.Value("name"));
    for (int i = 1; i <= 2; ++i) children.AddRow({name, name + "." + std::to_string(i)});
  };
  PageCollector device;
  std::string error;
  ASSERT_TRUE(report.Generate(device, error));
  EXPECT_EQ(DumpPages(device.pages),
            "page 1 (210000x297000)\n"
            "  text 10000,10000 40000x5000 left \"P1\"\n"
            "  text 30000,15000 40000x5000 left \"P1.1\"\n"
            "  text 30000,20000 40000x5000 left \"P1.2\"\n"
            "  text 10000,25000 40000x5000 left \"P2\"\n"
            "  text 30000,30000 40000x5000 left \"P2.1\"\n"
            "  text 30000,35000 40000x5000 left \"P2.2\"\n");
}


// A summary that ends with a sub-report of totals and a closing line below it,
// the closing line shifting with the sub-report: it prints after the last row,
// on the next page when the rows fill the page.
TEST(ReportGeneration, ItemsFollowingASubReportPrintAfterItsRows) {
  struct Case {
    int rows;
    int closingPage;
    Micrometres closingTop;  // on its page
  };
  // 10 mm margins on 297 mm: 55 rows of 5 mm fit a page, the summary's
  // first row starts at 10 mm.
  for (const Case& c : {Case{3, 1, 10000 + 3 * kRow + 2000}, Case{55, 2, 10000 + 2000},
                        Case{54, 1, 10000 + 54 * kRow + 2000}}) {
    MemoryPipeline totals({"total"});
    for (int i = 1; i <= c.rows; ++i) totals.AddRow({std::string("T") + std::to_string(i)});
    Report report;
    Band& summary = report.AddBand(BandKind::Summary);
    summary.height = kRow + 2000 + kRow;
    auto* sub = Place<SubReport>(summary, 0, 0, 190000, kRow);
    sub->Child().pipeline = &totals;
    sub->Child().Detail()->height = kRow;
    AddField(*sub->Child().Detail(), "total", 0);
    auto* region = Place<Region>(summary, 0, kRow + 2000, 190000, kRow);
    region->keepTogether = true;
    region->shiftRelativeTo = sub;
    Label* closing = AddLabel(summary, "closing", 0, kRow + 2000);
    closing->SetRegion(region);
    PageCollector device;
    std::string error;
    ASSERT_TRUE(report.Generate(device, error)) << error;
    ASSERT_EQ(static_cast<int>(device.pages.size()), c.closingPage) << c.rows;
    const TextCommand* printed = FindText(device.pages.back(), "closing");
    ASSERT_NE(printed, nullptr) << c.rows;
    EXPECT_EQ(printed->frame.top, c.closingTop) << c.rows;
    EXPECT_NE(FindText(device.pages.front(), "T" + std::to_string(c.rows)), nullptr) << c.rows;  // the rows all fit
  }
}


TEST(ReportGeneration, ExportsThatWriteTextsWholeGetThemWithoutLines) {
  struct Export : PageCollector {
    bool DrawsTextRuns() const override { return false; }
  };
  LedgerReport ledger(1, 1, 2);
  auto* memo = Place<Memo>(*ledger.report.Summary(), 50000, 0, 40000, kRow);
  memo->text = "kept\nlines";
  memo->stretch = true;
  Export device;
  std::string error;
  ASSERT_TRUE(ledger.report.Generate(device, error));
  const ReportPage& page = device.pages.at(0);
  const TextCommand* amount = FindText(page, "111");
  ASSERT_NE(amount, nullptr);
  EXPECT_TRUE(amount->runs.empty());
  EXPECT_EQ(amount->number->value, 111);
  EXPECT_EQ(amount->frame, (ReportRect{120000, 35000, 40000, 5000}));
  // A stretching text's height follows its lines: laid out all the same.
  EXPECT_EQ(FindText(page, "kept\nlines")->runs.size(), 2u);
  // Drawn pages carry the same texts in the same frames.
  const std::vector<ReportPage> drawn = ledger.Run();
  ASSERT_EQ(drawn.at(0).commands.size(), page.commands.size());
  EXPECT_EQ(FindText(drawn[0], "111")->frame, amount->frame);
  EXPECT_FALSE(FindText(drawn[0], "111")->runs.empty());
}

// What the pages say, page by page, one text a line.
std::string TextDump(const std::vector<ReportPage>& pages) {
  std::string out;
  for (const ReportPage& page : pages) {
    out += "-- page " + std::to_string(page.number) + "\n";
    for (const std::string& text : Texts(page)) {
      std::string line = text;
      std::replace(line.begin(), line.end(), '\n', '|');
      out += line + "\n";
    }
  }
  return out;
}

// Three documents, each on its own pages numbered within it, sections kept
// together, a note that runs over a page; printed twice, and a page
// generated again.
TEST(ReportGeneration, DocumentsWithSectionsNotesAndPageNumbersPerDocument) {
  MemoryPipeline rows({"document", "section", "text", "amount"});
  auto add = [&](const char* d, const char* s, std::string text, std::int64_t amount) {
    rows.AddRow({std::string(d), std::string(s), std::move(text), amount});
  };
  std::string note = "note";
  for (int i = 1; i <= 80; ++i) note += "\nnote line " + std::to_string(i);
  for (int i = 1; i <= 3; ++i) add("DOC1", "S1", "item " + std::to_string(i), i);
  for (int i = 1; i <= 30; ++i) add("DOC2", "S1", "item " + std::to_string(i), 10);
  for (int i = 1; i <= 20; ++i) add("DOC2", "S2", "item " + std::to_string(i), 20);
  add("DOC3", "S1", note, 5);
  for (int i = 1; i <= 4; ++i) add("DOC3", "S2", "item " + std::to_string(i), 1);

  Report report;
  report.pipeline = &rows;
  report.printMoment = std::make_pair(std::string("17/12/2026"), std::string("16:30"));
  Group& documents = report.AddGroup();
  documents.breakField = "document";
  documents.newPage = true;
  documents.resetPageNumber = true;
  documents.reprintOnSubsequentPage = true;
  documents.Header().height = kRow;
  AddField(documents.Header(), "document", 0);
  documents.Footer().height = kRow;
  AddLabel(documents.Footer(), "document total", 0, 0);
  auto* documentTotal = Place<DataCalc>(documents.Footer(), 150000, 0, 40000, kRow);
  documentTotal->dataField = "amount";
  documentTotal->resetGroup = &documents;
  documentTotal->decimals = 0;
  Group& sections = report.AddGroup();
  sections.breakField = "section";
  sections.keepTogether = true;
  sections.Header().height = kRow;
  AddField(sections.Header(), "section", 10000);
  sections.Footer().height = kRow;
  auto* sectionTotal = Place<DataCalc>(sections.Footer(), 150000, 0, 40000, kRow);
  sectionTotal->dataField = "amount";
  sectionTotal->resetGroup = &sections;
  sectionTotal->decimals = 0;
  Band& detail = report.AddBand(BandKind::Detail);
  detail.height = kRow;
  auto* text = Place<DataMemo>(detail, 20000, 0, 100000, kRow);
  text->dataField = "text";
  text->stretch = true;
  AddField(detail, "amount", 150000);
  Band& footer = report.AddBand(BandKind::Footer);
  footer.height = kRow;
  auto* pageSet = Place<SystemVariable>(footer, 150000, 0, 40000, kRow);
  pageSet->SetVariable(SystemVariableKind::PageSet);
  pageSet->format = "page %d / %d";

  ReportGenerator generator(report);
  ASSERT_TRUE(generator.Start());
  std::vector<ReportPage> pages;
  while (auto page = generator.NextPage()) pages.push_back(std::move(*page));
  ASSERT_EQ(pages.size(), 5u);
  const std::string dump = TextDump(pages);
  // DOC1 on one page; DOC2: section S1 fills most of its first page, S2 is
  // kept together on the next (its document header printed again above it);
  // DOC3: the note runs over onto a second page, its amount printed with its
  // first lines.
  std::string expected =
      "-- page 1\nDOC1\nS1\nitem 1\n1\nitem 2\n2\nitem 3\n3\n6\ndocument total\n6\npage 1 / 1\n"
      "-- page 2\nDOC2\nS1\n";
  for (int i = 1; i <= 30; ++i) expected += "item " + std::to_string(i) + "\n10\n";
  expected += "300\npage 1 / 2\n-- page 3\nDOC2\nS2\n";
  for (int i = 1; i <= 20; ++i) expected += "item " + std::to_string(i) + "\n20\n";
  expected += "400\ndocument total\n700\npage 2 / 2\n-- page 4\nDOC3\nS1\n";
  ASSERT_TRUE(dump.starts_with(expected)) << dump;
  const std::string doc3 = dump.substr(expected.size());
  // The note is split: its first lines end page 4, the rest opens page 5.
  const std::size_t page5 = doc3.find("-- page 5\n");
  ASSERT_NE(page5, std::string::npos);
  EXPECT_TRUE(doc3.starts_with("note|note line 1|note line 2|")) << doc3;
  EXPECT_NE(doc3.find("\npage 1 / 2\n-- page 5\nDOC3\nnote line "), std::string::npos) << doc3;
  EXPECT_TRUE(doc3.ends_with("note line 80\n5\nS2\nitem 1\n1\nitem 2\n1\nitem 3\n1\nitem 4\n1\n4\n"
                             "document total\n9\npage 2 / 2\n"))
      << doc3;
  for (int i = 1; i <= 80; ++i) {
    const std::string line = "note line " + std::to_string(i);
    EXPECT_EQ((doc3.find(line + "|") != std::string::npos) + (doc3.find(line + "\n") != std::string::npos), 1)
        << line;
  }

  // A second run gives the same pages, and each page generated again too:
  // the totals on them do not grow.
  for (int n = 5; n >= 1; --n) {
    const auto again = generator.PageAgain(n);
    ASSERT_TRUE(again);
    EXPECT_TRUE(*again == pages[static_cast<std::size_t>(n - 1)]) << n;
  }
  EXPECT_EQ(documentTotal->Result(), 9);
  generator.Finish();
  PageCollector device;
  std::string error;
  ASSERT_TRUE(report.Generate(device, error));
  EXPECT_EQ(DumpPages(device.pages, {true}), DumpPages(pages, {true}));
}

}  // namespace
}  // namespace kelm::reports

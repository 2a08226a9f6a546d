#include <gtest/gtest.h>

#include "reports/engine/data_pipeline.h"
#include "reports/engine/graphic_items.h"
#include "reports/engine/report.h"
#include "reports/engine/report_generator.h"
#include "reports/engine/sub_report.h"
#include "reports/engine/text_items.h"
#include "page_collector.h"

namespace kelm::reports {
namespace {

using test::PageCollector;

template <class T>
T* Place(Band& band, Micrometres left, Micrometres top, Micrometres width, Micrometres height) {
  T* item = band.Create<T>();
  item->left = left;
  item->top = top;
  item->width = width;
  item->height = height;
  return item;
}

std::vector<ReportPage> PagesOf(Report& report) {
  PageCollector device;
  std::string error;
  EXPECT_TRUE(report.Generate(device, error)) << error;
  return device.pages;
}

std::vector<std::string> Texts(const ReportPage& page) {
  std::vector<std::string> texts;
  for (const DrawCommand& command : page.commands) {
    if (const auto* text = std::get_if<TextCommand>(&command)) texts.push_back(text->text);
  }
  return texts;
}

TEST(ReportItems, LineDrawsAlongTheSideOfItsBox) {
  struct Case {
    LinePosition position;
    ReportPoint from, to;
  };
  // A box at 20 mm, 5 mm down in the band, 30 by 8 mm; the band starts at
  // the 10 mm margins.
  const Case cases[] = {
      {LinePosition::Top, {30000, 15000}, {60000, 15000}},
      {LinePosition::Bottom, {30000, 23000}, {60000, 23000}},
      {LinePosition::Left, {30000, 15000}, {30000, 23000}},
      {LinePosition::Right, {60000, 15000}, {60000, 23000}},
  };
  for (const Case& c : cases) {
    Report report;
    Band& detail = report.AddBand(BandKind::Detail);
    detail.height = 20000;
    auto* line = Place<Line>(detail, 20000, 5000, 30000, 8000);
    line->position = c.position;
    line->weight = 300;
    const std::vector<ReportPage> pages = PagesOf(report);
    const auto& drawn = std::get<LineCommand>(pages.at(0).commands.at(0));
    EXPECT_EQ(drawn.from, c.from);
    EXPECT_EQ(drawn.to, c.to);
    EXPECT_EQ(drawn.penWidth, 300);
  }
}

TEST(ReportItems, CheckBoxTicksFromItsFieldAndShapesKeepTheirLook) {
  MemoryPipeline rows({"paid"});
  rows.AddRow({std::string("T")});
  rows.AddRow({std::string("F")});
  rows.AddRow({std::int64_t{1}});
  Report report;
  report.pipeline = &rows;
  Band& detail = report.AddBand(BandKind::Detail);
  detail.height = 5000;
  auto* box = Place<CheckBox>(detail, 0, 0, 4000, 4000);
  box->dataField = "paid";
  auto* shape = Place<Shape>(detail, 10000, 0, 8000, 4000);
  shape->shape = ShapeKind::Ellipse;
  shape->fill = 0xFFFF0000u;
  const ReportPage page = PagesOf(report).at(0);
  // Each row: the box, its tick (two strokes) when ticked, the ellipse.
  std::vector<std::size_t> kinds;
  for (const DrawCommand& command : page.commands) kinds.push_back(command.index());
  EXPECT_EQ(kinds, (std::vector<std::size_t>{2, 1, 1, 2, 2, 2, 2, 1, 1, 2}));
  const auto& ellipse = std::get<ShapeCommand>(page.commands[3]);
  EXPECT_EQ(ellipse.kind, ShapeKind::Ellipse);
  EXPECT_EQ(ellipse.fill, 0xFFFF0000u);
  EXPECT_EQ(ellipse.frame, (ReportRect{20000, 10000, 8000, 4000}));
}

TEST(ReportItems, PageBandsFollowTheirFirstAndLastPageSettings) {
  for (const bool onFirstAndLast : {true, false}) {
    MemoryPipeline rows({"n"});
    for (int i = 0; i < 120; ++i) rows.AddRow({std::int64_t{i}});
    Report report;
    report.pipeline = &rows;
    Band& style = report.AddBand(BandKind::PageStyle);
    style.height = 277000;
    auto* mark = Place<Label>(style, 0, 100000, 50000, 5000);
    mark->caption = "DRAFT";
    Band& header = report.AddBand(BandKind::Header);
    header.height = 5000;
    header.printOnFirstPage = onFirstAndLast;
    Place<Label>(header, 0, 0, 50000, 5000)->caption = "header";
    Band& footer = report.AddBand(BandKind::Footer);
    footer.height = 5000;
    footer.printOnLastPage = onFirstAndLast;
    Place<Label>(footer, 0, 0, 50000, 5000)->caption = "footer";
    Band& detail = report.AddBand(BandKind::Detail);
    detail.height = 5000;
    Place<DataText>(detail, 0, 0, 50000, 5000)->dataField = "n";
    const std::vector<ReportPage> pages = PagesOf(report);
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
      const std::vector<std::string> texts = Texts(pages[p]);
      EXPECT_EQ(texts.front(), "DRAFT");  // under everything else
      const bool header = p > 0 || onFirstAndLast, footer = p < 2 || onFirstAndLast;
      EXPECT_EQ(texts[1] == "header", header) << p;
      EXPECT_EQ(texts.back() == "footer", footer) << p;
      // The body starts under the header (or at the top without it).
      const auto& first = std::get<TextCommand>(pages[p].commands[header ? 2 : 1]);
      EXPECT_EQ(first.frame.top, header ? 15000 : 10000) << p;
    }
  }
}

TEST(ReportItems, SubReportOverAJustInTimePipeline) {
  MemoryPipeline invoices({"invoice"});
  invoices.AddRow({std::string("I1")});
  JitPipeline totals;
  const std::vector<std::pair<std::string, double>> byCurrency = {{"USD", 12.5}, {"EUR", 7}};
  totals.SetOnGetFieldValue([&](int record, const std::string& field) -> ReportValue {
    if (field == "currency") return byCurrency[static_cast<std::size_t>(record)].first;
    return byCurrency[static_cast<std::size_t>(record)].second;
  });
  Report report;
  report.pipeline = &invoices;
  Band& summary = report.AddBand(BandKind::Summary);
  summary.height = 5000;
  auto* sub = Place<SubReport>(summary, 0, 0, 190000, 5000);
  sub->Child().pipeline = &totals;
  summary.beforePrint = [&](Band&) { totals.SetRecordCount(static_cast<int>(byCurrency.size())); };
  Band& row = *sub->Child().Detail();
  row.height = 5000;
  Place<DataText>(row, 0, 0, 20000, 5000)->dataField = "currency";
  auto* amount = Place<DataText>(row, 20000, 0, 30000, 5000);
  amount->dataField = "amount";
  amount->decimals = 2;
  const ReportPage page = PagesOf(report).at(0);
  EXPECT_EQ(Texts(page), (std::vector<std::string>{"USD", "12.50", "EUR", "7.00"}));
  EXPECT_EQ(std::get<TextCommand>(page.commands[3]).number->value, 7.0);
}

TEST(ReportItems, SystemVariablesAndRichText) {
  Report report;
  report.printMoment = std::make_pair(std::string("17/12/2026"), std::string("16:30"));
  Band& title = report.AddBand(BandKind::Title);
  title.height = 30000;
  struct Case {
    SystemVariableKind kind;
    const char* text;
  };
  const Case cases[] = {{SystemVariableKind::PrintDate, "17/12/2026"},
                        {SystemVariableKind::PrintTime, "16:30"},
                        {SystemVariableKind::PrintDateTime, "17/12/2026 16:30"},
                        {SystemVariableKind::PageNumber, "1"},
                        {SystemVariableKind::PageCount, "1"},
                        {SystemVariableKind::CopyDescription, ""}};
  Micrometres top = 0;
  for (const Case& c : cases) {
    Place<SystemVariable>(title, 0, top, 40000, 4000)->SetVariable(c.kind);
    top += 4000;
  }
  auto* rich = Place<RichText>(title, 50000, 0, 60000, 5000);
  rich->rtf = "{\\rtf1\\ansi {\\b Bold} and plain}";
  const ReportPage page = PagesOf(report).at(0);
  const std::vector<std::string> texts = Texts(page);
  ASSERT_EQ(texts.size(), 7u);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(texts[i], cases[i].text) << i;
  EXPECT_TRUE(std::get<TextCommand>(page.commands[5]).copyMark);
  EXPECT_FALSE(std::get<TextCommand>(page.commands[4]).copyMark);
  EXPECT_EQ(texts[6], "Bold and plain");
}

}  // namespace
}  // namespace kelm::reports

#include <gtest/gtest.h>

#include <sstream>

#include "device_test_pages.h"
#include "reports/devices/continuous_roll_device.h"
#include "reports/devices/html_device.h"
#include "reports/devices/pdf_device.h"
#include "reports/devices/rtf_device.h"
#include "reports/devices/text_device.h"
#include "reports/devices/xml_hook_device.h"
#include "support/temp_dir.h"

namespace kelm::reports {
namespace {

using namespace kelm::reports::test;

TEST(PageFileDevices, HtmlRtfAndTextWriteTheGoldenFiles) {
  kelm::test::TempDir dir;
  HtmlDevice html(dir.path() / "ledger.html");
  RtfDevice rtf(dir.path() / "ledger.rtf");
  TextDevice text(dir.path() / "ledger.txt");
  for (ReportDevice* device : std::initializer_list<ReportDevice*>{&html, &rtf, &text})
    ASSERT_EQ(RunDevice(*device, SampleLedger()), "");
  ExpectGolden(dir.path() / "ledger.html", "ledger.html");
  ExpectGolden(dir.path() / "ledger.rtf", "ledger.rtf");
  ExpectGolden(dir.path() / "ledger.txt", "ledger.txt");
}

TEST(TextDevice, TheSlipPrintsFortyColumnsAcrossTheRoll) {
  ReportPage slip;
  slip.width = 75000;
  slip.height = 60000;
  slip.commands = {
      test::Text(0, 0, 75, 5, "CASH SALE", {.align = TextAlign::Centre}),
      test::Text(0, 5, 40, 5, "Bread"), test::Text(45, 5, 30, 5, "2.50", {.align = TextAlign::Right}),
      test::Text(0, 10, 75, 5, "a line far too long for the forty columns of the slip printer"),
  };
  const std::vector<std::string> lines = PageAsTextLines(slip, TextGrid::Slip40());
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "                CASH SALE",
                       "Bread                               2.50",
                       "a line far too long for the forty column",
                   }));
}

TEST(TextDevice, RightAlignedArabicEndsAtTheFrameRightAndATurnedTextIsLeftOut) {
  ReportPage page;
  page.commands = {test::Text(0, 0, 25.4, 5, "مجموع", {.align = TextAlign::Right,
                                                       .direction = TextDirection::RightToLeft}),
                   test::Text(0, 10, 50, 5, "WATERMARK", {.rotation = 30})};
  EXPECT_EQ(PageAsTextLines(page, TextGrid{}), std::vector<std::string>{"     مجموع"});
}

// Collects what it is handed: the roll's pages as the device behind sees them.
class KeptPages : public ReportDevice {
 public:
  bool Start(const ReportDocumentInfo&, std::string&) override { return true; }
  bool AddPage(const ReportPage& page, std::string&) override {
    pages.push_back(page);
    return true;
  }
  bool Finish(std::string&) override { return finished = true; }
  void Abort() override {}
  std::vector<ReportPage> pages;
  bool finished = false;
};

TEST(ContinuousRollDevice, ARollRunIsOnePageAsTallAsItsContent) {
  std::vector<ReportPage> pages(3);
  for (int i = 0; i < 3; ++i) {
    pages[static_cast<std::size_t>(i)].width = 75000;
    pages[static_cast<std::size_t>(i)].commands = {test::Text(2, 5, 70, 5, "line " + std::to_string(i + 1)),
                                                   test::Text(2, 10, 70, 10, "more")};
  }
  KeptPages kept;
  ContinuousRollDevice roll(kept);
  ASSERT_EQ(RunDevice(roll, pages), "");
  ASSERT_EQ(kept.pages.size(), 1u);
  const ReportPage& page = kept.pages[0];
  // Each page's content is 15 mm (5 to 20); 5 mm above and below.
  EXPECT_EQ(page.width, 75000);
  EXPECT_EQ(page.height, 5000 + 3 * 15000 + 5000);
  ASSERT_EQ(page.commands.size(), 6u);
  const auto& third = std::get<TextCommand>(page.commands[4]);
  EXPECT_EQ(third.text, "line 3");
  EXPECT_EQ(third.frame.top, 35000);
  EXPECT_EQ(third.runs[0].origin.y, std::get<TextCommand>(pages[2].commands[0]).runs[0].origin.y + 30000);
  EXPECT_TRUE(kept.finished);

  kelm::test::TempDir dir;
  PdfDevice pdf(dir.path() / "roll.pdf");
  ContinuousRollDevice rollToPdf(pdf);
  ASSERT_EQ(RunDevice(rollToPdf, pages), "");
  EXPECT_EQ(PdfPageCount(dir.path() / "roll.pdf"), 1);
  EXPECT_EQ(PdfPageSizes(dir.path() / "roll.pdf"), std::vector<std::string>{"75 x 55"});
}

// A report's own XML: one element per page with its texts.
class PageTextsXml : public XmlReportWriter {
 public:
  bool Begin(std::ostream& out, const ReportDocumentInfo& info, std::string&) override {
    out << "<report title=\"" << info.title << "\">\n";
    return true;
  }
  bool Page(std::ostream& out, const ReportPage& page, std::string& error) override {
    if (page.number > maxPages) {
      error = "too many pages";
      return false;
    }
    out << " <page n=\"" << page.number << "\">";
    for (const DrawCommand& c : page.commands)
      if (const auto* t = std::get_if<TextCommand>(&c); t && t->text.starts_with("page")) out << t->text;
    out << "</page>\n";
    return true;
  }
  bool End(std::ostream& out, std::string&) override {
    out << "</report>\n";
    return true;
  }
  int maxPages = 10;
};

TEST(XmlHookDevice, TheReportsWriterWritesTheFileAndAFailureKeepsThePreviousOne) {
  kelm::test::TempDir dir;
  const auto file = dir.path() / "out.xml";
  PageTextsXml writer;
  XmlHookDevice device(file, writer);
  ASSERT_EQ(RunDevice(device, SampleLedger(), {"L"}), "");
  EXPECT_EQ(ReadText(file), "<report title=\"L\">\n <page n=\"1\">page 1 / 2</page>\n <page n=\"2\">page 2 / 2</page>\n</report>\n");

  writer.maxPages = 1;
  EXPECT_EQ(RunDevice(device, SampleLedger(), {"again"}), "too many pages");
  EXPECT_NE(ReadText(file).find("title=\"L\""), std::string::npos);
}

}  // namespace
}  // namespace kelm::reports

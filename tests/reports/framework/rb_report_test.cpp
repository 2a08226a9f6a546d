// The report component on its own: the fitting of a report's width to the
// printer's paper, the watermark's limit, the system header and footer a run
// adds and takes away again, the refusal of a header and footer over half the
// page, and the paper layout's footer with the your-reference (both engines).
#include <gtest/gtest.h>

#include <sstream>

#include "../engine/page_collector.h"
#include "app/core/kelm_system.h"
#include "data/table_system.h"
#include "foundation/amount.h"
#include "reports/engine/band.h"
#include "reports/engine/band_template.h"
#include "reports/engine/data_pipeline.h"
#include "reports/engine/graphic_items.h"
#include "reports/engine/sub_report.h"
#include "reports/engine/text_items.h"
#include "reports/framework/rb_report.h"
#include "reports/paper_forms_table.h"
#include "reports/report_table_registration.h"
#include "support/recorded_warnings.h"
#include "support/system_fixture.h"
#include "ui/ui_test_support.h"

namespace kelm::reports {
namespace {

constexpr Micrometres kMm = 1000;

TPrinterPaper A4(Orientation orientation = Orientation::Portrait) {
  TPrinterPaper paper;
  paper.printerName = "Laser";
  paper.width = 210 * kMm, paper.height = 297 * kMm;
  paper.printableWidth = 203 * kMm, paper.printableHeight = 290 * kMm;
  paper.orientation = orientation;
  return paper;
}

TEST(ReportPaperFitTest, TheReportWidthFitsOrTurnsOrIsRefusedWithBothWidths) {
  struct Case {
    Micrometres needed;
    TPrinterPaper paper;
    bool neverRefuse;
    bool fits;
    Orientation orientation;
    Micrometres pageWidth;
  };
  const Case cases[] = {
      {200 * kMm, A4(), false, true, Orientation::Portrait, 210 * kMm},
      {279 * kMm, A4(), false, true, Orientation::Landscape, 297 * kMm},   // turns
      {355 * kMm, A4(), false, false, Orientation::Landscape, 297 * kMm},  // refused
      {355 * kMm, A4(), true, true, Orientation::Landscape, 297 * kMm},    // spreadsheet export of a wide report
      // A printer set up in landscape gives a wide sheet: it prints as it lies.
      {279 * kMm, A4(Orientation::Landscape), false, true, Orientation::Portrait, 297 * kMm},
      {298 * kMm, A4(Orientation::Landscape), false, false, Orientation::Portrait, 297 * kMm},
  };
  for (const Case& c : cases) {
    const TPaperFit fit = FitReportToPaper(c.needed, c.paper, c.neverRefuse);
    SCOPED_TRACE(c.needed);
    EXPECT_EQ(fit.fits, c.fits);
    EXPECT_EQ(fit.orientation, c.orientation);
    EXPECT_EQ(fit.paperWidth, c.pageWidth);
    EXPECT_EQ(fit.refusal.empty(), c.fits);
  }
  EXPECT_EQ(FitReportToPaper(355 * kMm, A4(), false).refusal,
            "your paper is 297mm wide, while your report needs 355mm width\rthis report does not fit on the selected paper");
}

TEST(ReportPaperFitTest, WidthTypesGiveTheirDesignWidths) {
  EXPECT_EQ(ReportWidthAtDesignTime(rwLetterPortrait), 210000);
  EXPECT_EQ(ReportWidthAtDesignTime(rwLetterLandscape), 279000);
  EXPECT_EQ(ReportWidthAtDesignTime(rwDotMatrixWide), 355000);
  EXPECT_EQ(ReportWidthAtDesignTime(rwSlipPrinterRoll), 100000);
  EXPECT_EQ(ReportWidthAtDesignTime(rwAsPerInstalledPaper), -355000);
  EXPECT_STREQ(ReportWidthTypeText(rwAsPerInstalledPaper), "adjusts to width of available paper");
}

// The paper of an installed A4 printer for the life of the object (or no printer).
class InstalledPaper {
 public:
  explicit InstalledPaper(std::optional<TPrinterPaper> paper)
      : previous_(InstallPrinterPaperSource([paper](const std::string&) { return paper; })) {}
  ~InstalledPaper() { InstallPrinterPaperSource(previous_); }

 private:
  TPrinterPaperSource previous_;
};

// A small report: a header caption, rows of text and amount, a page footer.
struct SmallReport {
  MemoryPipeline rows{{"text", "amount"}};
  TpRBreport report;

  explicit SmallReport(int count = 3, Micrometres rightEdge = 150 * kMm) {
    for (int n = 1; n <= count; ++n) rows.AddRow({std::string("row ") + std::to_string(n), std::int64_t{n * 100}});
    report.pipeline = &rows;
    report.SetReportTitle("Small ledger");
    report.systemTexts = [](const TpRBreport&) {
      TpRBreport::SystemTexts texts;
      texts.companyName = "Acme Trading";
      texts.companyAddress = "1 Harbour Road";
      texts.companyPhone = "555 0100";
      texts.versionLine = "02.00-1200-26.12.17 - TESTUSER";
      texts.userNameLine = "Test Installation";
      return texts;
    };
    Band& header = report.AddBand(BandKind::Header);
    header.height = 6 * kMm;
    auto* caption = header.Create<Label>();
    caption->name = "Caption";
    caption->caption = "Description";
    caption->left = 0, caption->top = 0, caption->width = 60 * kMm, caption->height = 5 * kMm;
    Band& detail = report.AddBand(BandKind::Detail);
    detail.height = 5 * kMm;
    auto* text = detail.Create<DataText>();
    text->dataField = "text";
    text->left = 0, text->width = 60 * kMm, text->height = 5 * kMm;
    auto* amount = detail.Create<DataText>();
    amount->dataField = "amount";
    amount->left = rightEdge - 30 * kMm, amount->width = 30 * kMm, amount->height = 5 * kMm;
  }
};

// The report's design as text: bands, their heights and items.
std::string DesignOf(const Report& report) {
  std::ostringstream out;
  for (const Band* band : report.Bands()) {
    out << static_cast<int>(band->Kind()) << ' ' << band->height << ' ' << band->visible << ':';
    for (const auto& item : band->Items())
      out << ' ' << item->name << '@' << item->left << ',' << item->top << ',' << item->width << ',' << item->height;
    out << '\n';
  }
  out << report.paperWidth << 'x' << report.paperHeight << ' ' << report.marginTop << ' ' << report.marginBottom;
  return out.str();
}

std::vector<std::string> TextsOf(const ReportPage& page) {
  std::vector<std::string> texts;
  for (const DrawCommand& command : page.commands)
    if (const auto* text = std::get_if<TextCommand>(&command)) texts.push_back(text->text);
  return texts;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(TpRBreportTest, ARunAddsTheSystemHeaderAndFooterAndTheDesignComesBackAfterwards) {
  InstalledPaper paper(A4());
  SmallReport small;
  small.report.SetWatermark("COPY");
  const std::string before = DesignOf(small.report);
  ASSERT_TRUE(small.report.PrintStartCheck(ocPDF, "", "", false));
  EXPECT_NE(DesignOf(small.report), before);
  EXPECT_EQ(small.report.GetCompanyName(), "Acme Trading");
  EXPECT_EQ(small.report.GetCompanyAddress(), "1 Harbour Road, 555 0100");
  // The report's own caption moved below the system header.
  EXPECT_GT(small.report.FindItem("Caption")->top, 10 * kMm);
  test::PageCollector pages;
  std::string error;
  ASSERT_TRUE(small.report.Generate(pages, error)) << error;
  small.report.PrintFinalize();
  EXPECT_EQ(DesignOf(small.report), before);

  ASSERT_EQ(pages.pages.size(), 1u);
  const std::vector<std::string> texts = TextsOf(pages.pages[0]);
  for (const char* expected : {"Acme Trading", "1 Harbour Road, 555 0100", "Small ledger", "Description", "row 1",
                               "300", "02.00-1200-26.12.17 - TESTUSER", "Test Installation", "page 1", "COPY"})
    EXPECT_TRUE(Contains(texts, expected)) << expected;

  // A second run gives the same pages.
  ASSERT_TRUE(small.report.PrintStartCheck(ocPDF, "", "", false));
  test::PageCollector again;
  ASSERT_TRUE(small.report.Generate(again, error)) << error;
  small.report.PrintFinalize();
  ASSERT_EQ(again.pages.size(), 1u);
  EXPECT_EQ(TextsOf(again.pages[0]).size(), texts.size());
  EXPECT_EQ(DesignOf(small.report), before);
}

TEST(TpRBreportTest, AWatermarkOfMoreThanFiveCharactersPrintsError) {
  struct Case {
    std::string given, stored;
  };
  for (const Case& c : {Case{"DRAFT", "DRAFT"}, Case{"COPY", "COPY"}, Case{"ORIGINA", "ERROR"}, Case{"", ""}}) {
    TpRBreport report;
    report.SetWatermark(c.given);
    EXPECT_EQ(report.Watermark(), c.stored) << c.given;
  }
}

TEST(TpRBreportTest, AReportTooWideIsRefusedAndOneAsWideAsLandscapeTurns) {
  InstalledPaper paper(A4());
  {
    SmallReport wide(3, 279 * kMm);
    wide.report.SetReportWidthType(rwLetterLandscape);
    ASSERT_TRUE(wide.report.PrintStartCheck(ocPreview, "", "", false));
    EXPECT_EQ(wide.report.CurrentOrientation(), Orientation::Landscape);
    EXPECT_EQ(wide.report.CurrentPaperWidth(), 297 * kMm);
    wide.report.PrintFinalize();
  }
  SmallReport tooWide(3, 355 * kMm);
  tooWide.report.SetReportWidthType(rwDotMatrixWide);
  const std::string before = DesignOf(tooWide.report);
  kelm::test::RecordedWarnings warnings;
  EXPECT_FALSE(tooWide.report.PrintStartCheck(ocPreview, "", "", false));
  ASSERT_EQ(warnings.warnings.size(), 1u);
  EXPECT_NE(warnings.warnings[0].find("297mm"), std::string::npos);
  EXPECT_NE(warnings.warnings[0].find("355mm"), std::string::npos);
  EXPECT_EQ(DesignOf(tooWide.report), before);
  // A spreadsheet export of a trial balance never refuses.
  EXPECT_TRUE(tooWide.report.PrintStartCheck(ocXLS, "", "", true));
  tooWide.report.PrintFinalize();
}

TEST(TpRBreportTest, WithoutPrintersAReportAdjustingToThePaperIsLaidOut355mmWide) {
  InstalledPaper none(std::nullopt);
  SmallReport small;
  small.report.SetReportWidthType(rwAsPerInstalledPaper);
  EXPECT_THROW(small.report.PrintStartCheck(ocPreview, "", "", false), TpExceptionProgram);
  small.report.PrintFinalize();
  small.report.OnGetWidthNeeded = [](TpRBreport&, double& minimum, double&) { minimum = 300000; };
  ASSERT_TRUE(small.report.PrintStartCheck(ocPreview, "", "", false));
  EXPECT_EQ(small.report.CurrentPaperWidth(), 355 * kMm);
  small.report.PrintFinalize();
}

TEST(TpRBreportTest, AMemoThatDoesNotStretchIsAskedWhetherItsTextFits) {
  const std::string line = "Delivered to the main warehouse";
  struct Case {
    std::string text;
    Micrometres width, height;
    bool overflows;
  };
  for (const Case& c : {Case{line, 100 * kMm, 6 * kMm, false}, Case{line + "\n\n", 100 * kMm, 6 * kMm, false},
                        Case{line + "\n" + line + "\n" + line, 100 * kMm, 6 * kMm, true},
                        Case{line, 20 * kMm, 6 * kMm, true}, Case{"", 10 * kMm, 1 * kMm, false}})
    EXPECT_EQ(TpRBreport::CheckIfMemoFitOnBuilderNonStretchableMemo(c.text, c.width, c.height), c.overflows)
        << c.text << " " << c.width;
}

TEST(TpRBreportTest, PlainLabelsAreTranslatedOnceAndTheProgramsOwnTextsAreNot) {
  InstalledPaper paper(A4());
  kelm::test::TestLanguage language(InterfaceLanguageFrench);
  language.Add("Description", "Libellé", "البيان");
  SmallReport small;
  auto* computed = small.report.Header()->Create<Label>();
  computed->caption = "Description";
  computed->onGetText = [](TextItem&, std::string& text) { text = "Description"; };
  ASSERT_TRUE(small.report.PrintStartCheck(ocPDF, "", "", false));
  EXPECT_EQ(static_cast<Label*>(small.report.FindItem("Caption"))->caption, "Libellé");
  EXPECT_EQ(computed->caption, "Description");  // its handler gives its text
  EXPECT_EQ(static_cast<Label*>(small.report.FindItem("__Sys_CompanyNameLabel"))->caption, "Acme Trading");
  small.report.PrintFinalize();
  ASSERT_TRUE(small.report.PrintStartCheck(ocPDF, "", "", false));  // once per report
  EXPECT_EQ(static_cast<Label*>(small.report.FindItem("Caption"))->caption, "Libellé");
  small.report.PrintFinalize();
}

TEST(TpRBreportTest, AnEmptyOrRefusedRangePrintsNothing) {
  InstalledPaper paper(A4());
  SmallReport empty(0);
  kelm::test::RecordedWarnings warnings;
  EXPECT_FALSE(empty.report.PrintStartCheck(ocPreview, "", "", false));
  EXPECT_EQ(warnings.warnings, std::vector<std::string>{"report turned out to be empty, nothing will be printed"});
  SmallReport refused;
  refused.report.OnPrepareAndSetRange = [](TpRBreport&, bool& willPrint) { willPrint = false; };
  EXPECT_FALSE(refused.report.PrintStartCheck(ocPreview, "", "", false));
  EXPECT_EQ(warnings.warnings.size(), 1u);
}

TEST(TpRBreportTest, HeaderAndFooterOverHalfThePageAreRefusedAlsoInDebugMode) {
  InstalledPaper paper(A4());
  for (const bool debug : {false, true}) {
    std::unique_ptr<kelm::test::DebugModeOn> mode;
    if (debug) mode = std::make_unique<kelm::test::DebugModeOn>();
    SmallReport tall;
    tall.report.Header()->height = 100 * kMm;
    tall.report.AddBand(BandKind::Footer).height = 45 * kMm;
    const std::string before = DesignOf(tall.report);
    kelm::test::RecordedWarnings warnings;
    EXPECT_FALSE(tall.report.PrintStartCheck(ocPDF, "", "", false)) << debug;
    EXPECT_EQ(warnings.warnings,
              std::vector<std::string>{"The sum of header and footer heights cannot be greater 50% of the paper height"});
    EXPECT_EQ(DesignOf(tall.report), before);
  }
}

TEST(TpRBreportTest, ASpreadsheetExportWithTopHeaderOncePrintsTheTitleOnceAndNoFooter) {
  InstalledPaper paper(A4());
  SmallReport small(120);
  Group& group = small.report.AddGroup();
  group.breakValue = [] { return std::string("all"); };
  group.reprintOnSubsequentPage = true;
  small.report.SetSpecialExportToExcel(true);
  ASSERT_TRUE(small.report.PrintStartCheck(ocXLS, "", "", false));
  EXPECT_FALSE(group.reprintOnSubsequentPage);
  test::PageCollector pages;
  std::string error;
  ASSERT_TRUE(small.report.Generate(pages, error)) << error;
  small.report.PrintFinalize();
  EXPECT_TRUE(group.reprintOnSubsequentPage);
  ASSERT_GT(pages.pages.size(), 1u);
  EXPECT_TRUE(Contains(TextsOf(pages.pages[0]), "Small ledger"));
  for (const ReportPage& page : pages.pages) {
    EXPECT_FALSE(Contains(TextsOf(page), "Test Installation")) << page.number;
    if (page.number > 1) {
      EXPECT_FALSE(Contains(TextsOf(page), "Small ledger")) << page.number;
    }
  }
}

// With the paper layouts of a running system.
class TpRBreportLayoutTest : public kelm::test::SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_NE(CreateStandardSystem(), nullptr);
    LogIn("OPER1", true);
    EnsureReportTableClasses(KELMsystem()->Tables());
    layouts = TpCustomTable::Create<TTblPaperForms>(KELMsystem()->Tables());
  }
  void WriteLayout(const std::function<void(TTblPaperForms&)>& write) {
    ASSERT_TRUE(layouts->FindClosestPaperLayout("A4"));
    layouts->Edit();
    write(*layouts);
    layouts->Post();
  }
  std::unique_ptr<TTblPaperForms> layouts;
  InstalledPaper paper{A4()};
};

TEST_P(TpRBreportLayoutTest, TheLayoutsFooterTextCarriesTheYourReferenceAndItsMargins) {
  WriteLayout([](TTblPaperForms& t) {
    t.FldWrString(TTblPaperForms::FOOTERTEXT, "Thank you. Your reference: <YOURREF>");
    t.FldWrAmount(TTblPaperForms::TOPMARGIN, TAmount::FromRaw(15 * TAmount::kScale));
  });
  struct Case {
    std::string yourRef, printed;
  };
  for (const Case& c : {Case{"<YOURREF>", "Thank you. Your reference: <YOURREF>"},
                        Case{"PO-4471", "Thank you. Your reference: PO-4471"}}) {
    SmallReport small;
    small.report.SetXactionYurrefNbr(c.yourRef);
    ASSERT_TRUE(small.report.PrintStartCheck(ocPDF, "", "A4", false, layouts.get()));
    EXPECT_EQ(small.report.marginTop, 15 * kMm);
    test::PageCollector pages;
    std::string error;
    ASSERT_TRUE(small.report.Generate(pages, error)) << error;
    small.report.PrintFinalize();
    EXPECT_TRUE(Contains(TextsOf(pages.pages.at(0)), c.printed)) << c.yourRef;
    EXPECT_EQ(small.report.marginTop, 10 * kMm);  // the sheet as designed again
  }
  // Files that are not printed on paper keep the plain margins and no footer text.
  SmallReport small;
  ASSERT_TRUE(small.report.PrintStartCheck(ocTextfile, "", "A4", false, layouts.get()));
  EXPECT_EQ(small.report.marginTop, 10 * kMm);
  EXPECT_EQ(small.report.FindItem("__Sys_FooterMemoMemo"), nullptr);
  small.report.PrintFinalize();
}

TEST_P(TpRBreportLayoutTest, AMessageWatermarkAndTheCopyMarkComeFromTheLayout) {
  WriteLayout([](TTblPaperForms& t) {
    t.FldWrString(TTblPaperForms::WATERMARKMSG, "CONFIDENTIAL");
    t.FldWrInteger(TTblPaperForms::PRTCOPIES, 2);
  });
  SmallReport small;
  ASSERT_TRUE(small.report.PrintStartCheck(ocPreview, "", "A4", false, layouts.get()));
  const ReportItem* message = small.report.FindItem("WaterMarkMsgLb");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(static_cast<const Label*>(message)->caption, "CONFIDENTIAL");
  EXPECT_EQ(message->font.pointSize, 75);  // 12 characters: 25 points less
  EXPECT_EQ(small.report.FindItem("NumberOfCopies"), nullptr);  // only on the printer channel
  small.report.PrintFinalize();
  EXPECT_EQ(small.report.FindItem("WaterMarkMsgLb"), nullptr);
  EXPECT_EQ(small.report.PageStyle(), nullptr);

  WriteLayout([](TTblPaperForms& t) { t.FldWrBoolean(TTblPaperForms::MARKCOPIES, true); });
  ASSERT_TRUE(small.report.PrintStartCheck(ocPrinter, "", "A4", false, layouts.get()));
  EXPECT_EQ(small.report.FindItem("WaterMarkMsgLb"), nullptr);  // the copy marks replace the message
  EXPECT_NE(small.report.FindItem("NumberOfCopies"), nullptr);
  EXPECT_EQ(small.report.copies, 2);
  small.report.PrintFinalize();
}

// A summary ending with a sub-report of totals: the footer printed on the last
// page comes below the sub-report's last row, not over its rows.
TEST_P(TpRBreportLayoutTest, TheLastPageFooterFollowsTheSummarysSubReport) {
  WriteLayout([](TTblPaperForms& t) {
    t.FldWrString(TTblPaperForms::FOOTERTEXT, "Closing words");
    t.FldWrBoolean(TTblPaperForms::FOOTERONLASTPAGE, true);
  });
  SmallReport small(2);
  MemoryPipeline totals{{"total"}};
  for (int n = 1; n <= 12; ++n) totals.AddRow({std::string("total ") + std::to_string(n)});
  Band& summary = small.report.AddBand(BandKind::Summary);
  summary.height = 5 * kMm;
  auto* sub = summary.Create<SubReport>();
  sub->width = 100 * kMm, sub->height = 5 * kMm;
  sub->Child().pipeline = &totals;
  Band& row = *sub->Child().Detail();
  row.height = 5 * kMm;
  auto* text = row.Create<DataText>();
  text->dataField = "total";
  text->width = 60 * kMm, text->height = 5 * kMm;
  ASSERT_TRUE(small.report.PrintStartCheck(ocPDF, "", "A4", false, layouts.get()));
  test::PageCollector pages;
  std::string error;
  ASSERT_TRUE(small.report.Generate(pages, error)) << error;
  small.report.PrintFinalize();
  ASSERT_EQ(pages.pages.size(), 1u);
  Micrometres lastRow = -1, footer = -1;
  for (const DrawCommand& command : pages.pages[0].commands)
    if (const auto* t = std::get_if<TextCommand>(&command)) {
      if (t->text == "total 12") lastRow = t->frame.top + t->frame.height;
      if (t->text == "Closing words") footer = t->frame.top;
    }
  ASSERT_GE(lastRow, 0);
  EXPECT_GE(footer, lastRow);
}

// A band design with one label, as the layout designer keeps it.
std::string DesignWithLabel(BandKind kind, const std::string& caption, Micrometres height) {
  Report scratch;
  Band& band = scratch.AddBand(kind);
  band.height = height;
  if (!caption.empty()) {
    auto* label = band.Create<Label>();
    label->caption = caption;
    label->width = 120 * kMm, label->height = 6 * kMm;
  }
  return SaveBandTemplate(band);
}

TEST_P(TpRBreportLayoutTest, DesignedHeaderOnTheFirstPageAndDesignedFooterOnTheLast) {
  WriteLayout([](TTblPaperForms& t) {
    ASSERT_TRUE(t.StoreHeaderDesign(DesignWithLabel(BandKind::Header, "Acme letterhead", 20 * kMm), 20 * kMm));
    t.StoreFooterDesign(DesignWithLabel(BandKind::Footer, "Order <YOURREF> - thank you", 8 * kMm));
    t.FldWrBoolean(TTblPaperForms::ADVANCEDHEADERDESIGN, true);
    t.FldWrBoolean(TTblPaperForms::HEADERONFIRSTPAGE, true);
    t.FldWrBoolean(TTblPaperForms::ADVANCEDDESIGN, true);
    t.FldWrBoolean(TTblPaperForms::FOOTERONLASTPAGE, true);
  });
  SmallReport small(120);
  small.report.SetXactionYurrefNbr("PO-9");
  const std::string before = DesignOf(small.report);
  ASSERT_TRUE(small.report.PrintStartCheck(ocPDF, "", "A4", false, layouts.get()));
  EXPECT_NE(small.report.FindItem("FTitleRegion"), nullptr);
  EXPECT_NE(small.report.FindItem("FSummaryRegion"), nullptr);
  EXPECT_EQ(small.report.FindItem("__Sys_CompanyNameLabel"), nullptr);  // the design stands for it
  test::PageCollector pages;
  std::string error;
  ASSERT_TRUE(small.report.Generate(pages, error)) << error;
  small.report.PrintFinalize();
  EXPECT_EQ(DesignOf(small.report), before);
  ASSERT_GT(pages.pages.size(), 1u);
  for (const ReportPage& page : pages.pages) {
    const bool first = page.number == 1, last = page.number == static_cast<int>(pages.pages.size());
    EXPECT_EQ(Contains(TextsOf(page), "Acme letterhead"), first) << page.number;
    EXPECT_EQ(Contains(TextsOf(page), "Order PO-9 - thank you"), last) << page.number;
    EXPECT_TRUE(Contains(TextsOf(page), "Test Installation")) << page.number;  // the system footer on every page
    EXPECT_TRUE(Contains(TextsOf(page), "Small ledger")) << page.number;       // and the report's title
  }

  // A designed header without any object adds nothing.
  WriteLayout([](TTblPaperForms& t) {
    ASSERT_TRUE(t.StoreHeaderDesign(DesignWithLabel(BandKind::Header, "", 20 * kMm), 20 * kMm));
  });
  ASSERT_TRUE(small.report.PrintStartCheck(ocPDF, "", "A4", false, layouts.get()));
  const ReportItem* region = small.report.FindItem("FTitleRegion");
  EXPECT_TRUE(region == nullptr || !region->visible);
  EXPECT_EQ(small.report.FindItem("__Sys_HeaderMemoMemo1"), nullptr);
  small.report.PrintFinalize();
  EXPECT_EQ(DesignOf(small.report), before);
}

KELM_INSTANTIATE_ENGINE_TESTS(TpRBreportLayoutTest);

}  // namespace
}  // namespace kelm::reports

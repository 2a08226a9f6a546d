#include "reports/report_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/settings_file.h"
#include "support/temp_dir.h"

namespace kelm {
namespace {

constexpr const char* kKey = "\\Software\\Brimlake Software\\KELM2\\TESTUSER\\OP1\\Reports\\ReportSales";

class ReportSettingsTest : public ::testing::Test {
 protected:
  SettingsFile& File() { return file_; }
  TReportSaveContext Context(TpOutputChannel run, bool tags = false) {
    return TReportSaveContext{run, tags, [](TpOutputChannel c) { return DefaultOutFileIn("/home/ann/Documents", c); }};
  }

  test::TempDir dir_;
  SettingsFile file_{(dir_.path() / "settings").string()};
  TPrinterList printers_{{"Laser", "Dot"}, "Laser", false};
};

TEST(ReportSettingsSection, IsReportsAndTheFormName) {
  EXPECT_EQ(ReportSettingsSection("ReportSales"), "Reports\\ReportSales");
}

TEST_F(ReportSettingsTest, NothingStoredGivesThePreviewAndDefaultFiles) {
  const TReportOutSettings s = LoadPrtSettings(File(), kKey, printers_);
  EXPECT_EQ(s.channel, ocPreview);
  EXPECT_EQ(s.printer, "");
  EXPECT_EQ(s.OutFile(ocPDF, "/home/ann/Documents/export.pdf"), "/home/ann/Documents/export.pdf");
}

TEST_F(ReportSettingsTest, TheLastRunComesBackAsItWasSaved) {
  struct Case {
    TpOutputChannel run;
    std::string file;  // the channel's file
  };
  const std::vector<Case> cases = {
      {ocPrinter, ""},
      {ocPDF, "/home/Ann/Reports/Sales March.pdf"},
      {ocXLS, "/home/Ann/Reports/Sales.xlsx"},
      {ocTextfile, "/srv/Share/SALES.TXT"},
      {ocHTML, "/home/Ann/s.htm"},
      {ocRTF, "/home/Ann/s.rtf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run);
    TReportOutSettings s;
    s.channel = c.run;
    s.paper = "B";
    s.printer = "Dot";
    if (!c.file.empty()) s.outFiles.at(c.run) = c.file;
    SavePrtSettings(File(), kKey, s, Context(c.run));
    SettingsFile again(File().Path());
    const TReportOutSettings back = LoadPrtSettings(again, kKey, printers_);
    EXPECT_EQ(back.channel, c.run);
    if (IsPaperChannel(c.run)) {
      EXPECT_EQ(back.paper, "B");
    }
    if (IsFileChannel(c.run)) {
      EXPECT_EQ(back.outFiles.at(c.run), c.file);
    }
  }
  const TReportOutSettings back = LoadPrtSettings(File(), kKey, printers_);
  EXPECT_EQ(back.printer, "Dot");
}

TEST_F(ReportSettingsTest, StoredChannelsThatCannotBeUsedOpenOnThePreview) {
  const TPrinterList noPrinters;
  struct Case {
    int64_t stored;
    const TPrinterList* printers;
    TpOutputChannel channel;
  };
  const std::vector<Case> cases = {{2, &noPrinters, ocPreview}, {2, &printers_, ocPrinter}, {11, &printers_, ocPreview},
                                   {0, &printers_, ocPreview},   {9, &noPrinters, ocPDF},     {-4, &printers_, ocPreview}};
  for (const Case& c : cases) {
    File().WriteInteger(kKey, "Channel", c.stored);
    EXPECT_EQ(LoadPrtSettings(File(), kKey, *c.printers).channel, c.channel) << c.stored;
  }
  // A value of the wrong kind counts as missing.
  File().WriteText(kKey, "Channel", "two");
  EXPECT_EQ(LoadPrtSettings(File(), kKey, printers_).channel, ocPreview);
}

TEST_F(ReportSettingsTest, AnUninstalledPrinterIsForgottenAndTheNextSaveDeletesIt) {
  File().WriteText(kKey, "Printer", "Gone");
  File().WriteInteger(kKey, "Channel", ocPrinter);
  TReportOutSettings s = LoadPrtSettings(File(), kKey, printers_);
  EXPECT_EQ(s.printer, "");
  EXPECT_EQ(CurrentPrinterName(printers_, s.printer), "Laser");
  SavePrtSettings(File(), kKey, s, Context(ocPrinter));
  EXPECT_FALSE(File().ReadText(kKey, "Printer"));
}

TEST_F(ReportSettingsTest, DefaultNamesAndPerTransactionNamesAreNotStored) {
  TReportOutSettings s;
  s.channel = ocPDF;
  s.outFiles.at(ocPDF) = "/home/ann/my.pdf";
  SavePrtSettings(File(), kKey, s, Context(ocPDF));
  ASSERT_EQ(File().ReadText(kKey, "PDFfile"), "/home/ann/my.pdf");

  // Choosing exactly the default name (in another case) clears the name,
  // and the next save deletes the value.
  s.SetOutFile(ocPDF, "/HOME/ANN/DOCUMENTS/EXPORT.PDF", DefaultOutFileIn("/home/ann/Documents", ocPDF));
  EXPECT_EQ(s.outFiles.at(ocPDF), "");
  SavePrtSettings(File(), kKey, s, Context(ocPDF));
  EXPECT_FALSE(File().ReadText(kKey, "PDFfile"));

  s.SetOutFile(ocPDF, "/home/ann/my.pdf", DefaultOutFileIn("/home/ann/Documents", ocPDF));
  SavePrtSettings(File(), kKey, s, Context(ocPDF, /*tags=*/true));
  EXPECT_FALSE(File().ReadText(kKey, "PDFfile"));
}

TEST_F(ReportSettingsTest, TheXmlRunKeepsItsFileAndCommand) {
  TReportOutSettings s;
  s.channel = ocXML;
  s.outFiles.at(ocXML) = "/home/Ann/Out/Doc.xml";
  s.cmdLineFile = "/opt/Import/bin/load";
  s.cmdLineParam = "/in <FILE>";
  s.paper = "A4";
  SavePrtSettings(File(), kKey, s, Context(ocXML));
  const TReportOutSettings back = LoadPrtSettings(File(), kKey, printers_);
  EXPECT_EQ(back.keyXMLValue, "/home/Ann/Out/Doc.xml");
  EXPECT_EQ(back.cmdLineFile, "/opt/Import/bin/load");
  EXPECT_EQ(back.cmdLineParam, "/in <FILE>");
  EXPECT_FALSE(File().ReadText(kKey, "Paper"));  // XML is no paper channel
}

TEST_F(ReportSettingsTest, AnOlderSpreadsheetNameReadsAsXlsx) {
  File().WriteText(kKey, "XLSfile", "/home/Ann/Sales.xls");
  EXPECT_EQ(LoadPrtSettings(File(), kKey, printers_).outFiles.at(ocXLS), "/home/Ann/Sales.xlsx");
}

}  // namespace
}  // namespace kelm

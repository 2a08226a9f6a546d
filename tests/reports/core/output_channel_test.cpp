#include "reports/output_channel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "reports/output_channel_checks.h"
#include "support/temp_dir.h"

namespace kelm {
namespace {

TEST(OutputChannel, EachChannelHasItsDeviceExtensionAndSettingsValue) {
  struct Case {
    TpOutputChannel channel;
    std::string button, device, extension, value;
    bool file, paper, dataFile;
  };
  const std::vector<Case> cases = {
      {ocPreview, "ButtonScreen", "Screen", "", "", false, true, false},
      {ocPrinter, "ButtonPrinter", "Printer", "", "", false, true, false},
      {ocEMail, "ButtonEMail", "", "", "", false, true, false},
      {ocTextfile, "ButtonTextFile", "ReportTextFile", "txt", "TXTfile", true, false, false},
      {ocCommaSep, "", "XLSReport", "csv", "", true, false, true},
      {ocXLS, "ButtonExcel", "XLSReport", "xlsx", "XLSfile", true, false, true},
      {ocRTF, "ButtonRTF", "RTF", "rtf", "RTFfile", true, true, false},
      {ocHTML, "ButtonHTML", "HTMLFile", "htm", "HTMLfile", true, true, false},
      {ocPDF, "ButtonPDF", "PDF", "pdf", "PDFfile", true, true, false},
      {ocXML, "ButtonXML", "XMLFiles", "xml", "XMLfile", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    const TOutputChannelInfo& info = OutputChannelInfo(c.channel);
    EXPECT_EQ(info.channel, c.channel);
    EXPECT_EQ(info.buttonName, c.button);
    EXPECT_EQ(info.deviceType, c.device);
    EXPECT_EQ(info.extension, c.extension);
    EXPECT_EQ(info.settingsValue, c.value);
    EXPECT_EQ(IsFileChannel(c.channel), c.file);
    EXPECT_EQ(IsPaperChannel(c.channel), c.paper);
    EXPECT_EQ(OutputContextFor(c.channel).dataFile, c.dataFile);
  }
}

TEST(OutputChannel, StoredNumbersOutsideTheChannelsGiveThePreview) {
  const std::vector<std::pair<long long, TpOutputChannel>> cases = {
      {0, ocDefault}, {2, ocPrinter}, {10, ocXML}, {11, ocPreview}, {-1, ocPreview}, {1000, ocPreview}};
  for (const auto& [number, channel] : cases) EXPECT_EQ(OutputChannelFromNumber(number), channel) << number;
}

TEST(OutputChannel, StoredNamesKeepTheirCaseAndOldSpreadsheetsReadAsXlsx) {
  struct Case {
    TpOutputChannel channel;
    std::string stored, read;
  };
  const std::vector<Case> cases = {
      {ocXLS, "/home/Ann/Sales.xls", "/home/Ann/Sales.xlsx"},
      {ocXLS, "/home/Ann/SALES.XLS", "/home/Ann/SALES.XLSX"},
      {ocXLS, "/home/Ann/Sales.xlsx", "/home/Ann/Sales.xlsx"},
      {ocXLS, "", ""},
      {ocTextfile, "/home/Ann/Sales.xls", "/home/Ann/Sales.xls"},
      {ocPDF, "/Data/MyCo/Report.PDF", "/Data/MyCo/Report.PDF"},
  };
  for (const Case& c : cases) EXPECT_EQ(StoredOutFileName(c.channel, c.stored), c.read) << c.stored;
}

TEST(OutputChannel, DefaultFilesLieInTheGivenFolder) {
  EXPECT_EQ(DefaultOutFileIn("/home/Ann/Documents", ocPDF), "/home/Ann/Documents/export.pdf");
  EXPECT_EQ(DefaultOutFileIn("/home/Ann/Documents/", ocXLS), "/home/Ann/Documents/export.xlsx");
  EXPECT_EQ(DefaultOutFileIn("/home/Ann/Documents", ocTextfile, "INV-A12.txt"), "/home/Ann/Documents/INV-A12.txt");
  EXPECT_FALSE(OperatorDocumentsFolder().empty());
}

TEST(OutputChannel, ATypedNameWithAnotherExtensionIsRefusedWithTheChannelsExtension) {
  struct Case {
    TpOutputChannel channel;
    std::string file;
    bool refused;
  };
  const std::vector<Case> cases = {
      {ocPDF, "/tmp/x.doc", true},   {ocPDF, "/tmp/x.pdf", false}, {ocPDF, "/tmp/X.PDF", false},
      {ocPDF, "/tmp/x", true},       {ocXLS, "/tmp/x.xls", true},  {ocXLS, "/tmp/x.xlsx", false},
      {ocHTML, "/tmp/x.htm", false}, {ocPreview, "/tmp/x.doc", false},
  };
  for (const Case& c : cases) {
    const auto warning = CheckOutFileExtension(c.channel, c.file);
    EXPECT_EQ(warning.has_value(), c.refused) << c.file;
  }
  EXPECT_EQ(*CheckOutFileExtension(ocPDF, "/tmp/x.doc"), "/tmp/x.doc has a different extension,\n\rextension must be [pdf]");
}

TEST(OutputChannel, TheDefaultNameIsRecognisedWithoutRegardToCase) {
  EXPECT_TRUE(IsDefaultOutFileName("/home/ann/EXPORT.PDF", "/home/ann/export.pdf"));
  EXPECT_FALSE(IsDefaultOutFileName("/home/ann/export2.pdf", "/home/ann/export.pdf"));
}

TEST(OutputChannelChecks, ThePrinterNameAndWhetherThePrinterChannelCanPrint) {
  const TPrinterList none;
  const TPrinterList noDefault{{"Laser", "Dot"}, "", false};
  const TPrinterList withDefault{{"Laser", "Dot"}, "Laser", false};
  struct Case {
    const TPrinterList* printers;
    std::string formPrinter, current;
    bool found;
    std::string message;
  };
  const std::vector<Case> cases = {
      {&none, "", "< no default printer >", false, "no printers are available to print through"},
      {&none, "Dot", "< no default printer >", false, "no printers are available to print through"},
      {&noDefault, "", "< no default printer >", false,
       "no printer is specified in report router and no default printer exists in windows"},
      {&withDefault, "", "Laser", true, ""},
      {&withDefault, "Dot", "Dot", true, ""},
      {&withDefault, "Gone", "", false, "the printer specified in the report router [Gone] is inexistent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formPrinter);
    EXPECT_EQ(CurrentPrinterName(*c.printers, c.formPrinter), c.current);
    std::string message = "old";
    EXPECT_EQ(PrinterFound(*c.printers, c.formPrinter, message), c.found);
    EXPECT_EQ(message, c.message);
  }
}

TEST(OutputChannelChecks, AnExistingFileIsReplacedOnlyWhenTheOperatorAgrees) {
  test::TempDir dir;
  const std::string existing = (dir.path() / "old.pdf").string();
  std::ofstream(existing) << "old";
  const std::string missing = (dir.path() / "new.pdf").string();
  std::vector<std::string> questions;
  auto answer = [&](bool yes) {
    return [&questions, yes](const std::string& q) {
      questions.push_back(q);
      return yes;
    };
  };
  struct Case {
    TpOutputChannel channel;
    std::string file;
    bool xmlCommand, warn, yes, allowed;
    int questions;
  };
  const std::vector<Case> cases = {
      {ocPDF, missing, false, true, false, true, 0},   {ocPDF, existing, false, true, true, true, 1},
      {ocPDF, existing, false, true, false, false, 1}, {ocPDF, existing, false, false, false, true, 0},
      {ocXML, existing, false, true, false, false, 1},
  };
  for (const Case& c : cases) {
    questions.clear();
    EXPECT_EQ(CheckOnFileToWriteTo(c.channel, c.file, c.xmlCommand, c.warn, answer(c.yes)), c.allowed) << c.file;
    EXPECT_EQ(static_cast<int>(questions.size()), c.questions);
  }
  EXPECT_EQ(questions.front(), "File [" + existing + "] already exists.\rDo you want to replace it?");
  // The XML channel with a command removes the earlier file without asking.
  questions.clear();
  EXPECT_TRUE(CheckOnFileToWriteTo(ocXML, existing, true, true, answer(false)));
  EXPECT_TRUE(questions.empty());
  EXPECT_FALSE(std::filesystem::exists(existing));
}

}  // namespace
}  // namespace kelm

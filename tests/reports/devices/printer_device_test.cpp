#include "reports/devices/printer_device.h"

#include <gtest/gtest.h>

#include <QPrinter>

#include "device_test_pages.h"
#include "support/temp_dir.h"

namespace kelm::reports {
namespace {

using namespace kelm::reports::test;

// Two pages, each with its number and a copy mark.
std::vector<ReportPage> TwoMarkedPages() {
  std::vector<ReportPage> pages(2);
  for (int i = 0; i < 2; ++i) {
    pages[static_cast<std::size_t>(i)].number = i + 1;
    pages[static_cast<std::size_t>(i)].commands = {
        test::Text(10, 10, 80, 6, "sheet " + std::to_string(i + 1)),
        test::Text(10, 40, 120, 10, "COPY MARK", {.copyMark = true}),
    };
  }
  return pages;
}

std::string FirstWords(const std::string& text) {
  std::string out;
  for (std::size_t at = 0; (at = text.find_first_not_of(" \n\f", at)) != std::string::npos;) {
    const std::size_t end = text.find('\n', at);
    out += (out.empty() ? "" : " | ") + text.substr(at, end - at);
    at = end;
  }
  return out;
}

TEST(PrinterDevice, CopiesPrintUncollatedOrCollatedEachWithItsMark) {
  const struct {
    bool collate;
    std::vector<std::string> pages;
  } cases[] = {
      {false, {"sheet 1 | copy 1 of 2", "sheet 1 | copy 2 of 2", "sheet 2 | copy 1 of 2", "sheet 2 | copy 2 of 2"}},
      {true, {"sheet 1 | copy 1 of 2", "sheet 2 | copy 1 of 2", "sheet 1 | copy 2 of 2", "sheet 2 | copy 2 of 2"}},
  };
  for (const auto& c : cases) {
    kelm::test::TempDir dir;
    const auto file = dir.path() / "printed.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    PrinterDevice device(printer);
    ReportDocumentInfo info{"copies", TextDirection::LeftToRight, 2, c.collate};
    ASSERT_EQ(RunDevice(device, TwoMarkedPages(), info), "");
    ASSERT_EQ(PdfPageCount(file), 4) << "collate " << c.collate;
    for (int p = 1; p <= 4; ++p)
      EXPECT_EQ(FirstWords(PdfText(file, p)), c.pages[static_cast<std::size_t>(p - 1)])
          << "collate " << c.collate << ", page " << p;
  }
}

TEST(PrinterDevice, TheCopyMarkShowsTheDescriptionsGiven) {
  kelm::test::TempDir dir;
  const auto file = dir.path() / "printed.pdf";
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(file.string()));
  PrinterDevice device(printer);
  device.SetCopyDescriptions({"ORIGINAL", "DUPLICATE"});
  std::vector<ReportPage> pages = TwoMarkedPages();
  pages.resize(1);
  ASSERT_EQ(RunDevice(device, pages, {"copies", TextDirection::LeftToRight, 2, true}), "");
  EXPECT_EQ(FirstWords(PdfText(file, 1)), "sheet 1 | ORIGINAL");
  EXPECT_EQ(FirstWords(PdfText(file, 2)), "sheet 1 | DUPLICATE");
}

}  // namespace
}  // namespace kelm::reports

namespace kelm::reports {
namespace {

TEST(PrinterDevice, APrinterThatCannotStartIsNamed) {
  kelm::test::TempDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const std::string file = (dir.path() / "no-such-folder" / "out.pdf").string();
  printer.setOutputFileName(QString::fromStdString(file));
  PrinterDevice device(printer);
  EXPECT_EQ(test::RunDevice(device, {ReportPage{}}), "the printer [" + file + "] cannot print the report");
}

}  // namespace
}  // namespace kelm::reports

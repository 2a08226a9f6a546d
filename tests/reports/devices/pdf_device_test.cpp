#include "reports/devices/pdf_device.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QImage>
#include <QString>
#include <cstdio>
#include <memory>

#include "device_test_pages.h"
#include "support/temp_dir.h"

namespace kelm::reports {
namespace {

using namespace kelm::reports::test;

TEST(PdfDevice, WritesEveryPageWithItsTextInReadingOrderAndEveryFontEmbedded) {
  kelm::test::TempDir dir;
  const auto file = dir.path() / "ledger.pdf";
  PdfDevice device(file);
  ASSERT_EQ(RunDevice(device, SampleLedger()), "");
  EXPECT_EQ(PdfPageCount(file), 2);

  const std::string first = PdfText(file, 1);
  const char* inOrder[] = {"Ledger of account 401", "Date", "Description", "Debit", "Balance",
                           "01/03/2026", "Invoice 17", "1,250.00", "02/03/2026", "Payment", "-300.50", "949.50",
                           "page 1 / 2"};
  std::size_t at = 0;
  for (const char* text : inOrder) {
    const std::size_t found = first.find(text, at);
    ASSERT_NE(found, std::string::npos) << text << " after offset " << at << " in:\n" << first;
    at = found;
  }
  // The heading and the amounts share their line, as on the page.
  EXPECT_NE(first.find("01/03/2026"), std::string::npos);
  const std::string line = first.substr(first.find("01/03/2026"), first.find('\n', first.find("01/03/2026")) -
                                                                       first.find("01/03/2026"));
  EXPECT_NE(line.find("1,250.00"), std::string::npos) << line;
  EXPECT_NE(PdfText(file, 2).find("Credit note"), std::string::npos);

  const std::string fonts = CommandOutput("pdffonts '" + file.string() + "'");
  // Two heading lines, then one line per font: each says "yes" in the embedded column.
  std::istringstream lines(fonts);
  std::string row;
  int fontRows = 0;
  for (int n = 0; std::getline(lines, row); ++n) {
    if (n < 2 || row.empty()) continue;
    ++fontRows;
    EXPECT_NE(row.find(" yes "), std::string::npos) << "not embedded: " << row;
  }
  EXPECT_GE(fontRows, 2) << fonts;
  EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("DejaVuSans"), std::string::npos) << fonts;
}

TEST(PdfDevice, AnArabicLabelReadsBackAsItsSource) {
  kelm::test::TempDir dir;
  const auto file = dir.path() / "arabic.pdf";
  const std::string label = "كشف حساب العميل";
  ReportPage page;
  page.commands = {test::Text(20, 20, 120, 8, label,
                              {.align = TextAlign::Right, .pointSize = 14, .direction = TextDirection::RightToLeft})};
  PdfDevice device(file);
  ASSERT_EQ(RunDevice(device, {page}), "");
  // The reader gives the shaped letters' presentation forms, between marks
  // of direction: compared in compatibility form, without the marks, they
  // are the source letters.
  QString read = QString::fromStdString(PdfText(file)).normalized(QString::NormalizationForm_KC).trimmed();
  read.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]")));
  EXPECT_EQ(read.toStdString(), label);
}

TEST(PdfDevice, PicturesRulesFramesAndTurnedTextsAreDrawn) {
  kelm::test::TempDir dir;
  const auto file = dir.path() / "drawn.pdf";
  auto image = std::make_shared<QImage>(40, 20, QImage::Format_RGB32);
  image->fill(Qt::blue);
  ReportPage page;
  // A rich text's picture for the spreadsheets is not drawn: its text is.
  auto forSpreadsheets = std::make_shared<QImage>(30, 10, QImage::Format_RGB32);
  forSpreadsheets->fill(Qt::green);
  page.commands = {ImageCommand{{20000, 20000, 40000, 20000}, image, true}, HLine(20, 50, 100), Box(20, 60, 80, 30),
                   test::Text(150, 200, 60, 8, "turned upwards", {.rotation = 90}),
                   ImageCommand{{20000, 100000, 30000, 10000}, forSpreadsheets, true, false}};
  PdfDevice device(file);
  ASSERT_EQ(RunDevice(device, {page}), "");
  const std::string images = CommandOutput("pdfimages -list '" + file.string() + "'");
  EXPECT_NE(images.find("   40    20 "), std::string::npos) << images;
  EXPECT_EQ(images.find("   30    10 "), std::string::npos) << images;
  // Turned a quarter upwards about its top left, the text reads bottom to top
  // from there: pdftotext finds it in a box 8 mm wide and 60 mm high whose
  // bottom is the frame's top.
  const std::string box = CommandOutput("pdftotext -bbox '" + file.string() + "' - | grep turned");
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  ASSERT_EQ(std::sscanf(box.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &xMin, &yMin,
                        &xMax, &yMax), 4) << box;
  const double mm = 25.4 / 72;
  EXPECT_GT((yMax - yMin) * mm, (xMax - xMin) * mm) << box;
  EXPECT_NEAR(yMax * mm, 200, 2) << box;
  EXPECT_GT(xMin * mm, 149) << box;
}

TEST(PdfDevice, EachPageKeepsItsOwnSize) {
  kelm::test::TempDir dir;
  const auto file = dir.path() / "sizes.pdf";
  std::vector<ReportPage> pages(2);
  pages[0].commands = {test::Text(10, 10, 50, 5, "portrait")};
  pages[1].width = 297000;
  pages[1].height = 210000;
  pages[1].commands = {test::Text(10, 10, 50, 5, "landscape")};
  PdfDevice device(file);
  ASSERT_EQ(RunDevice(device, pages), "");
  EXPECT_EQ(PdfPageSizes(file), (std::vector<std::string>{"210 x 297", "297 x 210"}));
}

}  // namespace
}  // namespace kelm::reports

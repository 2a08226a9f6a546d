#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "device_test_pages.h"
#include "reports/devices/cell_grid.h"
#include "reports/devices/csv_device.h"
#include "reports/devices/xlsx_device.h"
#include "support/temp_dir.h"

namespace kelm::reports {
namespace {

using namespace kelm::reports::test;

// The ledger as a spreadsheet export generates it: the headings on the first
// page only, no page footer.
std::vector<ReportPage> ExportPages() {
  std::vector<ReportPage> pages = SampleLedger();
  for (ReportPage& page : pages) {
    std::erase_if(page.commands, [&](const DrawCommand& c) {
      const auto* t = std::get_if<TextCommand>(&c);
      return t && (t->text.starts_with("page ") || (page.number > 1 && t->font.bold && t->text != "Total"));
    });
  }
  return pages;
}

TEST(CellGrid, ItemsClusterIntoColumnsAcrossTheReportAndRowsByTheirTops) {
  ReportPage page;
  page.commands = {
      test::Text(10, 20, 20, 5, "a"), test::Text(10.5, 20.4, 20, 5, "b"),  // same cell: joined
      test::Text(40, 20, 20, 5, "c"), test::Text(39.6, 30, 20, 5, "d"),   // one column
      test::Text(80, 30.9, 20, 5, "e"),                                   // row of "d"
      test::Text(80, 40, 20, 5, "f", {.exported = false}),                // not exported
      test::Text(80, 40, 20, 5, "g", {.copyMark = true}),                 // a mark
  };
  page.commands.push_back(HLine(10, 25, 100));
  CellGrid grid;
  grid.AddPage(page);
  std::vector<std::string> rows;
  for (const GridRow& row : grid.Rows()) {
    std::string r;
    for (const GridCell& cell : row.cells) r += std::to_string(cell.column) + ":" + cell.text + " ";
    rows.push_back(r);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"0:a b 1:c ", "1:d 2:e "}));
}

TEST(XlsxDevice, AmountsAreNumbersAndTheHeadingComesOnce) {
  kelm::test::TempDir dir;
  const auto file = dir.path() / "ledger.xlsx";
  XlsxDevice device(file);
  ASSERT_EQ(RunDevice(device, ExportPages()), "");
  const std::string script =
      "import openpyxl,sys\n"
      "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
      "for row in ws.iter_rows(values_only=True):\n"
      "  print('|'.join('' if v is None else ('num:%g' % v if isinstance(v,(int,float)) else 'str:'+v) for v in row))\n";
  const std::string read = CommandOutput("/usr/bin/python3 -c \"" + script + "\" '" + file.string() + "' 2>&1");
  EXPECT_EQ(read,
            "str:Ledger of account 401|||str:كشف حساب|\n"
            "str:Date|str:Description|str:Debit||str:Balance\n"
            "str:01/03/2026|str:Invoice 17, \"urgent\"|num:1250||num:1250\n"
            "str:02/03/2026|str:Payment|num:-300.5||num:949.5\n"
            "str:05/03/2026|str:Credit note|num:49.5||num:999\n"
            "|str:Total|||num:999\n");
}

TEST(XlsxDevice, APictureTakesTheCellAtItsTopLeft) {
  kelm::test::TempDir dir;
  const auto file = dir.path() / "picture.xlsx";
  auto image = std::make_shared<QImage>(40, 20, QImage::Format_RGB32);
  image->fill(Qt::red);
  ReportPage page;
  page.commands = {test::Text(10, 10, 30, 5, "logo"), test::Text(50, 10, 30, 5, "name"),
                   ImageCommand{{50000, 20000, 20000, 10000}, image, true, false},
                   ImageCommand{{10000, 20000, 20000, 10000}, image, false}};
  XlsxDevice device(file);
  ASSERT_EQ(RunDevice(device, {page}), "");
  // The sheet's drawing: one picture, anchored at row 1, column 1 (from 0).
  const std::string script =
      "import zipfile,re,sys\n"
      "z=zipfile.ZipFile(sys.argv[1])\n"
      "print(len([n for n in z.namelist() if n.startswith('xl/media/')]))\n"
      "d=z.read('xl/drawings/drawing1.xml').decode()\n"
      "print(re.findall(r'<xdr:from><xdr:col>([0-9]+)</xdr:col><xdr:colOff>[0-9]+</xdr:colOff><xdr:row>([0-9]+)<', d))\n";
  EXPECT_EQ(CommandOutput("/usr/bin/python3 -c \"" + script + "\" '" + file.string() + "' 2>&1"),
            "1\n[('1', '1')]\n");
}

TEST(XlsxDevice, AStoredXlsNameIsWrittenAsXlsx) {
  const struct {
    const char* stored;
    const char* written;
  } cases[] = {{"/d/a.xls", "/d/a.xlsx"}, {"/d/A.XLS", "/d/A.XLSX"}, {"/d/a.xlsx", "/d/a.xlsx"}, {"/d/a.csv", "/d/a.csv"}};
  for (const auto& c : cases) EXPECT_EQ(SpreadsheetFileName(c.stored).string(), c.written) << c.stored;
}

TEST(CsvDevice, WritesTheGridAsTheGoldenFile) {
  kelm::test::TempDir dir;
  const auto file = dir.path() / "ledger.csv";
  CsvDevice device(file);
  ASSERT_EQ(RunDevice(device, ExportPages()), "");
  ExpectGolden(file, "ledger.csv");
}

}  // namespace
}  // namespace kelm::reports

#include "device_test_pages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kelm::reports::test {

namespace {

Micrometres Mm(double mm) { return static_cast<Micrometres>(std::lround(mm * 1000)); }

}  // namespace

TextCommand Text(double left, double top, double width, double height, std::string text, TextOptions o) {
  TextCommand t;
  t.frame = {Mm(left), Mm(top), Mm(width), Mm(height)};
  t.text = std::move(text);
  t.align = o.align;
  t.direction = o.direction;
  t.font.family = o.family;
  t.font.pointSize = o.pointSize;
  t.font.bold = o.bold;
  t.number = o.number;
  t.exported = o.exported;
  t.copyMark = o.copyMark;
  t.rotationDegrees = o.rotation;
  // One run per line; a line is as high as 1.2 times the size, its baseline
  // at 0.9 of it. Widths are estimated: the devices draw at the origin.
  const Micrometres lineHeight = Mm(o.pointSize * 25.4 / 72 * 1.2);
  std::size_t start = 0;
  for (int line = 0; start <= t.text.size(); ++line) {
    std::size_t end = t.text.find('\n', start);
    if (end == std::string::npos) end = t.text.size();
    TextRun run;
    run.text = t.text.substr(start, end - start);
    run.font = t.font;
    run.direction = o.direction;
    run.width = static_cast<Micrometres>(run.text.size()) * Mm(o.pointSize * 0.18);
    Micrometres x = t.frame.left;
    if (o.align == TextAlign::Right) x = t.frame.Right() - run.width;
    if (o.align == TextAlign::Centre) x = t.frame.left + (t.frame.width - run.width) / 2;
    run.origin = {x, t.frame.top + line * lineHeight + lineHeight * 3 / 4};
    t.runs.push_back(std::move(run));
    start = end + 1;
  }
  return t;
}

LineCommand HLine(double left, double top, double width) {
  LineCommand l;
  l.from = {Mm(left), Mm(top)};
  l.to = {Mm(left + width), Mm(top)};
  l.penWidth = 300;
  return l;
}

ShapeCommand Box(double left, double top, double width, double height) {
  ShapeCommand s;
  s.frame = {Mm(left), Mm(top), Mm(width), Mm(height)};
  return s;
}

std::vector<ReportPage> SampleLedger() {
  TextOptions bold;
  bold.bold = true;
  TextOptions right;
  right.align = TextAlign::Right;
  auto amount = [](double value) {
    TextOptions o;
    o.align = TextAlign::Right;
    o.number = TextNumber{value, 2};
    return o;
  };
  TextOptions arabic;
  arabic.direction = TextDirection::RightToLeft;
  arabic.align = TextAlign::Right;
  TextOptions drawnOnly;
  drawnOnly.exported = false;
  TextOptions mark;
  mark.copyMark = true;
  mark.rotation = 30;

  std::vector<ReportPage> pages(2);
  ReportPage& p1 = pages[0];
  p1.number = 1;
  p1.commands = {
      Text(10, 10, 120, 7, "Ledger of account 401", bold),
      Text(150, 10, 50, 6, "كشف حساب", arabic),
      HLine(10, 18, 190),
      Text(10, 20, 25, 5, "Date", bold),
      Text(40, 20, 70, 5, "Description", bold),
      Text(120, 20, 30, 5, "Debit", {.align = TextAlign::Right, .bold = true}),
      Text(160, 20, 30, 5, "Balance", {.align = TextAlign::Right, .bold = true}),
      Text(10, 26, 25, 5, "01/03/2026"),
      Text(40, 26, 70, 5, "Invoice 17, \"urgent\""),
      Text(120, 26, 30, 5, "1,250.00", amount(1250)),
      Text(160, 26, 30, 5, "1,250.00", amount(1250)),
      Text(10, 31, 25, 5, "02/03/2026"),
      Text(40, 31, 70, 5, "Payment"),
      Text(120, 31, 30, 5, "-300.50", amount(-300.5)),
      Text(160, 31, 30, 5, "949.50", amount(949.5)),
      Text(10, 280, 60, 5, "printed by the tests", drawnOnly),
      Text(60, 120, 90, 20, "COPY", mark),
      Text(170, 285, 30, 5, "page 1 / 2", right),
  };
  ReportPage& p2 = pages[1];
  p2.number = 2;
  p2.commands = {
      Text(10, 20, 25, 5, "Date", bold),
      Text(40, 20, 70, 5, "Description", bold),
      Text(120, 20, 30, 5, "Debit", {.align = TextAlign::Right, .bold = true}),
      Text(160, 20, 30, 5, "Balance", {.align = TextAlign::Right, .bold = true}),
      Text(10, 26, 25, 5, "05/03/2026"),
      Text(40, 26, 70, 5, "Credit note"),
      Text(120, 26, 30, 5, "49.50", amount(49.5)),
      Text(160, 26, 30, 5, "999.00", amount(999)),
      HLine(120, 32, 70),
      Text(40, 33, 70, 5, "Total", bold),
      Text(160, 33, 30, 5, "999.00", amount(999)),
      Box(8, 8, 194, 32),
      Text(170, 285, 30, 5, "page 2 / 2", right),
  };
  return pages;
}

std::string RunDevice(ReportDevice& device, const std::vector<ReportPage>& pages, const ReportDocumentInfo& info) {
  std::string error;
  if (!device.Start(info, error)) return error.empty() ? "Start failed" : error;
  for (const ReportPage& page : pages)
    if (!device.AddPage(page, error)) return error.empty() ? "AddPage failed" : error;
  if (!device.Finish(error)) return error.empty() ? "Finish failed" : error;
  return {};
}

std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::string PdfText(const std::filesystem::path& file, int page) {
  std::string range = page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
  return CommandOutput("pdftotext -layout -enc UTF-8" + range + " '" + file.string() + "' - 2>/dev/null");
}

int PdfPageCount(const std::filesystem::path& file) {
  const std::string info = CommandOutput("pdfinfo '" + file.string() + "' 2>/dev/null");
  const auto at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

std::vector<std::string> PdfPageSizes(const std::filesystem::path& file) {
  std::istringstream info(CommandOutput("pdfinfo -f 1 -l 9999 '" + file.string() + "' 2>/dev/null"));
  std::vector<std::string> sizes;
  for (std::string line; std::getline(info, line);) {
    double w = 0, h = 0;
    int page = 0;
    if (std::sscanf(line.c_str(), "Page %d size: %lf x %lf pts", &page, &w, &h) == 3)
      sizes.push_back(std::to_string(std::lround(w * 25.4 / 72)) + " x " + std::to_string(std::lround(h * 25.4 / 72)));
  }
  return sizes;
}

void ExpectGolden(const std::filesystem::path& produced, const std::string& goldenName) {
  const std::filesystem::path golden =
      std::filesystem::path(KELM_TRANSLATIONS_DIR).parent_path() / "tests/reports/devices/golden" / goldenName;
  const std::string text = ReadText(produced);
  if (std::getenv("KELM_UPDATE_GOLDEN")) {
    WriteText(golden, text);
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
  EXPECT_EQ(text, ReadText(golden)) << "differs from " << golden;
}

}  // namespace kelm::reports::test

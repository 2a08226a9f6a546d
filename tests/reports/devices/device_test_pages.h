#pragma once
// Pages for the device tests, built as the engine builds them: text items
// with their frame, whole text and one laid-out run per line; and the readers
// the tests check files with (poppler's tools, python's openpyxl).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "reports/engine/display_list.h"
#include "reports/engine/report_device.h"

namespace kelm::reports::test {

struct TextOptions {
  TextAlign align = TextAlign::Left;
  bool bold = false;
  std::string family = "Arial";
  double pointSize = 10;
  std::optional<TextNumber> number = std::nullopt;
  bool exported = true;
  bool copyMark = false;
  double rotation = 0;
  TextDirection direction = TextDirection::LeftToRight;
};

// A text item in the frame (millimetres) with one run per line of its text.
TextCommand Text(double left, double top, double width, double height, std::string text, TextOptions options = {});
LineCommand HLine(double left, double top, double width);
ShapeCommand Box(double left, double top, double width, double height);

// A small two-page ledger with every kind of item: a bold title, column
// headings, lines of an account with amounts, a text with a comma and a
// quote, an Arabic label, a right-aligned total, a rule and a frame, a text
// drawn only (not exported) and a copy mark.
std::vector<ReportPage> SampleLedger();

// Runs the device over the pages; the error of the first step that failed.
std::string RunDevice(ReportDevice& device, const std::vector<ReportPage>& pages,
                      const ReportDocumentInfo& info = {"Sample ledger"});

// Output of a command line (standard output only).
std::string CommandOutput(const std::string& command);
std::string ReadText(const std::filesystem::path& file);
void WriteText(const std::filesystem::path& file, const std::string& text);

// The text of a PDF file's page (`pdftotext -layout`; 0: every page).
std::string PdfText(const std::filesystem::path& file, int page = 0);
int PdfPageCount(const std::filesystem::path& file);
// Each page's size in whole millimetres, "210 x 297".
std::vector<std::string> PdfPageSizes(const std::filesystem::path& file);

// Compares a produced file with its golden copy in tests/reports/devices/golden
// (KELM_UPDATE_GOLDEN=1 in the environment writes the golden copy instead).
void ExpectGolden(const std::filesystem::path& produced, const std::string& goldenName);

}  // namespace kelm::reports::test

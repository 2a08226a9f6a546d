// What every file device shares: the file appears only when the run
// finishes; a cancelled or failed run leaves the previous file untouched and
// no temporary file behind; a folder that cannot be written is named.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "device_test_pages.h"
#include "reports/devices/csv_device.h"
#include "reports/devices/html_device.h"
#include "reports/devices/pdf_device.h"
#include "reports/devices/rtf_device.h"
#include "reports/devices/text_device.h"
#include "reports/devices/xlsx_device.h"
#include "support/temp_dir.h"

namespace kelm::reports {
namespace {

using namespace kelm::reports::test;
namespace fs = std::filesystem;

struct FileDeviceCase {
  const char* name;
  std::function<std::unique_ptr<ReportDevice>(const fs::path&)> make;
};

const FileDeviceCase kFileDevices[] = {
    {"pdf", [](const fs::path& f) { return std::make_unique<PdfDevice>(f); }},
    {"xlsx", [](const fs::path& f) { return std::make_unique<XlsxDevice>(f); }},
    {"csv", [](const fs::path& f) { return std::make_unique<CsvDevice>(f); }},
    {"html", [](const fs::path& f) { return std::make_unique<HtmlDevice>(f); }},
    {"rtf", [](const fs::path& f) { return std::make_unique<RtfDevice>(f); }},
    {"txt", [](const fs::path& f) { return std::make_unique<TextDevice>(f); }},
};

std::vector<fs::path> Entries(const fs::path& folder) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename());
  return out;
}

TEST(FileDevices, ACancelledRunLeavesThePreviousFileAndNoTemporaryFile) {
  for (const auto& c : kFileDevices) {
    kelm::test::TempDir dir;
    const fs::path file = dir.path() / (std::string("report.") + c.name);
    WriteText(file, "previous");
    auto device = c.make(file);
    std::string error;
    ASSERT_TRUE(device->Start({"cancelled"}, error)) << c.name << ": " << error;
    ASSERT_TRUE(device->AddPage(SampleLedger()[0], error)) << c.name << ": " << error;
    EXPECT_EQ(ReadText(file), "previous") << c.name << ": the file changed before the end";
    device->Abort();
    EXPECT_EQ(ReadText(file), "previous") << c.name;
    EXPECT_EQ(Entries(dir.path()), std::vector<fs::path>{file.filename()}) << c.name;
  }
}

TEST(FileDevices, AFinishedRunReplacesThePreviousFile) {
  for (const auto& c : kFileDevices) {
    kelm::test::TempDir dir;
    const fs::path file = dir.path() / (std::string("report.") + c.name);
    WriteText(file, "previous");
    auto device = c.make(file);
    ASSERT_EQ(RunDevice(*device, SampleLedger()), "") << c.name;
    EXPECT_NE(ReadText(file), "previous") << c.name;
    EXPECT_EQ(Entries(dir.path()), std::vector<fs::path>{file.filename()}) << c.name;
  }
}

TEST(FileDevices, AFolderThatCannotBeWrittenIsNamedInTheError) {
  for (const auto& c : kFileDevices) {
    kelm::test::TempDir dir;
    const fs::path file = dir.path() / "no-such-folder" / (std::string("report.") + c.name);
    auto device = c.make(file);
    const std::string error = RunDevice(*device, SampleLedger());
    EXPECT_NE(error.find("the file [" + file.string() + "] cannot be written"), std::string::npos)
        << c.name << ": " << error;
    EXPECT_FALSE(fs::exists(file)) << c.name;
  }
}

}  // namespace
}  // namespace kelm::reports

#include "foundation/program_exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelm {
namespace {

struct Entry {
  bool isRuntime;
  std::string location, message;
};

// Records reports; optionally reports again from inside the log, as a faulty
// argument list of a log entry does.
class RecordingSink : public ErrorLogSink {
 public:
  std::vector<Entry> entries;
  std::vector<std::string> terminations;
  bool reenter = false;
  bool abortWhileLogging = false;
  void WriteError(bool isRuntime, std::string_view location, std::string_view message) override {
    entries.push_back({isRuntime, std::string(location), std::string(message)});
    if (reenter) ErrorRuntimeLog("reported while logging");
    if (abortWhileLogging) {
      try {
        ExceptionProgramFmtSystemAbort("log file %s damaged", {"X"});
      } catch (const TpSilentAbort&) {
      }
    }
  }
  void RequestTerminate(std::string_view message) override { terminations.emplace_back(message); }
};

class ProgramExceptionsTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallErrorLogSink(&sink); }
  void TearDown() override { InstallErrorLogSink(nullptr); }
  RecordingSink sink;
};

TEST_F(ProgramExceptionsTest, ExceptionsCarryTheTextLoggedBeforeThem) {
  TpExceptionProgram program = ExceptionProgramFmt("bad index %d", {7}, "Main.Grid");
  TpExceptionRuntime runtime = ExceptionRuntime("file missing");
  EXPECT_STREQ(program.what(), "bad index 7");
  EXPECT_STREQ(runtime.what(), "file missing");
  ASSERT_EQ(sink.entries.size(), 2u);
  EXPECT_FALSE(sink.entries[0].isRuntime);
  EXPECT_EQ(sink.entries[0].location, "Main.Grid");
  EXPECT_EQ(sink.entries[0].message, "bad index 7");
  EXPECT_TRUE(sink.entries[1].isRuntime);
}

TEST_F(ProgramExceptionsTest, AReportWhileLoggingIsDropped) {
  sink.reenter = true;
  ErrorProgramLog("first");
  ASSERT_EQ(sink.entries.size(), 1u);
  EXPECT_EQ(sink.entries[0].message, "first");
}

TEST_F(ProgramExceptionsTest, AMalformedFormatLogsTheRawText) {
  EXPECT_EQ(ErrorRuntimeLogFmt("value %q", {1}), "value %q");
  EXPECT_EQ(sink.entries.back().message, "value %q");
}

TEST_F(ProgramExceptionsTest, ASystemAbortLogsAsksToEndAndAbortsSilently) {
  EXPECT_THROW(ExceptionProgramFmtSystemAbort("stock %s lost", {"A1"}, "Main"), TpSilentAbort);
  ASSERT_EQ(sink.entries.size(), 1u);
  EXPECT_FALSE(sink.entries[0].isRuntime);
  EXPECT_EQ(sink.entries[0].location, "Main");
  EXPECT_EQ(sink.entries[0].message, "stock A1 lost");
  EXPECT_EQ(sink.terminations, std::vector<std::string>{"stock A1 lost"});
}

TEST_F(ProgramExceptionsTest, ASystemAbortWhileLoggingStillAsksToEnd) {
  sink.abortWhileLogging = true;
  ErrorProgramLog("first");
  ASSERT_EQ(sink.entries.size(), 1u);  // the abort's own report is dropped
  EXPECT_EQ(sink.terminations, std::vector<std::string>{"log file X damaged"});
}

TEST_F(ProgramExceptionsTest, ASilentAbortLogsNothing) {
  EXPECT_THROW(SilentExceptionProgram(), TpSilentAbort);
  EXPECT_TRUE(sink.entries.empty());
  EXPECT_TRUE(sink.terminations.empty());
}

TEST_F(ProgramExceptionsTest, AnUnhandledExceptionIsLoggedAndItsStackReturned) {
  std::string stack = ReportUnhandledException("boom");
  EXPECT_FALSE(stack.empty());
  ASSERT_EQ(sink.entries.size(), 1u);
  EXPECT_EQ(sink.entries[0].message, "boom");  // the stack is shown only, never stored
}

}  // namespace
}  // namespace kelm

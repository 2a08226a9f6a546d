// Reading the switches and the data folder from the command line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/core/command_line.h"
#include "foundation/errors.h"
#include "support/temp_dir.h"

namespace kelm {
namespace {

TEST(CommandLineTest, OptionsAndPlainParametersAreCountedApart) {
  const CommandLine line({"/opt/kelm/kelm", "/web", "data", "D:\\Data\\"});
  EXPECT_EQ(line.OptionCount(), 1);
  EXPECT_EQ(line.ParamCount(), 2);
  EXPECT_EQ(line.Param(0), "/opt/kelm/kelm");
  EXPECT_EQ(line.Param(1), "data");
  EXPECT_EQ(line.Param(2), "D:\\Data\\");
  EXPECT_EQ(line.DataFolderParam(), "D:\\Data\\");
  EXPECT_EQ(line.Param(3), "");
  EXPECT_EQ(line.Element(0, true), "/web");
  EXPECT_EQ(line.Option(0), "web");
  EXPECT_EQ(line.Option(1), "");
  TCmdLineOptions web;
  web.Add(cloWebOperate);
  EXPECT_EQ(line.Options(), web);
}

TEST(CommandLineTest, AbsolutePathsArePlainParameters) {
  const CommandLine line({"/opt/kelm/kelm", "-font", "x", "/srv/kelm", "/256", "/unknown"});
  EXPECT_EQ(line.OptionCount(), 2);
  EXPECT_EQ(line.ParamCount(), 3);
  EXPECT_EQ(line.DataFolderParam(), "/srv/kelm");
  EXPECT_EQ(line.Param(3), "/unknown");
  EXPECT_EQ(line.OptionsText(), "256, FONT");
}

TEST(CommandLineTest, OptionWordsInAnyCaseAfterDashOrSlash) {
  struct Case {
    std::vector<std::string> args;
    std::string text;  // the words recognised, in table order
  };
  const std::vector<Case> cases = {
      {{"p", "/web"}, "WEB"},
      {{"p", "-Web"}, "WEB"},
      {{"p", "-noUAC"}, "NOUAC"},
      {{"p", "--nouac"}, ""},  // its word is -NOUAC
      {{"p", "/font", "-256"}, "256, FONT"},
      {{"p", "-NOUAC", "/256", "/FONT", "-web"}, "WEB, 256, FONT, NOUAC"},
      {{"p", "-webx", "/", "web"}, ""},
      {{"/web", "/srv/data"}, ""},  // the program file is never an option
      {{"p"}, ""},
  };
  for (const Case& c : cases) {
    const CommandLine line(c.args);
    EXPECT_EQ(line.OptionsText(), c.text) << c.args.back();
  }
  EXPECT_TRUE(CommandLine({"p", "-noUAC"}).Options().Has(cloNoUAC));
  EXPECT_FALSE(CommandLine({"p", "--nouac"}).Options().Has(cloNoUAC));
}

TEST(CommandLineTest, LongOptionIsCutTo99Characters) {
  const CommandLine line({"p", "-" + std::string(120, 'x')});
  EXPECT_EQ(line.Option(0), std::string(99, 'x'));
}

TEST(CommandLineTest, EmptyLineAnswersNothing) {
  const CommandLine line;
  EXPECT_EQ(line.ParamCount(), 0);
  EXPECT_EQ(line.OptionCount(), 0);
  EXPECT_EQ(line.Param(0), "");
  EXPECT_EQ(line.Param(-1), "");
}

TEST(CommandLineTest, DataFolderIsChecked) {
  test::TempDir dir;
  const std::string folder = dir.path().string();
  EXPECT_EQ(CmdLineDataFolder(CommandLine({"p", "x", folder})), folder);
  EXPECT_EQ(CmdLineDataFolder(CommandLine({"p", "x"})), "");

  const std::string missing = folder + "/none";
  try {
    CmdLineDataFolder(CommandLine({"p", "x", missing}));
    FAIL() << "a missing folder was accepted";
  } catch (const TpExceptionRuntime& e) {
    EXPECT_EQ(std::string(e.what()),
              "The data folder \"" + missing + "\" given on the command line does not exist.");
  }

  if (::geteuid() != 0) {  // root reads every folder
    const std::string closed = folder + "/closed";
    ASSERT_EQ(::mkdir(closed.c_str(), 0), 0);
    try {
      CmdLineDataFolder(CommandLine({"p", "x", closed}));
      FAIL() << "an unreadable folder was accepted";
    } catch (const TpExceptionRuntime& e) {
      EXPECT_EQ(std::string(e.what()), "The data folder \"" + closed + "\" given on the command line cannot be read.");
    }
    ::chmod(closed.c_str(), 0700);
  }
}

TEST(CommandLineTest, ProcessOptionsAreKeptFromTheFirstCall) {
  const char* first[] = {"p", "/web"};
  SetProcessCommandLine(2, first);
  EXPECT_EQ(CmdLineParamCount(), 0);
  EXPECT_EQ(CmdLineOptionCount(), 1);
  const TCmdLineOptions kept = CmdLineOptions();
  EXPECT_TRUE(kept.Has(cloWebOperate));
  const char* second[] = {"p", "/font"};
  SetProcessCommandLine(2, second);
  EXPECT_EQ(CmdLineOptions(), kept);
}

}  // namespace
}  // namespace kelm

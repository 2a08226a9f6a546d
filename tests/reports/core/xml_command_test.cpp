#include "reports/xml_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/company_settings_fixture.h"
#include "app/core/current_operator.h"
#include "foundation/errors.h"
#include "support/temp_dir.h"

namespace kelm {
namespace {

using Args = std::vector<std::string>;

TEST(XmlCommand, TheCommandIsTheProgramAndItsWordsWithTheTagsPutIn) {
  const std::string xml = "/home/Ann/Data/x.xml";
  const std::vector<std::string> allowed = {"/opt/Import/load", "/usr/bin/true"};
  struct Case {
    std::string program, parameters;
    Args arguments;
  };
  const std::vector<Case> cases = {
      {"/opt/Import/load", "/in <FILE>", {"/opt/Import/load", "/in", "/home/Ann/Data/x.xml"}},
      {"/opt/Import/load", "/in <FOLDER>", {"/opt/Import/load", "/in", "/home/Ann/Data/"}},
      {"  /opt/Import/load ", "/in <file> -d <Folder>out",
       {"/opt/Import/load", "/in", "/home/Ann/Data/x.xml", "-d", "/home/Ann/Data/out"}},
      {"/opt/Import/load", "\"<FILE>; rm -rf ~\" 'a b'", {"/opt/Import/load", "/home/Ann/Data/x.xml; rm -rf ~", "a b"}},
      {"/opt/Import/load", "", {"/opt/Import/load"}},
      {"/opt/Import/../Import/load", "-x", {"/opt/Import/../Import/load", "-x"}},
      // Without a program only the exported file is opened.
      {"", "notepad.exe <FILE>", {"xdg-open", "/home/Ann/Data/x.xml"}},
  };
  for (const Case& c : cases) {
    const TXmlCommand command = BuildXmlCommand(c.program, c.parameters, xml, allowed);
    EXPECT_EQ(command.refusal, "") << c.parameters;
    EXPECT_EQ(command.arguments, c.arguments) << c.parameters;
  }
}

TEST(XmlCommand, ProgramsNoAdministratorAllowedAreRefused) {
  const std::string xml = "/home/Ann/Data/x.xml";
  for (const std::string program : {"/bin/sh", "sh", "/opt/Import/load2", "/opt/Import"}) {
    const TXmlCommand command = BuildXmlCommand(program, "-c <FILE>", xml, {"/opt/Import/load"});
    EXPECT_TRUE(command.arguments.empty()) << program;
    EXPECT_EQ(command.refusal, "The program [" + program +
                                   "] is not among the programs an administrator allowed to run after an XML export");
  }
  EXPECT_EQ(BuildXmlCommand("/opt/Import/load", "\"open", xml, {"/opt/Import/load"}).refusal,
            "The parameters of the program leave a quote open");
}

TEST(XmlCommand, TheTagMenuAppendsTheTagBeforeTheColon) {
  const std::vector<std::string> captions = XmlCommandTagMenuCaptions();
  ASSERT_EQ(captions.size(), 2u);
  EXPECT_EQ(CmndLineMenuClick("", captions[0]), "<FILE>");
  EXPECT_EQ(CmndLineMenuClick("/in", captions[1]), "/in <FOLDER>");
  EXPECT_EQ(CmndLineMenuClick("x", "&<FILE>: whatever"), "x <FILE>");
}

// The allowed programs are kept installation-wide: an administrator chooses
// them, and a run starts only those.
class XmlCommandAllowedTest : public test::CompanySettingsTest {
 protected:
  void LogIn(bool administrator) { onDuty_.SetLogged("OP1", "Ann", "1", administrator, 0, 0); }
  TCurrentOperator onDuty_;
  ActiveOperatorGuard guard_{onDuty_};
};

TEST_P(XmlCommandAllowedTest, OnlyAnAdministratorChoosesThePrograms) {
  LogIn(false);
  EXPECT_THROW(StoreXmlCommandAllowedPrograms({"/usr/bin/true"}), TpExceptionRuntime);
  EXPECT_TRUE(XmlCommandAllowedPrograms().empty());
  LogIn(true);
  EXPECT_THROW(StoreXmlCommandAllowedPrograms({"bin/true"}), TpExceptionRuntime);
  StoreXmlCommandAllowedPrograms({"/usr/bin/true", "  ", " /opt/Import/Load "});
  EXPECT_EQ(XmlCommandAllowedPrograms(), (Args{"/usr/bin/true", "/opt/Import/Load"}));
}

TEST_P(XmlCommandAllowedTest, AnAllowedProgramRunsWithItsArgumentsAndAnotherDoesNot) {
  test::TempDir dir;
  const std::filesystem::path script = dir.path() / "Echo Args";
  std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args.txt\"\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const std::string xml = (dir.path() / "Out" / "Doc.xml").string();
  const std::filesystem::path written = dir.path() / "args.txt";

  LogIn(false);
  ProgramRun refused = RunTheCommandLine(script.string(), "<FILE>", xml, true);
  EXPECT_FALSE(refused.started);
  EXPECT_FALSE(std::filesystem::exists(written));

  LogIn(true);
  StoreXmlCommandAllowedPrograms({script.string()});
  LogIn(false);
  const ProgramRun run = RunTheCommandLine(script.string(), "/In <FILE> \"$(id)\" <folder>", xml, true);
  ASSERT_TRUE(run.started) << run.failure;
  EXPECT_EQ(run.exitCode, 0);
  std::ifstream in(written);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "/In\n" + xml + "\n$(id)\n" + (dir.path() / "Out").string() + "/\n");
}

KELM_INSTANTIATE_ENGINE_TESTS(XmlCommandAllowedTest);

}  // namespace
}  // namespace kelm

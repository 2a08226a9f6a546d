// Which question the operator gets on leaving KELM, without windows.
#include "app/core/exit_policy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/secret_store.h"
#include "app/core/settings_file.h"
#include "app/core/system_options.h"
#include "support/temp_dir.h"

namespace kelm::test {
namespace {

class ScriptedExitQuestions final : public ExitQuestions {
 public:
  bool sure = true;
  ExitAnswer answer = ExitAnswer::Quit;
  std::vector<std::string> asked;
  bool AskAreYouSure(const std::string& action, const std::string& title) override {
    asked.push_back(title + ": " + action);
    return sure;
  }
  ExitAnswer AskExitConfirmation(const std::string& text, const std::string&) override {
    asked.push_back(text);
    return answer;
  }
};

TEST(ExitPolicy, TheBackupPlanDecidesTheQuestionAndTheDebugModeAsksNone) {
  TempDir dir;
  SettingsFile file((dir.path() / "settings").string());
  SecretStore secrets((dir.path() / "secret.key").string());
  const std::string sure = "Ann: exit KELM?";
  const std::string threeWay = "Are you sure you want to exit KELM?";
  struct Case {
    const char* what;
    bool none, personal, offeredOnExit, usable, debug;
    bool sure;
    ExitAnswer answer;
    std::vector<std::string> asked;
    ExitAnswer result;
  };
  const Case cases[] = {
      {"no plan: are you sure, yes", true, false, true, true, false, true, ExitAnswer::Stay, {sure}, ExitAnswer::Quit},
      {"no plan: are you sure, no", true, false, true, true, false, false, ExitAnswer::Quit, {sure}, ExitAnswer::Stay},
      {"personal backups", false, true, true, true, false, true, ExitAnswer::Stay, {sure}, ExitAnswer::Quit},
      {"a plan not offered on exit", false, false, false, true, false, true, ExitAnswer::Stay, {sure},
       ExitAnswer::Quit},
      {"a plan whose command may not run", false, false, true, false, false, true, ExitAnswer::Stay, {sure},
       ExitAnswer::Quit},
      {"a plan offered: quit and back up", false, false, true, true, false, true, ExitAnswer::QuitAndBackup,
       {threeWay}, ExitAnswer::QuitAndBackup},
      {"a plan offered: stay", false, false, true, true, false, true, ExitAnswer::Stay, {threeWay}, ExitAnswer::Stay},
      {"debug mode asks nothing", false, false, true, true, true, false, ExitAnswer::Stay, {}, ExitAnswer::Quit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TpSystemOptions options(file, "U1", secrets);
    options.SetBackUpNone(c.none);
    options.SetBackUpPersonal(c.personal);
    options.SetBackUpExitNormal(c.offeredOnExit);
    ScriptedExitQuestions ask;
    ask.sure = c.sure;
    ask.answer = c.answer;
    EXPECT_EQ(DecideExit(options, c.usable, c.debug, "Ann", ask), c.result);
    EXPECT_EQ(ask.asked, c.asked);
  }
}

}  // namespace
}  // namespace kelm::test

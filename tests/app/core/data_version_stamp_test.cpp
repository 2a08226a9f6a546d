// The data-version stamp: the start-up decision for every kind of stamp
// against the program's version (what is reindexed, asked, refused, logged
// and stored), the reindex foreseen before the start, and the certification
// target date that can only be brought forward.
#include "app/core/data_version_stamp.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/core/table_test_support.h"
#include "data/registry_keys.h"
#include "data/registry_tables.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/system_clock.h"

namespace kelm::test {
namespace {

class StampServices : public DataStampServices {
 public:
  bool answerYes = false;
  bool active = true;
  bool inUpgrade = false;
  std::vector<std::string> reindexes, events, warnings, questions;
  std::vector<bool> upgradeMarks;

  void SetInTheScopeOfNewVrsUpgrade(bool on) override {
    inUpgrade = on;
    upgradeMarks.push_back(on);
  }
  void LaunchReindex(std::string_view caption, bool reindexAll) override {
    // The upgrade mark must be set while the reindex runs.
    reindexes.push_back(std::string(reindexAll ? "all" : "some") + (inUpgrade ? "" : " outside upgrade") + ": " +
                        std::string(caption));
  }
  void LogEvent(std::string_view code, int kind, std::string_view text) override {
    events.push_back(std::string(code) + "/" + std::to_string(kind) + ": " + std::string(text));
  }
  void ShowWarning(std::string_view message, std::string_view title) override {
    warnings.push_back(std::string(title) + ": " + std::string(message));
  }
  bool AskYesNo(std::string_view question) override {
    questions.emplace_back(question);
    return answerYes;
  }
  bool SystemActive() const override { return active; }
};

TpDate g_today = 0;

bool FakeClock(LocalDateTime& now) {
  const TpDateRec rec = Date2DateRec(g_today);
  now = {rec.Year, rec.nMonth, rec.Day, 10, 0, 0};
  return true;
}

class DataVersionStampTest : public TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    previousClock_ = InstallLocalClock(&FakeClock);
    g_today = DateRec2Date({1, mJanuary, 2026, 1, static_cast<TDayOfWeek>(0)});
    ResetSystemDateGuard();
    session_ = NewSession({&TTblRegistryGlobal::StaticClass()});
  }
  void TearDown() override {
    session_.reset();
    if (!IsSkipped()) InstallLocalClock(previousClock_);
    ResetSystemDateGuard();
    TableFrameworkTest::TearDown();
  }

  // The stored value of a global key, or "<none>".
  static std::string Row(std::string_view id) {
    TTblRegistryGlobal& table = TTblRegistryGlobal::PublicTable();
    table.SetOrderPrimary();
    if (!table.SeekExact({TpKey(id), TpKey(std::string_view())})) return "<none>";
    return table.FldRdString(TpRegistryRows::KEYVALUE);
  }

  StampServices services_;
  std::unique_ptr<TestSession> session_;
  LocalClock previousClock_ = nullptr;
};

constexpr const char* kWarnTitle = "KELM2 program outdated: ";
constexpr const char* kCaption = ": new KELM2 program-version detected, reindexing all files";

std::string Question(const std::string& program, const std::string& data) {
  return "your KELM2 program is version " + program +
         ",\r\nbut you have already operated on these data-files\r\nwith a newer KELM2 program, version " + data +
         ".\r\n\r\ndo you want to proceed anyway?";
}

struct StampCase {
  const char* name;
  std::optional<std::string> stamp;  // none: no stamp stored
  std::string program;
  bool answerYes;
  bool result;
  std::string reindex;  // "", "all" or "some"
  std::vector<std::string> events;
  std::string warning;   // empty: none
  bool asked;
  std::string maxAfter;  // "<none>" when nothing is stored
  std::string preAfter;
  bool reindexForeseen;
};

TEST_P(DataVersionStampTest, StartDecisionForEachStamp) {
  const std::string p0220 = "1901-1600-15.02.20", p1902 = "1902-1600-15.02.20";
  const std::string p1500 = "1901-1500-15.02.16", p1630 = "1901-1630-15.02.16";
  const std::string s = "00-1901-1600-15.02.16";
  const std::string upFrom = "New EXE/5: upgrading, from KELM2 ";
  const std::vector<StampCase> cases = {
      {"no stamp", std::nullopt, p0220, false, true, "all", {upFrom + ", to new KELM2 " + p0220}, "", false,
       "00-" + p0220, "00-", true},
      {"newer build, same release", s, p0220, false, true, "some",
       {upFrom + "1901-1600-15.02.16, to new KELM2 " + p0220}, "", false, "00-" + p0220, s, true},
      {"newer release", s, p1902, false, true, "all", {upFrom + "1901-1600-15.02.16, to new KELM2 " + p1902}, "",
       false, "00-" + p1902, s, true},
      {"older release, later date", "00-1902-1600-15.02.16", p0220, true, false, "", {},
       "KELM2 cannot start, data version 1902-1600-15.02.16, program version " + p0220, false,
       "00-1902-1600-15.02.16", "<none>", true},
      {"older release, earlier date", "00-1902-1600-15.02.16", "1901-1600-15.01.01", true, false, "", {},
       "KELM2 cannot start, data version 1902-1600-15.02.16, program version 1901-1600-15.01.01", false,
       "00-1902-1600-15.02.16", "<none>", false},
      {"newer generation", "01-1901-1600-15.02.16", p0220, true, false, "", {},
       "KELM2 cannot start, data version 1901-1600-15.02.16, program version " + p0220, false,
       "01-1901-1600-15.02.16", "<none>", true},
      {"earlier build of the day, yes", s, p1500, true, true, "",
       {"Old EXE/7: data stamped with KELM2 1901-1600-15.02.16, now using KELM2 " + p1500}, "", true, s, "<none>",
       false},
      {"earlier build of the day, no", s, p1500, false, false, "", {}, "", true, s, "<none>", false},
      {"earlier build date, no", s, "1901-1600-15.02.10", false, false, "", {}, "", true, s, "<none>", false},
      {"later build of the same day", s, p1630, false, true, "", {}, "", false, s, "<none>", false},
      {"same build", s, "1901-1600-15.02.16", false, true, "", {}, "", false, s, "<none>", false},
      {"one-digit minor version reads as 0901", "00-901-1600-15.02.16", p0220, false, true, "all",
       {upFrom + "901-1600-15.02.16, to new KELM2 " + p0220}, "", false, "00-" + p0220, "00-901-1600-15.02.16",
       true},
      {"one-digit minor version, same release", "00-901-1600-15.02.16", "0901-1600-15.02.20", false, true, "some",
       {upFrom + "901-1600-15.02.16, to new KELM2 0901-1600-15.02.20"}, "", false, "00-0901-1600-15.02.20",
       "00-901-1600-15.02.16", true},
      {"earlier program generation, 18 characters", "1901-1600-15.02.16", p0220, false, true, "all",
       {upFrom + "1901-1600-15.02.16, to new KELM2 " + p0220}, "", false, "00-" + p0220, "00-1901-1600-15.02.16",
       true},
      {"earlier program generation, 9 characters", "119.15.01", p0220, false, true, "all",
       {upFrom + "119.15.01, to new KELM2 " + p0220}, "", false, "00-" + p0220, "00-119.15.01", true},
      {"older data-format generation", "-1-1901-1600-15.02.16", p0220, false, true, "all",
       {upFrom + "1901-1600-15.02.16, to new KELM2 " + p0220}, "", false, "00-" + p0220, "00-1901-1600-15.02.16",
       true},
      {"version that does not read, yes", "00-19-16", p0220, true, true, "",
       {"Old EXE/7: data stamped with KELM2 19-16, now using KELM2 " + p0220}, "", true, "00-19-16", "<none>", true},
  };
  for (const StampCase& c : cases) {
    SCOPED_TRACE(c.name);
    TTblRegistryGlobal& table = TTblRegistryGlobal::PublicTable();
    table.SetOrderPrimary();
    for (table.First(); !table.Eof();) table.Delete();
    services_ = StampServices();
    services_.answerYes = c.answerYes;
    TDataVersionStamp stamp(nullptr, {c.program}, services_);
    if (c.stamp) stamp.RegKeyEXE().SetString(*c.stamp);

    EXPECT_EQ(stamp.AutoReIndexToBeExecuted(), c.reindexForeseen);
    EXPECT_EQ(stamp.CheckDataSetValidForUse(), c.result);

    std::vector<std::string> reindexes;
    if (!c.reindex.empty()) reindexes.push_back(c.reindex + kCaption);
    EXPECT_EQ(services_.reindexes, reindexes);
    const std::vector<bool> marks = c.reindex.empty() ? std::vector<bool>() : std::vector<bool>({true, false});
    EXPECT_EQ(services_.upgradeMarks, marks);
    EXPECT_EQ(services_.events, c.events);
    EXPECT_EQ(services_.warnings, c.warning.empty() ? std::vector<std::string>{}
                                                    : std::vector<std::string>{kWarnTitle + c.warning});
    EXPECT_EQ(services_.questions, c.asked ? std::vector<std::string>{Question(c.program, c.stamp->substr(3))}
                                           : std::vector<std::string>{});
    EXPECT_EQ(Row("KELM2.EXE.MAX.VERSION"), c.maxAfter);
    EXPECT_EQ(Row("KELM2.EXE.PRE.VERSION"), c.preAfter);
  }
}

TEST_P(DataVersionStampTest, ProgramVersionThatDoesNotReadIsAProgrammingFault) {
  EXPECT_THROW(TDataVersionStamp(nullptr, {"1901-1600"}, services_), TpExceptionProgram);
}

TEST_P(DataVersionStampTest, CertificationTargetIsOnlyBroughtForward) {
  TDataVersionStamp stamp(nullptr, {"1901-1600-15.02.20"}, services_);
  // No target: nothing is created, not even by a request for today.
  EXPECT_EQ(stamp.GetMustCertifyWithinDays(), 0);
  stamp.SetMustCertifyTables();
  EXPECT_EQ(Row("DATA.CERTIFY.NEXTDATE"), "<none>");

  stamp.RegKeyMustCertify().SetDate(g_today + 10);
  EXPECT_EQ(stamp.GetMustCertifyWithinDays(), 10);
  stamp.SetMustCertifyWithinDays(20);
  EXPECT_EQ(stamp.GetMustCertifyWithinDays(), 10);
  stamp.SetMustCertifyWithinDays(3);
  EXPECT_EQ(stamp.GetMustCertifyWithinDays(), 3);
  stamp.SetMustCertifyTables();
  EXPECT_EQ(stamp.GetMustCertifyWithinDays(), 0);
  EXPECT_EQ(stamp.RegKeyMustCertify().GetDate(), g_today);

  stamp.RegKeyMustCertify().SetDate(g_today - 2);
  EXPECT_EQ(stamp.GetMustCertifyWithinDays(), -2);
  services_.active = false;
  EXPECT_EQ(stamp.GetMustCertifyWithinDays(), 0);
}

KELM_INSTANTIATE_ENGINE_TESTS(DataVersionStampTest);

}  // namespace
}  // namespace kelm::test

#include "app/core/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "foundation/errors.h"
#include "support/temp_dir.h"

namespace kelm {
namespace {

namespace fs = std::filesystem;

class ScriptedDialogs : public StartupDialogs {
 public:
  void Warning(const std::string& text) override { warnings.push_back(text); }
  bool AskYesNo(const std::string& question, const std::string& title, bool defaultYes) override {
    questions.push_back(question + "|" + title + "|" + (defaultYes ? "yes" : "no"));
    return answer;
  }
  bool answer = false;
  std::vector<std::string> warnings;
  std::vector<std::string> questions;
};

class MemoryStore : public DataPathStore {
 public:
  std::string ReadDataPath() const override { return value; }
  void WriteDataPath(const std::string& path) override {
    value = path;
    ++writes;
  }
  std::string value;
  int writes = 0;
};

class DataRootTest : public ::testing::Test {
 protected:
  std::string Dir(const std::string& name) const { return (tmp.path() / name).string() + "/"; }
  std::string MakeFolder(const std::string& name, bool withData) {
    fs::create_directories(tmp.path() / name);
    if (withData) std::ofstream(tmp.path() / name / kDataRootTestFile) << "";
    return Dir(name);
  }
  DataRootCandidates Candidates(std::optional<std::string> commandLine = std::nullopt) const {
    return {std::move(commandLine), Dir("user"), Dir("system"), "ADMIN"};
  }
  test::TempDir tmp;
  ScriptedDialogs dialogs;
  MemoryStore store;
};

TEST_F(DataRootTest, TheFirstCandidateHoldingDataWinsInOrder) {
  // Each row: the folders holding data; the expected root.
  struct Row {
    std::vector<std::string> withData;
    std::string expected;
  };
  const std::vector<Row> rows = {
      {{"cmd", "stored", "user", "system", "user/ADMIN", "system/ADMIN"}, "cmd"},
      {{"stored", "user", "system", "user/ADMIN", "system/ADMIN"}, "stored"},
      {{"user", "system", "user/ADMIN", "system/ADMIN"}, "user"},
      {{"system", "user/ADMIN", "system/ADMIN"}, "system"},
      {{"user/ADMIN", "system/ADMIN"}, "user/ADMIN"},
      {{"system/ADMIN"}, "system/ADMIN"},
  };
  for (const Row& row : rows) {
    test::TempDir fresh;
    const auto dir = [&](const std::string& n) { return (fresh.path() / n).string() + "/"; };
    for (const char* n : {"cmd", "stored", "user", "system", "user/ADMIN", "system/ADMIN"})
      fs::create_directories(fresh.path() / n);
    for (const std::string& n : row.withData) std::ofstream(fresh.path() / n / kDataRootTestFile) << "";
    MemoryStore s;
    s.value = dir("stored");
    ScriptedDialogs d;
    auto choice = SearchForDataTables({dir("cmd"), dir("user"), dir("system"), "ADMIN"}, s, d);
    ASSERT_TRUE(choice) << row.expected;
    EXPECT_EQ(choice->dataRoot, dir(row.expected));
    EXPECT_FALSE(choice->createNewData);
    EXPECT_EQ(s.value, dir(row.expected));
    EXPECT_TRUE(d.questions.empty());
  }
}

TEST_F(DataRootTest, CommandLineFolderWithoutDataIsReportedAndTheStoredOneUsedAndNotRewritten) {
  const std::string cmd = MakeFolder("cmd", false);
  store.value = MakeFolder("stored", true);
  auto choice = SearchForDataTables(Candidates(cmd), store, dialogs);
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->dataRoot, store.value);
  EXPECT_EQ(store.writes, 0);
  ASSERT_EQ(dialogs.warnings.size(), 1u);
  EXPECT_EQ(dialogs.warnings[0], "<KELM2-Advantage>: " + cmd + " contains no data\r\r* Table [kelm.db] is missing");
}

TEST_F(DataRootTest, RootFoundInTheSystemFolderIsStoredAndFoundFirstNextTime) {
  MakeFolder("user", false);
  const std::string system = MakeFolder("system", true);
  ASSERT_TRUE(SearchForDataTables(Candidates(), store, dialogs));
  EXPECT_EQ(store.value, system);
  EXPECT_EQ(store.writes, 1);
  MakeFolder("user", true);  // would win over the system folder, but the stored root comes first
  auto next = SearchForDataTables(Candidates(), store, dialogs);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->dataRoot, system);
  EXPECT_EQ(store.writes, 1);
  EXPECT_TRUE(dialogs.warnings.empty());
}

TEST_F(DataRootTest, MissingReportingFolderEndsTheSearchWithAWarning) {
  MakeFolder("system", true);
  for (bool fromCommandLine : {true, false}) {
    ScriptedDialogs d;
    MemoryStore s;
    if (!fromCommandLine) s.value = Dir("gone");
    auto choice = SearchForDataTables(Candidates(fromCommandLine ? std::optional(Dir("gone")) : std::nullopt), s, d);
    EXPECT_FALSE(choice);
    ASSERT_EQ(d.warnings.size(), 1u);
    EXPECT_EQ(d.warnings[0], "Connection to the data folder [" + Dir("gone") + "] failed. KELM2 will not start");
  }
}

TEST_F(DataRootTest, FirstStartWithNoFolderAnywhereCreatesTheRootWithoutAQuestion) {
  auto choice = SearchForDataTables(Candidates(), store, dialogs);
  ASSERT_TRUE(choice);
  EXPECT_TRUE(choice->createNewData);
  EXPECT_EQ(choice->dataRoot, Dir("user/ADMIN"));
  EXPECT_TRUE(fs::is_directory(choice->dataRoot));
  EXPECT_EQ(store.value, Dir("user/ADMIN"));
  EXPECT_TRUE(dialogs.questions.empty());
}

TEST_F(DataRootTest, FoldersWithoutDataAskBeforeCreating) {
  MakeFolder("system", false);
  for (bool answer : {false, true}) {
    ScriptedDialogs d;
    d.answer = answer;
    MemoryStore s;
    auto choice = SearchForDataTables(Candidates(), s, d);
    ASSERT_EQ(d.questions.size(), 1u);
    EXPECT_EQ(d.questions[0], "create new data files in " + Dir("user/ADMIN") + "?|no data found anywhere|no");
    EXPECT_EQ(choice.has_value(), answer);
    EXPECT_EQ(fs::is_directory(Dir("user/ADMIN")), answer);
    EXPECT_EQ(s.writes, answer ? 1 : 0);
    if (answer) {
      EXPECT_TRUE(choice->createNewData);
    }
  }
}

TEST_F(DataRootTest, CommandLineFolderIsTheProposal) {
  const std::string cmd = MakeFolder("cmd", false);
  dialogs.answer = true;
  auto choice = SearchForDataTables(Candidates(cmd), store, dialogs);
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->dataRoot, cmd);
  EXPECT_EQ(dialogs.questions.at(0), "create new data files in " + cmd + "?|no data found anywhere|no");
}

class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) old_ = v;
  }
  ~EnvGuard() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(TemporaryFolderTest, LengthLimitAndFallback) {
  EnvGuard guard("TMPDIR");
  setenv("TMPDIR", ("/" + std::string(kMaxTempFolderLength - 2, 'a')).c_str(), 1);
  EXPECT_NO_THROW(TemporaryFolder());
  setenv("TMPDIR", ("/" + std::string(kMaxTempFolderLength - 1, 'a')).c_str(), 1);
  try {
    TemporaryFolder();
    FAIL() << "no error";
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "GetBufferPath: TEMP variable too long");
  }
  unsetenv("TMPDIR");
  EXPECT_EQ(TemporaryFolder(), fs::path("/tmp/"));
}

TEST(BufferFolderTest, PrivateFolderWithMarkerAndEmptyLeftOversRemoved) {
  test::TempDir tmp;
  const fs::path temp = tmp.path() / "nested" / "temp";
  fs::create_directories(temp / "~KELMold");         // empty left-over: removed
  fs::create_directories(temp / "~KELMbusy");        // a running instance: stays
  std::ofstream(temp / "~KELMbusy" / "~KELMDel.Txt") << "";
  const fs::path folder = SetBufferPaths(temp);
  EXPECT_EQ(folder.parent_path(), temp);
  EXPECT_EQ(folder.filename().string().rfind("~KELM", 0), 0u);
  EXPECT_TRUE(fs::is_regular_file(folder / "~KELMDel.Txt"));
  EXPECT_EQ(fs::file_size(folder / "~KELMDel.Txt"), 0u);
  struct stat st {};
  ASSERT_EQ(stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_FALSE(fs::exists(temp / "~KELMold"));
  EXPECT_TRUE(fs::exists(temp / "~KELMbusy"));
  // A second instance gets its own folder.
  EXPECT_NE(SetBufferPaths(temp), folder);
}

}  // namespace
}  // namespace kelm

// The per-user settings file: round trip, privacy, atomic replace, damage.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/settings_file.h"
#include "foundation/errors.h"
#include "support/temp_dir.h"

namespace kelm {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

class SettingsFileTest : public ::testing::Test {
 protected:
  std::string Path() const { return (dir_.path() / "kelm" / "settings").string(); }
  test::TempDir dir_;
};

TEST(ProgramKeyPathTest, PathsAsCallersAsk) {
  struct Case {
    unsigned flags;
    std::string sub_key;
    std::string path;
  };
  const std::string base = "\\Software\\Brimlake Software\\KELM2";
  const std::vector<Case> cases = {
      {pkNoUserCode, "", base},
      {0, "", base + "\\U1"},
      {pkAddCompany, "BACKUPZIP", base + "\\U1\\ACME\\BACKUPZIP"},
      {pkAddOperator | pkAddCompany, "", base + "\\U1\\op7\\ACME"},
      {pkAddOperator | pkNoUserCode, "Layouts", base + "\\op7\\Layouts"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgramKeyPath("U1", "op7", "acme", c.sub_key, c.flags), c.path) << c.flags;
}

TEST_F(SettingsFileTest, ValuesSurviveReopening) {
  const std::string user = ProgramKeyPath("U1", "", "", "", 0);
  const std::string base = ProgramKeyPath("", "", "", "", pkNoUserCode);
  {
    SettingsFile file(Path());
    EXPECT_FALSE(file.ReadText(user, "DataPath"));
    file.WriteText(user, "DataPath", "/srv/kelm data");
    file.WriteText(user, "Odd", "a=b\\c\nline two\r[x]");
    file.WriteText(user, "Empty", "");
    file.WriteInteger(base, "CommandLineTimeSync", -42);
    file.WriteInteger(user, "Large", INT64_MAX);
    file.CreateKey(base + "\\Empty key");
  }
  SettingsFile file(Path());
  EXPECT_EQ(file.ReadText(user, "DataPath"), "/srv/kelm data");
  EXPECT_EQ(file.ReadText(user, "Odd"), "a=b\\c\nline two\r[x]");
  EXPECT_EQ(file.ReadText(user, "Empty"), "");
  EXPECT_EQ(file.ReadInteger(base, "CommandLineTimeSync"), -42);
  EXPECT_EQ(file.ReadInteger(user, "Large"), INT64_MAX);
  EXPECT_EQ(file.ReadText(base, "CommandLineTimeSync"), "-42");
  EXPECT_FALSE(file.ReadInteger(user, "DataPath"));  // text that is no number
  EXPECT_TRUE(file.KeyExists(base + "\\Empty key"));
  EXPECT_FALSE(file.KeyExists(base + "\\Other"));

  file.DeleteValue(user, "DataPath");
  file.DeleteValue(user, "Missing");
  EXPECT_FALSE(SettingsFile(Path()).ReadText(user, "DataPath"));
}

TEST_F(SettingsFileTest, UserSettingsOfTheProgramKey) {
  SettingsFile file(Path());
  SettingsFileUserSettings settings(file, ProgramKeyPath("U1", "", "", "", 0));
  settings.WriteInteger("Language", 2);
  EXPECT_EQ(SettingsFile(Path()).ReadInteger(ProgramKeyPath("U1", "", "", "", 0), "Language"), 2);
  EXPECT_EQ(settings.ReadInteger("Language"), 2);
  settings.DeleteValue("Language");
  EXPECT_FALSE(settings.ReadInteger("Language"));
}

TEST_F(SettingsFileTest, FileIsPrivateAndReplacedWhole) {
  SettingsFile file(Path());
  file.WriteInteger("\\K", "A", 1);
  struct stat before {};
  ASSERT_EQ(::stat(Path().c_str(), &before), 0);
  EXPECT_EQ(before.st_mode & 0777, 0600u);

  file.WriteInteger("\\K", "B", 2);
  struct stat after {};
  ASSERT_EQ(::stat(Path().c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 0777, 0600u);
  EXPECT_NE(before.st_ino, after.st_ino);  // a new file took the old one's name
  // No temporary file is left behind.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_.path() / "kelm")) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(SettingsFileTest, DamagedFileIsRefusedAndLeftAlone) {
  struct Case {
    std::string text;
    int line;
  };
  const std::vector<Case> cases = {
      {"i:A=1\n", 1},                 // value before any key
      {"[\\K]\ni:A=12x\n", 2},        // integer with trailing junk
      {"[\\K]\ni:A=\n", 2},           // empty integer
      {"[\\K]\nt:A=bad\\q\n", 2},     // unknown escape
      {"[\\K]\nx:A=1\n", 2},          // unknown type
      {"[\\K]\nt:=1\n", 2},           // no name
      {"[\\K]\nt:A\n", 2},            // no value
      {"[\\K\n", 1},                  // open key
      {"[\\K]\n\ni:A=99999999999999999999\n", 3},  // out of range
  };
  std::filesystem::create_directories(dir_.path() / "kelm");
  for (const Case& c : cases) {
    WriteAll(Path(), c.text);
    try {
      SettingsFile file(Path());
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const TpExceptionRuntime& e) {
      EXPECT_EQ(std::string(e.what()), "The settings file \"" + Path() + "\" is damaged (line " +
                                           std::to_string(c.line) + "); it was left unchanged. Repair or remove it.");
    }
    EXPECT_EQ(ReadAll(Path()), c.text);
  }
}

TEST_F(SettingsFileTest, BadNamesAreRefused) {
  SettingsFile file(Path());
  EXPECT_THROW(file.WriteInteger("\\K", "A=B", 1), TpExceptionProgram);
  EXPECT_THROW(file.WriteInteger("\\K", "", 1), TpExceptionProgram);
  EXPECT_THROW(file.WriteText("\\K\nX", "A", "v"), TpExceptionProgram);
  EXPECT_FALSE(std::filesystem::exists(Path()));
}

TEST_F(SettingsFileTest, FailedWriteKeepsMemoryEqualToFile) {
  // The folder cannot be made: a plain file stands in its place.
  WriteAll((dir_.path() / "plain").string(), "");
  SettingsFile file((dir_.path() / "plain" / "settings").string());
  EXPECT_THROW(file.WriteInteger("\\K", "A", 1), TpExceptionRuntime);
  EXPECT_FALSE(file.ReadInteger("\\K", "A"));
}

// A disk that refuses more bytes: while it lives, every write beyond a few
// bytes fails (file size limit, with the signal that would end the process
// ignored). It binds root as well, unlike a read-only folder.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &before_), 0);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before_;
    limited.rlim_cur = bytes;
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit before_{};
  void (*previousHandler_)(int) = SIG_DFL;
};

TEST_F(SettingsFileTest, FailedWriteKeepsFileAndMemory) {
  SettingsFile file(Path());
  file.WriteInteger("\\K", "A", 1);
  const std::string before = ReadAll(Path());
  {
    FileSizeLimit full(4);
    EXPECT_THROW(file.WriteInteger("\\K", "A", 2), TpExceptionRuntime);
    EXPECT_THROW(file.WriteInteger("\\K", "B", 3), TpExceptionRuntime);
    EXPECT_THROW(file.Apply([](SettingsFile::Changes& c) { c.WriteText("\\K", "C", "text"); }), TpExceptionRuntime);
  }
  EXPECT_EQ(ReadAll(Path()), before);
  EXPECT_EQ(file.ReadInteger("\\K", "A"), 1);
  EXPECT_FALSE(file.ReadInteger("\\K", "B"));
  EXPECT_FALSE(file.ReadText("\\K", "C"));
  EXPECT_EQ(SettingsFile(Path()).ReadInteger("\\K", "A"), 1);
  // The half-written temporaries are gone.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_.path() / "kelm")) ++entries;
  EXPECT_EQ(entries, 1);
  // Once the disk takes bytes again, writing works.
  file.WriteInteger("\\K", "B", 3);
  EXPECT_EQ(SettingsFile(Path()).ReadInteger("\\K", "B"), 3);
}

// A record of several values is one replace of the file: an edit that stops
// half-way changes neither the file nor the values read.
TEST_F(SettingsFileTest, ARecordIsWrittenWholeOrNotAtAll) {
  SettingsFile file(Path());
  file.Apply([](SettingsFile::Changes& c) {
    c.WriteText("\\K", "A", "old");
    c.WriteInteger("\\K", "B", 1);
  });
  const std::string before = ReadAll(Path());
  EXPECT_THROW(file.Apply([](SettingsFile::Changes& c) {
    c.WriteText("\\K", "A", "new");
    c.DeleteValue("\\K", "B");
    c.WriteInteger("\\K", "bad=name", 2);
  }),
               TpExceptionProgram);
  EXPECT_EQ(ReadAll(Path()), before);
  EXPECT_EQ(file.ReadText("\\K", "A"), "old");
  EXPECT_EQ(file.ReadInteger("\\K", "B"), 1);

  file.Apply([](SettingsFile::Changes& c) {
    c.WriteText("\\K", "A", "new");
    c.DeleteValue("\\K", "B");
    c.CreateKey("\\L");
  });
  SettingsFile again(Path());
  EXPECT_EQ(again.ReadText("\\K", "A"), "new");
  EXPECT_FALSE(again.ReadInteger("\\K", "B"));
  EXPECT_EQ(again.Keys(), (std::vector<std::string>{"\\K", "\\L"}));
}

// A write stopped before its rename leaves a temporary file: the next start
// removes it once it is old enough not to be another instance's.
TEST_F(SettingsFileTest, StaleTemporaryFilesGoAtStart) {
  SettingsFile(Path()).WriteInteger("\\K", "A", 1);
  const auto folder = dir_.path() / "kelm";
  for (const char* name : {"settings.Ab12Cd", "settings.Zz99Yy", "settings.bak", "other.Ab12Cd"})
    WriteAll((folder / name).string(), "[\\K]\ni:A=");
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  for (const char* name : {"settings.Ab12Cd", "settings.bak", "other.Ab12Cd"})
    std::filesystem::last_write_time(folder / name, old);
  SettingsFile file(Path());
  EXPECT_EQ(file.ReadInteger("\\K", "A"), 1);
  EXPECT_FALSE(std::filesystem::exists(folder / "settings.Ab12Cd"));
  EXPECT_TRUE(std::filesystem::exists(folder / "settings.Zz99Yy"));  // young: perhaps being written now
  EXPECT_TRUE(std::filesystem::exists(folder / "settings.bak"));
  EXPECT_TRUE(std::filesystem::exists(folder / "other.Ab12Cd"));
}

TEST(DefaultSettingsFilePathTest, FollowsXdgConfigHome) {
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  const std::string keep = saved ? saved : "";
  ::setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  EXPECT_EQ(DefaultSettingsFilePath(), "/tmp/cfg/kelm/settings");
  ::setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
  const char* home = std::getenv("HOME");
  EXPECT_EQ(DefaultSettingsFilePath(), std::string(home ? home : "") + "/.config/kelm/settings");
  if (saved) ::setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace kelm

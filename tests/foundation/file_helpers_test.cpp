#include "foundation/file_helpers.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <fstream>

#include "foundation/errors.h"
#include "support/recorded_warnings.h"
#include "support/temp_dir.h"

namespace kelm {
namespace {
namespace fs = std::filesystem;

void Touch(const fs::path& p, const std::string& content = "x") { std::ofstream(p) << content; }

std::string Read(const fs::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void SetModified(const fs::path& p, time_t when) {
  struct timespec times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
}

class FileHelpersTest : public ::testing::Test {
 protected:
  test::TempDir temp;
  const fs::path& dir() const { return temp.path(); }
};

TEST_F(FileHelpersTest, TempFileNamesCountUp) {
  EXPECT_EQ(MakeTempFile(dir(), "TMP", "txt"), "TMP00000.txt");
  Touch(dir() / "TMP00000.txt");
  EXPECT_EQ(MakeTempFile(dir(), "TMP", "txt"), "TMP00001.txt");
  EXPECT_EQ(MakeTempFile(dir(), "TMP", ".txt"), "TMP00001.txt");
  EXPECT_EQ(MakeTempFile(dir(), "Report", ".PDF"), "Report00.PDF");
  EXPECT_EQ(MakeTempFile(dir(), "ABCDEFGHIJ", "txt"), "ABCDEFGH.txt");
  fs::create_symlink("/nowhere", dir() / "LNK00000.txt");  // a dangling link takes its name
  EXPECT_EQ(MakeTempFile(dir(), "LNK", "txt"), "LNK00001.txt");
}

TEST_F(FileHelpersTest, TempFileWithoutAFreeNameRaises) {
  Touch(dir() / "ABCDEFGH.txt");  // no digits to count up
  EXPECT_THROW(MakeTempFile(dir(), "ABCDEFGH", "txt"), TpExceptionRuntime);
  for (int i = 0; i < 10; ++i) Touch(dir() / ("ABCDEFG" + std::to_string(i) + ".txt"));
  EXPECT_THROW(MakeTempFile(dir(), "ABCDEFG1", "txt"), TpExceptionRuntime);  // every number taken
}

TEST_F(FileHelpersTest, TempFoldersArePrivateAndNew) {
  fs::create_directory(dir() / "~KELM000");
  Touch(dir() / "~KELM000" / "kept.txt");
  fs::path a = MakeTempFolder(dir(), "~KELM");
  fs::path b = MakeTempFolder(dir(), "~KELM");
  EXPECT_NE(a, b);
  for (const auto& folder : {a, b}) {
    EXPECT_EQ(folder.parent_path(), dir());
    EXPECT_TRUE(folder.filename().string().starts_with("~KELM"));
    struct stat st {};
    ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
  }
  EXPECT_TRUE(fs::exists(dir() / "~KELM000" / "kept.txt"));
  EXPECT_THROW(MakeTempFolder(dir() / "missing", "~KELM"), TpExceptionRuntime);
}

TEST_F(FileHelpersTest, UnusedTempFoldersAreRemovedAndNothingElse) {
  fs::path root = dir() / "root";
  fs::path outside = dir() / "outside~KELM";
  fs::create_directories(root);
  fs::create_directories(outside);
  fs::create_directory(root / "~KELMempty");
  fs::create_directory(root / "x~KELMy");
  fs::create_directory(root / "~KELMinuse");
  Touch(root / "~KELMinuse" / std::string(kBufferFolderMarker), "");
  fs::create_directory(root / "~KELMfiles");
  Touch(root / "~KELMfiles" / "data.txt");
  fs::create_directory(root / "other");
  Touch(root / "~KELMfile");
  fs::create_directory_symlink(outside, root / "~KELMlink");

  DeleteNonUsedTempoFolders(root);

  EXPECT_FALSE(fs::exists(root / "~KELMempty"));
  EXPECT_FALSE(fs::exists(root / "x~KELMy"));
  for (const char* kept : {"~KELMinuse", "~KELMfiles", "other", "~KELMfile"}) EXPECT_TRUE(fs::exists(root / kept)) << kept;
  EXPECT_TRUE(fs::is_symlink(root / "~KELMlink"));
  EXPECT_TRUE(fs::is_directory(outside));
}

TEST_F(FileHelpersTest, DeleteMultipleFilesByPattern) {
  fs::path folder = dir() / "buffer";
  fs::path outside = dir() / "outside.txt";
  fs::create_directory(folder);
  Touch(outside);
  for (const char* name : {"a.txt", "b.csv", "noext", ".hidden"}) Touch(folder / name);
  fs::create_directory(folder / "sub.d");
  fs::create_symlink(outside, folder / "link.txt");

  DeleteMultipleFiles(folder / "*.txt");
  EXPECT_FALSE(fs::exists(folder / "a.txt"));
  EXPECT_FALSE(fs::is_symlink(folder / "link.txt"));
  EXPECT_TRUE(fs::exists(outside));  // the link went, not its target
  EXPECT_TRUE(fs::exists(folder / "b.csv"));

  DeleteMultipleFiles(folder / "*.*");
  EXPECT_FALSE(fs::exists(folder / "b.csv"));
  EXPECT_FALSE(fs::exists(folder / "noext"));
  EXPECT_TRUE(fs::exists(folder / ".hidden"));
  EXPECT_TRUE(fs::is_directory(folder / "sub.d"));
}

TEST_F(FileHelpersTest, PathHelpers) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {RemoveUnwantedBackSlash("//server/share//reports/x.pdf"), "//server/share/reports/x.pdf"},
      {RemoveUnwantedBackSlash("/data//kelm///co/"), "/data/kelm/co/"},
      {RemoveUnwantedBackSlash("///a"), "/a"},
      {RemoveUnwantedBackSlash(""), ""},
      {CheckPathBackSlash("/tmp"), "/tmp/"},
      {CheckPathBackSlash("/tmp/"), "/tmp/"},
      {CheckPathBackSlash(""), "/"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  std::string path = dir().string();
  EXPECT_FALSE(ConvertPathToUNCpath(path));
  EXPECT_EQ(path, dir().string());
}

TEST_F(FileHelpersTest, MoveNeverOverwrites) {
  fs::path from = dir() / "from", to = dir() / "to";
  fs::create_directories(from);
  fs::create_directories(to);
  Touch(to / "a.csv", "old");
  Touch(to / "a-01.csv", "older");
  Touch(from / "a.csv", "new");
  EXPECT_EQ(TextFileMove("a.csv", from, to), to / "a-02.csv");
  EXPECT_EQ(Read(to / "a-02.csv"), "new");
  EXPECT_EQ(Read(to / "a.csv"), "old");
  EXPECT_EQ(Read(to / "a-01.csv"), "older");
  EXPECT_FALSE(fs::exists(from / "a.csv"));

  Touch(from / "report.txt", "r");
  EXPECT_EQ(TextFileMove("report.txt", from, to), to / "report.txt");
  EXPECT_THROW(TextFileMove("missing.txt", from, to), TpExceptionRuntime);
  EXPECT_THROW(TextFileMove("../a.csv", from, to), TpExceptionProgram);
}

TEST_F(FileHelpersTest, FileStatus) {
  fs::path file = dir() / "data.xlsx";
  TFileStatus status = CheckFileStatus(file);
  EXPECT_EQ(status.Status, fsDoesNotExist);
  EXPECT_EQ(status.ErrorMessage, "file [" + file.string() + "] does not exist");

  Touch(file);
  status = CheckFileStatus(file);
  EXPECT_EQ(status.Status, fsExistsAndReadyToUse);
  EXPECT_EQ(status.ErrorMessage, "");

  int fd = ::open(file.c_str(), O_RDONLY);  // another program holding the file
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  status = CheckFileStatus(file);
  EXPECT_EQ(status.Status, fsIsOpenedByOther);
  EXPECT_EQ(status.ErrorMessage, "file [" + file.string() + "] is already open, close the file and try again");
  ::close(fd);
  EXPECT_EQ(CheckFileStatus(file).Status, fsExistsAndReadyToUse);
}

TEST_F(FileHelpersTest, FileStatusSeesARecordLockOfAnotherProcess) {
  fs::path file = dir() / "data.ods";
  Touch(file);
  int locked[2], release[2];
  ASSERT_EQ(::pipe(locked), 0);
  ASSERT_EQ(::pipe(release), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int fd = ::open(file.c_str(), O_RDWR);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    char c = (fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0) ? 'y' : 'n';
    (void)!::write(locked[1], &c, 1);
    (void)!::read(release[0], &c, 1);
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(locked[0], &c, 1), 1);
  EXPECT_EQ(c, 'y');
  EXPECT_EQ(CheckFileStatus(file).Status, fsIsOpenedByOther);
  (void)!::write(release[1], "x", 1);
  int wstatus = 0;
  ::waitpid(child, &wstatus, 0);
  for (int fd : {locked[0], locked[1], release[0], release[1]}) ::close(fd);
  EXPECT_EQ(CheckFileStatus(file).Status, fsExistsAndReadyToUse);
}

TEST_F(FileHelpersTest, ReadOnlyFlagIsRemovedWithAWarning) {
  test::RecordedWarnings services;
  fs::path file = dir() / "Company.cfg";
  Touch(file);
  EXPECT_TRUE(CheckIfFileInReadOnlyandRemoveFlag(file));
  EXPECT_TRUE(services.warnings.empty());

  ::chmod(file.c_str(), 0444);
  EXPECT_TRUE(CheckIfFileInReadOnlyandRemoveFlag(file));
  EXPECT_EQ(services.warnings, std::vector<std::string>{"file [" + file.string() + "] was in [read only] mode, flag removed"});
  struct stat st {};
  ::stat(file.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0644u);

  try {
    CheckIfFileInReadOnlyandRemoveFlag(dir() / "missing.cfg");
    ADD_FAILURE() << "no error";
  } catch (const TpExceptionRuntime& e) {
    EXPECT_EQ(std::string(e.what()), "file [" + (dir() / "missing.cfg").string() +
                                         "] is set in [read only] mode, \rKELM2 tried to remove this mode but "
                                         "couldn't due to the following [2]");
  }
}

TEST_F(FileHelpersTest, FileDatesAndFolderAge) {
  fs::path folder = dir() / "old";
  fs::create_directory(folder);
  EXPECT_EQ(FolderAge(folder), 0);
  time_t now = std::time(nullptr);
  SetModified(folder, now - 3 * 86400);
  int age = FolderAge(folder);
  EXPECT_TRUE(age == 3 || age == 4) << age;  // a daylight-saving change may move it by a day
  EXPECT_EQ(FolderAge(dir() / "missing"), -1);

  fs::path file = dir() / "f.txt";
  Touch(file);
  struct tm when {};
  when.tm_year = 2024 - 1900;
  when.tm_mon = 2;  // 15 March 2024, 12:00 local time
  when.tm_mday = 15;
  when.tm_hour = 12;
  when.tm_isdst = -1;
  SetModified(file, std::mktime(&when));
  EXPECT_NEAR(FileDateTime(file), 45366.5, 1e-9);  // days since 30 December 1899
  EXPECT_THROW(FileDateTime(dir() / "missing"), TpExceptionRuntime);
}

TEST_F(FileHelpersTest, DocumentsFolderAndCopies) {
  std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
  std::string savedConfigValue = savedConfig ? savedConfig : "";
  fs::create_directories(dir() / "home" / ".config");
  ::setenv("HOME", (dir() / "home").c_str(), 1);
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(GetSpecialFolder(CSIDL_PERSONAL), (dir() / "home").string());  // not configured: home
  Touch(dir() / "home" / ".config" / "user-dirs.dirs", "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n");
  EXPECT_EQ(GetSpecialFolder(CSIDL_PERSONAL), (dir() / "home" / "Docs").string());
  EXPECT_EQ(GetSpecialFolder(0x1A), "");
  ::setenv("HOME", savedHome.c_str(), 1);
  if (savedConfig) ::setenv("XDG_CONFIG_HOME", savedConfigValue.c_str(), 1);

  Touch(dir() / "src.bin", "new");
  Touch(dir() / "dst.bin", "old");
  EXPECT_TRUE(pCopyFileTo(dir() / "src.bin", dir() / "dst.bin"));
  EXPECT_EQ(Read(dir() / "dst.bin"), "new");
  EXPECT_FALSE(pCopyFileTo(dir() / "missing.bin", dir() / "dst.bin"));
}

}  // namespace
}  // namespace kelm

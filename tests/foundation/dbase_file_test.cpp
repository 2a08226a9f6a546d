#include "foundation/dbase_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "foundation/errors.h"
#include "support/temp_dir.h"

namespace kelm {
namespace {

namespace fs = std::filesystem;

const std::string kArabic = "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7";  // "marhaba" in Arabic letters

std::vector<DbfFieldDef> TranslateFields() {
  return {{"ENGLISH", 'C', 40, 0}, {"ARABIC", 'C', 40, 0}, {"SAMPLE", 'M', 0, 0},
          {"USEDYYMM", 'N', 4, 0}, {"FRDATE", 'D', 0, 0},  {"TOCHECK", 'L', 0, 0}};
}

// Fills a table: record i has ENGLISH names[i]; the first also Arabic text,
// a memo with two lines, a number, a date and a logical.
DbfFile MakeTable(const fs::path& path, const std::vector<std::string>& names) {
  DbfFile t = DbfFile::Create(path, TranslateFields());
  for (size_t i = 0; i < names.size(); ++i) {
    std::string r = t.BlankRecord();
    t.SetString(r, 0, names[i]);
    if (i == 0) {
      t.SetString(r, 1, kArabic);
      t.SetString(r, 2, "first line\r\n" + kArabic + " second");
      t.SetInteger(r, 3, 2412);
      t.SetDate(r, 4, 45657);  // 31 Dec 2024
      t.SetLogical(r, 5, true);
    }
    t.AppendRecord(r);
  }
  return t;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(DbfFile, RoundTripKeepsArabicTextMemoAndTypedValues) {
  test::TempDir dir;
  const fs::path path = dir.path() / "Translate.dbf";
  MakeTable(path, {"Customer", "Supplier"});

  DbfFile t = DbfFile::Open(path);
  ASSERT_EQ(t.RecordCount(), 2u);
  ASSERT_EQ(t.FieldCount(), 6);
  EXPECT_EQ(t.FieldIndex("usedyymm"), 3);
  const std::string r = t.ReadRecord(0);
  EXPECT_EQ(t.GetString(r, 0), "Customer");
  EXPECT_EQ(t.GetString(r, 1), kArabic);
  EXPECT_EQ(t.GetString(r, 2), "first line\r\n" + kArabic + " second");
  EXPECT_EQ(t.GetInteger(r, 3), 2412);
  EXPECT_EQ(t.GetDate(r, 4), 45657);
  EXPECT_EQ(t.GetLogical(r, 5), true);

  // The Arabic column is stored in code page 1256, one byte per letter.
  const std::string bytes = ReadBytes(path);
  EXPECT_NE(bytes.find("\xe3\xd1\xcd\xc8\xc7"), std::string::npos);

  // The second record was left blank: missing values, neutral readings.
  const std::string blank = t.ReadRecord(1);
  EXPECT_TRUE(t.IsBlank(blank, 3));
  EXPECT_EQ(t.GetInteger(blank, 3), 0);
  EXPECT_EQ(t.GetLogical(blank, 5), std::nullopt);
  EXPECT_EQ(t.GetDate(blank, 4), 0);
  EXPECT_EQ(t.GetString(blank, 2), "");

  // Rewriting a memo and the deleted flag survive reopening.
  std::string edit = t.ReadRecord(1);
  t.SetString(edit, 2, "a longer memo text that takes more than one block of the memo file, " + kArabic);
  t.SetDeleted(edit, true);
  t.WriteRecord(1, edit);
  DbfFile again = DbfFile::Open(path);
  EXPECT_TRUE(again.IsDeletedRecord(1));
  EXPECT_EQ(again.GetString(again.ReadRecord(1), 2),
            "a longer memo text that takes more than one block of the memo file, " + kArabic);
  EXPECT_EQ(again.GetString(again.ReadRecord(0), 2), "first line\r\n" + kArabic + " second");
}

TEST(DbfFile, ValuesThatDoNotFitRaise) {
  test::TempDir dir;
  DbfFile t = DbfFile::Create(dir.path() / "x.dbf", TranslateFields());
  std::string r = t.BlankRecord();
  EXPECT_THROW(t.SetString(r, 0, std::string(41, 'a')), TpExceptionRuntime);
  EXPECT_THROW(t.SetInteger(r, 3, 12345), TpExceptionRuntime);
  EXPECT_THROW(t.SetString(r, 0, "\xe2\x82\xb9"), TpExceptionRuntime);  // no code page 1256 form
  EXPECT_THROW(t.SetInteger(r, 0, 1), TpExceptionProgram);               // wrong field type
  EXPECT_EQ(t.GetString(r, 0), "");  // nothing half written
}

TEST(DbfFile, AppendAndExactSeekThroughRebuiltIndexes) {
  test::TempDir dir;
  const fs::path path = dir.path() / "Language.dbf";
  MakeTable(path, {"Save", "Customer", "Cancel"});
  DbfFile t = DbfFile::Open(path);
  t.AddIndex("ENGLISH", "ENGLISH");
  t.AddIndex("ARABIC", "ARABIC");

  EXPECT_EQ(t.Seek("ENGLISH", "Customer"), 1u);
  EXPECT_EQ(t.Seek("ENGLISH", "customer"), std::nullopt);  // exact: case matters
  EXPECT_EQ(t.Seek("ENGLISH", "Cust"), std::nullopt);      // exact: no partial key
  EXPECT_EQ(t.Seek("ARABIC", kArabic), 0u);

  std::string r = t.BlankRecord();
  t.SetString(r, 0, "Amount");
  EXPECT_EQ(t.AppendRecord(r), 3u);
  EXPECT_EQ(t.Seek("ENGLISH", "Amount"), 3u);
  EXPECT_EQ(t.IndexOrder("ENGLISH"), (std::vector<uint32_t>{3, 2, 1, 0}));

  // A changed key moves; a deleted record is not found.
  r = t.ReadRecord(2);
  t.SetString(r, 0, "Close");
  t.WriteRecord(2, r);
  EXPECT_EQ(t.Seek("ENGLISH", "Cancel"), std::nullopt);
  EXPECT_EQ(t.Seek("ENGLISH", "Close"), 2u);
  r = t.ReadRecord(1);
  t.SetDeleted(r, true);
  t.WriteRecord(1, r);
  EXPECT_EQ(t.Seek("ENGLISH", "Customer"), std::nullopt);

  // The appended record is in the file.
  DbfFile again = DbfFile::Open(path);
  EXPECT_EQ(again.RecordCount(), 4u);
  EXPECT_EQ(again.GetString(again.ReadRecord(3), 0), "Amount");
  EXPECT_THROW(again.Seek("FRENCH", "x"), TpExceptionProgram);
  EXPECT_THROW(again.AddIndex("FRENCH", "FRENCH"), TpExceptionRuntime);
}

TEST(DbfFile, PackDropsDeletedRecordsAndKeepsTheRest) {
  test::TempDir dir;
  const fs::path path = dir.path() / "t.dbf";
  DbfFile t = MakeTable(path, {"Customer", "Supplier", "Agent"});
  t.AddIndex("ENGLISH", "ENGLISH");
  std::string r = t.ReadRecord(1);
  t.SetDeleted(r, true);
  t.WriteRecord(1, r);
  t.Pack();
  ASSERT_EQ(t.RecordCount(), 2u);
  EXPECT_EQ(t.Seek("ENGLISH", "Agent"), 1u);
  EXPECT_FALSE(t.Seek("ENGLISH", "Supplier"));
  // Written through: a new reader sees the packed table with its memo, and
  // the table can still grow.
  t.AppendRecord(t.BlankRecord());
  const DbfFile again = DbfFile::Open(path);
  ASSERT_EQ(again.RecordCount(), 3u);
  EXPECT_EQ(again.GetString(again.ReadRecord(0), 2), "first line\r\n" + kArabic + " second");
  EXPECT_EQ(again.GetString(again.ReadRecord(1), 0), "Agent");

  // A table that cannot be written is refused and left whole.
  if (geteuid() != 0) {
    DbfFile ro = MakeTable(dir.path() / "ro.dbf", {"A", "B"});
    std::string first = ro.ReadRecord(0);
    ro.SetDeleted(first, true);
    ro.WriteRecord(0, first);
    fs::permissions(dir.path() / "ro.dbf", fs::perms::owner_read, fs::perm_options::replace);
    EXPECT_THROW(ro.Pack(), TpExceptionRuntime);
    EXPECT_EQ(ro.RecordCount(), 2u);
    EXPECT_EQ(DbfFile::Open(dir.path() / "ro.dbf").RecordCount(), 2u);
  }
}

TEST(DbfFile, MissingFileGivesClearError) {
  test::TempDir dir;
  try {
    DbfFile::Open(dir.path() / "Language.dbf");
    FAIL() << "no error";
  } catch (const TpExceptionRuntime& e) {
    EXPECT_NE(std::string(e.what()).find("Language.dbf]: file not found"), std::string::npos) << e.what();
  }
  // A table with memo fields whose memo file is gone.
  MakeTable(dir.path() / "t.dbf", {"a"});
  fs::remove(dir.path() / "t.fpt");
  EXPECT_THROW(DbfFile::Open(dir.path() / "t.dbf"), TpExceptionRuntime);
}

TEST(DbfFile, MalformedFilesAreRefused) {
  test::TempDir dir;
  const fs::path good = dir.path() / "good.dbf";
  MakeTable(good, {"Customer"});
  const std::string dbf = ReadBytes(good);
  const std::string fpt = ReadBytes(dir.path() / "good.fpt");
  const size_t header = 32 + 32 * 6 + 1;

  struct Case {
    const char* name;
    size_t at;
    std::string bytes;  // written at `at`; empty with at == npos-1: cut
    size_t cutTo = std::string::npos;
  };
  const std::vector<Case> cases = {
      {"empty file", 0, "", 0},
      {"short header", 0, "", 20},
      {"unknown version", 0, "\x07"},
      {"header length past end", 8, std::string("\xff\x7f", 2)},
      {"header length too small", 8, std::string("\x05\x00", 2)},
      {"record count past end", 4, std::string("\x00\x00\x01\x00", 4)},
      {"record length mismatch", 10, std::string("\x02\x00", 2)},
      {"no terminator", header - 1, "X"},
      {"unknown field type", 32 + 11, "B"},
      {"date of wrong width", 32 + 4 * 32 + 16, "\x09"},
      {"field without name", 32, std::string(11, '\0')},
      {"duplicate field name", 64, std::string("ENGLISH\0\0\0\0", 11)},
      {"records cut off", 0, "", header + 10},
  };
  for (const Case& c : cases) {
    std::string bytes = dbf;
    if (c.cutTo != std::string::npos) bytes.resize(c.cutTo);
    else bytes.replace(c.at, c.bytes.size(), c.bytes);
    const fs::path path = dir.path() / "bad.dbf";
    WriteBytes(path, bytes);
    WriteBytes(dir.path() / "bad.fpt", fpt);
    EXPECT_THROW(DbfFile::Open(path), TpExceptionRuntime) << c.name;
  }

  // Memo references that point outside the memo file or are not numbers.
  const size_t memoField = header + 1 + 40 + 40;
  const std::vector<std::pair<const char*, std::string>> memoCases = {
      {"block past end", "    999999"}, {"not a number", "    12ab  "}, {"header block", "         0"}};
  for (const auto& [name, ref] : memoCases) {
    std::string bytes = dbf;
    bytes.replace(memoField, 10, ref);
    WriteBytes(dir.path() / "bad.dbf", bytes);
    WriteBytes(dir.path() / "bad.fpt", fpt);
    DbfFile t = DbfFile::Open(dir.path() / "bad.dbf");
    if (std::string(name) == "header block") {
      EXPECT_EQ(t.GetString(t.ReadRecord(0), 2), "") << name;  // block 0: no memo
    } else {
      EXPECT_THROW(t.GetString(t.ReadRecord(0), 2), TpExceptionRuntime) << name;
    }
  }
  // A memo whose length runs past the end of the memo file.
  std::string longMemo = fpt;
  const size_t firstBlock = 512;
  longMemo.replace(firstBlock + 4, 4, std::string("\x7f\xff\xff\xff", 4));
  WriteBytes(dir.path() / "bad.dbf", dbf);
  WriteBytes(dir.path() / "bad.fpt", longMemo);
  DbfFile t = DbfFile::Open(dir.path() / "bad.dbf");
  EXPECT_THROW(t.GetString(t.ReadRecord(0), 2), TpExceptionRuntime);
  // A memo file with a zero block size.
  std::string zeroBlock = fpt;
  zeroBlock[6] = zeroBlock[7] = '\0';
  WriteBytes(dir.path() / "bad.fpt", zeroBlock);
  EXPECT_THROW(DbfFile::Open(dir.path() / "bad.dbf"), TpExceptionRuntime);
}

// An append writes its record before the count in the header; a stop in
// between leaves a count below the records present. Those records are read,
// and the next append goes after them instead of overwriting one.
TEST(DbfFile, RecordsBeyondTheHeaderCountAreKeptAndNeverOverwritten) {
  test::TempDir dir;
  const fs::path made = dir.path() / "made.dbf";
  MakeTable(made, {"Save", "Customer", "Cancel"});
  const std::string dbf = ReadBytes(made);
  const std::string fpt = ReadBytes(dir.path() / "made.fpt");
  const size_t header = 32 + 32 * 6 + 1, record = 1 + 40 + 40 + 10 + 4 + 8 + 1;
  ASSERT_EQ(dbf.size(), header + 3 * record + 1);
  auto withCount = [&](std::string bytes, char count) {
    bytes[4] = count;
    return bytes;
  };
  const std::string twoRecords = withCount(dbf.substr(0, header + 2 * record) + '\x1A', 2);

  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> names;  // the records read
  };
  const std::vector<Case> cases = {
      {"count one behind", withCount(dbf, 2), {"Save", "Customer", "Cancel"}},
      {"count two behind", withCount(dbf, 1), {"Save", "Customer", "Cancel"}},
      {"no end-of-file mark", withCount(dbf.substr(0, dbf.size() - 1), 2), {"Save", "Customer", "Cancel"}},
      // Bytes after the end-of-file mark and a record cut short are not records.
      {"bytes after the end mark", twoRecords + std::string(record, ' '), {"Save", "Customer"}},
      {"a record cut short", withCount(dbf.substr(0, header + 2 * record + 20), 2), {"Save", "Customer"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = dir.path() / "Help.dbf";
    WriteBytes(path, c.bytes);
    WriteBytes(dir.path() / "Help.fpt", fpt);
    std::vector<std::string> names = c.names;
    {
      DbfFile t = DbfFile::Open(path);
      ASSERT_EQ(t.RecordCount(), names.size());
      std::string r = t.BlankRecord();
      t.SetString(r, 0, "Appended");
      EXPECT_EQ(t.AppendRecord(r), names.size());
    }
    names.push_back("Appended");
    DbfFile again = DbfFile::Open(path);
    std::vector<std::string> read;
    for (uint32_t i = 0; i < again.RecordCount(); ++i) read.push_back(again.GetString(again.ReadRecord(i), 0));
    EXPECT_EQ(read, names);
    // The header counts them all again.
    EXPECT_EQ(static_cast<unsigned char>(ReadBytes(path)[4]), names.size());
  }
}

// Runs a program with an argument list (no shell) and answers its exit code
// and standard output.
int RunProgram(const std::vector<std::string>& args, std::string& output) {
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFd[1], 1);
    close(pipeFd[0]);
    close(pipeFd[1]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeFd[1]);
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipeFd[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<size_t>(n));
  close(pipeFd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DbfFile, IndependentReaderSeesTheSameTable) {
  const std::string python = "/usr/bin/python3";
  std::string probe;
  if (access(python.c_str(), X_OK) != 0 || RunProgram({python, "-c", "import dbf"}, probe) != 0)
    GTEST_SKIP() << "python3-dbf is not installed (scripts/setup installs it)";

  test::TempDir dir;
  const fs::path path = dir.path() / "Translate.dbf";
  MakeTable(path, {"Customer", "Supplier"});
  const char* script =
      "import sys, dbf\n"
      "t = dbf.Table(sys.argv[1], codepage='cp1256')\n"
      "t.open(dbf.READ_ONLY)\n"
      "for r in t:\n"
      "    v = [r.english.rstrip(), r.arabic.rstrip(), r.sample, r.usedyymm, r.frdate, r.tocheck]\n"
      "    sys.stdout.buffer.write(repr(v).encode('utf-8') + b'\\n')\n"
      "t.close()\n";
  std::string output;
  ASSERT_EQ(RunProgram({python, "-c", script, path.string()}, output), 0) << output;
  const std::string expected =
      "['Customer', '" + kArabic + "', 'first line\\r\\n" + kArabic +
      " second', 2412, datetime.date(2024, 12, 31), True]\n"
      "['Supplier', '', '', None, None, None]\n";
  EXPECT_EQ(output, expected);

  // And the other way: a table written by the other reader reads the same.
  const fs::path theirs = dir.path() / "theirs.dbf";
  const char* writer =
      "import sys, dbf, datetime\n"
      "t = dbf.Table(sys.argv[1], 'english C(30); arabic C(30); sample M; usedyymm N(4,0); frdate D; tocheck L',"
      " dbf_type='fp', codepage='cp1256')\n"
      "t.open(dbf.READ_WRITE)\n"
      "a = sys.argv[2]\n"
      "t.append(('Customer', a, 'first line\\r\\n' + a + ' second', 2412, datetime.date(2024, 12, 31), True))\n"
      "t.append(('Supplier',))\n"
      "t.close()\n";
  std::string ignored;
  ASSERT_EQ(RunProgram({python, "-c", writer, theirs.string(), kArabic}, ignored), 0);
  DbfFile t = DbfFile::Open(theirs);
  ASSERT_EQ(t.RecordCount(), 2u);
  const std::string r = t.ReadRecord(0);
  EXPECT_EQ(t.GetString(r, 0), "Customer");
  EXPECT_EQ(t.GetString(r, 1), kArabic);
  EXPECT_EQ(t.GetString(r, 2), "first line\r\n" + kArabic + " second");
  EXPECT_EQ(t.GetInteger(r, 3), 2412);
  EXPECT_EQ(t.GetDate(r, 4), 45657);
  EXPECT_EQ(t.GetLogical(r, 5), true);
  EXPECT_TRUE(t.IsBlank(t.ReadRecord(1), 3));
  EXPECT_EQ(t.GetString(t.ReadRecord(1), 2), "");
}

}  // namespace
}  // namespace kelm

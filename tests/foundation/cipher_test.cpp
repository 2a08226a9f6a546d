#include "foundation/cipher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "foundation/application_services.h"
#include "foundation/codepage.h"
#include "support/temp_dir.h"

namespace kelm {
namespace {

namespace fs = std::filesystem;

using namespace std::literals;

constexpr std::string_view kKey = "KelmKey09";

std::vector<std::byte> Bytes(std::string_view s) {
  std::vector<std::byte> out;
  for (char c : s) out.push_back(static_cast<std::byte>(c));
  return out;
}

std::string ErrorOf(auto&& call) {
  try {
    call();
  } catch (const EncryptError& e) {
    return e.what();
  }
  return "(no error)";
}

// The installation as the cipher sees it: only its key matters.
class FakeServices final : public ApplicationServices {
 public:
  std::optional<CurrencyInfo> FindCurrency(std::string_view) const override { return std::nullopt; }
  std::string CipherKey() const override { return key; }
  TInterfaceLanguage InterfaceLanguage() const override { return InterfaceLanguageEnglish; }
  std::string key{kKey};
};

class InstalledKey : public ::testing::Test {
 protected:
  void SetUp() override { InstallAppServices(&services_); }
  void TearDown() override { InstallAppServices(nullptr); }
  FakeServices services_;
};

// Worked by hand for the first row, key "KelmKey09", seed 0x10:
//   'a' (0x61): (0x10 + 0x61) mod 255 = 0x71, xor 'K' (0x4B) = 0x3A
//   'b' (0x62): (0x3A + 0x62) mod 255 = 0x9C, xor 'e' (0x65) = 0xF9
//   'c' (0x63): (0xF9 + 0x63) mod 255 = 0x5D, xor 'l' (0x6C) = 0x31
// and for "\x00\xFE" with seed 0xFF, where the sums wrap at 255, not 256:
//   0x00: (0xFF + 0x00) mod 255 = 0x00, xor 'K' = 0x4B
//   0xFE: (0x4B + 0xFE) mod 255 = 0x4A, xor 'e' = 0x2F
TEST(CipherStringForm, FixedVectors) {
  struct Case {
    std::string text;
    std::string key;
    std::uint8_t seed;
    std::string cipher;
  } cases[] = {
      {"abc", std::string(kKey), 0x10, "103af931"},
      {std::string("\x00\xFE", 2), std::string(kKey), 0xFF, "ff4b2f"},
      {"", std::string(kKey), 0xA7, "a7"},
      // Longer than the key: the key starts over at its first character.
      {"Secret password 42", std::string(kKey), 0xFE, "fe191b12e9041d4484dc1beb0f13ce560f739c"},
      // UTF-8 text: its bytes are enciphered as they are.
      {"كلمة", std::string(kKey), 0x00, "00927321c8e90a9b75"},
      // A key of code page 1256 bytes ("مفتاح").
      {"abc", "\xE3\xDD\xCA\xC7\xCD", 0x10, "10922946"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncryptEngineStrSeeded(c.text, c.key, c.seed), c.cipher) << c.text;
    EXPECT_EQ(EncryptEngineStr(c.cipher, c.key, true), c.text) << c.cipher;
  }
  // Upper-case digits read the same.
  EXPECT_EQ(EncryptEngineStr("103AF931", kKey, true), "abc");
}

TEST(CipherStringForm, RandomTextsAndKeysRoundTrip) {
  std::mt19937 rng(106);
  std::uniform_int_distribution<int> byte(0, 255), textByte(0, 254), textLength(0, 60), keyLength(1, 20);
  for (int i = 0; i < 3000; ++i) {
    std::string key, text;
    for (int n = keyLength(rng); n > 0; --n) key += static_cast<char>(byte(rng));
    for (int n = textLength(rng); n > 0; --n) text += static_cast<char>(textByte(rng));
    std::string cipher = EncryptEngineStr(text, key, false);
    ASSERT_EQ(cipher.size(), EncryptedLength(text.size()));
    ASSERT_EQ(cipher.find_first_not_of("0123456789abcdef"), std::string::npos) << cipher;
    ASSERT_EQ(EncryptEngineStr(cipher, key, true), text);
  }
}

TEST(CipherStringForm, ErrorsAreReportedInTheSystemsWords) {
  struct Case {
    std::string text;
    std::string key;
    bool decipher;
    std::string message;
  } cases[] = {
      {"abc", "", false, "encryption key empty"},
      {"103af931", "", true, "encryption key empty"},
      {"", "", true, "encryption key empty"},
      {"", std::string(kKey), true, "The enciphered text has a wrong length"},
      {"1", std::string(kKey), true, "The enciphered text has a wrong length"},
      {"103af93", std::string(kKey), true, "The enciphered text has a wrong length"},
      {"103az931", std::string(kKey), true, "The enciphered text is not hexadecimal"},
      {"10 3af931", std::string(kKey), true, "The enciphered text has a wrong length"},
      {"-13af931", std::string(kKey), true, "The enciphered text is not hexadecimal"},
      {"0x3af931", std::string(kKey), true, "The enciphered text is not hexadecimal"},
      // The byte 255 would come back as 0: refused rather than lost.
      {"ab\xFF", std::string(kKey), false, "The text cannot be enciphered: it holds the byte 255"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ErrorOf([&] { EncryptEngineStr(c.text, c.key, c.decipher); }), c.message) << c.text;
  EXPECT_EQ(ErrorOf([] { EncryptEngineStrSeeded("abc", "", 1); }), "encryption key empty");
}

TEST(CipherStringForm, AnotherKeyGivesAnotherTextWithoutError) {
  std::string cipher = EncryptEngineStrSeeded("password", kKey, 0x42);
  std::string other;
  EXPECT_NO_THROW(other = EncryptEngineStr(cipher, "KelmKex09", true));
  EXPECT_EQ(other.size(), 8u);
  EXPECT_NE(other, "password");
}

using CipherInstallationKey = InstalledKey;

TEST_F(CipherInstallationKey, SameTextTwiceGivesDifferentCipherTexts) {
  // A seed repeats once in 256 draws; among twenty some must differ.
  std::set<std::string> ciphers;
  for (int i = 0; i < 20; ++i) {
    std::string cipher = EncryptStr("secret");
    EXPECT_EQ(cipher.size(), 14u);
    EXPECT_EQ(DecryptStr(cipher), "secret");
    ciphers.insert(cipher);
  }
  EXPECT_GT(ciphers.size(), 1u);
}

TEST_F(CipherInstallationKey, EmptyTexts) {
  EXPECT_EQ(EncryptStr("").size(), 2u);
  EXPECT_EQ(DecryptStr(EncryptStr("")), "");
  services_.key.clear();
  EXPECT_EQ(DecryptStr(""), "");  // needs no key
  EXPECT_EQ(ErrorOf([] { EncryptStr("x"); }), "encryption key empty");
  EXPECT_EQ(ErrorOf([] { DecryptStr("103af931"); }), "encryption key empty");
}

TEST_F(CipherInstallationKey, KnownCipherTextAndUtf8Text) {
  EXPECT_EQ(DecryptStr("103af931"), "abc");
  EXPECT_EQ(DecryptStr(EncryptStr("كلمة السر")), "كلمة السر");
}

TEST_F(CipherInstallationKey, LegacyValueHoldsCodePageBytes) {
  // An earlier installation enciphered "كلمة" as its code page 1256 bytes.
  std::string stored = EncryptEngineStrSeeded("\xDF\xE1\xE3\xC9", kKey, 0x33);
  EXPECT_EQ(Cp1256ToUtf8(DecryptStr(stored)), "كلمة");
}

TEST_F(CipherInstallationKey, KeyIsUsedInItsCodePageForm) {
  services_.key = "مفتاح";
  EXPECT_EQ(DecryptStr("10922946"), "abc");
  EXPECT_EQ(EncryptEngineStr(EncryptStr("text"), "\xE3\xDD\xCA\xC7\xCD", true), "text");

  services_.key = "key\u4E2D";  // no code page form; the message keeps the key secret
  std::string message = ErrorOf([] { EncryptStr("x"); });
  EXPECT_EQ(message, "The encryption key has a character with no form in the Arabic code page 1256");
}

// Worked by hand, key "KelmKey09", seed 0x10, sums wrapping at 256:
//   0x00: (0x00 + 0x10) = 0x10 xor 'K' (0x4B) = 0x5B
//   0x01: (0x01 + 0x5B) = 0x5C xor 'e' (0x65) = 0x39
//   0xFF: (0xFF + 0x39) mod 256 = 0x38 xor 'l' (0x6C) = 0x54
//   0x80: (0x80 + 0x54) = 0xD4 xor 'm' (0x6D) = 0xB9
TEST(CipherRecordForm, FixedVectors) {
  struct Case {
    std::string record;
    std::uint8_t seed;
    std::string enciphered;
  } cases[] = {
      {std::string("\x00\x01\xFF\x80", 4), 0x10, "\x10\x5B\x39\x54\xB9"},
      {"\xFA\xFB\xFC\xFD\xFE\xFF"
       "0123456789",
       0xFF, "\xFF\xB2\xC8\xA8\xC8\x8D\xE9\x60\xA1\xEA\x56\xEF\x48\x13\x01\x5C\xEC"},
      {"", 0x07, "\x07"},
  };
  for (const auto& c : cases) {
    std::vector<std::byte> record = Bytes(c.record), want = Bytes(c.enciphered);
    std::vector<std::byte> out(record.size() + 1), back(record.size());
    EncryptEnginePtrSeeded(record, out, kKey, c.seed);
    EXPECT_EQ(out, want) << c.record;
    EncryptEnginePtr(want, back, kKey, true);
    EXPECT_EQ(back, record) << c.record;
  }
}

TEST(CipherRecordForm, RandomRecordsAndKeysRoundTrip) {
  std::mt19937 rng(1106);
  std::uniform_int_distribution<int> byte(0, 255), length(0, 300), keyLength(1, 20);
  for (int i = 0; i < 2000; ++i) {
    std::string key;
    for (int n = keyLength(rng); n > 0; --n) key += static_cast<char>(byte(rng));
    std::vector<std::byte> record(static_cast<std::size_t>(length(rng)));
    for (auto& b : record) b = static_cast<std::byte>(byte(rng));
    std::vector<std::byte> enciphered(record.size() + 1), back(record.size());
    EncryptEnginePtr(record, enciphered, key, false);
    EncryptEnginePtr(enciphered, back, key, true);
    ASSERT_EQ(back, record);
  }
}

TEST(CipherRecordForm, MisuseAndEmptyKey) {
  std::vector<std::byte> four(4), five(5);
  EXPECT_EQ(ErrorOf([&] { EncryptEnginePtr(four, five, "", false); }), "Encryption Key Empty");
  EXPECT_EQ(ErrorOf([&] { EncryptEnginePtr(five, four, "", true); }), "Encryption Key Empty");
  EXPECT_THROW(EncryptEnginePtr(four, four, kKey, false), TpExceptionProgram);
  EXPECT_THROW(EncryptEnginePtr(four, five, kKey, true), TpExceptionProgram);
  EXPECT_THROW(EncryptEnginePtr({}, {}, kKey, true), TpExceptionProgram);
}

class CipherRecordFile : public InstalledKey {
 protected:
  std::string FileName() const { return (dir_.path() / "Company.cfg").string(); }
  static std::vector<std::byte> Record(std::string_view s) { return Bytes(s); }
  void WriteRaw(std::string_view bytes) const { std::ofstream(FileName(), std::ios::binary) << bytes; }
  std::vector<fs::path> FolderEntries() const {
    return {fs::directory_iterator(dir_.path()), fs::directory_iterator()};
  }
  test::TempDir dir_;
};

TEST_F(CipherRecordFile, WriteThenReadBack) {
  std::vector<std::byte> record = Record("ACME Trading\0LBP\x01\xFF"sv), back(record.size());
  EncryptAndWrite(record, FileName());
  EXPECT_EQ(fs::file_size(FileName()), record.size() + 1);
  EXPECT_EQ(ReadAndDecrypt(back, FileName()), EncryptStatus::Done);
  EXPECT_EQ(back, record);

  // A second write replaces the file and leaves nothing else in the folder.
  std::vector<std::byte> second = Record("Other company\0\0\0\0\0"sv), back2(second.size());
  ASSERT_EQ(second.size(), record.size());
  EncryptAndWrite(second, FileName());
  EXPECT_EQ(ReadAndDecrypt(back2, FileName()), EncryptStatus::Done);
  EXPECT_EQ(back2, second);
  EXPECT_EQ(FolderEntries(), std::vector<fs::path>{FileName()});
}

TEST_F(CipherRecordFile, ReadsAFileWrittenEarlier) {
  WriteRaw("\x10\x5B\x39\x54\xB9");
  std::vector<std::byte> record(4);
  EXPECT_EQ(ReadAndDecrypt(record, FileName()), EncryptStatus::Done);
  EXPECT_EQ(record, Bytes("\x00\x01\xFF\x80"sv));
}

TEST_F(CipherRecordFile, MissingOrWrongSizedFileLeavesTheRecordUntouched) {
  const std::vector<std::byte> untouched = Record("keep");
  std::vector<std::byte> record = untouched;
  EXPECT_EQ(ReadAndDecrypt(record, FileName()), EncryptStatus::NoFile);
  EXPECT_EQ(ReadAndDecrypt(record, (dir_.path() / "none" / "Company.cfg").string()), EncryptStatus::NoFile);
  fs::create_directory(dir_.path() / "folder.cfg");
  EXPECT_EQ(ReadAndDecrypt(record, (dir_.path() / "folder.cfg").string()), EncryptStatus::NoFile);
  EXPECT_EQ(record, untouched);

  // The right size is 5: one byte shorter, one longer, empty, far longer.
  for (std::string_view content :
       {"\x10\x5B\x39\x54"sv, "\x10\x5B\x39\x54\xB9\x00"sv, ""sv, "0123456789abcdef"sv}) {
    WriteRaw(content);
    EXPECT_EQ(ReadAndDecrypt(record, FileName()), EncryptStatus::WrongFileSize) << content.size();
    EXPECT_EQ(record, untouched);
  }
}

TEST_F(CipherRecordFile, EmptyKeyRaisesAndTouchesNothing) {
  std::vector<std::byte> record = Record("data");
  EncryptAndWrite(record, FileName());
  auto before = fs::last_write_time(FileName());
  services_.key.clear();
  EXPECT_EQ(ErrorOf([&] { EncryptAndWrite(Record("new!"), FileName()); }), "Encryption Key Empty");
  EXPECT_EQ(fs::last_write_time(FileName()), before);
  std::vector<std::byte> back = Record("keep");
  EXPECT_EQ(ErrorOf([&] { ReadAndDecrypt(back, FileName()); }), "Encryption Key Empty");
  EXPECT_EQ(back, Record("keep"));
  // A missing file is still told apart from a damaged one.
  EXPECT_EQ(ReadAndDecrypt(back, (dir_.path() / "other.cfg").string()), EncryptStatus::NoFile);
}

TEST_F(CipherRecordFile, FailedWriteRaisesAndLeavesNoTemporaryFile) {
  std::string missingFolder = (dir_.path() / "none" / "Company.cfg").string();
  EXPECT_NE(ErrorOf([&] { EncryptAndWrite(Record("data"), missingFolder); }).find(missingFolder),
            std::string::npos);
  // A folder where the file should be: the rename fails, the folder stays.
  fs::create_directory(FileName());
  std::string message = ErrorOf([&] { EncryptAndWrite(Record("data"), FileName()); });
  EXPECT_EQ(message.rfind("Cannot write file " + FileName() + ": ", 0), 0u) << message;
  EXPECT_TRUE(fs::is_directory(FileName()));
  EXPECT_EQ(FolderEntries(), std::vector<fs::path>{FileName()});
}

TEST_F(CipherRecordFile, ReplacingKeepsTheFilesPermissions) {
  EncryptAndWrite(Record("data"), FileName());
  fs::permissions(FileName(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EncryptAndWrite(Record("more"), FileName());
  EXPECT_EQ(fs::status(FileName()).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
}  // namespace kelm

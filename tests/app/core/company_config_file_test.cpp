#include "app/core/company_config_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <iterator>
#include <optional>
#include <string>

#include "foundation/application_services.h"
#include "foundation/cipher.h"
#include "foundation/codepage.h"
#include "support/temp_dir.h"

namespace kelm {
namespace {

namespace fs = std::filesystem;

class KeyServices final : public ApplicationServices {
 public:
  std::optional<CurrencyInfo> FindCurrency(std::string_view) const override { return std::nullopt; }
  std::string CipherKey() const override { return key; }
  std::string key = "K3Y-TEST9";
  TInterfaceLanguage InterfaceLanguage() const override { return InterfaceLanguageEnglish; }
};

std::string FileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void PutText(std::span<std::byte> rec, std::size_t offset, const std::string& cp) {
  rec[offset] = static_cast<std::byte>(cp.size());
  std::memcpy(rec.data() + offset + 1, cp.data(), cp.size());
}

class CompanyConfigFile : public ::testing::Test {
 protected:
  void SetUp() override { InstallAppServices(&services_); }
  void TearDown() override { InstallAppServices(nullptr); }
  std::string File() const { return (dir_.path() / "Company.cfg").string(); }

  KeyServices services_;
  test::TempDir dir_;
};

TpCompanyRecord ArabicRecord() {
  TpCompanyRecord r;
  r.fullName = "شركة الأمل للتجارة";
  r.address = "بيروت، شارع الحمراء";
  r.phone = "+961 1 234567 / info@amal.example";
  r.options = {0, 7, 49, 52, 56, 69, kMaxUserOption};
  return r;
}

TEST_F(CompanyConfigFile, RoundTripKeepsArabicTextsAndOptions) {
  WriteCompanyRecord(File(), ArabicRecord());
  EXPECT_EQ(FileBytes(File()).size(), kCompanyRecordSize + 1);

  TpCompanyRecord back;
  EXPECT_EQ(ReadCompanyRecord(File(), back), CompanyConfigRead::Done);
  EXPECT_EQ(back, ArabicRecord());
}

TEST_F(CompanyConfigFile, RecordHoldsCodePageTextsAndOptionBitsAtTheirOffsets) {
  WriteCompanyRecord(File(), ArabicRecord());
  std::array<std::byte, kCompanyRecordSize> raw{};
  ASSERT_EQ(ReadAndDecrypt(raw, File()), EncryptStatus::Done);

  std::string name = Utf8ToCp1256(ArabicRecord().fullName);
  EXPECT_EQ(static_cast<std::size_t>(raw[0]), name.size());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(raw.data() + 1), name.size()), name);
  EXPECT_EQ(static_cast<std::size_t>(raw[51]), Utf8ToCp1256(ArabicRecord().address).size());
  EXPECT_EQ(static_cast<std::size_t>(raw[182]), ArabicRecord().phone.size());
  // Options at 327: bit n of byte n / 8, least significant bit first.
  EXPECT_EQ(static_cast<unsigned>(raw[327 + 0]), 0x81u);         // 0 and 7
  EXPECT_EQ(static_cast<unsigned>(raw[327 + 6]), 0x12u);         // 49 and 52
  EXPECT_EQ(static_cast<unsigned>(raw[327 + 7]), 0x01u);         // 56
  EXPECT_EQ(static_cast<unsigned>(raw[327 + 8]), 0x20u);         // 69
  EXPECT_EQ(static_cast<unsigned>(raw[327 + 12]), 0x40u);        // 102
  EXPECT_EQ(static_cast<unsigned>(raw[340]), 0u);
}

TEST_F(CompanyConfigFile, LongTextsAreCutToTheirFields) {
  TpCompanyRecord r;
  for (int i = 0; i < 60; ++i) r.fullName += "ع";
  r.address = std::string(140, 'a');
  WriteCompanyRecord(File(), r);

  TpCompanyRecord back;
  ASSERT_EQ(ReadCompanyRecord(File(), back), CompanyConfigRead::Done);
  std::string fifty;
  for (int i = 0; i < 50; ++i) fifty += "ع";
  EXPECT_EQ(back.fullName, fifty);
  EXPECT_EQ(back.address, std::string(130, 'a'));
}

TEST_F(CompanyConfigFile, TextWithoutCodePageFormRaisesAndKeepsTheFile) {
  WriteCompanyRecord(File(), ArabicRecord());
  std::string before = FileBytes(File());
  TpCompanyRecord r;
  r.fullName = "公司";
  EXPECT_THROW(WriteCompanyRecord(File(), r), TpExceptionRuntime);
  EXPECT_EQ(FileBytes(File()), before);
}

TEST_F(CompanyConfigFile, OlderLayoutIsReadAndRewrittenAtOnce) {
  std::array<std::byte, kOldCompanyRecordSize> old{};
  PutText(old, 18, Utf8ToCp1256("مؤسسة قديمة"));
  PutText(old, 69, "Old address");
  PutText(old, 200, "01/234567");
  PutText(old, 600, "not carried over");
  old[346 + 6] = std::byte{0x02};  // option 49
  EncryptAndWrite(old, File());
  ASSERT_EQ(FileBytes(File()).size(), kOldCompanyRecordSize + 1);

  TpCompanyRecord back;
  ASSERT_EQ(ReadCompanyRecord(File(), back), CompanyConfigRead::Done);
  EXPECT_EQ(back.fullName, "مؤسسة قديمة");
  EXPECT_EQ(back.address, "Old address");
  EXPECT_EQ(back.phone, "01/234567");
  EXPECT_EQ(back.options, TUserOptionSet{49});
  EXPECT_EQ(FileBytes(File()).size(), kCompanyRecordSize + 1);

  TpCompanyRecord again;
  ASSERT_EQ(ReadCompanyRecord(File(), again), CompanyConfigRead::Done);
  EXPECT_EQ(again, back);
}

TEST_F(CompanyConfigFile, WrongLengthGivesTheMessageAndLeavesFileAndRecord) {
  {
    std::ofstream out(File(), std::ios::binary);
    out << std::string(300, 'x');  // a truncated file
  }
  TpCompanyRecord r = ArabicRecord();
  std::string message;
  EXPECT_EQ(ReadCompanyRecord(File(), r, &message), CompanyConfigRead::WrongLength);
  EXPECT_EQ(message, "Company: \"" + File() + "\", invalid company-configuration file length");
  EXPECT_EQ(r, ArabicRecord());
  EXPECT_EQ(FileBytes(File()), std::string(300, 'x'));
}

TEST_F(CompanyConfigFile, MissingFileIsNoCompanyWithoutMessage) {
  TpCompanyRecord r = ArabicRecord();
  std::string message = "unchanged";
  EXPECT_EQ(ReadCompanyRecord(File(), r, &message), CompanyConfigRead::NoFile);
  EXPECT_EQ(message, "unchanged");
  EXPECT_EQ(r, ArabicRecord());
  EXPECT_FALSE(fs::exists(File()));
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

TEST_F(CompanyConfigFile, WrittenFileIsPrivate) {
  WriteCompanyRecord(File(), ArabicRecord());
  EXPECT_EQ(fs::status(File()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// Whatever deciphers wrong is refused by name and left on disk as it was;
// the record in memory keeps its value.
TEST_F(CompanyConfigFile, DamagedOrForeignFilesAreRefusedByName) {
  auto flipped = [](std::size_t at, unsigned bit) {
    return [at, bit](std::string& bytes) { bytes[at] = static_cast<char>(bytes[at] ^ (1u << bit)); };
  };
  std::mt19937 random(14);
  struct Case {
    const char* what;
    std::function<void(std::string&)> spoil;
    std::string otherKey;  // the installation that reads it, when not ours
  } cases[] = {
      {"random bytes", [&](std::string& b) { for (char& c : b) c = static_cast<char>(random()); }, ""},
      {"zeros", [](std::string& b) { b.assign(b.size(), '\0'); }, ""},
      {"flipped bit in the seed", flipped(0, 3), ""},
      {"flipped bit inside the name", flipped(5, 7), ""},
      {"flipped bit inside the address", flipped(60, 0), ""},
      {"flipped bit in the options", flipped(330, 4), ""},
      {"flipped bit in the last byte", flipped(kCompanyRecordSize, 6), ""},
      {"another installation's key", [](std::string&) {}, "OTHERKEY7"},
      {"a key one character apart", [](std::string&) {}, "K3Y-TEST8"},
  };
  for (Case& c : cases) {
    services_.key = "K3Y-TEST9";
    WriteCompanyRecord(File(), ArabicRecord());
    std::string bytes = FileBytes(File());
    c.spoil(bytes);
    WriteBytes(File(), bytes);
    if (!c.otherKey.empty()) services_.key = c.otherKey;

    TpCompanyRecord r{"kept", "", "", {}};
    std::string message;
    EXPECT_EQ(ReadCompanyRecord(File(), r, &message), CompanyConfigRead::Refused) << c.what;
    EXPECT_NE(message.find(File()), std::string::npos) << c.what;
    EXPECT_NE(message.find("damaged or was written by another installation"), std::string::npos) << c.what;
    EXPECT_EQ(r.fullName, "kept") << c.what;
    EXPECT_EQ(FileBytes(File()), bytes) << c.what;
  }
}

// A file of the earlier layout's size is converted only when it reads soundly.
TEST_F(CompanyConfigFile, DamagedFileOfTheOlderSizeIsNotConverted) {
  std::string junk(kOldCompanyRecordSize + 1, '\0');
  std::mt19937 random(7);
  for (char& c : junk) c = static_cast<char>(random());
  WriteBytes(File(), junk);
  TpCompanyRecord r;
  std::string message;
  EXPECT_EQ(ReadCompanyRecord(File(), r, &message), CompanyConfigRead::Refused);
  EXPECT_NE(message.find(File()), std::string::npos);
  EXPECT_EQ(FileBytes(File()), junk);
}

TEST_F(CompanyConfigFile, RecordOfAnEarlierProgramWithoutCheckSumStillReads) {
  std::array<std::byte, kCompanyRecordSize> rec{};
  PutText(rec, 0, "Earlier Co");
  PutText(rec, 51, "Tripoli");
  rec[327 + 6] = std::byte{0x02};  // option 49
  EncryptAndWrite(rec, File());
  TpCompanyRecord back;
  ASSERT_EQ(ReadCompanyRecord(File(), back), CompanyConfigRead::Done);
  EXPECT_EQ(back.fullName, "Earlier Co");
  EXPECT_EQ(back.options, TUserOptionSet{49});
}

TEST_F(CompanyConfigFile, UnreadableFileIsRefusedNotRaised) {
  WriteCompanyRecord(File(), ArabicRecord());
  services_.key.clear();  // no cipher key installed
  TpCompanyRecord r;
  std::string message;
  EXPECT_EQ(ReadCompanyRecord(File(), r, &message), CompanyConfigRead::Refused);
  EXPECT_NE(message.find(File()), std::string::npos);
}

}  // namespace
}  // namespace kelm

#include "app/core/company_config_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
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
  std::string CipherKey() const override { return "K3Y-TEST9"; }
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

}  // namespace
}  // namespace kelm

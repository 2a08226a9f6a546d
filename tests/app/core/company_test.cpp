#include "app/core/company.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "foundation/application_services.h"
#include "support/temp_dir.h"

namespace kelm {
namespace {

namespace fs = std::filesystem;

TEST(Company, CodeComesFromTheFolderName) {
  TpCompany c(fs::path("/data") / "MY COMPANY 2025", 3);
  EXPECT_EQ(c.Code(), "MYCOMPA");
  EXPECT_EQ(c.Number(), 3);
  EXPECT_EQ(c.Folder(), fs::path("/data") / "MY COMPANY 2025");
}

TEST(Company, InstallationDecidesTheGlobalOptions) {
  TpCompany c("/data/ACME", 0);
  TpCompanyRecord r;
  r.fullName = "شركة";
  r.options = {4, 17, 28, HasPayroll};  // 4 and 17 are installation-wide
  c.SetCompanyRecord(r, TUserOptionSet{16, 27, 48, HasAccounting});

  EXPECT_EQ(c.CompanyRecordInFile(), r);
  EXPECT_EQ(c.CompanyRecord().fullName, r.fullName);
  EXPECT_EQ(c.Options(), (TUserOptionSet{16, 27, 28, HasPayroll}));
  EXPECT_TRUE(c.HasOption(16));
  EXPECT_FALSE(c.HasOption(4));
  EXPECT_FALSE(c.HasOption(HasAccounting));  // not installation-wide: the file decides
  EXPECT_FALSE(c.HasOption(120));
  EXPECT_TRUE(c.HasAnyOption(TUserOptionSet{}));
  EXPECT_TRUE(c.HasAnyOption(TUserOptionSet{49, HasPayroll}));
  EXPECT_FALSE(c.HasAnyOption(TUserOptionSet{HasStock}));
  // Options above 102 are never held; asking for one alone is not "no requirement".
  EXPECT_FALSE(c.HasAnyOption(TUserOptionSet{103}));
  EXPECT_FALSE(c.HasChartAuxilJournal());
}

TEST(Company, ChartAuxiliaryJournalFollowsTheModules) {
  for (TKELMuserOption o : {HasAccounting, HasFixedAssets, HasInvoicing}) {
    TpCompany c("/data/ACME", 0);
    c.SetCompanyRecord(TpCompanyRecord{"", "", "", TUserOptionSet{o}}, {});
    EXPECT_TRUE(c.HasChartAuxilJournal()) << o;
  }
}

TEST(Company, DemoRecordHoldsTheDemonstrationModules) {
  TpCompanyRecord demo = DemoCompanyRecord();
  EXPECT_EQ(demo.fullName, "KELM2 Demo Company");
  EXPECT_EQ(demo.options, (TUserOptionSet{HasAccounting, HasScheduler, HasFixedAssets, HasInvoicing, HasStock,
                                          HasTagPrint, HasProduction, HasPayroll}));
}

TEST(Company, ValidateBranchCode) {
  struct Row {
    std::vector<std::string> branches;
    std::string current;
    std::string asked;
    std::string expected;
  };
  const std::vector<Row> rows = {
      {{"00", "01", "02"}, "00", "01", "01"},  // valid and existing
      {{"00", "01", "02"}, "02", "", "02"},    // empty: the current branch
      {{"00", "01", "02"}, "00", "07", "00"},  // unknown: the main branch
      {{"03", "05"}, "03", "07", "03"},        // no main branch: the first branch
      {{"03", "05"}, "03", "05", "05"},
      {{}, "00", "01", "00"},  // no branch recorded: only the main branch
  };
  for (const Row& row : rows) {
    TpCompany c("/data/ACME", 0);
    c.SetBranchCodes(row.branches);
    c.SetCurrentBranchCode(row.current);
    EXPECT_EQ(c.ValidateBranchCode(row.asked), row.expected) << row.asked << " current " << row.current;
  }
}

class KeyServices final : public ApplicationServices {
 public:
  std::optional<CurrencyInfo> FindCurrency(std::string_view) const override { return std::nullopt; }
  std::string CipherKey() const override { return "K3Y-TEST9"; }
  TInterfaceLanguage InterfaceLanguage() const override { return InterfaceLanguageEnglish; }
};

TEST(Company, RecordIsWrittenOnlyWhenTheFileRecordChanged) {
  KeyServices services;
  InstallAppServices(&services);
  test::TempDir dir;
  fs::create_directory(dir.path() / "ACME");
  TpCompany c(dir.path() / "ACME", 0);
  TpCompanyRecord r{"Acme", "", "", TUserOptionSet{HasAccounting}};
  c.SetCompanyRecord(r, {});

  EXPECT_FALSE(c.SaveCompanyRecordIfChanged(r));
  EXPECT_FALSE(fs::exists(c.ConfigFile()));

  TpCompanyRecord before = c.CompanyRecordInFile();
  TpCompanyRecord edited = before;
  edited.options.Include(HasInvoicing);
  c.SetCompanyRecord(edited, {});
  EXPECT_TRUE(c.SaveCompanyRecordIfChanged(before));

  TpCompanyRecord back;
  EXPECT_EQ(ReadCompanyRecord(c.ConfigFile().string(), back), CompanyConfigRead::Done);
  EXPECT_EQ(back, edited);
  InstallAppServices(nullptr);
}

}  // namespace
}  // namespace kelm

namespace kelm {
namespace {

TEST(Company, LoadCompanyReadsTheFolderRecordOrSkipsIt) {
  KeyServices services;
  InstallAppServices(&services);
  test::TempDir dir;
  fs::create_directory(dir.path() / "MY COMPANY 2025");
  const std::string folder = (dir.path() / "MY COMPANY 2025").string() + "/";
  CompanyFolder found{"MYCOMPA", folder, "will be handled as \"MYCOMPA\""};

  EXPECT_EQ(LoadCompany(found, 0, {}), nullptr);  // no file: no company

  TpCompanyRecord r{"الشركة", "", "", TUserOptionSet{HasAccounting, 4}};
  WriteCompanyRecord(folder + "Company.cfg", r);
  auto company = LoadCompany(found, 2, TUserOptionSet{17});
  ASSERT_NE(company, nullptr);
  EXPECT_EQ(company->Code(), "MYCOMPA");
  EXPECT_EQ(company->Number(), 2);
  EXPECT_EQ(company->CompanyRecordInFile(), r);
  EXPECT_EQ(company->Options(), (TUserOptionSet{HasAccounting, 17}));
  EXPECT_EQ(company->LoadErrorMsg(), found.loadErrorMsg);

  fs::resize_file(folder + "Company.cfg", 100);
  EXPECT_EQ(LoadCompany(found, 0, {}), nullptr);  // wrong length, not in debug mode
  InstallAppServices(nullptr);
}

}  // namespace
}  // namespace kelm

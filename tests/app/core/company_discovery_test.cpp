#include "app/core/company_discovery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/core/company_config_file.h"
#include "foundation/application_services.h"
#include "foundation/errors.h"
#include "support/temp_dir.h"

namespace kelm {
namespace {

namespace fs = std::filesystem;

class WarningLog : public StartupDialogs {
 public:
  void Warning(const std::string& text) override { warnings.push_back(text); }
  bool AskYesNo(const std::string&, const std::string&, bool) override { return false; }
  std::vector<std::string> warnings;
};

class KeyServices final : public ApplicationServices {
 public:
  std::optional<CurrencyInfo> FindCurrency(std::string_view) const override { return std::nullopt; }
  std::string CipherKey() const override { return "K3Y-TEST9"; }
  TInterfaceLanguage InterfaceLanguage() const override { return InterfaceLanguageEnglish; }
};

class CompanyDiscoveryTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallAppServices(&services); }
  void TearDown() override { InstallAppServices(nullptr); }
  // A company folder whose configuration file reads.
  void Company(const std::string& name) {
    fs::create_directories(tmp.path() / name);
    WriteCompanyRecord((tmp.path() / name / "Company.cfg").string(), TpCompanyRecord{name, "", "", {}});
  }
  // One whose file cannot be read: its company is not made.
  void Unreadable(const std::string& name) {
    fs::create_directories(tmp.path() / name);
    std::ofstream(tmp.path() / name / "Company.cfg") << "x";
  }
  KeyServices services;
  std::string Root() const { return tmp.path().string() + "/"; }
  test::TempDir tmp;
  WarningLog dialogs;
};

TEST(CompanyCodeTest, DerivedFromTheFolderName) {
  const struct {
    const char* folder;
    const char* code;
  } rows[] = {
      {"MY COMPANY 2025", "MYCOMPA"}, {"ACME", "ACME"},         {"ABCDEFGHIJ", "ABCDEFGH"},
      {" LEAD", "LEAD"},              {"شركة النور", ""},        {"A B", "AB"},
      // Only what a database identifier may hold, from the first 8 characters.
      {"Al-Noor 2025", "AlNoor"},     {"O'Neil; \"x\"", "ONeil"},  {"شركة Nour 2025", "Nou"},
      {"😀😀 Shop", "Shop"},          {"a_b$c", "a_b$c"},
  };
  for (const auto& r : rows) EXPECT_EQ(CompanyCodeFromFolderName(r.folder), r.code) << r.folder;
}

TEST_F(CompanyDiscoveryTest, NoCompaniesRaises) {
  std::ofstream(tmp.path() / "kelm.db") << "";
  fs::create_directories(tmp.path() / "NOCFG");  // a folder without configuration is no company
  Company(".hidden");
  try {
    SearchForCompanies(Root(), dialogs);
    FAIL() << "no error";
  } catch (const TpExceptionRuntime& e) {
    EXPECT_EQ(std::string(e.what()), "SearchForCompanies: no companies located in " + Root() + " ");
  }
}

TEST_F(CompanyDiscoveryTest, FindsCompaniesWithDerivedCodesSkippingDotFolders) {
  Company("ACME");
  Company("MY COMPANY 2025");
  Company(".git");
  fs::create_directories(tmp.path() / "backup");
  std::ofstream(tmp.path() / "FILE") << "";
  auto found = SearchForCompanies(Root(), dialogs);
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.code < b.code; });
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].code, "ACME");
  EXPECT_EQ(found[0].folder, Root() + "ACME/");
  EXPECT_EQ(found[0].loadErrorMsg, "");
  EXPECT_EQ(found[1].code, "MYCOMPA");
  EXPECT_EQ(found[1].folder, Root() + "MY COMPANY 2025/");
  EXPECT_EQ(found[1].loadErrorMsg,
            "company-folder \"MY COMPANY 2025\" exceeds 8 chars or contains spaces\nwill be handled as \"MYCOMPA\"");
  EXPECT_TRUE(dialogs.warnings.empty());
}

TEST_F(CompanyDiscoveryTest, DuplicateCodesKeepTheFirstAndWarn) {
  Company("ACME");
  Company("acme");
  Company("AC ME");
  auto found = SearchForCompanies(Root(), dialogs);
  ASSERT_EQ(found.size(), 1u);
  ASSERT_EQ(dialogs.warnings.size(), 2u);
  for (const std::string& w : dialogs.warnings) {
    EXPECT_EQ(w.rfind("found 2 companies with code \"", 0), 0u) << w;
    EXPECT_NE(w.find("\", second company ignored\n in \"" + found[0].folder + "\"\nand \""), std::string::npos) << w;
  }
}

TEST_F(CompanyDiscoveryTest, UnreadableFolderHidesNoCompanyOfItsCode) {
  // Several unreadable folders, so that one is most likely met before the good one.
  for (const char* name : {"Acme", "acme", "AcMe", "aCME"}) Unreadable(name);
  Company("ACME");
  auto found = SearchForCompanies(Root(), dialogs);
  // Whichever is met first, the company that reads is kept.
  EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const CompanyFolder& c) { return c.folder == Root() + "ACME/"; }));
  EXPECT_LE(dialogs.warnings.size(), 4u);
}

TEST_F(CompanyDiscoveryTest, DamagedFileIsReportedByNameAndTheOthersAreFound) {
  Company("ACME");
  fs::create_directories(tmp.path() / "BROKEN");
  std::string junk(kCompanyRecordSize + 1, '\x5a');
  std::ofstream(tmp.path() / "BROKEN" / "Company.cfg", std::ios::binary) << junk;
  auto found = SearchForCompanies(Root(), dialogs);
  EXPECT_EQ(found.size(), 2u);
  ASSERT_EQ(dialogs.warnings.size(), 1u);
  EXPECT_NE(dialogs.warnings[0].find(Root() + "BROKEN/Company.cfg"), std::string::npos) << dialogs.warnings[0];
  EXPECT_NE(dialogs.warnings[0].find("damaged"), std::string::npos) << dialogs.warnings[0];
}

}  // namespace
}  // namespace kelm

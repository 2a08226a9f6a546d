#include "app/core/company.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/back_office.h"
#include "app/core/company_options_dialog.h"
#include "foundation/application_services.h"
#include "foundation/debug_mode.h"
#include "foundation/program_exceptions.h"
#include "support/plain_company_neighbours.h"
#include "support/recorded_warnings.h"
#include "support/temp_dir.h"

namespace kelm {
namespace {

namespace fs = std::filesystem;

// The cipher key the configuration file needs, and the warnings shown.
class RecordingServices final : public ApplicationServices {
 public:
  std::optional<CurrencyInfo> FindCurrency(std::string_view) const override { return std::nullopt; }
  std::string CipherKey() const override { return "K3Y-TEST9"; }
  TInterfaceLanguage InterfaceLanguage() const override { return InterfaceLanguageEnglish; }
  test::RecordedWarnings recorded;
  std::vector<std::string>& warnings = recorded.warnings;
};

class RecordingErrorLog final : public ErrorLogSink {
 public:
  void WriteError(bool isRuntime, std::string_view, std::string_view message) override {
    (isRuntime ? runtime : program).emplace_back(message);
  }
  std::vector<std::string> runtime, program;
};

class CompanyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallAppServices(&services_);
    InstallErrorLogSink(&log_);
  }
  void TearDown() override {
    InstallErrorLogSink(nullptr);
    InstallAppServices(nullptr);
    InstallBackOfficeFactory({});
    InstallCompanyNeighbours(nullptr);
  }
  // A company folder under the temporary data root, with its file when a record is given.
  std::unique_ptr<TpCompany> MakeCompany(const std::string& folderName,
                                         const std::optional<TpCompanyRecord>& record = std::nullopt,
                                         const TUserOptionSet& installation = {}) {
    fs::create_directories(root_.path() / folderName);
    auto c = std::make_unique<TpCompany>(root_.path() / folderName, 0);
    if (record) WriteCompanyRecord(c->ConfigFile().string(), *record);
    c->SetCompanyRecord(record.value_or(TpCompanyRecord{}), installation);
    return c;
  }
  static std::string FileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  RecordingServices services_;
  RecordingErrorLog log_;
  test::TempDir root_;
  test::PlainCompanyNeighbours neighbours_;
};

TEST_F(CompanyTest, CodeAndFoldersComeFromTheFolderName) {
  for (const fs::path& given : {fs::path("/data/MY COMPANY 2025"), fs::path("/data/MY COMPANY 2025/")}) {
    TpCompany c(given, 3);
    EXPECT_EQ(c.Code(), "MYCOMPA");
    EXPECT_EQ(c.CodeUpper(), "MYCOMPA");
    EXPECT_EQ(c.Number(), 3);
    EXPECT_EQ(c.Directory(), "/data/MY COMPANY 2025/");
    EXPECT_EQ(c.ConfigFile(), fs::path("/data/MY COMPANY 2025/Company.cfg"));
    // The tables are kept under the code, not the raw folder name.
    EXPECT_EQ(c.Folder(), fs::path("/data/MYCOMPA"));
  }
  TpCompany lower(fs::path("/data/acme"), 0);
  EXPECT_EQ(lower.Code(), "acme");
  EXPECT_EQ(lower.CodeUpper(), "ACME");
  EXPECT_EQ(lower.Folder(), fs::path("/data/acme"));
}

TEST_F(CompanyTest, InstallationDecidesTheGlobalOptions) {
  TpCompanyRecord r;
  r.fullName = "شركة";
  r.address = "Beirut";
  r.phone = "01 234";
  r.options = {4, 17, 28, HasPayroll};  // 4 and 17 are installation-wide
  auto c = MakeCompany("ACME", std::nullopt);
  c->SetCompanyRecord(r, TUserOptionSet{HasLanguageFrench, HasLoyaltyPoints, 48, HasAccounting});

  EXPECT_EQ(c->CompanyRecordInFile(), r);
  EXPECT_EQ(c->GetFullName(), "شركة");
  EXPECT_EQ(c->GetAddress(), "Beirut");
  EXPECT_EQ(c->GetPhone(), "01 234");
  EXPECT_EQ(c->Options(), (TUserOptionSet{HasLanguageFrench, HasLoyaltyPoints, 28, HasPayroll}));
  EXPECT_FALSE(c->HasOption(HasNetwork));
  EXPECT_FALSE(c->HasOption(HasAccounting));  // not installation-wide: the file decides
  EXPECT_FALSE(c->HasOption(120));
  EXPECT_TRUE(c->HasAnyOption(TUserOptionSet{}));
  EXPECT_TRUE(c->HasAnyOption(TUserOptionSet{HasAccounting, HasPayroll}));
  EXPECT_FALSE(c->HasAnyOption(TUserOptionSet{HasStock}));
  // Options above 102 are never held; asking for them alone is not "no requirement".
  EXPECT_FALSE(c->HasAnyOption(TUserOptionSet{103, 110}));
  EXPECT_FALSE(c->HasChartAuxilJournal());
  // The record given alone keeps the installation's options.
  c->SetCompanyRecord(TpCompanyRecord{});
  EXPECT_EQ(c->Options(), (TUserOptionSet{HasLanguageFrench, HasLoyaltyPoints}));
}

TEST_F(CompanyTest, RecordInForceDropsOptionsWithoutTheirPrerequisite) {
  auto c = MakeCompany("ACME");
  TpCompanyRecord r{"Acme", "", "", TUserOptionSet{HasAccounting, HasStock, HasTagPrint, HasProduction, HasShipment}};
  c->SetCompanyRecord(r, {});
  EXPECT_EQ(c->Options(), (TUserOptionSet{HasAccounting}));
  EXPECT_TRUE(c->CompanyRecordInFile().options.Has(HasStock));
  EXPECT_TRUE(log_.runtime.empty());
  EXPECT_TRUE(services_.warnings.empty());  // no user name: nothing shown
}

TEST_F(CompanyTest, ChartAuxiliaryJournalFollowsTheModules) {
  for (TKELMuserOption o : {HasAccounting, HasFixedAssets, HasInvoicing}) {
    auto c = MakeCompany("ACME");
    c->SetCompanyRecord(TpCompanyRecord{"", "", "", TUserOptionSet{o}}, {});
    EXPECT_TRUE(c->HasChartAuxilJournal()) << o;
  }
}

TEST_F(CompanyTest, DemoRecordHoldsTheDemonstrationModules) {
  TpCompanyRecord demo = DemoCompanyRecord();
  EXPECT_EQ(demo.fullName, "KELM2 Demo Company");
  EXPECT_EQ(demo.options, (TUserOptionSet{HasAccounting, HasScheduler, HasFixedAssets, HasInvoicing, HasStock,
                                          HasTagPrint, HasProduction, HasPayroll}));
}

TEST_F(CompanyTest, BackOfficeFollowsTheBackOfficeOptions) {
  auto c = MakeCompany("ACME");
  c->SetCompanyRecord(TpCompanyRecord{"", "", "", TUserOptionSet{HasInvoicing}}, {});
  EXPECT_EQ(c->BackOffice(), nullptr);

  c->SetCompanyRecord(TpCompanyRecord{"", "", "", TUserOptionSet{HasInvoicing, HasPOSinterface}}, {});
  ASSERT_NE(c->BackOffice(), nullptr);
  EXPECT_EQ(c->BackOffice()->CompanyPath(), fs::path(c->Directory()));
  TpBackOffice* kept = c->BackOffice();
  c->SetCompanyRecord(TpCompanyRecord{"", "", "", TUserOptionSet{HasInvoicing, HasBackOffice, HasPOSinterface}}, {});
  EXPECT_EQ(c->BackOffice(), kept);

  c->SetCompanyRecord(TpCompanyRecord{"", "", "", TUserOptionSet{HasInvoicing}}, {});
  EXPECT_EQ(c->BackOffice(), nullptr);

  // Without accounting or invoicing the options themselves are dropped.
  c->SetCompanyRecord(TpCompanyRecord{"", "", "", TUserOptionSet{HasPayroll, HasBackOffice}}, {});
  EXPECT_EQ(c->BackOffice(), nullptr);
  EXPECT_FALSE(c->HasOption(HasBackOffice));
}

TEST_F(CompanyTest, BackOfficeThatCannotBeMadeSwitchesItsOptionsOffForTheRun) {
  InstallBackOfficeFactory([](const fs::path&) -> std::unique_ptr<TpBackOffice> {
    throw std::runtime_error("import folder not writable");
  });
  auto c = MakeCompany("ACME");
  TpCompanyRecord r{"", "", "", TUserOptionSet{HasAccounting, HasBackOffice, HasPOSinterface}};
  c->SetCompanyRecord(r, {});
  EXPECT_EQ(c->BackOffice(), nullptr);
  EXPECT_EQ(c->Options(), (TUserOptionSet{HasAccounting}));
  EXPECT_EQ(c->CompanyRecordInFile(), r);
  EXPECT_EQ(log_.runtime, std::vector<std::string>{"Back-Office disabled for company ACME, creation failed"});

  // The base object needs the company folder itself.
  EXPECT_THROW(TpBackOffice(root_.path() / "GONE"), TpExceptionRuntime);
}

TEST_F(CompanyTest, ValidateBranchCode) {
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
    TpCompany c(fs::path("/data/ACME"), 0);
    c.SetBranchCodes(row.branches);
    c.SetCurrentBranchCode(row.current);
    EXPECT_EQ(c.ValidateBranchCode(row.asked), row.expected) << row.asked << " current " << row.current;
  }
  TpCompany c(fs::path("/data/ACME"), 0);
  c.SetBranchCodes({"00", "01"});
  c.SetCurrentBranchCode("09");
  EXPECT_EQ(c.CurrentBranchCode(), "00");
  EXPECT_FALSE(c.IsMultiBranch());
  c.UpdateBranchCount(1);
  EXPECT_FALSE(c.IsMultiBranch());
  c.UpdateBranchCount(2);
  EXPECT_TRUE(c.IsMultiBranch());
}

TEST_F(CompanyTest, BranchImportKeepsTheFirstAnswerForAllOfAFamily) {
  TpCompany c(fs::path("/data/ACME"), 0);
  EXPECT_EQ(c.GetXactionTypeCallerAction(xtcSalesInv),
            (TCompBranchImportOnViolation{xtcSalesInv, ivDoNothingAndReport, false}));

  c.StoreXactionTypeCallerAction({xtcSalesInv, ivImportXaction, false});  // this occurrence only
  EXPECT_EQ(c.GetXactionTypeCallerAction(xtcSalesInv).OnImportViolationDo, ivDoNothingAndReport);

  c.StoreXactionTypeCallerAction({xtcSalesInv, ivKeepCurrentXaction, true});
  c.StoreXactionTypeCallerAction({xtcSalesInv, ivImportXaction, true});  // a second one: the first stands
  c.StoreXactionTypeCallerAction({xtcVoucher, ivImportXaction, true});
  EXPECT_EQ(c.GetXactionTypeCallerAction(xtcSalesInv),
            (TCompBranchImportOnViolation{xtcSalesInv, ivKeepCurrentXaction, true}));
  EXPECT_EQ(c.GetXactionTypeCallerAction(xtcVoucher).OnImportViolationDo, ivImportXaction);
  EXPECT_EQ(c.GetXactionTypeCallerAction(xtcPurchase).OnImportViolationDo, ivDoNothingAndReport);

  c.InitializeXactionTypeCallerAction();  // a new import starts with no answers
  EXPECT_EQ(c.GetXactionTypeCallerAction(xtcSalesInv).OnImportViolationDo, ivDoNothingAndReport);
}

TEST_F(CompanyTest, PostingCascadeLeftDisabledIsReportedAtShutdown) {
  TpCompany c(fs::path("/data/ACME"), 0);
  EXPECT_FALSE(c.CheckBeforeTerminate());
  EXPECT_TRUE(log_.program.empty());

  c.SetPostingCascadeDisabled(true);
  c.SetInTheScopeofAccountingRebuild(true);
  c.SetInTheScopeofStockRebuild(true);
  c.SetInTheScopeofDataImport(true);
  c.SetInTheScopeofBackOffImport(true);
  c.SetBranchCodeofDataToImport("03");
  EXPECT_TRUE(c.InTheScopeofAccountingRebuild() && c.InTheScopeofStockRebuild() && c.InTheScopeofDataImport() &&
              c.InTheScopeofBackoffImport());
  EXPECT_EQ(c.BranchCodeofDataToImport(), "03");
  EXPECT_TRUE(c.CheckBeforeTerminate());
  EXPECT_EQ(log_.program, std::vector<std::string>{"PostingCascadeDisabled active at Terminate"});

  c.SetPostingCascadeDisabled(false);
  EXPECT_FALSE(c.CheckBeforeTerminate());
}

// Answers of the salesman table, accounting interface and numbering, counted.
class CountingNeighbours final : public CompanyNeighbours {
 public:
  TUserOptionSet salesmanOptions{HasInvoicing};
  bool salesmen = true;
  int salesmanReads = 0, interfaceReads = 0, methodReads = 0;
  TOurRefMethod method = ormPerDocTypeMonthly;

  TUserOptionSet SalesmanOptionsNeeded() const override { return salesmanOptions; }
  bool SalesmanTableHasRecords(const TpCompany&) override {
    ++salesmanReads;
    return salesmen;
  }
  TDBCRinterface GetDoErecord(const TpCompany& company) override {
    ++interfaceReads;
    return {"6661", "loss " + company.Code(), "7661", "gain"};
  }
  TOurRefMethod OurRefMethodGet(const TpCompany&) override {
    ++methodReads;
    return method;
  }
};

TEST_F(CompanyTest, AnswersOfOtherSubsystemsAreCachedAsLongAsTheyHold) {
  CountingNeighbours n;
  InstallCompanyNeighbours(&n);
  auto c = MakeCompany("ACME");
  c->SetCompanyRecord(TpCompanyRecord{"", "", "", TUserOptionSet{HasInvoicing}}, {});

  EXPECT_TRUE(c->HasSalesmen());
  n.salesmen = false;
  EXPECT_TRUE(c->HasSalesmen());
  EXPECT_EQ(n.salesmanReads, 1);
  c->SetHasSalesmen(false);  // the table emptied
  EXPECT_FALSE(c->HasSalesmen());
  EXPECT_EQ(n.salesmanReads, 1);

  // Without the options the salesman table needs, the table is not asked.
  auto payroll = MakeCompany("PAY");
  payroll->SetCompanyRecord(TpCompanyRecord{"", "", "", TUserOptionSet{HasPayroll}}, {});
  n.salesmen = true;
  EXPECT_FALSE(payroll->HasSalesmen());
  EXPECT_EQ(n.salesmanReads, 1);

  EXPECT_EQ(c->GetDifExchg(), (TDBCRinterface{"6661", "loss ACME", "7661", "gain"}));
  c->GetDifExchg();
  EXPECT_EQ(n.interfaceReads, 1);
  c->ForceReloadInterface();
  c->GetDifExchg();
  EXPECT_EQ(n.interfaceReads, 2);

  EXPECT_EQ(c->GetOurRefMethod(), ormPerDocTypeMonthly);
  n.method = ormPerDocTypeDaily;  // changed elsewhere: read afresh
  EXPECT_EQ(c->GetOurRefMethod(), ormPerDocTypeDaily);
  EXPECT_EQ(n.methodReads, 2);
}

TEST_F(CompanyTest, LoadCompanyReadsTheFolderRecordOrSkipsIt) {
  fs::create_directory(root_.path() / "MY COMPANY 2025");
  const std::string folder = (root_.path() / "MY COMPANY 2025").string() + "/";
  CompanyFolder found{"MYCOMPA", folder, "will be handled as \"MYCOMPA\""};

  EXPECT_EQ(LoadCompany(found, 0, {}), nullptr);  // no file: no company
  EXPECT_TRUE(log_.runtime.empty());

  TpCompanyRecord r{"الشركة", "", "", TUserOptionSet{HasAccounting, HasNetwork}};
  WriteCompanyRecord(folder + "Company.cfg", r);
  auto company = LoadCompany(found, 2, TUserOptionSet{HasLanguageArabic});
  ASSERT_NE(company, nullptr);
  EXPECT_EQ(company->Code(), "MYCOMPA");
  EXPECT_EQ(company->Number(), 2);
  EXPECT_EQ(company->Folder(), root_.path() / "MYCOMPA");
  EXPECT_EQ(company->CompanyRecordInFile(), r);
  EXPECT_EQ(company->Options(), (TUserOptionSet{HasAccounting, HasLanguageArabic}));
  EXPECT_EQ(company->LoadErrorMsg(), found.loadErrorMsg);

  fs::resize_file(folder + "Company.cfg", 100);
  const std::string lengthMessage =
      "Company: \"" + folder + "Company.cfg\", invalid company-configuration file length";
  EXPECT_EQ(LoadCompany(found, 0, {}), nullptr);  // wrong length, not in debug mode
  EXPECT_EQ(log_.runtime, std::vector<std::string>{lengthMessage});

  // In debug mode the company loads with the demonstration record and shows why.
  InMemoryUserSettings settings;
  TpDebugMode debugMode(settings, [] { return int64_t{46000}; }, true);
  InstallDebugMode(&debugMode);
  auto demo = LoadCompany(found, 0, {});
  InstallDebugMode(nullptr);
  ASSERT_NE(demo, nullptr);
  EXPECT_EQ(demo->CompanyRecordInFile(), DemoCompanyRecord());
  EXPECT_EQ(demo->LoadErrorMsg(), lengthMessage);
  EXPECT_EQ(fs::file_size(folder + "Company.cfg"), 100u);  // the file is left as it is
}

// The options dialog as a user would leave it: OK with the record it built,
// or closed without OK.
class ScriptedOptionsDialog final : public CompanyOptionsDialog {
 public:
  std::optional<TpCompanyRecord> okWith;  // nothing: closed without OK
  std::vector<std::string> warnings;
  bool ExecuteForCompany(TpCompany& company) override {
    if (!okWith) return false;
    company.SetCompanyRecord(*okWith);
    return true;
  }
  void Warning(const std::string& text, const std::string& title) override { warnings.push_back(title + ": " + text); }
};

TEST_F(CompanyTest, EditingOptionsRewritesTheFileOnlyWhenTheStoredRecordChanged) {
  const TpCompanyRecord consistent{"Acme", "Main street", "01", TUserOptionSet{HasAccounting, HasInvoicing, HasStock}};
  const std::string restart = "changed company options: for changes to be effective, you must restart KELM2";
  struct Case {
    const char* what;
    TpCompanyRecord inFile;
    std::optional<TpCompanyRecord> okWith;
    bool rewritten;
  };
  // The dialog stores only the company part, consistent.
  const std::vector<Case> cases = {
      {"closed without OK", consistent, std::nullopt, false},
      {"OK without change", consistent, consistent, false},
      {"installation-wide option in the file",
       TpCompanyRecord{"Acme", "", "", TUserOptionSet{HasAccounting, HasLanguageArabic}},
       TpCompanyRecord{"Acme", "", "", TUserOptionSet{HasAccounting}}, true},
      {"option without prerequisite in the file", TpCompanyRecord{"Acme", "", "", TUserOptionSet{HasAccounting, HasStock}},
       TpCompanyRecord{"Acme", "", "", TUserOptionSet{HasAccounting}}, true},
      {"new name", consistent, TpCompanyRecord{"Acme 2", "Main street", "01", consistent.options}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir root;
    fs::create_directory(root.path() / "ACME");
    TpCompany company(root.path() / "ACME", 0);
    WriteCompanyRecord(company.ConfigFile().string(), c.inFile);
    company.SetCompanyRecord(c.inFile, TUserOptionSet{HasLanguageArabic});
    const std::string bytesBefore = FileBytes(company.ConfigFile());

    ScriptedOptionsDialog dialog;
    dialog.okWith = c.okWith;
    company.EditCompanyOptions(dialog);

    TpCompanyRecord back;
    ASSERT_EQ(ReadCompanyRecord(company.ConfigFile().string(), back), CompanyConfigRead::Done);
    if (c.rewritten) {
      EXPECT_EQ(back, *c.okWith);
      EXPECT_EQ(dialog.warnings, std::vector<std::string>{restart});
    } else {
      EXPECT_EQ(FileBytes(company.ConfigFile()), bytesBefore);
      EXPECT_TRUE(dialog.warnings.empty());
    }
    EXPECT_EQ(company.CompanyRecordInFile(), c.okWith.value_or(c.inFile));
    EXPECT_TRUE(company.HasOption(HasLanguageArabic));
  }
}

TEST_F(CompanyTest, EditingOptionsMakesAReadOnlyFileWritableOrFailsLoudly) {
  auto c = MakeCompany("ACME", TpCompanyRecord{"Acme", "", "", TUserOptionSet{HasAccounting}});
  fs::permissions(c->ConfigFile(), fs::perms::owner_write, fs::perm_options::remove);
  ScriptedOptionsDialog dialog;
  dialog.okWith = TpCompanyRecord{"Acme", "", "", TUserOptionSet{HasAccounting, HasPOSinterface}};
  c->EditCompanyOptions(dialog);
  EXPECT_EQ(services_.warnings,
            std::vector<std::string>{"file [" + c->ConfigFile().string() + "] was in [read only] mode, flag removed"});
  TpCompanyRecord back;
  ASSERT_EQ(ReadCompanyRecord(c->ConfigFile().string(), back), CompanyConfigRead::Done);
  EXPECT_EQ(back, *dialog.okWith);
  EXPECT_NE(c->BackOffice(), nullptr);  // in force at once

  // The folder is gone: the error goes up, the options stay in force in memory.
  fs::remove_all(c->Directory());
  dialog.okWith = TpCompanyRecord{"Acme", "", "", TUserOptionSet{HasAccounting, HasPayroll}};
  dialog.warnings.clear();
  EXPECT_THROW(c->EditCompanyOptions(dialog), std::exception);
  EXPECT_TRUE(c->HasOption(HasPayroll));
  EXPECT_EQ(c->BackOffice(), nullptr);
  EXPECT_TRUE(dialog.warnings.empty());
}

}  // namespace
}  // namespace kelm

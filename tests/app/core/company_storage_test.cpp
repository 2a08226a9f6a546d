// A company's own storage and its settings, on both engines.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/core/company.h"
#include "app/core/company_settings.h"
#include "data/core/table_test_support.h"
#include "data/engine/connection.h"
#include "data/registry_tables.h"
#include "foundation/civil_calendar.h"
#include "foundation/dates.h"

namespace kelm::test {
namespace {

namespace fs = std::filesystem;

TpDate D(int y, int m, int d) { return civil::SerialFromCivil(y, m, d); }

class JournalNeighbours final : public CompanyNeighbours {
 public:
  int journalReads = 0;
  TpDate OpeningDateFromJournal(const TpCompany&) override {
    ++journalReads;
    return D(2022, 3, 1);
  }
};

class CompanyStorageTest : public TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    InstallCompanyNeighbours(&neighbours_);
    fs::create_directories(database().dataRoot() / "MY COMPANY 2025");
    company_ = std::make_unique<TpCompany>(database().dataRoot() / "MY COMPANY 2025", 0);
    company_->SetCompanyRecord(TpCompanyRecord{"Mine", "", "", TUserOptionSet{HasAccounting}}, {});
  }
  void TearDown() override {
    session_.reset();
    company_.reset();
    InstallCompanyNeighbours(nullptr);
    TableFrameworkTest::TearDown();
  }
  void StartSession() {
    session_ = NewSession({&TTblRegistryGlobal::StaticClass(), &TTblRegistryCompany::StaticClass()}, {company_.get()});
  }

  JournalNeighbours neighbours_;
  std::unique_ptr<TpCompany> company_;
  std::unique_ptr<TestSession> session_;
};

TEST_P(CompanyStorageTest, StorageIsMadeUnderTheCodeOnFirstUse) {
  StartSession();
  db::Connection& conn = company_->GetDictAdsConnection(session_->system());
  EXPECT_EQ(&conn, &session_->system().Connection());
  EXPECT_TRUE(conn.IsCompanyOpen("MYCOMPA"));
  if (GetParam() == db::EngineKind::SQLite) {
    EXPECT_TRUE(fs::exists(database().dataRoot() / "MYCOMPA" / "company.db"));
    EXPECT_FALSE(fs::exists(database().dataRoot() / "MY COMPANY 2025" / "company.db"));
  }
  // Kept: a second call opens nothing new.
  EXPECT_EQ(&company_->GetDictAdsConnection(session_->system()), &conn);
}

TEST_P(CompanyStorageTest, OpeningAndSealDatesAreReadOnceAndKept) {
  StartSession();
  // No opening date stored: the journal gives it, once.
  EXPECT_EQ(company_->OpeningDate().LockedUntil, D(2022, 3, 1));
  EXPECT_EQ(company_->OpeningDate().UsableFrom, D(2022, 3, 2));
  EXPECT_EQ(neighbours_.journalReads, 1);
  EXPECT_EQ(company_->Settings().ReadSetting("OPENINGDATE"), "2022-03-01");
  EXPECT_EQ(company_->SealDate().LockedUntil, D(2022, 3, 1));

  // Another workstation seals later: this program keeps what it read.
  TpCompanySettings(*company_).SetSealDate(D(2023, 6, 30));
  EXPECT_EQ(company_->SealDate().LockedUntil, D(2022, 3, 1));
  // Its own change is seen at once.
  company_->Settings().SetSealDate(D(2024, 1, 31));
  EXPECT_EQ(company_->SealDate().LockedUntil, D(2024, 1, 31));

  // A new program instance reads the stored dates without asking the journal.
  session_.reset();
  company_ = std::make_unique<TpCompany>(database().dataRoot() / "MY COMPANY 2025", 0);
  StartSession();
  EXPECT_EQ(company_->OpeningDate().LockedUntil, D(2022, 3, 1));
  EXPECT_EQ(company_->SealDate().LockedUntil, D(2024, 1, 31));
  EXPECT_EQ(neighbours_.journalReads, 1);
}

TEST_P(CompanyStorageTest, MajorOperationMarkIsSharedThroughTheSettings) {
  StartSession();
  EXPECT_EQ(company_->GetMajorOperationInfo().MajorOperation, moNone);
  company_->SetMajorOperationInfo(TCompMajorOperationInfo{moStkRebuild, "OP7"});
  const TCompMajorOperationInfo seen = TpCompanySettings(*company_).GetMajorOperationInfo();
  EXPECT_EQ(seen.MajorOperation, moStkRebuild);
  EXPECT_EQ(seen.OperCode, "OP7");
  EXPECT_FALSE(company_->CompanyTableRegisters(session_->system()).empty());
}

KELM_INSTANTIATE_ENGINE_TESTS(CompanyStorageTest);

}  // namespace
}  // namespace kelm::test

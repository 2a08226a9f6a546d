// The operator, group and access tables on both engines: new operators and
// their passwords, group codes, deletion, access to companies, certification,
// the first administrator of a new data root, and who is logged in.
#include <gtest/gtest.h>

#include <functional>

#include "app/core/system_options.h"
#include "data/engine/connection.h"
#include "data/engine/statement.h"
#include "data/record_deletion.h"
#include "foundation/system_clock.h"
#include "operator_test_support.h"

namespace kelm::test {
namespace {

class OperatorTablesTest : public OperatorTest {
 protected:
  // What the maintenance tool does for one table.
  void Certify(TpCustomTable& table) {
    table.SetCertifyStage(csBeforeRecords);
    table.BeforeCertifyTable();
    table.SetCertifyStage(csWithinRecords);
    for (table.First(); table.HasRecord() && !table.Eof();) {
      table.BeforeCertifyRecord();
      if (table.CertifyRecord()) {
        table.AfterCertifyRecord();
        table.Next();
      }
    }
    table.SetCertifyStage(csAfterRecords);
    table.AfterCertifyTable();
    table.SetCertifyStage(csNotCertified);
  }
  bool Found(const std::string& message) const { return TestServices::Has(services_.findings, message); }
  int64_t AccessCount() {
    auto access = TpCustomTable::Create<TTblOperComp>(sys());
    return access->GetRecordCount();
  }
};

TEST_P(OperatorTablesTest, NewOperatorTakesTheGroupOfTheOperatorLoggedInAndNeedsAPassword) {
  AddGroup("02", "sales");
  current_.SetLogged("BOSS", "boss", "02", true, 0, 0);
  host_->MakeCompanyCurrent(*coB_);

  auto table = TpCustomTable::Create<TTblOperator>(sys());
  table->Insert();
  table->FldWrString(TTblOperator::CODE, "new");
  table->FldWrString(TTblOperator::NAME, "new operator");
  EXPECT_EQ(table->FldRdString(TTblOperator::GROUPCODE), "02");
  EXPECT_FALSE(table->FldRdBoolean(TTblOperator::ADMINIST));
  EXPECT_FALSE(table->FldRdBoolean(TTblOperator::AUTOLOGIN));
  EXPECT_FALSE(table->FldRdBoolean(TTblOperator::ISSUSPENDED));
  // Never its code, never nothing: a password somebody gives.
  EXPECT_THROW(
      try { table->Post(); } catch (const TpExceptionRuntime& e) {
        EXPECT_STREQ(e.what(), "operator NEW needs a password");
        throw;
      },
      TpExceptionRuntime);
  table->SetPassword("Given-1", true);
  table->Post();

  auto record = Operator("NEW");
  EXPECT_TRUE(VerifyOperatorPassword("Given-1", record->FldRdString(TTblOperator::OPERPASS)));
  EXPECT_FALSE(VerifyOperatorPassword("NEW", record->FldRdString(TTblOperator::OPERPASS)));
  EXPECT_TRUE(record->FldRdBoolean(TTblOperator::MUSTCHANGEPASS));
  // Access to the company current when it was created.
  auto access = TpCustomTable::Create<TTblOperComp>(sys());
  ASSERT_TRUE(access->FindAccess("NEW", "COB"));
  EXPECT_EQ(access->FldRdString(TTblOperComp::LASTBRANCH), "00");
  EXPECT_FALSE(access->FindAccess("NEW", "COA"));
}

TEST_P(OperatorTablesTest, GroupsTakeTheFirstFreeCodeUpTo24) {
  AddGroup("02", "two");
  AddGroup("04", "four");
  auto groups = TpCustomTable::Create<TTblOperGroup>(sys());
  ASSERT_TRUE(groups->InsertNewGroup());
  EXPECT_EQ(groups->FldRdString(TTblOperGroup::CODE), "03");
  groups->FldWrString(TTblOperGroup::NAME, "three");
  groups->Post();
  for (int i = 5; i <= 24; ++i) {
    ASSERT_TRUE(groups->InsertNewGroup()) << i;
    groups->FldWrString(TTblOperGroup::NAME, "group");
    groups->Post();
  }
  EXPECT_EQ(groups->FldRdString(TTblOperGroup::CODE), "24");
  services_.ClearLogs();
  EXPECT_FALSE(groups->InsertNewGroup());
  EXPECT_EQ(services_.warnings, std::vector<std::string>{"Groups capacity reached, cannot create more"});
  EXPECT_EQ(groups->GetRecordCount(), 24);
  EXPECT_EQ(groups->State(), TableState::Browse);
}

TEST_P(OperatorTablesTest, OperatorCannotDeleteItselfAndADeletedOperatorLosesItsAccess) {
  AddOperator("SAMI", "Sesame-1");
  AddOperator("BOB", "Bob-1");
  GiveAccess("BOB", "COA");
  GiveAccess("BOB", "COB");
  current_.SetLogged("SAMI", "", "01", true, 0, 0);

  auto sami = Operator("SAMI");
  TDeleteParams params;
  EXPECT_FALSE(sami->CheckMayDelete(params));
  EXPECT_EQ(params.WhyMayNot, "you cannot self-destroy...");

  auto bob = Operator("BOB");
  EXPECT_TRUE(bob->DeleteRecordAndCleanupRelations());
  EXPECT_EQ(AccessCount(), 0);
}

TEST_P(OperatorTablesTest, ChangingTheOwnCodeMovesTheLoginAndTheAccess) {
  AddOperator("ADM", "Adm-1", true);
  GiveAccess("ADM", "COA");
  current_.SetLogged("ADM", "", "01", true, 0, 0);
  auto table = Operator("ADM");
  ASSERT_TRUE(table->ChangePrimaryCodeValue("BOSS", true));
  EXPECT_EQ(current_.Code(), "BOSS");
  EXPECT_TRUE(current_.IsLogged());
  auto access = TpCustomTable::Create<TTblOperComp>(sys());
  EXPECT_TRUE(access->FindAccess("BOSS", "COA"));
  EXPECT_FALSE(access->FindAccess("ADM", "COA"));
}

TEST_P(OperatorTablesTest, AccessToCompaniesAndTheBranchItSets) {
  AddOperator("ADM", "Adm-1", true);
  AddOperator("CLERK", "Clerk-1");
  GiveAccess("CLERK", "COA", "");
  GiveAccess("ADM", "COB", "03");
  struct Case {
    const char* oper;
    TpCompany* company;
    bool access;
    const char* branch;
  };
  const Case cases[] = {
      {"ADM", coA_.get(), true, ""},      // administrator without a record: no branch remembered
      {"ADM", coB_.get(), true, "00"},    // the company has no branch "03": its choice
      {"CLERK", coA_.get(), true, "00"},  // an empty last branch
      {"clerk", coB_.get(), false, ""},
      {"GHOST", coA_.get(), false, "untouched"},
  };
  for (const Case& c : cases) {
    c.company->SetBranchCodes({"00", "01"});
    c.company->SetCurrentBranchCode("01");
    if (std::string(c.branch) == "untouched") c.company->SetCurrentBranchCode("01");
    EXPECT_EQ(TTblOperComp::CheckAccess(sys(), c.oper, *c.company), c.access) << c.oper;
    const std::string expected = std::string(c.branch) == "untouched" ? "01" : c.branch;
    EXPECT_EQ(c.company->CurrentBranchCode(), expected) << c.oper << " " << c.company->Code();
  }
  // The defaults of an operator in a company come from its access record.
  {
    auto access = TpCustomTable::Create<TTblOperComp>(sys());
    ASSERT_TRUE(access->FindAccess("CLERK", "COA"));
    access->FldWrString(TTblOperComp::DEFAULTWHSE, "W1");
    access->FldWrBoolean(TTblOperComp::CASHACTISAUXIL, true);
    access->Post();
  }
  EXPECT_EQ(TTblOperator::GetDefaultWhse(sys(), "CLERK", *coA_), "W1");
  EXPECT_TRUE(TTblOperator::DefaultCashActIsAuxil(sys(), "CLERK", *coA_));
  EXPECT_EQ(TTblOperator::GetDefaultWhse(sys(), "CLERK", *coB_), "");
}

TEST_P(OperatorTablesTest, CertificationRemovesAccessUnusedForMoreThan180Days) {
  AddOperator("CLERK", "Clerk-1");
  const TpDate today = SystemDate();
  struct Case {
    const char* company;
    TpDate lastAccess;
    bool kept;
  };
  const Case cases[] = {{"C181", today - 181, false}, {"C180", today - 180, true}, {"CNEVER", 0, true},
                        {"COA", today, true}};
  for (const Case& c : cases) {
    auto access = TpCustomTable::Create<TTblOperComp>(sys());
    access->Insert();
    access->FldWrString(TTblOperComp::OPERCODE, "CLERK");
    access->FldWrString(TTblOperComp::COMPCODE, c.company);
    access->FldWrDate(TTblOperComp::LASTACCESS, c.lastAccess);
    access->Post();
  }
  // A branch the company does not have is replaced by one it has.
  coA_->SetBranchCodes({"00", "01"});
  {
    auto access = TpCustomTable::Create<TTblOperComp>(sys());
    ASSERT_TRUE(access->FindAccess("CLERK", "COA"));
    access->FldWrString(TTblOperComp::LASTBRANCH, "07");
    access->Post();
  }
  auto access = TpCustomTable::Create<TTblOperComp>(sys());
  Certify(*access);
  for (const Case& c : cases) EXPECT_EQ(access->FindAccess("CLERK", c.company), c.kept) << c.company;
  EXPECT_TRUE(Found("Operator CLERK did not access Company C181 since 181 days, access deleted"));
  EXPECT_TRUE(Found("last branch code [07] inexistent or not valid. Branch 00 is set as current branch."));
  ASSERT_TRUE(access->FindAccess("CLERK", "COA"));
  EXPECT_EQ(access->FldRdString(TTblOperComp::LASTBRANCH), "00");
}

TEST_P(OperatorTablesTest, CertificationOfOperators) {
  services_.switches.ReportWarnings = true;
  AddOperator("CLERK", "Clerk-1");
  AddOperator("NOPASS", "x");
  AddOperator("LONELY", "Lonely-1");
  GiveAccess("CLERK", "COA");
  GiveAccess("NOPASS", "COA");
  {
    // Data of an earlier version: an operator without any password.
    auto s = sys().Connection().Prepare("UPDATE " + TpCustomTable::TablePhysicalName(TTblOperator::StaticClass()) +
                                        " SET operpass = ?, issuspended = ? WHERE code = ?");
    s->BindText(1, "");
    s->BindInt(2, 0);
    s->BindText(3, "NOPASS");
    s->Execute();
  }
  // No administrator yet: the operator running the certification becomes one.
  current_.SetLogged("CLERK", "", "01", false, 0, 0);
  auto table = TpCustomTable::Create<TTblOperator>(sys());
  Certify(*table);
  auto nopass = Operator("NOPASS");
  EXPECT_TRUE(nopass->FldRdBoolean(TTblOperator::ISSUSPENDED));
  EXPECT_EQ(nopass->FldRdString(TTblOperator::OPERPASS), "");
  EXPECT_TRUE(Found("Operator has no password, suspended until an administrator gives one"));
  EXPECT_TRUE(Found("Operator has access to no company"));  // LONELY
  EXPECT_TRUE(Found("no Administrator found: you (CLERK) were appointed as Administrator"));
  EXPECT_TRUE(Operator("CLERK")->FldRdBoolean(TTblOperator::ADMINIST));
  EXPECT_TRUE(current_.IsAdministrator());

  // Administrators get access to every company; two of them are reported.
  AddOperator("ADM", "Adm-1", true);
  services_.findings.clear();
  Certify(*table);
  auto access = TpCustomTable::Create<TTblOperComp>(sys());
  for (const char* oper : {"ADM", "CLERK"})
    for (const char* company : {"COA", "COB"}) EXPECT_TRUE(access->FindAccess(oper, company)) << oper << company;
  EXPECT_TRUE(Found("Operator is an administrator and yet it's relative company records are missing"));
  EXPECT_TRUE(Found("there are 2 Administrator operators, more than one"));
  EXPECT_EQ(table->AdminOpersCount(), 2);
}

TEST_P(OperatorTablesTest, FirstAdministratorOfANewDataRoot) {
  {
    auto groups = TpCustomTable::Create<TTblOperGroup>(sys());
    groups->First();
    groups->Delete();
  }
  StoreSetMinLength(true, &sys());
  StoreMinLength(8, &sys());
  try {
    TTblOperator::CreateFirstAdministrator(sys(), "root", "the administrator", "short");
    FAIL() << "a password below the rules was taken";
  } catch (const TpExceptionRuntime& e) {
    EXPECT_STREQ(e.what(), "   password should:\r\n * abide by minimum length of 8 characters\r\n");
  }
  TTblOperator::CreateFirstAdministrator(sys(), "root", "the administrator", "long enough");
  auto root = Operator("ROOT");
  EXPECT_TRUE(root->FldRdBoolean(TTblOperator::ADMINIST));
  EXPECT_FALSE(root->FldRdBoolean(TTblOperator::MUSTCHANGEPASS));
  EXPECT_TRUE(VerifyOperatorPassword("long enough", root->FldRdString(TTblOperator::OPERPASS)));
  EXPECT_EQ(root->FldRdString(TTblOperator::GROUPCODE), "01");
  ASSERT_NE(TTblOperGroup::Find("01"), nullptr);
  EXPECT_THROW(TTblOperator::CreateFirstAdministrator(sys(), "other", "x", "long enough too"), TpExceptionRuntime);
}

TEST_P(OperatorTablesTest, LoginStampsAndTheOperatorOfAComputer) {
  AddOperator("A", "A-1");
  AddOperator("B", "B-1");
  AddOperator("C", "C-1");
  const TpDate day = Day(2026, 12, 1);
  {
    auto a = Operator("A");
    a->RecordLoginInfo({day, 100, "PC-7", "sami", nullptr});
    auto b = Operator("B");
    b->RecordLoginInfo({day, 200, "PC-7", "sami", nullptr});  // the same logon now marks B only
    auto c = Operator("C");
    c->RecordLoginInfo({day - 1, 300, "PC-8", "rami", nullptr});
  }
  EXPECT_EQ(Operator("A")->FldRdString(TTblOperator::LASTNETLOGON), "");
  EXPECT_EQ(Operator("B")->FldRdString(TTblOperator::LASTNETLOGON), "sami");

  TNetLogonOwner owner = TTblOperator::LocateNetLogon(sys(), "PC-7");
  EXPECT_TRUE(owner.Found);
  EXPECT_EQ(owner.Code, "B");
  // A tie goes to the later record.
  EditOperator("A", [&](TTblOperator& t) { t.FldWrTime(TTblOperator::LASTTIME, 200); });
  EXPECT_EQ(TTblOperator::LocateNetLogon(sys(), "PC-7").Code, "B");
  EditOperator("B", [&](TTblOperator& t) { t.FldWrDate(TTblOperator::LASTDATE, day - 2); });
  EXPECT_EQ(TTblOperator::LocateNetLogon(sys(), "PC-7").Code, "A");
  EXPECT_FALSE(TTblOperator::LocateNetLogon(sys(), "PC-9").Found);
  EXPECT_TRUE(TTblOperator::LocateLockOwner(sys(), "PC-8"));
  EXPECT_FALSE(TTblOperator::LocateLockOwner(sys(), "PC-9"));
}

TEST_P(OperatorTablesTest, OtherOperatorsLoggedAreTheOtherLoginLocks) {
  AddOperator("SAMI", "Sesame-1");
  std::string message = "untouched";
  EXPECT_FALSE(TTblOperator::OtherOperatorsAreLogged(sys(), false, "COA", message));
  EXPECT_EQ(message, "untouched");

  ForeignLogin("SAMI");
  EXPECT_FALSE(TTblOperator::OtherOperatorsAreLogged(sys(), true, "COA", message));
  EXPECT_EQ(message, "Operator:\r currently working in company [COA]");

  ForeignLogin("GHOST");
  EXPECT_TRUE(TTblOperator::OtherOperatorsAreLogged(sys(), true, "", message));
  const std::string station = UpperStr(TTblOperator::GetCurrentlyLoggedOperators(sys()).at(0).OperNetLogon);
  EXPECT_EQ(message, "Operator:\rname of SAMI, logged on station " + station + "\rnot found.., logged on station " +
                         station + "\rare currently working in KELM2 system");
  EXPECT_TRUE(TTblOperator::OperatorStillLogged(sys(), "sami"));
  EXPECT_FALSE(TTblOperator::OperatorStillLogged(sys(), "BOB"));
}

TEST_P(OperatorTablesTest, OnlyAnAdministratorChangesWhoMayDoWhat) {
  AddOperator("CLERK", "Clerk-1");
  AddOperator("BOB", "Bob-1");
  GiveAccess("CLERK", "COA");
  current_.SetLogged("CLERK", "", "01", false, 0, 0);
  using Change = std::function<void(TTblOperator&)>;
  struct Case {
    const char* oper;
    Change change;
    bool allowed;
  };
  const Case cases[] = {
      {"CLERK", [](TTblOperator& t) { t.FldWrBoolean(TTblOperator::ADMINIST, true); }, false},
      {"BOB", [](TTblOperator& t) { t.FldWrBoolean(TTblOperator::ISSUSPENDED, true); }, false},
      {"CLERK", [](TTblOperator& t) { t.FldWrString(TTblOperator::GROUPCODE, "02"); }, false},
      {"BOB", [](TTblOperator& t) { t.SetPassword("Mine-1", false); }, false},
      {"CLERK", [](TTblOperator& t) { t.SetPassword("Mine-1", false); }, true},
      {"CLERK", [](TTblOperator& t) { t.FldWrString(TTblOperator::LASTCOMPANY, "COA"); }, true},
  };
  AddGroup("02", "two");
  for (const Case& c : cases) {
    auto table = Operator(c.oper);
    c.change(*table);
    if (c.allowed) {
      EXPECT_NO_THROW(table->Post()) << c.oper;
    } else {
      try {
        table->Post();
        ADD_FAILURE() << "a right was changed by an operator " << c.oper;
      } catch (const TpExceptionRuntime& e) {
        EXPECT_STREQ(e.what(), "only an administrator may change operators and their access");
      }
      table->Cancel();
    }
  }
  // No new operator, no new access to a company.
  EXPECT_THROW(AddOperator("EVE", "Eve-1"), TpExceptionRuntime);
  EXPECT_THROW(GiveAccess("CLERK", "COB"), TpExceptionRuntime);
  // The system still gives administrators their access after this login.
  current_.SetLogged("BOSS", "", "01", true, 0, 0);
  AddOperator("ADM", "Adm-1", true);
  current_.SetLogged("CLERK", "", "01", false, 0, 0);
  TTblOperator::EnsureAdministratorsAccess(sys());
  {
    auto access = TpCustomTable::Create<TTblOperComp>(sys());
    EXPECT_TRUE(access->FindAccess("ADM", "COA"));
    EXPECT_TRUE(access->FindAccess("ADM", "COB"));
  }
  current_.SetLogged("BOSS", "", "01", true, 0, 0);
  EXPECT_NO_THROW(GiveAccess("CLERK", "COB"));
}

KELM_INSTANTIATE_ENGINE_TESTS(OperatorTablesTest);

}  // namespace
}  // namespace kelm::test

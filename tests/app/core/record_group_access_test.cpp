// Rights of groups on single records: write rights on a table that keeps
// them, read rights on accounts carried down to sub-accounts and up to fathers.
#include "app/core/record_group_access.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/comp_tree_table.h"
#include "foundation/errors.h"
#include "record_access_test_tables.h"
#include "rights_test_support.h"

namespace kelm::test {
namespace {

class RecordGroupAccessTest : public RightsTableTest {
 protected:
  std::vector<const TpTableClass*> Classes() override {
    return {&TTblGroupAccess::StaticClass(), &TTstAccounts::StaticClass()};
  }
  std::vector<const CompanyContext*> Companies() override { return {company_ = &AddCompany("C1", 1, {})}; }
  void SetUp() override {
    RightsTableTest::SetUp();
    if (IsSkipped()) return;
    accounts_ = TpCustomTable::CreateCompany<TTstAccounts>(session_->system(), *company_);
    for (const auto& [code, father] : std::vector<std::pair<std::string, std::string>>{
             {"6", ""}, {"60", "6"}, {"601", "60"}, {"6011", "601"}, {"6012", "601"}, {"60111", "6011"}, {"7", ""}}) {
      accounts_->Insert();
      accounts_->FldWrString(TpCompTreeTable::CODE, code);
      accounts_->FldWrString(TpCompTreeTable::TREEFATHER, father);
      accounts_->FldWrString(TTstAccounts::NAME, "account " + code);
      accounts_->Post();
    }
  }
  void TearDown() override {
    accounts_.reset();
    RightsTableTest::TearDown();
  }
  // The stored read rights of an account, unpadded.
  std::string ReadRights(const std::string& code) {
    auto t = TpCustomTable::CreateSameCompany<TTstAccounts>(*accounts_);
    t->SetOrderPrimary();
    EXPECT_TRUE(t->SeekExact({TpKey(code)}));
    return Padded(t->FldRdString(TTstAccounts::GRPREADACCESS), 'F');
  }
  void SetReadRights(const std::string& code, const std::string& rights) {
    accounts_->SetOrderPrimary();
    ASSERT_TRUE(accounts_->SeekExact({TpKey(code)}));
    accounts_->FldWrString(TTstAccounts::GRPREADACCESS, rights);
    accounts_->Post();
  }
  std::vector<TOperatorGroupRow> Groups() { return {{"01", "managers"}, {"02", "sales"}, {"03", "clerks"}}; }

  TestCompany* company_ = nullptr;
  std::unique_ptr<TTstAccounts> accounts_;
};

TEST_P(RecordGroupAccessTest, WriteRightsAreTickedExclusivelyAndSavedBack) {
  accounts_->SetOrderPrimary();
  ASSERT_TRUE(accounts_->SeekExact({TpKey("7")}));
  accounts_->FldWrString(TTstAccounts::GRPWRITEACCESS, "WRX");
  accounts_->Post();

  TRecordGroupAccess dialog(*accounts_, "7", tcmWriteAccess, Groups(), "      print only");
  EXPECT_EQ(dialog.InformationLine(), "Access rights on account 7: account 7");
  EXPECT_EQ(dialog.ColumnCaptions(), (std::vector<std::string>{"group code", "group name", "      print only", "  no access"}));
  dialog.Fill();
  ASSERT_EQ(dialog.Rows().size(), 3u);
  EXPECT_FALSE(dialog.Rows()[0].first || dialog.Rows()[0].second);
  EXPECT_TRUE(dialog.Rows()[1].first && !dialog.Rows()[1].second);
  EXPECT_TRUE(!dialog.Rows()[2].first && dialog.Rows()[2].second);

  dialog.Toggle(1, 1);  // "no access" for a group that had "read only" ticked clears it
  EXPECT_TRUE(!dialog.Rows()[1].first && dialog.Rows()[1].second);
  dialog.Toggle(2, 1);
  dialog.Toggle(0, 0);
  dialog.Save({});
  auto t = TpCustomTable::CreateSameCompany<TTstAccounts>(*accounts_);
  t->SetOrderPrimary();
  ASSERT_TRUE(t->SeekExact({TpKey("7")}));
  EXPECT_EQ(t->FldRdString(TTstAccounts::GRPWRITEACCESS), Padded("RXW", 'W'));
}

TEST_P(RecordGroupAccessTest, HidingABalanceHidesTheFathersBalancesAndKeepsTheirIdentityRights) {
  SetReadRights("60", Padded("FFI", 'F'));   // identity of 60 hidden for group 03
  SetReadRights("6", Padded("FFB", 'F'));    // balance of 6 already hidden
  TRecordGroupAccess dialog(*accounts_, "6011", tcmReadAccess, Groups());
  EXPECT_EQ(dialog.ColumnCaptions()[2], "  hide identity");
  dialog.Fill();
  dialog.Toggle(2, 1);  // hide balance, group 03
  std::vector<std::string> asked;
  dialog.Save([&](std::string_view q) {
    asked.emplace_back(q);
    return false;
  });
  EXPECT_EQ(ReadRights("6011"), Padded("FFB", 'F'));
  EXPECT_EQ(ReadRights("601"), Padded("FFB", 'F'));
  EXPECT_EQ(ReadRights("60"), Padded("FFX", 'F'));
  EXPECT_EQ(ReadRights("6"), Padded("FFB", 'F'));
  EXPECT_EQ(ReadRights("60111"), Padded("", 'F')) << "children untouched after no";
  EXPECT_EQ(asked, std::vector<std::string>{"propagate this access right to the children of account [6011]"});
}

TEST_P(RecordGroupAccessTest, PropagationIsAskedOncePerSaveForEveryGroup) {
  struct Case {
    bool answer;
    std::string children;  // of 601, at every depth
  } cases[] = {
      {false, Padded("", 'F')},
      {true, Padded("IFI", 'F')},
  };
  for (const Case& c : cases) {
    for (const char* code : {"601", "6011", "60111", "6012"}) SetReadRights(code, "");
    TRecordGroupAccess dialog(*accounts_, "601", tcmReadAccess, Groups());
    dialog.Fill();
    dialog.Toggle(0, 0);
    dialog.Toggle(2, 0);
    int questions = 0;
    dialog.Save([&](std::string_view) {
      ++questions;
      return c.answer;
    });
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(ReadRights("601"), Padded("IFI", 'F'));
    for (const char* child : {"6011", "60111", "6012"}) EXPECT_EQ(ReadRights(child), c.children) << child << c.answer;
    EXPECT_EQ(ReadRights("60"), Padded("", 'F')) << "hiding an identity does not climb";
  }
}

TEST_P(RecordGroupAccessTest, AMissingRecordIsReportedAndNothingElseIsShown) {
  TRecordGroupAccess missing(*accounts_, "999", tcmWriteAccess, Groups());
  try {
    missing.Fill();
    FAIL() << "no error";
  } catch (const TpExceptionRuntime& e) {
    EXPECT_STREQ(e.what(), "record: code <999> not found");
  }
  EXPECT_THROW(missing.Save({}), TpExceptionRuntime);

  // A table without read rights per record shows no rows in read mode.
  auto rights = Rights();
  rights->AppendGroupAccess("SOMETHING", AccessReadWrite);
  TRecordGroupAccess notAccounts(*rights, "SOMETHING", tcmReadAccess, Groups());
  notAccounts.Fill();
  EXPECT_TRUE(notAccounts.Rows().empty());
}

KELM_INSTANTIATE_ENGINE_TESTS(RecordGroupAccessTest);

}  // namespace
}  // namespace kelm::test

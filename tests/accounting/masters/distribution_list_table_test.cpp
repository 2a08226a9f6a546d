// The distribution lists on both engines: splitting an amount over the
// members' shares with the residue on the largest share, the members a list
// refuses, the duplication of a list, and the default account the wizard
// proposes.
#include <gtest/gtest.h>

#include <random>

#include "accounting/masters/distribution_list_table.h"
#include "accounting/masters/distribution_member_table.h"
#include "accounting/masters/masters_fixture.h"
#include "foundation/errors.h"

namespace kelm::test {
namespace {

class DistributionListTableTest : public MastersTest {
 protected:
  void SetUp() override {
    MastersTest::SetUp();
    if (IsSkipped()) return;
    lists_ = TpCustomTable::CreateCompany<TTblDistList>(sys(), *company_);
    members_ = TpCustomTable::CreateCompany<TTblDistMember>(sys(), *company_);
  }
  void TearDown() override {
    members_.reset();
    lists_.reset();
    MastersTest::TearDown();
  }
  void PutList(const std::string& code) {
    lists_->Insert();
    lists_->FldWrString(TTblDistList::CODE, code);
    lists_->FldWrString(TTblDistList::NAME, "list " + code);
    lists_->Post();
  }
  void PutMember(const std::string& list, const std::string& account, TAmount share, bool auxiliary = false,
                 const std::string& comment = {}) {
    members_->Insert();
    members_->FldWrString(TTblDistMember::DISTCODE, list);
    members_->FldWrBoolean(TTblDistMember::ISAUXIL, auxiliary);
    members_->FldWrString(TTblDistMember::ACCOUNT, account);
    members_->FldWrAmount(TTblDistMember::SHARE, share);
    members_->FldWrMemo(TTblDistMember::COMMENT, comment);
    members_->Post();
  }
  static TAmount Units(int64_t units) { return TAmount::FromUnits(units); }
  static TAmount Cents(int64_t cents) { return TAmount::FromRaw(cents * 100); }

  std::unique_ptr<TTblDistList> lists_;
  std::unique_ptr<TTblDistMember> members_;
};

TEST_P(DistributionListTableTest, TheLargestShareTakesTheResidueSoThatThePartsAddUpToTheAmount) {
  PutList("L1");
  const struct {
    const char* what;
    std::vector<TAmount> shares;  // accounts A1, A2, ... in that order
    TAmount amount;
    TAmount residue;
    std::vector<TAmount> parts;  // in the order of the list's accounts
  } cases[] = {
      {"100 over 1:1:1", {Units(1), Units(1), Units(1)}, Units(100), Cents(1), {Cents(3334), Cents(3333), Cents(3333)}},
      {"weights, not percents", {Units(3), Units(1)}, Units(10), TAmount{}, {Cents(750), Cents(250)}},
      {"a residue below zero", {Units(1), Units(1), Units(1)}, Cents(200), Cents(-1), {Cents(66), Cents(67), Cents(67)}},
      {"the largest share, not the first", {Units(1), Units(2)}, Cents(100), TAmount{}, {Cents(33), Cents(67)}},
  };
  for (const auto& c : cases) {
    members_->SetOrderByList("L1");
    while (members_->HasRecords(true)) members_->Delete();
    for (std::size_t i = 0; i < c.shares.size(); ++i) PutMember("L1", "A" + std::to_string(i + 1), c.shares[i]);
    members_->SetOrderByList("L1");
    EXPECT_EQ(members_->GetDiffAmntShareWith(c.amount), c.residue) << c.what;
    std::vector<TAmount> parts;
    for (const auto& part : members_->SplitAmount(c.amount)) parts.push_back(part.part);
    EXPECT_EQ(parts, c.parts) << c.what;
  }
}

TEST_P(DistributionListTableTest, RandomSharesAlwaysSumToTheAmount) {
  PutList("L1");
  std::mt19937 random(20261218);
  std::uniform_int_distribution<int64_t> share(1, 99999), amount(1, 100000000), count(1, 7);
  for (int round = 0; round < 20; ++round) {
    members_->SetOrderByList("L1");
    while (members_->HasRecords(true)) members_->Delete();
    const int64_t n = count(random);
    for (int64_t i = 0; i < n; ++i) PutMember("L1", "A" + std::to_string(i), TAmount::FromRaw(share(random) * 100));
    const TAmount total = Cents(amount(random));
    members_->SetOrderByList("L1");
    TAmount sum;
    for (const auto& part : members_->SplitAmount(total)) sum += part.part;
    EXPECT_EQ(sum, total) << "round " << round;
  }
}

TEST_P(DistributionListTableTest, AMemberWithoutAccountOrShareOrTwiceInTheListIsRefused) {
  PutList("L1");
  PutMember("L1", "A1", Units(1));
  const struct {
    const char* what;
    const char* account;
    bool auxiliary;
    TAmount share;
    const char* message;
  } cases[] = {
      {"no chart account", "", false, Units(1), "you must specify a Chart account"},
      {"no auxiliary account", "", true, Units(1), "specify an auxiliary account"},
      {"a zero share", "A2", false, TAmount{}, "you must specify a Share "},
  };
  for (const auto& c : cases) {
    members_->Insert();
    members_->FldWrString(TTblDistMember::DISTCODE, "L1");
    members_->FldWrBoolean(TTblDistMember::ISAUXIL, c.auxiliary);
    members_->FldWrString(TTblDistMember::ACCOUNT, c.account);
    members_->FldWrAmount(TTblDistMember::SHARE, c.share);
    EXPECT_EQ(members_->MemberRefusal(), c.message) << c.what;
    try {
      members_->Post();
      ADD_FAILURE() << c.what << ": saved";
    } catch (const TpExceptionRuntime& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.what;
    }
    members_->Cancel();
  }
  EXPECT_ANY_THROW(PutMember("L1", "A1", Units(2))) << "the same account twice";
  members_->Cancel();
  EXPECT_EQ(TTblDistMember::GetMembersCount("L1", company_.get()), 1);
}

TEST_P(DistributionListTableTest, DuplicatingAListCopiesEveryMemberUnderTheNewCode) {
  PutList("L1");
  PutList("L2");
  PutMember("L1", "A1", Units(3), false, "first");
  PutMember("L1", "C1", Units(1), true, "second");
  PutMember("L1", "A2", Units(2), false, "");
  members_->DuplicateList("L1", "L2");
  members_->SetOrderByShare("L2", false);
  std::vector<std::string> copied;
  for (members_->First(); members_->HasRecord() && !members_->Eof(); members_->Next())
    copied.push_back(members_->FldRdString(TTblDistMember::ACCOUNT) + "|" +
                     (members_->FldRdBoolean(TTblDistMember::ISAUXIL) ? "aux" : "chart") + "|" +
                     std::to_string(members_->FldRdAmount(TTblDistMember::SHARE).raw()) + "|" +
                     members_->FldRdMemo(TTblDistMember::COMMENT));
  EXPECT_EQ(copied, (std::vector<std::string>{"C1|aux|10000|second", "A2|chart|20000|", "A1|chart|30000|first"}));
  EXPECT_EQ(TTblDistMember::GetMembersCount("L1", company_.get()), 3);
  EXPECT_EQ(TTblDistMember::GetMembersCount("L2", company_.get()), 3);

  // A copy that meets a member already there copies nothing.
  PutList("L4");
  PutMember("L4", "A2", Units(9));
  EXPECT_ANY_THROW(members_->DuplicateList("L1", "L4"));
  members_->Cancel();
  EXPECT_EQ(TTblDistMember::GetMembersCount("L4", company_.get()), 1);

  services_.ClearLogs();
  members_->DuplicateList("", "L3");
  EXPECT_EQ(services_.programErrors, (std::vector<std::string>{"aCodeList not specified"}));
  EXPECT_EQ(TTblDistMember::GetMembersCount("L3", company_.get()), 0);
}

TEST_P(DistributionListTableTest, TheDefaultAccountIsRequiredOnlyWithALabelOrShareDetails) {
  PutList("L1");
  lists_->SetOrderPrimary();
  ASSERT_TRUE(lists_->SeekExact({TpKey("L1")}));
  const struct {
    const char* what;
    bool auxiliary;
    const char* label;
    bool showShare;
    const char* message;
  } cases[] = {
      {"nothing asked", false, "", false, ""},
      {"a label", false, "rent", false, "you must specify a Chart account"},
      {"share details", true, "", true, "specify an auxiliary account"},
  };
  for (const auto& c : cases) {
    lists_->FldWrBoolean(TTblDistList::DEFAULTISAUXIL, c.auxiliary);
    lists_->FldWrString(TTblDistList::DEFAULTACCOUNT, "");
    lists_->FldWrString(TTblDistList::DEFAULTACTLABEL, c.label);
    lists_->FldWrBoolean(TTblDistList::DEFAULTSHOWSHARE, c.showShare);
    EXPECT_EQ(lists_->DefaultAccountRefusal(), c.message) << c.what;
    if (*c.message) {
      EXPECT_THROW(lists_->Post(), TpExceptionRuntime) << c.what;
    }
    lists_->Cancel();
  }
  // The switch of kind takes the account and the label away.
  lists_->FldWrString(TTblDistList::DEFAULTACCOUNT, "5121");
  lists_->FldWrString(TTblDistList::DEFAULTACTLABEL, "rent");
  lists_->SwitchDefaultAccountKind();
  EXPECT_TRUE(lists_->FldRdBoolean(TTblDistList::DEFAULTISAUXIL));
  EXPECT_EQ(lists_->FldRdString(TTblDistList::DEFAULTACCOUNT), "");
  EXPECT_EQ(lists_->FldRdString(TTblDistList::DEFAULTACTLABEL), "");
  lists_->Cancel();
}

KELM_INSTANTIATE_ENGINE_TESTS(DistributionListTableTest);

}  // namespace
}  // namespace kelm::test

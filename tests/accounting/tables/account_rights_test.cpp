// Read rights of operator groups on accounts (the accessor, the SQL condition
// and the currency rows that follow their account) and the currency
// restriction of an account.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "accounting/chart_currency_usage.h"
#include "chart_fixture.h"
#include "data/query.h"

namespace kelm::test {
namespace {

using Texts = std::vector<std::string>;

class AccountRightsTest : public ChartTest {
 protected:
  // The accounts whose balance the group may see, by the SQL condition.
  std::set<std::string> SqlVisible(const std::string& group, const std::string& alias) {
    TpQuery query(session_->system());
    query.Add("SELECT " + std::string(alias.empty() ? "" : alias + ".") + "CODE FROM " + chart_->SQLTableName() + " " +
              alias + " WHERE " + TTblCustomAct::SQLRightToSeeBalance(alias, group));
    std::set<std::string> codes;
    for (query.Open(); !query.Eof(); query.Next()) codes.insert(query.AsString(0));
    return codes;
  }
  std::set<std::string> AccessorVisible(const std::string& group) {
    std::set<std::string> codes;
    chart_->SetOrderPrimary();
    for (chart_->First(); chart_->HasRecord(); chart_->Next()) {
      if (chart_->HasRightToSeeBalance(group)) codes.insert(chart_->FldRdString(TTblChartAct::CODE));
      if (chart_->IsLastRecord()) break;
    }
    return codes;
  }
};

TEST_P(AccountRightsTest, EachGroupReadsItsOwnCharacterOfTheAccessString) {
  SystemRights rights("02");
  Put("1");
  Change("1", [](TTblChartAct& t) { t.FldWrString(TTblChartAct::GRPREADACCESS, "FB"); });
  const struct {
    const char* group;
    bool identity, balance;
  } cases[] = {
      {"01", true, true},   // F
      {"02", true, false},  // B: balance hidden, identity seen
      {"03", true, true},   // past the stored characters: the fill character F
      {"24", true, true},
      {"XY", false, false},  // no readable group: nothing seen
      {"25", false, false},
  };
  TTblChartAct& account = At("1");
  EXPECT_EQ(account.GetGrpReadAccess(), "FB" + std::string(22, 'F'));
  for (const auto& c : cases) {
    EXPECT_EQ(account.HasRightToSeeIdentity(c.group), c.identity) << c.group;
    EXPECT_EQ(account.HasRightToSeeBalance(c.group), c.balance) << c.group;
  }
  // The current operator's group by default.
  EXPECT_FALSE(account.HasRightToSeeBalance());
  EXPECT_FALSE(account.IsRecordRestricted());
  EXPECT_EQ(TpCustomTable::AuthorizedFldReadString(&account, TTblChartAct::NAME), "account 1");
  EXPECT_EQ(TpCustomTable::AuthorizedFldReadAmount(&account, TTblChartAct::USDBALANCE),
            TpCustomTable::RestrictedAmount());
  Change("1", [](TTblChartAct& t) { t.SetGrpReadAccess("FI"); });
  EXPECT_TRUE(At("1").IsRecordRestricted());
  EXPECT_EQ(TpCustomTable::AuthorizedFldReadString(chart_.get(), TTblChartAct::NAME), "<Restricted>");
  EXPECT_EQ(chart_->GetActName(), "account 1");
  EXPECT_EQ(At("1").FldRdString(TTblChartAct::GRPREADACCESS), "FI" + std::string(22, 'F'));
}

TEST_P(AccountRightsTest, WithoutASystemObjectEverythingIsSeen) {
  Put("1");
  Change("1", [](TTblChartAct& t) { t.SetGrpReadAccess("XXX"); });
  EXPECT_TRUE(At("1").HasRightToSeeIdentity("01"));
  EXPECT_TRUE(At("1").HasRightToSeeBalance("01"));
  EXPECT_EQ(TTblCustomAct::SQLRightToSeeBalance("", "01"), "TRUE = TRUE");
}

TEST_P(AccountRightsTest, WritingARightChangesOneCharacterAndLogsWhenAsked) {
  SystemRights rights("01");
  rights.values.activeFormCaption = "Chart of accounts";
  rightsLog_.log = true;
  Put("1");
  TTblChartAct& account = At("1");
  account.WriteGrpReadAccess("03", 3);
  account.Post();
  EXPECT_EQ(At("1").GetGrpReadAccess(), "FFX" + std::string(21, 'F'));
  auto accessEvents = [&] {
    Texts out;
    for (const std::string& e : services_.events)
      if (e.rfind("AccRght", 0) == 0) out.push_back(e);
    return out;
  };
  ASSERT_EQ(accessEvents().size(), 1u);
  EXPECT_EQ(accessEvents()[0], "AccRght: Access right of account [1] has been altered to [FFX" + std::string(21, 'F') +
                                     "]. Current active form is [Chart of accounts]");
  // No change, a group that is no number, a level out of range: nothing written, nothing logged.
  At("1").WriteGrpReadAccess("03", 3);
  At("1").WriteGrpReadAccess("AB", 1);
  At("1").WriteGrpReadAccess("30", 1);
  At("1").WriteGrpReadAccess("02", 7);
  EXPECT_EQ(chart_->State(), TableState::Browse);
  EXPECT_EQ(accessEvents().size(), 1u);
  EXPECT_EQ(At("1").ReadGrpReadAccess("03"), 3);
}

// The SQL condition keeps exactly the accounts the accessor lets the group
// see, also for short, empty and odd access strings, and keeps doing so when
// groups are deleted and created again (the position is the group's code).
TEST_P(AccountRightsTest, SqlConditionAgreesWithTheAccessor) {
  SystemRights rights("02");
  AddGroups({"01", "02", "03", "04"});
  const std::vector<std::pair<std::string, std::string>> accounts = {
      {"1", "FB"}, {"2", ""}, {"3", "FXF"}, {"4", "FZB"}, {"5", "BIXB"}, {"6", "F"}};
  for (const auto& [code, access] : accounts) {
    Put(code);
    Change(code, [&](TTblChartAct& t) { t.FldWrString(TTblChartAct::GRPREADACCESS, access); });
  }
  for (const std::string group : {"01", "02", "03", "04"}) {
    EXPECT_EQ(SqlVisible(group, ""), AccessorVisible(group)) << group;
    EXPECT_EQ(SqlVisible(group, "A"), AccessorVisible(group)) << group;
  }
  EXPECT_EQ(AccessorVisible("02"), (std::set<std::string>{"2", "4", "5", "6"}));
  // Group 02 goes and comes back after 03 and 04: its rights stay its own.
  auto groups = TpCustomTable::Create<TTblOperGroup>(session_->system());
  groups->SetOrderPrimary();
  ASSERT_TRUE(groups->SeekExact({TpKey("02")}));
  groups->Delete();
  EXPECT_EQ(TTblCustomAct::SQLRightToSeeBalance("", "02"), "TRUE = TRUE");
  AddGroups({"02"});
  EXPECT_EQ(SqlVisible("02", ""), AccessorVisible("02"));
  EXPECT_EQ(SqlVisible("02", ""), (std::set<std::string>{"2", "4", "5", "6"}));
  // The operator's own group by default; a group that is no number sees nothing.
  EXPECT_EQ(SqlVisible("", ""), AccessorVisible("02"));
  EXPECT_TRUE(SqlVisible("ZZ", "").empty());
  EXPECT_TRUE(AccessorVisible("ZZ").empty());
}

TEST_P(AccountRightsTest, ACurrencyLedgerShowsItsBalanceAsItsAccountDoes) {
  SystemRights rights("01");
  Put("1");
  Change("1", [](TTblChartAct& t) { t.SetGrpReadAccess("B"); });
  PutLedger("1", "USD", {{TTblChartCur::TXCRCUR, 5}});
  ledgers_->SetCertifying(true);  // a row whose account is missing, as a damaged file may hold
  PutLedger("9", "USD");
  ledgers_->SetCertifying(false);
  ASSERT_TRUE(ledgers_->GetChartCur("1", "USD", false));
  EXPECT_FALSE(ledgers_->HasRightToSeeBalance());
  EXPECT_TRUE(ledgers_->HasRightToSeeBalance("02"));
  EXPECT_EQ(TpCustomTable::AuthorizedFldReadAmount(ledgers_.get(), TTblChartCur::CURBALANCE),
            TpCustomTable::RestrictedAmount());
  ASSERT_TRUE(ledgers_->GetChartCur("9", "USD", false));
  EXPECT_TRUE(ledgers_->HasRightToSeeBalance());
}

TEST_P(AccountRightsTest, CurrencyRestrictionComparesWholeCodes) {
  Put("1");
  Put("2");
  Change("1", [](TTblChartAct& t) { t.FldWrString(TTblChartAct::RESTRICT, "USD,EUR; LBP"); });
  TTblChartAct& restricted = At("1");
  EXPECT_EQ(restricted.GetCurrencyRestrictions(), (Texts{"USD", "EUR", "LBP"}));
  const struct {
    const char* currency;
    bool allowed;
  } cases[] = {{"USD", true}, {"EUR", true}, {"LBP", true}, {"US", false}, {"SD,", false}, {"GBP", false}, {"", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(restricted.IsMovementInCurrencyAllowed(c.currency), c.allowed) << c.currency;
    EXPECT_EQ(restricted.CurrencyIsValid2Xact(c.currency), c.allowed) << c.currency;
  }
  EXPECT_TRUE(At("2").IsMovementInCurrencyAllowed("GBP"));
  EXPECT_TRUE(At("2").CurrencyIsValid2Xact("US"));
  EXPECT_TRUE(At("2").GetCurrencyRestrictions().empty());
}

// A currency an account is restricted to may not be deleted.
TEST_P(AccountRightsTest, TheChartTellsWhichAccountIsRestrictedToACurrency) {
  ChartCurrencyAccountUsage usage;
  InstallCurrencyAccountUsage(&usage);
  Put("1");
  Put("2");
  Change("2", [](TTblChartAct& t) { t.FldWrString(TTblChartAct::RESTRICT, "USD;GBP"); });
  const auto restricting = usage.AccountRestrictedTo(*company_, "GBP");
  ASSERT_TRUE(restricting.has_value());
  EXPECT_EQ(restricting->accountCode, "2");
  EXPECT_EQ(restricting->tree, TAccountTree::Chart);
  EXPECT_FALSE(usage.AccountRestrictedTo(*company_, "GB").has_value());
  EXPECT_FALSE(usage.AccountRestrictedTo(*company_, "EUR").has_value());
  auto currencies = TpCustomTable::Create<TTblCurrency>(session_->system());
  ASSERT_TRUE(currencies->FindCurrency("GBP"));
  TDeleteParams why;
  EXPECT_FALSE(currencies->DeleteRecordAndCleanupRelations(&why));
  EXPECT_NE(why.WhyMayNot.find("[GBP] is set as a restriction currency for chart account [2]"), std::string::npos)
      << why.WhyMayNot;
  EXPECT_TRUE(currencies->FindCurrency("GBP"));
  InstallCurrencyAccountUsage(nullptr);
}

KELM_INSTANTIATE_ENGINE_TESTS(AccountRightsTest);

}  // namespace
}  // namespace kelm::test

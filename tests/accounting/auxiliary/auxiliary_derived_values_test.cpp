// Values an auxiliary account derives from its own fields: the smart and
// smarter names, and the amounts left to allocate on the account and on its
// currency rows.
#include <gtest/gtest.h>

#include <string>

#include "accounting/auxiliary/auxiliary_names.h"
#include "auxiliary_fixture.h"

namespace kelm::test {
namespace {

using A = TTblAuxilAct;

TEST(AuxiliaryNames, TheSmartNameJoinsTheAdministrativeNameUnlessTheNameSaysIt) {
  const struct {
    const char* admin;
    const char* name;
    const char* smart;
  } cases[] = {
      {"ACME", "acme Beirut", "acme Beirut"},
      {"ACME", "Beirut branch", "ACME / Beirut branch"},
      {"", "Solo", "Solo"},
      {"ACME", "", "ACME"},
  };
  for (const auto& c : cases) EXPECT_EQ(AuxSmartName(c.admin, c.name), c.smart) << c.admin << "|" << c.name;
}

TEST(AuxiliaryNames, TheSmarterNameCutsTheLongerPartsToFit) {
  const std::string a30(30, 'a'), n30(30, 'n'), a45(45, 'a'), n45(45, 'n'), a10(10, 'a'), n10(10, 'n');
  const struct {
    const char* what;
    std::string admin, name, expected;
  } cases[] = {
      {"both long", a30, n30, std::string(25, 'a') + " / " + std::string(25, 'n')},
      {"the administrative name long", a45, n10, std::string(40, 'a') + " / " + n10},
      {"the name long", a10, n45, a10 + " / " + std::string(40, 'n')},
      {"short enough", a10, n10, a10 + " / " + n10},
  };
  for (const auto& c : cases) {
    const std::string smarter = AuxSmarterName(c.admin, c.name, AuxSmartName(c.admin, c.name));
    EXPECT_EQ(smarter, c.expected) << c.what;
    EXPECT_LE(smarter.size(), 53u) << c.what;
  }
}

TEST_P(AuxilAccountTest, TheSmarterNameIsHiddenFromWhoMayNotSeeTheAccount) {
  const std::string admin(30, 'a'), name(30, 'n');
  Put("CL", {}, name, [&](A& t) {
    t.FldWrString(A::ADMINSTRATIVENAME, admin);
    t.FldWrString(A::SMARTNAME, AuxSmartName(admin, name));
    t.FldWrString(A::GRPREADACCESS, "FI");
  });
  const std::string expected = std::string(25, 'a') + " / " + std::string(25, 'n');
  EXPECT_EQ(TpCustomTable::AuthorizedFldReadString(&At("CL"), A::SMARTERNAME), expected);
  {
    SystemRights rights("01");
    EXPECT_EQ(TpCustomTable::AuthorizedFldReadString(&At("CL"), A::SMARTERNAME), expected);
  }
  SystemRights rights("02");
  EXPECT_EQ(TpCustomTable::AuthorizedFldReadString(&At("CL"), A::SMARTERNAME), "<Restricted>");
  EXPECT_EQ(TpCustomTable::AuthorizedFldReadString(&At("CL"), A::SMARTNAME), "<Restricted>");
}

TEST_P(AuxilAccountTest, AnAccountsAmountsToAllocateAreItsUnpaidAmountsLessWhatItsBalanceCovers) {
  const struct {
    const char* what;
    std::vector<std::pair<int, int64_t>> amounts;
    int64_t sales, purchases, acquisitions;
  } cases[] = {
      {"a customer owing 400 of 1,000 unpaid", {{A::UNPAIDINVAMNTINBASE, 1000}, {A::OPDBUSD, 400}}, 600, 400, 400},
      {"a customer owing all of it", {{A::UNPAIDINVAMNTINBASE, 1000}, {A::OPDBUSD, 1000}}, 0, 1000, 1000},
      {"a customer owing more", {{A::UNPAIDINVAMNTINBASE, 1000}, {A::TXDBUSD, 1500}}, 0, 1500, 1500},
      {"a supplier owed 400 of 1,000 unpaid", {{A::UNPAIDPCHAMNTINBASE, 1000}, {A::OPCRUSD, 400}}, 400, 600, 600},
      // Acquisitions count with purchases only where the company has fixed assets.
      {"acquisitions besides purchases",
       {{A::UNPAIDPCHAMNTINBASE, 1000}, {A::UNPAIDACQUIAMNTINBASE, 300}, {A::TXCRUSD, 400}}, 400, 600, 900},
      {"local amounts are not the base ones", {{A::UNPAIDINVAMNTINLOCAL, 1000}}, 0, 0, 0},
  };
  int number = 0;
  for (const auto& c : cases) {
    const std::string code = "C" + std::to_string(++number);
    Put(code, {}, "client", [&](A& t) {
      for (auto [field, units] : c.amounts) t.FldWrAmount(field, Amt(units));
    });
    At(code);
    EXPECT_EQ(aux_->FldRdAmount(A::INVBALTOALOCATE), Amt(c.sales)) << c.what;
    EXPECT_EQ(aux_->FldRdAmount(A::PCHBALTOALOCATE), Amt(c.purchases)) << c.what;
    EXPECT_EQ(aux_->FldRdAmount(A::ACQUIBALTOALOCATE), Amt(c.acquisitions)) << c.what;
  }
}

TEST_P(AuxilAccountTest, ACurrencyRowsAmountsToAllocateAreNotFloored) {
  Put("CL");
  const struct {
    const char* what;
    std::vector<std::pair<int, int64_t>> amounts;
    int64_t sales, purchases;
    const char* currency;
  } cases[] = {
      {"owing 400 of 1,000 unpaid", {{TTblAuxilCur::UNPAIDINVAMNTINCUR, 1000}, {TTblAuxilCur::OPDBCUR, 400}}, 600, 400, "EUR"},
      {"owed 100 without unpaid purchases", {{TTblAuxilCur::TXCRCUR, 100}}, 100, -100, "LBP"},
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(rows_->GetAuxilCur("CL", c.currency, true)) << c.what;
    for (auto [field, units] : c.amounts) rows_->FldWrAmount(field, Amt(units));
    rows_->Post();
    ASSERT_TRUE(rows_->GetAuxilCur("CL", c.currency, false));
    EXPECT_EQ(rows_->FldRdAmount(TTblAuxilCur::INVBALTOALOCATEINCUR), Amt(c.sales)) << c.what;
    EXPECT_EQ(rows_->FldRdAmount(TTblAuxilCur::PCHBALTOALOCATEINCUR), Amt(c.purchases)) << c.what;
  }
}

}  // namespace
}  // namespace kelm::test

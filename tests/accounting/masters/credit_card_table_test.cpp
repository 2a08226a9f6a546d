// The credit-card brands on both engines: switching the pool account between
// the chart and the auxiliary accounts, and the accounts each field accepts.
#include <gtest/gtest.h>

#include "accounting/masters/credit_card_table.h"
#include "accounting/masters/masters_fixture.h"

namespace kelm::test {
namespace {

class CreditCardTableTest : public MastersTest {
 protected:
  void TearDown() override {
    cards_.reset();
    MastersTest::TearDown();
  }
  TTblCreditCard& Cards() {
    if (!cards_) cards_ = TpCustomTable::CreateCompany<TTblCreditCard>(sys(), *company_);
    return *cards_;
  }
  TTblCreditCard& PutCard(const std::string& code, bool auxiliary, const std::string& pool) {
    Cards().Insert();
    Cards().FldWrString(TTblCreditCard::CODE, code);
    Cards().FldWrString(TTblCreditCard::NAME, "brand " + code);
    Cards().FldWrBoolean(TTblCreditCard::ISAUXIL, auxiliary);
    Cards().FldWrString(TTblCreditCard::POOLACCOUNT, pool);
    Cards().Post();
    return Cards();
  }
  std::unique_ptr<TTblCreditCard> cards_;
};

TEST_P(CreditCardTableTest, SwitchingThePoolKindClearsThePoolAccountAndTheSameKindKeepsIt) {
  PutChart("5121");
  PutAuxiliary("C001");
  const struct {
    const char* what;
    bool from;
    const char* pool;
    bool to;
    const char* expected;
  } cases[] = {
      {"chart to auxiliary", false, "5121", true, ""},
      {"auxiliary to chart", true, "C001", false, ""},
      {"chart kept", false, "5121", false, "5121"},
      {"auxiliary kept", true, "C001", true, "C001"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string code = "V" + std::to_string(++n);
    TTblCreditCard& card = PutCard(code, c.from, c.pool);
    card.SetPoolKind(c.to);
    card.Post();
    card.SetOrderPrimary();
    ASSERT_TRUE(card.SeekExact({TpKey(code)}));
    EXPECT_EQ(card.FldRdBoolean(TTblCreditCard::ISAUXIL), c.to) << c.what;
    EXPECT_EQ(card.FldRdString(TTblCreditCard::POOLACCOUNT), c.expected) << c.what;
  }
}

TEST_P(CreditCardTableTest, ThePoolAccountRelatesToTheKindItsFlagNamesAndTheExpensesToTheChart) {
  PutChart("5121");
  PutChart("6271");
  PutAuxiliary("C001");
  TTblCreditCard& card = PutCard("VISA", false, "5121");
  card.FldWrString(TTblCreditCard::EXPDEPOSACT, "6271");
  card.FldWrString(TTblCreditCard::EXPOTHERACT, "C001");  // an auxiliary code is no chart account
  card.FldWrString(TTblCreditCard::AUXILACCOUNT, "C001");
  card.Post();
  card.SetOrderPrimary();
  ASSERT_TRUE(card.SeekExact({TpKey("VISA")}));
  const auto findings = Certify(card);
  ASSERT_EQ(findings.size(), 1u) << ::testing::PrintToString(findings);
  EXPECT_NE(findings[0].find("EXPOTHERACT=[C001]"), std::string::npos) << findings[0];

  // The same code read as an auxiliary pool account is unknown there.
  card.FldWrBoolean(TTblCreditCard::ISAUXIL, true);
  card.FldWrString(TTblCreditCard::EXPOTHERACT, "6271");
  card.Post();
  ASSERT_TRUE(card.SeekExact({TpKey("VISA")}));
  const auto second = Certify(card);
  ASSERT_EQ(second.size(), 1u) << ::testing::PrintToString(second);
  EXPECT_NE(second[0].find("POOLACCOUNT=[5121]"), std::string::npos) << second[0];
}

KELM_INSTANTIATE_ENGINE_TESTS(CreditCardTableTest);

}  // namespace
}  // namespace kelm::test

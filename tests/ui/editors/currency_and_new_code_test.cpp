// The currency selector's restriction and the new-code editor's rules, over
// real tables on both engines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/editors/lookup_codes_table.h"
#include "ui/editors/code_create_model.h"
#include "ui/editors/code_select_model.h"
#include "ui/editors/currency_restriction.h"
#include "ui/ui_test_support.h"

namespace kelm {
namespace {

using test::TTstLookupCodes;

class CurrencyAndNewCodeTest : public test::TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    session = NewSession({&TTstLookupCodes::StaticClass()});
    table = TpCustomTable::Create<TTstLookupCodes>(session->system());
  }
  void TearDown() override {
    table.reset();
    session.reset();
    TableFrameworkTest::TearDown();
  }
  test::TestSystem system;
  std::unique_ptr<test::TestSession> session;
  std::unique_ptr<TTstLookupCodes> table;
};

TEST_P(CurrencyAndNewCodeTest, CurrencyRestrictionOnEntryAndInTheSearch) {
  // The currency table's codes (a fixture: the currency table is another subsystem's).
  test::PutCodes(*table, {"EUR", "GBP", "LBP", "USD"});
  const struct {
    const char* what;
    const char* restrict;
    const char* text;
    std::string entered;
    std::vector<std::string> allowed;
  } cases[] = {
      {"one currency fills an empty text", "USD", "", "USD", {"USD"}},
      {"comma, space and semicolon separate", "USD, EUR;GBP", "EUR", "EUR", {"USD", "EUR", "GBP"}},
      {"a currency not allowed is cleared", "USD, EUR;GBP", "LBP", "", {"USD", "EUR", "GBP"}},
      {"no restriction keeps the text", "", "LBP", "LBP", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TCurrRestriction restriction;
    restriction.SetCurrRestrict(c.restrict);
    EXPECT_EQ(restriction.Enter(c.text), c.entered);
    EXPECT_EQ(restriction.CurrArray(), c.allowed);
  }

  // Installed over a filter of its own, the search offers only what both let
  // through; leaving puts the own filter back.
  TCodeSelectModel model;
  model.SetLookupTable(table.get());
  model.acceptRecord = [](TpCustomTable& t) { return t.FldRdString(0) != "GBP"; };
  TCurrRestriction restriction;
  restriction.SetCurrRestrict("GBP USD");
  restriction.Enter("");
  restriction.Install(model.acceptRecord);
  model.Enter();
  model.TypeChar('E');  // EUR is not allowed, GBP is filtered out by the own filter
  EXPECT_EQ(model.Value(), "USD");
  restriction.Leave(model.acceptRecord);
  EXPECT_TRUE(restriction.CurrArray().empty());
  model.Enter();
  model.TypeChar('E');
  EXPECT_EQ(model.Value(), "EUR");
  model.Enter();
  model.TypeChar('G');  // the own filter still leaves GBP out
  EXPECT_EQ(model.Value(), "EUR");
}

TEST_P(CurrencyAndNewCodeTest, NewCodeChecks) {
  test::PutCodes(*table, {"C00001"});
  TCodeCreateRules rules;
  rules.SetTable(table.get());
  rules.SetCodeName("customer");
  EXPECT_FALSE(rules.IsDirectoryTreeTable());
  EXPECT_TRUE(rules.AcceptsTyped('.'));
  EXPECT_EQ(TCodeCreateRules::PaddedCode("", 2, 6), "00000000");
  EXPECT_EQ(TCodeCreateRules::PaddedCode("AB", 2, 6), "AB000000");
  EXPECT_EQ(TCodeCreateRules::PaddedCode("ABCDEFGHIJ", 2, 6), "ABCDEFGHIJ");

  const struct {
    const char* code;
    TDataStatus status;
    std::string message;
  } cases[] = {
      {"C00002", dsAllFine, ""},
      {"", dsAllFine, ""},
      {"C00001", dsDuplicate, "customer with this code exists already"},
      {"-C1", dsKeepFocus, "only alphanumeric characters are allowed in the position of the first character "},
      {"c1", dsKeepFocus, "only alphanumeric characters are allowed in the position of the first character "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    std::string message;
    EXPECT_EQ(rules.CheckCode(c.code, message), c.status);
    EXPECT_EQ(message, c.message);
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(CurrencyAndNewCodeTest);

}  // namespace
}  // namespace kelm

// The currency, rate and bills tables on both engines: the currencies that
// must exist and the built-in bills, bills of an amount, the default currency
// of a company, international codes, refused deletions and code changes, bad
// input, the information cache and the certification of currencies.
#include <gtest/gtest.h>

#include "accounting/currency_conversion.h"
#include "accounting/table_currency_rates.h"
#include "currency_tables_fixture.h"
#include "data/record_deletion.h"
#include "foundation/errors.h"

namespace kelm::test {
namespace {

using namespace amount_literals;

class CurrencyTableTest : public CurrencyTablesTest {
 protected:
  std::string Row(const std::string& code) {
    auto table = Currencies();
    if (!table->FindCurrency(code)) return "none";
    return table->FldRdString(TTblCurrency::NAME) + "|" + table->FldRdString(TTblCurrency::INTLCODE) + "|" +
           std::to_string(table->FldRdInteger(TTblCurrency::DECIMALS)) + "|" +
           std::string(1, RateDirectionCodes[static_cast<std::size_t>(table->GetRateDir())]) + "|" +
           std::to_string(table->FldRdAmount(TTblCurrency::RATEMARGIN).raw());
  }
  // Deletes the currency; the refusal, or empty when deleted.
  std::string DeleteRefusal(const std::string& code) {
    auto table = Currencies();
    EXPECT_TRUE(table->FindCurrency(code)) << code;
    TDeleteParams why;
    return table->DeleteRecordAndCleanupRelations(&why) ? std::string() : why.WhyMayNot;
  }
  std::string CodeChangeRefusal(const std::string& from, const std::string& to) {
    auto table = Currencies();
    EXPECT_TRUE(table->FindCurrency(from)) << from;
    const auto result = table->ChangePrimaryCodeValue(to, true);
    return result ? std::string() : result.Warning;
  }
  // Certifies the currency table as the maintenance tool does.
  void Certify(TpCustomTable& table) {
    table.SetCertifyStage(csBeforeRecords);
    table.BeforeCertifyTable();
    table.SetCertifyStage(csWithinRecords);
    table.SetOrderPrimary();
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
};

TEST_P(CurrencyTableTest, TheCurrenciesThatMustExistAndTheBuiltInBillsAreThereFromTheStart) {
  EXPECT_EQ(Row("USD"), "US Dollar|USD|2|X|10000");
  EXPECT_EQ(Row("EUR"), "Euro|EUR|2|R|10000");
  EXPECT_EQ(Row("LBP"), "Lebanease Pounds|LBP|2|N|10000");
  EXPECT_EQ(RateRows(), 0);
  // A new local currency with a first rate of its own.
  setting_.local = "KWD";
  Currencies()->CheckCurrenciesExist();
  EXPECT_EQ(Row("KWD"), "Kuwaiti dinar|KWD|3|R|10000");
  TableCurrencyRates rates(sys());
  const TRateInForce kwd = rates.CalcRate("KWD", 0);
  EXPECT_EQ(kwd.display, 3.4453_amt);
  EXPECT_EQ(kwd.date, Ymd(2007, 1, 1));

  auto bills = TpCustomTable::Create<TTblBillsCoins>(sys());
  EXPECT_EQ(bills->FaceValues("USD"), (std::vector<TAmount>{1_amt, 5_amt, 10_amt, 20_amt, 50_amt, 100_amt}));
  EXPECT_EQ(bills->FaceValues("LBP").size(), 9u);
  EXPECT_TRUE(bills->FaceValues("EUR").empty());

  std::vector<TAmountInBillsValue> split;
  TAmount residue = 7_amt;
  bills->ReturnAmountInBills("USD", split, 287_amt, residue);
  std::vector<std::pair<int64_t, int64_t>> got;
  for (const auto& b : split) got.emplace_back(b.BillsCoins.raw() / 10000, b.Amount.raw() / 10000);
  EXPECT_EQ(got, (std::vector<std::pair<int64_t, int64_t>>{{100, 2}, {50, 1}, {20, 1}, {10, 1}, {5, 1}, {1, 2}}));
  EXPECT_EQ(residue, 0_amt);
  residue = 7_amt;
  bills->ReturnAmountInBills("EUR", split, 287_amt, residue);
  EXPECT_TRUE(split.empty());
  EXPECT_EQ(residue, 7_amt);
}

TEST_P(CurrencyTableTest, DefaultCurrencyOfACompanyAndInternationalCodes) {
  EXPECT_EQ(TTblCurrency::DefaultCurrency(*company_), "USD");
  AddCurrency("GBP", rdUSDperCUR);
  TTblCurrency::SetDefaultCurrency(*company_, "GBP");
  EXPECT_EQ(TTblCurrency::DefaultCurrency(*company_), "GBP");
  EXPECT_EQ(TTblCurrency::DefaultCurrency(*other_), "USD");
  // A code no longer in the table falls back to the base currency, written back.
  TTblCurrency::SetDefaultCurrency(*other_, "ZZZ");
  EXPECT_EQ(TTblCurrency::DefaultCurrency(*other_), "USD");

  auto table = Currencies();
  ASSERT_TRUE(table->FindCurrency("LBP"));
  table->FldWrString(TTblCurrency::INTLCODE, "LL");
  table->Post();
  struct Case {
    std::string code;
    bool known;
    std::string becomes;
  } cases[] = {{"LBP", true, "LBP"}, {"LL", true, "LBP"}, {"", false, ""}, {"QQQ", false, "QQQ"}};
  for (auto c : cases) {
    std::string code = c.code;
    EXPECT_EQ(table->CurrencyToKELMCode(code), c.known) << c.code;
    EXPECT_EQ(code, c.becomes);
  }
  EXPECT_EQ(table->CurrDescriptionTafqit("GBP"), "name of GBP");
  EXPECT_EQ(table->CurrDescriptionTafqit("QQQ"), "currency QQQ not found");
}

TEST_P(CurrencyTableTest, DeletionsAndChangesOfCodeThatAreRefused) {
  AddCurrency("GBP", rdUSDperCUR);
  AddCurrency("CHF", rdCURperUSD);
  AddCurrency("JOD", rdUSDperCUR);
  AddRate("GBP", Ymd(2026, 1, 1), 1.32_amt);
  TTblCurrency::SetDefaultCurrency(*other_, "CHF");
  usage_.restrictedCurrency = "JOD";
  usage_.restricting = TCurrencyRestrictingAccount{TAccountTree::Chart, "4110", "ChartAct"};
  struct Case {
    const char* code;
    const char* refusal;
  } cases[] = {
      {"USD", "this is the base currency"},
      {"LBP", "this is the local currency"},
      {"CHF", "this is the default currency for CO2"},
      {"JOD", "In company <CO1>, \r[JOD] is set as a restriction currency for chart account [4110]"},
  };
  for (const auto& c : cases) EXPECT_EQ(DeleteRefusal(c.code), c.refusal) << c.code;
  setting_.base = "EUR";
  EXPECT_EQ(DeleteRefusal("USD"), "this is USD currency");
  setting_.base = "USD";
  // The auxiliary accounts are asked first and named so.
  usage_.restricting = TCurrencyRestrictingAccount{TAccountTree::Auxiliary, "C001", "AuxAct"};
  EXPECT_EQ(DeleteRefusal("JOD"),
            "In company <CO1>, \r[JOD] is set as a restriction currency for auxiliary account [C001]");
  EXPECT_EQ(Row("JOD"), "name of JOD|JOD|2|R|10000");

  // A currency nobody needs goes with its rates.
  EXPECT_EQ(DeleteRefusal("GBP"), "");
  EXPECT_EQ(Row("GBP"), "none");
  EXPECT_EQ(RateRows(), 0);

  auto table = Currencies();
  ASSERT_TRUE(table->FindCurrency("CHF"));
  table->FldWrString(TTblCurrency::INTLCODE, "SFR");
  table->Post();
  EXPECT_EQ(CodeChangeRefusal("USD", "USX"), "you cannot change the code of the base currency");
  EXPECT_EQ(CodeChangeRefusal("LBP", "LL"), "you cannot change the code of the local currency");
  EXPECT_EQ(CodeChangeRefusal("JOD", "SFR"), "Currency [CHF] has this code defined as it's international code");
  EXPECT_EQ(CodeChangeRefusal("CHF", "SFR"), "");  // its own international code
  EXPECT_EQ(Row("SFR"), "name of CHF|SFR|2|N|10000");
}

TEST_P(CurrencyTableTest, BadInputGetsAClearMessageAndWritesNothing) {
  AddCurrency("GBP", rdUSDperCUR);
  struct Case {
    const char* what;
    std::function<void()> write;
    const char* message;
  } cases[] = {
      {"a rate of 0", [&] { AddRate("GBP", Ymd(2026, 1, 1), 0_amt); }, "the rate of GBP must be above zero"},
      {"an unknown currency", [&] { AddRate("QQQ", Ymd(2026, 1, 1), 2_amt); }, "currency [QQQ] not found"},
  };
  for (const auto& c : cases) {
    try {
      c.write();
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const TpExceptionRuntime& e) {
      EXPECT_STREQ(e.what(), c.message) << c.what;
    }
  }
  EXPECT_EQ(RateRows(), 0);
  // A code wider than three characters never reaches the table.
  const int64_t before = Currencies()->GetRecordCount();
  EXPECT_ANY_THROW(AddCurrency("EURO", rdUSDperCUR));
  EXPECT_EQ(Currencies()->GetRecordCount(), before);
  EXPECT_EQ(Row("EUR"), "Euro|EUR|2|R|10000");
}

TEST_P(CurrencyTableTest, CurrencyInformationIsReadAgainOnceACurrencyChanges) {
  AddCurrency("GBP", rdUSDperCUR);
  TableCurrencyRates rates(sys());
  EXPECT_EQ(rates.GetCurrencyInfo("GBP").Decimals, 2);
  auto table = Currencies();
  ASSERT_TRUE(table->FindCurrency("GBP"));
  table->FldWrInteger(TTblCurrency::DECIMALS, 3);
  table->SetRateDir(rdCURperUSD);
  table->Post();
  EXPECT_EQ(rates.GetCurrencyInfo("GBP").Decimals, 3);
  EXPECT_EQ(rates.GetCurrencyInfo("GBP").Direction, rdCURperUSD);
  ASSERT_TRUE(table->FindCurrency("GBP"));
  table->Delete();
  EXPECT_FALSE(rates.FindCurrencyInfo("GBP"));
  EXPECT_THROW(rates.GetCurrencyInfo("GBP"), TpExceptionRuntime);
}

TEST_P(CurrencyTableTest, CertificationRepairsDirectionsCodesAndBounds) {
  AddCurrency("GBP", rdCURperUSD);  // N or R both allowed
  AddCurrency("CSD", rdCURperUSD);
  AddRate("LBP", Ymd(2026, 1, 1), 1507.5_amt);
  AddRate("GBP", Ymd(2026, 1, 1), 1.32_amt);
  auto table = Currencies();
  ASSERT_TRUE(table->FindCurrency("EUR"));
  table->SetRateDir(rdCURperUSD);  // EUR is always quoted R
  table->Post();
  ASSERT_TRUE(table->FindCurrency("LBP"));
  table->FldWrString(TTblCurrency::INTLCODE, "");
  table->FldWrAmount(TTblCurrency::MIN12, 1600_amt);
  table->FldWrAmount(TTblCurrency::MAX12, 1500_amt);
  table->Post();
  Certify(*table);
  EXPECT_EQ(Row("GBP"), "name of GBP|GBP|2|N|10000");
  EXPECT_EQ(Row("EUR"), "Euro|EUR|2|R|10000");
  EXPECT_EQ(Row("LBP"), "Lebanease Pounds|LBP|2|N|10000");
  EXPECT_EQ(Row("CSD"), "none");
  ASSERT_TRUE(table->FindCurrency("LBP"));
  EXPECT_EQ(table->FldRdAmount(TTblCurrency::MIN12), 0_amt);
  EXPECT_EQ(table->FldRdAmount(TTblCurrency::MAX12), 0_amt);
  EXPECT_EQ(table->GetTableCertifyStatus(), csError);  // EUR has no rates
}

KELM_INSTANTIATE_ENGINE_TESTS(CurrencyTableTest);

}  // namespace
}  // namespace kelm::test

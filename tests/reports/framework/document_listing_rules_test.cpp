// The scope of a listing of stock documents with debit and credit notes:
// the conditions on each family (bound values, read back as SQL in the
// literal text), the title lines that describe the scope, and the VAT boxes
// that keep one of them ticked.
#include <gtest/gtest.h>

#include "foundation/civil_calendar.h"
#include "foundation/date_text.h"
#include "reports/framework/document_listing_rules.h"
#include "support/test_app_services.h"

namespace kelm::reports {
namespace {

constexpr TpDate kMarch1 = civil::SerialFromCivil(2026, 3, 1);
constexpr TpDate kMarch31 = civil::SerialFromCivil(2026, 3, 31);

TDocumentListingScope March() {
  TDocumentListingScope s;
  s.DateFrom = kMarch1, s.DateTo = kMarch31;
  s.DateFromText = Date2Short(kMarch1), s.DateToText = Date2Short(kMarch31);
  s.AuxilFrom = "A001", s.AuxilTo = "Z999";
  s.FirstAuxil = "A001", s.LastAuxil = "Z999";
  s.FirstChart = "1000", s.LastChart = "7999";
  return s;
}

TEST(DocumentListingRulesTest, TheConditionsBindEveryValueAndReadAsTheirSql) {
  test::TestAppServices services;
  const std::string period = "between '03/01/2026' and '03/31/2026')";
  struct Case {
    const char* name;
    std::function<void(TDocumentListingScope&)> change;
    std::string stock, notes;
  };
  const Case cases[] = {
      {"the period, auxiliaries on all",
       [](TDocumentListingScope&) {},
       " and (Doc.INPUTDATE " + period + " and (Doc.AUXILACT between 'A001' and 'Z999')",
       " and (DCDoc.INPUTDATE " + period + " and (DCDoc.ISSUBJECTTOVAT = true)"},
      {"a currency; notes not subject to VAT only",
       [](TDocumentListingScope& s) {
         s.SpecificCurrency = true, s.Currency = "EUR";
         s.SubjectToVAT = false, s.NotSubjectToVAT = true;
       },
       " and (Doc.INPUTDATE " + period + " and (Doc.CURRENCY = 'EUR') and (Doc.AUXILACT between 'A001' and 'Z999')",
       " and (DCDoc.INPUTDATE " + period + " and (DCDoc.ISSUBJECTTOVAT = false)"},
      {"both VAT boxes: no VAT condition; a selected auxiliary range is left to the joins",
       [](TDocumentListingScope& s) {
         s.NotSubjectToVAT = true;
         s.Auxiliaries = TScopeChoice::Select;
       },
       " and (Doc.INPUTDATE " + period, " and (DCDoc.INPUTDATE " + period},
      {"a reference range with an apostrophe",
       [](TDocumentListingScope& s) {
         s.References = TScopeChoice::Select, s.ReferenceFrom = "O'B-1", s.ReferenceTo = "O'B-9";
         s.Auxiliaries = TScopeChoice::None;
       },
       " and (Doc.INPUTDATE " + period + " and (Doc.YURREF between 'O''B-1' and 'O''B-9')",
       " and (DCDoc.INPUTDATE " + period + " and (DCDoc.ISSUBJECTTOVAT = true) and (DCDoc.YURREF between 'O''B-1' and 'O''B-9')"},
  };
  for (const Case& c : cases) {
    TDocumentListingScope scope = March();
    c.change(scope);
    const SqlFragment stock = FilterStockDoc(scope, false), notes = FilterDbCrDoc(scope);
    EXPECT_EQ(stock.literalText(), c.stock) << c.name;
    EXPECT_EQ(notes.literalText(), c.notes) << c.name;
    // Nothing typed reaches the text itself.
    EXPECT_EQ(stock.text().find("O'B"), std::string::npos) << c.name;
    EXPECT_EQ(notes.text().find("O'B"), std::string::npos) << c.name;
  }
  // The flag leaves the auxiliary range out.
  EXPECT_EQ(FilterStockDoc(March(), true).literalText(), " and (Doc.INPUTDATE " + period);
}

TEST(DocumentListingRulesTest, TheTitleSaysThePeriodCurrencyScopeVatAndAccountRestrictions) {
  test::TestAppServices services;
  const TpDate today = kMarch31;
  struct Case {
    const char* name;
    std::function<void(TDocumentListingScope&)> change;
    std::vector<std::string> lines;
  };
  const std::string march1 = Date2Short(kMarch1), march31 = Date2Short(kMarch31);
  const std::string feb = Date2Short(civil::SerialFromCivil(2026, 2, 1)), mar15 = Date2Short(civil::SerialFromCivil(2026, 3, 15));
  const Case cases[] = {
      {"a period up to today", [](TDocumentListingScope&) {},
       {"limited to date  starting from " + march1, "scope line", "including documents subject to VAT"}},
      {"one day",
       [](TDocumentListingScope& s) { s.DateTo = s.DateFrom, s.DateToText = s.DateFromText; },
       {"limited to date: " + march1, "scope line", "including documents subject to VAT"}},
      {"a closed period, a currency, both VAT boxes",
       [&](TDocumentListingScope& s) {
         s.DateFromText = feb, s.DateToText = mar15;
         s.SpecificCurrency = true, s.Currency = "EUR";
         s.NotSubjectToVAT = true;
       },
       {"limited to date  ranging from " + feb + " to " + mar15, "limited to documents whose currency is EUR",
        "scope line", "including documents both subject and not subject to VAT"}},
      {"selected charts, no auxiliaries, notes not subject to VAT",
       [](TDocumentListingScope& s) {
         s.SubjectToVAT = false, s.NotSubjectToVAT = true;
         s.Charts = TScopeChoice::Select, s.ChartFrom = "1000", s.ChartTo = "4999";
         s.Auxiliaries = TScopeChoice::None;
       },
       {"limited to date  starting from " + march1, "scope line", "including documents not subject to VAT",
        "limited to accounts with code  up until 4999",
        "excluding documents whose main account is an auxiliary account"}},
      {"no charts, selected auxiliaries",
       [](TDocumentListingScope& s) {
         s.Charts = TScopeChoice::None;
         s.Auxiliaries = TScopeChoice::Select, s.AuxilFrom = "C100", s.AuxilTo = "C100";
       },
       {"limited to date  starting from " + march1, "scope line", "including documents subject to VAT",
        "excluding documents whose main account is a chart account", "limited to auxiliaries with code  equal to C100"}},
  };
  for (const Case& c : cases) {
    TDocumentListingScope scope = March();
    c.change(scope);
    EXPECT_EQ(RestrictionHeaderLines(scope, {"scope line"}, today), c.lines) << c.name;
  }
}

TEST(DocumentListingRulesTest, OneVatBoxAlwaysStaysTicked) {
  struct Case {
    TVatBoxes after;   // the boxes as the operator left them
    bool changedSubject;
    TVatBoxes result;
  };
  const Case cases[] = {
      {{false, false}, true, {false, true}},  // unticking "subject" ticks "not subject"
      {{false, false}, false, {true, false}},
      {{true, true}, false, {true, true}},
      {{false, true}, true, {false, true}},
      {{true, false}, false, {true, false}},
  };
  for (const Case& c : cases) {
    const TVatBoxes r = VatBoxesAfterChange(c.after, c.changedSubject);
    EXPECT_EQ(r.Subject, c.result.Subject) << c.after.Subject << c.after.NotSubject << c.changedSubject;
    EXPECT_EQ(r.NotSubject, c.result.NotSubject) << c.after.Subject << c.after.NotSubject << c.changedSubject;
  }
}

}  // namespace
}  // namespace kelm::reports

// Options an auxiliary account takes from its fathers, the due dates and
// texts of its terms, and the options copied when the tree changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "accounting/auxiliary/auxiliary_neighbours.h"
#include "accounting/auxiliary/payment_term_dates.h"
#include "auxiliary_fixture.h"
#include "foundation/dates.h"
#include "app/core/company_settings.h"
#include "support/test_app_services.h"

namespace kelm::test {
namespace {

using A = TTblAuxilAct;

TpDate Day(int year, int month, int day) {
  TpDateRec rec{};
  rec.Day = static_cast<uint16_t>(day);
  rec.xMonth = static_cast<TpMonth>(month - 1);
  rec.Year = static_cast<uint16_t>(year);
  return DateRec2Date(rec);
}

std::string Terms(const TInvoicePaymentTerms& t) {
  return std::string(1, OptionTagChar(t.Kind)) + "/" + std::to_string(t.NbrWait) + "/" + std::to_string(t.NbrSync) +
         "/" + OptionTagChar(t.DayOfWeek);
}

// One option followed through the fathers: how an account holds it, and how
// the getter answers, as text.
struct Option {
  const char* name;
  int sameAs;
  std::function<void(A&, int)> hold;  // the value numbered 1, 2 or 3
  std::function<std::string(A&)> get;
  std::string unknown;                 // the answer for an account not in the table
  std::vector<std::string> values;     // the answers for the values 1, 2, 3
};

std::vector<Option> Options() {
  auto flag = [](int field) { return [field](A& t, int v) { t.FldWrBoolean(field, v != 2); }; };
  auto yes = [](bool b) { return std::string(b ? "T" : "F"); };
  return {
      {"sales discount", A::INVDISCOUNT_SAMEAS, [](A& t, int v) { t.FldWrAmount(A::INVDISCOUNT, Amt(v * 10)); },
       [](A& t) { return std::to_string(t.GetInvDiscount().units()); }, "0", {"10", "20", "30"}},
      {"purchase discount", A::PCHDISCOUNT_SAMEAS, [](A& t, int v) { t.FldWrAmount(A::PCHDISCOUNT, Amt(v)); },
       [](A& t) { return std::to_string(t.GetPchDiscount().units()); }, "0", {"1", "2", "3"}},
      {"sales terms", A::PTERMKIND_SAMEAS,
       [](A& t, int v) {
         t.SetTermsKind(ptNdays);
         t.FldWrInteger(A::PTERMWAIT, v * 30);
         t.FldWrInteger(A::PTERMSYNC, v);
       },
       [](A& t) { return Terms(t.GetInvPayTerms()); }, "X/0/0/1", {"D/30/1/1", "D/60/2/1", "D/90/3/1"}},
      {"purchase terms", A::PCHPTERMKIND_SAMEAS,
       [](A& t, int v) {
         t.SetPchTermsKind(ptNmthsNdow);
         t.FldWrInteger(A::PCHPTERMWAIT, v);
         t.SetPchDoWeek(static_cast<TDayOfWeek>(v));
       },
       [](A& t) { return Terms(t.GetPchPayTerms()); }, "X/0/0/1", {"4/1/0/2", "4/2/0/3", "4/3/0/4"}},
      {"quotation validity", A::QUOTVALIDITYKIND_SAMEAS,
       [](A& t, int v) {
         t.SetQuotValidityKind(ptNmths);
         t.FldWrInteger(A::QUOTVALIDITYWAIT, v);
       },
       [](A& t) { return Terms(t.GetQuotValidity()); }, "X/0/0/1", {"M/1/0/1", "M/2/0/1", "M/3/0/1"}},
      {"item code on invoices", A::INVITMCODE_SAMEAS,
       [](A& t, int v) { t.SetInvItemCode(static_cast<TInvItemCode>(v - 1)); },
       [](A& t) { return std::string(1, OptionTagChar(t.GetInvPrintItemCode())); }, "O", {"N", "O", "B"}},
      {"voucher label", A::SALVCHLBL_SAMEAS, [](A& t, int v) { t.SetVchLabel(static_cast<TActVchLabelGen>(v - 1)); },
       [](A& t) { return std::string(1, OptionTagChar(t.GetActLabelForInv())); }, "X", {"X", "S", "F"}},
      {"salesman on invoices", A::INVSALEMAN_SAMEAS,
       [](A& t, int v) { t.SetInvSalesman(static_cast<TInvSalesman>(v - 1)); },
       [](A& t) { return std::string(1, OptionTagChar(t.GetInvPrintSalesman())); }, "N", {"E", "C", "N"}},
      {"cheques post-dated until", A::BALANCECOMPUTE_SAMEAS,
       [](A& t, int v) { t.SetChqPostdatedUntil(static_cast<TChqPostdatedUntil>(v)); },
       [](A& t) { return std::string(1, OptionTagChar(t.GetChequePostdatedUntil())); }, "I", {"V", "D", "P"}},
      {"post-dated cheques in the balance", A::BALANCECOMPUTE_SAMEAS, flag(A::INCLUDEPOSTDATEDCHQ),
       [=](A& t) { return yes(t.GetInclPostDatedChq()); }, "T", {"T", "F", "T"}},
      {"pending deliveries in the balance", A::BALANCECOMPUTE_SAMEAS, flag(A::INCLPENDDELVINBAL),
       [=](A& t) { return yes(t.GetInclPendDelvInBal()); }, "T", {"T", "F", "T"}},
      {"code on stock documents", A::PRTCODEONSTKXACT_SAMEAS, flag(A::PRTCODEONSTKXACT),
       [=](A& t) { return yes(t.GetPrtCodeOnStkXact()); }, "T", {"T", "F", "T"}},
      {"previous balance", A::PRTACTBALANCE_SAMEAS, flag(A::PRINTPREVIOUSBALANCE),
       [=](A& t) { return yes(t.GetPrintPreviousBal()); }, "F", {"T", "F", "T"}},
      {"images on deliveries", A::ITMIMGDLV_SAMEAS, flag(A::ITMIMGDLV), [=](A& t) { return yes(t.GetDlvPrintItemImage()); },
       "F", {"T", "F", "T"}},
      {"catalogue on receptions", A::ITMCATLGRECEPTION_SAMEAS, flag(A::ITMCATLGRECEPTION),
       [=](A& t) { return yes(t.GetRcptionPrintCatalog()); }, "F", {"T", "F", "T"}},
      {"last price", A::USELASTPRICE_SAMEAS,
       [](A& t, int v) {
         t.FldWrBoolean(A::USELASTPRICE, true);
         t.FldWrInteger(A::PRICENOTOLDERTHANDAYS, v * 7);
       },
       [](A& t) {
         const TUseLastPriceInfo info = t.GetUseLastPrice();
         return (info.UseLastPrice ? "T/" : "F/") + std::to_string(info.NotOlderThanNbrOfDays);
       },
       "F/0", {"T/7", "T/14", "T/21"}},
      {"default salesman", A::SALESMAN_SAMEAS,
       [](A& t, int v) { t.FldWrString(A::DEFAULTSALESMAN, "S" + std::to_string(v)); },
       [](A& t) { return t.GetDefaultSalesman(); }, "", {"S1", "S2", "S3"}},
      {"price list", A::PRICELIST_SAMEAS, [](A& t, int v) { t.FldWrString(A::PRICELIST, "PL" + std::to_string(v)); },
       [](A& t) { return t.GetAuxilPriceList(); }, "", {"PL1", "PL2", "PL3"}},
      {"address", A::ADDRESS_SAMEAS, [](A& t, int v) { t.FldWrMemo(A::ADDRESSMEMO, "street " + std::to_string(v)); },
       [](A& t) { return t.GetAddress(); }, "", {"street 1", "street 2", "street 3"}},
  };
}

// A root "R" holding value 1, its child "R.1" value 2 and grandchild "R.1.1"
// value 3; and "X.1" value 3, whose father "X" does not exist.
TEST_P(AuxilAccountTest, AnOptionComesFromTheFirstAccountUpTheTreeThatDoesNotFollowItsFather) {
  for (const Option& o : Options()) {
    const struct {
      const char* what;
      bool rootFollows, childFollows;
      const char* account;
      int answer;  // the value numbered 1, 2 or 3
    } cases[] = {
        {"every account follows up to the root, the root too", true, true, "R.1.1", 1},
        {"the child keeps its own", true, false, "R.1.1", 2},
        {"a child that follows takes its father's", true, true, "R.1", 1},
        {"a child that does not follow keeps its own", true, false, "R.1", 2},
        {"the father named is missing", true, true, "X.1", 3},
        {"a root keeps its own", false, false, "R", 1},
    };
    for (const auto& c : cases) {
      auto holding = [&](int value, bool follows) {
        return [&, value, follows](A& t) {
          o.hold(t, value);
          t.FldWrBoolean(o.sameAs, follows);
        };
      };
      Put("R", {}, "root", holding(1, c.rootFollows));
      Put("R.1", "R", "child", holding(2, c.childFollows));
      Put("R.1.1", "R.1", "grandchild", holding(3, true));
      Put("X.1", "X", "orphan", holding(3, true));
      EXPECT_EQ(o.get(At(c.account)), o.values[static_cast<std::size_t>(c.answer - 1)]) << o.name << ": " << c.what;
      for (const char* code : {"X.1", "R.1.1", "R.1", "R"}) At(code).Delete();
    }
    aux_->Insert();
    aux_->FldWrString(A::CODE, "NEW");
    EXPECT_EQ(o.get(*aux_), o.unknown) << o.name << ": an account not in the table";
    aux_->Cancel();
  }
}

TEST_P(AuxilAccountTest, ATerminalAccountMayTakeItsPriceListFromItsCategory) {
  auto categories = TpCustomTable::CreateCompany<TTblAuxCategory>(session_->system(), *company_);
  for (const auto& [code, list] : {std::pair{"VIP", "GOLD"}, std::pair{"PLAIN", ""}}) {
    categories->Insert();
    categories->FldWrString(TTblAuxCategory::CODE, code);
    categories->FldWrString(TTblAuxCategory::NAME, code);
    categories->FldWrString(TTblAuxCategory::PRICELIST, list);
    categories->Post();
  }
  Put("F", {}, "father", [](A& t) { t.FldWrString(A::PRICELIST, "OWNF"); });
  const struct {
    const char* what;
    const char* category;
    bool perCategory;
    const char* expected;
  } cases[] = {
      {"the category's list", "VIP", true, "GOLD"},
      {"a category without list", "PLAIN", true, "OWNF"},
      {"an unknown category", "NOSUCH", true, "OWNF"},
      {"the account's own way", "VIP", false, "OWNF"},
  };
  for (const auto& c : cases) {
    Put("F.1", "F", "child", [&](A& t) {
      t.FldWrString(A::CATEGORY, c.category);
      t.FldWrBoolean(A::PRICELISTPERCATG, c.perCategory);
      t.FldWrBoolean(A::PRICELIST_SAMEAS, true);
    });
    EXPECT_EQ(At("F.1").GetAuxilPriceList(), c.expected) << c.what;
    EXPECT_EQ(aux_->GetPriceListPerCatg(), c.perCategory) << c.what;
    At("F.1").Delete();
  }
  // A father never takes it from a category.
  At("F").FldWrBoolean(A::PRICELISTPERCATG, true);
  aux_->Post();
  Put("F.1", "F");
  EXPECT_FALSE(At("F").GetPriceListPerCatg());
}

TEST_P(AuxilAccountTest, SomeOptionsComeFromTheAccountsOwnCategory) {
  auto categories = TpCustomTable::CreateCompany<TTblAuxCategory>(session_->system(), *company_);
  categories->Insert();
  categories->FldWrString(TTblAuxCategory::CODE, "VIP");
  categories->FldWrString(TTblAuxCategory::NAME, "very important");
  categories->FldWrBoolean(TTblAuxCategory::PRINTALLOCATED, true);
  categories->FldWrBoolean(TTblAuxCategory::PRINTALLOCATEDPCHS, false);
  categories->SetVATApplication(vaExemptPrintedAsZero);
  categories->FldWrBoolean(TTblAuxCategory::HASAUTOCOPY, true);
  categories->FldWrString(TTblAuxCategory::TARGETCOMPANY, "TGT");
  categories->FldWrBoolean(TTblAuxCategory::SALESPRICEFROMTARGET, true);
  categories->FldWrBoolean(TTblAuxCategory::PURCHASEPRICEFROMTARGET, false);
  categories->FldWrBoolean(TTblAuxCategory::COPYSALESMANTOTARGET, true);
  categories->FldWrBoolean(TTblAuxCategory::SALESMANINFOFROMTARGET, false);
  categories->FldWrString(TTblAuxCategory::LEADINGCHR, "V");
  categories->Post();
  Put("F", {}, "father", [](A& t) { t.FldWrString(A::CATEGORY, "VIP"); });
  Put("F.1", "F", "child of a father with a category");
  Put("CL", {}, "client", [](A& t) { t.FldWrString(A::CATEGORY, "VIP"); });
  Put("NC", {}, "lost", [](A& t) { t.FldWrString(A::CATEGORY, "NOSUCH"); });
  auto answers = [&](const char* code) {
    A& t = At(code);
    TAutoCopyInfo info;
    info.TargetCompany = "KEEP";
    info.SalesPriceAsPerTrgt = true;
    t.GetAuxiliaryAutoCopyInfo(info);
    const auto yes = [](bool b) { return std::string(b ? "T" : "F"); };
    return yes(t.GetPrintAlocateInfoOnRcptPmnt()) + yes(t.GetPrintAlocateInfoOnPmnt()) +
           OptionTagChar(t.GetHasVATApplied()) + "|" + yes(info.HasAutoCopy) + info.TargetCompany +
           yes(info.SalesPriceAsPerTrgt) + yes(info.PchPriceAsperTrgt) + yes(info.CopySalesmanToTrgt) +
           yes(info.SalesmanCommAsPerTrgt) + "|" + A::GetCategoryLeadingChar(code, company_);
  };
  const struct {
    const char* code;
    const char* expected;
  } cases[] = {
      {"CL", "TFP|TTGTTFTF|V"},
      // The category is the account's own: no father gives it.
      {"F.1", "FFN|FKEEPTFFF|0"},
      {"NC", "FFN|FKEEPTFFF|0"},
      {"NOBODY", "FFN|FKEEPTFFF|0"},
  };
  for (const auto& c : cases) {
    if (std::string(c.code) == "NOBODY") {
      aux_->Insert();
      aux_->FldWrString(A::CODE, "NOBODY");
      EXPECT_EQ(A::GetCategoryLeadingChar("NOBODY", company_), "0");
      aux_->Cancel();
      continue;
    }
    EXPECT_EQ(answers(c.code), c.expected) << c.code;
  }
}

TEST_P(AuxilAccountTest, WithoutInvoicingPendingDeliveriesNeverCountInTheBalance) {
  Open({&AddCompany("NI", 2, TUserOptionSet{HasAccounting})});
  Put("CL", {}, "client", [](A& t) { t.FldWrBoolean(A::INCLPENDDELVINBAL, true); });
  EXPECT_FALSE(At("CL").GetInclPendDelvInBal());
}

// The contacts of a company with contacts: one contact, 00000007.
class OneContact : public TAuxiliaryNeighbours {
 public:
  bool ContactFullAddress(const CompanyContext&, std::string_view contactId, std::string& address) override {
    if (contactId != "00000007") return false;
    address = "contact street";
    return true;
  }
};

TEST_P(AuxilAccountTest, ALinkedContactsAddressMayReplaceTheAccountsOwn) {
  OneContact contacts;
  AuxiliaryNeighboursGuard guard(contacts);
  const struct {
    const char* what;
    bool companyHasContacts;
    const char* contact;
    bool overrides;
    const char* expected;
  } cases[] = {
      {"the contact overrides", true, "00000007", true, "contact street"},
      {"the contact does not override", true, "00000007", false, "own street"},
      {"no contact", true, "00000000", true, "own street"},
      {"a contact that is gone", true, "00000009", true, "own street"},
      {"a company without contacts", false, "00000007", true, "own street"},
  };
  int number = 2;
  for (const auto& c : cases) {
    const TUserOptionSet options = c.companyHasContacts ? TUserOptionSet{HasAccounting, HasInvoicing, HasContacts}
                                                        : TUserOptionSet{HasAccounting, HasInvoicing};
    Open({&AddCompany("K" + std::to_string(number), number, options)});
    ++number;
    Put("F", {}, "father", [&](A& t) {
      t.FldWrMemo(A::ADDRESSMEMO, "own street");
      t.FldWrSerialID(A::CONTACTID, c.contact);
      t.FldWrBoolean(A::OVERRIDEADDRESS, c.overrides);
    });
    Put("F.1", "F", "child", [](A& t) { t.FldWrBoolean(A::ADDRESS_SAMEAS, true); });
    EXPECT_EQ(At("F.1").GetAddress(), c.expected) << c.what;
  }
}

TEST_P(AuxilAccountTest, TheAddressIsHiddenFromWhoMayNotSeeTheAccount) {
  Put("CL", {}, "client", [](A& t) {
    t.FldWrMemo(A::ADDRESSMEMO, "1 Main St");
    t.FldWrString(A::GRPREADACCESS, "FI");
  });
  EXPECT_EQ(At("CL").GetAddress(), "1 Main St");
  {
    SystemRights rights("01");
    EXPECT_EQ(At("CL").GetAddress(), "1 Main St");
  }
  SystemRights rights("02");
  EXPECT_EQ(At("CL").GetAddress(), "");
}

// ==== Due dates and texts =====================================================================

TEST(PaymentTermDates, EachKindGivesItsDueDate) {
  const struct {
    const char* what;
    TInvoicePaymentTerms terms;
    TpDate start, due;
  } cases[] = {
      {"immediate", {ptImmediate, 30, 5, dwMonday}, Day(2026, 3, 20), Day(2026, 3, 20)},
      {"after 30 days", {ptNdays, 30, 0, dwMonday}, Day(2026, 3, 20), Day(2026, 4, 19)},
      {"10 days after the end of the month", {ptNDaysAfterEndOfMonth, 10, 0, dwMonday}, Day(2026, 3, 20),
       Day(2026, 4, 10)},
      {"15 March, from 20 March", {ptNDaysNmth, 3, 15, dwMonday}, Day(2026, 3, 20), Day(2027, 3, 15)},
      {"15 March, from 10 March", {ptNDaysNmth, 3, 15, dwMonday}, Day(2026, 3, 10), Day(2026, 3, 15)},
      {"15 March, on 15 March", {ptNDaysNmth, 3, 15, dwMonday}, Day(2026, 3, 15), Day(2026, 3, 15)},
      {"31 February is its month's end", {ptNDaysNmth, 2, 31, dwMonday}, Day(2026, 3, 10), Day(2027, 2, 28)},
      {"one month after a month end", {ptNmths, 1, 0, dwMonday}, Day(2026, 1, 31), Day(2026, 2, 28)},
      {"the 5th after 10 days", {ptNdaysNdom, 10, 5, dwMonday}, Day(2026, 3, 20), Day(2026, 4, 5)},
      {"the 20th after a month", {ptNmthsNdom, 1, 20, dwMonday}, Day(2026, 3, 10), Day(2026, 4, 20)},
      {"first Monday after 3 days", {ptNdaysNdow, 3, 0, dwMonday}, Day(2026, 3, 20), Day(2026, 3, 23)},
      {"first Sunday after a month", {ptNmthsNdow, 1, 0, dwSunday}, Day(2026, 3, 20), Day(2026, 4, 26)},
  };
  for (const auto& c : cases) EXPECT_EQ(PaymentTermDueDate(c.terms, c.start), c.due) << c.what;
}

TEST(PaymentTermDates, TheTextFillsTheKindsTemplate) {
  TestAppServices english;
  const struct {
    TInvoicePaymentTerms terms;
    bool monthName;
    const char* text;
  } cases[] = {
      {{ptNDaysNmth, 3, 15, dwMonday}, true, "15 of March"},
      {{ptNDaysNmth, 3, 15, dwMonday}, false, "15 of 3"},
      {{ptNdays, 45, 0, dwMonday}, true, "after 45 days of issuing"},
      {{ptNmthsNdom, 2, 10, dwMonday}, false, "10th of month, after 2 months of issuing"},
      {{ptNdaysNdow, 3, 0, dwFriday}, false, "first Friday, after 3 days of issuing"},
      {{ptImmediate, 3, 3, dwFriday}, true, "due immediately, upon issuing"},
  };
  for (const auto& c : cases) EXPECT_EQ(PaymentTermsAsText(c.terms, c.monthName), c.text) << c.text;
}

TEST_P(AuxilAccountTest, AnAccountsTermsGiveItsDueDatesAndTexts) {
  Put("CL", {}, "client", [](A& t) {
    t.SetTermsKind(ptNDaysNmth);
    t.FldWrInteger(A::PTERMWAIT, 3);
    t.FldWrInteger(A::PTERMSYNC, 15);
    t.SetPchTermsKind(ptNDaysNmth);
    t.FldWrInteger(A::PCHPTERMWAIT, 3);
    t.FldWrInteger(A::PCHPTERMSYNC, 15);
    t.SetQuotValidityKind(ptNdays);
    t.FldWrInteger(A::QUOTVALIDITYWAIT, 10);
  });
  At("CL");
  EXPECT_EQ(aux_->GetSalesPaymentTermDueDate(Day(2026, 3, 20)), Day(2027, 3, 15));
  EXPECT_EQ(aux_->GetPurchasePaymentTermDueDate(Day(2026, 3, 10)), Day(2026, 3, 15));
  EXPECT_EQ(aux_->GetQuotValidityDueDate(Day(2026, 3, 10)), Day(2026, 3, 20));
  EXPECT_EQ(aux_->GetSalesPaymentTermsAsText(), "15 of March");
  EXPECT_EQ(aux_->GetPurchasePaymentTermsAsText(), "15 of 3");
  EXPECT_EQ(aux_->GetQuotValidityAsText(), "after 10 days of issuing");
}

// ==== The tree changes ========================================================================

class AuxilAccountTreeTest : public AuxilAccountTest {
 protected:
  // A child appended under `father` as the editor does, posted with `code`.
  void AppendChild(const std::string& father, const std::string& code) {
    At(father);
    std::string fixed;
    int slot = 0, protect = 0;
    aux_->AppendTreeRecord(false, fixed, slot, protect);
    aux_->FldWrString(A::CODE, code);
    aux_->SetActName("child " + code);
    aux_->FldWrString(A::SMARTNAME, "child " + code);
    aux_->Post();
  }
};

TEST_P(AuxilAccountTreeTest, ANewChildTakesItsFathersOptionsAndFollowsHim) {
  Put("P", {}, "father", [](A& t) {
    t.FldWrAmount(A::INVDISCOUNT, Amt(5));
    t.SetTermsKind(ptNdays);
    t.FldWrInteger(A::PTERMWAIT, 30);
    t.FldWrString(A::DEFAULTSALESMAN, "S1");
    t.FldWrString(A::PRICELIST, "PL");
    t.FldWrString(A::MINISTRYOFFINANCENBR, "TAX-1");
    t.FldWrMemo(A::ADDRESSMEMO, "1 Main St");
    t.FldWrString(A::ZONE, "PZ");
    t.FldWrBoolean(A::HASCREDIT, true);
    t.FldWrAmount(A::CREDITMAX, Amt(1000));
    t.FldWrBoolean(A::PRICELISTPERCATG_SAMEAS, false);
    t.SetNameFrmtToPrint(nfpSmartName);
  });
  Put("Q", {}, "next", [](A& t) {
    t.FldWrString(A::ZONE, "QZ");
    t.FldWrString(A::CATEGORY, "QC");
    t.FldWrString(A::CHARTACT, "401");
  });
  AppendChild("P", "P.1");
  TTblAuxilAct& child = At("P.1");
  const struct {
    int field;
    std::string expected;
  } cases[] = {
      {A::TREEFATHER, "P"},
      {A::PTERMWAIT, "30"},
      {A::DEFAULTSALESMAN, "S1"},
      {A::PRICELIST, "PL"},
      {A::MINISTRYOFFINANCENBR, "TAX-1"},
      {A::ADDRESSMEMO, "1 Main St"},
      {A::NAME_FRMT_TOPRINT, "S"},
      // The first terminal account after the father gives these.
      {A::ZONE, "QZ"},
      {A::CATEGORY, "QC"},
      {A::CHARTACT, "401"},
      // The credit ceiling is the account's own.
      {A::HASCREDIT, "F"},
      {A::PRICELISTPERCATG_SAMEAS, "F"},
  };
  auto text = [&](int field) {
    switch (child.FieldPropsPtr(field).Kind) {
      case db::pdkBoolean: return std::string(child.FldRdBoolean(field) ? "T" : "F");
      case db::pdkInt16: return std::to_string(child.FldRdInteger(field));
      case db::pdkOptionTag: return std::string(1, child.FieldPropsPtr(field).OptionChars[child.FldRdOptionTag(field)]);
      case db::pdkMemo: return child.FldRdMemo(field);
      default: return child.FldRdString(field);
    }
  };
  for (const auto& c : cases) EXPECT_EQ(text(c.field), c.expected) << child.FieldPropsPtr(c.field).Name;
  EXPECT_EQ(child.FldRdAmount(A::INVDISCOUNT), Amt(5));
  EXPECT_TRUE(child.FldRdAmount(A::CREDITMAX).isZero());
  for (int flag : std::initializer_list<int>{A::ADDRESS_SAMEAS, A::MINOFFINANCENBR_SAMEAS, A::PTERMKIND_SAMEAS, A::INVDISCOUNT_SAMEAS,
                   A::SALESMAN_SAMEAS, A::PRICELIST_SAMEAS, A::BALANCECOMPUTE_SAMEAS, A::ITMIMGDLV_SAMEAS,
                   A::QUOTVALIDITYKIND_SAMEAS, A::DCHUSDOK, A::DCHLBPOK, A::STMPRVZERO_SAMEAS})
    EXPECT_TRUE(child.FldRdBoolean(flag)) << child.FieldPropsPtr(flag).Name;
  // A second child: the first terminal after the father is now the first child.
  At("Q").FldWrString(A::ZONE, "QZ2");
  aux_->Post();
  At("P.1").FldWrString(A::ZONE, "P1Z");
  aux_->Post();
  AppendChild("P", "P.2");
  EXPECT_EQ(At("P.2").FldRdString(A::ZONE), "P1Z");
}

TEST_P(AuxilAccountTreeTest, ANewRootStartsWithTheStandardPriceList) {
  Put("P");
  At("P");
  std::string fixed;
  int slot = 0, protect = 0;
  aux_->AppendTreeRecord(true, fixed, slot, protect);
  aux_->FldWrString(A::CODE, "R");
  EXPECT_EQ(aux_->FldRdString(A::PRICELIST), "STANDARD");
  EXPECT_EQ(aux_->GetInvItemCode(), icOurCode);
  aux_->Cancel();
}

TEST_P(AuxilAccountTreeTest, AFatherLeftWithoutChildrenTakesItsLastChildsPlaces) {
  Put("P", {}, "father", [](A& t) { t.FldWrString(A::ZONE, "PZ"); });
  Put("P.1", "P", "child", [](A& t) {
    t.FldWrString(A::ZONE, "CZ");
    t.FldWrString(A::CATEGORY, "CC");
    t.FldWrString(A::CHARTACT, "411");
  });
  ASSERT_TRUE(At("P").GetTreeHasChild());
  At("P.1").Delete();
  TTblAuxilAct& father = At("P");
  EXPECT_FALSE(father.GetTreeHasChild());
  EXPECT_EQ(father.FldRdString(A::ZONE), "CZ");
  EXPECT_EQ(father.FldRdString(A::CATEGORY), "CC");
  EXPECT_EQ(father.FldRdString(A::CHARTACT), "411");
}

KELM_INSTANTIATE_ENGINE_TESTS(AuxilAccountTreeTest);

}  // namespace
}  // namespace kelm::test

// Auxiliary categories on both engines: the standard category of every
// company and what may not happen to it, the settings a sub-category takes
// from its father and a father takes back, the branch export flags, the
// terms in words, auto-copy, the company's leading-character flag and the
// certification of categories.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "accounting/auxiliary/aux_fixture.h"
#include "data/export_needed_flags.h"
#include "foundation/errors.h"

namespace kelm::test {
namespace {

using AuxCategoryTest = AuxiliaryTest;

std::string Finding(TCertifyStatus status, const std::string& message) {
  return std::to_string(status) + "|" + message;
}

TEST_P(AuxCategoryTest, EveryCompanyHasTheStandardCategory) {
  // Made with the table of a new company.
  auto& standard = Category("STANDARD");
  EXPECT_EQ(standard.FldRdString(TTblAuxCategory::NAME), "Standard auxiliary category");
  EXPECT_TRUE(standard.FldRdBoolean(TTblAuxCategory::COPYSALESMANTOTARGET));
  EXPECT_EQ(standard.GetVATApplication(), vaSubjectToVat);
  EXPECT_EQ(standard.FldRdString(TTblAuxCategory::LEADINGCHR), "0");
  EXPECT_FALSE(standard.FldRdBoolean(TTblAuxCategory::HASAUTOCOPY));
  EXPECT_EQ(standard.GetIsExportedToBranch(), std::string(36, 'T'));

  // Lost outside the program: back at the next login, with its defaults.
  Sql("delete from " + TableName(TTblAuxCategory::StaticClass()));
  categories_->Close();
  ASSERT_FALSE(HasCategory("STANDARD"));
  sys().FindRegister(TTblAuxCategory::StaticClass(), co1_.get()).SessionInitAfterLogin(true);
  ASSERT_TRUE(HasCategory("STANDARD"));
  EXPECT_TRUE(categories_->FldRdBoolean(TTblAuxCategory::COPYSALESMANTOTARGET));
  EXPECT_EQ(OptionTagChar(categories_->GetVATApplication()), 'V');
}

TEST_P(AuxCategoryTest, TheStandardCategoryIsNeitherDeletedNorRenamedNorAFather) {
  PutCategory("CLI");
  struct Case {
    std::string code;
    bool mayGo;
    std::string deleteReason;
    std::string renameReason;
  };
  const std::vector<Case> cases{
      {"STANDARD", false, "you cannot delete the standard auxiliary category",
       "you cannot change the code of the standard auxiliary category"},
      {"CLI", true, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    TDeleteParams params;
    EXPECT_EQ(Category(c.code).CheckMayDelete(params), c.mayGo);
    EXPECT_EQ(params.WhyMayNot, c.deleteReason);
    std::string reason;
    EXPECT_EQ(Category(c.code).MayHaveSubItems(reason), c.mayGo);
    if (c.mayGo) continue;
    EXPECT_EQ(reason, "");  // the refusal of a sub-category says nothing
    const auto renamed = Category(c.code).ChangePrimaryCodeValue("OTHER", true);
    EXPECT_FALSE(renamed.Changed);
    EXPECT_EQ(renamed.Warning, c.renameReason);
    TDeleteParams whyNot;
    EXPECT_FALSE(Category(c.code).DeleteRecordAndCleanupRelations(&whyNot));
    EXPECT_EQ(whyNot.WhyMayNot, c.deleteReason);
    EXPECT_TRUE(HasCategory(c.code));
  }
  // Any other category goes, or changes its code.
  EXPECT_TRUE(Category("CLI").ChangePrimaryCodeValue("CLIENTS", true).Changed);
  EXPECT_TRUE(Category("CLIENTS").DeleteRecordAndCleanupRelations());
  EXPECT_FALSE(HasCategory("CLIENTS"));
}

TEST_P(AuxCategoryTest, ACategoryAnAuxiliaryIsFiledUnderStays) {
  PutCategory("CLI");
  PutCategory("SUP");
  PutAuxiliary("C001", {}, "CLI");
  TDeleteParams whyNot;
  EXPECT_FALSE(Category("CLI").DeleteRecordAndCleanupRelations(&whyNot));
  EXPECT_FALSE(whyNot.WhyMayNot.empty());
  EXPECT_TRUE(HasCategory("CLI"));
  EXPECT_TRUE(Category("SUP").DeleteRecordAndCleanupRelations());
  EXPECT_FALSE(HasCategory("SUP"));
}

TEST_P(AuxCategoryTest, ACategoryWithoutGroupingAccountTakesThatOfItsFirstAuxiliary) {
  PutChart("401");
  PutChart("411");
  PutCategory("CLI");
  PutCategory("GRP");
  PutCategory("GRP.1", "GRP");
  // The findings about the grouping account.
  auto chartFindings = [&](const std::string& code) {
    std::vector<std::string> found;
    for (const std::string& f : Certify(Category(code)))
      if (f.find("chartact") != std::string::npos || f.find("CHARTACT") != std::string::npos) found.push_back(f);
    return found;
  };
  const std::string empty = Finding(csCritical, "CHARTACT is empty (must relate to ChartAct.CODE)");
  EXPECT_EQ(chartFindings("CLI"), (std::vector<std::string>{empty, Finding(csWarning, "no chartact defined")}));
  // A father is passed over; terminal auxiliaries are taken in code order.
  PutAuxiliary("C", {}, "CLI", "401");
  PutAuxiliary("C.2", "C", "CLI", "411");
  PutAuxiliary("C.3", "C", "CLI", "401");
  categories_->Close();
  EXPECT_EQ(chartFindings("CLI"),
            (std::vector<std::string>{
                empty,
                Finding(csCorrected, "no chartact defined (set to 411, chartact of C.2, first auxil. using this category)")}));
  EXPECT_EQ(Category("CLI").FldRdString(TTblAuxCategory::CHARTACT), "411");
  EXPECT_TRUE(chartFindings("CLI").empty());
  EXPECT_TRUE(chartFindings("GRP").empty());
}

TEST_P(AuxCategoryTest, ASubCategoryCopiesItsFathersSettingsButNotItsOwnMarks) {
  PutCategory("CLI");
  Change("CLI", [](TTblAuxCategory& c) {
    c.SetTermsKind(ptNdays);
    c.FldWrInteger(TTblAuxCategory::PTERMWAIT, 30);
    c.FldWrBoolean(TTblAuxCategory::HASCREDIT, true);
    c.FldWrAmount(TTblAuxCategory::CREDITMAX, AuxAmt(1000));
    c.FldWrString(TTblAuxCategory::CREDITCUR, "EUR");
    c.SetVATApplication(vaExemptNotPrinted);
    c.FldWrString(TTblAuxCategory::NICKNAME, "clients");
    c.SetPchTermsKind(ptNmths);
    c.FldWrInteger(TTblAuxCategory::PCHPTERMWAIT, 2);
    c.SetDoQuotValidityWeek(dwFriday);
    // Marks of the father alone.
    c.FldWrString(TTblAuxCategory::LEADINGCHR, "A");
    c.FldWrBoolean(TTblAuxCategory::PRINTALLOCATED, true);
    c.FldWrBoolean(TTblAuxCategory::ISLATEPAYMGRACEPERIOD, true);
    c.FldWrInteger(TTblAuxCategory::LATEPAYMGRACEPERIOD, 15);
    c.FldWrBoolean(TTblAuxCategory::WARNPARTIALCASHING, true);
    c.SetIsExporedToBranch("ooo");
  });
  PutCategory("CLI.1", "CLI");
  auto& child = Category("CLI.1");
  EXPECT_EQ(child.GetTermsKind(), ptNdays);
  EXPECT_EQ(child.FldRdInteger(TTblAuxCategory::PTERMWAIT), 30);
  EXPECT_TRUE(child.FldRdBoolean(TTblAuxCategory::HASCREDIT));
  EXPECT_EQ(child.FldRdAmount(TTblAuxCategory::CREDITMAX), AuxAmt(1000));
  EXPECT_EQ(child.FldRdString(TTblAuxCategory::CREDITCUR), "EUR");
  EXPECT_EQ(child.GetVATApplication(), vaExemptNotPrinted);
  EXPECT_EQ(child.FldRdString(TTblAuxCategory::NICKNAME), "clients");
  EXPECT_EQ(child.GetPchTermsKind(), ptNmths);
  EXPECT_EQ(child.FldRdInteger(TTblAuxCategory::PCHPTERMWAIT), 2);
  EXPECT_EQ(child.GetDoQuotValidityWeek(), dwFriday);
  EXPECT_EQ(child.FldRdString(TTblAuxCategory::LEADINGCHR), "0");
  EXPECT_FALSE(child.FldRdBoolean(TTblAuxCategory::PRINTALLOCATED));
  EXPECT_FALSE(child.FldRdBoolean(TTblAuxCategory::ISLATEPAYMGRACEPERIOD));
  EXPECT_FALSE(child.FldRdBoolean(TTblAuxCategory::WARNPARTIALCASHING));
  EXPECT_EQ(child.GetIsExportedToBranch(), std::string(36, 'T'));
  EXPECT_EQ(Category("CLI").FldRdString(TTblAuxCategory::NAME), "category CLI");
}

TEST_P(AuxCategoryTest, AFatherLeftWithoutChildrenTakesBackItsLastChildsSettings) {
  PutCategory("SUP");
  PutCategory("SUP.1", "SUP");
  Change("SUP.1", [](TTblAuxCategory& c) {
    c.SetTermsKind(ptNdaysNdom);
    c.FldWrInteger(TTblAuxCategory::PTERMWAIT, 45);
    c.FldWrString(TTblAuxCategory::NICKNAME, "suppliers");
    c.FldWrBoolean(TTblAuxCategory::HASAUTOCOPY, true);
    c.FldWrString(TTblAuxCategory::TARGETCOMPANY, "CO2");
    c.FldWrString(TTblAuxCategory::LEADINGCHR, "B");
  });
  Category("SUP.1").Delete();
  auto& father = Category("SUP");
  EXPECT_FALSE(father.GetTreeHasChild());
  EXPECT_EQ(father.GetTermsKind(), ptNdaysNdom);
  EXPECT_EQ(father.FldRdInteger(TTblAuxCategory::PTERMWAIT), 45);
  EXPECT_EQ(father.FldRdString(TTblAuxCategory::NICKNAME), "suppliers");
  EXPECT_TRUE(father.FldRdBoolean(TTblAuxCategory::HASAUTOCOPY));
  EXPECT_EQ(father.FldRdString(TTblAuxCategory::TARGETCOMPANY), "CO2");
  EXPECT_EQ(father.FldRdString(TTblAuxCategory::LEADINGCHR), "0");
}

// What a field added to existing categories receives, and what a resize keeps.
TEST_P(AuxCategoryTest, FieldsAddedToExistingCategoriesTakeTheirInitialValues) {
  using C = TTblAuxCategory;
  PutCategory("CLI");
  // A stored field as text: Booleans "T"/"F", option tags their character.
  auto text = [](C& t, int field) -> std::string {
    switch (t.FieldPropsPtr(field).Kind) {
      case db::pdkBoolean: return t.FldRdBoolean(field) ? "T" : "F";
      case db::pdkInt16: return std::to_string(t.FldRdInteger(field));
      case db::pdkOptionTag: return std::string(1, t.FieldPropsPtr(field).OptionChars[t.FldRdOptionTag(field)]);
      default: return t.FldRdString(field);
    }
  };
  const struct {
    std::function<void(C&)> before;
    int field;
    TpFieldValueScope scope;
    std::string expected;
  } cases[] = {
      {[](C& t) { t.FldWrBoolean(C::VATEXEMPT, true); }, C::VATAPPLICATION, fvsRestructFieldAdd, "E"},
      {[](C& t) { t.FldWrBoolean(C::VATEXEMPT, false), t.SetVATApplication(vaExemptNotPrinted); }, C::VATAPPLICATION,
       fvsRestructFieldAdd, "V"},
      {[](C& t) { t.FldWrBoolean(C::VATEXEMPT, true), t.SetVATApplication(vaExemptPrintedAsZero); }, C::VATAPPLICATION,
       fvsAppendRegular, "P"},
      {[](C& t) { t.FldWrString(C::LEADINGCHR, "A"); }, C::LEADINGCHR, fvsRestructFieldAdd, "0"},
      {[](C& t) { t.FldWrString(C::LEADINGCHR, "A"); }, C::LEADINGCHR, fvsAppendCertify, "0"},
      {[](C& t) { t.FldWrString(C::LEADINGCHR, "A"); }, C::LEADINGCHR, fvsRestructFieldResize, "A"},
      {[](C& t) { t.FldWrBoolean(C::COPYSALESMANTOTARGET, false); }, C::COPYSALESMANTOTARGET, fvsRestructFieldAdd, "T"},
      {[](C& t) { t.FldWrBoolean(C::COPYSALESMANTOTARGET, false); }, C::COPYSALESMANTOTARGET, fvsRestructFieldResize,
       "F"},
      {[](C& t) { t.SetTermsKind(ptNdays); }, C::PTERMKIND, fvsRestructFieldAdd, "X"},
      {[](C& t) { t.SetPchTermsKind(ptNdays); }, C::PCHPTERMKIND, fvsAppendRegular, "D"},
      {[](C& t) { t.SetQuotValidityKind(ptNmths); }, C::QUOTVALIDITYKIND, fvsRestructFieldAdd, "X"},
      {[](C& t) { t.FldWrInteger(C::PTERMWAIT, 5); }, C::PTERMWAIT, fvsRestructFieldAdd, "0"},
      {[](C& t) { t.FldWrInteger(C::QUOTVALIDITYWAIT, 5); }, C::QUOTVALIDITYWAIT, fvsRestructFieldAdd, "0"},
      {[](C& t) { t.SetDoWeek(dwFriday); }, C::PTERMDAYOFWEEK, fvsRestructFieldAdd, "1"},
      {[](C& t) { t.SetPchDoWeek(dwFriday); }, C::PCHPTERMDAYOFWEEK, fvsRestructFieldResize, "5"},
      {[](C& t) { t.FldWrInteger(C::PTERMSYNC, 9); }, C::PTERMSYNC, fvsRestructFieldAdd, "1"},
      {[](C& t) { t.FldWrInteger(C::QUOTVALIDITYSYNC, 9); }, C::QUOTVALIDITYSYNC, fvsRestructFieldAdd, "0"},
      {[](C& t) { t.FldWrInteger(C::PCHPTERMSYNC, 9); }, C::PCHPTERMSYNC, fvsRestructFieldAdd, "0"},
  };
  for (const auto& c : cases) {
    C& t = Category("CLI");
    c.before(t);
    t.FieldPropsPtr(c.field).ValueProc(t, c.field, c.scope);
    EXPECT_EQ(text(t, c.field), c.expected) << t.FieldPropsPtr(c.field).Name << " scope " << c.scope;
    t.Cancel();
  }
}

TEST_P(AuxCategoryTest, BranchFlagsHoldOneCharacterPerBranchRank) {
  auto branches = TpCustomTable::CreateCompany<TTblBranch>(sys(), *co1_);
  for (const char* code : {"00", "01", "02"}) {
    branches->Insert();
    branches->FldWrString(TTblBranch::CODE, code);
    branches->FldWrString(TTblBranch::NAME, std::string("branch ") + code);
    branches->Post();
  }
  ASSERT_EQ(TTblBranch::RankOfBranch("02", *co1_), 3);
  PutCategory("CLI");
  Change("CLI", [](TTblAuxCategory& c) { c.SetIsExportedToBranchFlag("02", 1); });
  auto& cli = Category("CLI");
  EXPECT_EQ(cli.GetIsExportedToBranch(), "TTo" + std::string(33, 'T'));
  struct Case {
    std::string branch;
    int flag;
  };
  for (const Case& c : std::vector<Case>{{"00", 0}, {"01", 0}, {"02", 1}, {"ZZ", 0}, {"", 0}})
    EXPECT_EQ(cli.GetIsExportedToBranchFlag(c.branch), c.flag) << c.branch;
  // A branch that is not there changes nothing.
  Change("CLI", [](TTblAuxCategory& c) { c.SetIsExportedToBranchFlag("ZZ", 1); });
  EXPECT_EQ(Category("CLI").GetIsExportedToBranch(), "TTo" + std::string(33, 'T'));
  // A short or damaged stored string reads as 36 characters.
  Sql("update " + TableName(TTblAuxCategory::StaticClass()) + " set isexportedtobranch = ? where code = ?",
      {std::string("oTxToooooo"), std::string("CLI")});
  categories_->Close();
  EXPECT_EQ(Category("CLI").GetIsExportedToBranch(), "oTxToooooo" + std::string(26, 'T'));
  EXPECT_EQ(Category("CLI").GetIsExportedToBranchFlag("02"), 1);  // "x" is not exported
  struct Char {
    char flag;
    int option;
  };
  for (const Char& c : std::vector<Char>{{'T', 0}, {'o', 1}, {'x', 1}, {' ', 1}})
    EXPECT_EQ(TTblAuxCategory::ExportFlagCharToOptionTag(c.flag), c.option) << c.flag;
  EXPECT_EQ(TTblAuxCategory::IsExportedToBranchTemplate(1), std::string(36, 'o'));
}

TEST_P(AuxCategoryTest, TermsReadAsWords) {
  PutCategory("CLI");
  struct Case {
    TPaymentTermsKind kind;
    int x, y;
    TDayOfWeek day;
    std::string sales, purchase;
  };
  const std::vector<Case> cases{
      {ptNDaysNmth, 3, 15, dwMonday, "15 of March", "15 of 3"},
      {ptNDaysNmth, 13, 1, dwMonday, "1 of 13", "1 of 13"},
      {ptImmediate, 0, 1, dwMonday, "due immediately, upon issuing", "due immediately, upon issuing"},
      {ptNdays, 30, 1, dwMonday, "after 30 days of issuing", "after 30 days of issuing"},
      {ptNmthsNdom, 2, 10, dwMonday, "10th of month, after 2 months of issuing",
       "10th of month, after 2 months of issuing"},
      {ptNdaysNdow, 10, 1, dwFriday, "first Friday, after 10 days of issuing", "first Friday, after 10 days of issuing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sales);
    Change("CLI", [&](TTblAuxCategory& t) {
      t.SetTermsKind(c.kind), t.SetPchTermsKind(c.kind), t.SetQuotValidityKind(c.kind);
      for (int field : {TTblAuxCategory::PTERMWAIT, TTblAuxCategory::PCHPTERMWAIT, TTblAuxCategory::QUOTVALIDITYWAIT})
        t.FldWrInteger(field, c.x);
      for (int field : {TTblAuxCategory::PTERMSYNC, TTblAuxCategory::PCHPTERMSYNC, TTblAuxCategory::QUOTVALIDITYSYNC})
        t.FldWrInteger(field, c.y);
      t.SetDoWeek(c.day), t.SetPchDoWeek(c.day), t.SetDoQuotValidityWeek(c.day);
    });
    auto& cli = Category("CLI");
    EXPECT_EQ(cli.GetInvPayTerms(), (TInvoicePaymentTerms{c.kind, c.x, c.y, c.day}));
    EXPECT_EQ(cli.GetSalesPaymentTermAsText(), c.sales);
    EXPECT_EQ(cli.GetPurchasePaymentTermAsText(), c.purchase);
    EXPECT_EQ(cli.GetQuotValidityAsText(), c.purchase);
  }
  // A category that is not stored has no terms.
  categories_->Insert();
  categories_->FldWrString(TTblAuxCategory::CODE, "GHOST");
  EXPECT_EQ(categories_->GetPchPayTerms(), TInvoicePaymentTerms{});
  categories_->Cancel();
}

TEST_P(AuxCategoryTest, AutoCopySettingsAreWrittenAndAsked) {
  PutCategory("CLI");
  EXPECT_FALSE(categories_->AnyAuxCatgTypeHasAutocopy());
  categories_->AdjustAutocopySettings("CLI", true, "CO2", true, false, false, true);
  auto& cli = Category("CLI");
  EXPECT_TRUE(cli.FldRdBoolean(TTblAuxCategory::HASAUTOCOPY));
  EXPECT_EQ(cli.FldRdString(TTblAuxCategory::TARGETCOMPANY), "CO2");
  EXPECT_TRUE(cli.FldRdBoolean(TTblAuxCategory::SALESPRICEFROMTARGET));
  EXPECT_FALSE(cli.FldRdBoolean(TTblAuxCategory::PURCHASEPRICEFROMTARGET));
  EXPECT_FALSE(cli.FldRdBoolean(TTblAuxCategory::COPYSALESMANTOTARGET));
  EXPECT_TRUE(cli.FldRdBoolean(TTblAuxCategory::SALESMANINFOFROMTARGET));
  EXPECT_TRUE(categories_->AnyAuxCatgTypeHasAutocopy());
  // The other company's categories copy nothing.
  auto other = TpCustomTable::CreateCompany<TTblAuxCategory>(sys(), *co2_);
  EXPECT_FALSE(other->AnyAuxCatgTypeHasAutocopy());
  try {
    categories_->AdjustAutocopySettings("NOPE", true, "CO2", false, false, false, false);
    FAIL() << "a missing category was accepted";
  } catch (const TpExceptionRuntime& e) {
    EXPECT_STREQ(e.what(), "AdjustAutocopySettings: category NOPE not found");
  }
}

TEST_P(AuxCategoryTest, AFatherCertificationCreatesIsNamedAsAutoCreated) {
  PutCategory("Z.1");  // as an import would leave it, without its father
  Certify(Category("Z.1"));
  ASSERT_TRUE(HasCategory("Z"));
  EXPECT_EQ(Category("Z").FldRdString(TTblAuxCategory::NAME), "< auto-created by KELM >");
  EXPECT_TRUE(Category("Z").GetTreeHasChild());
}

TEST_P(AuxCategoryTest, AnOrderByCodeKeepsBothEnds) {
  for (const char* code : {"A", "B", "C", "D"}) PutCategory(code);
  PutCategory("B.1", "B");
  struct Case {
    std::string from, to;
    std::vector<std::string> codes;
  };
  for (const Case& c : std::vector<Case>{{"B", "C", {"B", "B.1", "C"}},
                                         {"C", "C", {"C"}},
                                         {"A", "STANDARD", {"A", "B", "B.1", "C", "D", "STANDARD"}},
                                         {"E", "R", {}}}) {
    categories_->SetOrderByCode(c.from, c.to);
    std::vector<std::string> codes;
    for (categories_->First(); !categories_->Eof(); categories_->Next())
      codes.push_back(categories_->FldRdString(TTblAuxCategory::CODE));
    EXPECT_EQ(codes, c.codes) << c.from << ".." << c.to;
  }
}

TEST_P(AuxCategoryTest, ALeadingCharacterOtherThanZeroMarksTheCompanyForGood) {
  PutCategory("CLI");
  EXPECT_FALSE(co1_->HasMultipleLeadingChr);
  Change("CLI", [](TTblAuxCategory& c) { c.FldWrString(TTblAuxCategory::LEADINGCHR, "A"); });
  EXPECT_TRUE(co1_->HasMultipleLeadingChr);
  Change("CLI", [](TTblAuxCategory& c) { c.FldWrString(TTblAuxCategory::LEADINGCHR, "0"); });
  EXPECT_TRUE(co1_->HasMultipleLeadingChr);
  EXPECT_FALSE(co2_->HasMultipleLeadingChr);
  // Found by the login check in what is stored.
  Sql("update " + TableName(TTblAuxCategory::StaticClass()) + " set leadingchr = ? where code = ?",
      {std::string("B"), std::string("CLI")});
  co1_->HasMultipleLeadingChr = false;
  TTblAuxCategory::CheckIfMulipleLeadingChrAreApplied(sys(), *co1_);
  EXPECT_TRUE(co1_->HasMultipleLeadingChr);
}

TEST_P(AuxCategoryTest, ImportedCategoriesKeepTheirOwnBranchFlags) {
  co1_->SetInTheScopeofDataImport(true);
  categories_->Insert();
  EXPECT_EQ(categories_->FldRdString(TTblAuxCategory::ISEXPORTEDTOBRANCH), "");
  categories_->Cancel();
  co1_->SetInTheScopeofDataImport(false);
  categories_->Insert();
  EXPECT_EQ(categories_->FldRdString(TTblAuxCategory::ISEXPORTEDTOBRANCH), std::string(36, 'T'));
  EXPECT_EQ(categories_->FldRdString(TTblAuxCategory::LEADINGCHR), "0");
  EXPECT_TRUE(categories_->FldRdBoolean(TTblAuxCategory::COPYSALESMANTOTARGET));
  categories_->Cancel();
}

TEST_P(AuxCategoryTest, CertificationRepairsAndReportsCategories) {
  struct Case {
    std::string name;
    std::string leading, nickname, target;
    bool autoCopy;
    bool companyHasAutoCopy;
    std::vector<std::string> findings;
    std::string leadingAfter, nicknameAfter, targetAfter;
    bool autoCopyAfter;
  };
  const std::string off = "(autocopy is now set to False)";
  const std::vector<Case> cases{
      {"sound", "0", "clients", "", false, true, {}, "0", "clients", "", false},
      {"no leading character, no nickname", "", "", "", false, true,
       {Finding(csError, "field [NICKNAME] must not be left blank"),
        Finding(csCorrected, "no leading character defined, default value was set"),
        Finding(csCorrected, "no nickname defined, nickname set as category code")},
       "0", "CLI", "", false},
      {"auto-copy without target", "0", "clients", "", true, true,
       {Finding(csCorrected, "no target company specified for autocopy " + off)}, "0", "clients", "", false},
      {"auto-copy into an existing company", "0", "clients", "co2", true, true, {}, "0", "clients", "co2", true},
      {"auto-copy into an unknown company", "0", "clients", "NONE", true, true,
       {Finding(csError, "target company [NONE] specified for autocopy does not exist")}, "0", "clients", "NONE", true},
      {"auto-copy without the option", "0", "clients", "CO2", true, false,
       {Finding(csWarning, "Company does not have Autocopy option and yet a target company [CO2] is specified")}, "0",
       "clients", "CO2", true},
      {"auto-copy into itself", "0", "clients", "CO1", true, true,
       {Finding(csCorrected, "target company for autocopy is the same as source company " + off)}, "0", "clients", "",
       false},
  };
  PutChart("411");
  PutCategory("CLI");
  Change("CLI", [](TTblAuxCategory& t) { t.FldWrString(TTblAuxCategory::CHARTACT, "411"); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TpCompanyRecord record = co1_->CompanyRecord();
    co1_->SetCompanyRecord(record, c.companyHasAutoCopy ? TUserOptionSet{HasAutoCopy} : TUserOptionSet{});
    ASSERT_EQ(co1_->HasOption(HasAutoCopy), c.companyHasAutoCopy);
    Sql("update " + TableName(TTblAuxCategory::StaticClass()) +
            " set leadingchr = ?, nickname = ?, targetcompany = ?, hasautocopy = ? where code = ?",
        {c.leading, c.nickname, c.target, int64_t{c.autoCopy}, std::string("CLI")});
    categories_->Close();
    EXPECT_EQ(Certify(Category("CLI")), c.findings);
    categories_->Close();
    auto& cli = Category("CLI");
    EXPECT_EQ(cli.FldRdString(TTblAuxCategory::LEADINGCHR), c.leadingAfter);
    EXPECT_EQ(cli.FldRdString(TTblAuxCategory::NICKNAME), c.nicknameAfter);
    EXPECT_EQ(cli.FldRdString(TTblAuxCategory::TARGETCOMPANY), c.targetAfter);
    EXPECT_EQ(cli.FldRdBoolean(TTblAuxCategory::HASAUTOCOPY), c.autoCopyAfter);
  }
}

}  // namespace

KELM_INSTANTIATE_ENGINE_TESTS(AuxCategoryTest);

}  // namespace kelm::test

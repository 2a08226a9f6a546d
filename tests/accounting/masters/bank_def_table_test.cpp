// The banks and their branches on both engines: what a new branch takes of
// its bank, the Algerian format offered only in Algeria, the labels that
// certification fills and brings up to date, the refusal of branches under
// a used bank, the cheque-account questions and the mobile export.
#include <gtest/gtest.h>

#include <algorithm>

#include "accounting/masters/bank_fixture.h"
#include "app/core/access_rights_context.h"

namespace kelm::test {
namespace {

class BankDefTableTest : public BankTest {};

TEST_P(BankDefTableTest, ANewBankStartsWithTheDefaultLabelsAndNoChequeAccount) {
  PutBank("BYB");
  TTblBankDef& bank = Bank("BYB");
  EXPECT_EQ(bank.GetBankExportFormat(), befNone);
  EXPECT_EQ(bank.FldRdString(TTblBankDef::CHQRECEIVEDLABEL), "Chq <BANKFROM> #<CHQNBR> received from <MAINCODE>");
  EXPECT_EQ(bank.FldRdString(TTblBankDef::CHQENDORSEDLABEL), "Chq <BANKFROM> #<CHQNBR> endorsed to <MAINCODE>");
  EXPECT_EQ(bank.FldRdString(TTblBankDef::CHQDESTROYLABEL), "Chq <BANKFROM> #<CHQNBR> destroyed");
  EXPECT_EQ(bank.FldRdString(TTblBankDef::CHEQUEACCT), "");
}

TEST_P(BankDefTableTest, ANewBranchCopiesItsBankButNotTheHeaderAndDetailFields) {
  PutChart("5121");
  PutBank("BYB");
  banks_->Edit();
  banks_->SetBankExportFormat(befSAU);
  banks_->FldWrString(TTblBankDef::CHEQUEACCT, "5121");
  banks_->FldWrString(TTblBankDef::CHQRECEIVEDLABEL, "received <CHQNBR>");
  banks_->FldWrString(TTblBankDef::AGENCYCODE, "012");
  banks_->FldWrString(TTblBankDef::PUBLICBANKCODE, "BB01");
  banks_->FldWrString(TTblBankDef::SWIFTCODE, "BYBALBBX");
  banks_->FldWrString(TTblBankDef::BANKCODE, "K1");
  banks_->FldWrString(TTblBankDef::AGREEMENTNBR, "A77");
  banks_->FldWrMemo(TTblBankDef::LABEL, "salaries");
  banks_->FldWrString(TTblBankDef::PAYMENTREF, "REF1");
  banks_->FldWrMemo(TTblBankDef::DETAILPAY, "detail");
  banks_->Post();
  AppendChild(*banks_, "BYB", "BYB.1");
  banks_->Post();
  TTblBankDef& branch = Bank("BYB.1");
  EXPECT_EQ(branch.GetBankExportFormat(), befSAU);
  EXPECT_EQ(branch.FldRdString(TTblBankDef::CHEQUEACCT), "5121");
  EXPECT_EQ(branch.FldRdString(TTblBankDef::CHQRECEIVEDLABEL), "received <CHQNBR>");
  EXPECT_EQ(branch.FldRdString(TTblBankDef::AGENCYCODE), "012");
  EXPECT_EQ(branch.FldRdString(TTblBankDef::PUBLICBANKCODE), "BB01");
  EXPECT_EQ(branch.FldRdString(TTblBankDef::SWIFTCODE), "BYBALBBX");
  for (int field : {TTblBankDef::BANKCODE, TTblBankDef::AGREEMENTNBR, TTblBankDef::PAYMENTREF})
    EXPECT_EQ(branch.FldRdString(field), "") << field;
  EXPECT_EQ(branch.FldRdMemo(TTblBankDef::LABEL), "");
  EXPECT_EQ(branch.FldRdMemo(TTblBankDef::DETAILPAY), "");
}

TEST_P(BankDefTableTest, TheAlgerianFormatIsOfferedOnlyInAlgeria) {
  const TpFieldProps& props = banks_->FieldPropsPtr(TTblBankDef::BANKEXPORTFORMAT);
  ASSERT_TRUE(props.OptionEnabledFn);
  for (const auto& [region, offered] :
       {std::pair{usrRegionAlgeria, true}, std::pair{usrRegionLebanon, false}, std::pair{usrRegionAny, false}}) {
    TAccessRightsValues values;
    values.fiscalRegion = region;
    RightsContextGuard guard(values);
    std::vector<bool> enabled(16, true);
    props.OptionEnabledFn(*banks_, enabled);
    EXPECT_EQ(enabled[befCCP], offered) << region;
    EXPECT_EQ(std::count(enabled.begin(), enabled.end(), false), offered ? 0 : 1) << region;
  }
}

TEST_P(BankDefTableTest, CertificationFillsEmptyLabelsAndRenamesThePayerTags) {
  PutBank("BYB");
  banks_->Edit();
  banks_->FldWrString(TTblBankDef::CHQRECEIVEDLABEL, "Chq #<CHQNBR> from <PAYORNAME>");
  banks_->FldWrString(TTblBankDef::CHQENDORSEDLABEL, "<MAINNAME> endorsed <MAINNAME>");
  banks_->FldWrString(TTblBankDef::CHQDESTROYLABEL, "");
  banks_->Post();
  const std::vector<std::string> findings = Certify(Bank("BYB"));
  EXPECT_TRUE(lastCertifyResult_);
  EXPECT_EQ(findings, (std::vector<std::string>{std::to_string(csCorrected) +
                                                "|cheque destroyed accounting label is empty, was set as default"}));
  TTblBankDef& bank = Bank("BYB");
  EXPECT_EQ(bank.FldRdString(TTblBankDef::CHQRECEIVEDLABEL), "Chq #<CHQNBR> from <PAYERNAME>");
  EXPECT_EQ(bank.FldRdString(TTblBankDef::CHQENDORSEDLABEL), "<PAYERNAME> endorsed <PAYERNAME>");
  EXPECT_EQ(bank.FldRdString(TTblBankDef::CHQDESTROYLABEL), "Chq <BANKFROM> #<CHQNBR> destroyed");
}

TEST_P(BankDefTableTest, ABankThatDocumentsUseTakesNoBranch) {
  PutBank("BYB");
  PutBank("AUD");
  PutBank("AUD.1");
  used_.banks = {"BYB", "AUD"};
  std::string reason;
  EXPECT_FALSE(Bank("BYB").MayHaveSubItems(reason));
  EXPECT_EQ(reason, "account already transacted");
  reason.clear();
  // A bank that already has branches is a grouping: the tree decides.
  EXPECT_TRUE(Bank("AUD").MayHaveSubItems(reason)) << reason;
  used_.banks.clear();
  EXPECT_TRUE(Bank("BYB").MayHaveSubItems(reason)) << reason;
}

TEST_P(BankDefTableTest, ChartAccountsUsedAsChequeAccountsAreFoundByCode) {
  PutChart("5121");
  PutChart("5122");
  PutAuxiliary("5122");
  PutBank("BYB");
  banks_->Edit();
  banks_->FldWrString(TTblBankDef::CHEQUEACCT, "5121");
  banks_->Post();
  PutBank("AUD");
  banks_->Edit();
  banks_->FldWrBoolean(TTblBankDef::ISAUXIL, true);
  banks_->FldWrString(TTblBankDef::CHEQUEACCT, "5122");
  banks_->Post();
  EXPECT_TRUE(TTblBankDef::IsChartUsedHere("5121", company_.get()));
  EXPECT_FALSE(TTblBankDef::IsChartUsedHere("5122", company_.get()));  // an auxiliary of that code
  EXPECT_FALSE(TTblBankDef::IsChartUsedHere("", company_.get()));
  banks_->SetOrderByChequeAccount("5122");
  banks_->First();
  ASSERT_TRUE(banks_->HasRecord());
  EXPECT_EQ(banks_->FldRdString(TTblBankDef::CODE), "AUD");
}

TEST_P(BankDefTableTest, TheTerminalBanksGoToTheMobileExportWhenTheModelAsksForThem) {
  PutBank("AUD", "Audi");
  PutBank("AUD.1", "Audi Hamra");
  PutBank("BYB", "Byblos");
  const struct {
    const char* what;
    std::optional<TMobileExportModel> model;
    const char* xml;
    std::vector<int64_t> told;
  } cases[] = {
      {"a model with banking accounts", TMobileExportModel{.ExportBankingAcc = true},
       "<BANKS><BANK><CODE>AUD.1</CODE><NAME>Audi Hamra</NAME></BANK>"
       "<BANK><CODE>BYB</CODE><NAME>Byblos</NAME></BANK></BANKS>",
       {1, 2, 3}},
      {"a model without them: the count once", TMobileExportModel{.ExportZonesRoutes = true}, "<BANKS/>", {3}},
  };
  for (const auto& c : cases) {
    models_.model = c.model;
    pugi::xml_document doc;
    std::vector<int64_t> told;
    EXPECT_TRUE(banks_->ExportMobileBackOfficeToExternalApps(
        doc.append_child("BANKS"), [&](int64_t n) { return told.push_back(n), false; }, false))
        << c.what;
    EXPECT_EQ(Xml(doc.first_child()), c.xml) << c.what;
    EXPECT_EQ(told, c.told) << c.what;
  }
  models_.model = TMobileExportModel{.ExportBankingAcc = true};
  pugi::xml_document doc;
  EXPECT_FALSE(banks_->ExportMobileBackOfficeToExternalApps(
      doc.append_child("BANKS"), [](int64_t n) { return n == 2; }, false));
}

KELM_INSTANTIATE_ENGINE_TESTS(BankDefTableTest);

}  // namespace
}  // namespace kelm::test

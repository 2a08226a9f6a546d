// The plain company settings: every key's default and round trip, defaults
// computed from the installation and from other settings, enumerated
// readings, settings kept per operator, the certification rules and the
// sealed e-mail password.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "app/core/company_settings_fixture.h"
#include "app/core/secret_store.h"
#include "foundation/application_services.h"
#include "foundation/cipher.h"
#include "foundation/codepage.h"
#include "foundation/errors.h"
#include "support/temp_dir.h"

namespace kelm::test {
namespace {

// The currency table and the cipher key of the installation.
class FakeAppServices final : public ApplicationServices {
 public:
  std::map<std::string, int, std::less<>> decimals;
  std::string cipherKey = "KelmKey09";
  std::optional<CurrencyInfo> FindCurrency(std::string_view code) const override {
    const auto it = decimals.find(code);
    if (it == decimals.end()) return std::nullopt;
    CurrencyInfo info;
    info.decimals = it->second;
    return info;
  }
  std::string CipherKey() const override { return cipherKey; }
  TInterfaceLanguage InterfaceLanguage() const override { return InterfaceLanguageEnglish; }
};

class CompanyPlainSettingsTest : public CompanySettingsTest {
 protected:
  void SetUp() override {
    InstallAppServices(&app_);
    CompanySettingsTest::SetUp();
    if (IsSkipped()) return;
    settings_->SetInstallation([this] { return installation_; });
  }
  void TearDown() override {
    CompanySettingsTest::TearDown();
    InstallAppServices(nullptr);
  }

  FakeAppServices app_;
  TCompanySettingsInstallation installation_;
};

TEST_P(CompanyPlainSettingsTest, EveryPlainKeyReadsItsDefaultAndKeepsWhatIsWritten) {
  const std::string memo = std::string(300, 'L') + " ليرة";
  int checked = 0;
  for (const TCompanySettingKey& key : CompanySettingKeys()) {
    if (key.Computed != nullptr || key.Secret || key.Identifier == "SEALDATECOMP") continue;
    SCOPED_TRACE(key.Identifier);
    EXPECT_EQ(settings_->ReadSetting(key.Identifier), key.Default);
    std::string written;
    switch (key.Kind) {
      case TSettingKind::String: written = "x é"; break;
      case TSettingKind::Memo: written = memo; break;
      case TSettingKind::Boolean: written = key.Default == "T" ? "False" : "True"; break;
      case TSettingKind::Integer: written = "-7"; break;
      case TSettingKind::Char: written = "Z"; break;
      case TSettingKind::Date: written = "2024-02-29"; break;
    }
    settings_->WriteSetting(key.Identifier, written);
    EXPECT_EQ(settings_->ReadSetting(key.Identifier), written);
    ++checked;
  }
  EXPECT_GT(checked, 150);
}

TEST_P(CompanyPlainSettingsTest, DefaultsFollowTheInstallationUntilAValueIsStored) {
  app_.decimals = {{"AED", 3}, {"KWX", 1}, {"USD", 2}};
  struct Case {
    TUserFiscalRegion region;
    const char* currency;
    int vatDecimals;
    bool vat10AndDefaultInterface;
    const char* location;
  };
  const Case cases[] = {
      {usrRegionLebanon, "LBP", 0, true, "Beirut"},   {usrRegionLebanon, "LL", 0, true, "Beirut"},
      {usrRegionEmirates, "AED", 2, false, "Dubai"},  {usrRegionAny, "KWX", 1, false, "<any location>"},
      {usrRegionJordan, "JOD", 2, false, "Amman"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currency);
    installation_.FiscalRegion = c.region;
    installation_.CurrencyLocal = c.currency;
    EXPECT_EQ(settings_->GetVatDecimalNbr(), c.vatDecimals);
    EXPECT_EQ(settings_->GetPrtVAT10(), c.vat10AndDefaultInterface);
    EXPECT_EQ(settings_->GetDefaultInterface(), c.vat10AndDefaultInterface);
    EXPECT_EQ(settings_->GetLocation(), c.location);
    EXPECT_EQ(settings_->ReadSetting("VAT-DECIMAL-NBR"), std::to_string(c.vatDecimals));
  }
  installation_.FiscalRegion = usrRegionLebanon;
  installation_.CurrencyLocal = "LBP";
  settings_->StoreVatDecimalNbr(3);
  settings_->StorePrtVAT10(false);
  settings_->StoreLocationInRegistry("Tripoli");
  EXPECT_EQ(settings_->GetVatDecimalNbr(), 3);
  EXPECT_FALSE(settings_->GetPrtVAT10());
  EXPECT_EQ(settings_->GetLocation(), "Tripoli");
}

TEST_P(CompanyPlainSettingsTest, DocumentFamiliesPrintReferencesAsTheCompanyDoes) {
  EXPECT_EQ(settings_->GetInvXactionPrintingOpt(), xpoBothLglNumOurRef);
  settings_->XactionPrintingOptStore(xpoOurRefOnly);
  EXPECT_EQ(settings_->ReadSetting("TRANSACTIONS.PRINTING.OPTION"), "O");
  EXPECT_EQ(settings_->GetInvXactionPrintingOpt(), xpoOurRefOnly);
  EXPECT_EQ(settings_->GetTransferXactionPrintingOpt(), xpoOurRefOnly);
  settings_->InvXactionPrintingOptStore(xpoLglNumberOnly);
  settings_->XactionPrintingOptStore(xpoOurRefLglNumberYourRef);
  EXPECT_EQ(settings_->GetInvXactionPrintingOpt(), xpoLglNumberOnly);
  EXPECT_EQ(settings_->GetProdXactionPrintingOpt(), xpoOurRefLglNumberYourRef);
  // A general choice stored by no known code reads as the first one, and so
  // do the families that follow it.
  Store("TRANSACTIONS.PRINTING.OPTION", "Q");
  EXPECT_EQ(settings_->GetGovXactionPrintingOpt(), xpoBothLglNumOurRef);
}

TEST_P(CompanyPlainSettingsTest, EnumeratedSettingsReadByTheirCodeCharacter) {
  EXPECT_EQ(settings_->GetPrtInvoiceTotalCValue(), pitNotPrinted);  // its default "F" is no code
  EXPECT_EQ(settings_->GetPrtPurchaseTotalCValue(), pptNotPrinted);
  EXPECT_EQ(settings_->GetPrtQuickInvCodeDesc(), pqiItemCode);
  EXPECT_EQ(settings_->GetVatRoundingMethod(), armRegularRound);
  EXPECT_EQ(settings_->GetItemsImportOnErrorDo(), iseRejectRecord);
  struct Case {
    const char* id;
    const char* stored;
    int value;
  };
  const Case cases[] = {
      {"TRANSACTION.PRINTING.SALESINV", "K", ppcTotWeight},
      {"TRANSACTION.PRINTING.SALESINV", "Z", ppcNone},
      {"ITEMS.IMPORT.ONERRORDO", "A", iseCreateRecordAsIs},
      {"ITEMS.IMPORT.ONERRORDO", "X", iseRejectRecord},
      {"AUXIL.IMPORT.ONERRORDO", "A", iseCreateRecordAsIs},
      {"INVOICE.TOTAL.PRINTING.OPTION", "U", pitBaseCurr},
      {"PUCRHASE.TOTAL.PRINTING.OPTION", "L", pptLocalCurr},
      {"TRANSFER-PRINT-ITEMCODE", "B", ticAlternateCode},
      {"QUICKINVOICE.PRINTING.IDENTIFICATION", "D", pqiItemDesc},
      {"VAT-ROUNDING-METHOD", "D", armRoundDown},
      {"COMPANY.DOWHENMISSINGCHART", "R", miReplace},
  };
  auto read = [&](std::string_view id) -> int {
    if (id == "TRANSACTION.PRINTING.SALESINV") return settings_->GetPrtSalesInvoice();
    if (id == "ITEMS.IMPORT.ONERRORDO") return settings_->GetItemsImportOnErrorDo();
    if (id == "AUXIL.IMPORT.ONERRORDO") return settings_->GetAuxilImportOnErrorDo();
    if (id == "INVOICE.TOTAL.PRINTING.OPTION") return settings_->GetPrtInvoiceTotalCValue();
    if (id == "PUCRHASE.TOTAL.PRINTING.OPTION") return settings_->GetPrtPurchaseTotalCValue();
    if (id == "TRANSFER-PRINT-ITEMCODE") return settings_->GetPrtTrsfItemCode();
    if (id == "QUICKINVOICE.PRINTING.IDENTIFICATION") return settings_->GetPrtQuickInvCodeDesc();
    if (id == "VAT-ROUNDING-METHOD") return settings_->GetVatRoundingMethod();
    return settings_->GetDoWhenMissingChart();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " = " + c.stored);
    Store(c.id, c.stored);
    EXPECT_EQ(read(c.id), c.value);
  }
  settings_->StorePrtDelivery(ppcgroup3);
  EXPECT_EQ(settings_->ReadSetting("TRANSACTION.PRINTING.DELIVERY"), "H");
  settings_->StoreVatRoundingMthd(armRoundUp);
  EXPECT_EQ(settings_->ReadSetting("VAT-ROUNDING-METHOD"), "U");
}

TEST_P(CompanyPlainSettingsTest, LabelsKeepTheirTextAndAnEmptyOneReadsAsTheDefault) {
  const std::string receipt = "Receipt <OURREF> <YOURREF> of <MAINNAME>";
  EXPECT_EQ(settings_->GetReceiptAccountLabelMain(), receipt);
  EXPECT_EQ(settings_->GetHajzAcctLabelMain(), " حجز عقد / موازنة <YEAR>  / رقم <YOURREF> ");
  EXPECT_EQ(settings_->GetCashOnInvoiceLabelCashOut(), "Cash on onvoice / <MAINCODE> <MAINNAME>");
  settings_->StoreReceiptAccountLabelMainRegistry("");
  EXPECT_EQ(settings_->GetReceiptAccountLabelMain(), receipt);
  settings_->StoreReceiptAccountLabelMainRegistry("Cash <OURREF>");
  settings_->StoreReceiptAccountLabelMainRegistry(std::string(251, 'x'));
  EXPECT_EQ(settings_->GetReceiptAccountLabelMain(), "Cash <OURREF>");
  // The limit counts characters: 250 Arabic letters take 500 bytes.
  std::string arabic;
  for (int i = 0; i < 250; ++i) arabic += "ق";
  settings_->StoreHajzAcctLabelMainRegistry(arabic);
  EXPECT_EQ(settings_->GetHajzAcctLabelMain(), arabic);
}

TEST_P(CompanyPlainSettingsTest, QuotationTitleFollowsAProformaNamedQuotation) {
  struct Case {
    const char* proformaHas;
    const char* proformaName;
    bool quotationHas;
  };
  const Case cases[] = {
      {"", "", true},  {"T", "quotation", false}, {"Y", "QUOTATION", false},
      {"T", "Proforma", true}, {"F", "Quotation", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.proformaHas) + "/" + c.proformaName);
    Store("PROFORMA-HAS-DENOMINATION", c.proformaHas);
    Store("PROFORMA-DENOMINATION", c.proformaName);
    EXPECT_EQ(settings_->GetQuotationHasDenomination(), c.quotationHas);
  }
  EXPECT_EQ(settings_->GetProformaDenomination(), "Quotation");
  settings_->StoreQuotationHasDenominationinRegistry(false);
  Store("PROFORMA-HAS-DENOMINATION", "F");
  EXPECT_FALSE(settings_->GetQuotationHasDenomination());
}

TEST_P(CompanyPlainSettingsTest, PerOperatorSettingsDifferBetweenOperators) {
  settings_->StoreChequeEndorsedIsSortedByDueDate(true);
  settings_->StoreAttendanceFormat(U'b');
  settings_->StoreShortDateFormat(U'y');
  settings_->StoreQuickInvoiceFooter("Thank you, OP1");
  settings_->StoreAutoLinkOrderWithDel(true);
  services_.operatorCode = "OP2";
  EXPECT_FALSE(settings_->GetChequeEndorsedIsSortedByDueDate());
  EXPECT_EQ(settings_->GetAttendanceFormat(), U'a');
  EXPECT_EQ(settings_->GetShortDateFormat(), U'd');
  EXPECT_EQ(settings_->GetQuickFooterText(), "");
  EXPECT_TRUE(settings_->GetAutoLinkOrderWithDel());  // shared by all operators
  settings_->StoreQuickInvoiceFooter("Merci, OP2");
  services_.operatorCode = "OP1";
  EXPECT_TRUE(settings_->GetChequeEndorsedIsSortedByDueDate());
  EXPECT_EQ(settings_->GetAttendanceFormat(), U'b');
  EXPECT_EQ(settings_->GetShortDateFormat(), U'y');
  EXPECT_EQ(settings_->GetQuickFooterText(), "Thank you, OP1");
}

TEST_P(CompanyPlainSettingsTest, FreshCompanyDefaults) {
  EXPECT_TRUE(settings_->GetAutoLinkDelvWithRec());
  EXPECT_FALSE(settings_->GetAutoLinkOrderWithDel());
  EXPECT_TRUE(settings_->GetAutoCopyCCenter());
  EXPECT_FALSE(settings_->GetIsAccountingRebuildNeeded());
  EXPECT_EQ(settings_->GetReturnWarnAfterNDays(), 90);
  EXPECT_EQ(settings_->GetModalScaleByPrice(), 4);
  EXPECT_EQ(settings_->GetScaleLeadCharByTotBarcode(), "SO");
  EXPECT_EQ(settings_->GetVATPostMthdStartDate(), 0);
  EXPECT_TRUE(settings_->GetEmailSettingsMethodIsMapi());
  EXPECT_EQ(settings_->GetEmailHostSetting(), "Host Server");
  EXPECT_EQ(settings_->GetBillLegalText(), "your Attorney will insert here the applicable legal text");
  EXPECT_EQ(settings_->GetLocation(), "<any location>");
  EXPECT_EQ(settings_->GetVatDecimalNbr(), 2);

  settings_->StoreVATPostMthdStartDate(D(2024, 7, 1));
  EXPECT_EQ(settings_->GetVATPostMthdStartDate(), D(2024, 7, 1));
  settings_->StoreVatModifiRange(-3);
  EXPECT_EQ(settings_->GetVatModifiRange(), -3);
  Store("VAT-MODFICATION-RANGE", "one");
  EXPECT_EQ(settings_->GetVatModifiRange(), 0);
  const std::string legal = std::string(700, 'a') + "\nالنص القانوني";
  settings_->StoreBillLegalText(legal);
  EXPECT_EQ(settings_->GetBillLegalText(), legal);
  settings_->SetIsAccountingRebuildNeeded(true);
  EXPECT_EQ(settings_->ReadSetting("ACCT-BUILD-NEEDED"), "True");
  EXPECT_TRUE(settings_->GetIsAccountingRebuildNeeded());
}

TEST_P(CompanyPlainSettingsTest, MissingDataDuringAutoCopyFollowsTheOlderSwitchesUntilChosen) {
  EXPECT_EQ(settings_->GetDoWhenMissingStk(), miKeepAsIs);
  EXPECT_EQ(settings_->GetDoWhenMissingAux(), miKeepAsIs);
  settings_->StoreAutoCopyCreateMissingStkItems(true);
  settings_->StoreAutoCopyCreateMissingAuxil(true);
  EXPECT_EQ(settings_->GetDoWhenMissingStk(), miAutoCreate);
  EXPECT_EQ(settings_->GetDoWhenMissingAux(), miAutoCreate);
  EXPECT_EQ(settings_->GetDoWhenMissingChart(), miKeepAsIs);
  EXPECT_EQ(settings_->ReadSetting("COMPANY.DoWhenMissingStk"), "A");
  settings_->SetDoWhenMissingStk(miReplace);
  EXPECT_EQ(settings_->GetDoWhenMissingStk(), miReplace);
  settings_->StoreAutoCopyCreateMissingStkItems(false);
  EXPECT_EQ(settings_->GetDoWhenMissingStk(), miReplace);
  settings_->SetDoWhenMissingStk(miKeepAsIs);
  EXPECT_EQ(settings_->GetDoWhenMissingStk(), miKeepAsIs);
  // A character that is no choice leaves the older switch in charge.
  Store("COMPANY.DOWHENMISSINGAUX", "Q");
  EXPECT_EQ(settings_->GetDoWhenMissingAux(), miAutoCreate);
  settings_->SetReplaceByDfltAux("401000");
  EXPECT_EQ(settings_->GetReplaceByDfltAux(), "401000");
}

class CompanySettingsCertifyTest : public CompanyPlainSettingsTest {
 protected:
  void SetUp() override {
    companyOptions_ = {12, 49, 52};  // auto-copy, accounting, invoicing
    CompanyPlainSettingsTest::SetUp();
  }
};

TEST_P(CompanySettingsCertifyTest, CertificationSwitchesOffWhatTheCompanyCannotUse) {
  struct Case {
    TUserFiscalRegion region;
    int companies;
    bool keepsAutoGen, keepsVat10;
  };
  const Case cases[] = {
      {usrRegionLebanon, 2, true, true},
      {usrRegionLebanon, 1, false, true},
      {usrRegionEmirates, 3, true, false},
  };
  for (const Case& c : cases) {
    installation_.FiscalRegion = c.region;
    installation_.CompaniesCount = c.companies;
    settings_->StoreAutoCopyAutoGenVch(true);
    settings_->StorePrtVAT10(true);
    EXPECT_EQ(settings_->AutoCopyAutoGenVchAllowed(), c.keepsAutoGen);
    EXPECT_EQ(settings_->CertifySettings(), !c.keepsAutoGen || !c.keepsVat10);
    EXPECT_EQ(settings_->GetAutoCopyAutoGenVch(), c.keepsAutoGen);
    EXPECT_EQ(settings_->GetPrtVAT10(), c.keepsVat10);
    EXPECT_FALSE(settings_->CertifySettings());
  }
}

TEST_P(CompanyPlainSettingsTest, AutoGeneratedVouchersNeedAutoCopyAccountingAndInvoicing) {
  installation_.CompaniesCount = 2;
  settings_->StoreAutoCopyAutoGenVch(true);
  EXPECT_FALSE(settings_->AutoCopyAutoGenVchAllowed());
  EXPECT_TRUE(settings_->CertifySettings());
  EXPECT_FALSE(settings_->GetAutoCopyAutoGenVch());
}

TEST_P(CompanyPlainSettingsTest, EmailPasswordIsKeptSealedAndOnlyTheMailerRecoversIt) {
  TempDir dir;
  const SecretStore secrets((dir.path() / "secret.key").string());
  EXPECT_FALSE(settings_->EmailPasswordIsSet());
  EXPECT_EQ(settings_->RecoverEmailPassword(secrets), "");

  const std::string password = "smtp-Pa55 كلمة";
  settings_->StoreEmailPasswordSettingsInRegistry(password, secrets);
  const std::string stored = settings_->ReadSetting("EMAIL.SETTINGS.PASSWORD");
  EXPECT_TRUE(SecretStore::IsSealed(stored));
  EXPECT_EQ(stored.find("Pa55"), std::string::npos);
  EXPECT_TRUE(settings_->EmailPasswordIsSet());
  EXPECT_EQ(settings_->RecoverEmailPassword(secrets), password);
  EXPECT_THROW(settings_->WriteSetting("EMAIL.SETTINGS.PASSWORD", "clear"), TpExceptionProgram);

  // Too long to keep sealed in one setting: refused, the former one stays.
  EXPECT_THROW(settings_->StoreEmailPasswordSettingsInRegistry(std::string(200, 'p'), secrets),
               TpExceptionRuntime);
  EXPECT_EQ(settings_->RecoverEmailPassword(secrets), password);

  settings_->StoreEmailPasswordSettingsInRegistry("", secrets);
  EXPECT_FALSE(settings_->EmailPasswordIsSet());
  Store("EMAIL.SETTINGS.PASSWORD", "Password");  // the placeholder of older installations
  EXPECT_FALSE(settings_->EmailPasswordIsSet());
  EXPECT_EQ(settings_->RecoverEmailPassword(secrets), "");

  for (const auto& log : {services_.events, services_.programErrors, services_.runtimeErrors})
    for (const std::string& line : log) EXPECT_EQ(line.find("Pa55"), std::string::npos) << line;
}

TEST_P(CompanyPlainSettingsTest, OlderEncipheredEmailPasswordIsReadAndSealedWhenSaved) {
  TempDir dir;
  const SecretStore secrets((dir.path() / "secret.key").string());
  Store("EMAIL.SETTINGS.PASSWORD", EncryptStr(Utf8ToCp1256("old-سر")));
  EXPECT_TRUE(settings_->EmailPasswordIsSet());
  EXPECT_EQ(settings_->RecoverEmailPassword(secrets), "old-سر");
  settings_->ResealEmailPassword(secrets);
  EXPECT_TRUE(SecretStore::IsSealed(settings_->ReadSetting("EMAIL.SETTINGS.PASSWORD")));
  EXPECT_EQ(settings_->RecoverEmailPassword(secrets), "old-سر");
  const std::string sealed = settings_->ReadSetting("EMAIL.SETTINGS.PASSWORD");
  settings_->ResealEmailPassword(secrets);  // already sealed: left alone
  EXPECT_EQ(settings_->ReadSetting("EMAIL.SETTINGS.PASSWORD"), sealed);
}

KELM_INSTANTIATE_ENGINE_TESTS(CompanyPlainSettingsTest);
KELM_INSTANTIATE_ENGINE_TESTS(CompanySettingsCertifyTest);

}  // namespace
}  // namespace kelm::test

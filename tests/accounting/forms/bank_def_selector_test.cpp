// The banks window on both engines, driven as an operator would: the
// editors of the salary transfer format follow the chosen format and keep
// nothing of an earlier one, the cheque account switches between chart and
// auxiliary, a used bank is warned of when its cheque account changes and
// takes no branch, and every text of the window is translated, pictured in
// English and Arabic.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <QToolButton>

#include "accounting/forms/bank_def_selector.h"
#include "accounting/masters/bank_def_table.h"
#include "bank_forms_fixture.h"
#include "foundation/multi_language.h"
#include "foundation/translation_checks.h"
#include "foundation/translation_source.h"
#include "ui/editors/custom_get_option_tag.h"
#include "ui/editors/custom_get_string.h"
#include "ui/custom_form.h"
#include "ui/ui_test_support.h"

namespace kelm {
namespace {

class BankDefSelectorTest : public test::BankFormsTest {
 protected:
  void SetUp() override {
    test::BankFormsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    banks = TpCustomTable::CreateCompany<TTblBankDef>(KELMsystem()->Tables(), *company);
  }
  void TearDown() override {
    if (selector) delete selector->Frame();
    test::ProcessDeletes();
    banks.reset();
    test::BankFormsTest::TearDown();
  }
  void Put(const std::string& code, const std::string& name) {
    banks->Insert();
    banks->FldWrString(TTblBankDef::CODE, code);
    banks->FldWrString(TTblBankDef::TREEFATHER, banks->FatherOfCode(code));
    banks->FldWrString(TTblBankDef::NAME, name);
    banks->Post();
  }
  void Open() {
    selector = TpFormChild::LaunchForm<TSelectorBankDef>();
    ASSERT_NE(selector, nullptr);
    selector->Frame()->resize(900, 640);
    QCoreApplication::processEvents();
  }
  void GoTo(const std::string& code) {
    ASSERT_TRUE(selector->Table().SeekExact({TpKey(code)})) << code;
    selector->CancelChanges();
  }
  void Page(int index) {
    Child<QTabWidget>(selector, "Pages")->setCurrentIndex(index);
    QCoreApplication::processEvents();
  }
  void ChooseFormat(TBankExportFormat format) {
    // As the operator picks it from the list.
    TOptionListOwner* list = Child<TDBGetOptionTag>(selector, "ExportFormat");
    list->ListChoose(format);
    QCoreApplication::processEvents();
  }
  // The captions of the format's editors shown, in page order.
  std::vector<std::string> ShownEditors() {
    std::vector<std::string> shown;
    for (const char* field : {"AGENCYCODE", "COMPANYACCOUNTNB", "COMPANYNARRITIVE", "PAYMENTMODE", "ORDERINGPARTY",
                              "SWIFTCODE", "CODEEMETTEUR", "COMPANYCODE", "SENDERCODE", "CIFNUMBER", "BANKCODE",
                              "AGREEMENTNBR", "LABEL", "PAYMENTREF", "DETAILPAY"})
      if (!Child<QWidget>(selector, field)->isHidden())
        shown.push_back(FromQString(Child<QLabel>(selector, (std::string(field) + "Label").c_str())->text()));
    return shown;
  }
  std::unique_ptr<TTblBankDef> banks;
  TSelectorBankDef* selector = nullptr;
};

TEST_P(BankDefSelectorTest, TheFormatEditorsFollowTheChosenFormat) {
  Put("BYB", "Byblos");
  Open();
  GoTo("BYB");
  Page(1);
  EXPECT_TRUE(ShownEditors().empty());
  ChooseFormat(befByblos);
  EXPECT_EQ(ShownEditors(), (std::vector<std::string>{"branch employer", "company account number", "sender code",
                                                      "CIF number"}));
  auto* branch = Child<TDBGetString>(selector, "AGENCYCODE");
  Type(selector, "AGENCYCODE", "1a2345");
  EXPECT_EQ(selector->Table().FldRdString(TTblBankDef::AGENCYCODE), "123");  // three digits at most
  // Another format keeps nothing of the first.
  ChooseFormat(befBoB);
  EXPECT_EQ(ShownEditors(), (std::vector<std::string>{"branch code", "company account number", "bank code"}));
  (void)branch;
  ChooseFormat(befSAU);
  EXPECT_EQ(ShownEditors(), (std::vector<std::string>{"agreement number", "description/libellé", "payment ref.",
                                                      "detail pay"}));
  EXPECT_FALSE(Child<QWidget>(selector, "HeaderFieldsLabel")->isHidden());
  EXPECT_FALSE(Child<QWidget>(selector, "DetailFieldsLabel")->isHidden());
  Click(selector, "Apply");
  banks->SetOrderPrimary();
  banks->Refresh();
  ASSERT_TRUE(banks->SeekExact({TpKey("BYB")}));
  EXPECT_EQ(banks->GetBankExportFormat(), befSAU);
}

TEST_P(BankDefSelectorTest, TheChequeAccountSwitchesAndAChangeOnAUsedBankIsWarnedOf) {
  Put("BYB", "Byblos");
  Put("AUD", "Audi");
  Open();
  GoTo("BYB");
  Page(2);
  Type(selector, "ChequeAccount", "5121");
  Click(selector, "Apply");
  // A bank that no document uses: no warning.
  test::NoticeWatcher notices;
  Click(selector, "ChequeAccountKind");
  EXPECT_TRUE(selector->Table().FldRdBoolean(TTblBankDef::ISAUXIL));
  EXPECT_EQ(selector->Table().FldRdString(TTblBankDef::CHEQUEACCT), "");
  Click(selector, "Cancel");
  used.banks = {"BYB"};
  GoTo("BYB");
  Page(2);
  Child<QLineEdit>(selector, "ChequeAccount")->selectAll();
  Type(selector, "ChequeAccount", "5122");
  Click(selector, "Apply");
  QCoreApplication::processEvents();
  EXPECT_EQ(notices.texts,
            (std::vector<std::string>{"this account modification from 5121 to 5122 will not have a retroactive "
                                      "implications on previous transactions"}));
  // And it takes no branch.
  notices.texts.clear();
  Click(selector, "NewChild");
  QCoreApplication::processEvents();
  EXPECT_EQ(notices.texts, (std::vector<std::string>{"account already transacted"}));
  EXPECT_EQ(selector->Table().State(), TableState::Browse);
}

TEST_P(BankDefSelectorTest, ANewBranchIsTypedUnderItsBank) {
  Put("BYB", "Byblos");
  Open();
  GoTo("BYB");
  Click(selector, "NewChild");
  Type(selector, "Code", "HAM");
  Type(selector, "BankName", "Hamra");
  Click(selector, "Apply");
  banks->SetOrderPrimary();
  banks->Refresh();
  ASSERT_TRUE(banks->SeekExact({TpKey("BYB.HAM")}));
  EXPECT_EQ(banks->FldRdString(TTblBankDef::TREEFATHER), "BYB");
  // The bank is a father now: its pages of a branch go.
  GoTo("BYB");
  EXPECT_FALSE(Child<QTabWidget>(selector, "Pages")->isTabVisible(1));
  GoTo("BYB.HAM");
  EXPECT_TRUE(Child<QTabWidget>(selector, "Pages")->isTabVisible(1));
}

TEST_P(BankDefSelectorTest, EveryTextOfTheWindowIsTranslatedAndPictured) {
  Put("BYB", "Byblos");
  Put("BYB.1", "Byblos Hamra");
  Open();
  GoTo("BYB.1");
  std::vector<SourceText> shown;
  shown.push_back({"SelectorBankDef", FromQString(selector->windowTitle())});
  for (QLabel* label : selector->findChildren<QLabel*>())
    if (!label->text().isEmpty()) shown.push_back({FromQString(label->objectName()), FromQString(label->text())});
  for (QPushButton* button : selector->findChildren<QPushButton*>())
    shown.push_back({FromQString(button->objectName()), FromQString(button->text())});
  auto* tabs = Child<QTabWidget>(selector, "Pages");
  for (int i = 0; i < tabs->count(); ++i) shown.push_back({"Pages", FromQString(tabs->tabText(i))});
  for (const char* format : {"not specified", "Byblos Bank", "Crédit Libanais", "Banque Audi", "Fransa Bank",
                             "BLOM Bank", "HSBC Bank", "SGBL Bank", "Bank Libano-Francaise", "BBAC bank",
                             "Arab Finance House", "BIT bank", "Bank of Beirut", "CCP Algeria", "ELB Bank",
                             "Saudi Banks", "branch employer", "branch code", "company account number",
                             "description", "payment set code", "payment mode", "ordering party", "swift code",
                             "code emetteur", "company code", "sender code", "CIF number", "bank code",
                             "key of company account", "Ordering Customer account number",
                             "Ordering Customer account name", "Instruction Information", "salary description",
                             "agreement number", "description/libellé", "payment ref.", "detail pay",
                             "chart account, click to switch to auxiliary account",
                             "auxiliary account, click to switch to chart account", "account already transacted"})
    shown.push_back({"BankFormats", format});
  for (const TranslationProblem& p : UntranslatedTexts(shown, ReadTranslationSource(KELM_TRANSLATIONS_DIR)))
    ADD_FAILURE() << p.Text();
  // Each language in turn, as the operator's choice would set it.
  for (const bool arabic : {false, true}) {
    if (selector) delete selector->Frame();
    selector = nullptr;
    test::ProcessDeletes();
    std::unique_ptr<test::ArabicWindows> language;
    if (arabic) language = std::make_unique<test::ArabicWindows>(*env);
    ApplyInterfaceLayoutDirection();
    Open();
    GoTo("BYB.1");
    EXPECT_TRUE(selector->Frame()->grab().save(
        test::ArtefactPath(arabic ? "bank_def_selector_ar.png" : "bank_def_selector_en.png")));
    EXPECT_EQ(selector->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
    delete selector->Frame();
    selector = nullptr;
    test::ProcessDeletes();
  }
  KELMsystem()->MultiLang().SetInterfaceLanguage(InterfaceLanguageEnglish);
  ApplyInterfaceLayoutDirection();
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

KELM_INSTANTIATE_ENGINE_TESTS(BankDefSelectorTest);

}  // namespace
}  // namespace kelm

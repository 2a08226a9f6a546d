// The bank accounts window on both engines, driven as an operator would: the
// numbering shown where it is kept, the commission settings that follow the
// commission, the account switches and the rebuild warning, duplication,
// the layout designer opened on the layout of the issue mode, and every
// text of the window translated, pictured in English and Arabic.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "accounting/forms/bank_account_selector.h"
#include "accounting/forms/cheque_layout_designer.h"
#include "accounting/masters/bank_account_table.h"
#include "bank_forms_fixture.h"
#include "foundation/multi_language.h"
#include "foundation/translation_checks.h"
#include "foundation/translation_source.h"
#include "ui/grid/db_line_grid.h"
#include "ui/custom_form.h"
#include "ui/ui_test_support.h"

namespace kelm {
namespace {

class BankAccountSelectorTest : public test::BankFormsTest {
 protected:
  void SetUp() override {
    test::BankFormsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    accounts = TpCustomTable::CreateCompany<TTblBankAct>(KELMsystem()->Tables(), *company);
  }
  void TearDown() override {
    if (selector) delete selector->Frame();
    test::ProcessDeletes();
    accounts.reset();
    test::BankFormsTest::TearDown();
  }
  void Put(const std::string& code, std::function<void(TTblBankAct&)> fill = {}) {
    accounts->Insert();
    accounts->FldWrString(TTblBankAct::CODE, code);
    accounts->FldWrString(TTblBankAct::TREEFATHER, accounts->FatherOfCode(code));
    accounts->FldWrString(TTblBankAct::NAME, "account " + code);
    if (fill) fill(*accounts);
    accounts->Post();
  }
  void Open() {
    selector = TpFormChild::LaunchForm<TSelectorBankAct>();
    ASSERT_NE(selector, nullptr);
    selector->Frame()->resize(1000, 760);
    QCoreApplication::processEvents();
  }
  // Moves the window to the account, as a click in the list does.
  void GoTo(const std::string& code) {
    ASSERT_TRUE(selector->Table().SeekExact({TpKey(code)})) << code;
    selector->CancelChanges();
  }
  bool Shown(const char* name) { return !Child<QWidget>(selector, name)->isHidden(); }
  void ShowDeposit() {
    Child<QTabWidget>(selector, "Pages")->setCurrentIndex(1);
    Child<QTabWidget>(selector, "SampleVouchers")->setCurrentIndex(1);
    QCoreApplication::processEvents();
  }
  // Types over what an editor shows and leaves it.
  void Retype(const char* editor, const char* text) {
    auto* line = Child<QLineEdit>(selector, editor);
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Tab);
  }
  TTblBankAct& Stored(const std::string& code) {
    accounts->SetOrderPrimary();
    accounts->Refresh();
    EXPECT_TRUE(accounts->SeekExact({TpKey(code)})) << code;
    return *accounts;
  }
  std::unique_ptr<TTblBankAct> accounts;
  TSelectorBankAct* selector = nullptr;
};

TEST_P(BankAccountSelectorTest, TheNumberingShowsWhereItIsKept) {
  Put("BYB", [](TTblBankAct& t) { t.FldWrBoolean(TTblBankAct::CHILDHAVEFATHERSEQ, true); });
  Put("BYB.1");
  Put("AUD");
  Open();
  // A child of a sharing father: the father's numbering, not shown here.
  GoTo("BYB.1");
  EXPECT_FALSE(Shown("NextNumber"));
  EXPECT_FALSE(Shown("AccountNumber"));
  EXPECT_FALSE(Shown("FatherNumbering"));
  // The father shows it, with its check box; unticked, its children show their own.
  GoTo("BYB");
  EXPECT_TRUE(Shown("FatherNumbering"));
  EXPECT_TRUE(Shown("NextNumber"));
  EXPECT_FALSE(Shown("Bank"));  // a father only groups
  EXPECT_FALSE(Shown("Properties"));
  Click(selector, "FatherNumbering");
  EXPECT_EQ(selector->Table().State(), TableState::Edit);
  EXPECT_FALSE(selector->Table().FldRdBoolean(TTblBankAct::CHILDHAVEFATHERSEQ));
  EXPECT_FALSE(Shown("NextNumber"));
  Click(selector, "Apply");
  GoTo("BYB.1");
  EXPECT_TRUE(Shown("NextNumber"));
  EXPECT_TRUE(Shown("Bank"));
  // A terminal root always shows its own.
  GoTo("AUD");
  EXPECT_TRUE(Shown("NextNumber"));
  EXPECT_FALSE(Shown("FatherNumbering"));
}

TEST_P(BankAccountSelectorTest, TheCommissionSettingsFollowTheCommission) {
  Put("BYB", [](TTblBankAct& t) {
    t.FldWrAmount(TTblBankAct::DAYSVALUEDATE, TAmount::FromUnits(2));
    t.FldWrAmount(TTblBankAct::CHQDEPOSITEXP, TAmount::FromUnits(5));
    t.FldWrBoolean(TTblBankAct::COMMVALDATEASCHQDATE, true);
  });
  Put("AUD", [](TTblBankAct& t) { t.FldWrAmount(TTblBankAct::DAYSVALUEDATE, TAmount::FromUnits(2)); });
  Open();
  ShowDeposit();
  // With a commission both show; the record's choice is selected.
  GoTo("BYB");
  EXPECT_TRUE(Shown("CommissionValueDate"));
  EXPECT_TRUE(Shown("SameBank"));
  EXPECT_TRUE(Child<QRadioButton>(selector, "SameAsCheque")->isChecked());
  // Choosing the deposit date edits the account; accepting writes it.
  Click(selector, "SameAsDeposit");
  EXPECT_EQ(selector->Table().State(), TableState::Edit);
  Click(selector, "Apply");
  EXPECT_FALSE(Stored("BYB").FldRdBoolean(TTblBankAct::COMMVALDATEASCHQDATE));
  // Without a commission neither shows, and accepting writes the deposit date.
  Click(selector, "SameAsCheque");
  Retype("Commission", "0");
  EXPECT_FALSE(Shown("CommissionValueDate"));
  EXPECT_FALSE(Shown("SameBank"));
  Click(selector, "Apply");
  EXPECT_FALSE(Stored("BYB").FldRdBoolean(TTblBankAct::COMMVALDATEASCHQDATE));
  // A commission typed during an edit shows the group with the deposit date chosen.
  GoTo("AUD");
  EXPECT_FALSE(Shown("CommissionValueDate"));
  Retype("Commission", "3");
  EXPECT_TRUE(Shown("CommissionValueDate"));
  EXPECT_TRUE(Child<QRadioButton>(selector, "SameAsDeposit")->isChecked());
  Click(selector, "Apply");
  EXPECT_EQ(Stored("AUD").FldRdAmount(TTblBankAct::CHQDEPOSITEXP), TAmount::FromUnits(3));
}

TEST_P(BankAccountSelectorTest, ASwitchEmptiesTheAccountAndChangedAccountsWarnOfTheRebuild) {
  Put("BYB", [](TTblBankAct& t) { t.FldWrString(TTblBankAct::ACCOUNT, "5121"); });
  Open();
  GoTo("BYB");
  auto* kind = Child<QToolButton>(selector, "AccountKind");
  EXPECT_EQ(FromQString(kind->toolTip()), "chart account, click to switch to auxiliary account");
  Click(selector, "AccountKind");
  EXPECT_TRUE(selector->Table().FldRdBoolean(TTblBankAct::ISAUXIL));
  EXPECT_EQ(selector->Table().FldRdString(TTblBankAct::ACCOUNT), "");
  EXPECT_EQ(FromQString(kind->toolTip()), "auxiliary account, click to switch to chart account");
  Click(selector, "Cancel");
  // An account typed on an existing bank account warns after the accept.
  test::NoticeWatcher notices;
  Child<QTabWidget>(selector, "Pages")->setCurrentIndex(1);
  QCoreApplication::processEvents();
  Type(selector, "DepositExpenses", "6271");
  Click(selector, "Apply");
  QCoreApplication::processEvents();
  EXPECT_EQ(notices.texts, (std::vector<std::string>{"changes will be effective upon next accounting rebuild"}));
  // A new account does not.
  notices.texts.clear();
  Click(selector, "New");
  Child<QTabWidget>(selector, "Pages")->setCurrentIndex(0);
  QCoreApplication::processEvents();
  Type(selector, "Code", "AUD");
  Child<QTabWidget>(selector, "Pages")->setCurrentIndex(1);
  QCoreApplication::processEvents();
  Type(selector, "DepositExpenses", "6271");
  Click(selector, "Apply");
  QCoreApplication::processEvents();
  EXPECT_TRUE(notices.texts.empty());
}

TEST_P(BankAccountSelectorTest, DuplicationMakesASiblingWithoutNumberOrCurrency) {
  Put("BYB");
  Put("BYB.1", [](TTblBankAct& t) {
    t.FldWrString(TTblBankAct::CURRENCY, "USD");
    t.FldWrString(TTblBankAct::NEXTCHQNBR, "0000000040");
    t.FldWrString(TTblBankAct::CHQISSUEDLABELCR, "issued <CHQNBR>");
  });
  Open();
  GoTo("BYB");
  EXPECT_FALSE(Child<QPushButton>(selector, "Duplicate")->isEnabled());  // a father
  GoTo("BYB.1");
  EXPECT_TRUE(Child<QPushButton>(selector, "Duplicate")->isEnabled());
  Click(selector, "Duplicate");
  EXPECT_EQ(selector->Table().State(), TableState::Insert);
  EXPECT_FALSE(Child<QPushButton>(selector, "Duplicate")->isEnabled());  // while editing
  Type(selector, "Code", "2");
  Click(selector, "Apply");
  TTblBankAct& copy = Stored("BYB.2");
  EXPECT_EQ(copy.FldRdString(TTblBankAct::TREEFATHER), "BYB");
  EXPECT_EQ(copy.FldRdString(TTblBankAct::NEXTCHQNBR), "0000000001");
  EXPECT_EQ(copy.FldRdString(TTblBankAct::CURRENCY), "");
  EXPECT_EQ(copy.FldRdString(TTblBankAct::CHQISSUEDLABELCR), "issued <CHQNBR>");
}

TEST_P(BankAccountSelectorTest, TheDesignerOpensOnTheLayoutOfTheIssueModeAndTheCurrencyOfAUsedAccountIsLocked) {
  Put("BYB", [](TTblBankAct& t) {
    t.SetChequeIssueMode(imPrint);
    t.FldWrMemo(TTblBankAct::PREPRINTEDSPECIALDSGN, "");
  });
  Open();
  GoTo("BYB");
  // An empty pre-printed layout: nothing opens.
  EXPECT_TRUE(Shown("PrintBankInfo"));
  EXPECT_FALSE(Shown("FilledByPrinter"));
  selector->DesignChequeLayout();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // The cheque book's layout opens in the designer, saved from its menu.
  selector->Table().Edit();
  selector->Table().SetChequeIssueMode(imBook);
  Click(selector, "Apply");
  bool opened = false;
  WhenModal("ChequeLayoutDesigner", [&opened](QWidget* dialog) {
    opened = true;
    dialog->findChild<QAction*>("ExitWithoutSavingAction")->trigger();
  });
  Click(selector, "DesignLayout");
  EXPECT_TRUE(opened);
  EXPECT_TRUE(Shown("FilledByPrinter"));
  // Documents use the account: its currency is read-only and a click warns.
  used.accounts = {"BYB"};
  GoTo("BYB");
  test::NoticeWatcher notices;
  QTest::mouseClick(Child<QWidget>(selector, "Currency"), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(notices.texts, (std::vector<std::string>{"bank account already transacted, currency could not be changed"}));
}

TEST_P(BankAccountSelectorTest, EveryTextOfTheWindowIsTranslatedAndPictured) {
  Put("BYB");
  Put("BYB.1");
  Open();
  GoTo("BYB.1");
  std::vector<SourceText> shown;
  shown.push_back({"SelectorBankAct", FromQString(selector->windowTitle())});
  for (QLabel* label : selector->findChildren<QLabel*>())
    if (!label->text().isEmpty() && !label->objectName().isEmpty() && !label->objectName().endsWith("Account") &&
        !label->objectName().endsWith("Note"))
      shown.push_back({FromQString(label->objectName()), FromQString(label->text())});
  for (QAbstractButton* button : selector->findChildren<QAbstractButton*>())
    if (!qobject_cast<QToolButton*>(button)) shown.push_back({FromQString(button->objectName()), FromQString(button->text())});
  for (QGroupBox* group : selector->findChildren<QGroupBox*>())
    if (!group->title().isEmpty()) shown.push_back({FromQString(group->objectName()), FromQString(group->title())});
  for (QTabWidget* tabs : selector->findChildren<QTabWidget*>())
    for (int i = 0; i < tabs->count(); ++i) shown.push_back({FromQString(tabs->objectName()), FromQString(tabs->tabText(i))});
  shown.push_back({"DepositNote", "account %s reflects the account of the related bank/branch"});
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
        test::ArtefactPath(arabic ? "bank_account_selector_ar.png" : "bank_account_selector_en.png")));
    EXPECT_EQ(selector->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
    delete selector->Frame();
    selector = nullptr;
    test::ProcessDeletes();
  }
  KELMsystem()->MultiLang().SetInterfaceLanguage(InterfaceLanguageEnglish);
  ApplyInterfaceLayoutDirection();
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

KELM_INSTANTIATE_ENGINE_TESTS(BankAccountSelectorTest);

}  // namespace
}  // namespace kelm

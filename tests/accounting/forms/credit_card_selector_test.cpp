// The credit-card brands window on both engines, driven as an operator
// would: a brand typed and applied, the pool kind switched by its radio
// buttons (the pool account emptied, the lookup of the chosen kind shown),
// the buttons following the stored kind after a cancel; every text it
// shows translated, pictured in English and Arabic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "accounting/accounting_table_registration.h"
#include "accounting/chart_neighbours.h"
#include "accounting/forms/credit_card_selector.h"
#include "accounting/masters/credit_card_table.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "foundation/multi_language.h"
#include "foundation/translation_checks.h"
#include "foundation/translation_source.h"
#include "ui/editors/code_finders.h"
#include "ui/editors/code_select_editor.h"
#include "ui/form_test_support.h"
#include "ui/grid/db_line_grid.h"
#include "ui/qt_text.h"
#include "ui/ui_test_support.h"

namespace kelm {
namespace {

class CreditCardSelectorTest : public test::FormsTest {
 protected:
  void SetUp() override {
    test::FormsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    EnsureAccountingTableClasses(KELMsystem()->Tables());
    InstallCodeFinders(&finders);
    company = KELMsystem()->CurrentCompany();
    auto cards = Cards();
    cards->Insert();
    cards->FldWrString(TTblCreditCard::CODE, "VISA");
    cards->FldWrString(TTblCreditCard::NAME, "Visa cards");
    cards->FldWrString(TTblCreditCard::POOLACCOUNT, "5121");
    cards->Post();
    Launch();
  }
  void TearDown() override {
    if (selector) delete selector->Frame();
    test::ProcessDeletes();
    InstallCodeFinders(nullptr);
    test::FormsTest::TearDown();
  }
  void Launch() {
    if (selector) delete selector->Frame();
    test::ProcessDeletes();
    selector = TpFormChild::LaunchForm<TSelectorCreditCard>();
    ASSERT_NE(selector, nullptr);
    selector->Frame()->resize(820, 420);
    selector->Frame()->activateWindow();
    (void)QTest::qWaitForWindowActive(selector->Frame());
  }
  std::unique_ptr<TTblCreditCard> Cards() {
    return TpCustomTable::CreateCompany<TTblCreditCard>(KELMsystem()->Tables(), *company);
  }
  // "code|auxiliary?|pool" of every brand.
  std::vector<std::string> Stored() {
    auto cards = Cards();
    std::vector<std::string> rows;
    cards->SetOrderPrimary();
    for (cards->First(); cards->HasRecord() && !cards->Eof(); cards->Next())
      rows.push_back(cards->FldRdString(TTblCreditCard::CODE) + "|" +
                     (cards->FldRdBoolean(TTblCreditCard::ISAUXIL) ? "aux" : "chart") + "|" +
                     cards->FldRdString(TTblCreditCard::POOLACCOUNT));
    return rows;
  }
  template <class W>
  W* Child(const char* name) {
    W* widget = selector->findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  void Click(const char* button) { QTest::mouseClick(Child<QAbstractButton>(button), Qt::LeftButton); }
  void Type(const char* editor, const char* text) {
    QWidget* widget = Child<QWidget>(editor);
    widget->setFocus();
    QTest::keyClicks(widget, text);
    QTest::keyClick(widget, Qt::Key_Tab);
  }

  class NoFinders : public CodeFinders {} finders;
  TChartNeighbours chartNeighbours;
  ChartNeighboursGuard chartGuard{chartNeighbours};
  TpCompany* company = nullptr;
  TSelectorCreditCard* selector = nullptr;
};

TEST_P(CreditCardSelectorTest, ABrandIsTypedAndApplied) {
  Click("New");
  Type("Code", "AMEX");
  Type("BrandName", "American cards");
  Click("Apply");
  EXPECT_EQ(selector->Table().State(), TableState::Browse);
  EXPECT_EQ(Stored(), (std::vector<std::string>{"AMEX|chart|", "VISA|chart|5121"}));
}

TEST_P(CreditCardSelectorTest, TheOtherPoolKindEmptiesThePoolAccountAndTheSameKindKeepsIt) {
  EXPECT_TRUE(Child<QRadioButton>("ChartPool")->isChecked());
  EXPECT_TRUE(Child<QWidget>("ChartPoolAccount")->isVisible());
  EXPECT_FALSE(Child<QWidget>("AuxiliaryPoolAccount")->isVisible());
  Click("ChartPool");  // already chosen
  EXPECT_EQ(selector->Table().FldRdString(TTblCreditCard::POOLACCOUNT), "5121");
  Click("AuxiliaryPool");
  EXPECT_TRUE(selector->Table().FldRdBoolean(TTblCreditCard::ISAUXIL));
  EXPECT_EQ(selector->Table().FldRdString(TTblCreditCard::POOLACCOUNT), "");
  EXPECT_TRUE(Child<QWidget>("AuxiliaryPoolAccount")->isVisible());
  EXPECT_FALSE(Child<QWidget>("ChartPoolAccount")->isVisible());
  Click("Cancel");
  EXPECT_TRUE(Child<QRadioButton>("ChartPool")->isChecked());
  EXPECT_EQ(Stored(), (std::vector<std::string>{"VISA|chart|5121"}));
  Click("AuxiliaryPool");
  Click("Apply");
  EXPECT_EQ(Stored(), (std::vector<std::string>{"VISA|aux|"}));
}

TEST_P(CreditCardSelectorTest, EveryTextOfTheWindowIsTranslated) {
  std::vector<SourceText> shown;
  shown.push_back({"SelectorCreditCard", FromQString(selector->windowTitle())});
  for (QLabel* label : selector->findChildren<QLabel*>())
    if (!label->objectName().isEmpty()) shown.push_back({FromQString(label->objectName()), FromQString(label->text())});
  for (QAbstractButton* button : selector->findChildren<QAbstractButton*>())
    if (!button->text().isEmpty()) shown.push_back({FromQString(button->objectName()), FromQString(button->text())});
  auto* grid = Child<TDBLineGrid>("Brands");
  for (int column = 0; column < 2; ++column) shown.push_back({"Brands", grid->TitleText(column)});
  ASSERT_GE(shown.size(), 14u);
  for (const TranslationProblem& p : UntranslatedTexts(shown, ReadTranslationSource(KELM_TRANSLATIONS_DIR)))
    ADD_FAILURE() << p.Text();
}

TEST_P(CreditCardSelectorTest, PicturedInEnglishAndArabic) {
  for (const bool arabic : {false, true}) {
    std::unique_ptr<test::ArabicWindows> language;
    if (arabic) language = std::make_unique<test::ArabicWindows>(*env);
    Launch();
    QCoreApplication::processEvents();
    EXPECT_TRUE(selector->Frame()->grab().save(
        test::ArtefactPath(arabic ? "credit_card_brands_ar.png" : "credit_card_brands_en.png")));
    EXPECT_EQ(selector->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
    delete selector->Frame();
    selector = nullptr;
    test::ProcessDeletes();
  }
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

KELM_INSTANTIATE_ENGINE_TESTS(CreditCardSelectorTest);

}  // namespace
}  // namespace kelm

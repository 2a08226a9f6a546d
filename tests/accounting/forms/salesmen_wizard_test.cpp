// The salesman substitution wizard on both engines, driven through its
// pages: the refusals of page one at their selectors, a disordered scope on
// page two, and Finish that asks, changes the customers in scope (never one
// inheriting its salesman) and tells how many; every text translated, and
// pictured in English and Arabic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include "accounting/accounting_table_registration.h"
#include "accounting/forms/masters_forms_support.h"
#include "accounting/forms/salesmen_wizard.h"
#include "foundation/multi_language.h"
#include "foundation/translation_checks.h"
#include "foundation/translation_source.h"
#include "ui/bubble_message.h"
#include "ui/editors/code_finders.h"
#include "ui/editors/code_select_editor.h"
#include "ui/form_test_support.h"
#include "ui/qt_text.h"
#include "ui/ui_test_support.h"

namespace kelm {
namespace {

class SalesmenWizardTest : public kelm::test::FormsTest {
 protected:
  void SetUp() override {
    kelm::test::FormsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    EnsureAccountingTableClasses(KELMsystem()->Tables());
    InstallCodeFinders(&finders);
    for (const char* salesman : {"A", "B", "C"}) test::PutSalesman(salesman);
    test::PutCustomer("C1", "A");
    test::PutCustomer("C1.1", "A", "C1", true);
    test::PutCustomer("C2", "A");
    test::PutCustomer("C3");
    test::PutRoute("R1", {}, {"C2"});
  }
  void TearDown() override {
    InstallCodeFinders(nullptr);
    kelm::test::FormsTest::TearDown();
  }
  // Runs `act` on the wizard once it shows; the launch's result.
  int Launch(const std::string& salesman, std::function<void(TFormSalesmenWzrd&)> act) {
    test::WhenFormDialog([act](QWidget* dialog) {
      auto* wizard = dialog->findChild<TFormSalesmenWzrd*>();
      act(*wizard);
      if (dialog->isVisible()) QTest::mouseClick(wizard->CancelBtn, Qt::LeftButton);
    });
    return TFormSalesmenWzrd::LaunchSalesmenSubstitutionWizard(salesman);
  }
  static void Type(TGetCodeSelect* selector, const char* code) {
    // A refusal's balloon took the activation: the wizard takes it back.
    BubbleMessageRemove();
    selector->window()->activateWindow();
    (void)QTest::qWaitForWindowActive(selector->window());
    selector->setFocus();
    QApplication::processEvents();
    selector->selectAll();
    QTest::keyClick(selector, Qt::Key_Delete);
    QTest::keyClicks(selector, code);
    QTest::keyClick(selector, Qt::Key_Tab);
    QApplication::processEvents();
  }
  CodeFinders finders;
  static int Page(TFormSalesmenWzrd& w) { return w.WizNoteBook->currentIndex(); }
};

TEST_P(SalesmenWizardTest, PageOneRefusesAtTheSelectorAndTheScopeMustBeInOrder) {
  struct Step {
    const char* replaced;
    const char* target;
    std::string refusal;
  };
  std::vector<std::string> refusals;
  std::vector<int> pages;
  std::string scopeRefusal, replacedAtStart;
  Launch("A", [&](TFormSalesmenWzrd& w) {
    replacedAtStart = w.ReplacedSalesman->Value();
    for (const Step& step : {Step{"", "B", ""}, Step{"A", "", ""}, Step{"A", "A", ""}, Step{"C", "B", ""}}) {
      Type(w.ReplacedSalesman, step.replaced);
      Type(w.TargetSalesman, step.target);
      QTest::mouseClick(w.NextBtn, Qt::LeftButton);
      refusals.push_back(w.LastRefusal());
      pages.push_back(Page(w));
    }
    Type(w.ReplacedSalesman, "A");
    QTest::mouseClick(w.NextBtn, Qt::LeftButton);
    pages.push_back(Page(w));
    // Customers from C3 to C2: disordered.
    w.Scopes[0].selection->click();
    Type(w.Scopes[0].first, "C3");
    Type(w.Scopes[0].last, "C2");
    QTest::mouseClick(w.NextBtn, Qt::LeftButton);
    scopeRefusal = w.LastRefusal();
    pages.push_back(Page(w));
  });
  EXPECT_EQ(replacedAtStart, "A");
  EXPECT_EQ(refusals, (std::vector<std::string>{
                          "you must choose a salesman", "you must choose a salesman",
                          "you cannot replace the same salesman by itself",
                          "replacing default salesman: this salesman is not used as a default-salesman for any "
                          "auxiliary"}));
  EXPECT_EQ(pages, (std::vector<int>{0, 0, 0, 0, 1, 1}));
  EXPECT_EQ(scopeRefusal, "from C3 to C2 -- disordered scoping --");
  EXPECT_EQ(test::CustomerSalesmen(), (std::vector<std::string>{"C1:A", "C1.1:A", "C2:A", "C3:"}));
}

TEST_P(SalesmenWizardTest, FinishChangesTheCustomersInScopeAndTellsHowMany) {
  const struct Case {
    const char* what;
    bool setDefault;
    bool routeScope;
    std::vector<std::string> told;
    std::vector<std::string> after;
  } cases[] = {
      {"A replaced by B; the inherited one follows its father", false, false,
       {"Are you sure you want to proceed with this substitution?",
        "default salesman was modified for 2 auxiliary account(s)"},
       {"C1:B", "C1.1:B", "C2:B", "C3:"}},
      {"B given to the customers without a salesman", true, false,
       {"Are you sure you want to proceed with this substitution?",
        "default salesman was modified for 1 auxiliary account(s)"},
       {"C1:B", "C1.1:B", "C2:B", "C3:B"}},
  };
  for (const Case& c : cases) {
    test::AnsweringWatcher watcher;
    Launch(c.setDefault ? "" : "A", [&](TFormSalesmenWzrd& w) {
      if (c.setDefault) QTest::mouseClick(w.RbSetDefault, Qt::LeftButton);
      Type(w.TargetSalesman, "B");
      QTest::mouseClick(w.NextBtn, Qt::LeftButton);
      QTest::mouseClick(w.NextBtn, Qt::LeftButton);
      ASSERT_EQ(Page(w), 2) << c.what << " " << w.LastRefusal();
      QTest::mouseClick(w.FinishBtn, Qt::LeftButton);
    });
    QTest::qWait(20);
    EXPECT_EQ(watcher.texts, c.told) << c.what;
    EXPECT_EQ(test::CustomerSalesmen(), c.after) << c.what;
  }
}

TEST_P(SalesmenWizardTest, TheSetDefaultModeEmptiesTheSalesmanToReplace) {
  std::string replaced, caption;
  bool replacedEnabled = true;
  Launch("A", [&](TFormSalesmenWzrd& w) {
    QTest::mouseClick(w.RbSetDefault, Qt::LeftButton);
    replaced = w.ReplacedSalesman->Value();
    replacedEnabled = w.ReplacedSalesman->isEnabled();
    Type(w.TargetSalesman, "B");
    caption = FromQString(w.RbSetDefault->text());
  });
  EXPECT_EQ(replaced, "");
  EXPECT_FALSE(replacedEnabled);
  EXPECT_EQ(caption, "set <B> as default salesman for auxiliary accounts having no default salesman yet");
}

TEST_P(SalesmenWizardTest, EveryTextIsTranslatedAndPicturedInEnglishAndArabic) {
  for (const bool arabic : {false, true}) {
    std::unique_ptr<test::ArabicWindows> language;
    if (arabic) language = std::make_unique<test::ArabicWindows>(*env);
    std::vector<SourceText> shown;
    Launch("", [&](TFormSalesmenWzrd& w) {
      for (int page = 0; page < w.WizNoteBook->count(); ++page) {
        w.WizNoteBook->setCurrentIndex(page);
        QApplication::processEvents();
        EXPECT_TRUE(w.Frame()->grab().save(test::ArtefactPath(QString::fromStdString("salesmen_wizard_" + std::to_string(page + 1) + "_" +
                                                              (arabic ? "ar" : "en") + ".png"))));
      }
      if (arabic) return;
      for (QLabel* label : w.findChildren<QLabel*>())
        // (The names beside the selectors are data.)
        if (!label->text().isEmpty() && label->objectName() != "TopBand" && !label->objectName().endsWith("NameLabel"))
          shown.push_back({FromQString(label->objectName()), FromQString(label->text())});
      for (QAbstractButton* button : w.findChildren<QRadioButton*>())
        shown.push_back({FromQString(button->objectName()), FromQString(button->text())});
      for (QGroupBox* box : w.findChildren<QGroupBox*>())
        shown.push_back({FromQString(box->objectName()), FromQString(box->title())});
    });
    for (const char* text : {"set <%s> as default salesman for auxiliary accounts having no default salesman yet",
                             "from %s to %s -- disordered scoping --", "proceed with this substitution?",
                             "default salesman was modified for %s auxiliary account(s)",
                             "you cannot replace the same salesman by itself", "you must choose a salesman",
                             "Salesmen substitution wizard"})
      shown.push_back({"FormSalesmenWzrd", text});
    for (const TranslationProblem& p : UntranslatedTexts(shown, ReadTranslationSource(KELM_TRANSLATIONS_DIR)))
      ADD_FAILURE() << p.Text();
  }
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

KELM_INSTANTIATE_ENGINE_TESTS(SalesmenWizardTest);

}  // namespace
}  // namespace kelm

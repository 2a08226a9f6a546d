// The purchase expense types window on both engines, driven as an operator
// would: a type typed and applied gets its accounts per department, a side
// switched to the auxiliary accounts and applied, a duplicated type saved
// with the source's accounts, the VAT controls shown only where VAT
// applies; every text translated, pictured in English and Arabic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "accounting/accounting_table_registration.h"
#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/chart_neighbours.h"
#include "accounting/forms/expense_type_selector.h"
#include "accounting/masters/expense_account_table.h"
#include "accounting/masters/expense_type_table.h"
#include "accounting/masters/stock_department_neighbours.h"
#include "accounting/masters/vat_setting.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "foundation/multi_language.h"
#include "foundation/translation_checks.h"
#include "foundation/translation_source.h"
#include "ui/editors/code_finders.h"
#include "ui/form_test_support.h"
#include "ui/grid/db_line_grid.h"
#include "ui/qt_text.h"
#include "ui/ui_test_support.h"

namespace kelm {
namespace {

class TwoDepartments : public TStockDepartmentNeighbours {
 public:
  std::vector<TStockDepartment> Departments(TableSystem&, const CompanyContext&) override {
    return {{"D1", "", true}, {"D2", "", true}};
  }
};

class FixedVat : public VatSetting {
 public:
  bool subject = true;
  bool SubjectToVAT(const CompanyContext&) const override { return subject; }
};

class ExpenseTypeSelectorTest : public test::FormsTest {
 protected:
  void SetUp() override {
    test::FormsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    EnsureAccountingTableClasses(KELMsystem()->Tables());
    InstallCodeFinders(&finders);
    InstallVatSetting(&vat);
    company = KELMsystem()->CurrentCompany();
    for (const char* code : {"6011", "4833"}) {
      auto chart = TpCustomTable::CreateCompany<TTblChartAct>(KELMsystem()->Tables(), *company);
      chart->Insert();
      chart->FldWrString(TTblChartAct::CODE, code);
      chart->SetActName(std::string("account ") + code);
      chart->Post();
    }
    Launch();
  }
  void TearDown() override {
    if (selector) delete selector->Frame();
    test::ProcessDeletes();
    InstallVatSetting(nullptr);
    InstallCodeFinders(nullptr);
    test::FormsTest::TearDown();
  }
  void Launch() {
    if (selector) delete selector->Frame();
    test::ProcessDeletes();
    selector = TpFormChild::LaunchForm<TSelectorExpTypes>();
    ASSERT_NE(selector, nullptr);
    selector->Frame()->resize(860, 480);
    selector->Frame()->activateWindow();
    (void)QTest::qWaitForWindowActive(selector->Frame());
  }
  // "type|department|debit|credit" of every expense account, "*" after an auxiliary one.
  std::vector<std::string> StoredAccounts() {
    auto accounts = TpCustomTable::CreateCompany<TTblExpensesAct>(KELMsystem()->Tables(), *company);
    std::vector<std::string> rows;
    accounts->SetOrderPrimary();
    if (!accounts->HasRecords(true)) return rows;
    for (accounts->First(); accounts->HasRecord() && !accounts->Eof(); accounts->Next())
      rows.push_back(accounts->FldRdString(TTblExpensesAct::EXPCODE) + "|" +
                     accounts->FldRdString(TTblExpensesAct::EXPDEPT) + "|" +
                     accounts->FldRdString(TTblExpensesAct::DB_ACCOUNT) +
                     (accounts->FldRdBoolean(TTblExpensesAct::DB_ISAUXIL) ? "*" : "") + "|" +
                     accounts->FldRdString(TTblExpensesAct::CR_ACCOUNT));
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
  void NewType(const char* code) {
    Click("New");
    Type("Code", code);
    Type("TypeName", "freight by sea");
    Type("DebitLabel", "freight <OURREF>");
    Click("Apply");
  }

  class NoFinders : public CodeFinders {} finders;
  TChartNeighbours chartNeighbours;
  ChartNeighboursGuard chartGuard{chartNeighbours};
  TwoDepartments departments;
  StockDepartmentNeighboursGuard departmentsGuard{departments};
  FixedVat vat;
  TpCompany* company = nullptr;
  TSelectorExpTypes* selector = nullptr;
};

TEST_P(ExpenseTypeSelectorTest, ANewTypeGetsItsAccountsAndASideIsSwitched) {
  NewType("FRT");
  EXPECT_EQ(selector->Types().State(), TableState::Browse);
  EXPECT_EQ(StoredAccounts(), (std::vector<std::string>{"FRT|D1|6011|4833", "FRT|D2|6011|4833"}));
  auto* pages = Child<QTabWidget>("Pages");
  EXPECT_TRUE(pages->isTabVisible(1));
  pages->setCurrentIndex(1);
  Click("ModifyAccounts");
  EXPECT_TRUE(selector->EditingAccounts());
  EXPECT_FALSE(Child<QPushButton>("New")->isEnabled());
  Click("DebitKind");
  EXPECT_EQ(FromQString(Child<QToolButton>("DebitKind")->text()), "AUXIL");
  EXPECT_EQ(selector->Accounts().FldRdString(TTblExpensesAct::DB_ACCOUNT), "");
  EXPECT_EQ(selector->Accounts().FldRdString(TTblExpensesAct::CR_ACCOUNT), "4833");
  Click("ApplyAccounts");
  EXPECT_FALSE(selector->EditingAccounts());
  EXPECT_EQ(StoredAccounts(), (std::vector<std::string>{"FRT|D1|*|4833", "FRT|D2|6011|4833"}));
}

TEST_P(ExpenseTypeSelectorTest, ADuplicatedTypeTakesTheSourceAccounts) {
  NewType("FRT");
  {
    auto accounts = TpCustomTable::CreateCompany<TTblExpensesAct>(KELMsystem()->Tables(), *company);
    accounts->SetOrderPrimary();
    ASSERT_TRUE(accounts->SeekExact({TpKey("FRT"), TpKey("D2")}));
    accounts->FldWrString(TTblExpensesAct::DB_ACCOUNT, "4833");
    accounts->Post();
  }
  Click("Duplicate");
  EXPECT_EQ(selector->Types().FldRdString(TTblExpensesType::NAME), "Freight by sea");
  QWidget* code = Child<QWidget>("Code");
  code->setFocus();
  QTest::keyClick(code, Qt::Key_Backspace);
  Type("Code", "FRT2");
  Click("Apply");
  EXPECT_EQ(StoredAccounts(), (std::vector<std::string>{"FRT|D1|6011|4833", "FRT|D2|4833|4833", "FRT2|D1|6011|4833",
                                                        "FRT2|D2|4833|4833"}));
}

TEST_P(ExpenseTypeSelectorTest, TheVatControlsShowOnlyWhereVatApplies) {
  NewType("FRT");
  EXPECT_TRUE(Child<QCheckBox>("SubjectToVat")->isVisible());
  EXPECT_FALSE(Child<QWidget>("VatLabel")->isVisible());
  auto* box = Child<QCheckBox>("SubjectToVat");
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Space);
  QTest::qWait(20);
  EXPECT_TRUE(selector->Types().FldRdBoolean(TTblExpensesType::SUBJECTTOVAT));
  EXPECT_TRUE(Child<QWidget>("VatLabel")->isVisible());
  Click("Cancel");
  vat.subject = false;
  Launch();
  EXPECT_FALSE(Child<QCheckBox>("SubjectToVat")->isVisible());
}

TEST_P(ExpenseTypeSelectorTest, EveryTextOfTheWindowIsTranslated) {
  NewType("FRT");
  std::vector<SourceText> shown;
  shown.push_back({"SelectorExpTypes", FromQString(selector->windowTitle())});
  for (QLabel* label : selector->findChildren<QLabel*>())
    if (!label->objectName().isEmpty()) shown.push_back({FromQString(label->objectName()), FromQString(label->text())});
  for (QAbstractButton* button : selector->findChildren<QAbstractButton*>())
    if (!button->text().isEmpty()) shown.push_back({FromQString(button->objectName()), FromQString(button->text())});
  auto* tabs = Child<QTabWidget>("Pages");
  for (int i = 0; i < tabs->count(); ++i) shown.push_back({"Pages", FromQString(tabs->tabText(i))});
  for (int column = 0; column < 7; ++column)
    shown.push_back({"ExpenseAccounts", Child<TDBLineGrid>("ExpenseAccounts")->TitleText(column)});
  for (const TranslationProblem& p : UntranslatedTexts(shown, ReadTranslationSource(KELM_TRANSLATIONS_DIR)))
    ADD_FAILURE() << p.Text();
}

TEST_P(ExpenseTypeSelectorTest, PicturedInEnglishAndArabic) {
  NewType("FRT");
  for (const bool arabic : {false, true}) {
    std::unique_ptr<test::ArabicWindows> language;
    if (arabic) language = std::make_unique<test::ArabicWindows>(*env);
    Launch();
    Child<QTabWidget>("Pages")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(selector->Frame()->grab().save(
        test::ArtefactPath(arabic ? "expense_types_ar.png" : "expense_types_en.png")));
    delete selector->Frame();
    selector = nullptr;
    test::ProcessDeletes();
  }
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

KELM_INSTANTIATE_ENGINE_TESTS(ExpenseTypeSelectorTest);

}  // namespace
}  // namespace kelm

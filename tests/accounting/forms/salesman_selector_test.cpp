// The salesmen window on both engines, driven as an operator would: the
// penalty scale refused or accepted step by step, the commission rate
// judged for its method, "Discontinued" proposing the day after the last
// transaction and refusing a date before it, a new child emptying his
// father's commission settings, the customers of a salesman listed; every
// text translated, and pictured in English and Arabic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <map>

#include "accounting/accounting_table_registration.h"
#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/currency_table.h"
#include "accounting/forms/salesman_selector.h"
#include "accounting/masters/salesman_neighbours.h"
#include "accounting/masters/salesman_table.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "foundation/date_periods.h"
#include "foundation/date_text.h"
#include "foundation/multi_language.h"
#include "foundation/translation_checks.h"
#include "foundation/translation_source.h"
#include "ui/bubble_message.h"
#include "ui/editors/custom_get_option_tag.h"
#include "ui/editors/date_editor.h"
#include "ui/editors/number_editor.h"
#include "ui/form_test_support.h"
#include "ui/grid/db_line_grid.h"
#include "ui/qt_text.h"
#include "ui/ui_test_support.h"

namespace kelm {
namespace {

TpDate March(int day) { return FirstDayOfMonth(2026, 3) + day - 1; }

class LastInvoices : public SalesmanNeighbours {
 public:
  std::map<std::string, TpDate> dates;
  TpDate LastTransactionDate(TableSystem&, const CompanyContext&, std::string_view salesman) override {
    auto found = dates.find(std::string(salesman));
    return found == dates.end() ? 0 : found->second;
  }
};

class SalesmanSelectorTest : public test::FormsTest {
 protected:
  void SetUp() override {
    test::FormsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    EnsureAccountingTableClasses(KELMsystem()->Tables());
    InstallSalesmanNeighbours(&lastInvoices);
    company = KELMsystem()->CurrentCompany();
    ASSERT_NE(company, nullptr);
    // Salesman A: steps (10 days, 2 %) and (20 days, 5 %).
    PutSalesman("A", [](TTblSalesman& s) {
      s.FldWrInteger(TTblSalesman::PENALITYDELAY1, 10);
      s.FldWrAmount(TTblSalesman::PENALITYCOMM1, TAmount::FromUnits(2));
      s.FldWrInteger(TTblSalesman::PENALITYDELAY2, 20);
      s.FldWrAmount(TTblSalesman::PENALITYCOMM2, TAmount::FromUnits(5));
      s.FldWrAmount(TTblSalesman::COMMPCT, TAmount::FromUnits(7));
    });
    Open();
  }
  void TearDown() override {
    if (selector) delete selector->Frame();
    test::ProcessDeletes();
    InstallSalesmanNeighbours(nullptr);
    test::FormsTest::TearDown();
  }
  void Open() {
    selector = TpFormChild::LaunchForm<TSelectorSalesman>();
    ASSERT_NE(selector, nullptr);
    selector->Frame()->resize(900, 600);
    selector->Frame()->activateWindow();
    (void)QTest::qWaitForWindowActive(selector->Frame());
  }
  std::unique_ptr<TTblSalesman> Salesmen() {
    return TpCustomTable::CreateCompany<TTblSalesman>(KELMsystem()->Tables(), *company);
  }
  template <class Fn>
  void PutSalesman(const std::string& code, Fn&& fill) {
    auto table = Salesmen();
    table->Insert();
    table->FldWrString(TTblSalesman::CODE, code);
    table->FldWrString(TTblSalesman::TREEFATHER, table->FatherOfCode(code));
    table->FldWrString(TTblSalesman::NAME, "salesman " + code);
    fill(*table);
    table->Post();
  }
  // The stored salesman, read on an instance of its own.
  std::unique_ptr<TTblSalesman> Stored(const std::string& code) {
    auto table = Salesmen();
    table->SetOrderPrimary();
    EXPECT_TRUE(table->SeekExact({TpKey(code)})) << code;
    return table;
  }
  template <class W>
  W* Child(const char* name) {
    W* widget = selector->findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  // A balloon or a message box took the activation: the window takes it back.
  void Activate() {
    BubbleMessageRemove();
    selector->Frame()->activateWindow();
    (void)QTest::qWaitForWindowActive(selector->Frame());
  }
  void Click(const char* button) { QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton); }
  void Page(const char* page) {
    auto* pages = Child<QTabWidget>("Pages");
    pages->setCurrentWidget(Child<QWidget>(page));
    QCoreApplication::processEvents();
  }
  // Types into an editor and leaves it with Tab; whether the editor holds the
  // value back (its status keeps the focus on it).
  bool Type(const char* editor, const char* text) {
    QWidget* widget = Child<QWidget>(editor);
    Activate();
    widget->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClicks(widget, text);
    QTest::keyClick(widget, Qt::Key_Tab);
    QCoreApplication::processEvents();
    return qobject_cast<TCustomGet*>(widget)->DataStatus() == dsKeepFocus;
  }
  // Escape puts back the value the editor held on entry, which lets it go.
  void Undo(const char* editor) {
    Activate();
    QWidget* widget = Child<QWidget>(editor);
    QTest::keyClick(widget, Qt::Key_Escape);
    Child<QWidget>("SalesmanName")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_NE(qobject_cast<TCustomGet*>(widget)->DataStatus(), dsKeepFocus) << editor;
  }

  LastInvoices lastInvoices;
  TpCompany* company = nullptr;
  TSelectorSalesman* selector = nullptr;
};

TEST_P(SalesmanSelectorTest, ThePenaltyScaleRisesFromStepToStep) {
  Page("PenaltiesPage");
  const struct Case {
    const char* what;
    const char* editor;
    const char* typed;
    std::string refusal;  // empty: accepted
  } cases[] = {
      {"a third delay below the second", "Delay3", "15", "value should be greater than 20.00"},
      {"the first delay emptied while the second is filled", "Delay1", "0", "zero value not allowed"},
      {"a first delay at the second", "Delay1", "20", "value should be less than 20.00"},
      {"a first rate at the second", "Rate1", "5", "value should be less than 5.00"},
      {"a second rate below the first", "Rate2", "1", "value should be greater than 2.00"},
      {"a first rate emptied while its delay holds", "Rate1", "0", "zero value not allowed"},
  };
  for (const Case& c : cases) {
    const bool kept = Type(c.editor, c.typed);
    auto* editor = Child<TCustomGetNumber>(c.editor);
    EXPECT_TRUE(kept) << c.what;
    EXPECT_EQ(editor->ErrorMessage(), c.refusal) << c.what;
    Undo(c.editor);
  }
  Click("Cancel");
  // The last step emptied: accepted, and its rate goes since no step follows.
  EXPECT_FALSE(Type("Delay2", "0"));
  EXPECT_TRUE(Child<TCustomGetNumber>("Delay2")->ErrorMessage().empty());
  Click("Apply");
  auto stored = Stored("A");
  EXPECT_EQ(stored->FldRdInteger(TTblSalesman::PENALITYDELAY2), 0);
  EXPECT_EQ(stored->FldRdAmount(TTblSalesman::PENALITYCOMM2), TAmount());
  EXPECT_EQ(stored->FldRdAmount(TTblSalesman::PENALITYCOMM1), TAmount::FromUnits(2));
}

TEST_P(SalesmanSelectorTest, TheCommissionRateIsJudgedForItsMethodWithoutBlocking) {
  Page("PropertiesPage");
  const struct Case {
    TSalesmanCommMethod method;
    const char* rate;
    std::vector<std::string> told;
  } cases[] = {
      {cmInvoiceTotal, "35", {"commission granted to salesman seems excessive"}},
      {cmPerItemOrDept, "35", {"commission granted to salesman seems low"}},
      {cmInvoiceTotal, "25", {}},
  };
  for (const Case& c : cases) {
    Child<TCustomGetOptionTag>("CommissionMethod")->UserSetOptionTag(c.method);
    QTest::qWait(20);
    test::NoticeWatcher notices;
    Activate();
    auto* rate = Child<QWidget>("CommissionRate");
    rate->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClicks(rate, c.rate);
    Child<QWidget>("SalesmanName")->setFocus();
    QTest::qWait(50);
    EXPECT_EQ(notices.texts, c.told) << c.rate;
  }
  Click("Apply");
  EXPECT_EQ(Stored("A")->FldRdAmount(TTblSalesman::COMMPCT), TAmount::FromUnits(25));
}

TEST_P(SalesmanSelectorTest, DiscontinuedProposesTheDayAfterTheLastInvoiceAndRefusesADayBefore) {
  lastInvoices.dates["A"] = March(10);
  auto* box = Child<QCheckBox>("Discontinued");
  auto* date = Child<TDBGetDate>("DiscontinuedOn");
  EXPECT_FALSE(date->isVisible());
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
  EXPECT_TRUE(box->isChecked());
  EXPECT_TRUE(date->isVisible());
  EXPECT_EQ(Date2Short(selector->Table().FldRdDate(TTblSalesman::DISCONTDATE)), Date2Short(March(11)));
  // The day typed over: 9 March comes before the last invoice.
  date->setFocus();
  QTest::keyClicks(date, "09");
  QTest::keyClick(date, Qt::Key_Tab);
  QCoreApplication::processEvents();
  EXPECT_EQ(date->DataStatus(), dsKeepFocus);
  EXPECT_EQ(date->ErrorMessage(), "date should be greater than or equal to the last transaction date [" +
                                      Date2Short(March(10)) + "] involving the current salesman");
  // Escape brings back the proposal, which is stored.
  Activate();
  QTest::keyClick(date, Qt::Key_Escape);
  Click("Apply");
  EXPECT_EQ(Date2Short(Stored("A")->FldRdDate(TTblSalesman::DISCONTDATE)), Date2Short(March(11)));
  // Cleared, the salesman is active again.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
  Click("Apply");
  EXPECT_EQ(Stored("A")->FldRdDate(TTblSalesman::DISCONTDATE), 0);
}

TEST_P(SalesmanSelectorTest, AChildEmptiesHisFathersCommissionSettingsOnApply) {
  Click("NewSub");
  auto* code = Child<QLineEdit>("Code");
  code->setFocus();
  QTest::keyClick(code, Qt::Key_End);
  QTest::keyClicks(code, "1");
  QTest::keyClick(code, Qt::Key_Tab);
  Click("Apply");
  auto father = Stored("A");
  EXPECT_TRUE(father->GetTreeHasChild());
  EXPECT_EQ(father->FldRdAmount(TTblSalesman::COMMPCT), TAmount());
  EXPECT_EQ(father->FldRdInteger(TTblSalesman::PENALITYDELAY1), 0);
  EXPECT_EQ(father->FldRdString(TTblSalesman::COMMISSIONDUELBL), "");
  EXPECT_EQ(Stored("A.1")->FldRdString(TTblSalesman::TREEFATHER), "A");
  // The group shows no commission pages nor discontinuation.
  auto* grid = Child<TDBLineGrid>("Salesmen");
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Up);
  ASSERT_EQ(selector->Table().FldRdString(TTblSalesman::CODE), "A");
  auto* pages = Child<QTabWidget>("Pages");
  EXPECT_FALSE(pages->isTabVisible(pages->indexOf(Child<QWidget>("PenaltiesPage"))));
  EXPECT_FALSE(Child<QCheckBox>("Discontinued")->isVisible());
}

TEST_P(SalesmanSelectorTest, AnAccountSwitchesKindAndEmpties) {
  Page("PropertiesPage");
  selector->Table().FldWrString(TTblSalesman::DUEACT, "C1");
  auto* kind = Child<QToolButton>("DueAccountKind");
  EXPECT_EQ(FromQString(kind->toolTip()), "auxiliary account, click to switch to chart account");
  QTest::mouseClick(kind, Qt::LeftButton);
  EXPECT_EQ(FromQString(kind->toolTip()), "chart account, click to switch to auxiliary account");
  EXPECT_FALSE(selector->Table().FldRdBoolean(TTblSalesman::ISDUEAUXIL));
  EXPECT_EQ(selector->Table().FldRdString(TTblSalesman::DUEACT), "");
}

TEST_P(SalesmanSelectorTest, TheAuxiliariesPageListsTheCustomersOfTheSalesman) {
  auto currencies = TpCustomTable::Create<TTblCurrency>(KELMsystem()->Tables());
  if (!currencies->FindCurrency("USD")) {
    currencies->Insert();
    currencies->FldWrString(TTblCurrency::CODE, "USD");
    currencies->FldWrString(TTblCurrency::NAME, "USD");
    currencies->FldWrString(TTblCurrency::INTLCODE, "USD");
    currencies->Post();
  }
  auto aux = TpCustomTable::CreateCompany<TTblAuxilAct>(KELMsystem()->Tables(), *company);
  for (const auto& [code, salesman] : std::vector<std::pair<std::string, std::string>>{
           {"C'2", "A"}, {"C1", "A"}, {"C3", "B"}}) {
    aux->Insert();
    aux->FldWrString(TTblAuxilAct::CODE, code);
    aux->SetActName("client " + code);
    aux->FldWrString(TTblAuxilAct::ADMINSTRATIVENAME, "admin " + code);
    aux->FldWrString(TTblAuxilAct::RCPMBALCUR, "USD");
    aux->FldWrString(TTblAuxilAct::DEFAULTSALESMAN, salesman);
    aux->Post();
  }
  Page("AuxiliariesPage");
  auto* list = Child<QTableWidget>("Auxiliaries");
  std::vector<std::string> rows;
  for (int row = 0; row < list->rowCount(); ++row)
    rows.push_back(FromQString(list->item(row, 0)->text()) + " " + FromQString(list->item(row, 1)->text()));
  EXPECT_EQ(rows, (std::vector<std::string>{"C'2 admin C'2", "C1 admin C1"}));
}

TEST_P(SalesmanSelectorTest, EveryTextOfTheWindowIsTranslated) {
  std::vector<SourceText> shown;
  shown.push_back({"SelectorSalesman", FromQString(selector->windowTitle())});
  for (QLabel* label : selector->findChildren<QLabel*>())
    shown.push_back({FromQString(label->objectName()), FromQString(label->text())});
  for (QAbstractButton* button : selector->findChildren<QAbstractButton*>()) {
    shown.push_back({FromQString(button->objectName()), FromQString(button->text())});
    if (!button->toolTip().isEmpty()) shown.push_back({FromQString(button->objectName()), FromQString(button->toolTip())});
  }
  auto* pages = Child<QTabWidget>("Pages");
  for (int n = 0; n < pages->count(); ++n) shown.push_back({"Pages", FromQString(pages->tabText(n))});
  for (const char* text :
       {"chart account, click to switch to auxiliary account", "CHART", "commission granted to salesman seems low",
        "commission granted to salesman seems excessive", "changes will be effective upon next accounting rebuild",
        "value should be greater than %n", "value should be between %n and %n", "value should be less than %n",
        "zero value not allowed",
        "date should be greater than or equal to the last transaction date [%s] involving the current salesman"})
    shown.push_back({"SelectorSalesman", text});
  for (const TranslationProblem& p : UntranslatedTexts(shown, ReadTranslationSource(KELM_TRANSLATIONS_DIR)))
    ADD_FAILURE() << p.Text();
}

TEST_P(SalesmanSelectorTest, PicturedInEnglishAndArabic) {
  for (const bool arabic : {false, true}) {
    if (selector) delete selector->Frame();
    test::ProcessDeletes();
    std::unique_ptr<test::ArabicWindows> language;
    if (arabic) language = std::make_unique<test::ArabicWindows>(*env);
    selector = TpFormChild::LaunchForm<TSelectorSalesman>();
    ASSERT_NE(selector, nullptr);
    selector->Frame()->resize(760, 520);
    for (const char* page : {"MainPage", "PenaltiesPage"}) {
      Page(page);
      EXPECT_TRUE(selector->Frame()->grab().save(test::ArtefactPath(QString::fromStdString(
          std::string("salesman_selector_") + (page[0] == 'M' ? "" : "penalties_") + (arabic ? "ar" : "en") + ".png"))));
    }
    EXPECT_EQ(selector->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
    delete selector->Frame();
    selector = nullptr;
    test::ProcessDeletes();
  }
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

KELM_INSTANTIATE_ENGINE_TESTS(SalesmanSelectorTest);

}  // namespace
}  // namespace kelm

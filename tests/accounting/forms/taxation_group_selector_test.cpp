// The taxation groups window on both engines, driven as an operator would:
// a group typed and applied, "set as default" asked and done, the proposal
// box shown only for the default group, an account switched to the
// auxiliary accounts (only its own), a stock account restricted away from
// the local currency refused, the VAT page and column hidden without VAT;
// every text it shows translated, pictured in English and Arabic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "accounting/accounting_table_registration.h"
#include "accounting/chart_account_table.h"
#include "accounting/chart_neighbours.h"
#include "accounting/forms/taxation_group_selector.h"
#include "accounting/masters/taxation_group_table.h"
#include "accounting/masters/vat_setting.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "foundation/multi_language.h"
#include "foundation/translation_checks.h"
#include "foundation/translation_source.h"
#include "ui/db_displays.h"
#include "ui/editors/code_finders.h"
#include "ui/editors/code_select_editor.h"
#include "ui/form_test_support.h"
#include "ui/grid/db_line_grid.h"
#include "ui/qt_text.h"
#include "ui/ui_test_support.h"

namespace kelm {
namespace {

class FixedVat : public VatSetting {
 public:
  bool subject = true;
  bool SubjectToVAT(const CompanyContext&) const override { return subject; }
  bool GroupsApplyOnItemType(const CompanyContext&) const override { return true; }
};

class TaxationGroupSelectorTest : public test::FormsTest {
 protected:
  void SetUp() override {
    test::FormsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    EnsureAccountingTableClasses(KELMsystem()->Tables());
    InstallVatSetting(&vat);
    InstallCodeFinders(&finders);
    company = KELMsystem()->CurrentCompany();
    ASSERT_NE(company, nullptr);
    PutChart("4426", "");
    PutChart("4427", "USD");
    Groups()->SetTaxGrpAsDefaultOne("STANDARD");
    Launch();
  }
  void TearDown() override {
    if (selector) delete selector->Frame();
    test::ProcessDeletes();
    InstallCodeFinders(nullptr);
    InstallVatSetting(nullptr);
    test::FormsTest::TearDown();
  }
  void Launch() {
    if (selector) delete selector->Frame();
    test::ProcessDeletes();
    selector = TpFormChild::LaunchForm<TSelectorTaxGrps>();
    ASSERT_NE(selector, nullptr);
    selector->Frame()->resize(900, 640);
    selector->Frame()->activateWindow();
    (void)QTest::qWaitForWindowActive(selector->Frame());
  }
  void PutChart(const std::string& code, const std::string& restrict) {
    auto chart = TpCustomTable::CreateCompany<TTblChartAct>(KELMsystem()->Tables(), *company);
    chart->Insert();
    chart->FldWrString(TTblChartAct::CODE, code);
    chart->SetActName("VAT " + code);
    chart->FldWrString(TTblChartAct::RESTRICT, restrict);
    chart->Post();
  }
  std::unique_ptr<TTblTaxGrps> Groups() {
    return TpCustomTable::CreateCompany<TTblTaxGrps>(KELMsystem()->Tables(), *company);
  }
  void PutGroup(const std::string& code) {
    auto groups = Groups();
    groups->Insert();
    groups->FldWrString(TTblTaxGrps::CODE, code);
    groups->FldWrString(TTblTaxGrps::NAME, "group " + code);
    groups->Post();
  }
  // "code:D" for the default group, in code order.
  std::vector<std::string> Stored() {
    auto groups = Groups();
    std::vector<std::string> rows;
    groups->SetOrderPrimary();
    for (groups->First(); groups->HasRecord() && !groups->Eof(); groups->Next())
      rows.push_back(groups->FldRdString(TTblTaxGrps::CODE) +
                     (groups->FldRdBoolean(TTblTaxGrps::ISDEFAULTTAXGRP) ? ":D" : ""));
    return rows;
  }
  std::string StoredField(const std::string& code, int field) {
    auto groups = Groups();
    groups->SetOrderPrimary();
    EXPECT_TRUE(groups->SeekExact({TpKey(code)}));
    return groups->FldRdString(field);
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
  void GoTo(const std::string& code) {
    selector->CancelChanges();
    selector->Table().SetOrderPrimary();
    ASSERT_TRUE(selector->Table().SeekExact({TpKey(code)}));
    selector->CancelChanges();  // shows the record
  }

  class NoFinders : public CodeFinders {} finders;
  TChartNeighbours chartNeighbours;
  ChartNeighboursGuard chartGuard{chartNeighbours};
  FixedVat vat;
  TpCompany* company = nullptr;
  TSelectorTaxGrps* selector = nullptr;
};

TEST_P(TaxationGroupSelectorTest, AGroupIsTypedAppliedAndMadeTheDefault) {
  Click("New");
  Type("Code", "REDUCED");
  Type("GroupName", "Reduced rate");
  Click("Apply");
  EXPECT_EQ(selector->Table().State(), TableState::Browse);
  EXPECT_EQ(Stored(), (std::vector<std::string>{"REDUCED", "STANDARD:D"}));
  EXPECT_EQ(StoredField("REDUCED", TTblTaxGrps::VATOUT_ACT), "4426");
  // Another group than the default: "set as default" usable, no proposal box.
  GoTo("REDUCED");
  EXPECT_TRUE(Child<QPushButton>("SetAsDefault")->isEnabled());
  EXPECT_FALSE(Child<QCheckBox>("Proposed")->isVisible());
  {
    test::NoticeWatcher refuse(TMsgAnswer::No);
    Click("SetAsDefault");
    QTest::qWait(30);
    EXPECT_EQ(refuse.texts, (std::vector<std::string>{"set this taxation group as default one?"}));
  }
  EXPECT_EQ(Stored(), (std::vector<std::string>{"REDUCED", "STANDARD:D"}));
  {
    test::NoticeWatcher accept(TMsgAnswer::Yes);
    Click("SetAsDefault");
    QTest::qWait(30);
  }
  EXPECT_EQ(Stored(), (std::vector<std::string>{"REDUCED:D", "STANDARD"}));
  EXPECT_FALSE(Child<QPushButton>("SetAsDefault")->isEnabled());
  EXPECT_TRUE(Child<QCheckBox>("Proposed")->isVisible());
}

TEST_P(TaxationGroupSelectorTest, SwitchingTheSalesReturnAccountEmptiesOnlyItAndChangesTheLookup) {
  GoTo("STANDARD");
  Child<QTabWidget>("Pages")->setCurrentIndex(1);
  Child<QTabWidget>("InterfacePages")->setCurrentIndex(1);
  auto* kind = Child<QToolButton>("SalesReturnKind");
  EXPECT_EQ(FromQString(kind->text()), "CHART");
  Click("SalesReturnKind");
  EXPECT_EQ(FromQString(kind->text()), "AUXIL");
  EXPECT_EQ(FromQString(kind->toolTip()), "auxiliary account, click to switch to chart account");
  EXPECT_TRUE(Child<QWidget>("SalesReturnAccount")->hasFocus());
  EXPECT_EQ(selector->Table().FldRdString(TTblTaxGrps::VATONRTNSALES_ACT), "");
  EXPECT_TRUE(selector->Table().FldRdBoolean(TTblTaxGrps::VATONRTNSALES_ISAUX));
  EXPECT_EQ(selector->Table().FldRdString(TTblTaxGrps::VATONPCHRTN_ACT), "4426");
  EXPECT_EQ(Child<TDBGetCodeSelect>("SalesReturnAccount")->LookupTable()->ClassType().Name(),
            std::string("TTblAuxilAct"));
  EXPECT_EQ(Child<TDBGetCodeSelect>("PurchaseReturnAccount")->LookupTable()->ClassType().Name(),
            std::string("TTblChartAct"));
  Click("Cancel");
  EXPECT_EQ(FromQString(kind->text()), "CHART");
  EXPECT_EQ(StoredField("STANDARD", TTblTaxGrps::VATONRTNSALES_ACT), "4426");
}

TEST_P(TaxationGroupSelectorTest, AStockAccountRestrictedAwayFromTheLocalCurrencyIsRefusedAndANoteIsNot) {
  GoTo("STANDARD");
  Child<QTabWidget>("Pages")->setCurrentIndex(1);
  Child<QTabWidget>("InterfacePages")->setCurrentIndex(0);
  test::NoticeWatcher notices;
  selector->Table().FldWrString(TTblTaxGrps::DBCRVATIN_ACT, "4427");
  Click("Apply");
  QTest::qWait(30);
  EXPECT_EQ(notices.texts, (std::vector<std::string>{"changes will be effective upon next accounting rebuild"}));
  EXPECT_EQ(StoredField("STANDARD", TTblTaxGrps::DBCRVATIN_ACT), "4427");
  notices.texts.clear();
  selector->Table().FldWrString(TTblTaxGrps::VATOUT_ACT, "4427");
  EXPECT_FALSE(selector->ApplyChanges());
  QTest::qWait(30);
  const std::string local = KELMsystem()->CurrencyLocal();
  EXPECT_EQ(notices.texts, (std::vector<std::string>{"currecny " + local + " not allowed for this account "}));
  EXPECT_NE(selector->Table().State(), TableState::Browse);
  Click("Cancel");
  EXPECT_EQ(StoredField("STANDARD", TTblTaxGrps::VATOUT_ACT), "4426");
}

TEST_P(TaxationGroupSelectorTest, WithoutVatNeitherTheInterfacePageNorTheVatColumnAndRateShow) {
  EXPECT_TRUE(Child<QTabWidget>("Pages")->isTabVisible(1));
  EXPECT_TRUE(Child<QWidget>("VatRate")->isVisible());
  vat.subject = false;
  Launch();
  EXPECT_FALSE(Child<QTabWidget>("Pages")->isTabVisible(1));
  EXPECT_FALSE(Child<QWidget>("VatRate")->isVisible());
  auto* grid = Child<TDBLineGrid>("Groups");
  for (int column = 0; column < 3; ++column) EXPECT_NE(grid->TitleText(column), "V.A.T  %");
}

TEST_P(TaxationGroupSelectorTest, EveryTextOfTheWindowIsTranslated) {
  std::vector<SourceText> shown;
  shown.push_back({"SelectorTaxGrps", FromQString(selector->windowTitle())});
  for (QLabel* label : selector->findChildren<QLabel*>())
    if (!label->text().isEmpty() && label->text() != "%" && !label->objectName().isEmpty())
      shown.push_back({FromQString(label->objectName()), FromQString(label->text())});
  for (QAbstractButton* button : selector->findChildren<QAbstractButton*>())
    if (!button->text().isEmpty()) shown.push_back({FromQString(button->objectName()), FromQString(button->text())});
  for (QTabWidget* tabs : selector->findChildren<QTabWidget*>())
    for (int i = 0; i < tabs->count(); ++i)
      shown.push_back({FromQString(tabs->objectName()), FromQString(tabs->tabText(i).replace("&&", "&"))});
  for (QGroupBox* box : selector->findChildren<QGroupBox*>())
    shown.push_back({FromQString(box->objectName()), FromQString(box->title())});
  auto* grid = Child<TDBLineGrid>("Groups");
  for (int column = 0; column < 4; ++column) shown.push_back({"Groups", grid->TitleText(column)});
  for (const char* text : {"AUXIL", "CHART", "auxiliary account, click to switch to chart account",
                           "chart account, click to switch to auxiliary account", "set this taxation group as default one?",
                           "changes will be effective upon next accounting rebuild"})
    shown.push_back({"SelectorTaxGrps", text});
  ASSERT_GE(shown.size(), 40u);
  for (const TranslationProblem& p : UntranslatedTexts(shown, ReadTranslationSource(KELM_TRANSLATIONS_DIR)))
    ADD_FAILURE() << p.Text();
}

TEST_P(TaxationGroupSelectorTest, PicturedInEnglishAndArabic) {
  PutGroup("REDUCED");
  for (const bool arabic : {false, true}) {
    std::unique_ptr<test::ArabicWindows> language;
    if (arabic) language = std::make_unique<test::ArabicWindows>(*env);
    Launch();
    selector->Frame()->resize(900, 560);
    QCoreApplication::processEvents();
    EXPECT_TRUE(selector->Frame()->grab().save(
        test::ArtefactPath(arabic ? "taxation_groups_ar.png" : "taxation_groups_en.png")));
    Child<QTabWidget>("Pages")->setCurrentIndex(1);
    Child<QTabWidget>("InterfacePages")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(selector->Frame()->grab().save(
        test::ArtefactPath(arabic ? "taxation_groups_accounts_ar.png" : "taxation_groups_accounts_en.png")));
    EXPECT_EQ(selector->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
    delete selector->Frame();
    selector = nullptr;
    test::ProcessDeletes();
  }
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

KELM_INSTANTIATE_ENGINE_TESTS(TaxationGroupSelectorTest);

}  // namespace
}  // namespace kelm

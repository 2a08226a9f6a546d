// The accounting masters the report framework finds by name: each name gives
// a table of that class bound to the current company, the currency
// selectors start on the company's default currency, the scopings of the
// chart, the grouping accounts and the auxiliary properties search in their
// own orders, and the properties are scoped by their values through the
// check list, clicked as an operator does.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QScrollArea>
#include <QTest>
#include <string>
#include <tuple>
#include <vector>

#include "accounting/accounting_table_registration.h"
#include "accounting/auxiliary/aux_group_def_table.h"
#include "accounting/auxiliary/aux_group_dtl_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/chart_neighbours.h"
#include "accounting/currency_table.h"
#include "accounting/forms/accounting_report_tables.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "reports/framework/report_document_listing.h"
#include "reports/framework/scoping_controls.h"
#include "reports/scoping_table_registry.h"
#include "ui/editors/code_finders.h"
#include "ui/editors/code_select_editor.h"
#include "ui/editors/form_chk_lst_bx_scoping.h"
#include "ui/form_test_support.h"
#include "ui/grid/db_line_grid.h"
#include "ui/kept_state_controls.h"
#include "ui/modal_helper.h"
#include "ui/panels.h"
#include "ui/qt_text.h"

namespace kelm {
namespace {

constexpr const char* kRegisteredNames[] = {"TTblCurrency",    "TTblChartAct",    "TTblBranch",
                                            "TTblAuxilAct",    "TTblAuxCategory", "TTblAuxGroupDef",
                                            "TTblAuxGroupDtl", "TTblZone",        "TTblSalesman",
                                            "TTblRoutes",      "TTblTaxGrps"};

class AccountingReportTablesTest : public test::FormsTest {
 protected:
  void SetUp() override {
    test::FormsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    EnsureAccountingTableClasses(KELMsystem()->Tables());
    KELMsystem()->Tables().ResolveFieldsDependence();
    RegisterAccountingReportTables();
  }
  void TearDown() override {
    for (const char* name : kRegisteredNames) RegisterScopingTableClass(name, {});
    for (TReportScopingTable value : {stbChartAct, stbGroupAcc, stbAuxGroupDefs}) RegisterScopingSearchOrder(value, {});
    reports::InstallDefaultCurrencySource({});
    test::FormsTest::TearDown();
  }
};

TEST_P(AccountingReportTablesTest, EachNameGivesATableOfThatClass) {
  for (const char* name : kRegisteredNames) {
    SCOPED_TRACE(name);
    auto table = CreateRegisteredTable(name, KELMsystem()->Tables());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->ClassType().Name(), name);
  }
  EXPECT_EQ(CreateRegisteredTable("TTblStockItems", KELMsystem()->Tables()), nullptr);
}

TEST_P(AccountingReportTablesTest, CurrencySelectorsStartOnTheCompanysDefaultCurrency) {
  const CompanyContext& company = *KELMsystem()->CurrentCompany();
  TTblCurrency::SetDefaultCurrency(company, "EUR");
  const reports::TDefaultCurrencySource source = reports::InstallDefaultCurrencySource({});
  ASSERT_TRUE(source);
  EXPECT_EQ(source(company), "EUR");
}

KELM_INSTANTIATE_ENGINE_TESTS(AccountingReportTablesTest);

class NoFinders : public CodeFinders {};

// A report form's "Scope" page over the company's chart and properties.
class AccountingScopingsTest : public AccountingReportTablesTest {
 protected:
  void SetUp() override {
    AccountingReportTablesTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    InstallCodeFinders(&finders);
    const CompanyContext& company = *KELMsystem()->CurrentCompany();
    auto chart = TpCustomTable::CreateCompany<TTblChartAct>(KELMsystem()->Tables(), company);
    // 1 and its children 10 and 11, 2, 3: 11 and 3 group auxiliaries.
    for (const auto& [code, father] : std::vector<std::pair<std::string, std::string>>{
             {"1", ""}, {"10", "1"}, {"11", "1"}, {"2", ""}, {"3", ""}}) {
      chart->Insert();
      chart->FldWrString(TTblChartAct::CODE, code);
      chart->FldWrString(TTblChartAct::TREEFATHER, father);
      chart->SetActName("account " + code);
      chart->Post();
    }
    for (const char* grouping : {"11", "3"}) {
      ASSERT_TRUE(chart->SeekExact({TpKey(grouping)}));
      chart->Edit();
      chart->FldWrBoolean(TTblChartAct::MAYXACT, false);
      chart->Post();
    }
    auto properties = TpCustomTable::CreateCompany<TTblAuxGroupDef>(KELMsystem()->Tables(), company);
    // COLOUR and SIZE are offered in scoping, SIZE without a list of values; HIDDEN is not offered.
    for (const auto& [code, type, scoping] : std::vector<std::tuple<std::string, TAuxGroupType, bool>>{
             {"COLOUR", axgPickTable, true}, {"HIDDEN", axgPickTable, false}, {"SIZE", axgFreeText, true}}) {
      properties->Insert();
      properties->FldWrString(TTblAuxGroupDef::CODE, code);
      properties->FldWrString(TTblAuxGroupDef::NAME, "property " + code);
      properties->SetAuxGrpField(type);
      properties->FldWrBoolean(TTblAuxGroupDef::USEINSCOPING, scoping);
      properties->Post();
    }
    auto values = TpCustomTable::CreateCompany<TTblAuxGroupDtl>(KELMsystem()->Tables(), company);
    for (const auto& [property, value] : std::vector<std::pair<std::string, std::string>>{
             {"COLOUR", "BLUE"}, {"COLOUR", "RED"}, {"COLOUR", "WHITE"}, {"HIDDEN", "X"}}) {
      values->Insert();
      values->FldWrString(TTblAuxGroupDtl::GROUPCODE, property);
      values->FldWrString(TTblAuxGroupDtl::CODE, value);
      values->FldWrString(TTblAuxGroupDtl::NAME, "value " + value);
      values->Post();
    }
    window = std::make_unique<QWidget>();
    window->resize(640, 480);
    scrollBox = new QScrollArea(window.get());
    scrollBox->setGeometry(0, 0, 640, 480);
    controls = std::make_unique<TScopingControls>();
    controls->OnScopeTitleBold = [this](bool bold) { titleBold = bold; };
  }
  void TearDown() override {
    window.reset();
    controls.reset();
    InstallCodeFinders(nullptr);
    AccountingReportTablesTest::TearDown();
  }
  void Build(const TReportScopingTables& tables) {
    ASSERT_TRUE(controls->Build(scrollBox, tables, KELMsystem()->Tables()));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  TScopingControl& Panel(TReportScopingTable value) {
    TScopingControl& control = (*controls)[value];
    if (control.ScopePanel->Collapsed()) QTest::mouseClick(control.ScopePanel->CollapserDown, Qt::LeftButton);
    QCoreApplication::processEvents();
    return control;
  }
  // The property lines of the check list: code and the button's caption.
  std::vector<std::pair<std::string, std::string>> CheckList() {
    TDBLineGrid* grid = Panel(stbAuxGroupDefs).ChkListGrid;
    std::vector<std::pair<std::string, std::string>> lines;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
      lines.emplace_back(grid->DispInfoAt(row, 0).AsString, grid->DispInfoAt(row, 1).AsString);
    return lines;
  }
  void ClickScopingButton(int row) {
    TDBLineGrid* grid = Panel(stbAuxGroupDefs).ChkListGrid;
    const QPoint at = grid->visualRect(grid->model()->index(row, 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
  }

  TChartNeighbours noAuxiliaries;
  ChartNeighboursGuard chartNeighbours{noAuxiliaries};
  NoFinders finders;
  std::unique_ptr<QWidget> window;
  QScrollArea* scrollBox = nullptr;
  std::unique_ptr<TScopingControls> controls;
  bool titleBold = false;
};

TEST_P(AccountingScopingsTest, ChartAndGroupingSelectorsStartOnTheirOwnAccounts) {
  struct Case {
    bool onlyTransactable;
    std::string chartFirst, chartLast;
  };
  for (const Case& c : {Case{false, "1", "3"}, Case{true, "10", "2"}}) {
    SCOPED_TRACE(c.onlyTransactable);
    controls = std::make_unique<TScopingControls>();
    controls->FScopeOnlyXactChart = c.onlyTransactable;
    Build({stbChartAct, stbGroupAcc});
    EXPECT_EQ(Panel(stbChartAct).ValueFrom->Value(), c.chartFirst);
    EXPECT_EQ(Panel(stbChartAct).ValueTo->Value(), c.chartLast);
    // The grouping scoping offers the accounts that group auxiliaries.
    EXPECT_EQ(Panel(stbGroupAcc).ValueFrom->Value(), "11");
    EXPECT_EQ(Panel(stbGroupAcc).ValueTo->Value(), "3");
  }
}

TEST_P(AccountingScopingsTest, PropertiesAreScopedByTheValuesTickedInTheirCheckList) {
  Build({stbAuxGroupDefs});
  TScopingControl& panel = Panel(stbAuxGroupDefs);
  EXPECT_FALSE(panel.All->isVisible());
  EXPECT_FALSE(panel.Select->isVisible());
  using Lines = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(CheckList(), (Lines{{"COLOUR", "No"}, {"SIZE", "N/A"}}));
  EXPECT_FALSE(titleBold);

  test::WhenModalShows([](QWidget* modal) {
    auto* form = modal->findChild<TFormChkLstBxScoping*>();
    if (!form) form = qobject_cast<TFormChkLstBxScoping*>(modal);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(modal->windowTitle(), "Auxiliary Property Details");
    ASSERT_EQ(form->CheckListBox->count(), 3);
    form->CheckListBox->item(2)->setCheckState(Qt::Checked);  // WHITE
    form->CheckListBox->item(0)->setCheckState(Qt::Checked);  // BLUE
    QTest::mouseClick(form->OkButton, Qt::LeftButton);
  });
  ClickScopingButton(0);
  EXPECT_EQ(controls->Scoping()[stbAuxGroupDefs].ChosenValues,
            (Lines{{"COLOUR", "BLUE"}, {"COLOUR", "WHITE"}}));
  EXPECT_EQ(CheckList(), (Lines{{"COLOUR", "Yes"}, {"SIZE", "N/A"}}));
  EXPECT_TRUE(titleBold);
  EXPECT_TRUE(panel.ScopePanel->HeaderPanel->font().bold());
  EXPECT_EQ(controls->Scoping().GetOnlyScopedGrpsScopeCondition("G.", "GROUPVALUE").values().size(), 4u);

  // A property without a list of values opens nothing; the second choice replaces the first.
  ClickScopingButton(1);
  EXPECT_EQ(controls->Scoping()[stbAuxGroupDefs].ChosenValues.size(), 2u);
  test::WhenModalShows([](QWidget* modal) {
    auto* form = modal->findChild<TFormChkLstBxScoping*>();
    if (!form) form = qobject_cast<TFormChkLstBxScoping*>(modal);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->CheckListBox->item(0)->checkState(), Qt::Checked);  // the chosen ones come ticked
    form->CheckListBox->item(0)->setCheckState(Qt::Unchecked);
    form->CheckListBox->item(2)->setCheckState(Qt::Unchecked);
    QTest::mouseClick(form->OkButton, Qt::LeftButton);
  });
  ClickScopingButton(0);
  EXPECT_TRUE(controls->Scoping()[stbAuxGroupDefs].ChosenValues.empty());
  EXPECT_EQ(CheckList(), (Lines{{"COLOUR", "No"}, {"SIZE", "N/A"}}));
  EXPECT_FALSE(titleBold);
}

KELM_INSTANTIATE_ENGINE_TESTS(AccountingScopingsTest);


}  // namespace
}  // namespace kelm

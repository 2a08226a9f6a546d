// The scoping panels of a report form, offscreen and on both engines: built
// for the declared scopings whose master tables exist, then driven by
// clicking and typing, with the panel headers, GO, the conditions and the
// printed scope lines read back.
#include "reports/framework/scoping_controls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include "foundation/date_range.h"
#include "foundation/date_text.h"
#include "reports/core/scoping_test_tables.h"
#include "reports/scoping_table_registry.h"
#include "ui/bubble_message.h"
#include "ui/editors/code_finders.h"
#include "ui/editors/code_select_editor.h"
#include "ui/editors/date_editor.h"
#include "ui/kept_state_controls.h"
#include "ui/panels.h"
#include "ui/qt_text.h"
#include "ui/test_ui_services.h"
#include "ui/ui_test_support.h"

namespace kelm {
namespace {

using test::TTstScpAccounts;
using test::TTstScpItems;
using test::TTstScpSalesmen;

class NoFinders : public CodeFinders {};

template <class T>
TScopingTableFactory FactoryOf() {
  return [](TpTableOwner& owner) -> std::unique_ptr<TpCustomTable> { return TpCustomTable::Create<T>(owner); };
}

class ScopingControlsTest : public test::TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    InstallCodeFinders(&finders);
    company = &AddCompany("C1", 1, {});
    session = NewSession({&TTstScpSalesmen::StaticClass(), &TTstScpItems::StaticClass(),
                          &TTstScpAccounts::StaticClass()},
                         {company});
    auto salesmen = TpCustomTable::Create<TTstScpSalesmen>(session->system());
    for (const char* code : {"01", "02", "03", "04", "05", "06"})
      test::PutTexts(*salesmen, {code, std::string("salesman ") + code});
    auto items = TpCustomTable::Create<TTstScpItems>(session->system());
    for (const char* code : {"A1", "B1"}) test::PutTexts(*items, {code, std::string("item ") + code});
    auto accounts = TpCustomTable::CreateCompany<TTstScpAccounts>(session->system(), *company);
    for (const auto& [code, father] : std::vector<std::pair<std::string, std::string>>{
             {"S1", ""}, {"S1.A", "S1"}, {"S1.B", "S1"}, {"S2", ""}})
      test::PutAccount(*accounts, code, father);
    window = std::make_unique<QWidget>();
    window->setObjectName("ReportForm");
    window->resize(640, 480);
    scrollBox = new QScrollArea(window.get());
    scrollBox->setObjectName("SBxScope");
    scrollBox->setGeometry(0, 0, 640, 480);
    controls = std::make_unique<TScopingControls>();
    controls->OnGoEnabledChanged = [this](bool enabled) { goEnabled = enabled; };
    controls->OnScopeTitleBold = [this](bool bold) { titleBold = bold; };
  }
  void TearDown() override {
    BubbleMessageRemove();
    window.reset();  // the form's widgets may go before the scoping controls
    controls.reset();
    session.reset();
    InstallCodeFinders(nullptr);
    TableFrameworkTest::TearDown();
  }
  bool Build(const TReportScopingTables& tables) {
    const bool shown = controls->Build(scrollBox, tables, session->system());
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QApplication::setActiveWindow(window.get());
    return shown;
  }
  template <class W>
  W* Child(const char* name) {
    W* widget = window->findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  // Opens a panel by its collapser and clicks one of its radio buttons.
  void Choose(TReportScopingTable value, TGroupRadioButton* TScopingControl::*button) {
    TScopingControl& control = (*controls)[value];
    if (control.ScopePanel->Collapsed()) QTest::mouseClick(control.ScopePanel->CollapserDown, Qt::LeftButton);
    QCoreApplication::processEvents();
    TGroupRadioButton* radio = control.*button;
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
  }
  // Types a code into a selector and leaves it with Tab.
  static void TypeCode(TGetCodeSelect* select, const char* text) {
    select->setFocus();
    QTest::keyClicks(select, text);
    QTest::keyClick(select, Qt::Key_Tab);
  }
  std::string Header(TReportScopingTable value) {
    return FromQString((*controls)[value].ScopePanel->HeaderCaption());
  }

  test::TestSystem system;
  test::TestUiServices uiServices;
  NoFinders finders;
  test::TestCompany* company = nullptr;
  std::unique_ptr<test::TestSession> session;
  std::unique_ptr<QWidget> window;
  QScrollArea* scrollBox = nullptr;
  std::unique_ptr<TScopingControls> controls;
  bool goEnabled = true;
  bool titleBold = false;
  ScopingTableClassGuard salesmenClass{"TTblSalesman", FactoryOf<TTstScpSalesmen>()};
  ScopingTableClassGuard itemsClass{"TTblStockItems", FactoryOf<TTstScpItems>()};
  ScopingTableClassGuard accountsClass{"TTblAuxilAct", [](TpTableOwner& owner) -> std::unique_ptr<TpCustomTable> {
                                         return TpCustomTable::Create<TTstScpAccounts>(owner);
                                       }};
};

TEST_P(ScopingControlsTest, OnePanelPerDeclaredScopingWhoseTableExists) {
  controls->SetEnableNone(stbSalesmen, true);
  ASSERT_TRUE(Build({stbSalesmen, stbStkItems, stbWarehouses, stbSuppliers}));
  // Warehouses have no table class yet: no panel.
  EXPECT_FALSE((*controls)[stbWarehouses].Enabled);
  EXPECT_EQ((*controls)[stbWarehouses].ScopePanel, nullptr);
  EXPECT_EQ(window->findChildren<TCollapsePanel*>().size(), 3u);
  // Named after their tables (the usual suppliers after "items", which the stock items' panel does not take).
  auto* salesmen = Child<TCollapsePanel>("scpPnSalesman");
  Child<TCollapsePanel>("scpPnStkItem");
  Child<TCollapsePanel>("scpPnitems");
  Child<TGroupRadioButton>("rdbNoneSalesman");
  EXPECT_EQ(window->findChild<TGroupRadioButton*>("rdbNoneStkItem"), nullptr);
  // Stacked from the top, collapsed, "All" chosen, the selectors on the first and the last codes.
  EXPECT_TRUE(salesmen->Collapsed());
  EXPECT_GT(salesmen->y(), Child<TCollapsePanel>("scpPnStkItem")->y());
  EXPECT_EQ(Header(stbSalesmen), "      Salesmen");
  EXPECT_EQ((*controls)[stbSalesmen].ValueFrom->Value(), "01");
  EXPECT_EQ((*controls)[stbSalesmen].ValueTo->Value(), "06");
  EXPECT_TRUE((*controls)[stbSalesmen].IncludeNoSpecific->isChecked());
  // Only the stock items offer the discontinued ones.
  EXPECT_FALSE((*controls)[stbSalesmen].IncludeDiscontinuedObjects->isVisibleTo(salesmen));
  EXPECT_TRUE((*controls)[stbStkItems].IncludeDiscontinuedObjects->isVisibleTo((*controls)[stbStkItems].ScopePanel));
  EXPECT_TRUE(goEnabled);
  EXPECT_FALSE(titleBold);
  EXPECT_EQ(controls->Scoping().GetScopeCondition(stbStkItems, "Item.", "CODE").literalText(),
            " and (Item.DISCONTDATE <= '01/01/1925')");
}

TEST_P(ScopingControlsTest, ARangeTypedAndTickedGivesTheConditionAndTheLines) {
  ASSERT_TRUE(Build({stbSalesmen}));
  TScopingControl& control = (*controls)[stbSalesmen];
  Choose(stbSalesmen, &TScopingControl::Select);
  ASSERT_TRUE(control.Select->Checked());
  ASSERT_TRUE(control.ValueFrom->isVisible());
  TypeCode(control.ValueFrom, "02");
  TypeCode(control.ValueTo, "04");
  EXPECT_EQ(Header(stbSalesmen), "     Salesmen (from 02 to 04)");
  EXPECT_TRUE(control.ScopePanel->HeaderPanel->font().bold());
  EXPECT_TRUE(titleBold);
  EXPECT_EQ(controls->Scoping().GetScopeCondition(stbSalesmen, "doc.", "Salesman").literalText(),
            " and ((doc.Salesman between '02' and '04') or (doc.Salesman is null or doc.Salesman = '') )");

  QTest::mouseClick(control.IncludeNoSpecific, Qt::LeftButton, {}, QPoint(6, control.IncludeNoSpecific->height() / 2));
  EXPECT_FALSE(control.IncludeNoSpecific->isChecked());
  EXPECT_EQ(Header(stbSalesmen),
            "     Salesmen (from 02 to 04) (restricted to invoices with specific Salesmen only)");
  EXPECT_EQ(controls->Scoping().GetScopeCondition(stbSalesmen, "doc.", "Salesman").literalText(),
            " and ((doc.Salesman between '02' and '04'))");

  // One code: the printed line names the salesman.
  TypeCode(control.ValueTo, "02");
  EXPECT_EQ(Header(stbSalesmen),
            "     Salesmen (restricted to 02) (restricted to invoices with specific Salesmen only)");
  std::vector<std::string> lines;
  controls->Scoping().GetScopeHeaderInfo(lines);
  EXPECT_EQ(lines, std::vector<std::string>{
                       "Salesmen restricted to 02, salesman 02 (restricted to invoices with specific Salesmen only)"});

  // Back to "All": the selectors hide, only the "specific" restriction is left.
  Choose(stbSalesmen, &TScopingControl::All);
  EXPECT_FALSE(control.ValueFrom->isVisible());
  EXPECT_EQ(controls->Scoping().GetScopeCondition(stbSalesmen, "doc.", "Salesman").literalText(),
            " and (not doc.Salesman is null and doc.Salesman <> '') ");
}

TEST_P(ScopingControlsTest, ADisorderedRangeTurnsRedAndStopsGoUntilSwapped) {
  ASSERT_TRUE(Build({stbSalesmen, stbStkItems}));
  TScopingControl& control = (*controls)[stbSalesmen];
  Choose(stbSalesmen, &TScopingControl::Select);
  TypeCode(control.ValueFrom, "05");
  TypeCode(control.ValueTo, "02");
  EXPECT_EQ(Header(stbSalesmen), "     Salesmen (from 05 to 02) -- disordered scoping --");
  EXPECT_EQ(control.ScopePanel->HeaderPanel->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_TRUE(controls->FOrderDisrupted());
  EXPECT_FALSE(goEnabled);
  // Leaving the selector tells which code must come first.
  bool told = false;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* message = qobject_cast<TBubbleMessage*>(top); message && message->isVisible())
      for (QLabel* label : message->findChildren<QLabel*>())
        told = told || label->text().contains("the \"from\" [05] must come before the \"to\" [02]");
  EXPECT_TRUE(told);

  TypeCode(control.ValueFrom, "01");
  EXPECT_EQ(Header(stbSalesmen), "     Salesmen (from 01 to 02)");
  EXPECT_EQ(control.ScopePanel->HeaderPanel->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_FALSE(controls->FOrderDisrupted());
  EXPECT_TRUE(goEnabled);
}

TEST_P(ScopingControlsTest, DiscontinuedItemsUpToADateAndTheSuppliersLastLeaf) {
  ASSERT_TRUE(Build({stbStkItems, stbSuppliers}));
  TScopingControl& items = (*controls)[stbStkItems];
  if (items.ScopePanel->Collapsed()) QTest::mouseClick(items.ScopePanel->CollapserDown, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_FALSE(items.IncludeObjDiscBeforeDate->isVisible());
  QTest::mouseClick(items.IncludeDiscontinuedObjects, Qt::LeftButton, {},
                    QPoint(6, items.IncludeDiscontinuedObjects->height() / 2));
  EXPECT_TRUE(items.IncludeObjDiscBeforeDate->isVisible());
  EXPECT_EQ(FromQString(items.IncludeDiscontinuedObjects->text()), "include discontinued Stock Items prior to");
  items.IncludeObjDiscBeforeDate->UserSetDate(civil::SerialFromCivil(2026, 3, 15));
  EXPECT_EQ(Header(stbStkItems), "      Stock Items (discontinued Stock Items on or before " +
                                     Date2Pack(civil::SerialFromCivil(2026, 3, 15)) + " included)");
  EXPECT_EQ(controls->Scoping().GetScopeCondition(stbStkItems, "Item.", "CODE").literalText(),
            " and ((Item.DISCONTDATE <= '01/01/1925') or ((Item.DISCONTDATE > '01/01/1925') and "
            "(Item.DISCONTDATE <= '03/15/2026'))) ");

  // A parent account as the to-code: the range runs to its last leaf.
  TScopingControl& suppliers = (*controls)[stbSuppliers];
  Choose(stbSuppliers, &TScopingControl::Select);
  TypeCode(suppliers.ValueFrom, "S1");
  EXPECT_EQ(suppliers.ValueFrom->Value(), "S1");
  TypeCode(suppliers.ValueTo, "S1");
  EXPECT_EQ(suppliers.ValueTo->Value(), "S1");
  EXPECT_EQ(controls->Scoping().GetScopeCondition(stbSuppliers, "Item.", "SUPPLIER").literalText(),
            " and ((Item.SUPPLIER between 'S1' and 'S1.B') or (Item.SUPPLIER is null or Item.SUPPLIER = '') )");
}

TEST_P(ScopingControlsTest, MasterTablesWithoutRecordsShowNoPage) {
  {
    auto items = TpCustomTable::Create<TTstScpItems>(session->system());
    items->SetOrderPrimary();
    while (items->First(), items->HasRecord()) items->Delete();
  }
  EXPECT_FALSE(Build({stbStkItems, stbWarehouses}));
  EXPECT_FALSE((*controls)[stbStkItems].ScopePanel->isVisibleTo(window.get()));
  EXPECT_TRUE(controls->Scoping().GetScopeCondition(stbStkItems, "Item.", "CODE").empty());
  // A free-text stock group level has no table: nothing is built for it.
  TScopingControls groups;
  groups.SetStockGroups({"Brand", "", "", "", ""}, {"T", "", "", "", ""});
  EXPECT_FALSE(groups.Build(scrollBox, {stbStkGroup1}, session->system()));
  EXPECT_FALSE(groups[stbStkGroup1].Enabled);
}

KELM_INSTANTIATE_ENGINE_TESTS(ScopingControlsTest);

}  // namespace
}  // namespace kelm

// The branch-department posting frame on both engines, on a test host (the
// stock department form comes with the stock subsystem), driven as an
// operator would: the tree and pages the company's options and the
// department's method give, a page with an empty required account or label
// that cannot be left, the chart-or-auxiliary switch clearing its own
// account only, and the "StkDept" log of changed accounts (a change of kind
// alone included) written once the record is stored; every text translated.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "accounting/accounting_table_registration.h"
#include "accounting/branch_neighbours.h"
#include "accounting/branch_table.h"
#include "accounting/forms/branch_dept_frame.h"
#include "accounting/masters/branch_dept_table.h"
#include "accounting/masters/stock_department_neighbours.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "data/engine/connection.h"
#include "data/engine/statement.h"
#include "data/event_log.h"
#include "data/table_register.h"
#include "foundation/translation_checks.h"
#include "foundation/translation_source.h"
#include "ui/editors/custom_get_string.h"
#include "ui/form_test_support.h"
#include "ui/qt_text.h"
#include "ui/ui_test_support.h"

namespace kelm {
namespace {

using BD = TTblBranchDept;

class TwoDepartments : public TStockDepartmentNeighbours {
 public:
  std::vector<TStockDepartment> Departments(TableSystem&, const CompanyContext&) override {
    return {{"A", "", true, false}, {"P", "", true, true}};
  }
};

class BranchDeptFrameTest : public test::FormsTest {
 protected:
  void SetUp() override {
    test::FormsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    EnsureAccountingTableClasses(KELMsystem()->Tables());
    InstallBranchNeighbours(&branchNeighbours);
    company = KELMsystem()->CurrentCompany();
    ASSERT_NE(company, nullptr);
    auto branches = TpCustomTable::CreateCompany<TTblBranch>(KELMsystem()->Tables(), *company);
    branches->Insert();
    branches->FldWrString(TTblBranch::CODE, "00");
    branches->FldWrString(TTblBranch::NAME, "Head office");
    branches->Post();
    company->SetCurrentBranchCode("00");
    records = TpCustomTable::CreateCompany<TTblBranchDept>(KELMsystem()->Tables(), *company);
    records->FillAnyNewRecord("00", "A");
    records->FillAnyNewRecord("00", "P");
  }
  void TearDown() override {
    frame.reset();
    host_.reset();
    records.reset();
    test::ProcessDeletes();
    InstallBranchNeighbours(nullptr);
    test::FormsTest::TearDown();
  }
  // The frame on its host, showing the department's record of branch 00.
  void Open(const std::string& department) {
    host_ = std::make_unique<QWidget>();
    host_->setObjectName("TestHost");
    frame.reset(new TFrameInterfaceBranchDept(host_.get()));
    frame->resize(900, 600);
    host_->resize(900, 600);
    host_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host_.get()));
    frame->PrepareBranchDeptInterface("00", department);
  }
  // Stores values in the record of branch 00 before the frame shows it.
  void Store(const std::string& department, const std::vector<std::pair<int, std::string>>& accounts,
             bool auxiliary = false) {
    records->SetOrderPrimary();
    ASSERT_TRUE(records->SeekExact({TpKey("00"), TpKey(department)}));
    records->Edit();
    for (const auto& [field, code] : accounts) {
      records->FldWrString(field, code);
      records->FldWrBoolean(field + 1, auxiliary);
    }
    records->Post();
  }
  template <class W>
  W* Child(const std::string& name) {
    W* widget = frame->findChild<W*>(ToQString(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  std::vector<std::string> TopNodes() {
    auto* tree = Child<QTreeWidget>("InterfaceTreeView");
    std::vector<std::string> nodes;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) nodes.push_back(FromQString(tree->topLevelItem(i)->text(0)));
    return nodes;
  }
  void Next() { QTest::mouseClick(Child<QPushButton>("InterfaceNextPageBtn"), Qt::LeftButton); }
  std::string Said() { return FromQString(Child<QLabel>("PageMessage")->text()); }
  void TypeInto(const std::string& editor, const char* text) {
    auto* widget = Child<TDBGetString>(editor);
    widget->setFocus();
    QTest::keyClicks(widget, text);
    QTest::keyClick(widget, Qt::Key_Tab);
  }
  std::vector<std::string> Logged() {
    TableSystem& tables = KELMsystem()->Tables();
    auto s = tables.Connection().Prepare(
        "SELECT fulldesc FROM " + tables.FindRegister(TTblEventLog::StaticClass()).GetPublicTable().SQLTableName() +
        " WHERE eventid = 'StkDept' ORDER BY serial");
    std::vector<std::string> texts;
    while (s->Step()) texts.push_back(std::string(s->Text(0)));
    return texts;
  }

  class NoDepartments : public BranchNeighbours {
   public:
    void CreateMissingBranchDepartments(TableSystem&, const CompanyContext&, std::string_view) override {}
  } branchNeighbours;
  TwoDepartments departments;
  StockDepartmentNeighboursGuard departmentsGuard{departments};
  TpCompany* company = nullptr;
  std::unique_ptr<TTblBranchDept> records;
  std::unique_ptr<QWidget> host_;
  std::unique_ptr<TFrameInterfaceBranchDept> frame;
};

TEST_P(BranchDeptFrameTest, APeriodicalDepartmentShowsItsOwnLayout) {
  Open("P");
  // Stock without production: no Production node.
  EXPECT_EQ(TopNodes(), (std::vector<std::string>{"Sales", "Return from client", "Purchase", "Return to supplier",
                                                  "Stock in/out"}));
  const struct {
    const char* control;
    bool shown;
  } cases[] = {{"SALES_ACT_0", true}, {"COSTSAL_ACT_0", false}, {"SALESGIVENFREE_ACT_0", false},
               {"PRODSERVICEDB_9", true}};
  for (const auto& c : cases) {
    auto* page = Child<QStackedWidget>("FlatPageControl");
    const int at = c.control[std::string(c.control).size() - 1] - '0';
    page->setCurrentIndex(at);
    QCoreApplication::processEvents();
    EXPECT_EQ(Child<QWidget>(c.control)->isVisible(), c.shown) << c.control;
  }
  EXPECT_EQ(FromQString(Child<QLabel>("ProductionNote")->text()),
            "Periodical inventory method. No accounting voucher is to be generated unless the item is a service item.");
  // Only the general group is asked of a periodical department.
  Child<QStackedWidget>("FlatPageControl")->setCurrentIndex(0);
  Store("P", {{BD::SALES_ACT, "701"}, {BD::SALEDISCT_ACT, "709"}, {BD::SERVICECOST_ACT, "7622"}});
  frame->PrepareBranchDeptInterface("00", "P");
  EXPECT_TRUE(frame->CheckEnabledNextpage(0));
}

TEST_P(BranchDeptFrameTest, APageWithAnEmptyRequiredAccountOrLabelCannotBeLeft) {
  Open("A");
  Next();
  EXPECT_EQ(frame->ActivePage(), 0);
  EXPECT_EQ(Said(), "you must specify an account");
  EXPECT_EQ(Child<QLabel>("PageMessage")->buddy(), Child<QWidget>("SALES_ACT_0"));
  // The general group filled, the perpetual one still empty.
  Store("A", {{BD::SALES_ACT, "701"}, {BD::SALEDISCT_ACT, "709"}, {BD::SERVICECOST_ACT, "7622"}});
  frame->PrepareBranchDeptInterface("00", "A");
  Next();
  EXPECT_EQ(frame->ActivePage(), 0);
  EXPECT_EQ(Said(), "you must specify an account");
  EXPECT_EQ(Child<QLabel>("PageMessage")->buddy(), Child<QWidget>("COSTSAL_ACT_0"));
  Store("A", {{BD::COSTSAL_ACT, "60511"}, {BD::SALESGIVENFREE_ACT, "60512"}});
  frame->PrepareBranchDeptInterface("00", "A");
  Next();
  EXPECT_EQ(frame->ActivePage(), 1);
  // The sample voucher asks for its labels (this installation's built-in ones cleared).
  records->SetOrderPrimary();
  ASSERT_TRUE(records->SeekExact({TpKey("00"), TpKey("A")}));
  records->Edit();
  records->FldWrString(BD::SALES_LBL, "");
  records->Post();
  frame->PrepareBranchDeptInterface("00", "A");
  Next();
  EXPECT_EQ(frame->ActivePage(), 1);
  EXPECT_EQ(Said(), "you must enter label here");
  EXPECT_EQ(Child<QLabel>("PageMessage")->buddy(), Child<QWidget>("SALES_LBL_1"));
}

TEST_P(BranchDeptFrameTest, ASwitchClearsOnlyItsOwnAccountAndTurnsEveryPickerOfIt) {
  Store("A", {{BD::SALES_ACT, "701"}, {BD::SALEDISCT_ACT, "709"}, {BD::SALESGIVENFREE_ACT, "60512"}});
  Open("A");
  QTest::mouseClick(Child<QToolButton>("Switch_SALES_ACT_0"), Qt::LeftButton);
  EXPECT_EQ(frame->Table().FldRdString(BD::SALES_ACT), "");
  EXPECT_TRUE(frame->Table().FldRdBoolean(BD::SALES_ISAUX));
  EXPECT_EQ(frame->Table().FldRdString(BD::SALEDISCT_ACT), "709");
  EXPECT_EQ(FromQString(Child<QToolButton>("Switch_SALES_ACT_0")->toolTip()),
            "auxiliary account, click to switch to chart account");
  // A field with pickers on two pages turns on both.
  QTest::mouseClick(Child<QToolButton>("Switch_SALESGIVENFREE_ACT_0"), Qt::LeftButton);
  for (const char* button : {"Switch_SALESGIVENFREE_ACT_0", "Switch_SALESGIVENFREE_ACT_2"})
    EXPECT_EQ(FromQString(Child<QToolButton>(button)->toolTip()),
              "auxiliary account, click to switch to chart account")
        << button;
  EXPECT_EQ(FromQString(Child<QToolButton>("Switch_SALEDISCT_ACT_0")->toolTip()),
            "chart account, click to switch to auxiliary account");
  EXPECT_FALSE(Child<QPushButton>("InterfaceNextPageBtn")->isEnabled()) << "while the record is edited";
  frame->CancelChanges();
  EXPECT_EQ(frame->Table().FldRdString(BD::SALES_ACT), "701");
  EXPECT_EQ(FromQString(Child<QToolButton>("Switch_SALES_ACT_0")->toolTip()),
            "chart account, click to switch to auxiliary account");
}

TEST_P(BranchDeptFrameTest, AChangedAccountIsLoggedOnceStoredAKindChangeAlone) {
  Store("A", {{BD::RETCLIENT_ACT, "702"}, {BD::SALES_ACT, "4111"}});
  Open("A");
  Child<QStackedWidget>("FlatPageControl")->setCurrentIndex(2);
  // Chart 702 becomes auxiliary 4111.
  QTest::mouseClick(Child<QToolButton>("Switch_RETCLIENT_ACT_2"), Qt::LeftButton);
  // The pickers look the code up among existing accounts; the test's chart is empty.
  frame->Table().FldWrString(BD::RETCLIENT_ACT, "4111");
  EXPECT_EQ(Logged(), std::vector<std::string>{}) << "nothing before it is stored";
  ASSERT_TRUE(frame->ApplyChanges());
  EXPECT_EQ(Logged(), (std::vector<std::string>{"The invoices returned account of department [A], branch [00], has "
                                                "been changed from chart [702] to auxiliary [4111] "}));
  // Chart 4111 becomes auxiliary 4111: the same code of another table.
  Child<QStackedWidget>("FlatPageControl")->setCurrentIndex(0);
  QTest::mouseClick(Child<QToolButton>("Switch_SALES_ACT_0"), Qt::LeftButton);
  frame->Table().FldWrString(BD::SALES_ACT, "4111");
  ASSERT_TRUE(frame->ApplyChanges());
  ASSERT_EQ(Logged().size(), 2u);
  EXPECT_EQ(Logged()[1], "The sales account of department [A], branch [00], has been changed from chart [4111] to "
                         "auxiliary [4111] ");
  // A label changes nothing in the log; nor does a cancelled change.
  Child<QStackedWidget>("FlatPageControl")->setCurrentIndex(1);
  TypeInto("SALES_LBL_1", "x");
  ASSERT_TRUE(frame->ApplyChanges());
  QTest::mouseClick(Child<QToolButton>("Switch_SALEDISCT_ACT_0"), Qt::LeftButton);
  frame->CancelChanges();
  EXPECT_EQ(Logged().size(), 2u);
}

TEST_P(BranchDeptFrameTest, EveryTextOfTheFrameIsTranslated) {
  Open("A");
  std::vector<SourceText> shown;
  for (QLabel* label : frame->findChildren<QLabel*>()) {
    const std::string text = FromQString(label->text());
    if (!text.empty() && !label->objectName().isEmpty()) shown.push_back({FromQString(label->objectName()), text});
    else if (!text.empty() && !std::isdigit(static_cast<unsigned char>(text[0]))) shown.push_back({"label", text});
  }
  for (QPushButton* button : frame->findChildren<QPushButton*>())
    shown.push_back({FromQString(button->objectName()), FromQString(button->text())});
  for (QToolButton* button : frame->findChildren<QToolButton*>()) {
    shown.push_back({FromQString(button->objectName()), FromQString(button->text())});
    shown.push_back({FromQString(button->objectName()), FromQString(button->toolTip())});
  }
  auto* tree = Child<QTreeWidget>("InterfaceTreeView");
  for (QTreeWidgetItemIterator it(tree); *it; ++it) shown.push_back({"InterfaceTreeView", FromQString((*it)->text(0))});
  for (const char* text : {"auxiliary account, click to switch to chart account", "auxiliary",
                           "you must specify an account", "you must enter label here",
                           "Perpetual inventory method. No accounts to be defined.",
                           "Periodical inventory method. No accounting voucher is to be generated unless the item is "
                           "a service item.",
                           "(salesman)", "(VAT OUT)", "(VAT IN)", "(VAT IN CR)"})
    shown.push_back({"frame", text});
  ASSERT_GE(shown.size(), 40u);
  for (const TranslationProblem& p : UntranslatedTexts(shown, ReadTranslationSource(KELM_TRANSLATIONS_DIR)))
    ADD_FAILURE() << p.Text();
}

KELM_INSTANTIATE_ENGINE_TESTS(BranchDeptFrameTest);

}  // namespace
}  // namespace kelm

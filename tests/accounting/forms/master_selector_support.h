#pragma once
// A company's master windows driven as an operator would: the company gets
// the module options the masters need, the accounting tables are known, and
// the window under test is opened in the main window; typing, clicking and
// reading back go through its named controls. The subsystems not built
// answer that they hold nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include "accounting/accounting_table_registration.h"
#include "accounting/masters/assignment_neighbours.h"
#include "accounting/masters/bill_location_neighbours.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "app/core/kelm_user_options.h"
#include "ui/form_child.h"
#include "ui/form_test_support.h"
#include "ui/grid/db_line_grid.h"
#include "ui/ui_test_support.h"

namespace kelm::test {

class MasterWindowTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    company = KELMsystem()->CurrentCompany();
    ASSERT_NE(company, nullptr);
    EnsureAccountingTableClasses(KELMsystem()->Tables());
  }
  // Payroll and fixed assets bring the business units and the responsibles' items.
  TUserOptionSet Modules() const override {
    return {HasAccounting, HasInvoicing, HasStock, HasPayroll, HasFixedAssets, HasScheduler};
  }
  void TearDown() override {
    Close();
    FormsTest::TearDown();
  }
  template <class F>
  F* Open() {
    Close();
    F* form = TpFormChild::LaunchForm<F>();
    window = form;
    if (!form) return nullptr;
    form->Frame()->resize(700, 480);
    form->Frame()->activateWindow();
    (void)QTest::qWaitForWindowActive(form->Frame());
    return form;
  }
  void Close() {
    if (window) delete window->Frame();
    window = nullptr;
    ProcessDeletes();
  }
  template <class W>
  W* Child(const char* name) {
    W* widget = window->findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  void Click(const char* button) { QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton); }
  // Types into an editor and leaves it, as Tab would.
  void Type(const char* editor, const char* text) {
    QWidget* widget = Child<QWidget>(editor);
    widget->setFocus();
    QTest::keyClicks(widget, text);
    QTest::keyClick(widget, Qt::Key_Tab);
  }
  // Moves down the list as the arrow key does.
  void Down(const char* grid) {
    auto* g = Child<TDBLineGrid>(grid);
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Down);
  }
  // Pictures the window in English and in Arabic (right to left).
  template <class F>
  void Picture(const char* name) {
    for (const bool arabic : {false, true}) {
      Close();
      std::unique_ptr<ArabicWindows> language;
      if (arabic) language = std::make_unique<ArabicWindows>(*env);
      ASSERT_NE(Open<F>(), nullptr);
      QCoreApplication::processEvents();
      EXPECT_TRUE(window->Frame()->grab().save(
          ArtefactPath(QString::fromLatin1(name) + (arabic ? "_ar.png" : "_en.png"))));
      EXPECT_EQ(window->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
      Close();
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
  }

  TpCompany* company = nullptr;
  TpFormChild* window = nullptr;
  // No cheques, bills, employees or fixed-asset items unless a test says so.
  TBillLocationNeighbours noPapers;
  BillLocationNeighboursGuard noPapersGuard{noPapers};
  TAssignmentNeighbours noOne;
  AssignmentNeighboursGuard noOneGuard{noOne};
};

}  // namespace kelm::test

#pragma once
// The banks and bank accounts windows on a running system: the accounting
// tables registered, the cash documents' answer (which banks and accounts
// documents use) installed, and helpers that drive a window as an operator.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <set>
#include <string>

#include "accounting/accounting_table_registration.h"
#include "accounting/masters/bank_neighbours.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "ui/form_test_support.h"
#include "ui/qt_text.h"

namespace kelm::test {

class UsedBankCodes : public BankNeighbours {
 public:
  std::set<std::string> banks, accounts;
  bool IsBankDefXacted(TableSystem&, const CompanyContext&, std::string_view code) override {
    return banks.count(std::string(code)) > 0;
  }
  bool IsBankActXacted(TableSystem&, const CompanyContext&, std::string_view code) override {
    return accounts.count(std::string(code)) > 0;
  }
};

class BankFormsTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    EnsureAccountingTableClasses(KELMsystem()->Tables());
    InstallBankNeighbours(&used);
    company = KELMsystem()->CurrentCompany();
    ASSERT_NE(company, nullptr);
  }
  void TearDown() override {
    InstallBankNeighbours(nullptr);
    FormsTest::TearDown();
  }
  template <class W>
  static W* Child(QWidget* window, const char* name) {
    W* widget = window->findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  static void Click(QWidget* window, const char* button) {
    QCoreApplication::processEvents();  // a control just shown gets its place
    auto* b = Child<QAbstractButton>(window, button);
    // A check box or radio button is clicked on its indicator, at the start of its line.
    if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
      const int x = b->layoutDirection() == Qt::RightToLeft ? b->width() - 8 : 8;
      QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(x, b->height() / 2));
      return;
    }
    QTest::mouseClick(b, Qt::LeftButton);
  }
  // Types into an editor and leaves it, as Tab would.
  static void Type(QWidget* window, const char* editor, const char* text) {
    QWidget* widget = Child<QWidget>(window, editor);
    widget->setFocus();
    QTest::keyClicks(widget, text);
    QTest::keyClick(widget, Qt::Key_Tab);
  }
  // Runs `act` on the modal dialog of that name once it shows.
  static void WhenModal(const char* name, std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act, name] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal->objectName() != name) return;
      timer->stop();
      timer->deleteLater();
      act(modal);
    });
    timer->start();
  }

  UsedBankCodes used;
  TpCompany* company = nullptr;
};

}  // namespace kelm::test

// The number editor on a window: typing, Escape, the calculator opened by
// its keys, and a value out of its limits brought back on exit.
#include "ui/editors/number_editor.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "../modal_helper.h"
#include "../ui_test_support.h"
#include "ui/bubble_message.h"
#include "ui/editors/calculator_drop_form.h"

namespace kelm {
namespace {

using namespace amount_literals;

struct NumberWindow : ::testing::Test {
  test::TestSystem system;
  QWidget form;
  QVBoxLayout* layout = new QVBoxLayout(&form);
  TGetNumber* amount = new TGetNumber(&form);
  QLineEdit* other = new QLineEdit(&form);
  void SetUp() override {
    form.setObjectName("FormAmounts");
    amount->setObjectName("Amount");
    layout->addWidget(amount);
    layout->addWidget(other);
    form.resize(220, 90);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    amount->setFocus();
    QApplication::processEvents();
  }
  void TearDown() override { BubbleMessageRemove(); }
};

TEST_F(NumberWindow, TypingLikeOnADeskCalculator) {
  EXPECT_EQ(amount->text(), "0.00");
  EXPECT_EQ(amount->selectedText(), "0.00");
  QTest::keyClicks(amount, "47.25");
  EXPECT_EQ(amount->text(), "47.25");
  EXPECT_EQ(amount->AsAmount(), 47.25_amt);
  QTest::keyClick(amount, Qt::Key_Home);
  QTest::keyClick(amount, Qt::Key_Backspace);
  EXPECT_EQ(amount->text(), "4.25");
  // Escape after typing puts back the value held on entry.
  QTest::keyClick(amount, Qt::Key_Escape);
  EXPECT_EQ(amount->AsAmount(), 0_amt);
  QTest::keyClicks(amount, "1234567");
  EXPECT_EQ(amount->text(), "1,234,567.00");
}

TEST_F(NumberWindow, OutOfLimitsIsRedAndBroughtBackOnExit) {
  amount->SetMaxNumber(50_amt);
  QTest::keyClicks(amount, "50");
  EXPECT_EQ(amount->AsAmount(), 50_amt);
  amount->SetMinNumberType(nmZeroExcluded);
  QTest::keyClick(amount, Qt::Key_Delete);
  QTest::keyClicks(amount, "0");
  EXPECT_TRUE(amount->ShownRed());
  other->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(amount->AsAmount(), 0.01_amt);
  EXPECT_FALSE(amount->ShownRed());
}

TEST_F(NumberWindow, TheCalculatorMultipliesAndEscapeRestores) {
  QTest::keyClicks(amount, "7");
  test::WhenModalShows([](QWidget* modal) {
    ASSERT_NE(qobject_cast<TGetNumberForm*>(modal), nullptr);
    QTest::keyClicks(modal, "2");
    QTest::keyClick(modal, Qt::Key_Return);
  });
  QTest::keyClicks(amount, "*");
  QTest::qWait(50);
  QApplication::processEvents();
  EXPECT_EQ(amount->AsAmount(), 14_amt);
  EXPECT_EQ(amount->text(), "14.00");

  test::WhenModalShows([](QWidget* modal) {
    QTest::keyClicks(modal, "9");
    QTest::keyClick(modal, Qt::Key_Escape);
  });
  QTest::keyClicks(amount, "+");
  QTest::qWait(50);
  QApplication::processEvents();
  EXPECT_EQ(amount->AsAmount(), 14_amt);

  // A maximum of 10: the result 14 becomes 10.00 with the balloon.
  amount->SetMaxNumber(10_amt);
  test::WhenModalShows([](QWidget* modal) {
    auto* calculator = qobject_cast<TGetNumberForm*>(modal);
    calculator->ButtonOfTag(7)->click();
    calculator->ButtonOfTag(cbMultiply)->click();
    calculator->ButtonOfTag(2)->click();
    calculator->ButtonOfTag(cbEqual)->click();
  });
  QTest::keyClick(amount, Qt::Key_Space);
  QTest::qWait(50);
  QApplication::processEvents();
  EXPECT_EQ(amount->text(), "10.00");
  ASSERT_NE(TBubbleMessage::Current(), nullptr);
  EXPECT_EQ(TBubbleMessage::Current()->Text().toStdString(), "amount 14.00 is unacceptable");
}

}  // namespace
}  // namespace kelm

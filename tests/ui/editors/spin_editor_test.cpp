// The spin editor: its steps without a display, then on a window by keys
// and by its arrows, and bound to a whole-number field on both engines.
#include "ui/editors/spin_editor.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "../ui_test_support.h"
#include "data/core/table_test_support.h"
#include "ui/bubble_message.h"
#include "ui/data_link.h"
#include "ui/editors/spin_button.h"
#include "ui/editors/spin_model.h"

namespace kelm {
namespace {

using namespace amount_literals;

TEST(SpinModel, AStepIsCheckedThenSetAndSelected) {
  struct Row {
    int decimals;
    TAmount increment;
    TMinMaxNbrType minType;
    TAmount start;
    TSpinDirection direction;
    TAmount expected;
    TDataStatus status;
    const char* message;
  };
  const Row rows[] = {
      {0, 0_amt, nmZero, 3_amt, TSpinDirection::Up, 4_amt, dsAllFine, ""},
      {0, 0_amt, nmZero, 3_amt, TSpinDirection::Down, 2_amt, dsAllFine, ""},
      {0, 0_amt, nmZero, 0_amt, TSpinDirection::Down, 0_amt, dsOutOfRange, "cannot be less than 0"},
      {0, 0_amt, nmSystem, 0_amt, TSpinDirection::Down, -1_amt, dsAllFine, ""},
      {2, 0.25_amt, nmZero, 1_amt, TSpinDirection::Up, 1.25_amt, dsAllFine, ""},
      {2, 0.001_amt, nmZero, 1_amt, TSpinDirection::Up, 1.01_amt, dsAllFine, ""},
      {2, 0_amt, nmZero, 1_amt, TSpinDirection::Down, 0.99_amt, dsAllFine, ""},
      {1, 5_amt, nmZero, 2_amt, TSpinDirection::Down, 0_amt, dsOutOfRange, "cannot be less than 0.0"},
      {0, MaxAmountValue, nmSystem, 5_amt, TSpinDirection::Up, MaxAmountValue, dsOutOfRange,
       "cannot be more than 99,999,999,999,999"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(StrAmount(4, row.start) + " step " + StrAmount(4, row.increment));
    TNumberModel model;
    model.SetDecimals(row.decimals);
    model.SetMinNumberType(row.minType);
    model.SetFNumber(ChangeProgrammatic, row.start);
    model.SetFirstKeyPress(false);
    model.SetCursorPos(3);
    EXPECT_EQ(SpinStep(model, row.increment, row.direction), row.expected);
    EXPECT_EQ(model.DataStatus, row.status);
    EXPECT_EQ(model.ErrorMessage, row.message);
    EXPECT_TRUE(model.FirstKeyPress());
    EXPECT_EQ(model.CursorPos(), 0);
  }
}

TEST(SpinModel, KeysAndStep) {
  struct Row {
    char key;
    TSpinKey kind;
    TSpinDirection direction;
  };
  for (const Row& row : {Row{'+', TSpinKey::Step, TSpinDirection::Up}, Row{'-', TSpinKey::Step, TSpinDirection::Down},
                         Row{'*', TSpinKey::Nothing, TSpinDirection::Up},
                         Row{'/', TSpinKey::Nothing, TSpinDirection::Up}, Row{'7', TSpinKey::Typed, TSpinDirection::Up},
                         Row{' ', TSpinKey::Typed, TSpinDirection::Up}}) {
    TSpinDirection direction = TSpinDirection::Up;
    EXPECT_EQ(SpinKeyOf(row.key, direction), row.kind) << row.key;
    if (row.kind == TSpinKey::Step) {
      EXPECT_EQ(direction, row.direction) << row.key;
    }
  }
  EXPECT_EQ(EvaluateIncrement(0_amt, 0), 1_amt);
  EXPECT_EQ(EvaluateIncrement(0_amt, 2), 0.01_amt);
  EXPECT_EQ(EvaluateIncrement(0.001_amt, 2), 0.01_amt);
  EXPECT_EQ(EvaluateIncrement(0.25_amt, 2), 0.25_amt);
}

struct SpinWindow : ::testing::Test {
  test::TestSystem system;
  QWidget form;
  QVBoxLayout* layout = new QVBoxLayout(&form);
  TGetSpin* spin = new TGetSpin(&form);
  QLineEdit* other = new QLineEdit(&form);
  void SetUp() override {
    form.setObjectName("FormCounts");
    spin->setObjectName("Copies");
    layout->addWidget(spin);
    layout->addWidget(other);
    form.resize(200, 90);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    spin->setFocus();
    QApplication::processEvents();
  }
  void TearDown() override { BubbleMessageRemove(); }
};

TEST_F(SpinWindow, KeysStepWithinTheLimitsAndOpenNothing) {
  EXPECT_EQ(spin->text(), "0");
  EXPECT_EQ(spin->GetButton()->isVisible(), false);
  other->setFocus();
  spin->UserSetAmountNumber(3_amt);
  spin->setFocus();
  QApplication::processEvents();
  QTest::keyClicks(spin, "+");
  EXPECT_EQ(spin->text(), "4");
  QTest::keyClicks(spin, "*/ ");
  QApplication::processEvents();
  EXPECT_EQ(spin->AsAmount(), 4_amt);
  EXPECT_EQ(spin->DropForm(), nullptr);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  QTest::keyClicks(spin, "-----");
  EXPECT_EQ(spin->AsAmount(), 0_amt);
  EXPECT_EQ(spin->DataStatus(), dsOutOfRange);
  EXPECT_EQ(spin->ErrorMessage(), "cannot be less than 0");
  QTest::keyClicks(spin, "+");
  EXPECT_EQ(spin->DataStatus(), dsAllFine);
  // After a step the whole value is selected: the next digit replaces it.
  EXPECT_EQ(spin->selectedText(), "1");
  QTest::keyClicks(spin, "7");
  EXPECT_EQ(spin->AsAmount(), 7_amt);
  // Escape after stepping puts back the value held on entry.
  QTest::keyClick(spin, Qt::Key_Escape);
  EXPECT_EQ(spin->AsAmount(), 3_amt);
}

TEST_F(SpinWindow, TheArrowsStepByTheIncrementAndTakeTheFocus) {
  spin->SetDecimalsKind(dk2);
  spin->SetIncrement(0.25_amt);
  spin->UserSetAmountNumber(1_amt);
  other->setFocus();
  QApplication::processEvents();
  QTest::mouseClick(spin->SpinButton()->UpButton(), Qt::LeftButton);
  EXPECT_TRUE(spin->hasFocus());
  EXPECT_EQ(spin->text(), "1.25");
  QTest::mouseClick(spin->SpinButton()->UpButton(), Qt::LeftButton);
  QTest::mouseClick(spin->SpinButton()->DownButton(), Qt::LeftButton);
  EXPECT_EQ(spin->AsAmount(), 1.25_amt);
  spin->SetIncrement(0.001_amt);
  QTest::mouseClick(spin->SpinButton()->DownButton(), Qt::LeftButton);
  EXPECT_EQ(spin->text(), "1.24");
  spin->SetMaxNumber(1.25_amt);
  QTest::keyClicks(spin, "++");
  EXPECT_EQ(spin->AsAmount(), 1.25_amt);
  EXPECT_EQ(spin->ErrorMessage(), "cannot be more than 1.25");
  spin->SetReadOnly(true);
  QTest::mouseClick(spin->SpinButton()->DownButton(), Qt::LeftButton);
  EXPECT_EQ(spin->AsAmount(), 1.25_amt);
}

TEST_F(SpinWindow, TheArrowsStandOnTheirSideAndTheTextKeepsClear) {
  const QRect left = spin->SpinButton()->geometry();
  EXPECT_LE(left.left(), 2);
  EXPECT_EQ(left.width(), 15);
  EXPECT_EQ(spin->textMargins().left(), 17);
  spin->SetButtonSide(bsButtonAtRight);
  const QRect right = spin->SpinButton()->geometry();
  EXPECT_GE(right.right(), spin->width() - 3);
  EXPECT_EQ(spin->textMargins().right(), 17);
  EXPECT_EQ(spin->textMargins().left(), 0);
  spin->resize(120, spin->height());
  EXPECT_GE(spin->SpinButton()->geometry().right(), 117);
}

TEST_F(SpinWindow, TheValueIsKeptBetweenTwoOpeningsWhenAsked) {
  spin->UserSetAmountNumber(12_amt);
  spin->SaveContents();
  spin->SaveValue = true;
  spin->UserSetAmountNumber(5_amt);
  spin->SaveContents();
  TGetSpin again(&form);
  again.setObjectName("Copies");
  again.SaveValue = true;
  again.RestoreContents();
  EXPECT_EQ(again.AsAmount(), 5_amt);
  TGetSpin unsaved(&form);
  unsaved.setObjectName("Copies");
  unsaved.RestoreContents();
  EXPECT_EQ(unsaved.AsAmount(), 0_amt);
}

class BoundSpinTest : public test::TableFrameworkTest {};

TEST_P(BoundSpinTest, StepsReachTheFieldOnLeaving) {
  test::TestSystem system;
  auto session = NewSession({&test::TTstCodes::StaticClass()});
  auto table = TpCustomTable::Create<test::TTstCodes>(session->system());
  table->Insert();
  table->FldWrString(test::TTstCodes::CODE, "C1");
  table->FldWrInteger(test::TTstCodes::QTY, 98);
  table->Post();
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  TpDataSource source(table.get(), &form);
  auto* spin = new TDBGetSpin(&form);
  auto* other = new QLineEdit(&form);
  layout->addWidget(spin);
  layout->addWidget(other);
  spin->SetDataSource(&source);
  spin->SetDataField("QTY");
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.activateWindow();
  (void)QTest::qWaitForWindowActive(&form);
  EXPECT_EQ(spin->text(), "98");
  spin->setFocus();
  QTest::keyClicks(spin, "+++");
  EXPECT_EQ(spin->AsAmount(), 100_amt);
  EXPECT_EQ(spin->ErrorMessage(), "cannot be more than 100");
  other->setFocus();
  table->Post();
  table->First();
  EXPECT_EQ(table->FldRdInteger(test::TTstCodes::QTY), 100);
}

KELM_INSTANTIATE_ENGINE_TESTS(BoundSpinTest);

}  // namespace
}  // namespace kelm

// The desk calculator window, typed at and clicked as a user would.
#include "ui/editors/calculator_form.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <map>
#include <string>

#include "../form_test_support.h"
#include "ui/grid/line_grid.h"
#include "ui/value_displays.h"

namespace kelm::test {
namespace {

class CalculatorFormTest : public FormsTest {
 protected:
  TCalculatorForm* Open() {
    auto* form = TpFormChild::LaunchForm<TCalculatorForm>();
    EXPECT_NE(form, nullptr);
    return form;
  }
  static void Click(TCalculatorForm* form, const char* key) {
    auto* button = form->findChild<QToolButton*>(key);
    ASSERT_NE(button, nullptr) << key;
    QTest::mouseClick(button, Qt::LeftButton);
  }
};

TEST_P(CalculatorFormTest, TypedAndClickedStepsShowOnTheDisplayAndTheRoll) {
  TCalculatorForm* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "Calculator");
  QTest::keyClicks(form, "12+3");
  QTest::keyClick(form, Qt::Key_Return);
  EXPECT_EQ(form->DisplayLabel->AsAmount().raw(), 150000);
  EXPECT_EQ(form->PaperGrid->Cell(1, 0), "12.0000");
  EXPECT_EQ(form->PaperGrid->Cell(2, 1), "+");
  EXPECT_EQ(form->PaperGrid->Cell(1, 1), "3.0000");
  EXPECT_EQ(form->PaperGrid->Cell(2, 2), "=");
  EXPECT_EQ(form->PaperGrid->Cell(1, 2), "15.0000");
  EXPECT_EQ(form->PaperGrid->DataRowCount(), 4) << "an empty row below the last step";

  // The keypad: 8 ÷ 0 = shows the error.
  for (const char* key : {"BtnClear", "Btn8", "BtnDiv", "Btn0", "BtnEquals"}) Click(form, key);
  EXPECT_EQ(form->lblStat->text(), "Error");
  EXPECT_EQ(form->Model().Display(), "0.0000");

  // Memory: stored, shown with its value as the hint, cleared.
  QTest::keyClicks(form, "c42t");
  EXPECT_EQ(form->lblMemory->text(), "M");
  EXPECT_EQ(form->lblMemory->toolTip(), "42.0000");
  Click(form, "BtnMC");
  EXPECT_EQ(form->lblMemory->toolTip(), "memory is empty");

  // Copy and paste through the clipboard; a double click on the roll pastes its number.
  QTest::keyClicks(form, "c1234.5");
  QTest::keyClick(form, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "1234.5000");
  QApplication::clipboard()->setText("2,000.25");
  QTest::keyClick(form, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(form->Model().Display(), "2000.2500");
  QTest::keyClicks(form, "cw7+8=c");
  EXPECT_EQ(form->PaperGrid->DataRowCount(), 5) << "the roll emptied, then four steps";
  const QRect total = form->PaperGrid->CellRect(1, 2);
  QTest::mouseDClick(form->PaperGrid->viewport(), Qt::LeftButton, {}, total.center());
  EXPECT_EQ(form->Model().Display(), "15.0000") << "the double-clicked step's number";

  QTest::keyClick(form, Qt::Key_Escape);
  ProcessDeletes();
  EXPECT_TRUE(TpFormChild::OpenChildForms().empty()) << "Escape closes the calculator";
}

TEST_P(CalculatorFormTest, TheHiddenRollStaysHiddenForTheOperator) {
  TCalculatorForm* form = Open();
  ASSERT_NE(form, nullptr);
  const int withPaper = form->height();
  EXPECT_TRUE(form->PaperGrid->isVisible());
  QTest::keyClick(form, Qt::Key_O);
  EXPECT_FALSE(form->PaperGrid->isVisible());
  EXPECT_EQ(form->height(), withPaper - 150) << "the window shrinks by the roll";
  form->Frame()->close();
  ProcessDeletes();

  form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->PaperGrid->isVisible()) << "reopened as it was left";
  Click(form, "BtnPaper");
  EXPECT_TRUE(form->PaperGrid->isVisible());
  form->Frame()->close();
  ProcessDeletes();
}

TEST_P(CalculatorFormTest, KeysWithSignsReadLeftToRightInArabicToo) {
  const char* const keys[] = {"BtnRev", "BtnChangeSign", "BtnMPlus"};
  std::map<std::string, QImage> english;
  for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    QApplication::setLayoutDirection(direction);
    TCalculatorForm* form = Open();
    ASSERT_NE(form, nullptr);
    for (const char* key : keys) {
      auto* button = form->findChild<QToolButton*>(key);
      ASSERT_NE(button, nullptr) << key;
      const QImage picture = button->grab().toImage();
      if (direction == Qt::LeftToRight)
        english[key] = picture;
      else
        EXPECT_EQ(picture, english[key]) << key << " is drawn mirrored right to left";
    }
    form->Frame()->close();
    ProcessDeletes();
  }
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

KELM_INSTANTIATE_ENGINE_TESTS(CalculatorFormTest);

}  // namespace
}  // namespace kelm::test

// The line label dialog answered by typing and clicking as a user would:
// the parts shown as asked, the details memo taking the focus, an empty value
// date shown as the document's and given back unchanged, a typed value date
// before the first date allowed brought to that date, and Cancel changing
// nothing.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>

#include "../form_test_support.h"
#include "../modal_helper.h"
#include "foundation/civil_calendar.h"
#include "foundation/date_text.h"
#include "foundation/system_clock.h"
#include "ui/bubble_message.h"
#include "ui/buttons.h"
#include "ui/editors/custom_get_string.h"
#include "ui/editors/date_editor.h"
#include "ui/editors/form_get_new_label.h"
#include "ui/memo_controls.h"
#include "ui/panels.h"

namespace kelm::test {
namespace {

TpDate D(int year, int month, int day) { return civil::SerialFromCivil(year, month, day); }

bool MidMarch2025(LocalDateTime& now) {
  now = {2025, 3, 15, 10, 0, 0};
  return true;
}

TFormGetNewLabel* FormOf(QWidget* modal) {
  if (auto* form = qobject_cast<TFormGetNewLabel*>(modal)) return form;
  return modal->findChild<TFormGetNewLabel*>();
}

void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

class FormGetNewLabelTest : public FormsTest {
 protected:
  void SetUp() override {
    machine_ = InstallLocalClock(MidMarch2025);
    ResetSystemDateGuard();
    FormsTest::SetUp();
  }
  void TearDown() override {
    BubbleMessageRemove();
    FormsTest::TearDown();
    InstallLocalClock(machine_);
    ResetSystemDateGuard();
  }
  LocalClock machine_ = nullptr;
};

TEST_P(FormGetNewLabelTest, TheLabelDetailsAndValueDateAreTypedAndGivenBack) {
  const struct {
    const char* what;
    const char* typedDate;  // none: the date is left empty
    TpDate valueDate;
  } cases[] = {
      {"an empty value date is given back unchanged", nullptr, 0},
      {"a typed value date", "200325", D(2025, 3, 20)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string label = "old label";
    std::vector<std::string> details = {"first line", "second line"};
    TpDate valueDate = 0;
    WhenModalShows([&](QWidget* modal) {
      TFormGetNewLabel* form = FormOf(modal);
      ASSERT_NE(form, nullptr);
      QApplication::setActiveWindow(modal);  // the memo holds the window's focus
      EXPECT_TRUE(form->LabelPanel->isVisible());
      EXPECT_TRUE(form->DetailsPanel->isVisible());
      EXPECT_TRUE(form->ValueDatePanel->isVisible());
      EXPECT_EQ(KeyTarget(modal), form->LineDetails);
      EXPECT_EQ(form->LineDetails->toPlainText(), "first line\nsecond line");
      EXPECT_EQ(form->GetLabel->TextString(), "old label");
      EXPECT_EQ(form->GetIssueDate->text(), "<same as doc input date>");
      EXPECT_EQ(form->GetIssueDate->MinAsDate(), D(2025, 3, 1));
      QTest::keyClick(form->LineDetails, Qt::Key_End, Qt::ControlModifier);
      QTest::keyClick(form->LineDetails, Qt::Key_Return);
      QTest::keyClicks(form->LineDetails, "third line");
      form->GetLabel->setFocus();
      QTest::keyClicks(form->GetLabel, "Rent of May");
      if (c.typedDate != nullptr) {
        form->GetIssueDate->setFocus();
        QTest::keyClicks(form->GetIssueDate, c.typedDate);
      }
      Click(form->OkButton);
    });
    EXPECT_EQ(TFormGetNewLabel::LaunchFormGetNewLabelAndLineDetails(true, true, label, details, valueDate, true,
                                                                     D(2025, 3, 1)),
              mrOk);
    EXPECT_EQ(label, "Rent of May");
    EXPECT_EQ(details, (std::vector<std::string>{"first line", "second line", "third line"}));
    EXPECT_EQ(Date2Pack(valueDate), Date2Pack(c.valueDate));
  }
}

TEST_P(FormGetNewLabelTest, AValueDateBeforeTheFirstDateAllowedBecomesThatDate) {
  std::string label;
  std::vector<std::string> details;
  TpDate valueDate = D(2025, 3, 20);
  WhenModalShows([&](QWidget* modal) {
    TFormGetNewLabel* form = FormOf(modal);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->LabelPanel->isVisible());
    EXPECT_FALSE(form->DetailsPanel->isVisible());
    // OK checks the date as leaving it would: brought to the first date
    // allowed, it keeps the dialog open once; a second OK closes it.
    form->GetIssueDate->setFocus();
    QTest::keyClicks(form->GetIssueDate, "050325");
    form->OkButton->Click();
    EXPECT_TRUE(modal->isVisible());
    EXPECT_EQ(Date2Pack(form->GetIssueDate->DateAsDate()), Date2Pack(D(2025, 3, 10)));
    EXPECT_EQ(form->GetIssueDate->DataStatus(), dsOutOfRange);
    form->OkButton->Click();
  });
  EXPECT_EQ(TFormGetNewLabel::LaunchFormGetNewLabelAndLineDetails(false, false, label, details, valueDate, true,
                                                                   D(2025, 3, 10)),
            mrOk);
  EXPECT_EQ(Date2Pack(valueDate), Date2Pack(D(2025, 3, 10)));
}

TEST_P(FormGetNewLabelTest, CancelChangesNothingAndOnlyTheAskedPartsShow) {
  std::string label = "kept";
  std::vector<std::string> details = {"kept line"};
  TpDate valueDate = D(2025, 3, 20);
  WhenModalShows([&](QWidget* modal) {
    TFormGetNewLabel* form = FormOf(modal);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->LabelPanel->isVisible());
    EXPECT_FALSE(form->DetailsPanel->isVisible());
    EXPECT_FALSE(form->ValueDatePanel->isVisible());
    form->GetLabel->setFocus();
    QTest::keyClicks(form->GetLabel, "changed");
    Click(form->CancelButton);
  });
  EXPECT_EQ(TFormGetNewLabel::LaunchFormGetNewLabelAndLineDetails(true, false, label, details, valueDate, false, 0),
            mrCancel);
  EXPECT_EQ(label, "kept");
  EXPECT_EQ(details, std::vector<std::string>{"kept line"});
  EXPECT_EQ(Date2Pack(valueDate), Date2Pack(D(2025, 3, 20)));
}

KELM_INSTANTIATE_ENGINE_TESTS(FormGetNewLabelTest);

}  // namespace
}  // namespace kelm::test

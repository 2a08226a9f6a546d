// The pre-posting date and payslip date-range dialogs, answered by typing
// and clicking as a user would.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../form_test_support.h"
#include "../modal_helper.h"
#include "foundation/civil_calendar.h"
#include "foundation/date_text.h"
#include "foundation/system_clock.h"
#include "ui/bubble_message.h"
#include "ui/buttons.h"
#include "ui/editors/date_editor.h"
#include "ui/editors/date_range_form.h"
#include "ui/editors/free_input_date_form.h"
#include "ui/editors/number_editor.h"
#include "ui/editors/payslip_periods.h"

namespace kelm::test {
namespace {

TpDate D(int year, int month, int day) { return civil::SerialFromCivil(year, month, day); }

bool MidMarch2025(LocalDateTime& now) {
  now = {2025, 3, 15, 10, 0, 0};
  return true;
}

// The dialog's form: the modal window itself or the form it frames.
template <class F>
F* FormOf(QWidget* modal) {
  if (auto* form = qobject_cast<F*>(modal)) return form;
  return modal->findChild<F*>();
}

void Click(QWidget* modal, const char* name) {
  auto* button = modal->findChild<QAbstractButton*>(name);
  ASSERT_NE(button, nullptr) << name;
  QTest::mouseClick(button, Qt::LeftButton);
}

void TypeInto(QWidget* editor, const char* keys) {
  editor->setFocus();
  QApplication::processEvents();
  QTest::keyClicks(editor, keys);
}

// The next question is answered Yes or No; its text is kept.
void AnswerQuestion(bool yes, std::string* text) {
  WhenModalShows([yes, text](QWidget* question) {
    if (text) *text = question->findChild<QLabel*>("Message")->text().toStdString();
    Click(question, yes ? "ButtonYes" : "ButtonNo");
  });
}

// A payroll with documents from 1 January to 28 February 2025.
struct TwoPayslips : PayslipPeriods {
  bool DocumentsPeriod(TpDate& firstPayFrom, TpDate& lastPayTo) override {
    firstPayFrom = D(2025, 1, 1);
    lastPayTo = D(2025, 2, 28);
    return true;
  }
};

class DateDialogsTest : public FormsTest {
 protected:
  void SetUp() override {
    machine_ = InstallLocalClock(MidMarch2025);
    ResetSystemDateGuard();
    FormsTest::SetUp();
  }
  void TearDown() override {
    InstallPayslipPeriods(nullptr);
    BubbleMessageRemove();
    FormsTest::TearDown();
    InstallLocalClock(machine_);
    ResetSystemDateGuard();
  }
  LocalClock machine_ = nullptr;
};

TEST_P(DateDialogsTest, PrePostingUntilADateOrSomeDaysAheadAfterAQuestion) {
  const struct {
    const char* what;
    bool byDays;
    const char* typed;
    TpDate expected;
  } cases[] = {
      {"a typed date", false, "200325", D(2025, 3, 20)},
      {"days ahead of today", true, "10", D(2025, 3, 25)},
  };
  for (const auto& c : cases) {
    TpDate chosen = 0;
    std::string question;
    WhenModalShows([&](QWidget* modal) {
      auto* form = FormOf<TFormFreeInputDate>(modal);
      ASSERT_NE(form, nullptr);
      // Only the editor of the checked choice is enabled.
      EXPECT_TRUE(form->GetPrePostDate->isEnabled());
      EXPECT_FALSE(form->GetDaysSpin->isEnabled());
      if (c.byDays) {
        QTest::mouseClick(form->RadioDaysAhead, Qt::LeftButton, {}, QPoint(6, form->RadioDaysAhead->height() / 2));
        EXPECT_FALSE(form->GetPrePostDate->isEnabled());
        TypeInto(form->GetDaysSpin, c.typed);
      } else {
        TypeInto(form->GetPrePostDate, c.typed);
      }
      // No at the question keeps the dialog open; Yes closes it.
      AnswerQuestion(false, &question);
      Click(modal, "OkButton");
      EXPECT_TRUE(modal->isVisible());
      AnswerQuestion(true, nullptr);
      Click(modal, "OkButton");
    });
    EXPECT_EQ(TFormFreeInputDate::LaunchGetDateForm(chosen, "Pre-posting"), mrOk) << c.what;
    EXPECT_EQ(Date2Pack(chosen), Date2Pack(c.expected)) << c.what;
    EXPECT_NE(question.find(Date2Long(c.expected)), std::string::npos) << question;
  }

  // Cancel asks too; only Yes closes.
  TpDate untouched = D(2025, 4, 1);
  WhenModalShows([&](QWidget* modal) {
    AnswerQuestion(false, nullptr);
    Click(modal, "CancelButton");
    EXPECT_TRUE(modal->isVisible());
    AnswerQuestion(true, nullptr);
    Click(modal, "CancelButton");
  });
  EXPECT_EQ(TFormFreeInputDate::LaunchGetDateForm(untouched, "Pre-posting"), mrCancel);
  EXPECT_EQ(untouched, D(2025, 4, 1));
}

TEST_P(DateDialogsTest, APayslipRangeIsReturnedAsTyped) {
  TwoPayslips payroll;
  InstallPayslipPeriods(&payroll);
  TDateRangeModal result;
  WhenModalShows([&](QWidget* modal) {
    auto* form = FormOf<TFormDateRange>(modal);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->RadioNextPay->isChecked());
    EXPECT_FALSE(form->GetBordDateFrom->isVisible());
    // The range shows the editors from the first document's start to the last one's end.
    // On the button's circle: a stretched radio button answers only on its caption.
    QTest::mouseClick(form->RadioSpecificRange, Qt::LeftButton, {}, QPoint(6, form->RadioSpecificRange->height() / 2));
    EXPECT_TRUE(form->GetBordDateFrom->isVisible());
    EXPECT_EQ(form->GetBordDateFrom->DateAsDate(), D(2025, 1, 1));
    EXPECT_EQ(form->GetBordDateTo->DateAsDate(), D(2025, 2, 28));
    EXPECT_EQ(form->GetBordDateFrom->MinAsDate(), D(2025, 1, 1));
    TypeInto(form->GetBordDateFrom, "0102");
    TypeInto(form->GetBordDateTo, "3103");
    Click(modal, "OkButton");
  });
  TFormDateRange::LaunchDateRangeForm(true, 0, 0, result);
  EXPECT_EQ(result.ModalResult, mrOk);
  EXPECT_FALSE(result.isNextPay);
  EXPECT_EQ(Date2Pack(result.DateFrom), Date2Pack(D(2025, 2, 1)));
  EXPECT_EQ(Date2Pack(result.DateTo), Date2Pack(D(2025, 3, 31)));
}

TEST_P(DateDialogsTest, ARangeWhoseEndPrecedesItsStartIsRefused) {
  const struct {
    const char* what;
    const char* editor;
    const char* typed;
    std::string message;
  } cases[] = {
      {"an end before the start", "GetBordDateTo", "05", "Cannot be prior to the 'from' date"},
      {"a start after the end", "GetBordDateFrom", "25", "Cannot be greater than the 'to' date"},
  };
  PayslipPeriods noDocuments;
  InstallPayslipPeriods(&noDocuments);
  for (const auto& c : cases) {
    TDateRangeModal result;
    WhenModalShows([&](QWidget* modal) {
      auto* form = FormOf<TFormDateRange>(modal);
      ASSERT_NE(form, nullptr);
      EXPECT_TRUE(form->GetBordDateFrom->isVisible());
      auto* editor = modal->findChild<TGetDate*>(c.editor);
      TypeInto(editor, c.typed);
      // Leaving is refused: the editor keeps the focus with the message.
      form->OkButton->setFocus();
      QApplication::processEvents();
      EXPECT_EQ(editor->window()->focusWidget(), editor) << c.what;
      EXPECT_EQ(editor->DataStatus(), dsKeepFocus) << c.what;
      EXPECT_EQ(editor->ErrorMessage(), c.message) << c.what;
      BubbleMessageRemove();
      Click(modal, "CancelButton");
    });
    TFormDateRange::LaunchDateRangeForm(false, D(2025, 3, 10), D(2025, 3, 20), result);
    EXPECT_EQ(result.ModalResult, mrCancel) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(SQLite, DateDialogsTest, ::testing::Values(db::EngineKind::SQLite), EngineParamName);

}  // namespace
}  // namespace kelm::test

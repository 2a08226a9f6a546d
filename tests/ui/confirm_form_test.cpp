// The confirmation dialog in each of its layouts, answered by clicks and typing.
#include "support/test_app_services.h"
#include "test_ui_services.h"
#include "ui/confirm_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "foundation/dates.h"
#include "modal_helper.h"
#include "ui/bubble_message.h"
#include "ui/ui_services.h"

namespace kelm {
namespace {

using test::WhenModalShows;

TConfirmForm* Form(QWidget* modal) { return qobject_cast<TConfirmForm*>(modal); }

// Check boxes and radio buttons are clicked on their box, as a user would.
void Click(QWidget* w) {
  if (qobject_cast<QAbstractButton*>(w) && !qobject_cast<QPushButton*>(w))
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
  else
    QTest::mouseClick(w, Qt::LeftButton);
}

TEST(ConfirmForm, ExitDialogAnswers) {
  struct Row {
    const char* button;
    int result;
  };
  for (const Row& row : {Row{"btnNo", 7}, Row{"BtnYes", 1}, Row{"btnQuitAndBackup", 11}}) {
    QString stay, quit;
    WhenModalShows([&](QWidget* modal) {
      stay = Form(modal)->btnNo->text();
      quit = Form(modal)->BtnYes->text();
      EXPECT_FALSE(Form(modal)->BtnOkToProceed->isVisible());
      Click(modal->findChild<QPushButton*>(row.button));
    });
    EXPECT_EQ(TConfirmForm::LaunchFormConfirmForExitingKELM("Leave now?", "Exit"), row.result) << row.button;
    EXPECT_EQ(stay, "Stay");
    EXPECT_EQ(quit, "Quit");
  }
}

TEST(ConfirmForm, AcknowledgeAndExpiryDates) {
  WhenModalShows([](QWidget* modal) {
    EXPECT_EQ(modal->windowTitle(), "Rebuild");
    EXPECT_EQ(Form(modal)->LblMessage->text(), "This takes hours");
    EXPECT_FALSE(Form(modal)->BtnYes->isVisible());
    Click(Form(modal)->BtnOkToProceed);
  });
  EXPECT_EQ(TConfirmForm::LaunchFormConfirmIntensive("This takes hours", "Rebuild"), TConfirmForm::mrOk);
  WhenModalShows([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
  EXPECT_EQ(TConfirmForm::LaunchFormConfirmIntensive("This takes hours", ""), TConfirmForm::mrCancel);

  for (auto [button, result] : {std::pair{"btnNo", TConfirmForm::mrNo}, std::pair{"BtnYes", TConfirmForm::mrOk}}) {
    QString no, yes;
    WhenModalShows([&, button = button](QWidget* modal) {
      no = Form(modal)->btnNo->text();
      yes = Form(modal)->BtnYes->text();
      EXPECT_FALSE(Form(modal)->btnQuitAndBackup->isVisible());
      Click(modal->findChild<QPushButton*>(button));
    });
    EXPECT_EQ(TConfirmForm::LaunchFormConfirmMissingExpiryDates("Lots without expiry", "Expiry"), result);
    EXPECT_EQ(no, "Back to editor");
    EXPECT_EQ(yes, "Proceed and post");
  }
}

TEST(ConfirmForm, QuestionWithACodeFiltersWhatIsTyped) {
  struct Row {
    const char* typed;
    const char* code;
  };
  const Row rows[] = {{"a b", "A-B"}, {"-x-y", "XY"},
                      {" z", "-Z"},   {"r$d&/[1]:\"", "R$D&/[1]:\""},
                      {"#%'q!", "Q"}, {"abcdefghijklmnopqrs", "ABCDEFGHIJKLMNOP"}};
  for (const Row& row : rows) {
    QString yes, created, described;
    bool noShown = true;
    WhenModalShows([&](QWidget* modal) {
      TConfirmForm* f = Form(modal);
      yes = f->BtnYes->text();
      noShown = f->btnNo->isVisible();
      created = f->lblautocreated->text();
      described = f->lblWarningLbl->text();
      EXPECT_EQ(f->focusWidget(), f->ProvideCode);
      QTest::keyClicks(f->ProvideCode, row.typed);
      Click(f->BtnYes);
    });
    const TConfirmAnswer answer = TConfirmForm::LaunchFormConfirmForHigherControl(
        "%s [%s] does not exist %s, are you sure about transacting it?", {"Serial", "S1", "yet"}, false, true, false,
        "group", "Fresh fruit");
    EXPECT_EQ(answer.result, TConfirmForm::mrOk);
    EXPECT_EQ(answer.providedCode, row.code) << row.typed;
    EXPECT_EQ(yes, "ok");
    EXPECT_FALSE(noShown);
    EXPECT_EQ(created, "Insert the code for the auto-created group,");
    EXPECT_EQ(described, "with [Fresh fruit] as description");
  }
}

TEST(ConfirmForm, ApplyToAllAndNo) {
  WhenModalShows([](QWidget* modal) {
    TConfirmForm* f = Form(modal);
    EXPECT_EQ(f->ConfirmLabel->text(), "Create department D2?");
    EXPECT_FALSE(f->ProvideCode->isVisible());
    Click(f->chkApplyToAll);
    Click(f->btnNo);
  });
  const TConfirmAnswer answer =
      TConfirmForm::LaunchFormConfirmForHigherControl("Create department %s?", {"D2"}, true, false, false, "", "");
  EXPECT_EQ(answer.result, TConfirmForm::mrNo);
  EXPECT_TRUE(answer.applyToAll);
  WhenModalShows([](QWidget* modal) { Click(Form(modal)->BtnYes); });
  EXPECT_FALSE(TConfirmForm::LaunchFormConfirmForHigherControl("Again?", {}, true, false, false, "", "").applyToAll);
}

TEST(ConfirmForm, BoxCaptionKeepsYesDisabledUntilTicked) {
  std::vector<bool> enabled;
  WhenModalShows([&](QWidget* modal) {
    TConfirmForm* f = Form(modal);
    EXPECT_EQ(f->chkApplyToAll->text(), "I checked the VAT account");
    EXPECT_EQ(f->btnNo->text(), "Later");
    enabled.push_back(f->BtnYes->isEnabled());
    Click(f->chkApplyToAll);
    enabled.push_back(f->BtnYes->isEnabled());
    Click(f->chkApplyToAll);
    enabled.push_back(f->BtnYes->isEnabled());
    Click(f->BtnYes);  // disabled: nothing happens
    Click(f->chkApplyToAll);
    Click(f->BtnYes);
  });
  const TConfirmAnswer answer = TConfirmForm::LaunchFormConfirmForHigherControl(
      "Post with VAT account %s?", {"4457"}, true, "Post now", "Later", "I checked the VAT account");
  EXPECT_EQ(answer.result, TConfirmForm::mrOk);
  EXPECT_TRUE(answer.applyToAll);
  EXPECT_EQ(enabled, std::vector<bool>({false, true, false}));
}

TEST(ConfirmForm, TypeYesToProceed) {
  test::TestUiServices ui;
  QString balloon;
  bool stillOpen = false;
  WhenModalShows([&](QWidget* modal) {
    TConfirmForm* f = Form(modal);
    EXPECT_EQ(f->focusWidget(), f->GetVatActConfirm);
    QTest::keyClicks(f->GetVatActConfirm, "ok");
    Click(f->BtnYes);
    stillOpen = f->isVisible();
    balloon = TBubbleMessage::Current() ? TBubbleMessage::Current()->Text() : QString();
    f->GetVatActConfirm->clear();
    QTest::keyClicks(f->GetVatActConfirm, "yes");
    Click(f->BtnYes);
  });
  EXPECT_EQ(TConfirmForm::LaunchFormConfirmForHigherControl("Stock will be rebuilt"), TConfirmForm::mrOk);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(balloon,
            "If you have read and understood the above please type YES in the edit below to resume stock rebuild");
  BubbleMessageRemove();
}

struct SealDates : ::testing::Test {
  test::TestUiServices ui;
  test::TestAppServices english;  // the dates are written out
  SealDateContext context;
  void SetUp() override {
    context.workingDate = DateOf(2026, 6, 15);
    context.currentSealDate = DateOf(2025, 12, 31);
    context.closingDates = {DateOf(2026, 3, 31), DateOf(2025, 12, 31), DateOf(2026, 9, 30)};
  }
  static TpDate DateOf(int y, int m, int d) { return QDate(1899, 12, 30).daysTo(QDate(y, m, d)); }
  void TearDown() override { BubbleMessageRemove(); }
};

TEST_F(SealDates, CompanyWithoutClosingDatesOffersSpecificRemoveAndKeep) {
  context.closingDates.clear();
  std::vector<bool> shown;
  bool keepChecked = false;
  QString keepText;
  WhenModalShows([&](QWidget* modal) {
    TConfirmForm* f = Form(modal);
    for (QRadioButton* r :
         {f->rdbLastCloseDate, f->rdbSpecificDate, f->rdbSpecificCloseDate, f->rdbRemoveSealDate, f->rdbKeepAsIs})
      shown.push_back(r->isVisible());
    keepChecked = f->rdbKeepAsIs->isChecked();
    keepText = f->rdbKeepAsIs->text();
    Click(f->BtnYes);
  });
  TpDate date = 0;
  EXPECT_EQ(TConfirmForm::LaunchFormConfirmForHigherControl(date, "", false, false, context), sdKeepAsIs);
  EXPECT_EQ(shown, std::vector<bool>({false, true, false, true, true}));
  EXPECT_TRUE(keepChecked);
  EXPECT_EQ(keepText, "keep as is (31-12-2025)");
}

TEST_F(SealDates, ChoicesGiveTheirDates) {
  TpDate date = 0;
  WhenModalShows([](QWidget* modal) {
    EXPECT_EQ(Form(modal)->GrpRdSealDate->title(), "Set the seal date as: (rebuild 2026)");
    Click(Form(modal)->BtnYes);
  });
  EXPECT_EQ(TConfirmForm::LaunchFormConfirmForHigherControl(date, "rebuild 2026", true, false, context),
            sdLastClosingDate);
  EXPECT_EQ(date, DateOf(2026, 3, 31));  // the last closing date before the working date

  WhenModalShows([](QWidget* modal) {
    TConfirmForm* f = Form(modal);
    Click(f->rdbSpecificCloseDate);
    EXPECT_TRUE(f->GetDateClosing->isVisible());
    EXPECT_FALSE(f->GetDateSpecific->isVisible());
    f->GetDateClosing->setCurrentIndex(0);
    Click(f->BtnYes);
  });
  EXPECT_EQ(TConfirmForm::LaunchFormConfirmForHigherControl(date, "", true, false, context), sdSpecificClosingDare);
  EXPECT_EQ(date, DateOf(2025, 12, 31));

  date = 5;
  WhenModalShows([](QWidget* modal) {
    EXPECT_TRUE(Form(modal)->rdbRemoveSealDate->isChecked());
    Click(Form(modal)->BtnYes);
  });
  EXPECT_EQ(TConfirmForm::LaunchFormConfirmForHigherControl(date, "", true, true, context), sdRemove);
  EXPECT_EQ(date, 5);

  // Closed by its border: nothing is decided.
  WhenModalShows([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
  EXPECT_EQ(TConfirmForm::LaunchFormConfirmForHigherControl(date, "", true, false, context), sdKeepAsIs);
  EXPECT_EQ(date, 5);
}

TEST_F(SealDates, FutureAndSchedulerConflictsKeepTheDialogOpen) {
  context.hasScheduler = true;
  context.earliestDueBefore = [](TpDate d) { return d > DateOf(2026, 1, 31) ? DateOf(2026, 2, 1) : TpDate(0); };
  QString future, scheduler, proposedWarning;
  WhenModalShows([&](QWidget* modal) {
    TConfirmForm* f = Form(modal);
    Click(f->rdbSpecificCloseDate);
    f->GetDateClosing->setCurrentIndex(2);  // 30 Sep 2026, after the working date
    Click(f->BtnYes);
    future = TBubbleMessage::Current() ? TBubbleMessage::Current()->Text() : QString();
    Click(f->rdbSpecificDate);
    f->GetDateSpecific->setDate(QDate(2026, 5, 1));
    Click(f->BtnYes);
    scheduler = TBubbleMessage::Current() ? TBubbleMessage::Current()->Text() : QString();
    // The last closing date (31 Mar 2026) is proposed: the dialog warns and stays.
    Click(f->rdbLastCloseDate);
    WhenModalShows([&](QWidget* box) {
      proposedWarning = box->findChild<QLabel*>("Message")->text();
      QTest::keyClick(box, Qt::Key_Return);
    });
    Click(f->BtnYes);
    Click(f->rdbRemoveSealDate);
    Click(f->BtnYes);
  });
  TpDate date = 0;
  EXPECT_EQ(TConfirmForm::LaunchFormConfirmForHigherControl(date, "", true, false, context), sdRemove);
  EXPECT_EQ(future, "Seal date cannot be set in the future");
  EXPECT_TRUE(scheduler.startsWith("there are scheduler transactions (starting from ["));
  EXPECT_TRUE(scheduler.contains("]) with prior due dates than ["));
  EXPECT_TRUE(proposedWarning.contains("with prior due dates than the proposed seal date ["));
}

}  // namespace
}  // namespace kelm

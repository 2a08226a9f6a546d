// The error window as an operator meets it: it asks once for a comment before
// copying or mailing, then hands over the full text.
#include "ui/error_message_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/core/access_rights_context.h"
#include "app/core/current_operator.h"
#include "modal_helper.h"
#include "support/uninstalled_default_check.h"
#include "test_ui_services.h"
#include "ui/bubble_message.h"

namespace kelm {
namespace {

ErrorHeaderFacts Facts() {
  ErrorHeaderFacts f;
  f.systemExists = true;
  f.userCodeUpper = "ACME";
  f.companyCode = "MAIN";
  f.versionFull = "2.4.1";
  f.daysSinceRelease = 12;
  f.engineShort = "SQLite";
  f.buildTag = "b7";
  f.date = "16/12/2026";
  f.timeHHMM = "23:40";
  f.timeZone = "UTC +0";
  f.computer = "desk1";
  return f;
}

TCurrentOperator JohnDoe() {
  TCurrentOperator op;
  op.SetLogged("JD", "John Doe", "1", true, 0, 0);
  return op;
}

struct ErrorWindow : ::testing::Test {
  test::TestUiServices ui;
  std::vector<std::string>& mails = ui.mails;
  TCurrentOperator johnDoe = JohnDoe();
  ActiveOperatorGuard onDuty{johnDoe};
  void SetUp() override {
    ui.header = Facts();
    ui.supportAddress = "support@example.com";
    QApplication::clipboard()->setText("before");
  }
  void TearDown() override { BubbleMessageRemove(); }
};

TEST(ErrorHeader, BuiltFromTheFactsInOrder) {
  struct Row {
    const char* what;
    std::function<void(ErrorHeaderFacts&, TCurrentOperator&)> change;
    std::string expected;
  };
  const Row rows[] = {
      {"full", [](ErrorHeaderFacts&, TCurrentOperator&) {},
       "ACME main 2.4.1 (12d - SQLite - b7)\nOper: JD, John Doe (KELM2 admin)\n16/12/2026 23:40 (UTC +0) \nComputer: "
       "desk1"},
      {"before login, no company",
       [](ErrorHeaderFacts& f, TCurrentOperator& op) { op.ClearLogged(), f.companyCode.clear(); },
       "ACME 2.4.1 (12d - SQLite - b7)\n16/12/2026 23:40 (UTC +0) \nComputer: desk1"},
      {"remote, system administrator",
       [](ErrorHeaderFacts& f, TCurrentOperator& op) {
         op.SetLogged("JD", "John Doe", "1", false, 0, 0), f.remoteSession = true, f.osAdminProduct = "Debian";
       },
       "ACME main 2.4.1 (12d - SQLite - b7)\nOper: JD, John Doe\n16/12/2026 23:40 (UTC +0) \nComputer: desk1"
       " - in a remote session (Debian admin)"},
      {"no system yet", [](ErrorHeaderFacts& f, TCurrentOperator&) { f.systemExists = false; }, ""},
  };
  for (const Row& row : rows) {
    ErrorHeaderFacts f = Facts();
    TCurrentOperator op = JohnDoe();
    row.change(f, op);
    EXPECT_EQ(BuildErrorHeader(f, op), row.expected) << row.what;
  }
}

TEST_F(ErrorWindow, InsistsOnceOnACommentThenCopies) {
  QString firstBalloon, afterSecond, withComment;
  bool copiedAtFirst = true;
  test::WhenModalShows([&](QWidget* modal) {
    auto* form = qobject_cast<TErrorMessageForm*>(modal);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Error");
    EXPECT_EQ(form->TitleLabel->text(), "Posting failed");
    EXPECT_EQ(form->focusWidget(), form->EditUserInput);
    QTest::keyClicks(form->EditUserInput, "   ");  // blanks only count as empty
    QTest::mouseClick(form->ButtonClipboard, Qt::LeftButton);
    copiedAtFirst = QApplication::clipboard()->text() != "before";
    firstBalloon = TBubbleMessage::Current() ? TBubbleMessage::Current()->Text() : QString();
    QTest::mouseClick(form->ButtonClipboard, Qt::LeftButton);
    afterSecond = QApplication::clipboard()->text();
    QTest::keyClicks(form->EditUserInput, "after closing the month ");
    QTest::mouseClick(form->ButtonClipboard, Qt::LeftButton);
    withComment = QApplication::clipboard()->text();
    QTest::mouseClick(form->BtnClose, Qt::LeftButton);
  });
  TErrorMessageForm::ShowErrorMessage("Posting failed", "Account 401 is closed", "at TTblJrnl.Post");
  EXPECT_FALSE(copiedAtFirst);
  EXPECT_EQ(firstBalloon, "please state the steps that led to this error, if available");
  const std::string header = BuildErrorHeader(Facts(), JohnDoe());
  EXPECT_EQ(afterSecond.toStdString(), header + "\nAccount 401 is closed\n\nat TTblJrnl.Post");
  EXPECT_EQ(withComment.toStdString(),
            "USER COMMENTS: after closing the month\n" + header + "\nAccount 401 is closed\nat TTblJrnl.Post");
}

TEST_F(ErrorWindow, MailAsksOnceOnItsOwnAndTheNoteNamesTheRegion) {
  TAccessRightsValues installation;
  installation.systemExists = false;
  installation.fiscalRegion = usrRegionLebanon;
  RightsContextGuard inLebanon(installation);
  TErrorMessageForm form("T", "M", "");
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.LabelNotif->text(),
            "do not copy screen; send by mail if you can, else copy text and convey to Brimlake Lebanon");
  form.MailText();
  EXPECT_TRUE(mails.empty());
  form.CopyText();  // the copy asks on its own
  EXPECT_EQ(QApplication::clipboard()->text(), "before");
  form.MailText();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0], "support@example.com|" + BuildErrorHeader(Facts(), JohnDoe()) + "\nM\n\n");
}

TEST_F(ErrorWindow, LeavingTheCommentEmptyAsksWithAModalBalloon) {
  TErrorMessageForm form("T", "M", "");
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.activateWindow();
  (void)QTest::qWaitForWindowActive(&form);
  form.EditUserInput->setFocus();
  bool modalBalloon = false;
  test::WhenModalShows([&](QWidget* modal) {
    auto* b = qobject_cast<TBubbleMessage*>(modal);
    modalBalloon = b && b->IsModal() && b->Text() == "please state the steps that led to this error, if available";
    QTest::keyClick(modal, Qt::Key_Escape);
  });
  QTest::keyClick(form.EditUserInput, Qt::Key_Tab);  // the focus leaves the box
  EXPECT_TRUE(QTest::qWaitFor([&] { return modalBalloon; }, 5000));
}

TEST(ErrorWindowBeforeSystem, HeaderIsEmpty) {
  test::NeutralDefaultsExpected beforeTheSystem;
  TErrorMessageForm form("T", "M", "D");
  EXPECT_EQ(form.LabelHeader->text(), "");
  EXPECT_EQ(form.FullMessage(), "\nM\n\nD");
}

}  // namespace
}  // namespace kelm

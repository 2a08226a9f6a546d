// Modal forms, progress windows and wizards used as an operator uses them.
#include <QLineEdit>
#include <QStackedWidget>
#include <QThread>

#include "data/net_locks.h"
#include "foundation/errors.h"
#include "foundation/program_exceptions.h"
#include "form_test_support.h"
#include "ui/buttons.h"
#include "ui/form_modal.h"
#include "ui/gauge.h"
#include "ui/form_progress.h"
#include "ui/wizard_form.h"

namespace kelm {

class TNoteForm : public TpFormModal {
  Q_OBJECT

 public:
  TNoteForm() {
    setObjectName("NoteForm");
    setWindowTitle("Note");
    Note = new QLineEdit(this);
    Note->setObjectName("Note");
    Note->setGeometry(10, 10, 200, 24);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OkBtn");
    ok->setGeometry(10, 50, 80, 30);
    connect(ok, &QPushButton::clicked, this, [this] {
      typed = FromQString(Note->text());
      SetModalResult(mrOk);
    });
  }
  static std::optional<TFormAccessGuard> AccessControlMenuItem(TAccessControlMenuItem) {
    return TFormAccessGuard{"MENUNOTES", false};
  }
  QLineEdit* Note;
  static inline std::string typed;
};

class TTestWizard : public TWizardForm {
  Q_OBJECT

 public:
  TTestWizard() {
    for (std::size_t i = 0; i < enabled.size(); ++i) {
      auto* page = new QLabel(QString("page %1").arg(i));
      page->setEnabled(enabled[i]);
      AddPage(page);
    }
  }
  static inline std::vector<bool> enabled;
};

namespace test {
namespace {

class ModalFormTest : public FormsTest {};

TEST_P(ModalFormTest, TypedNoteIsTakenOnOk) {
  TNoteForm::typed.clear();
  WhenFormDialog([](QWidget* dialog) {
    auto* note = dialog->findChild<QLineEdit*>("Note");
    note->setFocus();
    QTest::keyClicks(note, "Call the supplier");
    QTest::mouseClick(dialog->findChild<QPushButton*>("OkBtn"), Qt::LeftButton);
  });
  EXPECT_EQ(TpFormModal::LaunchModal<TNoteForm>("Supplier note"), mrOk);
  EXPECT_EQ(TNoteForm::typed, "Call the supplier");
  // Closing the window is a cancel.
  WhenFormDialog([](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Note");
    dialog->close();
  });
  EXPECT_EQ(TpFormModal::LaunchModal<TNoteForm>(), mrCancel);
}

TEST_P(ModalFormTest, RefusedRightAndRefusedLocks) {
  LogIn("OPER3", false);
  StoreGroupRight("MENUNOTES", "1", AccessReadOnly);
  {
    NoticeWatcher notices;
    EXPECT_THROW(TpFormModal::LaunchModal<TNoteForm>(), TpSilentAbort);
    ASSERT_EQ(notices.texts.size(), 1u);
    EXPECT_EQ(notices.texts[0], "you don't have the right to access this form");
  }
  StoreGroupRight("MENUNOTES", "1", AccessReadWrite);
  std::string lockId;
  ASSERT_TRUE(pGetLock(KELMsystem()->Tables(), kLockScopeAutocopy, nullptr, kLockWordAutoCopy, true, "copy", lockId,
                       true));
  {
    NoticeWatcher notices;
    EXPECT_EQ(TpFormModal::LaunchModal<TNoteForm>(), mrCancel);
    ASSERT_EQ(notices.texts.size(), 1u);
    EXPECT_EQ(notices.texts[0],
              "A major system operation [auto-copy] is running, you cannot access the companyuntil the operation is "
              "completed");
  }
  pReleaseLock(KELMsystem()->Tables(), lockId);
}

class FailingProgress : public TpFormProgress {
 public:
  using TpFormProgress::TpFormProgress;

 protected:
  void DefaultPositionLayout() override { throw TpExceptionRuntime("no screen"); }
};

TEST_P(ModalFormTest, ProgressLoopStopsOnCancelAndWindowsComeBack) {
  QWidget other;
  other.setWindowTitle("other");
  other.show();
  int steps = 0;
  auto progress = TpFormProgress::CreateShow(host.get());
  EXPECT_FALSE(host->isEnabled());
  EXPECT_FALSE(other.isEnabled());
  EXPECT_TRUE(progress->isEnabled());
  EXPECT_TRUE(progress->AbandonButton->isHidden());
  progress->AbandonButton->show();
  QTimer::singleShot(30, progress.get(), [button = progress->AbandonButton] {
    QTest::mouseClick(button, Qt::LeftButton);
  });
  for (; steps < 20000 && !progress->AbandonClicked(); ++steps) {
    progress->SetProgress(steps % 101);
    QThread::msleep(1);
  }
  EXPECT_TRUE(progress->AbandonClicked());
  EXPECT_LT(steps, 20000);
  TpFormProgress::ReleaseAndWaitTillGone(std::move(progress));
  EXPECT_TRUE(host->isEnabled());
  EXPECT_TRUE(other.isEnabled());

  // Work that fails half way leaves every window usable.
  auto work = [this] {
    auto running = TpFormProgress::CreateShow(host.get());
    for (int step = 0;; ++step) {
      running->SetProgress(step);
      if (step == 3) throw TpExceptionRuntime("disk full");
    }
  };
  EXPECT_THROW(work(), TpExceptionRuntime);
  EXPECT_TRUE(host->isEnabled());
  EXPECT_TRUE(other.isEnabled());

  // So does a progress window that cannot be shown.
  EXPECT_THROW(TpFormProgress::CreateShow<FailingProgress>(host.get()), TpExceptionRuntime);
  EXPECT_TRUE(host->isEnabled());
  EXPECT_TRUE(other.isEnabled());
}

TEST_P(ModalFormTest, WaitWindowAsksBeforeAbandoning) {
  auto wait = TpFormProgress::CreateShow<TFormWaitMessage>(host.get());
  EXPECT_EQ(wait->ExplanationLabel->text(), "Wait");
  EXPECT_TRUE(wait->ProgressGauge->isHidden());
  wait->AbandonButton->show();
  {
    NoticeWatcher notices(TMsgAnswer::No);
    QTest::mouseClick(wait->AbandonButton, Qt::LeftButton);
    ASSERT_EQ(notices.texts.size(), 1u);
    EXPECT_EQ(notices.texts[0], "Are you sure you want to quit");
    EXPECT_FALSE(wait->AbandonClicked());
  }
  {
    NoticeWatcher notices(TMsgAnswer::Yes);
    QTest::mouseClick(wait->AbandonButton, Qt::LeftButton);
    EXPECT_TRUE(wait->AbandonClicked());
    EXPECT_EQ(wait->ProcessState(), psAbortRequested);
  }
  TpFormProgress::ReleaseAndWaitTillGone(std::move(wait));
  EXPECT_TRUE(host->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// One step of a wizard: the button clicked (none for the opening state) and
// what the operator then sees.
struct WizardStep {
  const char* click;
  int page;
  bool previousEnabled;
  bool nextShown;
  bool finishShown;
};

struct WizardCase {
  std::vector<bool> enabled;
  std::vector<WizardStep> steps;
};

TEST_P(ModalFormTest, WizardSkipsDisabledPages) {
  const WizardCase cases[] = {
      // The last pages are disabled: Finish shows on the last enabled page.
      {{true, false, true, false, false},
       {{nullptr, 0, false, true, false},
        {"NextBtn", 2, true, false, true},
        {"PrevBtn", 0, false, true, false},
        {"NextBtn", 2, true, false, true}}},
      // Previous is disabled on the first enabled page, though a disabled page lies before it.
      {{false, true, true}, {{nullptr, 0, false, true, false}, {"NextBtn", 1, false, true, false},
                             {"NextBtn", 2, true, false, true}, {"PrevBtn", 1, false, true, false},
                             {"NextBtn", 2, true, false, true}}},
  };
  for (const WizardCase& c : cases) {
    TTestWizard::enabled = c.enabled;
    std::vector<std::string> problems;
    WhenFormDialog([&c, &problems](QWidget* dialog) {
      auto* wizard = dialog->findChild<TWizardForm*>();
      for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const WizardStep& step = c.steps[i];
        if (step.click) QTest::mouseClick(dialog->findChild<QPushButton*>(step.click), Qt::LeftButton);
        const bool ok = wizard->WizNoteBook->currentIndex() == step.page &&
                        wizard->PrevBtn->isEnabled() == step.previousEnabled &&
                        !wizard->NextBtn->isHidden() == step.nextShown &&
                        !wizard->FinishBtn->isHidden() == step.finishShown;
        if (!ok)
          problems.push_back("step " + std::to_string(i) + ": page " +
                             std::to_string(wizard->WizNoteBook->currentIndex()));
      }
      QTest::mouseClick(wizard->FinishBtn, Qt::LeftButton);
    });
    EXPECT_EQ(TWizardForm::LaunchWizardModal<TTestWizard>(), mrOk);
    EXPECT_TRUE(problems.empty()) << problems.front();
  }
  // The window has no caption: it is dragged by its top band.
  TTestWizard::enabled = {true};
  QPoint moved;
  WhenFormDialog([&moved](QWidget* dialog) {
    auto* wizard = dialog->findChild<TWizardForm*>();
    const QPoint start = dialog->pos();
    QTest::mousePress(wizard->TopBand, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseMove(wizard->TopBand, QPoint(60, 40));
    QTest::mouseRelease(wizard->TopBand, Qt::LeftButton, Qt::NoModifier, QPoint(60, 40));
    moved = dialog->pos() - start;
    QTest::mouseClick(wizard->FinishBtn, Qt::LeftButton);
  });
  EXPECT_EQ(TWizardForm::LaunchWizardModal<TTestWizard>(), mrOk);
  EXPECT_EQ(moved, QPoint(50, 30));

  // Cancel gives mrCancel.
  TTestWizard::enabled = {true, true};
  WhenFormDialog([](QWidget* dialog) { QTest::mouseClick(dialog->findChild<QPushButton*>("CancelBtn"), Qt::LeftButton); });
  EXPECT_EQ(TWizardForm::LaunchWizardModal<TTestWizard>(), mrCancel);

  // A backup running elsewhere keeps the wizard closed.
  std::string lockId;
  ASSERT_TRUE(pGetLock(KELMsystem()->Tables(), kLockScopeDataBackUp, nullptr, kLockWordDataBackup, true, "backup",
                       lockId, true));
  NoticeWatcher notices;
  EXPECT_EQ(TWizardForm::LaunchWizardModal<TTestWizard>(), mrCancel);
  ASSERT_EQ(notices.texts.size(), 1u);
  EXPECT_EQ(notices.texts[0],
            "A major system operation [data backup] is running, you cannot access the company until the operation is "
            "completed");
  pReleaseLock(KELMsystem()->Tables(), lockId);
}

INSTANTIATE_TEST_SUITE_P(SQLite, ModalFormTest, ::testing::Values(db::EngineKind::SQLite), EngineParamName);

}  // namespace
}  // namespace test
}  // namespace kelm

#include "modal_progress_wizard_test.moc"

// Child forms launched as the menus launch them: extra instances, reuse of a
// minimised form, refusal while a major operation runs, refusal of a right.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/core/company.h"
#include "app/core/settings_file.h"
#include "data/net_locks.h"
#include "foundation/debug_mode.h"
#include "foundation/program_exceptions.h"
#include "form_test_support.h"
#include "ui/custom_form.h"
#include "ui/form_child.h"

namespace kelm {

class TStockForm : public TpFormChild {
  Q_OBJECT

 public:
  TStockForm() {
    setObjectName("StockForm");
    setWindowTitle("Stock items");
    SetCloseOnCloseButton(true);
  }
};

class TGuardedForm : public TpFormChild {
  Q_OBJECT

 public:
  TGuardedForm() { setObjectName("GuardedForm"); }
  static std::optional<TFormAccessGuard> AccessControlMenuItem(TAccessControlMenuItem) {
    return TFormAccessGuard{"MENUSTOCKCARDS", administratorOnly};
  }
  static inline bool administratorOnly = false;
};

namespace test {
namespace {

TEST(FormCreation, RefusedBeforeTheSystemObject) {
  ASSERT_EQ(KELMsystem(), nullptr);
  try {
    TStockForm form;
    FAIL() << "a form was made";
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "Create: KELMsystem not created yet");
  }
}

class ChildFormTest : public FormsTest {};

TEST_P(ChildFormTest, ExtraInstancesAreNumberedAndPlacedBelowTheFirst) {
  // A position kept from an earlier session.
  TStockForm* first = TpFormChild::LaunchForm<TStockForm>({}, false, focNewInstance);
  ASSERT_NE(first, nullptr);
  const std::string key = first->PositionKey();
  first->Frame()->setGeometry(30, 40, 300, 200);
  first->Frame()->close();
  ProcessDeletes();
  const std::string stored = "30,40,300,200";
  ASSERT_EQ(env->settings->ReadText(key, kFormPositionValue).value_or(""), stored);

  first = TpFormChild::LaunchForm<TStockForm>({}, false, focNewInstance);
  TStockForm* second = TpFormChild::LaunchForm<TStockForm>({}, false, focNewInstance);
  TStockForm* third = TpFormChild::LaunchForm<TStockForm>({}, false, focNewInstance);
  ASSERT_TRUE(first && second && third);
  EXPECT_EQ(first->objectName(), "StockForm");
  EXPECT_EQ(second->objectName(), "StockForm_X_002");
  EXPECT_EQ(third->objectName(), "StockForm_X_003");
  EXPECT_EQ(third->InstanceNumber(), 3);
  EXPECT_EQ(first->Frame()->geometry(), QRect(30, 40, 300, 200));
  EXPECT_EQ(second->Frame()->geometry(), QRect(50, 60, 300, 200));
  EXPECT_EQ(third->Frame()->geometry(), QRect(70, 80, 300, 200));
  EXPECT_EQ(host->MdiArea()->subWindowList().size(), 3);
  // The instances share one key; the extra ones never overwrite it.
  EXPECT_EQ(third->PositionKey(), key);
  third->Frame()->close();
  second->Frame()->close();
  ProcessDeletes();
  EXPECT_EQ(env->settings->ReadText(key, kFormPositionValue).value_or(""), stored);
  first->Frame()->setGeometry(10, 12, 320, 210);
  first->Frame()->close();
  ProcessDeletes();
  EXPECT_EQ(env->settings->ReadText(key, kFormPositionValue).value_or(""), "10,12,320,210");
}

TEST_P(ChildFormTest, ReusedMinimisedFormComesBackWithoutAskingForLocks) {
  TStockForm* form = TpFormChild::LaunchForm<TStockForm>();
  ASSERT_NE(form, nullptr);
  // Closing a child that does not free itself minimises it.
  form->SetCloseOnCloseButton(false);
  form->Frame()->close();
  ProcessDeletes();
  ASSERT_EQ(TpFormChild::OpenChildForms().size(), 1u);
  ASSERT_TRUE(form->Frame()->isMinimized());
  const std::vector<std::string> held = HeldLockIds();
  ASSERT_EQ(held.size(), 6u);
  NoticeWatcher notices;
  EXPECT_EQ(TpFormChild::LaunchForm<TStockForm>(), form);
  EXPECT_FALSE(form->Frame()->isMinimized());
  EXPECT_TRUE(notices.texts.empty());
  EXPECT_EQ(HeldLockIds(), held);
  EXPECT_EQ(host->MdiArea()->subWindowList().size(), 1);
}

TEST_P(ChildFormTest, OneOnlyFormRefusesASecondAndBringsTheFirstForward) {
  TStockForm* form = TpFormChild::LaunchForm<TStockForm>({}, false, focOneOnly);
  ASSERT_NE(form, nullptr);
  form->Frame()->showMinimized();
  NoticeWatcher notices;
  EXPECT_EQ(TpFormChild::LaunchForm<TStockForm>({}, false, focOneOnly), nullptr);
  ASSERT_EQ(notices.texts.size(), 1u);
  EXPECT_EQ(notices.texts[0], "you can only open one \"Stock items\" form at a time");
  EXPECT_FALSE(form->Frame()->isMinimized());
}

struct MajorOperationCase {
  const char* scope;
  const char* word;
  bool forCompany;
  const char* refusal;
};


TEST_P(ChildFormTest, FormRefusedWhileAMajorOperationRuns) {
  const MajorOperationCase cases[] = {
      {kLockScopeJournalRenumbering, kLockWordRenumbering, true,
       "A major company operation [renumbering] is running, you cannot access the company until the operation is "
       "completed"},
      {kLockScopeDataBackUp, kLockWordDataBackup, false,
       "A major system operation [data backup] is running, you cannot access the company until the operation is "
       "completed"},
      {kLockScopeStockRebuild, kLockWordStockRebuild, true,
       "A major company operation [stock-rebuild] is running, you cannot access the company until the operation is "
       "completed"},
  };
  for (const MajorOperationCase& c : cases) {
    SCOPED_TRACE(c.scope);
    std::string lockId;
    ASSERT_TRUE(pGetLock(KELMsystem()->Tables(), c.scope, c.forCompany ? KELMsystem()->CurrentCompany() : nullptr,
                         c.word, true, "operation", lockId, true));
    {
      NoticeWatcher notices;
      EXPECT_EQ(TpFormChild::LaunchForm<TStockForm>(), nullptr);
      ASSERT_EQ(notices.texts.size(), 1u);
      EXPECT_EQ(notices.texts[0], c.refusal);
    }
    // The refused form holds none of its locks and is gone.
    EXPECT_EQ(HeldLockIds(), std::vector<std::string>{lockId});
    EXPECT_TRUE(host->MdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(TpFormChild::OpenChildForms().empty());
    pReleaseLock(KELMsystem()->Tables(), lockId);
  }
  // Once the operation ends the form opens, holding its shared locks until it closes.
  TStockForm* form = TpFormChild::LaunchForm<TStockForm>();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->LockIds().size(), 6u);
  form->Frame()->close();
  ProcessDeletes();
  EXPECT_TRUE(HeldLockIds().empty());
}

TEST_P(ChildFormTest, RightToTheFormIsChecked) {
  struct Case {
    bool administrator;
    TAccessRight right;
    bool administratorOnly;
    bool opens;
  } cases[] = {
      {false, AccessReadWrite, false, true}, {false, AccessReadOnly, false, false},
      {false, AccessHidden, false, false},   {true, AccessHidden, false, true},
      {false, AccessReadWrite, true, false}, {true, AccessReadWrite, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.administrator << c.right << c.administratorOnly);
    LogIn("OPER2", c.administrator);
    TGuardedForm::administratorOnly = c.administratorOnly;
    StoreGroupRight("MENUSTOCKCARDS", "1", c.right);
    NoticeWatcher notices;
    if (c.opens) {
      TGuardedForm* form = TpFormChild::LaunchForm<TGuardedForm>();
      ASSERT_NE(form, nullptr);
      EXPECT_TRUE(notices.texts.empty());
      delete form->Frame();
    } else {
      EXPECT_THROW(TpFormChild::LaunchForm<TGuardedForm>(), TpSilentAbort);
      ASSERT_EQ(notices.texts.size(), 1u);
      EXPECT_EQ(notices.texts[0], "you don't have the right to access this form");
      EXPECT_TRUE(TpFormChild::OpenChildForms().empty());
    }
  }
  TGuardedForm::administratorOnly = false;

  // Another group's right does not matter.
  StoreGroupRight("MENUSTOCKCARDS", "1", AccessReadWrite);
  StoreGroupRight("MENUSTOCKCARDS", "2", AccessHidden);
  LogIn("OPER2", false);
  TGuardedForm* open = TpFormChild::LaunchForm<TGuardedForm>();
  ASSERT_NE(open, nullptr);
  delete open->Frame();

  // In debug mode no right is read.
  StoreGroupRight("MENUSTOCKCARDS", "1", AccessHidden);
  SettingsFileUserSettings debugSettings(*env->settings, "debug");
  TpDebugMode debugMode(debugSettings, [] { return int64_t{0}; }, true);
  InstallDebugMode(&debugMode);
  TGuardedForm* form = TpFormChild::LaunchForm<TGuardedForm>();
  InstallDebugMode(nullptr);
  EXPECT_NE(form, nullptr);
}

TEST_P(ChildFormTest, ChildLaunchedModallyGetsAWindowOfItsOwn) {
  WhenFormDialog([](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Stock count");
    dialog->close();
  });
  TStockForm* form = TpFormChild::LaunchForm<TStockForm>("Stock count", true);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->IsModalForm());
  EXPECT_TRUE(host->MdiArea()->subWindowList().isEmpty());
  delete form->Frame();
  ProcessDeletes();
  EXPECT_TRUE(TpFormChild::OpenChildForms().empty());
}

INSTANTIATE_TEST_SUITE_P(SQLite, ChildFormTest, ::testing::Values(db::EngineKind::SQLite), EngineParamName);

class ChildFormLockTest : public FormsTest {};

// The locks are the database's: both engines refuse the same way.
TEST_P(ChildFormLockTest, RenumberingElsewhereRefusesTheForm) {
  std::string lockId;
  ASSERT_TRUE(pGetLock(KELMsystem()->Tables(), kLockScopeJournalRenumbering, KELMsystem()->CurrentCompany(),
                       kLockWordRenumbering, true, "renumbering", lockId, true));
  NoticeWatcher notices;
  EXPECT_EQ(TpFormChild::LaunchForm<TStockForm>(), nullptr);
  ASSERT_EQ(notices.texts.size(), 1u);
  EXPECT_EQ(notices.texts[0],
            "A major company operation [renumbering] is running, you cannot access the company until the operation "
            "is completed");
  pReleaseLock(KELMsystem()->Tables(), lockId);
}

KELM_INSTANTIATE_ENGINE_TESTS(ChildFormLockTest);

}  // namespace
}  // namespace test
}  // namespace kelm

#include "child_form_test.moc"

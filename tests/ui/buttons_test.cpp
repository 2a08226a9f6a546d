// Buttons as an operator meets them on a window: hidden when not meant for
// this installation, hints, and the apply/cancel pair following the editing.
#include "ui/buttons.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

#include "app/core/access_rights_context.h"
#include "foundation/errors.h"
#include "modal_helper.h"
#include "ui/control_popup_menu.h"
#include "ui/data_status_broadcast.h"
#include "ui/form_events.h"
#include "ui/panels.h"

namespace kelm {
namespace {

struct Window : ::testing::Test {
  QWidget window;
  QLineEdit* edit = new QLineEdit(&window);
  QVBoxLayout* layout = new QVBoxLayout(&window);
  // An installation in Lebanon owned by "Acme", before any system object.
  TAccessRightsValues installation;
  RightsContextGuard guard{installation};
  void SetUp() override {
    layout->addWidget(edit);
    installation.systemExists = false;
    installation.fiscalRegion = usrRegionLebanon;
    installation.userCode = "Acme";
  }
  void Show() {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window);
  }
};

TEST_F(Window, HiddenAtLoadWhenNotMeantForThisInstallation) {
  struct Row {
    const char* what;
    std::function<void(TpButton&)> set;
    bool visible;
  };
  const Row rows[] = {
      {"plain", [](TpButton& b) { b.OnClick = [] {}; }, true},
      {"other region", [](TpButton& b) { b.OnClick = [] {}, b.UserRegionRestrict = usrRegionEmirates; }, false},
      {"this region", [](TpButton& b) { b.OnClick = [] {}, b.UserRegionRestrict = usrRegionLebanon; }, true},
      {"other customers", [](TpButton& b) { b.OnClick = [] {}, b.SetUserCodeRestrict("beta, gamma"); }, false},
      {"this customer", [](TpButton& b) { b.OnClick = [] {}, b.SetUserCodeRestrict("beta;acme"); }, true},
      {"no handler, no result", [](TpButton&) {}, false},
      {"modal result only", [](TpButton& b) { b.ModalResult = 1; }, true},
      {"special right, nobody restricted without a system",
       [](TpButton& b) { b.OnClick = [] {}, b.SemAccessRightID = semDeleteTransactions; }, true},
  };
  Show();
  for (const Row& row : rows) {
    TpButton button(&window);
    button.show();  // as designed
    row.set(button);
    button.Loaded();
    EXPECT_EQ(!button.isHidden(), row.visible) << row.what;
  }
  TpButton b;
  b.SetUserCodeRestrict(" beta,, gamma ;delta");
  EXPECT_EQ(b.UserCodeRestrict(), "BETA GAMMA DELTA");
}

TEST_F(Window, HintsDefaultTemporaryAndLocalized) {
  TpButton b(&window);
  b.SetDefaultHint("do it");
  EXPECT_EQ(b.GetHint(), "do it");
  b.SetHint("post the voucher");
  b.SetTempoHint("busy");
  b.SetTempoHint("still busy");
  EXPECT_EQ(b.GetHint(), "still busy");
  b.RemoveTempoHint();
  EXPECT_EQ(b.GetHint(), "post the voucher");
  EXPECT_EQ(b.toolTip(), "post the voucher");
  b.SetHint("do it");  // equal to the default: the default shows
  EXPECT_EQ(b.GetHint(), "do it");

  TpButton fixed(&window);
  fixed.Localized = false;
  fixed.SetHint("total in <L>");
  fixed.TranslateCaption([](QWidget*, std::string_view) { return std::string("changed"); });
  EXPECT_EQ(fixed.GetHint(), "total in <L>");
}

TEST_F(Window, PresetLooksAndUnknownType) {
  TpButton b(&window);
  b.SetShow(ShowFind);
  EXPECT_EQ(b.text(), "find");
  EXPECT_EQ(b.GlyphName(), "FIND");
  b.SetShow(ShowPrint, "print all");
  EXPECT_EQ(b.text(), "print all");
  EXPECT_THROW(b.SetShow(TpButtonType(42)), TpExceptionProgram);
}

TEST_F(Window, ClickRunsOnlyWhenVisibleAndEnabledAndAccelWorksWithoutAlt) {
  int clicks = 0;
  auto* b = new TpButton(&window);
  layout->addWidget(b);
  b->setText("&Go");
  b->OnClick = [&] { ++clicks; };
  b->SetAccelWithoutAlt(true);
  Show();
  b->Click();
  b->setEnabled(false);
  b->Click();
  b->setEnabled(true);
  b->hide();
  b->Click();
  b->show();
  EXPECT_EQ(clicks, 1);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_G);  // an editor keeps its letters
  EXPECT_EQ(edit->text(), "g");
  EXPECT_EQ(clicks, 1);
  b->setFocus();
  QTest::keyClick(b, Qt::Key_G);
  EXPECT_EQ(clicks, 2);
}

// The window's editing state as a form would keep it.
struct Editing : TpEditingHost {
  Status status;
  int posted = 0, cancelled = 0, broadcasts = 0;
  std::vector<bool> problemsShown;  // with focus?
  Status DataStatus() override { return status; }
  void ShowProblem(bool withFocus) override { problemsShown.push_back(withFocus); }
  void PostAll() override { ++posted; }
  void CancelAll() override { ++cancelled; }
  void BroadcastNothingChanging() override {
    ++broadcasts;
    status = {};
  }
};

TEST_F(Window, ApplyFollowsTheEditingState) {
  Editing host;
  auto* apply = new TpApplyButton(&window);
  auto* cancel = new TpCancelButton(&window);
  layout->addWidget(apply);
  layout->addWidget(cancel);
  apply->Host = &host;
  cancel->Host = &host;
  int handler = 0;
  apply->OnClick = [&] { ++handler; };
  Show();
  EXPECT_EQ(apply->text(), "OK");
  EXPECT_TRUE(cancel->isHidden());

  // A warning: applied, and the field shows its warning without taking the focus.
  host.status = {true, dsWarning};
  apply->SetDataStatus(host.status);
  cancel->SetDataStatus(host.status);
  EXPECT_EQ(apply->text(), "&Apply");
  EXPECT_EQ(apply->toolTip(), "accept changes");
  EXPECT_FALSE(cancel->isHidden());
  QTest::mouseClick(apply, Qt::LeftButton);
  EXPECT_EQ(host.posted, 1);
  EXPECT_EQ(host.problemsShown, std::vector<bool>({false}));
  EXPECT_EQ(handler, 1);
  EXPECT_TRUE(window.isVisible());  // the first press keeps the window

  // An incomplete field: nothing applied, the field is brought to front with the focus.
  host.status = {true, dsIncomplete};
  apply->SetDataStatus(host.status);
  EXPECT_EQ(apply->toolTip(), "changes not acceptable");
  QTest::mouseClick(apply, Qt::LeftButton);
  EXPECT_EQ(host.posted, 1);
  EXPECT_EQ(host.problemsShown, std::vector<bool>({false, true}));

  // Nothing pending: the handler runs and the window closes.
  host.status = {};
  apply->SetDataStatus(host.status);
  EXPECT_EQ(apply->text(), "OK");
  QTest::mouseClick(apply, Qt::LeftButton);
  EXPECT_EQ(handler, 2);
  EXPECT_FALSE(window.isVisible());
}

TEST_F(Window, CancelAnsweredNoReturnsToTheField) {
  Editing host;
  auto* cancel = new TpCancelButton(&window);
  layout->addWidget(cancel);
  cancel->Host = &host;
  Show();
  host.status = {true, dsAllFine};
  cancel->SetDataStatus(host.status);
  edit->setFocus();
  QTest::keyClicks(edit, "12");
  QString question;
  test::WhenModalShows([&](QWidget* modal) {
    question = modal->findChild<QLabel*>("Message")->text();
    QTest::keyClick(test::KeyTarget(modal), Qt::Key_Return);  // the safe answer: No
  });
  QTest::mouseClick(cancel, Qt::LeftButton);
  EXPECT_EQ(question, "Are you sure you want to lose all changes?");
  EXPECT_EQ(host.cancelled, 0);
  EXPECT_EQ(window.focusWidget(), edit);

  // Escape in an editor, answered Yes: the changes go.
  test::WhenModalShows(
      [&](QWidget* modal) { QTest::mouseClick(modal->findChild<QWidget*>("ButtonYes"), Qt::LeftButton); });
  cancel->DoClickCancel();
  EXPECT_EQ(host.cancelled, 1);
  EXPECT_EQ(host.broadcasts, 1);
}

TEST_F(Window, NewButtonDisabledWhileModifying) {
  TpNewButton b(&window);
  EXPECT_EQ(b.toolTip(), "create a new one");
  b.SetDataStatus({true, dsAllFine});
  EXPECT_FALSE(b.isEnabled());
  EXPECT_EQ(b.toolTip(), "cannot while modifying");
  b.SetDataStatus({});
  EXPECT_TRUE(b.isEnabled());
  EXPECT_EQ(b.toolTip(), "create a new one");
}

TEST_F(Window, SpeedButtonsRepeatAndAnswerTheRightButton) {
  auto* repeat = new TTimerSpeedButton(&window);
  auto* dual = new TDualSpeedButton(&window);
  layout->addWidget(repeat);
  layout->addWidget(dual);
  int repeats = 0, rights = 0;
  QObject::connect(repeat, &QToolButton::clicked, [&] { ++repeats; });
  dual->OnRClick = [&] { ++rights; };
  Show();
  QTest::mousePress(repeat, Qt::LeftButton);
  QTest::qWait(300);
  EXPECT_EQ(repeats, 0);                                             // the first repeat waits 400 ms
  EXPECT_TRUE(QTest::qWaitFor([&] { return repeats >= 3; }, 5000));  // then every 100 ms
  QTest::mouseRelease(repeat, Qt::LeftButton);
  const int held = repeats;
  QTest::qWait(250);
  EXPECT_LE(repeats, held + 1);  // released: no more repeats
  QTest::mouseClick(dual, Qt::RightButton);
  EXPECT_EQ(rights, 1);
}

}  // namespace
}  // namespace kelm

namespace kelm {
namespace {

TEST(HelpMode, APressAsksForHelpInsteadOfClicking) {
  std::vector<QWidget*> helped;
  bool helpMode = true;
  TControlPopupMenu::IsHelpModeActive = [&] { return helpMode; };
  TControlPopupMenu::ShowHelpAboutControl = [&](QWidget* control) { helped.push_back(control); };
  QWidget window;
  auto* speed = new TpSpeedButton(&window);
  speed->setGeometry(0, 0, 30, 20);
  auto* panel = new TpPanel(&window);
  panel->setGeometry(0, 30, 100, 40);
  auto* button = new TpButton(&window);
  button->setGeometry(0, 80, 80, 25);
  int clicks = 0;
  QObject::connect(speed, &QToolButton::clicked, [&] { ++clicks; });
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::mouseClick(speed, Qt::LeftButton);
  QTest::mouseClick(panel, Qt::LeftButton);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(helped, std::vector<QWidget*>({speed, panel}));
  helpMode = false;
  QTest::mouseClick(speed, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);

  TControlPopupMenu::IsHelpModeActive = nullptr;
  TControlPopupMenu::ShowHelpAboutControl = nullptr;
}

}  // namespace
}  // namespace kelm

namespace kelm {
namespace {

// An editor of a form: its verdict, and what the form told it.
class VerdictEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  TDataStatus status = dsAllFine;
  bool changed = false;
  int posted = 0, cancelled = 0, problems = 0;

 protected:
  bool event(QEvent* e) override {
    if (TDataStatusMsg* record = DataStatusRecord(e)) {
      if (record->Msg == PrivateMessage::PMGetDataStatus) {
        record->DataStatus = status;
        record->ChangedBy.Action = changed ? ChangeByEdit : NonUserChange;
        record->BadControl = this;
      }
      if (record->Msg == PrivateMessage::PMRecordPost) ++posted, changed = false;
      if (record->Msg == PrivateMessage::PMRecordCancel) ++cancelled, changed = false;
      record->RespondedTo = 1;
      return true;
    }
    if (FormMessageEvent* m = FormMessage(e); m && m->Message == PrivateMessage::PMShowProblem) {
      ++problems;
      m->Result = 1;
      return true;
    }
    return QLineEdit::event(e);
  }
};

TEST(FormButtons, ApplyAndCancelFollowTheFormsDataStatusMessages) {
  QWidget form;
  form.setObjectName("FormItems");
  auto* layout = new QVBoxLayout(&form);
  auto* edit = new VerdictEdit(&form);
  auto* apply = new TpApplyButton(&form);
  auto* cancel = new TpCancelButton(&form);
  auto* fresh = new TpNewButton(&form);
  for (QWidget* w : std::initializer_list<QWidget*>{edit, apply, cancel, fresh}) layout->addWidget(w);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

  // The editor's change is broadcast: apply offers to apply, cancel shows, new waits.
  edit->changed = true;
  edit->status = dsWarning;
  TDataStatusMsg record;
  NewDataStatusMsg(edit, PrivateMessage::PMSetDataStatus, record);
  record.ChangedBy.Action = ChangeByEdit;
  SetControlsDataStatus(record);
  EXPECT_EQ(apply->StatusShown(), btnstatApplyCancel);
  EXPECT_FALSE(cancel->isHidden());
  EXPECT_FALSE(fresh->isEnabled());

  QTest::mouseClick(apply, Qt::LeftButton);
  EXPECT_EQ(edit->posted, 1);
  EXPECT_EQ(edit->problems, 1);  // the warning shows on its field
  EXPECT_EQ(apply->StatusShown(), btnstatOkQuit);
  EXPECT_TRUE(cancel->isHidden());
  EXPECT_TRUE(fresh->isEnabled());
  EXPECT_TRUE(form.isVisible());

  // A deleted cached record: apply and cancel are offered again; the editor's Escape cancels.
  SendFormMessage(apply, PrivateMessage::PMRecordDelCached);
  SendFormMessage(cancel, PrivateMessage::PMRecordDelCached);
  EXPECT_EQ(apply->StatusShown(), btnstatApplyCancel);
  EXPECT_FALSE(cancel->isHidden());
  edit->changed = true;
  test::WhenModalShows(
      [](QWidget* modal) { QTest::mouseClick(modal->findChild<QWidget*>("ButtonYes"), Qt::LeftButton); });
  SendFormMessage(cancel, PrivateMessage::PMDoClickCancel);
  EXPECT_EQ(edit->cancelled, 1);
  EXPECT_EQ(apply->StatusShown(), btnstatOkQuit);
}

}  // namespace
}  // namespace kelm

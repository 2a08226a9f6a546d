// The controls of a form agree on the state of their data: the worst status
// wins, disabled controls are never asked, the control at fault is shown;
// every component has a stable identifier.
#include <QLineEdit>
#include <QTabWidget>

#include "foundation/program_exceptions.h"
#include "form_test_support.h"
#include "ui/component_id.h"
#include "ui/control_support.h"
#include "ui/data_status_broadcast.h"
#include "ui/form_child.h"
#include "ui/page_control.h"

namespace kelm {

// An editor with a verdict on its value.
class StatusEdit : public QLineEdit {
 public:
  StatusEdit(QWidget* parent, const char* name) : QLineEdit(parent) { setObjectName(name); }
  TDataStatus status = dsAllFine;
  int asked = 0;
  int problemsShown = 0;

 protected:
  bool event(QEvent* event) override {
    TDataStatusMsg* asking = DataStatusRecord(event);
    if (asking && asking->Msg == PrivateMessage::PMGetDataStatus) {
      TDataStatusMsg& record = *asking;
      ++asked;
      record.RespondedTo = 1;
      record.DataStatus = status;
      record.ErrMsg = FromQString(objectName()) + " is wrong";
      record.BadControl = this;
      return true;
    }
    if (event->type() == FormEventType(PrivateMessage::PMShowProblem)) {
      ++problemsShown;
      return true;
    }
    return QLineEdit::event(event);
  }
};

class TPriceForm : public TpFormChild {
  Q_OBJECT

 public:
  TPriceForm() {
    setObjectName("PriceForm");
    setWindowTitle("Prices");
    resize(500, 300);
    Top = new StatusEdit(this, "GetCode");
    auto* panel = new QWidget(this);
    panel->setObjectName("Panel1");
    panel->setGeometry(0, 40, 500, 40);
    InPanel = new StatusEdit(panel, "GetName");
    Pages = new QTabWidget(this);
    Pages->setObjectName("Pages");
    Pages->setGeometry(0, 90, 500, 120);
    auto* first = new QWidget;
    first->setObjectName("PageMain");
    auto* second = new QWidget;
    second->setObjectName("PageMore");
    Pages->addTab(first, "Main");
    Pages->addTab(second, "More");
    OnHiddenPage = new StatusEdit(second, "GetPrice");
    Book = new TpPageControl(this);
    Book->setObjectName("Book");
    Book->setGeometry(0, 260, 500, 100);
    auto* general = new TpTabPage(Book, "General");
    general->setObjectName("General");
    auto* notes = new TpTabPage(Book, "Notes");
    notes->setObjectName("Notes");
    Book->SetActivePage(general);
    OnNotes = new StatusEdit(notes, "GetNotes");
    auto* disabled = new QWidget(this);
    disabled->setObjectName("Locked");
    disabled->setGeometry(0, 220, 500, 40);
    disabled->setEnabled(false);
    InDisabled = new StatusEdit(disabled, "GetCost");
  }
  StatusEdit* Top;
  StatusEdit* InPanel;
  StatusEdit* OnHiddenPage;
  StatusEdit* InDisabled;
  StatusEdit* OnNotes;
  QTabWidget* Pages;
  TpPageControl* Book;
};

class TEditForm : public TpFormChild {
  Q_OBJECT

 public:
  TEditForm() { setObjectName("Editor"); }
};

namespace test {
namespace {

class DataStatusTest : public FormsTest {};

TEST_P(DataStatusTest, WorstStatusWins) {
  struct Case {
    TDataStatus top, inPanel, onHiddenPage, inDisabled;
    TDataStatus expected;
    const char* badControl;
  } cases[] = {
      {dsIncomplete, dsFatal, dsAllFine, dsAllFine, dsFatal, "GetName"},
      {dsFatal, dsFatal, dsAllFine, dsAllFine, dsFatal, "GetCode"},
      {dsIncomplete, dsAllFine, dsAllFine, dsFatal, dsIncomplete, "GetCode"},
      {dsWarning, dsAllFine, dsOutOfRange, dsAllFine, dsOutOfRange, "GetPrice"},
      {dsAllFine, dsAllFine, dsAllFine, dsAllFine, dsAllFine, nullptr},
  };
  TPriceForm* form = TpFormChild::LaunchForm<TPriceForm>();
  ASSERT_NE(form, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.expected));
    form->Top->status = c.top;
    form->InPanel->status = c.inPanel;
    form->OnHiddenPage->status = c.onHiddenPage;
    form->InDisabled->status = c.inDisabled;
    form->InDisabled->asked = 0;
    TDataStatusMsg record;
    GetControlsDataStatus(form->Top, record);
    EXPECT_EQ(record.OnForm, form);
    EXPECT_EQ(record.DataStatus, c.expected);
    EXPECT_EQ(form->InDisabled->asked, 0);
    if (c.badControl) {
      ASSERT_NE(record.BadControl, nullptr);
      EXPECT_EQ(record.BadControl->objectName(), c.badControl);
      EXPECT_EQ(record.ErrMsg, std::string(c.badControl) + " is wrong");
      EXPECT_EQ(record.ChangedBy.Action, c.expected > dsWarning ? ChangeByControl : NonUserChange);
    } else {
      EXPECT_EQ(record.BadControl, nullptr);
    }
  }
}

TEST_P(DataStatusTest, BadControlIsBroughtIntoView) {
  TPriceForm* form = TpFormChild::LaunchForm<TPriceForm>();
  ASSERT_NE(form, nullptr);
  host->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
  form->OnHiddenPage->status = dsDuplicate;
  TDataStatusMsg record;
  GetControlsDataStatus(form, record);
  ASSERT_EQ(record.BadControl, form->OnHiddenPage);
  ASSERT_EQ(form->Pages->currentIndex(), 0);
  BadControlShowProblem(form, record, true);
  EXPECT_EQ(form->Pages->currentIndex(), 1);
  EXPECT_TRUE(form->OnHiddenPage->hasFocus());
  EXPECT_EQ(form->OnHiddenPage->problemsShown, 1);

  // The same through the program's page control.
  form->OnHiddenPage->status = dsAllFine;
  form->OnNotes->status = dsIncomplete;
  GetControlsDataStatus(form, record);
  ASSERT_EQ(record.BadControl, form->OnNotes);
  ASSERT_EQ(form->Book->ActivePage()->objectName(), "General");
  BadControlShowProblem(form, record, true);
  EXPECT_EQ(form->Book->ActivePage()->objectName(), "Notes");
  EXPECT_TRUE(form->OnNotes->hasFocus());
  EXPECT_EQ(form->OnNotes->problemsShown, 1);
}

// Records the controls a private message reaches, in order.
class Recorder : public QObject {
 public:
  std::vector<std::string> reached;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == FormEventType(PrivateMessage::PMRecordPost)) reached.push_back(FromQString(watched->objectName()));
    return false;
  }
};

TEST_P(DataStatusTest, BroadcastReachesEveryControlThenTheForm) {
  TEditForm* form = TpFormChild::LaunchForm<TEditForm>();
  auto* panel = new QWidget(form);
  panel->setObjectName("Panel");
  (new QLineEdit(panel))->setObjectName("Inner");
  (new QLineEdit(form))->setObjectName("After");
  Recorder recorder;
  for (QWidget* widget : form->findChildren<QWidget*>()) widget->installEventFilter(&recorder);
  form->installEventFilter(&recorder);
  EXPECT_FALSE(NotifyAllFormControls(panel, PrivateMessage::PMRecordPost));
  std::vector<std::string> controls;
  for (const std::string& name : recorder.reached)
    if (name == "Panel" || name == "Inner" || name == "After" || name == "Editor") controls.push_back(name);
  EXPECT_EQ(controls, (std::vector<std::string>{"Panel", "Inner", "After", "Editor"}));

  TDataStatusMsg noSender;
  try {
    BroadcastAllFormControls(noSender);
    FAIL();
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "PMessage broadcast, nil Sender");
  }
  QObject orphan;
  EXPECT_EQ(GetParentOwnerForm(&orphan, false), nullptr);
  try {
    GetParentOwnerForm(&orphan, true);
    FAIL();
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "PMessage.GetParentOwnerForm: has no parent, no owner");
  }
}

TEST_P(DataStatusTest, ComponentIdentifiers) {
  TPriceForm* first = TpFormChild::LaunchForm<TPriceForm>({}, false, focNewInstance);
  TPriceForm* second = TpFormChild::LaunchForm<TPriceForm>({}, false, focNewInstance);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(ComponentRegistryID(first->InPanel), "PRICEFORM\\PANEL1\\GETNAME");
  // Extra instances share the first one's identifiers.
  EXPECT_EQ(ComponentRegistryID(second->InPanel), "PRICEFORM\\PANEL1\\GETNAME");
  EXPECT_EQ(ComponentRegistryID(second), "PRICEFORM");
  // A form whose class is not "T" and its name.
  TEditForm* editor = TpFormChild::LaunchForm<TEditForm>();
  EXPECT_EQ(ComponentRegistryID(editor), "TEDITFORM.EDITOR");
  // An unnamed control is known by its class.
  auto* unnamed = new QLineEdit(editor);
  EXPECT_EQ(ComponentRegistryID(unnamed), "TEDITFORM.EDITOR\\QLINEEDIT");
  // A control with its own access-right identifier is known by it alone.
  auto* button = new QPushButton(first->findChild<QWidget*>("Panel1"));
  SetAccessRightID(button, "btnPostPrices");
  EXPECT_EQ(ComponentRegistryID(button), "BTNPOSTPRICES");
  // A long path is cut at 160 characters.
  QWidget* parent = editor;
  for (int level = 0; level < 12; ++level) {
    parent = new QWidget(parent);
    parent->setObjectName(QString("NestedPanelNumber%1").arg(level));
  }
  const std::string id = ComponentRegistryID(parent);
  EXPECT_EQ(id.size(), 160u);
  EXPECT_EQ(id.rfind("TEDITFORM.EDITOR\\NESTEDPANELNUMBER0\\", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(SQLite, DataStatusTest, ::testing::Values(db::EngineKind::SQLite), EngineParamName);

}  // namespace
}  // namespace test
}  // namespace kelm

#include "data_status_test.moc"

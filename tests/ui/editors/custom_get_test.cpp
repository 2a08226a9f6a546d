// The editor base as an operator meets it: the rules of one entry (nothing
// typed, bar-code timing, Escape, keys for a grid, changes allowed), then a
// window with editors, a Cancel button and a drop-down form.
#include "ui/editors/custom_get.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "../modal_helper.h"
#include "../ui_test_support.h"
#include "ui/data_status_broadcast.h"
#include "ui/editors/custom_get_drop_form.h"
#include "ui/editors/custom_get_model.h"
#include "ui/qt_text.h"

namespace kelm {
namespace {

// ---- Rules without a widget ----------------------------------------------------------------

int64_t g_now = 0;
int64_t FakeNow() { return g_now; }

struct FakeClock {
  FakeClock() { previous = InstallEditorTickClock(&FakeNow); }
  ~FakeClock() { InstallEditorTickClock(previous); }
  TEditorTickClock previous;
};

TEST(EditorEntry, ScannerTypesFasterThanAPerson) {
  struct Row {
    const char* what;
    std::vector<int64_t> keys;  // ticks of the typed characters
    int64_t leftAt;
    int64_t validation;
    bool scanned;
  };
  const Row rows[] = {
      {"scanner, Enter 20 ms after the last digit", {0, 5, 10, 15}, 35, 0, true},
      {"person, 400 ms after the last digit", {0, 200, 400}, 800, 0, false},
      {"exactly 150 ms is a person", {0}, 150, 0, false},
      {"slow check does not count", {0, 5}, 305, 200, true},
      {"nothing typed", {}, 10, 0, false},
  };
  for (const Row& row : rows) {
    TEditorEntry entry;
    entry.Start();
    for (int64_t t : row.keys) entry.Typed(t);
    entry.ValidationTime = row.validation;
    entry.Leave(row.leftAt);
    EXPECT_EQ(entry.BarcodeRead, row.scanned) << row.what;
    EXPECT_EQ(entry.FirstKeyPress, row.keys.empty()) << row.what;
    EXPECT_EQ(EscapeAction(entry), row.keys.empty() ? TEscapeAction::CancelForm : TEscapeAction::RestorePreEdit)
        << row.what;
  }
}

TEST(EditorChanges, WhoMayChangeTheValue) {
  struct Row {
    const char* what;
    TChangeFacts facts;
    TDataChangeBy action;
    TChangeGate gate;
  };
  TChangeFacts plain, readOnly, emptySet, boundReadOnly, bound;
  readOnly.readOnly = true;
  emptySet.dataAware = emptySet.dataSetEmpty = true;
  boundReadOnly.dataAware = true;
  boundReadOnly.canModify = false;
  bound.dataAware = true;
  TChangeFacts loading = bound;
  loading.designingOrLoading = true;
  const Row rows[] = {
      {"plain, typed", plain, ChangeByEdit, TChangeGate::Proceed},
      {"read-only, from code as non-user", readOnly, NonUserChange, TChangeGate::Proceed},
      {"read-only, typed", readOnly, ChangeByEdit, TChangeGate::Refuse},
      {"empty data set ignores even non-user", emptySet, NonUserChange, TChangeGate::Refuse},
      {"bound, cannot modify, non-user", boundReadOnly, NonUserChange, TChangeGate::Proceed},
      {"bound, cannot modify, programmatic", boundReadOnly, ChangeProgrammatic, TChangeGate::Refuse},
      {"bound, non-user", bound, NonUserChange, TChangeGate::Proceed},
      {"bound, typed: into edit first", bound, ChangeByEdit, TChangeGate::EditThenCheck},
      {"bound, loading", loading, ChangeByControl, TChangeGate::Proceed},
  };
  for (const Row& row : rows) EXPECT_EQ(BeforeDataChangedGate(row.facts, row.action), row.gate) << row.what;
}

TEST(EditorFocus, KeptFromKeepFocusOnUnlessTowardsCancelOrHidden) {
  for (TDataStatus status : {dsAllFine, dsWarning}) EXPECT_FALSE(MustKeepFocusFor(status, false, true));
  for (TDataStatus status : {dsKeepFocus, dsIncomplete, dsOutOfRange, dsDuplicate, dsFatal}) {
    EXPECT_TRUE(MustKeepFocusFor(status, false, true));
    EXPECT_FALSE(MustKeepFocusFor(status, true, true));
    EXPECT_FALSE(MustKeepFocusFor(status, false, false));
  }
}

TEST(EditorInGrid, KeysTheGridTakes) {
  struct Row {
    const char* what;
    TEditorKey key;
    bool alt, ctrl;
    TGridKeyFacts facts;
    bool toGrid;
  };
  const TGridKeyFacts none{};
  const TGridKeyFacts first{true, 1, 5, false};
  const TGridKeyFacts middle{true, 3, 5, false};
  const TGridKeyFacts last{true, 5, 5, false};
  const TGridKeyFacts sideways{true, 3, 5, true};
  const Row rows[] = {
      {"Tab", TEditorKey::Tab, false, false, middle, true},
      {"Alt+Tab stays", TEditorKey::Tab, true, false, middle, false},
      {"Return", TEditorKey::Return, false, false, middle, true},
      {"Up", TEditorKey::Up, false, false, first, true},
      {"Down", TEditorKey::Down, false, false, last, true},
      {"Page Up on the first record stays", TEditorKey::PageUp, false, false, first, false},
      {"Page Up further down", TEditorKey::PageUp, false, false, middle, true},
      {"Page Down on the last record stays", TEditorKey::PageDown, false, false, last, false},
      {"Page Down above the last", TEditorKey::PageDown, false, false, middle, true},
      {"Page Down without data set", TEditorKey::PageDown, false, false, none, true},
      {"Home stays", TEditorKey::Home, false, false, middle, false},
      {"Ctrl+Home", TEditorKey::Home, false, true, middle, true},
      {"Ctrl+End", TEditorKey::End, false, true, middle, true},
      {"Left stays", TEditorKey::Left, false, false, middle, false},
      {"Right when the family says so", TEditorKey::Right, false, false, sideways, true},
      {"a letter", TEditorKey::Other, false, false, middle, false},
  };
  for (const Row& row : rows) EXPECT_EQ(KeyGoesToGrid(row.key, row.alt, row.ctrl, row.facts), row.toGrid) << row.what;
}

TEST(DropFormPlace, BelowTheEditorAndOnTheScreen) {
  struct Row {
    const char* what;
    int left, top, height, formW, formH;
    int x, y;
  };
  const Row rows[] = {
      {"room below", 100, 100, 20, 247, 153, 100, 120},
      {"near the bottom: moved up", 100, 700, 20, 247, 153, 100, 768 - 153},
      {"near the right edge: moved left", 900, 100, 20, 247, 153, 1024 - 247, 120},
      {"left of the screen: at 0", -30, 100, 20, 247, 153, 0, 120},
      {"wider than the screen: at 0", 10, 100, 20, 2000, 153, 0, 120},
  };
  for (const Row& row : rows) {
    const TDropPoint at = DropFormPlace(row.left, row.top, row.height, row.formW, row.formH, 1024, 768);
    EXPECT_EQ(at.x, row.x) << row.what;
    EXPECT_EQ(at.y, row.y) << row.what;
  }
}

// ---- A window with editors -------------------------------------------------------------------

// A drop-down list of three words.
class WordDrop : public TCustomGetDropForm {
 public:
  explicit WordDrop(QWidget* owner) : TCustomGetDropForm(owner) {}
  QString picked;
  QString before;
  void SavePreDrop() override { before = picked; }
  void RestorePreDrop() override { picked = before; }
};

// The smallest family: a text, refused when it reads "bad" (keep focus) or
// "hmm" (a warning), with its value held on entry and a drop-down of words.
class TextGet : public TCustomGet {
 public:
  explicit TextGet(QWidget* parent) : TCustomGet(parent, damNotDataAware) {}
  QString preEdit;
  int changeEvents = 0;
  WordDrop* lastDrop = nullptr;
  QString dropPick;  // what the drop-down picks when OK

  void SetValue(const QString& value, const TChangeContext& context) {
    if (!BeforeDataChanged(context)) return;
    setText(value);
    if (AfterDataChanged(context)) ++changeEvents;
  }
  void CheckControlData() override {
    TCustomGet::CheckControlData();
    if (text() == "bad") SetDataStatus(dsKeepFocus, "not that one");
    if (text() == "hmm") SetDataStatus(dsWarning, "sure?");
  }

 protected:
  void SavePreEdit() override { preEdit = text(); }
  void RestorePreEdit() override {
    setText(preEdit);
    TCustomGet::RestorePreEdit();
  }
  TCustomGetDropForm* CreateDropForm() override {
    lastDrop = new WordDrop(this);
    lastDrop->picked = text();
    return lastDrop;
  }
  void BeforeReleaseDropForm(int modalResult) override {
    if (modalResult == QDialog::Accepted) SetValue(dropPick, kChangeByControl);
  }
};

struct EditorWindow : ::testing::Test {
  test::TestSystem system;
  QWidget form;
  QVBoxLayout* layout = new QVBoxLayout(&form);
  TextGet* first = new TextGet(&form);
  TextGet* second = new TextGet(&form);
  TpCancelButton* cancel = new TpCancelButton(&form);
  void SetUp() override {
    form.setObjectName("FormEditors");
    first->setObjectName("First");
    second->setObjectName("Second");
    for (QWidget* w : std::initializer_list<QWidget*>{first, second, cancel}) layout->addWidget(w);
    form.resize(300, 200);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    (void)QTest::qWaitForWindowActive(&form);
    cancel->show();  // shown as when changes are pending
  }
};

TEST_F(EditorWindow, EscapeAfterTypingRestoresAndWithNothingTypedCancelsTheForm) {
  first->SetValue("start", kNonUserChange);
  second->setFocus();
  first->setFocus();
  QTest::keyClicks(first, "xy");
  EXPECT_EQ(first->text(), "xy");
  QTest::keyClick(first, Qt::Key_Escape);
  EXPECT_EQ(first->text(), "start");
  EXPECT_TRUE(first->hasFocus());
  EXPECT_TRUE(form.isVisible());
  // Nothing typed now: the form's Cancel acts (no changes, so the window closes).
  QTest::keyClick(first, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(first->text(), "start");
}

TEST_F(EditorWindow, KeepFocusHoldsTheFocusExceptTowardsCancel) {
  first->setFocus();
  QTest::keyClicks(first, "bad");
  QTest::keyClick(first, Qt::Key_Tab);
  EXPECT_TRUE(first->hasFocus());
  EXPECT_EQ(first->DataStatus(), dsKeepFocus);
  EXPECT_EQ(first->ErrorMessage(), "not that one");
  second->setFocus(Qt::MouseFocusReason);
  EXPECT_TRUE(first->hasFocus());

  // Towards Cancel the focus goes without a check.
  cancel->setFocus(Qt::MouseFocusReason);
  EXPECT_TRUE(cancel->hasFocus());
  EXPECT_TRUE(first->ShuttlingToCancel());
  EXPECT_TRUE(first->HasFocusLook());  // its look waits for the cancel's verdict

  // A warning shows but lets go.
  first->setFocus();
  first->SetValue("hmm", kChangeByEdit);
  QTest::keyClick(first, Qt::Key_Tab);
  EXPECT_TRUE(second->hasFocus());
  EXPECT_EQ(first->DataStatus(), dsWarning);
}

TEST_F(EditorWindow, HiddenOrDisabledEditorLetsTheFocusGo) {
  first->setFocus();
  QTest::keyClicks(first, "bad");
  first->setEnabled(false);
  EXPECT_FALSE(first->hasFocus());
  first->setEnabled(true);
  first->setFocus();
  first->hide();
  EXPECT_FALSE(first->hasFocus());
}

TEST_F(EditorWindow, ChangesReachTheFormsContextAndItsStatus) {
  first->SetValue("hmm", kChangeByEdit);
  EXPECT_EQ(first->changeEvents, 1);
  // Every editor of the form now holds the form's context.
  EXPECT_EQ(second->ChangedByContext().Action, ChangeByEdit);
  TDataStatusMsg record;
  GetControlsDataStatus(cancel, record);
  EXPECT_EQ(record.DataStatus, dsWarning);
  EXPECT_EQ(record.ErrMsg, "sure?");
  EXPECT_EQ(record.BadControl, first);
  // A read-only editor ignores typed changes but takes values from code.
  second->SetReadOnly(true);
  second->SetValue("typed", kChangeByEdit);
  EXPECT_EQ(second->text(), "");
  second->SetValue("from code", kNonUserChange);
  EXPECT_EQ(second->text(), "from code");
  // Change events can be held back.
  first->SetChangeEventInhibit(true);
  first->SetValue("other", kChangeByEdit);
  EXPECT_EQ(first->changeEvents, 1);
}

TEST_F(EditorWindow, BarcodeReaderIsToldFromAPerson) {
  FakeClock clock;
  first->setFocus();
  for (const char* c : {"1", "2", "3"}) {
    g_now += 10;
    QTest::keyClicks(first, c);
  }
  g_now += 20;
  QTest::keyClick(first, Qt::Key_Return);  // to the next control
  EXPECT_TRUE(second->hasFocus());
  EXPECT_TRUE(first->BarcodeRead());
  first->setFocus();
  for (const char* c : {"4", "5"}) {
    g_now += 300;
    QTest::keyClicks(first, c);
  }
  g_now += 400;
  second->setFocus();
  EXPECT_FALSE(first->BarcodeRead());
}

TEST_F(EditorWindow, DropDownOpensBelowAndEscapePutsBackWhatItShowed) {
  first->SetValue("one", kNonUserChange);
  first->setFocus();
  first->dropPick = "two";
  QPoint at;
  test::WhenModalShows([&](QWidget* modal) {
    at = modal->pos();
    QTest::keyClick(modal, Qt::Key_Return);
  });
  QTest::keyClick(first, Qt::Key_Down, Qt::AltModifier);
  QTRY_VERIFY(first->lastDrop != nullptr);
  QTRY_COMPARE(first->text(), QString("two"));
  EXPECT_EQ(at, first->mapToGlobal(QPoint(0, first->height())));
  EXPECT_TRUE(first->Entry().FirstKeyPress);
  EXPECT_EQ(first->DropForm(), nullptr);

  first->dropPick = "three";
  test::WhenModalShows([&](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
  first->PostOpenDropFormRequest();
  QTest::qWait(50);
  QTRY_VERIFY(first->DropForm() == nullptr);
  EXPECT_EQ(first->text(), "two");
}

TEST(DropFormOwner, OnlyAnEditorOwnsADropDown) {
  QWidget plain;
  EXPECT_ANY_THROW(TCustomGetDropForm form(&plain));
}

TEST(VoidDisplay, HeldNormalised) {
  QWidget form;
  TCustomGetVoid editor(&form, damNotDataAware);
  struct Row {
    const char* text;
    const char* held;
    int kind;
  };
  const Row rows[] = {{"", "<default>", 1}, {"   ", "<empty>", 2}, {"none", "none", 0}, {"<empty>", "<empty>", 2}};
  for (const Row& row : rows) {
    editor.SetVoidDisplay(row.text);
    EXPECT_EQ(editor.VoidDisplay(), row.held);
    EXPECT_EQ(editor.VoidDisplayKind(), row.kind);
  }
}

TEST(EditorBinding, WithoutADataLinkBindingIsAProgrammingFault) {
  QWidget form;
  TCustomGet editor(&form, damNotDataAware);
  EXPECT_ANY_THROW(editor.SetDataSource(nullptr));
  EXPECT_ANY_THROW(editor.SetDataField("CODE"));
  EXPECT_ANY_THROW(editor.GetDataLink());
}

}  // namespace
}  // namespace kelm

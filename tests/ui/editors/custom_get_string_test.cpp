// The string editor on a window, typed into as an operator would: the slot
// counter, spaces joined by dashes, paste, formulas, the pipe mark, the tag
// menu, and the data-aware editor on a real table of both engines.
#include "ui/editors/custom_get_string.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "../modal_helper.h"
#include "../ui_test_support.h"
#include "app/core/menu_items.h"
#include "data/core/table_test_support.h"
#include "ui/bubble_message.h"
#include "ui/control_popup_menu.h"
#include "ui/data_link.h"
#include "ui/grid/db_column.h"
#include "ui/grid/db_line_grid.h"
#include "ui/qt_text.h"

namespace kelm {
namespace {

struct StringWindow : ::testing::Test {
  test::TestSystem system;
  QWidget form;
  QVBoxLayout* layout = new QVBoxLayout(&form);
  TGetString* edit = new TGetString(&form);
  TGetString* next = new TGetString(&form);
  void SetUp() override {
    form.setObjectName("FormStrings");
    edit->setObjectName("Edit");
    next->setObjectName("Next");
    next->SetInputOptions({AllowReturnEmpty});
    layout->addWidget(edit);
    layout->addWidget(next);
    form.resize(300, 120);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    (void)QTest::qWaitForWindowActive(&form);
  }
  void TearDown() override { BubbleMessageRemove(); }
};

TEST_F(StringWindow, SlotCountsLikeACounter) {
  edit->SetMaxLength(10);
  edit->SetLeftProtect(3);
  edit->SetSlotWidth(4);
  edit->UserSetString("AB-");
  EXPECT_EQ(edit->text(), "AB-0000");
  edit->setFocus();
  const struct {
    int key;
    const char* text;
  } steps[] = {{Qt::Key_1, "AB-0001"},      {Qt::Key_2, "AB-0012"}, {Qt::Key_Backspace, "AB-0001"},
               {Qt::Key_Delete, "AB-0000"}, {Qt::Key_5, "AB-0005"}, {Qt::Key_6, "AB-0056"},
               {Qt::Key_7, "AB-0567"},      {Qt::Key_8, "AB-5678"}, {Qt::Key_9, "AB-5678"}};
  for (const auto& step : steps) {
    QTest::keyClick(edit, static_cast<Qt::Key>(step.key));
    EXPECT_EQ(edit->text(), step.text);
    EXPECT_EQ(edit->selectedText(), QString(step.text).mid(3));  // the slot stays selected
  }
  EXPECT_EQ(edit->TextString(), "AB-5678");
}

TEST_F(StringWindow, TypingJoinsWordsAndEscapeRestores) {
  edit->SetInputMode(AsInput);
  edit->SetInputOptions({ConvertSpaceToDash});
  edit->UserSetString("old");
  next->setFocus();
  edit->setFocus();
  QTest::keyClicks(edit, "A  B - C ");
  EXPECT_EQ(edit->TextString(), "A-B-C ");
  EXPECT_EQ(edit->cursorPosition(), 6);
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(edit->TextString(), "old");
  // Home ends the first-key state: typing inserts instead of replacing.
  QTest::keyClick(edit, Qt::Key_Home);
  QTest::keyClicks(edit, "b");
  EXPECT_EQ(edit->TextString(), "bold");
}

TEST_F(StringWindow, LeavingChecksAndNormalises) {
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_TRUE(edit->hasFocus());  // an empty value is incomplete
  EXPECT_EQ(edit->DataStatus(), dsIncomplete);
  ASSERT_NE(TBubbleMessage::Current(), nullptr);
  EXPECT_EQ(TBubbleMessage::Current()->Text(), "you must enter something here");
  QTest::keyClicks(edit, "name");
  int validated = 0;
  edit->OnValidate = [&](TCustomGetString*, std::string& text, TDataStatus& status, std::string& message) {
    ++validated;
    if (text == "Bad") {
      status = dsKeepFocus;
      message = "no Bad here";
    }
  };
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_TRUE(next->hasFocus());
  EXPECT_EQ(edit->TextString(), "Name");
  EXPECT_GE(validated, 1);
  edit->setFocus();
  QTest::keyClicks(edit, "bad");
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(edit->ErrorMessage(), "no Bad here");
}

TEST_F(StringWindow, TwoEditorsThatRefuseToBeLeftEmptyKeepTheFocusWhereItWas) {
  next->SetInputOptions({});  // neither may be left empty
  for (const bool byCode : {false, true}) {
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    // The focus passes through the second editor on its way back: that is no
    // leaving of it, so it does not refuse in turn.
    if (byCode)
      next->setFocus();
    else
      QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(edit->hasFocus()) << byCode;
    EXPECT_EQ(edit->DataStatus(), dsIncomplete) << byCode;
    EXPECT_NE(next->DataStatus(), dsIncomplete) << byCode;
  }
}

TEST_F(StringWindow, PasteStopsWhenFullWithABalloon) {
  edit->SetMaxLength(5);
  edit->SetInputMode(NumericOnly);
  edit->setFocus();
  QApplication::clipboard()->setText("12a34\n5678");
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit->TextString(), "12345");
  ASSERT_NE(TBubbleMessage::Current(), nullptr);
  EXPECT_EQ(TBubbleMessage::Current()->Text(), "pasted text length exceeds maximum length. truncated");
  EXPECT_EQ(TBubbleMessage::Current()->Title(), "Warning");
}

TEST_F(StringWindow, CutKeepsWhatItRemoves) {
  edit->SetInputMode(AsInput);
  edit->UserSetString("keep me");
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_End);
  edit->setSelection(5, 2);
  QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(edit->TextString(), "keep ");
  EXPECT_EQ(QApplication::clipboard()->text(), "me");
}

TEST_F(StringWindow, FormulasAreEvaluatedOnLeaving) {
  edit->ParseString = true;
  edit->SetInputMode(AsInput);
  edit->setFocus();
  QTest::keyClicks(edit, "{2x3}");
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_TRUE(next->hasFocus());
  EXPECT_EQ(edit->TextString(), "(2x3)");
  EXPECT_TRUE(edit->FormulaEvaluated());
  EXPECT_EQ(edit->FormulaValue(), TAmount::FromUnits(6));

  // A bad formula is reported and kept as text; the operator may leave.
  edit->setFocus();
  QString reported;
  test::WhenModalShows([&](QWidget* modal) {
    for (QLabel* label : modal->findChildren<QLabel*>()) reported += label->text();
    QTest::keyClick(test::KeyTarget(modal), Qt::Key_Return);
  });
  QTest::keyClicks(edit, "{2 kg 3}");
  QTest::keyClick(edit, Qt::Key_Tab);
  QTRY_VERIFY(reported.contains("invalid formula 2 kg 3"));
  EXPECT_EQ(edit->TextString(), "(2 kg 3)");
  EXPECT_FALSE(edit->FormulaEvaluated());
  EXPECT_EQ(edit->FormulaValue(), TAmount());
  EXPECT_EQ(form.focusWidget(), next);  // the operator left the editor
}

TEST_F(StringWindow, ThePipeMarksWhereToTypeInAGrid) {
  edit->ParseString = true;
  edit->SetInputMode(AsInput);
  edit->UserSetString("Qty {|} boxes");
  // The grid asks before it moves: the editor keeps it, the pipe selected.
  EXPECT_TRUE(edit->CheckDataStatusKeepFocus(false));
}

TEST_F(StringWindow, TagMenuInsertsAtTheCaretWhenItFits) {
  edit->SetInputMode(AsInput);
  edit->SetTagsArrayType(taXactTags);
  edit->Loaded();
  ASSERT_NE(edit->TagsPopMenu(), nullptr);
  EXPECT_EQ(OwnPopupMenu(edit), edit->TagsPopMenu());
  TMenuItem& group = edit->TagsPopMenu()->Items().Item(0);
  EXPECT_EQ(group.Caption(), "in-line tags");
  ASSERT_EQ(group.Count(), 6);
  EXPECT_EQ(group.Item(0).Caption(), "<OURREF>: Transaction Our reference number");
  edit->UserSetString("Ref ");
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_End);
  group.Item(0).OnClick();
  EXPECT_EQ(edit->TextString(), "Ref <OURREF>");
  edit->SetMaxLength(14);
  group.Item(1).OnClick();
  EXPECT_EQ(edit->TextString(), "Ref <OURREF>");
  ASSERT_NE(TBubbleMessage::Current(), nullptr);
  EXPECT_EQ(TBubbleMessage::Current()->Text(), "not enough space to insert <DOCNBR> tag");
}

TEST_F(StringWindow, ChangeEventRunsOnceAndCannotCascade) {
  int events = 0;
  std::string seen;
  edit->OnChangedData = [&](TCustomGetString* sender, const TChangeContext& context, const std::string& before,
                            const std::string& after) {
    ++events;
    seen = before + ">" + after + ":" + std::to_string(context.Action);
    sender->UserSetString("Loop");  // ignored while the event runs
  };
  edit->UserSetString("One");
  EXPECT_EQ(events, 1);
  EXPECT_EQ(seen, ">One:" + std::to_string(ChangeProgrammatic));
  EXPECT_EQ(edit->TextString(), "One");
  edit->UserSetString("One");  // unchanged: no event
  EXPECT_EQ(events, 1);
  edit->DisableOptimizeOnProgrammaticChange = true;
  edit->UserSetString("One");
  EXPECT_EQ(events, 2);
  EXPECT_ANY_THROW(TDBGetString().SetInitialString("x"));
}

// ---- Bound to a table ------------------------------------------------------------------------

// Codes with a name nobody may read.
class TTstSecrets : public TpGlobalTable {
  KELM_TABLE_CLASS(TTstSecrets, TpGlobalTable)

 public:
  enum : int { CODE, SECRET };

 protected:
  TTstSecrets() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "Secrets";
    props.Description = "test secrets";
    props.ObjNameSingular = "secret";
    props.ObjNamePlural = "secrets";
    props.Persistence = TblPrsCustom;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == CODE) DefFldString("CODE", 8);
  }
  void DefineCalcFields() override {
    inherited::DefineCalcFields();
    DefCalcFieldString(
        "SECRET", 20, [](TpCustomTable&, int) { return std::string("hidden"); }, {},
        [](const std::string&) { return false; });
  }
};

class BoundStringTest : public test::TableFrameworkTest {};

TEST_P(BoundStringTest, TypedTextReachesTheFieldAndRestrictedFieldsStayHidden) {
  test::TestSystem system;
  auto session = NewSession({&test::TTstCodes::StaticClass()});
  auto table = TpCustomTable::Create<test::TTstCodes>(session->system());
  table->Insert();
  table->FldWrString(test::TTstCodes::CODE, "C1");
  table->FldWrString(test::TTstCodes::NAME, "Cash box");
  table->Post();

  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  TpDataSource source(table.get(), &form);
  auto* name = new TDBGetString(&form);
  name->setObjectName("Name");
  name->SetInputMode(AsInput);
  auto* other = new TGetString(&form);
  other->SetInputOptions({AllowReturnEmpty});
  layout->addWidget(name);
  layout->addWidget(other);
  name->SetDataSource(&source);
  name->SetDataField("NAME");
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.activateWindow();
  (void)QTest::qWaitForWindowActive(&form);
  EXPECT_EQ(name->TextString(), "Cash box");
  EXPECT_EQ(name->MaxLength(), table->FieldPropsPtr(test::TTstCodes::NAME).Length);

  name->setFocus();
  QTest::keyClicks(name, "Safe");
  EXPECT_EQ(table->State(), TableState::Edit);
  QTest::keyClick(name, Qt::Key_Tab);
  EXPECT_TRUE(other->hasFocus());
  EXPECT_EQ(table->FldRdString(test::TTstCodes::NAME), "Safe");
  table->Post();
  source.NotifyRecordChange();
  EXPECT_EQ(name->TextString(), "Safe");

  // A field of another kind is refused and the binding undone.
  auto* amount = new TDBGetString(&form);
  layout->addWidget(amount);
  amount->SetDataSource(&source);
  amount->SetDataField("AMOUNT");
  EXPECT_EQ(amount->DataField(), "");
}

TEST_P(BoundStringTest, AFieldTheOperatorMayNotReadIsShownRestrictedAndStaysReadOnly) {
  test::TestSystem system;
  auto session = NewSession({&TTstSecrets::StaticClass()});
  auto table = TpCustomTable::Create<TTstSecrets>(session->system());
  table->Insert();
  table->FldWrString(TTstSecrets::CODE, "S1");
  table->Post();
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  TpDataSource source(table.get(), &form);
  auto* secret = new TDBGetString(&form);
  auto* other = new TGetString(&form);
  other->SetInputOptions({AllowReturnEmpty});
  layout->addWidget(secret);
  layout->addWidget(other);
  secret->SetDataSource(&source);
  secret->SetDataField("SECRET");
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.activateWindow();
  (void)QTest::qWaitForWindowActive(&form);
  EXPECT_EQ(secret->TextString(), "<Restricted>");
  EXPECT_FALSE(secret->HasAccessToData());
  secret->setFocus();
  EXPECT_TRUE(secret->ReadOnly());
  QTest::keyClicks(secret, "x");
  EXPECT_EQ(secret->TextString(), "<Restricted>");
  other->setFocus();
  EXPECT_FALSE(secret->OwnReadOnly());
}

TEST_P(BoundStringTest, InAGridColumnTheEditorPassesMovesAndHoldsABadValue) {
  test::TestSystem system;
  auto session = NewSession({&test::TTstCodes::StaticClass()});
  auto table = TpCustomTable::Create<test::TTstCodes>(session->system());
  for (const char* code : {"C1", "C2", "C3"}) {
    table->Insert();
    table->FldWrString(test::TTstCodes::CODE, code);
    table->FldWrString(test::TTstCodes::NAME, std::string("name ") + code);
    table->Post();
  }
  table->First();
  QWidget window;
  window.resize(400, 200);
  TpDataSource source(table.get(), &window);
  auto* grid = new TDBLineGrid(&window);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(grid);
  TpGridOptions options = TpGridOptions::Defaults();
  options.Remove(pgoRowSelect);
  grid->SetOptions(options);
  grid->SetDataSource(&source);
  grid->AddDBColumn("CODE", "CODE", "Code", 80);
  grid->AddDBColumn("NAME", "NAME", "Name", 150);
  grid->Loaded();
  auto* name = new TDBGetString;
  name->SetInputMode(AsInput);
  grid->DBColumn("NAME")->SetEditControl(name);
  EXPECT_EQ(name->GridColumn(), grid->DBColumn("NAME"));
  EXPECT_FALSE(name->KELMmsgInvolved());  // the grid's form gathers the cells itself
  EXPECT_EQ(name->DataField(), "NAME");
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QApplication::setActiveWindow(&window);
  grid->setFocus();
  grid->SyncToCursor();
  QTest::keyClick(grid, Qt::Key_Tab);
  ASSERT_TRUE(name->hasFocus());
  EXPECT_EQ(name->TextString(), "name C1");

  // Down goes to the grid: the typed name is written and the next record shown.
  QTest::keyClicks(name, "first");
  QTest::keyClick(name, Qt::Key_Down);
  EXPECT_EQ(table->FldRdString(test::TTstCodes::CODE), "C2");
  EXPECT_TRUE(name->hasFocus());
  EXPECT_EQ(name->TextString(), "name C2");
  table->First();
  EXPECT_EQ(table->FldRdString(test::TTstCodes::NAME), "first");
  table->Next();
  source.NotifyRecordChange();

  // An empty name may not stay: the grid does not move.
  QTest::keyClick(name, Qt::Key_Delete);
  EXPECT_EQ(name->TextString(), "");
  QTest::keyClick(name, Qt::Key_Down);
  EXPECT_EQ(table->FldRdString(test::TTstCodes::CODE), "C2");
  EXPECT_TRUE(name->hasFocus());
  EXPECT_EQ(name->DataStatus(), dsIncomplete);
  // Refused, the entry starts again: the next key replaces the text.
  QTest::keyClicks(name, "second");
  EXPECT_EQ(name->TextString(), "second");
  // Return moves on as Tab does: from the last column to the next record's first.
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_EQ(grid->SelectedColumnID(), "CODE");
  EXPECT_EQ(table->FldRdString(test::TTstCodes::CODE), "C3");
}

TEST_P(BoundStringTest, ATablesStateShowsOnItsWindowsButtons) {
  test::TestSystem system;
  auto session = NewSession({&test::TTstCodes::StaticClass()});
  auto table = TpCustomTable::Create<test::TTstCodes>(session->system());
  table->Insert();
  table->FldWrString(test::TTstCodes::CODE, "C1");
  table->Post();
  QWidget window;
  auto* panel = new QWidget(&window);
  TpDataSource source(table.get(), panel);
  auto* apply = new TpApplyButton(panel);
  auto* name = new TGetString(panel);
  name->SetInputOptions({AllowReturnEmpty});
  table->Edit();
  source.NotifyStateChange();
  EXPECT_EQ(apply->StatusShown(), btnstatApplyCancel);
  EXPECT_EQ(name->ChangedByContext().Action, ChangeByControl);
  EXPECT_FALSE(name->ChangedByContext().Insert);
  table->Cancel();
  table->Insert();
  source.NotifyStateChange();
  EXPECT_TRUE(name->ChangedByContext().Insert);
  table->Cancel();
  source.NotifyStateChange();
  EXPECT_EQ(apply->StatusShown(), btnstatOkQuit);
  EXPECT_EQ(name->ChangedByContext().Action, NonUserChange);
}

KELM_INSTANTIATE_ENGINE_TESTS(BoundStringTest);

}  // namespace
}  // namespace kelm

// The new-code editor on a window, typed into as an operator would, bound to
// real tables of both engines: the code pattern on entry, the first-character
// rule, a taken code in red with the form's object name, the directory
// separator refused, and the editor disabled again after post or cancel.
#include "ui/editors/db_get_code_create.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QVBoxLayout>

#include "../ui_test_support.h"
#include "data/comp_tree_table.h"
#include "data/custom_table.h"
#include "foundation/program_exceptions.h"
#include "ui/data_link.h"
#include "ui/data_status_broadcast.h"
#include "ui/form_events.h"
#include "ui/editors/lookup_codes_table.h"
#include "ui/qt_text.h"

namespace kelm {
namespace {

using test::TTstLookupCodes;

// A directory tree of codes (A, A.1 ...).
class TTstCodeTree : public TpCompTreeTable {
  KELM_TABLE_CLASS(TTstCodeTree, TpCompTreeTable)

 protected:
  TTstCodeTree() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "NcTree";
    props.Persistence = TblPrsUserData;
  }
};

// A master-data form that names the object it edits when asked (or not).
class ObjectForm : public QWidget {
 public:
  std::string objectName;
  bool event(QEvent* event) override {
    if (FormMessageEvent* message = FormMessage(event);
        message != nullptr && message->Message == PrivateMessage::PMGetObjectName) {
      if (!objectName.empty()) {
        message->Body = ToQString(objectName);
        message->Result = 1;
      }
      return true;
    }
    return QWidget::event(event);
  }
};

struct RecordedErrors : ErrorLogSink {
  std::vector<std::string> program;
  void WriteError(bool isRuntime, std::string_view, std::string_view message) override {
    if (!isRuntime) program.emplace_back(message);
  }
};

class CodeCreateEditorTest : public test::TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    company = &AddCompany("C1", 1, {});
    session = NewSession({&TTstLookupCodes::StaticClass(), &TTstCodeTree::StaticClass()}, {company});
    InstallErrorLogSink(&errors);
  }
  void TearDown() override {
    InstallErrorLogSink(nullptr);
    session.reset();
    TableFrameworkTest::TearDown();
  }
  // The form with the editor bound to the table's CODE and a second editor.
  void Show(TpCustomTable& table) {
    auto* layout = new QVBoxLayout(&form);
    auto* panel = new QWidget(&form);  // the source belongs to a part of the form
    layout->addWidget(panel);
    source = new TpDataSource(&table, panel);
    code = new TDBGetCodeCreate(&form);
    code->setObjectName("Code");
    other = new TGetString(&form);
    other->SetInputOptions({AllowReturnEmpty});
    layout->addWidget(code);
    layout->addWidget(other);
    code->SetDataSource(source);
    code->SetDataField("CODE");
    code->Loaded();
    code->setEnabled(false);  // the form browses
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    (void)QTest::qWaitForWindowActive(&form);
  }
  QColor TextColour() const { return code->palette().color(QPalette::Active, QPalette::Text); }

  test::TestSystem system;
  test::TestCompany* company = nullptr;
  std::unique_ptr<test::TestSession> session;
  RecordedErrors errors;
  ObjectForm form;
  TpDataSource* source = nullptr;
  TDBGetCodeCreate* code = nullptr;
  TGetString* other = nullptr;
};

TEST_P(CodeCreateEditorTest, ANewCodeIsCheckedAgainstTheCompanysCodesAndPosted) {
  auto table = TpCustomTable::Create<TTstLookupCodes>(session->system());
  test::PutCodes(*table, {"C00001"});
  form.objectName = "customer";
  Show(*table);
  const QColor normal = TextColour();
  EXPECT_FALSE(code->isEnabled());

  code->GetNewCode();
  EXPECT_TRUE(code->isEnabled());
  EXPECT_TRUE(code->hasFocus());
  EXPECT_EQ(table->State(), TableState::Insert);

  const struct {
    const char* typed;
    bool deleteFirst;  // Home, then Delete
    const char* text;
    TDataStatus status;
    const char* message;
    bool staysInEditor;
    bool red;
  } steps[] = {
      {"c00001", false, "C00001", dsDuplicate, "customer with this code exists already", true, true},
      // A code can begin with a dash only once its first character is deleted.
      {"a-12", true, "-12", dsKeepFocus, "only alphanumeric characters are allowed in the position of the first character ",
       true, false},
      {"c00002", false, "C00002", dsAllFine, "", false, false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.typed);
    code->setFocus();
    code->selectAll();
    for (int i = 0; i < 10; ++i) QTest::keyClick(code, Qt::Key_Backspace);
    QTest::keyClicks(code, step.typed);
    if (step.deleteFirst) {
      QTest::keyClick(code, Qt::Key_Home);
      QTest::keyClick(code, Qt::Key_Delete);
    }
    EXPECT_EQ(code->TextString(), step.text);
    QTest::keyClick(code, Qt::Key_Tab);
    EXPECT_EQ(code->DataStatus(), step.status);
    EXPECT_EQ(code->ErrorMessage(), step.message);
    EXPECT_EQ(code->hasFocus(), step.staysInEditor);
    EXPECT_EQ(TextColour(), step.red ? QColor(Qt::red) : normal);
  }
  EXPECT_TRUE(errors.program.empty()) << "the form named its object";
  EXPECT_EQ(table->FldRdString(TTstLookupCodes::CODE), "C00002");

  // Posting disables the editor again; so does cancelling the next new record.
  table->FldWrString(TTstLookupCodes::NAME, "new customer");
  table->Post();
  NotifyAllFormControls(code, PrivateMessage::PMRecordPost);
  EXPECT_FALSE(code->isEnabled());
  code->GetNewCode();
  EXPECT_TRUE(code->isEnabled());
  QTest::keyClicks(code, "c00001");
  QTest::keyClick(code, Qt::Key_Tab);
  EXPECT_EQ(TextColour(), QColor(Qt::red));
  table->Cancel();
  NotifyAllFormControls(code, PrivateMessage::PMRecordCancel);
  EXPECT_FALSE(code->isEnabled());
  EXPECT_EQ(TextColour(), normal);
}

TEST_P(CodeCreateEditorTest, EntryGivesTheCodePatternAndADirectoryRefusesItsSeparator) {
  auto tree = TpCustomTable::CreateCompany<TTstCodeTree>(session->system(), *company);
  tree->Open();
  Show(*tree);
  code->SetLeftProtect(2);
  code->SetSlotWidth(6);
  // The form appends a child and writes the fixed part of its code; the
  // table is inserting already, so no second record is appended.
  tree->Insert();
  tree->FldWrString(TpCompTreeTable::CODE, "AB");
  source->NotifyStateChange();
  source->NotifyRecordChange();
  code->GetNewCode();
  EXPECT_TRUE(code->Rules().IsDirectoryTreeTable());
  EXPECT_EQ(code->TextString(), "AB000000");
  EXPECT_EQ(tree->FldRdString(TpCompTreeTable::CODE), "AB000000");

  // Without a slot, the separator of the levels cannot be typed.
  code->SetSlotWidth(0);
  code->SetLeftProtect(0);
  code->selectAll();
  for (int i = 0; i < 10; ++i) QTest::keyClick(code, Qt::Key_Backspace);
  QTest::keyClicks(code, "a.1");
  EXPECT_EQ(code->TextString(), "A1");
  tree->Cancel();
}

TEST_P(CodeCreateEditorTest, ProgrammingFaultsAndTheObjectNameAskedOnce) {
  auto table = TpCustomTable::Create<TTstLookupCodes>(session->system());
  test::PutCodes(*table, {"C1"});
  TDBGetCodeCreate unbound;
  EXPECT_THROW(unbound.Loaded(), TpExceptionProgram);

  Show(*table);
  code->SetReadOnly(true);
  EXPECT_THROW(code->GetNewCode(), TpExceptionProgram);
  code->SetReadOnly(false);

  // Only dashes join the words, whatever options the form gives.
  code->SetInputOptions({AllowLeadingSpace, AllowMultiSpace, AllowReturnEmpty});
  EXPECT_FALSE(code->InputOptions().Has(AllowLeadingSpace));
  EXPECT_FALSE(code->InputOptions().Has(AllowMultiSpace));
  EXPECT_TRUE(code->InputOptions().Has(AllowReturnEmpty));
  EXPECT_TRUE(code->InputOptions().Has(ConvertSpaceToDash));

  // A form that does not name its object: logged once, the name stays empty.
  errors.program.clear();
  EXPECT_EQ(code->CodeName(), "");
  EXPECT_EQ(code->CodeName(), "");
  EXPECT_EQ(errors.program, std::vector<std::string>{"failed getting ObjectName"});
  code->SetCodeName("");
  code->SetCodeName("item");
  EXPECT_EQ(code->CodeName(), "item");
}

KELM_INSTANTIATE_ENGINE_TESTS(CodeCreateEditorTest);

}  // namespace
}  // namespace kelm

// The small entry dialogs, answered by typing and clicking as a user would.
#include <QApplication>
#include <QDir>
#include <QTextCursor>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "../form_test_support.h"
#include "../modal_helper.h"
#include "ui/buttons.h"
#include "ui/editors/comment_form.h"
#include "ui/editors/directory_selection_form.h"
#include "ui/editors/form_chk_lst_bx_scoping.h"
#include "ui/editors/form_choose_text.h"
#include "ui/editors/rich_edit_form.h"
#include "foundation/help_mode.h"
#include "ui/rich_edit_controls.h"
#include "ui/editors/form_text_entry.h"
#include "ui/editors/text_entry_rules.h"
#include "ui/memo_controls.h"

namespace kelm::test {
namespace {

template <class F>
F* FormIn(QWidget* modal) {
  return modal->findChild<F*>();
}

void Click(QWidget* modal, const char* name) {
  auto* button = modal->findChild<TpButton*>(name);
  ASSERT_NE(button, nullptr) << name;
  QTest::mouseClick(button, Qt::LeftButton);
}

TEST(TextEntryRules, SpecialSymbolsAndBlanks) {
  for (char32_t c : std::u32string(U" !#$%&()*+,-./:;<=>?@[\\]^{|}~`")) {
    EXPECT_FALSE(TextEntryCharAllowed(c, false)) << static_cast<char>(c);
    EXPECT_TRUE(TextEntryCharAllowed(c, true)) << static_cast<char>(c);
  }
  for (char32_t c : std::u32string(U"aZ09\"'_\bé\u0639"))
    EXPECT_TRUE(TextEntryCharAllowed(c, false)) << static_cast<uint32_t>(c);
}

class SmallEntryDialogsTest : public FormsTest {};

TEST_P(SmallEntryDialogsTest, TextEntryDropsSymbolsAsTypedAndTrimsTheResult) {
  struct Case {
    bool allowSpecial;
    const char* typed;
    const char* result;
  };
  for (const Case& c : {Case{false, "ab-c d", "abcd"}, Case{true, " ab-c d ", "ab-c d"}}) {
    std::string text = "x";
    WhenModalShows([&](QWidget* modal) {
      EXPECT_EQ(modal->windowTitle(), "Religion");
      QWidget* input = KeyTarget(modal);
      ASSERT_EQ(input->objectName(), "GsInput");
      QTest::keyClick(input, Qt::Key_Backspace);
      QTest::keyClicks(input, c.typed);
      QTest::keyClick(input, Qt::Key_Return);
    });
    EXPECT_EQ(TFormTextEntry::LaunchCommentsForm(text, "Religion", 20, false, c.allowSpecial), mrOk);
    EXPECT_EQ(text, c.result) << c.typed;
  }
  // Without aAllowEmpty an empty input is not confirmed; Cancel leaves the text.
  std::string text = "kept";
  WhenModalShows([&](QWidget* modal) {
    auto* form = FormIn<TFormTextEntry>(modal);
    form->GsInput->clear();
    EXPECT_FALSE(form->OkButton->isEnabled());
    Click(modal, "CancelButton");
  });
  EXPECT_EQ(TFormTextEntry::LaunchCommentsForm(text, "Keyword", 10, false, false), mrCancel);
  EXPECT_EQ(text, "kept");
}

TEST_P(SmallEntryDialogsTest, CommentIsLimitedAndReadOnlyUnlessEditable) {
  TStrModal result;
  WhenModalShows([&](QWidget* modal) {
    auto* form = FormIn<TCommentForm>(modal);
    EXPECT_EQ(form->btApply->text(), "OK");
    EXPECT_EQ(form->Comments->textCursor().position(), 4) << "the caret at the end";
    QTest::keyClicks(form->Comments, " Street 12");
    EXPECT_EQ(form->btApply->text(), "Apply");
    Click(modal, "btApply");
  });
  TCommentForm::LaunchCommentsForm("Main", true, "Address", 12, result);
  EXPECT_EQ(result.ModalResult, mrOk);
  EXPECT_EQ(result.Contents, "Main Street ") << "cut at the maximum length";

  WhenModalShows([&](QWidget* modal) {
    auto* form = FormIn<TCommentForm>(modal);
    EXPECT_TRUE(form->Comments->isReadOnly());
    EXPECT_FALSE(form->btApply->isVisible());
    Click(modal, "btCancel");
  });
  TCommentForm::LaunchCommentsForm("Fixed", false, "Address", 0, result);
  EXPECT_EQ(result.ModalResult, mrCancel);
}

TEST_P(SmallEntryDialogsTest, CheckListAppendsTheCheckedValues) {
  std::vector<std::string> scope{"before"};
  WhenModalShows([&](QWidget* modal) {
    auto* form = FormIn<TFormChkLstBxScoping>(modal);
    ASSERT_EQ(form->CheckListBox->count(), 3);
    EXPECT_EQ(form->CheckListBox->item(1)->checkState(), Qt::Checked);
    Click(modal, "ClearAllButton");
    EXPECT_EQ(form->CheckListBox->item(1)->checkState(), Qt::Unchecked);
    Click(modal, "SelectAllButton");
    form->CheckListBox->item(0)->setCheckState(Qt::Unchecked);
    Click(modal, "OkButton");
  });
  EXPECT_EQ(TFormChkLstBxScoping::LaunchChkLstBxScopingForm(scope, "Scope", {"B"}, {"A", "B", "C"}), mrOk);
  EXPECT_EQ(scope, (std::vector<std::string>{"before", "B", "C"}));

  WhenModalShows([&](QWidget* modal) { Click(modal, "CancelButton"); });
  EXPECT_EQ(TFormChkLstBxScoping::LaunchChkLstBxScopingForm(scope, "Scope", {"B"}, {"A", "B"}), mrCancel);
  EXPECT_EQ(scope.size(), 3u);
}

TEST_P(SmallEntryDialogsTest, FolderIsTypedOrPickedAndCancelKeepsTheCleanedStart) {
  QTemporaryDir root;
  ASSERT_TRUE(QDir(root.path()).mkpath("a/b"));
  const std::string base = root.path().toStdString();

  // A typed existing folder takes one trailing slash and the tree goes there.
  std::string folder = base + "//a";
  WhenModalShows([&](QWidget* modal) {
    auto* form = FormIn<TFDirectorySelection>(modal);
    EXPECT_EQ(form->GetManualPath->text().toStdString(), base + "/a");
    form->GetManualPath->setFocus();
    form->GetManualPath->clear();
    QTest::keyClicks(form->GetManualPath, QString::fromStdString(base + "/a/b"));
    QTest::keyClick(form->GetManualPath, Qt::Key_Return);
    EXPECT_EQ(form->GetManualPath->text().toStdString(), base + "/a/b/");
    Click(modal, "OkButton");
  });
  EXPECT_EQ(TFDirectorySelection::SelectDirectory(folder, "Export to"), mrOk);
  EXPECT_EQ(folder, base + "/a/b");

  // A missing start folder gives an empty folder after Cancel.
  folder = base + "/missing";
  WhenModalShows([&](QWidget* modal) {
    EXPECT_TRUE(FormIn<TFDirectorySelection>(modal)->GetManualPath->text().isEmpty());
    Click(modal, "CancelButton");
  });
  EXPECT_EQ(TFDirectorySelection::SelectDirectory(folder, "Export to"), mrCancel);
  EXPECT_EQ(folder, "");

  // Cancel on an existing start hands back the cleaned start.
  folder = base + "//a";
  WhenModalShows([&](QWidget* modal) { Click(modal, "CancelButton"); });
  TFDirectorySelection::SelectDirectory(folder, "Export to");
  EXPECT_EQ(folder, base + "/a");
}

TEST_P(SmallEntryDialogsTest, RichTextIsAppliedOnlyWhenEditable) {
  TRichModal result;
  WhenModalShows([&](QWidget* modal) {
    auto* form = FormIn<TRichEditForm>(modal);
    EXPECT_EQ(form->RichEdit->Text(), "Hello");
    EXPECT_EQ(form->ApplyButton->text(), "OK") << "loading the text is no change";
    form->RichEdit->moveCursor(QTextCursor::End);
    QTest::keyClicks(form->RichEdit, " world");
    EXPECT_EQ(form->ApplyButton->text(), "Apply");
    Click(modal, "ApplyButton");
  });
  TRichEditForm::LaunchRichEditForm("Hello", true, "Notes", result);
  EXPECT_EQ(result.ModalResult, mrOk);
  EXPECT_NE(result.RichText.find("Hello world"), std::string::npos) << result.RichText;

  WhenModalShows([&](QWidget* modal) {
    auto* form = FormIn<TRichEditForm>(modal);
    EXPECT_TRUE(form->RichEdit->isReadOnly());
    EXPECT_FALSE(form->ApplyButton->isVisible());
    Click(modal, "CancelButton");
  });
  TRichEditForm::LaunchRichEditForm("Fixed", false, "Notes", result);
  EXPECT_EQ(result.ModalResult, mrCancel);
  EXPECT_EQ(result.RichText, "Fixed");
}

TEST_P(SmallEntryDialogsTest, ChoosingBetweenTwoHelpTexts) {
  TMemoryHelpEntryStore first, second;
  const auto entry = [](const char* key, const char* text) {
    THelpRecord record;
    record.helpKey = key;
    record.textEng = text;
    return record;
  };
  first.Add(entry("$FORM.0001", "First wording"));
  second.Add(entry("$FORM.0002", "Other key"));
  bool pickedFirst = true;
  WhenModalShows([&](QWidget* modal) {
    auto* form = FormIn<TFormChooseText>(modal);
    EXPECT_EQ(form->FirstText->Text(), "First wording");
    EXPECT_EQ(form->SecondText->Text(), "Error: Could not locate the HelpKey.");
    Click(modal, "ChooseSecondButton");
  });
  TFormChooseText::LaunchForm(&first, &second, "$FORM.0001", pickedFirst);
  EXPECT_FALSE(pickedFirst);

  // Closed without a choice: No keeps the dialog open, Yes keeps the first text.
  pickedFirst = false;
  WhenModalShows([&](QWidget* modal) {
    auto* form = FormIn<TFormChooseText>(modal);
    EXPECT_EQ(form->SecondText->Text(), "An error occured while retrieving the text.");
    {
      NoticeWatcher no(TMsgAnswer::No);
      modal->close();
      ASSERT_EQ(no.texts.size(), 1u);
      EXPECT_EQ(no.texts[0], "No texts were picked yet, we will retain the first text. Continue?");
    }
    EXPECT_TRUE(modal->isVisible());
    NoticeWatcher yes(TMsgAnswer::Yes);
    modal->close();
  });
  TFormChooseText::LaunchForm(&first, nullptr, "$FORM.0001", pickedFirst);
  EXPECT_TRUE(pickedFirst);
}

INSTANTIATE_TEST_SUITE_P(SQLite, SmallEntryDialogsTest, ::testing::Values(db::EngineKind::SQLite), EngineParamName);

}  // namespace
}  // namespace kelm::test

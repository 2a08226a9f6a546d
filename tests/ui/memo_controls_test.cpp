// Memos and rich edits keep their texts between two openings of a window,
// follow a text field of a table, exchange RTF and open the rich-text editor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QMenu>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <optional>

#include "data/core/table_test_support.h"
#include "data/registry_tables.h"
#include "foundation/rich_text.h"
#include "foundation/rtf_reader.h"
#include "modal_helper.h"
#include "support/temp_dir.h"
#include "ui/control_popup_menu.h"
#include "ui/grid/db_line_grid.h"
#include "ui/label.h"
#include "ui/memo_controls.h"
#include "ui/qt_text.h"
#include "ui/rich_edit_controls.h"
#include "ui/rich_text_editor_dialog.h"
#include "ui_test_support.h"

namespace kelm {
namespace {

using test::TestSystem;

struct NotesWindow {
  NotesWindow() {
    window.setObjectName("NotesForm");
    window.resize(400, 300);
    memo = new TpMemo(&window);
    memo->setObjectName("Remarks");
    memo->setGeometry(5, 5, 380, 100);
    memo->SetSaveValue(true);
    rich = new TpRichEdit(&window);
    rich->setObjectName("Letter");
    rich->setGeometry(5, 110, 380, 100);
    rich->SetSaveValue(true);
  }
  QWidget window;
  TpMemo* memo;
  TpRichEdit* rich;
};

// The format of the character after `position` in the edit.
QTextCharFormat FormatAt(QTextEdit* edit, int position) {
  QTextCursor cursor(edit->document());
  cursor.setPosition(position + 1);
  return cursor.charFormat();
}

TEST(MemoControls, CtrlASelectsAllAsEachControlDecides) {
  TestSystem system;
  QWidget window;
  auto* memo = new TpMemo(&window);
  auto* dbMemo = new TpDBMemo(&window);
  auto* rich = new TpRichEdit(&window);
  struct Case {
    const char* what;
    QWidget* control;
    Qt::KeyboardModifiers modifiers;
    bool selectsAll;
  } cases[] = {
      {"memo, Ctrl+A", memo, Qt::ControlModifier, true},
      {"memo, Ctrl+Shift+A", memo, Qt::ControlModifier | Qt::ShiftModifier, false},
      {"data-aware memo, Ctrl+A", dbMemo, Qt::ControlModifier, true},
      {"data-aware memo, Ctrl+Shift+A", dbMemo, Qt::ControlModifier | Qt::ShiftModifier, true},
      {"rich edit, Ctrl+A", rich, Qt::ControlModifier, true},
      {"rich edit, Ctrl+Shift+A", rich, Qt::ControlModifier | Qt::ShiftModifier, false},
  };
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto selected = [&] {
      if (auto* p = qobject_cast<QPlainTextEdit*>(c.control)) return p->textCursor().selectedText();
      return qobject_cast<QTextEdit*>(c.control)->textCursor().selectedText();
    };
    if (auto* p = qobject_cast<QPlainTextEdit*>(c.control)) p->setPlainText("two\nlines");
    else qobject_cast<QTextEdit*>(c.control)->setPlainText("two\nlines");
    c.control->setFocus();
    QTest::keyClick(c.control, Qt::Key_A, c.modifiers);
    EXPECT_EQ(selected().size() == 9, c.selectsAll) << selected().toStdString();
  }
}

// Controls that show data take the installation's Georgian data font for
// Georgian data; the data-aware rich edit keeps its own.
TEST(MemoControls, FontsFollowTheDataLanguageWhenLoaded) {
  TestSystem system;
  const QString designed = QWidget().font().family();
  const QString georgian = designed == "DejaVu Serif" ? "DejaVu Sans Mono" : "DejaVu Serif";
  struct Case {
    const char* what;
    bool multiLanguage;
    TUserDataLanguage dataLanguage;
    bool adapts;
  } cases[] = {
      {"Georgian data", true, UserDataLanguageGeorgian, true},
      {"Arabic data", true, UserDataLanguageArabic, false},
      {"no multi-language object", false, UserDataLanguageGeorgian, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<test::TestLanguage> language;
    if (c.multiLanguage) {
      language.emplace(InterfaceLanguageEnglish);
      language->georgianDataFont = FromQString(georgian);
      language->Object().SetSystemLanguages(c.dataLanguage, InterfaceLanguageEnglish);
    }
    QWidget window;
    auto* memo = new TpMemo(&window);
    auto* dbMemo = new TpDBMemo(&window);
    auto* rich = new TpRichEdit(&window);
    auto* dbRich = new TpDBRichEdit(&window);
    auto* label = new TpLabel(&window, "Name");
    auto* grid = new TDBLineGrid(&window);
    memo->Loaded(), dbMemo->Loaded(), rich->Loaded(), dbRich->Loaded(), label->Loaded(), grid->Loaded();
    const QString expected = c.adapts ? georgian : designed;
    EXPECT_EQ(memo->font().family(), expected);
    EXPECT_EQ(dbMemo->font().family(), expected);
    EXPECT_EQ(rich->font().family(), expected);
    EXPECT_EQ(rich->font().pointSize(), 10);
    EXPECT_EQ(label->font().family(), expected);
    EXPECT_EQ(grid->font().family(), expected);
    EXPECT_EQ(dbRich->font().family(), designed);
  }
}

TEST(MemoControls, LocalizedMemoTranslatesItsTextDataAwareOnlyItsHint) {
  TestSystem system;
  test::TestLanguage language(InterfaceLanguageFrench);
  language.Add("Read the notes", "Lisez les notes", "اقرأ الملاحظات");
  language.Add("Notes", "Notes FR", "ملاحظات");
  QWidget window;
  auto* memo = new TpMemo(&window);
  memo->setPlainText("Read the notes");
  memo->setToolTip("Notes");
  auto* dbMemo = new TpDBMemo(&window);
  dbMemo->setPlainText("Read the notes");
  dbMemo->setToolTip("Notes");
  BroadcastTranslateCaption(&window, TranslateForControl);
  EXPECT_EQ(memo->toPlainText(), QString("Lisez les notes"));
  EXPECT_EQ(memo->toolTip(), QString("Notes FR"));
  EXPECT_EQ(dbMemo->toPlainText(), QString("Read the notes"));
  EXPECT_EQ(dbMemo->toolTip(), QString("Notes FR"));
}

TEST(RichEdit, ContentsGoOutAsRtfKeepingFormatsAndArabic) {
  TestSystem system;
  QWidget window;
  auto* rich = new TpRichEdit(&window);
  QTextCursor cursor(rich->document());
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  bold.setFontPointSize(16);
  cursor.insertText("Total ", bold);
  QTextCharFormat italic;
  italic.setFontItalic(true);
  italic.setFontUnderline(true);
  cursor.insertText("المجموع", italic);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  cursor.insertBlock(centred);
  cursor.insertText("second");

  const std::string rtf = rich->RichText();
  EXPECT_TRUE(IsRichText(rtf));
  const TRichTextDocument read = ReadRtf(rtf);
  ASSERT_EQ(read.paragraphs.size(), 2u);
  ASSERT_EQ(read.paragraphs[0].runs.size(), 2u);
  EXPECT_TRUE(read.paragraphs[0].runs[0].format.bold);
  EXPECT_EQ(read.paragraphs[0].runs[0].format.halfPoints, 32);
  EXPECT_EQ(read.paragraphs[0].runs[1].text, "المجموع");
  EXPECT_TRUE(read.paragraphs[0].runs[1].format.italic);
  EXPECT_TRUE(read.paragraphs[0].runs[1].format.underline);
  EXPECT_EQ(read.paragraphs[1].alignment, TParagraphAlignment::Center);
  EXPECT_EQ(read.paragraphs[1].runs[0].format.halfPoints, 20);  // the edit's 10 points

  // Read into another edit and written again, nothing changes.
  auto* other = new TpRichEdit(&window);
  other->SetRichText(rtf);
  EXPECT_EQ(other->RichText(), rtf);
  EXPECT_EQ(other->Text(), "Total المجموع\nsecond");
  // Text that is not RTF is shown as it is.
  other->SetRichText("plain {text}");
  EXPECT_EQ(other->Text(), "plain {text}");
}

// Two reads in a row give the same text and leave no file anywhere near.
TEST(RichEdit, ReadingTheContentsWritesNoFile) {
  TestSystem system;
  test::TempDir folder;
  const QString before = QDir::currentPath();
  QDir::setCurrent(QString::fromStdString(folder.path().string()));
  TpRichEdit rich;
  rich.SetRichText(R"({\rtf1 {\b a}b\par})");
  const std::string first = rich.RichText();
  EXPECT_EQ(rich.RichText(), first);
  EXPECT_TRUE(QDir(QString::fromStdString(folder.path().string())).isEmpty());
  QDir::setCurrent(before);
}

QStringList OwnItems(TpCustomRichEdit* edit) {
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), edit->mapToGlobal(QPoint(3, 3)));
  QApplication::sendEvent(edit->viewport(), &event);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  QStringList items;
  if (menu == nullptr) return items;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) break;  // the standard items follow the edit's own
    items << a->text() + (a->isEnabled() ? "" : " (off)");
  }
  menu->close();
  return items;
}

TEST(RichEdit, OwnPopupFollowsReadOnly) {
  TestSystem system;
  QWidget window;
  window.resize(300, 200);
  struct Case {
    const char* what;
    bool dataAware, readOnlyAtLoad, readOnlyAtPopup;
    QStringList items;
  } cases[] = {
      {"plain, read only", false, true, true, {"Copy"}},
      {"plain, editable", false, false, false, {"Copy", "Paste", "launch editor..."}},
      {"plain, made read only later", false, false, true, {"Copy", "Paste (off)", "launch editor... (off)"}},
      {"data-aware, read only", true, true, true, {"Copy", "Paste (off)", "launch editor... (off)"}},
      {"data-aware, editable", true, true, false, {"Copy", "Paste", "launch editor..."}},
  };
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TpCustomRichEdit* edit = nullptr;
    if (c.dataAware) {
      auto* e = new TpDBRichEdit(&window);
      e->setReadOnly(c.readOnlyAtLoad);
      e->Loaded();
      edit = e;
    } else {
      auto* e = new TpRichEdit(&window);
      e->setReadOnly(c.readOnlyAtLoad);
      e->Loaded();
      edit = e;
    }
    edit->setGeometry(0, 0, 200, 100);
    edit->show();
    edit->setReadOnly(c.readOnlyAtPopup);
    EXPECT_EQ(OwnItems(edit), c.items);
    delete edit;
  }
}

// The editor window: the user types, switches bold on and closes with OK or Cancel.
void TypeInEditor(QWidget* modal, bool ok) {
  auto* editor = qobject_cast<TRichTextEditorDialog*>(modal);
  ASSERT_NE(editor, nullptr);
  QTextEdit* text = editor->Editor();
  text->setFocus();
  text->moveCursor(QTextCursor::End);
  QTest::keyClicks(text, " more");
  QTest::mouseClick(modal->findChild<QToolButton*>("Bold"), Qt::LeftButton);
  QTest::keyClicks(text, " BOLD");
  QTest::mouseClick(modal->findChild<QPushButton*>(ok ? "OK" : "Cancel"), Qt::LeftButton);
}

TEST(RichEdit, EditorWindowReplacesTheContentsOnlyOnOk) {
  TestSystem system;
  QWidget window;
  auto* rich = new TpRichEdit(&window);
  rich->Loaded();
  rich->SetRichText(R"({\rtf1 start\par})");
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    test::WhenModalShows([ok](QWidget* modal) { TypeInEditor(modal, ok); });
    rich->LaunchEditor();
    if (!ok) {
      EXPECT_EQ(rich->Text(), "start");
      continue;
    }
    EXPECT_EQ(rich->Text(), "start more BOLD");
    EXPECT_NE(FormatAt(rich, 0).fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatAt(rich, 12).fontWeight(), QFont::Bold);
  }
}

// Every button of the editor window formats what is typed after it.
TEST(RichTextEditor, ButtonsFormatWhatIsTyped) {
  TestSystem system;
  TRichTextEditorDialog dialog;
  dialog.SetRichText("");
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QTextEdit* text = dialog.Editor();
  auto click = [&](const char* button) {
    QTest::mouseClick(dialog.findChild<QToolButton*>(button), Qt::LeftButton);
    text->setFocus();
  };
  text->setFocus();
  QTest::keyClicks(text, "plain ");
  click("Italic");
  QTest::keyClicks(text, "slanted");
  click("Italic");
  click("Underline");
  QTest::keyClicks(text, " under");
  auto* size = dialog.findChild<QSpinBox*>("Size");
  size->setFocus();
  size->selectAll();
  QTest::keyClicks(size, "14");
  text->setFocus();
  QTest::keyClicks(text, " big");
  QTest::keyClick(text, Qt::Key_Return);
  click("AlignCenter");
  click("Underline");
  auto* font = dialog.findChild<QFontComboBox*>("Font");
  const QString family = font->itemText(font->count() - 1);
  font->setFocus();
  font->lineEdit()->selectAll();
  QTest::keyClicks(font, family);
  QTest::keyClick(font, Qt::Key_Return);
  text->setFocus();
  QTest::keyClicks(text, "middle");

  const TRichTextDocument d = ReadRtf(dialog.RichText());
  ASSERT_EQ(d.paragraphs.size(), 2u);
  const auto& runs = d.paragraphs[0].runs;
  ASSERT_EQ(runs.size(), 4u);
  struct Expected {
    std::string text;
    bool italic, underline;
    int halfPoints;
  } expected[] = {{"plain ", false, false, 20}, {"slanted", true, false, 20}, {" under", false, true, 20},
                  {" big", false, true, 28}};
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(runs[i].text, expected[i].text);
    EXPECT_EQ(runs[i].format.italic, expected[i].italic);
    EXPECT_EQ(runs[i].format.underline, expected[i].underline);
    EXPECT_EQ(runs[i].format.halfPoints, expected[i].halfPoints);
  }
  EXPECT_EQ(d.paragraphs[0].alignment, TParagraphAlignment::Left);
  EXPECT_EQ(d.paragraphs[1].alignment, TParagraphAlignment::Center);
  ASSERT_EQ(d.paragraphs[1].runs.size(), 1u);
  EXPECT_EQ(d.paragraphs[1].runs[0].text, "middle");
  EXPECT_EQ(d.paragraphs[1].runs[0].format.font, FromQString(family));
  EXPECT_FALSE(d.paragraphs[1].runs[0].format.underline);
  EXPECT_TRUE(dialog.grab().save(test::ArtefactPath("rich_text_editor_en.png")));
}

// The texts kept by memos and rich edits, in the settings registry of a
// session on each engine, for the operator the services name.
class KeptTextsTest : public test::TableFrameworkTest {
 protected:
  class OperatorServices : public test::TestServices {
   public:
    std::string operatorCode = "OP1";
    std::string CurrentOperatorCode() const override { return operatorCode; }
  };
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    company_ = &AddCompany("KEPT", 1, {});
    session_ = NewSession({&TTblRegistryGlobal::StaticClass(), &TTblRegistryCompany::StaticClass()}, {company_});
    session_->system().SetServices(services_);
  }
  void TearDown() override {
    session_.reset();
    TableFrameworkTest::TearDown();
  }
  // The stored row of an identifier and operator: "value | description | lifetime", or "<none>".
  static std::string Row(TpCustomTable& table, std::string_view id, std::string_view op) {
    table.SetOrderPrimary();
    if (!table.SeekExact({TpKey(id), TpKey(op)})) return "<none>";
    return table.FldRdString(TpRegistryRows::KEYVALUE) + " | " + table.FldRdString(TpRegistryRows::DESCRIP) + " | " +
           std::to_string(table.FldRdInteger(TpRegistryRows::LIFETIME));
  }

  OperatorServices services_;
  test::TestCompany* company_ = nullptr;
  std::unique_ptr<test::TestSession> session_;
};

TEST_P(KeptTextsTest, KeptTextsComeBackExactlyForTheirOperator) {
  TestSystem system;
  const std::string text = std::string(590, 'x') + "          ";  // 600 characters, ten trailing blanks
  {
    NotesWindow w;
    BroadcastRestoreContents(&w.window);
    w.memo->setFocus();
    w.memo->setPlainText(ToQString(text));
    w.rich->SetRichText(R"({\rtf1\ansi{\fonttbl{\f0 Tahoma;}}\f0\fs28\b المجموع\b0  \i net\par})");
    BroadcastSaveContents(&w.window);
  }
  // The memo's text in three pieces after its length, under the memo's identifier.
  TpCustomTable& global = TTblRegistryGlobal::PublicTable();
  EXPECT_EQ(Row(global, "NOTESFORM\\REMARKS000", "OP1"), "600 | CheckBox value: Remarks | 180");
  EXPECT_EQ(Row(global, "NOTESFORM\\REMARKS004", "OP1"), "<none>");

  NotesWindow again;
  BroadcastRestoreContents(&again.window);
  EXPECT_EQ(FromQString(again.memo->toPlainText()), text);
  EXPECT_EQ(again.memo->toPlainText().size(), 600);
  EXPECT_EQ(again.rich->Text(), "المجموع net");
  EXPECT_EQ(FormatAt(again.rich, 0).fontWeight(), QFont::Bold);
  EXPECT_TRUE(FormatAt(again.rich, 9).fontItalic());
  EXPECT_EQ(FormatAt(again.rich, 0).fontPointSize(), 14);

  struct Case {
    const char* what;
    std::string operatorCode;
    bool saveValue;
    bool comesBack;
  } cases[] = {
      {"another operator has texts of his own", "OP2", true, false},
      {"without SaveValue nothing is read back", "OP1", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services_.operatorCode = c.operatorCode;
    NotesWindow w;
    w.memo->SetSaveValue(c.saveValue);
    BroadcastRestoreContents(&w.window);
    EXPECT_EQ(w.memo->toPlainText().size() == 600, c.comesBack);
  }
  services_.operatorCode = "OP1";

  // A window that keeps its layouts per company keeps its texts in the company's registry.
  {
    NotesWindow w;
    SetByCompanyForm(&w.window, true);
    w.memo->setPlainText("for this company");
    BroadcastSaveContents(&w.window);
  }
  EXPECT_EQ(Row(TTblRegistryCompany::PublicTable(company_), "NOTESFORM\\REMARKS001", "OP1"),
            "for this company | CheckBox value: Remarks | 180");
  NotesWindow companyWindow;
  SetByCompanyForm(&companyWindow.window, true);
  BroadcastRestoreContents(&companyWindow.window);
  EXPECT_EQ(companyWindow.memo->toPlainText(), QString("for this company"));
}

KELM_INSTANTIATE_ENGINE_TESTS(KeptTextsTest);

// Before a system of tables runs nothing is kept, and nothing fails.
TEST(MemoControls, NothingIsKeptWithoutTheSystemOfTables) {
  TestSystem system;
  {
    NotesWindow w;
    w.memo->setPlainText("lost");
    BroadcastSaveContents(&w.window);
  }
  NotesWindow again;
  BroadcastRestoreContents(&again.window);
  EXPECT_TRUE(again.memo->toPlainText().isEmpty());
}

class DataAwareTextsTest : public test::TableFrameworkTest {};

TEST_P(DataAwareTextsTest, MemoWritesItsFieldWhenLeft) {
  TestSystem system;
  auto session = NewSession({&test::TTstCodes::StaticClass()});
  auto table = TpCustomTable::Create<test::TTstCodes>(session->system());
  table->Insert();
  table->FldWrString(test::TTstCodes::CODE, "C1");
  table->FldWrString(test::TTstCodes::NAME, "Cash box");
  table->FldWrMemo(test::TTstCodes::NOTES, "first line");
  table->Post();

  TpDataSource source(table.get());
  QWidget window;
  auto* memo = new TpDBMemo(&window);
  memo->SetDataSource(&source);
  memo->SetDataField("NOTES");
  auto* name = new TpDBMemo(&window);  // a text field shows as well as a memo
  name->SetDataSource(&source);
  name->SetDataField("NAME");
  name->move(0, 200);
  auto* other = new QPushButton("other", &window);
  other->move(0, 120);
  source.NotifyRecordChange();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(memo->toPlainText(), QString("first line"));
  EXPECT_EQ(name->toPlainText(), QString("Cash box"));

  const int stamps = table->exportStamps;
  memo->setFocus();
  memo->moveCursor(QTextCursor::End);
  QTest::keyClicks(memo, " and more  ");
  EXPECT_EQ(table->State(), TableState::Edit);
  other->setFocus();
  EXPECT_EQ(table->FldRdMemo(test::TTstCodes::NOTES), "first line and more");  // memos keep no trailing blanks
  // The notes are not sent to the branches; the name is: leaving it after a change marks the record once.
  EXPECT_EQ(table->exportStamps, stamps);
  table->Post();
  name->setFocus();
  name->moveCursor(QTextCursor::End);
  QTest::keyClicks(name, "!");
  other->setFocus();
  EXPECT_EQ(table->FldRdString(test::TTstCodes::NAME), "Cash box!");
  EXPECT_EQ(table->exportStamps, stamps + 1);
  table->Post();

  auto again = TpCustomTable::Create<test::TTstCodes>(session->system());
  ASSERT_TRUE(again->SeekExact({"C1"}));
  EXPECT_EQ(again->FldRdMemo(test::TTstCodes::NOTES), "first line and more");
}

TEST_P(DataAwareTextsTest, RichEditPostsWhatTheEditorGivesBack) {
  TestSystem system;
  auto session = NewSession({&test::TTstCodes::StaticClass()});
  auto table = TpCustomTable::Create<test::TTstCodes>(session->system());
  table->Insert();
  table->FldWrString(test::TTstCodes::CODE, "R1");
  table->FldWrMemo(test::TTstCodes::NOTES, R"({\rtf1 start\par})");
  table->Post();

  TpDataSource source(table.get());
  QWidget window;
  auto* rich = new TpDBRichEdit(&window);
  rich->SetDataSource(&source);
  rich->SetDataField("NOTES");
  rich->Loaded();
  source.NotifyRecordChange();
  EXPECT_EQ(rich->Text(), "start");

  test::WhenModalShows([](QWidget* modal) { TypeInEditor(modal, false); });
  rich->LaunchEditor();
  EXPECT_EQ(table->State(), TableState::Browse);
  EXPECT_EQ(rich->Text(), "start");

  test::WhenModalShows([](QWidget* modal) { TypeInEditor(modal, true); });
  rich->LaunchEditor();
  EXPECT_EQ(table->State(), TableState::Browse);
  auto again = TpCustomTable::Create<test::TTstCodes>(session->system());
  ASSERT_TRUE(again->SeekExact({"R1"}));
  const TRichTextDocument stored = ReadRtf(again->FldRdMemo(test::TTstCodes::NOTES));
  EXPECT_EQ(stored.PlainText(), "start more BOLD");
  ASSERT_EQ(stored.paragraphs.size(), 1u);
  EXPECT_TRUE(stored.paragraphs[0].runs.back().format.bold);
}

KELM_INSTANTIATE_ENGINE_TESTS(DataAwareTextsTest);

}  // namespace
}  // namespace kelm

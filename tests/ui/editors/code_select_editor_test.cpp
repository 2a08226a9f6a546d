// The code selector as an operator uses it, offscreen: typing, the list,
// the name label, and a data-aware selector on a code the operator may not read.
#include "ui/editors/code_select_editor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "ui/bubble_message.h"
#include "ui/data_link.h"
#include "ui/editors/code_finders.h"
#include "ui/editors/drop_grid.h"
#include "ui/editors/lookup_codes_table.h"
#include "ui/test_ui_services.h"
#include "ui/ui_test_support.h"

namespace kelm {
namespace {

using test::TTstCodes;
using test::TTstLookupCodes;

// The finders of other subsystems: none has an advanced finder or a browsing form.
class TestFinders : public CodeFinders {};

class CodeSelectEditorTest : public test::TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    TTstLookupCodes::codeReadable = TTstLookupCodes::nameReadable = true;
    InstallCodeFinders(&finders);
    session = NewSession({&TTstLookupCodes::StaticClass(), &TTstCodes::StaticClass()});
    lookup = TpCustomTable::Create<TTstLookupCodes>(session->system());
    test::PutCodes(*lookup, {"A10", "A20", "B10"});
    lookupSource = std::make_unique<TpDataSource>(lookup.get());
  }
  void TearDown() override {
    InstallCodeFinders(nullptr);
    TTstLookupCodes::codeReadable = TTstLookupCodes::nameReadable = true;
    lookupSource.reset();
    lookup.reset();
    session.reset();
    TableFrameworkTest::TearDown();
  }
  static void Show(QWidget& window) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
  }
  static std::string Shown(const QLineEdit& edit) { return edit.text().toStdString(); }

  test::TestSystem system;
  test::TestUiServices uiServices;
  TestFinders finders;
  std::unique_ptr<test::TestSession> session;
  std::unique_ptr<TTstLookupCodes> lookup;
  std::unique_ptr<TpDataSource> lookupSource;
};

TEST_P(CodeSelectEditorTest, TypingListAndNameNearTheScreensBottom) {
  QWidget window;
  window.setObjectName("CodeForm");
  const QRect screen = QApplication::primaryScreen()->geometry();
  window.setGeometry(screen.left() + 20, screen.bottom() - 80, 500, 60);
  auto* selector = new TGetCodeSelect(&window);
  selector->setObjectName("ItemCode");
  selector->setGeometry(10, 20, 90, 22);
  auto* other = new QLineEdit(&window);
  other->setGeometry(400, 20, 80, 22);
  selector->SetLookupSource(lookupSource.get());
  selector->NameCtrl().SetCreated(true);
  selector->Loaded();
  Show(window);
  selector->setFocus();
  ASSERT_TRUE(selector->hasFocus());

  QTest::keyClicks(selector, "a2");
  EXPECT_EQ(Shown(*selector), "A20");
  EXPECT_EQ(selector->selectedText().toStdString(), "0");
  EXPECT_EQ(selector->NameCtrl().Caption(), "name of A20");
  QTest::keyClick(selector, Qt::Key_Backspace);
  EXPECT_EQ(Shown(*selector), "A10");
  EXPECT_EQ(selector->selectedText().toStdString(), "10");

  // Space opens the list: 3 records, 3 rows, above the selector near the screen's bottom.
  QTest::keyClick(selector, Qt::Key_Space);
  TDropGrid* list = selector->DropGrid();
  ASSERT_TRUE(selector->ListVisible());
  ASSERT_TRUE(list->isVisible());
  EXPECT_EQ(list->PageRowCount(), 3);
  EXPECT_EQ(list->height(), 3 * list->verticalHeader()->defaultSectionSize() + 4);
  const QPoint selectorTop = selector->mapToGlobal(QPoint(0, 0));
  EXPECT_LE(list->geometry().bottom(), selectorTop.y());
  EXPECT_EQ(list->geometry().left(), selectorTop.x());
  EXPECT_TRUE(selector->hasFocus());

  // Down picks each row into the selector; Return closes with the last one.
  QTest::keyClick(selector, Qt::Key_Down);
  EXPECT_EQ(Shown(*selector), "A20");
  QTest::keyClick(selector, Qt::Key_Down);
  EXPECT_EQ(Shown(*selector), "B10");
  EXPECT_EQ(selector->NameCtrl().Caption(), "name of B10");
  QTest::keyClick(selector, Qt::Key_Return);
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(Shown(*selector), "B10");
  EXPECT_EQ(selector->DropGrid()->TableCounts(), 1);
}

TEST_P(CodeSelectEditorTest, FreeInputIsRedAndCannotBeLeft) {
  QWidget window;
  auto* selector = new TGetCodeSelect(&window);
  selector->setGeometry(10, 10, 90, 22);
  auto* other = new QLineEdit(&window);
  other->setGeometry(200, 10, 80, 22);
  selector->SetLookupSource(lookupSource.get());
  selector->SetAllowFreeInput(true);
  selector->Loaded();
  Show(window);
  selector->setFocus();
  QTest::keyClicks(selector, "AX");
  EXPECT_EQ(Shown(*selector), "AX");
  EXPECT_FALSE(selector->ValidInput());
  EXPECT_EQ(selector->palette().color(QPalette::Text), QColor(Qt::red));
  EXPECT_TRUE(selector->CheckDataStatusKeepFocus());
  EXPECT_EQ(selector->ErrorMessage(), "invalid value");
  QTest::keyClick(selector, Qt::Key_Backspace);
  EXPECT_EQ(Shown(*selector), "A10");
  EXPECT_TRUE(selector->ValidInput());
}

// A paste is typed by the string editor's rules: case, a space joined by a
// dash, a refused sign dropped, and the rest cut at the code's width.
TEST_P(CodeSelectEditorTest, APasteIsTypedByTheStringRulesAndCutWithABalloon) {
  QWidget window;
  auto* selector = new TGetCodeSelect(&window);
  selector->setGeometry(10, 10, 90, 22);
  auto* other = new QLineEdit(&window);
  other->setGeometry(200, 10, 80, 22);
  selector->SetLookupSource(lookupSource.get());
  selector->SetAllowFreeInput(true);
  selector->Loaded();
  Show(window);
  selector->setFocus();
  QApplication::clipboard()->setText("a10 xyz!123");
  QTest::keyClick(selector, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Shown(*selector), "A10-XYZ1");
  EXPECT_FALSE(selector->ValidInput());
  ASSERT_NE(TBubbleMessage::Current(), nullptr);
  EXPECT_EQ(TBubbleMessage::Current()->Text(), "pasted text length exceeds maximum length. truncated");
  BubbleMessageRemove();
}

TEST_P(CodeSelectEditorTest, ADataAwareSelectorShowsARestrictedCodeAndLeavesTheFieldAlone) {
  auto data = TpCustomTable::Create<TTstCodes>(session->system());
  test::PutTexts(*data, {"A10", "first"});
  data->First();
  TpDataSource dataSource(data.get());
  TTstLookupCodes::codeReadable = false;

  QWidget window;
  auto* selector = new TDBGetCodeSelect(&window);
  selector->setGeometry(10, 10, 90, 22);
  auto* other = new QLineEdit(&window);
  other->setGeometry(200, 10, 80, 22);
  selector->SetDataSource(&dataSource);
  selector->SetDataField("CODE");
  selector->SetLookupSource(lookupSource.get());
  selector->Loaded();
  Show(window);
  EXPECT_EQ(Shown(*selector), "<Restricted>");
  selector->setFocus();
  EXPECT_EQ(Shown(*selector), "<Restricted>");
  other->setFocus();
  EXPECT_EQ(Shown(*selector), "<Restricted>");
  EXPECT_EQ(selector->Value(), "A10");
  if (data->State() != TableState::Browse) data->Post();
  EXPECT_EQ(test::RowTexts(*data, 1), std::vector<std::string>{"A10"});
}

KELM_INSTANTIATE_ENGINE_TESTS(CodeSelectEditorTest);

}  // namespace
}  // namespace kelm

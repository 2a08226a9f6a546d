// Option tags and combos: rolling over the choosable options, the list's
// lines and size (without a widget), then the editors on a window and bound
// to an option-tag field of a real table.
#include "ui/editors/custom_get_option_tag.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>

#include "../modal_helper.h"
#include "../ui_test_support.h"
#include "data/core/table_test_support.h"
#include "foundation/errors.h"
#include "ui/data_link.h"

namespace kelm {
namespace {

TOptionTagChoice AbcWithBDisabledAndCHidden() {
  TOptionTagChoice choice;
  choice.SetTexts({"A", "B", "C"});
  choice.SetEnable({otEnabled, otDisabled, otHidden});
  return choice;
}

TEST(OptionTagChoice, RollsOverTheChoosableOptionsOnly) {
  const TOptionTagChoice abc = AbcWithBDisabledAndCHidden();
  EXPECT_EQ(abc.Roll(0, 1), 0u);  // B disabled and C hidden: back to A
  EXPECT_EQ(abc.Roll(0, -1), 0u);
  TOptionTagChoice four;
  four.SetTexts({"A", "B", "C", "D"});
  four.SetEnable({otEnabled, otDisabled, otEnabled, otEnabled});
  struct Row {
    TOptionTag from;
    int delta;
    TOptionTag to;
  };
  const Row rows[] = {{0, 1, 2}, {2, 1, 3}, {3, 1, 0}, {0, -1, 3}, {2, -1, 0}};
  for (const Row& row : rows) EXPECT_EQ(four.Roll(row.from, row.delta), row.to) << row.from << " by " << row.delta;
  EXPECT_EQ(TOptionTagChoice().Roll(5, 1), 5u);  // no options: nothing rolls
  TOptionTagChoice none;
  none.SetTexts({"A"});
  EXPECT_THROW(none.SetEnable({otDisabled}), TpExceptionRuntime);
}

TEST(OptionTagChoice, TheListShowsDisabledInBracketsAndLeavesHiddenOut) {
  const TOptionTagChoice abc = AbcWithBDisabledAndCHidden();
  int current = -1;
  const std::vector<TOptionTagLine> lines = abc.Lines(1, current);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "A");
  EXPECT_TRUE(lines[0].enabled);
  EXPECT_EQ(lines[1].text, "( B )");
  EXPECT_FALSE(lines[1].enabled);
  EXPECT_EQ(current, 1);
  // Sized for all three options; wider than the editor only for a wide line.
  const TDropListSize size = OptionListSize(80, 40, 16, 13, abc.NbrOfOptions());
  EXPECT_EQ(size.height, 13 * 3 + 10);
  EXPECT_EQ(size.width, 80);
  EXPECT_EQ(OptionListSize(80, 120, 16, 13, 10).width, 120 + 6 + 16);
  EXPECT_EQ(OptionListSize(80, 10, 16, 13, 10).height, 13 * 8 + 10);
}

struct OptionWindow : ::testing::Test {
  test::TestSystem system;
  QWidget form;
  QVBoxLayout* layout = new QVBoxLayout(&form);
  TGetOptionTag* kind = new TGetOptionTag(&form);
  TGetCombo* combo = new TGetCombo(&form);
  void SetUp() override {
    form.setObjectName("FormOptions");
    kind->setObjectName("Kind");
    combo->setObjectName("Combo");
    layout->addWidget(kind);
    layout->addWidget(combo);
    form.resize(200, 100);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    (void)QTest::qWaitForWindowActive(&form);
  }
};

TEST_F(OptionWindow, WithoutOptionsTheEditorShowsItsNameAndOpensNothing) {
  kind->Loaded();
  combo->Loaded();
  EXPECT_EQ(kind->text(), "Kind");
  kind->setFocus();
  QTest::keyClick(kind, Qt::Key_Space);
  QTest::qWait(20);
  EXPECT_EQ(kind->DropForm(), nullptr);
  EXPECT_EQ(combo->text(), "Combo");
}

TEST_F(OptionWindow, ArrowsSkipDisabledAndHiddenAndTypingChangesNothing) {
  kind->LoadOptionTagTexts({"A", "B", "C", "D"});
  kind->Loaded();
  kind->OnGetOptionTagEnable = [](QWidget*, TOptionTagEnableArray& enable) {
    enable[1] = otDisabled;
    enable[2] = otHidden;
  };
  combo->setFocus();
  int changes = 0;
  kind->OnChangedData = [&](QWidget*, const TChangeContext& context, TOptionTag, TOptionTag) {
    ++changes;
    EXPECT_EQ(context.Action, ChangeByEdit);
  };
  kind->setFocus();
  EXPECT_EQ(kind->text(), "A");
  QTest::keyClick(kind, Qt::Key_Down);
  EXPECT_EQ(kind->text(), "D");
  QTest::keyClick(kind, Qt::Key_Down);
  EXPECT_EQ(kind->text(), "A");  // wraps to the first enabled
  QTest::keyClick(kind, Qt::Key_Minus, Qt::KeypadModifier);
  EXPECT_EQ(kind->text(), "D");
  QTest::keyClicks(kind, "xyz");
  EXPECT_EQ(kind->text(), "D");
  EXPECT_EQ(changes, 3);
  QTest::keyClick(kind, Qt::Key_Escape);
  EXPECT_EQ(kind->OptionTag(), 0u);
}

TEST_F(OptionWindow, TheListRefusesADisabledLineAndEscapePutsBackTheOption) {
  kind->LoadOptionTagTexts({"A", "B", "C"});
  kind->Loaded();
  kind->OnGetOptionTagEnable = [](QWidget*, TOptionTagEnableArray& enable) {
    enable[1] = otDisabled;
    enable[2] = otHidden;
  };
  combo->setFocus();
  kind->setFocus();
  QStringList shown;
  int height = 0;
  test::WhenModalShows([&](QWidget* modal) {
    auto* list = modal->findChild<QListWidget*>("OptionTagList");
    for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
    height = modal->height();
    list->setCurrentRow(1);  // the disabled line: refused
    EXPECT_EQ(list->currentRow(), 0);
    QTest::keyClick(list, Qt::Key_Return);
  });
  QTest::keyClick(kind, Qt::Key_Space);
  QTRY_VERIFY(!shown.isEmpty());
  QTRY_VERIFY(kind->DropForm() == nullptr);
  EXPECT_EQ(shown, QStringList({"A", "( B )"}));
  EXPECT_GE(height, 3 * 13 + 10);
  EXPECT_EQ(kind->OptionTag(), 0u);

  // Moving in the list shows the choice at once; Escape puts back the one it opened with.
  kind->LoadOptionTagTexts({"A", "B", "C"});
  kind->OnGetOptionTagEnable = nullptr;
  combo->setFocus();
  kind->setFocus();
  TOptionTag whileOpen = kNoOptionTag;
  test::WhenModalShows([&](QWidget* modal) {
    auto* list = modal->findChild<QListWidget*>("OptionTagList");
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    whileOpen = kind->OptionTag();
    QTest::keyClick(list, Qt::Key_Escape);
  });
  kind->PostOpenDropFormRequest();
  QTRY_VERIFY(whileOpen != kNoOptionTag);
  QTRY_VERIFY(kind->DropForm() == nullptr);
  EXPECT_EQ(whileOpen, 2u);
  EXPECT_EQ(kind->OptionTag(), 0u);
}

TEST_F(OptionWindow, TheComboCountsItsLoadedStrings) {
  combo->SetStrings({"North", "South", "East"});
  EXPECT_EQ(combo->NbrOfOptions(), 3);
  combo->UserSetIndex(0);
  EXPECT_EQ(combo->text(), "North");
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Up);
  EXPECT_EQ(combo->text(), "East");
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(combo->text(), "North");
  test::WhenModalShows([&](QWidget* modal) {
    auto* list = modal->findChild<QListWidget*>("OptionTagList");
    EXPECT_EQ(list->count(), 3);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
  });
  QTest::keyClick(combo, Qt::Key_Space);
  QTRY_COMPARE(combo->Index(), 1);
  QTRY_VERIFY(combo->DropForm() == nullptr);
  EXPECT_EQ(combo->text(), "South");
}

class BoundOptionTagTest : public test::TableFrameworkTest {};

TEST_P(BoundOptionTagTest, TheFieldGivesTheNamesAndReceivesTheChoice) {
  test::TestSystem system;
  auto session = NewSession({&test::TTstCodes::StaticClass()});
  auto table = TpCustomTable::Create<test::TTstCodes>(session->system());
  table->Insert();
  table->FldWrString(test::TTstCodes::CODE, "C1");
  table->FldWrOptionTag(test::TTstCodes::KIND, 1);
  table->Post();
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  TpDataSource source(table.get(), &form);
  auto* kind = new TDBGetOptionTag(&form);
  auto* other = new TGetCombo(&form);
  layout->addWidget(kind);
  layout->addWidget(other);
  kind->SetDataSource(&source);
  kind->SetDataField("KIND");
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.activateWindow();
  (void)QTest::qWaitForWindowActive(&form);
  EXPECT_EQ(kind->NbrOfOptions(), 3);
  EXPECT_EQ(kind->text(), "beta");
  kind->setFocus();
  QTest::keyClick(kind, Qt::Key_Down);
  EXPECT_EQ(kind->text(), "gamma");
  other->setFocus();
  EXPECT_EQ(table->FldRdOptionTag(test::TTstCodes::KIND), 2);
  table->Post();
}

TEST_P(BoundOptionTagTest, TheFieldsNamesShowInTheOperatorsLanguage) {
  test::TestSystem system;
  auto session = NewSession({&test::TTstCodes::StaticClass()});
  auto table = TpCustomTable::Create<test::TTstCodes>(session->system());
  table->Insert();
  table->FldWrString(test::TTstCodes::CODE, "C1");
  table->FldWrOptionTag(test::TTstCodes::KIND, 1);
  table->Post();
  const struct {
    TInterfaceLanguage language;
    const char *beta, *gamma;
  } cases[] = {{InterfaceLanguageFrench, "b\u00eata", "gamma"},
               {InterfaceLanguageArabic, "\u0628\u064a\u062a\u0627", "\u063a\u0627\u0645\u0627"}};
  for (const auto& c : cases) {
    test::TestLanguage language(c.language);
    language.Add("beta", "b\u00eata", "\u0628\u064a\u062a\u0627");
    language.Add("gamma", "gamma", "\u063a\u0627\u0645\u0627");
    {
      QWidget form;
      auto* layout = new QVBoxLayout(&form);
      TpDataSource source(table.get(), &form);
      auto* kind = new TDBGetOptionTag(&form);
      layout->addWidget(kind);
      kind->SetDataSource(&source);
      kind->SetDataField("KIND");
      form.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
      EXPECT_EQ(kind->text(), QString::fromUtf8(c.beta));
      kind->setFocus();
      QTest::keyClick(kind, Qt::Key_Down);
      EXPECT_EQ(kind->text(), QString::fromUtf8(c.gamma));
    }
    // What the editor wrote on leaving is not kept.
    table->Cancel();
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(BoundOptionTagTest);

}  // namespace
}  // namespace kelm

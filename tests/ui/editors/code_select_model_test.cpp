// The code selector's typing and search, key by key, over a real lookup
// table on both engines.
#include "ui/editors/code_select_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/editors/lookup_codes_table.h"
#include "ui/ui_test_support.h"

namespace kelm {
namespace {

using test::TTstLookupCodes;

class CodeSelectModelTest : public test::TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    TTstLookupCodes::codeReadable = TTstLookupCodes::nameReadable = true;
    session = NewSession({&TTstLookupCodes::StaticClass()});
    table = TpCustomTable::Create<TTstLookupCodes>(session->system());
    model.SetLookupTable(table.get());
    model.SetNameFieldNo(TTstLookupCodes::NAME);
  }
  void TearDown() override {
    TTstLookupCodes::codeReadable = TTstLookupCodes::nameReadable = true;
    table.reset();
    session.reset();
    TableFrameworkTest::TearDown();
  }
  // The value with its selection in brackets, or a bar at the caret.
  std::string Shown() const {
    std::string text = model.Value();
    const auto start = static_cast<std::size_t>(model.SelStart());
    if (model.SelLength() == 0) return text.insert(start, "|");
    text.insert(start + static_cast<std::size_t>(model.SelLength()), "]");
    return text.insert(start, "[");
  }
  std::string Type(std::string_view keys) {
    for (char ch : keys) model.TypeChar(ch);
    return Shown();
  }

  test::TestSystem system;
  std::unique_ptr<test::TestSession> session;
  std::unique_ptr<TTstLookupCodes> table;
  TCodeSelectModel model;
};

constexpr char BS = TCodeSelectModel::kBackspace;

TEST_P(CodeSelectModelTest, TypingCompletesWithTheNearestCodeAndSelectsTheUntypedTail) {
  const struct {
    const char* what;
    std::initializer_list<const char*> codes;
    std::vector<std::string> restricted;
    std::string keys;
    std::vector<std::string> shown;  // after each key
  } cases[] = {
      {"completion, then a key that no code continues is dropped", {"A10", "A20", "B10"}, {}, "A2C", {"A[10]", "A2[0]", "A2[0]"}},
      {"lower case is typed upper", {"A10", "A20", "B10"}, {}, "a", {"A[10]"}},
      {"a whole code that may still grow keeps the caret", {"AB", "ABC"}, {}, "AB", {"A[B]", "AB|"}},
      {"a whole unambiguous code is selected whole", {"AB", "B1"}, {}, "AB", {"A[B]", "[AB]"}},
      {"the last code of the table typed whole", {"A10", "B10"}, {}, "B10", {"B[10]", "B1[0]", "B10|"}},
      {"Backspace removes the completion and the typed character", {"A10", "A20", "B10"}, {}, std::string("A2") + BS,
       {"A[10]", "A2[0]", "A[10]"}},
      {"Backspace without a completion removes one character", {"AB", "ABC"}, {}, std::string("AB") + BS,
       {"A[B]", "AB|", "A[B]"}},
      {"a restricted first record is skipped", {"A10", "A20", "B10"}, {"A10"}, "A", {"A[20]"}},
      {"a restricted record is skipped, and the key shortened", {"A10", "A20", "B10"}, {"A20"}, "A2", {"A[10]", "A[10]"}},
      {"nothing matches: the first code", {"A10", "A20"}, {}, "Z", {"[A10]"}},
      {"the character under the caret is typed without seeking", {"A10", "A20"}, {}, "A1", {"A[10]", "A1[0]"}},
      {"signs after the start", {"A-1", "B"}, {}, "A-1", {"A[-1]", "A-[1]", "[A-1]"}},
      {"a sign at the start is refused", {"A10"}, {}, "-", {"|"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    table->SetOrderPrimary();
    ASSERT_TRUE(table->DeleteAllRecordsInScope(BySql));
    test::PutCodes(*table, c.codes);
    table->restricted = {c.restricted.begin(), c.restricted.end()};
    model.SetValue("");
    model.Enter();
    std::vector<std::string> shown;
    for (char key : c.keys) {
      model.TypeChar(key);
      shown.push_back(Shown());
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_TRUE(model.ValidInput());
  }

  // Another selector over the same table moved it between two keys: the key
  // that confirms the completion still ends on the code typed.
  ASSERT_TRUE(table->DeleteAllRecordsInScope(BySql));
  test::PutCodes(*table, {"S1", "S2"});
  model.SetValue("");
  model.Enter();
  EXPECT_EQ(Type("S"), "S[1]");
  table->SetOrderPrimary();
  ASSERT_TRUE(table->SeekExact({TpKey("S2")}));
  EXPECT_EQ(Type("1"), "[S1]");
  EXPECT_EQ(table->FldRdString(TTstLookupCodes::CODE), "S1");
}

TEST_P(CodeSelectModelTest, FreeInputKeepsTheTypedTextAndMarksItInvalid) {
  test::PutCodes(*table, {"A10", "A20"});
  model.allowFreeInput = true;
  model.Enter();
  EXPECT_EQ(Type("A"), "A[10]");
  EXPECT_TRUE(model.ValidInput());
  EXPECT_EQ(Type("X"), "AX|");
  EXPECT_FALSE(model.ValidInput());
  EXPECT_EQ(Type(std::string(1, BS)), "A[10]");
  EXPECT_TRUE(model.ValidInput());
}

// Keys and pastes go through the string editor's typing rules: code mode,
// spaces joined by the space character, the maximum length.
TEST_P(CodeSelectModelTest, KeysAndPastesFollowTheStringEditorsRules) {
  test::PutCodes(*table, {"AB-12", "AB-34", "X"});
  model.maxLength = 5;
  const struct {
    const char* what;
    bool freeInput;
    char32_t space;
    std::string pasted;
    bool fitted;
    std::string shown;
  } cases[] = {
      {"a paste that fits, its space joined by a dash", false, U'-', "ab 1", true, "AB-1[2]"},
      {"a refused sign dropped, the paste cut where no room is left", false, U'-', "ab 3x!9", false, "AB-3[4]"},
      {"a scanned stock code joins with a colon", true, U':', "x y", true, "X:Y|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    model.allowFreeInput = c.freeInput;
    model.TypingRules().SpaceCharacter = c.space;
    model.SetValue("");
    model.Enter();
    EXPECT_EQ(model.Paste(c.pasted), c.fitted);
    EXPECT_EQ(Shown(), c.shown);
  }
  model.allowFreeInput = false;
  model.TypingRules().SpaceCharacter = U'-';
  model.Enter();
  EXPECT_EQ(Type("AB-12"), "[AB-12]");
  model.SetSelection(5, 0);
  EXPECT_EQ(model.TypeChar('3'), TCodeTypeResult::Refused) << "a sixth character finds no room";
  EXPECT_TRUE(model.RefusalBeeps());
}

TEST_P(CodeSelectModelTest, SearchOrderAttemptsAndTheirReports) {
  test::PutCodes(*table, {"A10", "A20"});
  std::vector<int> reported;
  model.onAfterSearch = [&](int attempt, bool) { reported.push_back(attempt); };

  // An empty value that may stay empty does not search.
  model.allowEmpty = true;
  model.FindTextStringMatch(true);
  EXPECT_EQ(reported, std::vector<int>{-1});

  // The owner asks for one more attempt, then is content.
  std::vector<int> asked;
  model.onSetSearchOrder = [&](const std::string&, int attempt, bool& again) {
    asked.push_back(attempt);
    table->SetOrderPrimary();
    again = attempt < 2;
  };
  model.Enter();
  Type("A");
  EXPECT_EQ(asked, (std::vector<int>{1, 2}));
  EXPECT_EQ(reported.back(), 2);
  EXPECT_TRUE(session->services().programErrors.empty());

  // An owner that always asks again is stopped after ten attempts, and the
  // fault is logged for the developer.
  asked.clear();
  model.onSetSearchOrder = [&](const std::string&, int attempt, bool& again) {
    asked.push_back(attempt);
    again = true;
  };
  EXPECT_EQ(Type("2"), "A2[0]");
  EXPECT_EQ(asked.size(), 10u);
  EXPECT_EQ(reported.back(), 10);
  ASSERT_EQ(session->services().programErrors.size(), 1u);
  EXPECT_NE(session->services().programErrors[0].find("after 10 attempts"), std::string::npos);

  // Closing the list reports attempt 0 and selects the whole text.
  model.ListClosed();
  EXPECT_EQ(reported.back(), 0);
  EXPECT_EQ(Shown(), "[A20]");
}

TEST_P(CodeSelectModelTest, RestrictedCodesAreShownSoButTheRealCodeIsKept) {
  test::PutCodes(*table, {"A10", "A20"});
  std::vector<std::string> changes;
  model.onValueChanged = [&](TDataChangeBy) { changes.push_back(model.Value()); };
  model.SetValue("A10");
  model.FindTextStringMatch(true);
  EXPECT_EQ(model.DisplayText(), "A10");
  EXPECT_EQ(model.NameForCode("A10"), "name of A10");
  EXPECT_EQ(model.NameForCode("Q99"), "no such <code>");

  TTstLookupCodes::codeReadable = TTstLookupCodes::nameReadable = false;
  model.ForgetNameCache();
  EXPECT_EQ(model.DisplayText(), "<Restricted>");
  EXPECT_EQ(model.Value(), "A10");
  EXPECT_EQ(model.NameForCode("A10"), "<Restricted>");
  EXPECT_EQ(changes, std::vector<std::string>{"A10"});

  // A record the operator may not see keeps the focus when left.
  std::string message;
  EXPECT_EQ(model.CheckOnRestriction(dsAllFine, message), dsAllFine);
  table->restricted = {"A10"};
  EXPECT_EQ(model.CheckOnRestriction(dsWarning, message), dsKeepFocus);
  EXPECT_EQ(message, "you are not allowed to select this code");
  EXPECT_EQ(model.CheckOnRestriction(dsIncomplete, message), dsIncomplete);
}

TEST_P(CodeSelectModelTest, InitialSelectionAndListKeys) {
  test::PutCodes(*table, {"A10", "A20", "B10"});
  model.FetchInitialValue(iniSelModeLast);
  EXPECT_EQ(model.Value(), "B10");
  model.FetchInitialValue(iniSelModeFirst);
  EXPECT_EQ(model.Value(), "A10");

  EXPECT_EQ(model.KeyDown(TCodeSelectKey::Home), TCodeListAction::Open);
  EXPECT_EQ(model.KeyDown(TCodeSelectKey::Return), TCodeListAction::None);
  EXPECT_EQ(model.KeyDown(TCodeSelectKey::Space), TCodeListAction::Toggle);
  EXPECT_EQ(model.KeyDown(TCodeSelectKey::Space, true), TCodeListAction::None);
  model.listVisible = true;
  EXPECT_EQ(model.KeyDown(TCodeSelectKey::Down), TCodeListAction::ToList);
  EXPECT_EQ(model.KeyDown(TCodeSelectKey::Return), TCodeListAction::Close);

  // With the list closed and automatic opening, typing opens the list instead of searching.
  model.listVisible = false;
  model.autoDropDown = true;
  model.Enter();
  EXPECT_EQ(model.TypeChar('B'), TCodeTypeResult::OpenList);
  EXPECT_EQ(model.Value(), "B");
  model.swallowPlus = true;
  EXPECT_EQ(model.TypeChar('+'), TCodeTypeResult::Refused);
}

KELM_INSTANTIATE_ENGINE_TESTS(CodeSelectModelTest);

}  // namespace
}  // namespace kelm

// The string editor's typing rules key by key, without a widget: slots,
// protected parts, input modes, the whole-text options, the check on
// leaving and formulas between braces.
#include "ui/editors/custom_get_string_model.h"

#include <gtest/gtest.h>

#include "ui/editors/inline_tags.h"

namespace kelm {
namespace {

// Types keys into a model as the widget does: the new value is stored and
// the caret placed after every accepted key.
struct Typist {
  TStringEditModel model;
  bool lastBeep = false;
  void Set(std::string_view text) {
    model.SetValue(ToU32(text));
    model.FirstKeyPress = true;
    model.SetCursorPos(0);
  }
  void Key(char32_t key) {
    TStringTyping typed = model.TypedChar(key);
    lastBeep = typed.beep;
    if (!typed.changed) return;
    model.SetValue(typed.value);
    model.FirstKeyPress = false;
    model.Select(typed.caret, typed.caret);
  }
  void Keys(std::u32string_view keys) {
    for (char32_t k : keys) Key(k);
  }
  std::string Text() const { return ToUtf8(model.Value()); }
};

TEST(StringSlot, CountsFromTheRightAfterTheProtectedPart) {
  Typist t;
  t.model.SetMaxLength(10);
  t.model.SetLeftProtect(3);
  t.model.SetSlotWidth(4);
  // The value is padded when it is set from code.
  t.Set(ToUtf8(t.model.CheckValidString(U"AB-").checked));
  EXPECT_EQ(t.Text(), "AB-0000");
  EXPECT_EQ(t.model.SelStart(), 3);
  EXPECT_EQ(t.model.SelEnd(), 7);  // the whole slot stays selected
  struct Step {
    char32_t key;
    const char* text;
    bool beep;
  };
  const Step steps[] = {
      {U'1', "AB-0001", false}, {U'2', "AB-0012", false}, {kKeyBackspace, "AB-0001", false},
      {kKeyDelete, "AB-0000", false}, {U'5', "AB-0005", false}, {U'6', "AB-0056", false},
      {U'7', "AB-0567", false}, {U'8', "AB-5678", false}, {U'9', "AB-5678", true},  // a fifth digit is refused
  };
  for (const Step& s : steps) {
    t.Key(s.key);
    EXPECT_EQ(t.Text(), s.text) << "after key " << static_cast<int>(s.key);
    EXPECT_EQ(t.lastBeep, s.beep) << "after key " << static_cast<int>(s.key);
    EXPECT_EQ(t.model.SelStart(), 3);
  }
  // The first key of an entry clears the slot before it counts.
  t.model.FirstKeyPress = true;
  t.Key(U'4');
  EXPECT_EQ(t.Text(), "AB-0004");
}

TEST(StringProtect, TheLeftPartCannotBeChanged) {
  Typist t;
  t.model.SetLeftProtect(3);
  t.Set("ABC");
  t.model.FirstKeyPress = false;
  t.model.Select(3, 3);
  t.Key(kKeyBackspace);
  EXPECT_EQ(t.Text(), "ABC");
  // A click inside the protected part puts the caret after it.
  t.model.Select(1, 1);
  EXPECT_EQ(t.model.SelStart(), 3);
  t.Keys(U"de");
  EXPECT_EQ(t.Text(), "ABCde");
  t.model.Select(0, 5);  // select all: only the free part goes
  t.Key(kKeyDelete);
  EXPECT_EQ(t.Text(), "ABC");
  // Limits clip each other.
  t.model.SetMaxLength(3);
  EXPECT_EQ(t.model.LeftProtect(), 2);
  t.model.SetMaxLength(999);
  EXPECT_EQ(t.model.MaxLength(), 255);
}

TEST(StringModes, WhichCharactersEachModeTakes) {
  struct Row {
    const char* what;
    TStrInputMode mode;
    TStrInputOptions options;
    std::u32string keys;
    const char* text;
  };
  const Row rows[] = {
      {"as typed", AsInput, {}, U"aB c", "aB c"},
      {"first upper", FirstUpper, {}, U"ab cd", "Ab cd"},
      {"capital words", CapitalWords, {}, U"ab cd", "Ab Cd"},
      {"all upper", AllUppercase, {}, U"ab 1", "AB 1"},
      {"upper letters only", UpperAlphaOnly, {}, U"a1 b", "AB"},
      {"digits only", NumericOnly, {}, U"1a 2", "12"},
      {"letters and digits", AlphaNumericOnly, {}, U"a-1 ", "A1"},
      {"leading space refused", AsInput, {}, U" a", "a"},
      {"leading space allowed", AsInput, {AllowLeadingSpace}, U" a", " a"},
      {"code: no space first, lower case up", ExtendedCode, {}, U" ab", "AB"},
      {"code: signs after the first", ExtendedCode, {}, U"a-b.c/d:e\"$&[]", "A-B.C/D:E\"$&[]"},
      {"code: a sign first is refused", ExtendedCode, {}, U"-a", "A"},
      {"code: plus refused", ExtendedCode, {}, U"a+", "A"},
      {"serial code: plus taken", ExtendedCodeSerial, {}, U"a+1", "A+1"},
      {"code: space stays until a character follows", ExtendedCode, {}, U"a ", "A "},
      {"code: a following character makes it a dash", ExtendedCode, {ConvertSpaceToDash}, U"a b", "A-B"},
      {"code: without the option it stays a space", ExtendedCode, {}, U"a b", "A B"},
      {"control characters refused", AsInput, {}, U"a\tb", "ab"},
      {"Arabic is typed as is", AsInput, {}, U"سلام", "سلام"},
  };
  for (const Row& row : rows) {
    Typist t;
    t.model.InputMode = row.mode;
    t.model.InputOptions = row.options;
    t.Set("");
    t.Keys(row.keys);
    EXPECT_EQ(t.Text(), row.text) << row.what;
  }
}

TEST(StringModes, FullTextRefusesAndCyrillicKeepsTheCase) {
  Typist t;
  t.model.SetMaxLength(3);
  t.Set("");
  t.Keys(U"abc");
  t.Key(U'd');
  EXPECT_EQ(t.Text(), "Abc");
  EXPECT_TRUE(t.lastBeep);
  Typist cyrillic;
  cyrillic.model.FontCharset = 204;
  cyrillic.Set("");
  cyrillic.Keys(U"ab");
  EXPECT_EQ(cyrillic.Text(), "ab");
}

TEST(StringOptions, SpacesBecomeDashesAndRunsCollapse) {
  struct Row {
    const char* text;
    const char* result;
    int caret, caretAfter;
  };
  const Row rows[] = {
      {"A  B - C ", "A-B-C ", 9, 6},
      {"A   ", "A ", 4, 2},
      {"A - B", "A-B", 1, 1},
      {"  A", "-A", 3, 2},
      {"AB", "AB", 2, 2},
  };
  TStringEditModel model;
  model.InputMode = AsInput;
  model.InputOptions = {ConvertSpaceToDash};
  for (const Row& row : rows) {
    std::u32string text = ToU32(row.text);
    int caret = row.caret;
    model.ApplyGlobalOptions(text, caret);
    EXPECT_EQ(ToUtf8(text), row.result) << row.text;
    EXPECT_EQ(caret, row.caretAfter) << row.text;
  }
  // A code selector reading a scanned code joins with ':'.
  model.SpaceCharacter = U':';
  std::u32string scanned = U"AB 12";
  model.ApplyGlobalOptions(scanned);
  EXPECT_EQ(ToUtf8(scanned), "AB:12");
  // An editor that is not visible leaves the values it receives alone.
  model.Visible = false;
  std::u32string hidden = U"a  b";
  model.ApplyGlobalOptions(hidden);
  EXPECT_EQ(ToUtf8(hidden), "a  b");
}

TEST(StringCheck, EmptyIsIncompleteUnlessAllowed) {
  struct Row {
    const char* what;
    TStrInputOptions options;
    int protect;
    std::u32string text;
    TDataStatus status;
    const char* checked;
  };
  const Row rows[] = {
      {"empty", {}, 0, U"", dsIncomplete, ""},
      {"empty allowed", {AllowReturnEmpty}, 0, U"", dsAllFine, ""},
      {"only the protected part", {}, 2, U"AB", dsIncomplete, "AB"},
      {"something typed", {}, 2, U"ABc", dsAllFine, "ABc"},
      {"first upper on leaving", {}, 0, U"abc", dsAllFine, "Abc"},
  };
  for (const Row& row : rows) {
    TStringEditModel model;
    model.InputOptions = row.options;
    model.SetLeftProtect(row.protect);
    const TStringCheck check = model.CheckValidString(row.text);
    EXPECT_EQ(check.status, row.status) << row.what;
    EXPECT_EQ(ToUtf8(check.checked), row.checked) << row.what;
    if (row.status == dsIncomplete) {
      EXPECT_EQ(check.message, "you must enter something here");
    }
  }
}

TEST(StringFormula, BracesAreEvaluatedAndThePipeKeepsTheFocus) {
  const TFormulaOutcome product = TStringEditModel::FormulaStep(U"{2x3}", U"");
  EXPECT_TRUE(product.evaluated);
  EXPECT_EQ(product.value, TAmount::FromUnits(6));
  EXPECT_EQ(ToUtf8(product.newText), "(2x3)");

  const TFormulaOutcome sum = TStringEditModel::FormulaStep(U"Box {1.5+2} kg", U"");
  EXPECT_EQ(sum.value, TAmount::FromRaw(35000));
  EXPECT_EQ(ToUtf8(sum.newText), "Box (1.5+2) kg");

  const TFormulaOutcome bad = TStringEditModel::FormulaStep(U"{2 kg 3}", U"");
  EXPECT_FALSE(bad.evaluated);
  EXPECT_TRUE(bad.tried);
  EXPECT_EQ(bad.invalidFormula, "2 kg 3");
  EXPECT_EQ(bad.value, TAmount());
  EXPECT_EQ(ToUtf8(bad.newText), "(2 kg 3)");
  EXPECT_FALSE(bad.keepFocus);

  // A template whose pre-edit value held the pipe comes back.
  EXPECT_TRUE(TStringEditModel::FormulaStep(U"{2 kg 3}", U"{|}").restorePreEdit);

  struct Row {
    const char* what;
    std::u32string text;
    bool keep;
    int pipe;
  };
  const Row rows[] = {
      {"braces and pipe", U"Qty {|} boxes", true, 5},
      {"pipe alone", U"Name |", true, 5},
      {"no formula", U"plain", false, -1},
      {"empty braces", U"{}", false, -1},
  };
  for (const Row& row : rows) {
    const TFormulaOutcome f = TStringEditModel::FormulaStep(row.text, U"");
    EXPECT_EQ(f.keepFocus, row.keep) << row.what;
    EXPECT_EQ(f.pipeAt, row.pipe) << row.what;
  }
}

TEST(InlineTags, EachKindOffersItsTables) {
  struct Row {
    TTagsArrayType type;
    std::size_t count;
    const char* first;
    const char* last;
  };
  const Row rows[] = {
      {taNone, 0, nullptr, nullptr},
      {taXactTags, 6, "<OURREF>", "<YEAR>"},
      {taStockTags, 13, "<OURREF>", "<|>"},
      {taComOperTags, 13, "<OURREF>", "<FIRSTLINEDESC>"},
      {taFxaAssetTags, 13, "<OURREF>", "<ASSTGRPNAME>"},
      {taBankDefTags, 16, "<BANKFROM>", "<PAYABLEDATE>"},
      {taBankActTags, 18, "<BANKFROM>", "<CHQFROM>"},
      {taReportExpTags, 8, "<DOCTYPE>", "<MAINACT>"},
  };
  for (const Row& row : rows) {
    const std::vector<TLabelTag> tags = InlineTagsOf(row.type);
    ASSERT_EQ(tags.size(), row.count) << row.type;
    if (row.count == 0) continue;
    EXPECT_EQ(tags.front().Tag, row.first);
    EXPECT_EQ(tags.back().Tag, row.last);
  }
  EXPECT_EQ(TagOfCaption("<OUR&REF>: Transaction Our reference number"), "<OURREF>");
  EXPECT_EQ(TagOfCaption("<|>: User input"), "<|>");
}

}  // namespace
}  // namespace kelm

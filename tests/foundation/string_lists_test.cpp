#include "foundation/string_lists.h"

#include <gtest/gtest.h>

#include "foundation/errors.h"

namespace kelm {
namespace {

TEST(StrCutIntoArray, SkipsOrKeepsEmptyParts) {
  struct Case {
    std::string text, separators;
    TStringArray skipping, keeping;
  } cases[] = {
      {"a;;b", ";", {"a", "b"}, {"a", "", "b"}},
      {"\"x;y\";z", ";", {"\"x", "y\"", "z"}, {"\"x;y\"", "z"}},
      {";a;", ";", {"a"}, {"", "a"}},
      {";;", ";", {}, {"", ""}},
      {"", ";", {}, {}},
      {"a b,c", " ,", {"a", "b", "c"}, {"a", "b", "c"}},
      {"\u0623\u060C\u0628", "\u060C", {"\u0623", "\u0628"}, {"\u0623", "\u0628"}},  // Arabic comma
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrCutIntoArray(c.text, c.separators), c.skipping) << c.text;
    EXPECT_EQ(StrCutIntoArrayAcceptEmpty(c.text, c.separators), c.keeping) << c.text;
  }
}

TEST(StrLists, BuildAndJoin) {
  std::string list;
  StrAppendList(list, "a", ", ");
  StrAppendList(list, "b", ", ");
  EXPECT_EQ(list, "a, b");
  EXPECT_EQ(StrSmartConcatenateWithSeparator("a", "b", " - "), "a - b");
  EXPECT_EQ(StrSmartConcatenateWithSeparator("", "b", " - "), "b");
  EXPECT_EQ(StrSmartConcatenateWithSeparator("a", "", " - "), "a");
  EXPECT_EQ(StrSmartConcatenateWithSeparator("", "", " - "), "");
  TStringArray items = {"a", "b", "c"};
  EXPECT_EQ(StrCutArrayToStr(items, 2), "'a', 'b', 'c'");
  EXPECT_EQ(StrCutArrayToStr(items, 0), "'a'");
  EXPECT_EQ(StrCutArrayToStr(items, -1), "");
  EXPECT_THROW(StrCutArrayToStr(items, 3), TpExceptionProgram);
}

TEST(StrLists, LookUps) {
  EXPECT_TRUE(StrInList("b", {"a", "b"}));
  EXPECT_FALSE(StrInList("B", {"a", "b"}));
  EXPECT_TRUE(StrInList("b", TStringArray{"a", "b"}));
  EXPECT_TRUE(StrInListL2S("Invoice 12", {"CR", "INV"}));
  EXPECT_FALSE(StrInListL2S("IN", TStringArray{"INV"}));
  EXPECT_TRUE(StrContainsWords("Grand \u00E9l\u00E8ve", {"GRAND", "ELEVE"}));
  EXPECT_FALSE(StrContainsWords("Grand", {"GRAND", "ELEVE"}));
  EXPECT_TRUE(StrContainsWords("anything", {}));
  EXPECT_TRUE(StrIncludedInWordList("petit \u00E9l\u00E8ve", {"GRAND", "ELEVE"}));
  EXPECT_FALSE(StrIncludedInWordList("anything", {}));
}

TEST(StrListScanInt, ReadsNumbersInTurn) {
  struct Step {
    bool found;
    int number, position;
  };
  struct Case {
    std::string text;
    int start;
    std::vector<Step> steps;
  } cases[] = {
      {"10,-20, 30", 1, {{true, 10, 4}, {true, -20, 9}, {true, 30, 11}, {false, -1, 11}}},
      {"x12", 0, {{false, -1, 2}, {true, 12, 4}}},           // a position below 1 counts as 1
      {"\u00E9\u00E97,8", 1, {{false, -1, 3}, {true, 7, 5}}},  // positions count characters
      {"1-2,3", 1, {{false, -1, 5}, {true, 3, 6}}},           // a stray minus is no number
  };
  for (const auto& c : cases) {
    int position = c.start;
    for (const auto& s : c.steps) {
      int number = 0;
      EXPECT_EQ(StrListScanInt(c.text, position, number), s.found) << c.text;
      EXPECT_EQ(number, s.number) << c.text;
      EXPECT_EQ(position, s.position) << c.text;
    }
  }
}

TEST(StrLayout, EncodeAndDecode) {
  EXPECT_EQ(StrLayoutEncode(10, -20, 300, 0), "10,-20,300,0");
  int a = 0, b = 0, c = 0, d = 0;
  EXPECT_TRUE(StrLayoutDecode(StrLayoutEncode(10, -20, 300, 0), a, b, c, d));
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, -20);
  EXPECT_EQ(c, 300);
  EXPECT_EQ(d, 0);
  EXPECT_FALSE(StrLayoutDecode("1,2,3", a, b, c, d));
  EXPECT_EQ(d, -1);
}

}  // namespace
}  // namespace kelm

#include "foundation/strings.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "foundation/errors.h"

namespace kelm {
namespace {

// Arabic "محمد" (four letters, eight bytes) and French "élève" (five letters, seven bytes).
const std::string kArabic = "\u0645\u062D\u0645\u062F";
const std::string kFrench = "\u00E9l\u00E8ve";

TEST(StrCutAndPad, CountCharactersNotBytes) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {StrPadLeft("1234", 3, U'0'), "234"},
      {StrPadRight("ab", 4, U'*'), "ab**"},
      {StrPadRight(kFrench, 7, U'.'), kFrench + ".."},
      {StrPadRight(kFrench, 3, U'.'), "\u00E9l\u00E8"},
      {StrPadLeft(kFrench, 2, U' '), "ve"},
      {StrPadLeft(kArabic, 6, U' '), "  " + kArabic},
      {StrPadLeft(kArabic, 2, U' '), "\u0645\u062F"},
      {StrPadRight(kArabic, 5, U'\u0640'), kArabic + "\u0640"},  // padded with a tatweel
      {StrPadRight("x", 0, U'*'), ""},
      {StrLeft(kArabic, 1), "\u0645"},
      {StrLeft("abc", 10), "abc"},
      {StrLeft("abc", -1), ""},
      {StrRight(kFrench, 4), "l\u00E8ve"},
      {StrRight("abc", 10), "abc"},
      {SubStrLeft(kFrench, 2), "l\u00E8ve"},
      {SubStrLeft("abc", 4), ""},
      {StrReplicate(U'\u00E9', 3), "\u00E9\u00E9\u00E9"},
      {StrReplicate(U'x', -2), ""},
      {Space(3), "   "},
      {Space(0), ""},
      {StrDropLast(kFrench), "\u00E9l\u00E8v"},
      {StrDropLast(kArabic), "\u0645\u062D\u0645"},
      {StrDropLast("a"), ""},
      {StrDropLast(""), ""},
      {StrLastSection("a/b/c", U'/'), "c"},
      {StrLastSection("abc", U'/'), "abc"},
      {EliminateFirstPartOfTheString("a/b/c", U'/'), "b/c"},
      {EliminateFirstPartOfTheString("abc", U'/'), "abc"},
      {EliminateLastPartOfTheString("a/b/c", U'/'), "a"},
      {EliminateLastPartOfTheString("abc", U'/'), "abc"},
      {EliminateLastPartOfTheString(kArabic + "\u060C" + "x", U'\u060C'), kArabic},  // Arabic comma
      {StrStripChars("a-b c\u00E9", "- \u00E9"), "abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(StrCutAndPad, FirstAndLastCharacter) {
  EXPECT_EQ(StrFirstChar(kFrench), U'\u00E9');
  EXPECT_EQ(StrLastChar(kArabic), U'\u062F');
  EXPECT_EQ(StrFirstChar(""), U' ');
  EXPECT_EQ(StrLastChar(""), U' ');
}

TEST(StrCutAndPad, PositionOutsideTheTextIsAFault) {
  EXPECT_THROW(SubStrLeft("abc", 0), TpExceptionProgram);
  EXPECT_THROW(SubStrLeft("abc", 5), TpExceptionProgram);
  EXPECT_THROW(SubStrLeft(kArabic, 6), TpExceptionProgram);
}

TEST(StrCase, UpperCaseFoldsAccentsAndLeavesArabic) {
  struct Case {
    std::string text, want;
  } cases[] = {
      {"\u00E9l\u00E8ve", "ELEVE"},
      {kArabic, kArabic},
      {"abc xyz 09", "ABC XYZ 09"},
      {"\u00E0\u00E2\u00E7\u00E8\u00E9\u00EA\u00EB\u00EE\u00EF\u00F4\u00F9\u00FB\u00FC", "AACEEEEIIOUUU"},
      {"\u00C9T\u00C9", "ETE"},                       // accented capitals fold too
      {"c\u0153ur", "C\u0152UR"},                     // œ → Œ
      {"stra\u00DFe", "STRA\u00DFE"},                 // ß has no capital
      {std::string("a\0b", 3), "A B"},                // character 0 gives a blank
      {"\xFF" "a", "\xFF" "A"},                       // a malformed byte stays as it is
  };
  for (const auto& c : cases) EXPECT_EQ(UpperStr(c.text), c.want) << c.text;

  std::string text = "ok\u00E9";
  EXPECT_TRUE(StrConvertUpper(text));
  EXPECT_EQ(text, "OKE");
  EXPECT_FALSE(StrConvertUpper(text));
  EXPECT_EQ(UpperChr(U'\u00E7'), U'C');
  EXPECT_EQ(UpperChr(0), U' ');
}

TEST(StrCase, CapitalWords) {
  struct Case {
    std::string text, want;
  } cases[] = {
      {"hello world", "Hello World"},
      {"jean-pierre o'neil", "Jean-Pierre O'Neil"},
      {"\u00E9cole fran\u00E7aise", "Ecole Fran\u00E7aise"},  // only word starts change
      {"e\u0301cole", "E\u0301cole"},                         // a written-after accent stays in the word
      {kArabic + "x", kArabic + "x"},                         // an Arabic letter is a letter
      {"2nd item", "2Nd Item"},
  };
  for (const auto& c : cases) EXPECT_EQ(StrCapitalWords(c.text), c.want) << c.text;
}

TEST(StrCase, PluralNames) {
  struct Case {
    std::string name;
    bool plural;
    std::string want;
  } cases[] = {
      {"item", true, "items"},         {"ITEM", true, "ITEMS"},   {"category", true, "categories"},
      {"key", true, "keys"},           {"boss", true, "boss"},    {"DAY", true, "DAYS"},
      {"COMPANY", true, "COMPANies"},  {"item", false, "item"},   {"Item 2", true, "Item 2S"},
      {"", true, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StrPluralName(c.name, c.plural), c.want) << c.name;
  EXPECT_EQ(StrPluralName("item", 1), "item");
  EXPECT_EQ(StrPluralName("item", 2), "items");
}

TEST(StrCase, GuidsAreNewAndWellFormed) {
  const std::regex form("\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}");
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    std::string guid = StrCreateGUID();
    EXPECT_TRUE(std::regex_match(guid, form)) << guid;
    EXPECT_TRUE(seen.insert(guid).second) << guid;
  }
}

TEST(StrCompare, LongTextAgainstShortKey) {
  struct Case {
    std::string longText, shortText;
    int want;
  } cases[] = {
      {"ABCDEF", "abc", 1}, {"AB", "abc", 0},   {"ABD", "abc", 2}, {"", "", 1},
      {"", "a", 0},         {"a", "", 2},       {"ABB", "abc", 0}, {"\u00E9l\u00E8ve", "ELE", 1},
      {kArabic, "\u0645", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(StrCompareL2S(c.longText, c.shortText), c.want) << c.longText << "/" << c.shortText;
}

TEST(StrCompare, RangesAndPrefixes) {
  EXPECT_TRUE(StrEqualL2S("Abcdef", "ABC"));
  EXPECT_FALSE(StrEqualL2S("Ab", "ABC"));
  EXPECT_TRUE(StrInRangeL2S("M100", "m", "N"));
  EXPECT_TRUE(StrInRangeL2S("N999", "m", "N"));  // the high key matches its own prefix
  EXPECT_FALSE(StrInRangeL2S("O1", "m", "N"));
  EXPECT_FALSE(StrInRangeL2S("L9", "m", "N"));
  EXPECT_TRUE(StrInRange("b", "c", "a"));  // bounds in reverse
  EXPECT_FALSE(StrInRange("d", "a", "c"));
  EXPECT_TRUE(StrInRange("\u00E9", "e", "\u00FF"));  // code-point order, not signed bytes
  EXPECT_TRUE(StrEqualX2X("ABC", "abcdef"));
  EXPECT_TRUE(StrEqualX2X("", "anything"));
  EXPECT_FALSE(StrEqualX2X("abd", "ABC"));
  EXPECT_EQ(StrMatchLength("\u00E9l\u00E8ve", "ELEPHANT"), 3);
  EXPECT_EQ(StrMatchLength("abc", "xbc"), 0);
  EXPECT_TRUE(Str1IsPartOfStr2("ab", "abc"));
  EXPECT_FALSE(Str1IsPartOfStr2("AB", "abc"));
  EXPECT_FALSE(Str1IsPartOfStr2("", "abc"));
  EXPECT_FALSE(Str1IsPartOfStr2("abc", ""));
}

TEST(StrClean, TransformAndQuote) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {StrTransform("a-b-c", "-", ""), "abc"},
      {StrTransform("ab", "b", "bb"), "abb"},
      {StrTransform("aabb", "ab", ""), ""},             // deletions form new occurrences
      {StrTransform("-a-b", "-", "--"), "--a--b"},       // every occurrence, never the replacement again
      {StrTransform("a-b-c", "-", "+"), "a+b+c"},
      {StrTransform("abc", "", "x"), "abc"},
      {StrTransformWildCharsIntoRegularChars("AB*C*", "*", "%"), "AB%C%"},
      {CaterForApostrophes("l'\u00E9t\u00E9 d'or"), "l''\u00E9t\u00E9 d''or"},
      {StrUnQuote("'abc'"), "abc"},
      {StrUnQuote("[x]"), "x"},
      {StrUnQuote("'abc"), "'abc"},
      {StrUnQuote("  \" a b \"  "), "a b"},
      {StrUnQuote("{x}"), "x"},
      {StrUnQuote("[x}"), "[x}"},
      {StrUnQuote(" ' "), "'"},
      {StrKeepExcelStringFormat("00123", true), "=\"00123\""},
      {StrKeepExcelStringFormat("00123", false), "00123"},
      {StrKeepExcelStringFormat("=\"00123\"", true), "=\"00123\""},
      {StrKeepExcelStringFormat("say \"hi\"", true), "=\"say \"\"hi\"\"\""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(StrClean, SeparateDecorationFromCore) {
  struct Case {
    std::string text, prefix, core, suffix;
  } cases[] = {
      {"&Save...", "", "&Save", "..."},
      {"  Total 12:", "  ", "Total", " 12:"},
      {"(" + kArabic + ")", "(", kArabic, ")"},
      {"--", "", "--", ""},  // nothing but decoration: all core
      {"12", "", "", "12"},
      {"[Name]:", "", "[Name", "]:"},
  };
  for (const auto& c : cases) {
    TSeparatedText r = SeparateNonChars(c.text);
    EXPECT_EQ(r.prefix, c.prefix) << c.text;
    EXPECT_EQ(r.core, c.core) << c.text;
    EXPECT_EQ(r.suffix, c.suffix) << c.text;
    EXPECT_EQ(r.prefix + r.core + r.suffix, c.text);
  }
}

TEST(StrClean, MemoTrimTrailAndOneLine) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {MemoTrimTrail("a \t\r\nb  \n\n  \n"), "a\r\nb"},
      {MemoTrimTrail(std::string("x\0 \n", 4)), "x"},
      {MemoTrimTrail("  a"), "  a"},
      {MemoTrimTrail(""), ""},
      {StrOneLine("\r\nfirst\r\n\r\nsecond\nthird\r\n", false), "first, second, third"},
      {StrOneLine("first\r\nsecond", true), "first"},
      {StrOneLine("only", true), "only"},
      {StrOneLine("\n\n", false), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(StrClean, LimitRangeInWords) {
  struct Case {
    const char *defaultFrom, *from, *to, *defaultTo, *want;
  } cases[] = {
      {"", "", "", "", ""},
      {"1 Jan", "1 Jan", "31 Dec", "31 Dec", ""},
      {"1 Jan", "3 May", "3 May", "31 Dec", "Date equal to 3 May"},
      {"1 Jan", "1 Jan", "3 May", "31 Dec", "Date up until 3 May"},
      {"1 Jan", "3 May", "31 Dec", "31 Dec", "Date starting from 3 May"},
      {"1 Jan", "3 May", "9 May", "31 Dec", "Date ranging from 3 May to 9 May"},
  };
  for (const auto& c : cases) EXPECT_EQ(LimitRange("Date", c.defaultFrom, c.from, c.to, c.defaultTo), c.want);
}

TEST(StrVoid, DisplayOfVoidValues) {
  EXPECT_EQ(NormalizedVoidDisplay("   "), "<empty>");
  EXPECT_EQ(NormalizedVoidDisplay(""), "<default>");
  EXPECT_EQ(NormalizedVoidDisplay(" a "), " a ");
  struct Case {
    const char* text;
    int want;
  } cases[] = {{"", 1}, {"<default>", 1}, {"  ", 2}, {"<empty>", 2}, {"x", 0}, {" <empty>", 0}};
  for (const auto& c : cases) EXPECT_EQ(KindOfVoidDisplay(c.text), c.want) << c.text;
}

TEST(StrWrappers, SmallHelpers) {
  EXPECT_EQ(StrBoolean(true), "T");
  EXPECT_EQ(StrBoolean(false), "F");
  EXPECT_EQ(pIIf(true, 1, 2), 1);
  EXPECT_EQ(pIIf(false, std::string_view("a"), std::string_view("b")), "b");
  EXPECT_EQ(pStrToWord("AB"), 0x4241);
  EXPECT_EQ(pStrToWord("A"), 0);
  EXPECT_EQ(pStrToWord("\u00E9\u00E8x"), 0xE8E9);
  EXPECT_THROW(pStrToWord(kArabic), TpExceptionProgram);
  EXPECT_TRUE(TypableChar(U'a', 0));
  EXPECT_FALSE(TypableChar(U'\t', 0));
  EXPECT_TRUE(TypableChar(U'\t', 204));
}

}  // namespace
}  // namespace kelm

#include "foundation/country_list.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kelm {
namespace {

std::string ToArabic(std::string_view text) {
  if (text == "Palestine") return "\u0641\u0644\u0633\u0637\u064A\u0646";
  if (text == "<not specified>") return "<\u063A\u064A\u0631 \u0645\u062D\u062F\u062F>";
  return std::string(text);
}

TEST(CountryList, LookupsAndTheNotSpecifiedEntry) {
  TCountryList list;
  FillCountryList(list, true);
  ASSERT_GT(list.size(), 200u);
  EXPECT_EQ(list.front().CountryName, "<not specified>");
  EXPECT_EQ(list.front().CountryID, "");
  EXPECT_EQ(GetCountryName(list, "970"), "Palestine");
  EXPECT_EQ(GetCountryID(list, "Palestine"), "970");
  EXPECT_EQ(GetCountryID(list, "lebanon"), "961");  // case ignored
  EXPECT_EQ(GetCountryID(list, "Atlantis"), "");
  EXPECT_EQ(GetCountryID(list, ""), "");
  EXPECT_EQ(GetCountryName(list, "99999"), "<not specified>");
  EXPECT_EQ(GetCountryName(list, "239"), "Sao Tom\u00E9 and Principe");
  EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](const auto& a, const auto& b) {
    std::string x = a.CountryName, y = b.CountryName;
    for (auto* s : {&x, &y}) std::transform(s->begin(), s->end(), s->begin(), ::tolower);
    return x < y;
  }));
  for (const auto& c : list) {
    EXPECT_NE(c.CountryID, "871");
    EXPECT_NE(c.CountryID, "800");
  }
}

TEST(CountryList, DiallingCodesAndRules) {
  TCountryList list;
  FillCountryList(list, false);
  struct Case {
    const char* name;
    const char* id;
    const char* code;
    const char* international;
  } cases[] = {
      {"Lebanon", "961", "961", "00"},
      {"Syria", "963", "963", "00"},
      {"Saudi Arabia", "966", "966", "00"},
      {"United Arab Emirates", "971", "971", "00"},
      {"Egypt", "20", "20", "00"},
      {"United States", "1", "1", "011"},
      {"Canada", "107", "1", "011"},
      {"Jamaica", "112", "1", "011"},
      {"Kazakhstan", "705", "7", "810"},
      {"France", "33", "33", "00"},
  };
  for (const auto& c : cases) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.CountryName == c.name; });
    ASSERT_NE(it, list.end()) << c.name;
    EXPECT_EQ(it->CountryID, c.id) << c.name;
    EXPECT_EQ(it->CountryCode, c.code) << c.name;
    EXPECT_EQ(it->International, c.international) << c.name;
  }
  const auto palestine = std::find_if(list.begin(), list.end(), [](const auto& e) { return e.CountryID == "970"; });
  ASSERT_NE(palestine, list.end());
  EXPECT_EQ(palestine->CountryCode, "ps");
}

TEST(CountryList, WithoutNotSpecifiedStartsWithFirstCountryAndTranslates) {
  TCountryList list;
  FillCountryList(list, false, ToArabic);
  EXPECT_EQ(list.front().CountryName, "Afghanistan");
  EXPECT_EQ(GetCountryName(list, "970"), ToArabic("Palestine"));
  EXPECT_EQ(GetCountryID(list, ToArabic("Palestine")), "970");
  EXPECT_EQ(GetCountryID(list, "Atlantis"), list.front().CountryID);
}

TEST(CountryList, EnumerationAndUnknownEntry) {
  TCountryInfo info;
  info.NextID = 961;
  ASSERT_EQ(GetCountryAndCode(info), 0);
  EXPECT_EQ(info.CountryName, "Lebanon");
  EXPECT_GT(info.NextID, 961);
  TCountryInfo missing;
  missing.NextID = 871;
  missing.CountryName = "kept";
  EXPECT_NE(GetCountryAndCode(missing), 0);
  EXPECT_EQ(missing.CountryName, "kept");
  EXPECT_EQ(RemoveABCs("00EFG"), "00");
}

}  // namespace
}  // namespace kelm

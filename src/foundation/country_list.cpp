#include "foundation/country_list.h"

#include <algorithm>
#include <charconv>

namespace kelm {
namespace {

struct CountryRow {
  const char* id;
  const char* code;
  const char* name;
  const char* longDistance;
  const char* international;
  const char* sameArea;
};

constexpr CountryRow kCountries[] = {
#include "foundation/country_data.inc"
};

// International freephone and satellite services: not countries.
constexpr std::string_view kLeftOut[] = {"800", "870", "871", "872", "873", "874"};

int RowId(const CountryRow& row) {
  int value = 0;
  std::string_view s(row.id);
  std::from_chars(s.data(), s.data() + s.size(), value);
  return value;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool LessText(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(Lower(x)) < static_cast<unsigned char>(Lower(y));
  });
}

std::string Translated(TCountryTranslate translate, std::string_view text) {
  return translate ? translate(text) : std::string(text);
}

}  // namespace

std::string RemoveABCs(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

int GetCountryAndCode(TCountryInfo& info) {
  const auto begin = std::begin(kCountries), end = std::end(kCountries);
  const auto it = std::lower_bound(begin, end, info.NextID,
                                   [](const CountryRow& row, int id) { return RowId(row) < id; });
  if (it == end || RowId(*it) != info.NextID) return -1;
  info.CountryID = it->id;
  info.CountryCode = it->code;
  info.CountryName = it->name;
  info.LongDistance = RemoveABCs(it->longDistance);
  info.International = RemoveABCs(it->international);
  info.SameArea = RemoveABCs(it->sameArea);
  info.NextID = (it + 1 == end) ? 0 : RowId(*(it + 1));
  return 0;
}

void FillCountryList(TCountryList& list, bool showNotSpecified, TCountryTranslate translate) {
  if (showNotSpecified) {
    TCountryInfo none;
    none.CountryName = Translated(translate, "<not specified>");
    list.push_back(std::move(none));
  }
  TCountryInfo palestine;
  palestine.CountryID = "970";
  palestine.CountryCode = "ps";
  palestine.CountryName = Translated(translate, "Palestine");
  list.push_back(std::move(palestine));

  TCountryInfo info;
  info.NextID = 1;
  while (info.NextID != 0 && GetCountryAndCode(info) == 0) {
    if (std::find(std::begin(kLeftOut), std::end(kLeftOut), info.CountryID) != std::end(kLeftOut)) continue;
    TCountryInfo entry = info;
    if (entry.CountryID == "239") entry.CountryName = "Sao Tom\u00E9 and Principe";
    list.push_back(std::move(entry));
  }
  std::stable_sort(list.begin(), list.end(),
                   [](const TCountryInfo& a, const TCountryInfo& b) { return LessText(a.CountryName, b.CountryName); });
}

std::string GetCountryID(const TCountryList& list, std::string_view name) {
  if (list.empty()) return {};
  if (!name.empty())
    for (const auto& c : list)
      if (SameText(c.CountryName, name)) return c.CountryID;
  return list.front().CountryID;
}

std::string GetCountryName(const TCountryList& list, std::string_view id) {
  if (list.empty()) return {};
  if (!id.empty())
    for (const auto& c : list)
      if (SameText(c.CountryID, id)) return c.CountryName;
  return list.front().CountryName;
}

}  // namespace kelm

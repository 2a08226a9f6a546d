#pragma once
// The country list: every country with its telephony identifier (the key that
// employee, personnel and contact records store), dialling code and name.
// The data is a table built into the program (see country_data.inc); the
// identifiers are those of the classic telephony country table so that stored
// keys keep their meaning.
#include <string>
#include <string_view>
#include <vector>

namespace kelm {

struct TCountryInfo {
  std::string CountryID;      // decimal identifier; "970" Palestine, empty for "<not specified>"
  std::string CountryCode;    // international dialling code; "ps" for Palestine
  std::string CountryName;
  std::string LongDistance;   // digits of the long-distance dialling prefix
  std::string International;  // digits of the international dialling prefix
  std::string SameArea;       // digits of the same-area dialling prefix
  int NextID = 0;             // identifier of the next table entry, 0 after the last
};

// A country list; each entry's text is its CountryName.
using TCountryList = std::vector<TCountryInfo>;

// Translates a fixed text of the list ("Palestine", "<not specified>") into
// the interface language; nullptr leaves the texts as they are.
using TCountryTranslate = std::string (*)(std::string_view text);

// Reads the table entry whose identifier is info.NextID into info (NextID
// becomes the following entry's identifier, 0 after the last). Returns 0 on
// success; on failure (no such entry) returns non-zero and leaves info unchanged.
int GetCountryAndCode(TCountryInfo& info);

// Appends the countries (and, when asked, the "<not specified>" entry with
// empty identifier and code) to the list and sorts it by name, ignoring case.
void FillCountryList(TCountryList& list, bool showNotSpecified, TCountryTranslate translate = nullptr);

// The identifier of the first entry named `name` (case ignored); the first
// entry's identifier when the name is empty or not found, "" for an empty list.
std::string GetCountryID(const TCountryList& list, std::string_view name);
// The name of the first entry with identifier `id` (case ignored); the first
// entry's name when the identifier is empty or not found, "" for an empty list.
std::string GetCountryName(const TCountryList& list, std::string_view id);

// Keeps only the digits 0-9.
std::string RemoveABCs(std::string_view text);

}  // namespace kelm

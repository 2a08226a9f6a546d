#pragma once
// Lists and arrays of words: building separated lists, cutting a text into
// parts, looking a text up in a list, and the four-number layout texts.
// Separator sets are texts whose characters (code points) each separate.
// Positions count characters from 1.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kelm {

using TStringArray = std::vector<std::string>;

// Adds the separator when the list is not empty, then the item.
void StrAppendList(std::string& list, std::string_view item, std::string_view separator);
// first + separator + second when both are non-empty, else the non-empty one.
std::string StrSmartConcatenateWithSeparator(std::string_view first, std::string_view second,
                                             std::string_view separator);

// The parts between separators; empty parts are skipped.
TStringArray StrCutIntoArray(std::string_view text, std::string_view separators);
// The parts between separators, empty ones kept (a separator at the very end
// adds none); a separator inside double quotes does not separate and the
// quotes stay in the part: "x;y";z gives "x;y" and z.
TStringArray StrCutIntoArrayAcceptEmpty(std::string_view text, std::string_view separators);
// Items 0 to highestIndex, each in single quotes, joined by ", ":
// 'a', 'b', 'c'. A highest index of -1 gives the empty text; one beyond the
// array is a programming fault.
std::string StrCutArrayToStr(const TStringArray& items, int highestIndex);

// Equal (case-sensitive) to one of the texts.
bool StrInList(std::string_view text, std::initializer_list<std::string_view> list);
bool StrInList(std::string_view text, const TStringArray& list);
// Begins with one of the keys, ignoring case (StrEqualL2S).
bool StrInListL2S(std::string_view text, std::initializer_list<std::string_view> keys);
bool StrInListL2S(std::string_view text, const TStringArray& keys);
// The upper-cased text contains every word (true for no words) / at least
// one word. The words are given in upper case.
bool StrContainsWords(std::string_view text, const TStringArray& words);
bool StrIncludedInWordList(std::string_view text, const TStringArray& words);

// Reads the number ("-" and digits) at `position` (below 1 counts as 1) and
// moves the position past it and past the characters up to the next number.
// False, with number -1, when no number stands at the position.
bool StrListScanInt(std::string_view text, int& position, int& number);
// "%d,%d,%d,%d".
std::string StrLayoutEncode(int a, int b, int c, int d);
// The four numbers of StrLayoutEncode; true only when all four were read.
bool StrLayoutDecode(std::string_view text, int& a, int& b, int& c, int& d);

}  // namespace kelm

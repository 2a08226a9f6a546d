#pragma once
// The words of a find-by-name search: how a typed search text is cut into
// words, how a word becomes a bound LIKE pattern that finds "%" and "_"
// literally, whether a text contains all the words, and which pieces of a
// shown text are matched (for highlighting). Qt-free.
#include <string>
#include <string_view>
#include <vector>

namespace kelm {

struct TFindWords {
  std::vector<std::string> Words;  // in the order typed, none empty
  std::string Text;                // the words joined by ", " (the search text rewritten)
};

// Cut at blanks, commas and semicolons; empty pieces are dropped.
TFindWords SplitFindWords(std::string_view searchText);

// The escape character of the LIKE patterns ("... LIKE ? ESCAPE '\'").
inline constexpr char kLikeEscape = '\\';
// "%word%" in the system's upper case, with "%", "_" and the escape character
// escaped so that they match only themselves.
std::string LikeContainsPattern(std::string_view word);

// True when the text contains every word, compared in the system's upper case.
bool ContainsAllWords(std::string_view text, const std::vector<std::string>& words);

struct THighlightPiece {
  std::string Text;
  bool Matched = false;
};
// The text cut into pieces, matched pieces being occurrences of any word
// (ignoring case); at each position the longest word wins. Joined, the
// pieces give the text back.
std::vector<THighlightPiece> HighlightPieces(std::string_view text, const std::vector<std::string>& words);

}  // namespace kelm

#include "ui/editors/find_words.h"

#include "foundation/strings.h"
#include "foundation/utf8.h"

namespace kelm {

namespace {

bool IsWordSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';'; }

// The text's code points, each in the system's upper case (one folded text
// per code point, so that positions in the folded text are those of the text).
std::vector<std::string> FoldedCodePoints(std::string_view text, std::vector<std::size_t>* offsets = nullptr) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    utf8::Next(text, pos);
    if (offsets) offsets->push_back(start);
    out.push_back(UpperStr(text.substr(start, pos - start)));
  }
  if (offsets) offsets->push_back(text.size());
  return out;
}

// Whether the word's folded code points stand in `folded` from `at`.
bool MatchesAt(const std::vector<std::string>& folded, std::size_t at, const std::vector<std::string>& word) {
  if (word.empty() || at + word.size() > folded.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (folded[at + i] != word[i]) return false;
  return true;
}

}  // namespace

TFindWords SplitFindWords(std::string_view searchText) {
  TFindWords out;
  std::string word;
  auto flush = [&] {
    if (word.empty()) return;
    if (!out.Text.empty()) out.Text += ", ";
    out.Text += word;
    out.Words.push_back(std::move(word));
    word.clear();
  };
  for (char c : searchText) {
    if (IsWordSeparator(c))
      flush();
    else
      word += c;
  }
  flush();
  return out;
}

std::string LikeContainsPattern(std::string_view word) {
  std::string out = "%";
  for (char c : UpperStr(word)) {
    if (c == '%' || c == '_' || c == kLikeEscape) out += kLikeEscape;
    out += c;
  }
  out += '%';
  return out;
}

bool ContainsAllWords(std::string_view text, const std::vector<std::string>& words) {
  const std::string folded = UpperStr(text);
  for (const std::string& word : words)
    if (folded.find(UpperStr(word)) == std::string::npos) return false;
  return true;
}

std::vector<THighlightPiece> HighlightPieces(std::string_view text, const std::vector<std::string>& words) {
  std::vector<std::size_t> offsets;
  const std::vector<std::string> folded = FoldedCodePoints(text, &offsets);
  std::vector<std::vector<std::string>> foldedWords;
  for (const std::string& word : words) foldedWords.push_back(FoldedCodePoints(word));

  std::vector<THighlightPiece> pieces;
  auto add = [&](std::size_t from, std::size_t to, bool matched) {
    if (from == to) return;
    std::string_view piece = text.substr(offsets[from], offsets[to] - offsets[from]);
    if (!pieces.empty() && pieces.back().Matched == matched)
      pieces.back().Text += piece;
    else
      pieces.push_back({std::string(piece), matched});
  };
  std::size_t plainFrom = 0;
  std::size_t at = 0;
  while (at < folded.size()) {
    std::size_t longest = 0;
    for (const auto& word : foldedWords)
      if (word.size() > longest && MatchesAt(folded, at, word)) longest = word.size();
    if (longest == 0) {
      ++at;
      continue;
    }
    add(plainFrom, at, false);
    add(at, at + longest, true);
    at += longest;
    plainFrom = at;
  }
  add(plainFrom, folded.size(), false);
  return pieces;
}

}  // namespace kelm

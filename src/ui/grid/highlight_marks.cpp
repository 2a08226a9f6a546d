#include "ui/grid/highlight_marks.h"

#include <algorithm>
#include <map>

#include "foundation/strings.h"
#include "foundation/utf8.h"

namespace kelm::grid {

std::vector<HighlightMark> FindHighlightMarks(std::string_view text, std::string_view values) {
  const std::string upperText = UpperStr(text);
  std::map<int, int> found;  // position → longest length
  size_t start = 0;
  const std::string upperValues = UpperStr(values);
  while (start < upperValues.size()) {
    size_t end = upperValues.find(' ', start);
    if (end == std::string::npos) end = upperValues.size();
    const std::string_view word = std::string_view(upperValues).substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    const int length = static_cast<int>(utf8::Length(word));
    for (size_t at = upperText.find(word); at != std::string::npos; at = upperText.find(word, at + word.size())) {
      const int position = static_cast<int>(utf8::Length(std::string_view(upperText).substr(0, at))) + 1;
      int& kept = found[position];
      kept = std::max(kept, length);
    }
  }
  std::vector<HighlightMark> marks;
  for (const auto& [position, length] : found) marks.push_back({position, length});
  return marks;
}

bool ColumnIsMarked(std::string_view columnId, std::string_view fields) {
  if (fields.empty()) return true;
  return UpperStr(fields).find(UpperStr(columnId)) != std::string::npos;
}

}  // namespace kelm::grid

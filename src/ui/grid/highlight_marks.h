#pragma once
// Where a grid marks the words of a search in a cell's text. No Qt.
#include <string>
#include <string_view>
#include <vector>

namespace kelm::grid {

struct HighlightMark {
  int position = 0;  // of the first character, from 1
  int length = 0;    // in characters
  bool operator==(const HighlightMark&) const = default;
};

// The occurrences of each word of `values` (separated by blanks) in the
// text, ignoring case, each search going on after the previous match; at a
// position found twice the longer match is kept. Sorted by position and
// compared as numbers, so texts of any length mark right. Overlapping marks
// are kept: the drawing skips a mark that starts inside the previous one.
std::vector<HighlightMark> FindHighlightMarks(std::string_view text, std::string_view values);

// Whether a column's cells are marked: every column when `fields` is empty,
// else one whose upper-cased identifier occurs in the upper-cased `fields`.
bool ColumnIsMarked(std::string_view columnId, std::string_view fields);

}  // namespace kelm::grid

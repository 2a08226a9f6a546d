#pragma once
// Bidirectional isolation of values inside texts. A number with its unit
// ("5,120 Mb", "2445 MHz") or a path shown in a right-to-left interface is
// otherwise reordered by the Unicode bidirectional algorithm ("Mb 5,120").
// Wrapping the value in an isolate makes it one neutral unit for the text
// around it, while it keeps its own order inside.
#include <string>
#include <string_view>

namespace kelm {

inline constexpr std::string_view kLeftToRightIsolate = "\u2066";     // LRI
inline constexpr std::string_view kFirstStrongIsolate = "\u2068";     // FSI
inline constexpr std::string_view kPopDirectionalIsolate = "\u2069";  // PDI
inline constexpr std::string_view kRightToLeftMark = "\u200F";        // RLM

// The value always reads left to right: numbers with units, paths, codes.
// An empty value stays empty.
std::string IsolateLeftToRight(std::string_view value);
// The value takes the direction of its first strong character (a name that
// may be Arabic or Latin) without changing the order of the text around it.
std::string IsolateFirstStrong(std::string_view value);
// A line of a right-to-left interface that may begin with an isolated
// figure: some text engines take the line's direction from the figure
// inside the isolate (left to right); a leading right-to-left mark fixes it.
std::string RightToLeftLine(std::string_view text);
// The text without any isolate or direction marks (LRI, RLI, FSI, PDI, LRM,
// RLM): what it held before, for copying and comparing.
std::string WithoutDirectionMarks(std::string_view text);

}  // namespace kelm

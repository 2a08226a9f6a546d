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

// The value always reads left to right: numbers with units, paths, codes.
// An empty value stays empty.
std::string IsolateLeftToRight(std::string_view value);
// The value takes the direction of its first strong character (a name that
// may be Arabic or Latin) without changing the order of the text around it.
std::string IsolateFirstStrong(std::string_view value);
// The text without any isolate marks (LRI, RLI, FSI, PDI): what a value held
// before it was isolated, for copying and comparing.
std::string WithoutIsolates(std::string_view text);

}  // namespace kelm

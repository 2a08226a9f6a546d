#pragma once
// Texts are UTF-8 throughout. Where the system counts, pads or cuts
// characters, a character is a code point: these helpers do that counting.
// Malformed bytes count as one character each and are never split further.
#include <cstddef>
#include <string>
#include <string_view>

namespace kelm::utf8 {

// Byte length of the character that starts with this byte (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead);
// Number of characters.
std::size_t Length(std::string_view s);
// Byte offset of the character at index `index` (0-based); s.size() past the end.
std::size_t ByteOffset(std::string_view s, std::size_t index);
// Up to `count` characters from character index `start` (0-based).
std::string_view Substr(std::string_view s, std::size_t start, std::size_t count = std::string_view::npos);
// The first `count` characters, or the whole text.
std::string_view Left(std::string_view s, std::size_t count);
// The last `count` characters, or the whole text.
std::string_view Right(std::string_view s, std::size_t count);
// Decodes the character at byte offset `pos` and advances `pos` past it.
// A malformed sequence yields U+FFFD and advances one byte.
char32_t Next(std::string_view s, std::size_t& pos);
// Appends the UTF-8 form of a code point.
void Append(std::string& out, char32_t cp);

}  // namespace kelm::utf8

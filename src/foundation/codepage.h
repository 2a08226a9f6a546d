#pragma once
// Conversion between UTF-8, the form of every text inside the system, and the
// Arabic Windows code page 1256, the form of texts in the single-byte files
// the system exchanges with earlier installations (dBase tables, text imports,
// values stored by them). Convert only at those file boundaries.
#include <string>
#include <string_view>

namespace kelm {

// Every byte of code page 1256 has a character, so this always succeeds.
std::string Cp1256ToUtf8(std::string_view text);

// Raises TpExceptionRuntime naming the first character that has no code page
// 1256 form, or the position of the first byte that is not valid UTF-8:
// nothing is dropped or replaced silently.
std::string Utf8ToCp1256(std::string_view text);

// Whether the character has a code page 1256 form (every ASCII character has).
bool HasCp1256Form(char32_t character);

}  // namespace kelm

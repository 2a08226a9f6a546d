#pragma once
// Values in the exchange files that other installations read back (branch
// files, transaction files). A value is escaped as XML character data: "<",
// ">", "&" and both quotes become entities, so that no value can open or close
// an element or end an attribute; control characters and characters without a
// code page 1256 form (the code page the files are saved in) become character
// references. The readers unescape, and get the value back unchanged.
#include <string>
#include <string_view>

namespace kelm {

std::string EscapeExportValue(std::string_view value);
// The five entities and decimal or hexadecimal character references back to
// their characters; anything else, a lone "&" included, stays as it is.
std::string UnescapeExportValue(std::string_view text);

}  // namespace kelm

// Field lines of XML import files and of clipboard text: which field a line
// names, and its value (base64 values come back as the bytes encoded).
#include <array>
#include <cstdint>
#include <optional>

#include "data/custom_table.h"
#include "data/export_text_escaping.h"
#include "data/table_register.h"
#include "foundation/format.h"

namespace kelm {
namespace {

constexpr std::string_view kCDataOpen = "<![CDATA[";
constexpr std::string_view kCDataClose = "]]>";

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

constexpr std::array<int8_t, 256> kBase64Values = [] {
  std::array<int8_t, 256> values{};
  values.fill(-1);
  constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < alphabet.size(); ++i) values[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
  return values;
}();

// Standard base64; blanks and line breaks are skipped, the padding may be
// left out. Nothing for a malformed text.
std::optional<std::string> Base64Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3 + 3);
  uint32_t bits = 0;
  int held = 0;  // sextets in `bits`
  int padding = 0;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) <= ' ') continue;
    if (c == '=') {
      ++padding;
      continue;
    }
    const int8_t value = kBase64Values[static_cast<unsigned char>(c)];
    if (value < 0 || padding > 0) return std::nullopt;
    bits = (bits << 6) | static_cast<uint32_t>(value);
    if (++held == 4) {
      out.push_back(static_cast<char>(bits >> 16));
      out.push_back(static_cast<char>(bits >> 8));
      out.push_back(static_cast<char>(bits));
      bits = 0;
      held = 0;
    }
  }
  if (held == 1 || padding > 2 || (padding > 0 && held + padding != 4)) return std::nullopt;
  if (held == 2) out.push_back(static_cast<char>(bits >> 4));
  if (held == 3) {
    out.push_back(static_cast<char>(bits >> 10));
    out.push_back(static_cast<char>(bits >> 2));
  }
  return out;
}

}  // namespace

void TpCustomTable::DecodeFieldNameAndGetItsIndexAndValue(std::string_view line, int& fieldNo,
                                                          std::string& value) const {
  RaiseIfUnbound("DecodeFieldNameAndGetItsIndexAndValue");
  fieldNo = -1;
  value.clear();
  const std::string_view s = Trimmed(line);
  if (s.empty() || s.front() == ';') return;
  // The name is read from the closing tag at the end of the line: an opening
  // tag may carry attributes, and a value may hold "<" unescaped.
  const std::size_t closing = s.rfind("</");
  if (closing == std::string_view::npos) return;
  const std::size_t nameEnd = s.find('>', closing);
  const std::string_view name =
      s.substr(closing + 2, nameEnd == std::string_view::npos ? std::string_view::npos : nameEnd - closing - 2);
  const TpFieldRegister* field = register_->FindFieldRegister(name);
  if (!field) return;

  const std::size_t open = s.find('>');
  std::string_view text = open < closing ? Trimmed(s.substr(open + 1, closing - open - 1)) : std::string_view();
  const std::size_t cdata = text.find(kCDataOpen);
  if (cdata == std::string_view::npos) {
    // The writers escape values (export_text_escaping.h).
    value = UnescapeExportValue(text);
  } else {
    text.remove_prefix(cdata + kCDataOpen.size());
    if (const std::size_t end = text.rfind(kCDataClose); end != std::string_view::npos) text = text.substr(0, end);
    std::optional<std::string> decoded = Base64Decode(Trimmed(text));
    if (!decoded)
      throw TpExceptionRuntime(Format("field [%s] of table [%s]: the base64 value is malformed",
                                      {std::string(name), GetTableProps().BaseName}));
    value = std::move(*decoded);
  }
  fieldNo = field->FFldIndex();
}

}  // namespace kelm

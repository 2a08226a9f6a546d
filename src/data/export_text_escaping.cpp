#include "data/export_text_escaping.h"

#include <cstdint>
#include <optional>

#include "foundation/codepage.h"
#include "foundation/utf8.h"

namespace kelm {
namespace {

struct Entity {
  std::string_view name;
  char character;
};
constexpr Entity kEntities[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};

// The code point of a character reference's digits ("65", "x41"), if valid.
std::optional<char32_t> ReferencedCharacter(std::string_view digits) {
  const bool hex = !digits.empty() && (digits.front() == 'x' || digits.front() == 'X');
  if (hex) digits.remove_prefix(1);
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  uint32_t value = 0;
  for (const char c : digits) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    value = value * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
  }
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  return static_cast<char32_t>(value);
}

}  // namespace

std::string EscapeExportValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  std::size_t pos = 0;
  while (pos < value.size()) {
    const char32_t c = utf8::Next(value, pos);
    switch (c) {
      case '<': out += "&lt;"; continue;
      case '>': out += "&gt;"; continue;
      case '&': out += "&amp;"; continue;
      case '"': out += "&quot;"; continue;
      case '\'': out += "&apos;"; continue;
      default: break;
    }
    if (c < 0x20 || c == 0x7F || !HasCp1256Form(c))
      out += "&#" + std::to_string(static_cast<uint32_t>(c)) + ";";
    else
      utf8::Append(out, c);
  }
  return out;
}

std::string UnescapeExportValue(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t amp = text.find('&', pos);
    if (amp == std::string_view::npos) break;
    out.append(text.substr(pos, amp - pos));
    pos = amp + 1;
    const std::size_t semi = text.find(';', pos);
    if (semi == std::string_view::npos || semi - pos > 9) {
      out += '&';
      continue;
    }
    const std::string_view name = text.substr(pos, semi - pos);
    bool known = false;
    if (!name.empty() && name.front() == '#') {
      if (const std::optional<char32_t> c = ReferencedCharacter(name.substr(1))) {
        utf8::Append(out, *c);
        known = true;
      }
    } else {
      for (const Entity& e : kEntities)
        if (e.name == name) {
          out += e.character;
          known = true;
        }
    }
    if (known)
      pos = semi + 1;
    else
      out += '&';
  }
  if (pos < text.size()) out.append(text.substr(pos));
  return out;
}

}  // namespace kelm

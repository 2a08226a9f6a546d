#include "foundation/rtf_writer.h"

#include <string>
#include <vector>

#include "foundation/codepage.h"
#include "foundation/errors.h"
#include "foundation/utf8.h"

namespace kelm {
namespace {

void AppendUnicode(std::string& out, char32_t cp, std::string_view fallback) {
  // \u takes a signed 16-bit number; characters beyond that plane go as a surrogate pair.
  auto unit = [&](char32_t u) {
    out += "\\u" + std::to_string(u > 32767 ? static_cast<int>(u) - 65536 : static_cast<int>(u));
  };
  if (cp > 0xFFFF) {
    unit(0xD800 + ((cp - 0x10000) >> 10));
    out += '?';
    unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
  } else {
    unit(cp);
  }
  out += fallback;
}

// The code page 1256 byte of a character as \'xx, "?" when it has none.
std::string Fallback(std::string_view character) {
  try {
    const std::string bytes = Utf8ToCp1256(character);
    if (bytes.size() != 1) return "?";
    static const char* const kHex = "0123456789abcdef";
    const auto b = static_cast<unsigned char>(bytes[0]);
    return std::string("\\'") + kHex[b >> 4] + kHex[b & 15];
  } catch (const TpExceptionRuntime&) {
    return "?";
  }
}

void AppendText(std::string& out, std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const char32_t cp = utf8::Next(text, pos);
    if (cp == '\\' || cp == '{' || cp == '}') {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (cp == '\t') {
      out += "\\tab ";
    } else if (cp == '\n') {
      out += "\\line ";
    } else if (cp < 0x20) {
      // other control characters have no place in a text
    } else if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else {
      AppendUnicode(out, cp, Fallback(text.substr(start, pos - start)));
    }
  }
}

std::string FontName(std::string_view name) {
  std::string out;
  for (char c : name)
    if (c != ';') out += c;
  std::string escaped;
  AppendText(escaped, out);
  return escaped;
}

}  // namespace

std::string WriteRtf(const TRichTextDocument& document) {
  std::vector<std::string> fonts;
  auto fontIndex = [&](const std::string& name) {
    for (std::size_t i = 0; i < fonts.size(); ++i)
      if (fonts[i] == name) return i;
    fonts.push_back(name);
    return fonts.size() - 1;
  };
  std::string body;
  for (const TRichTextParagraph& paragraph : document.paragraphs) {
    body += "\\pard";
    switch (paragraph.alignment) {
      case TParagraphAlignment::Left: break;
      case TParagraphAlignment::Center: body += "\\qc"; break;
      case TParagraphAlignment::Right: body += "\\qr"; break;
      case TParagraphAlignment::Justify: body += "\\qj"; break;
    }
    if (paragraph.rightToLeft) body += "\\rtlpar";
    for (const TRichTextRun& run : paragraph.runs) {
      const TRichTextFormat& f = run.format;
      body += "{\\f" + std::to_string(fontIndex(f.font)) + "\\fs" + std::to_string(f.halfPoints);
      if (f.bold) body += "\\b";
      if (f.italic) body += "\\i";
      if (f.underline) body += "\\ul";
      body += ' ';
      AppendText(body, run.text);
      body += '}';
    }
    body += "\\par\n";
  }
  std::string out = "{\\rtf1\\ansi\\ansicpg1256\\deff0\\uc1{\\fonttbl";
  if (fonts.empty()) fonts.emplace_back();
  for (std::size_t i = 0; i < fonts.size(); ++i)
    out += "{\\f" + std::to_string(i) + "\\fnil " + FontName(fonts[i]) + ";}";
  out += "}\n" + body + "}";
  return out;
}

}  // namespace kelm

#include "reports/devices/rtf_device.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "reports/devices/export_helpers.h"

namespace kelm::reports {

namespace {

// RTF measures in twentieths of a point (1440 to the inch).
long Twips(Micrometres value) { return std::lround(value * 1440.0 / 25400.0); }

std::string N(long value) { return std::to_string(value); }

const char* AlignWord(TextAlign align) {
  switch (align) {
    case TextAlign::Right: return "\\qr";
    case TextAlign::Centre: return "\\qc";
    case TextAlign::Justify: return "\\qj";
    case TextAlign::Left: break;
  }
  return "\\ql";
}

const char* LineStyleWord(PenStyle style) {
  switch (style) {
    case PenStyle::Dash: return "\\dplinedash";
    case PenStyle::Dot: return "\\dplinedot";
    case PenStyle::DashDot: return "\\dplinedado";
    case PenStyle::None: return "\\dplinehollow";
    case PenStyle::Solid: break;
  }
  return "\\dplinesolid";
}

// A drawing object's colour: the words dplinecor, dplinecog, dplinecob for
// its pen; dpfillbgcr and so on for its fill.
std::string ColourWords(const char* prefix, ReportColour c) {
  const std::string p = std::string("\\") + prefix + (std::string_view(prefix) == "dpline" ? "co" : "c");
  return p + "r" + N((c >> 16) & 0xFF) + p + "g" + N((c >> 8) & 0xFF) + p + "b" + N(c & 0xFF);
}

// Decodes one UTF-8 sequence; invalid bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto b = static_cast<unsigned char>(text[i++]);
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  if (b >= 0x80 && extra == 0) return 0xFFFD;
  char32_t c = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : extra == 1 ? b & 0x1F : b;
  for (; extra > 0; --extra) {
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return c;
}

void UnicodeWord(std::string& out, unsigned unit) {
  out += "\\u" + std::to_string(static_cast<int16_t>(static_cast<uint16_t>(unit))) + "?";
}

}  // namespace

std::string RtfText(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = NextCodePoint(utf8, i);
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\line ";
    } else if (c == '\t') {
      out += "\\tab ";
    } else if (c < 0x20) {
      // other control characters are left out
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x10000) {
      UnicodeWord(out, static_cast<unsigned>(c));
    } else {
      const unsigned v = static_cast<unsigned>(c) - 0x10000;
      UnicodeWord(out, 0xD800 + (v >> 10));
      UnicodeWord(out, 0xDC00 + (v & 0x3FF));
    }
  }
  return out;
}

int RtfDevice::FontIndex(const std::string& family) {
  auto [it, added] = fonts_.emplace(family, static_cast<int>(fontOrder_.size()));
  if (added) fontOrder_.push_back(family);
  return it->second;
}

int RtfDevice::ColourIndex(ReportColour colour) {
  colour &= 0xFFFFFFu;
  // Index 0 is the reader's automatic colour.
  auto [it, added] = colours_.emplace(colour, static_cast<int>(colourOrder_.size()) + 1);
  if (added) colourOrder_.push_back(colour);
  return it->second;
}

void RtfDevice::Text(const TextCommand& t) {
  if (t.copyMark) return;  // copies are marked on paper only
  const bool rtl = t.direction == TextDirection::RightToLeft;
  body_ += "{\\pard\\plain\\pvpg\\phpg\\posx" + N(Twips(t.frame.left)) + "\\posy" + N(Twips(t.frame.top)) + "\\absw" +
           N(Twips(t.frame.width)) + "\\absh-" + N(Twips(t.frame.height)) + "\\nowrap" + AlignWord(t.align) +
           (rtl ? "\\rtlpar" : "\\ltrpar");
  if (IsVisible(t.background)) body_ += "\\cbpat" + N(ColourIndex(t.background));
  body_ += rtl ? "{\\rtlch" : "{\\ltrch";
  body_ += "\\f" + N(FontIndex(t.font.family)) + "\\fs" + N(std::lround(t.font.pointSize * 2));
  if (t.font.bold) body_ += "\\b";
  if (t.font.italic) body_ += "\\i";
  if (t.font.underline) body_ += "\\ul";
  if (t.font.strikeOut) body_ += "\\strike";
  body_ += "\\cf" + N(ColourIndex(TextColour(t))) + " " + RtfText(t.text) + "}\\par}\n";
}

void RtfDevice::Line(const LineCommand& l) {
  const Micrometres x = std::min(l.from.x, l.to.x), y = std::min(l.from.y, l.to.y);
  body_ += "{\\*\\do\\dobxpage\\dobypage\\dpline\\dpptx" + N(Twips(l.from.x - x)) + "\\dppty" +
           N(Twips(l.from.y - y)) + "\\dpptx" + N(Twips(l.to.x - x)) + "\\dppty" + N(Twips(l.to.y - y)) + "\\dpx" +
           N(Twips(x)) + "\\dpy" + N(Twips(y)) + "\\dpxsize" + N(Twips(std::abs(l.to.x - l.from.x))) + "\\dpysize" +
           N(Twips(std::abs(l.to.y - l.from.y))) + LineStyleWord(l.style) + ColourWords("dpline", l.colour) +
           "\\dplinew" + N(Twips(l.penWidth)) + "}\n";
}

void RtfDevice::Shape(const ShapeCommand& s) {
  body_ += std::string("{\\*\\do\\dobxpage\\dobypage") +
           (s.kind == ShapeKind::Ellipse ? "\\dpellipse" : "\\dprect") +
           (s.kind == ShapeKind::RoundRect ? "\\dproundr" : "") + "\\dpx" + N(Twips(s.frame.left)) + "\\dpy" +
           N(Twips(s.frame.top)) + "\\dpxsize" + N(Twips(s.frame.width)) + "\\dpysize" + N(Twips(s.frame.height)) +
           LineStyleWord(s.penStyle) + ColourWords("dpline", s.penColour) + "\\dplinew" + N(Twips(s.penWidth));
  if (IsVisible(s.fill))
    body_ += ColourWords("dpfillbg", s.fill) + ColourWords("dpfillfg", s.fill) + "\\dpfillpat1";
  else
    body_ += "\\dpfillpat0";
  body_ += "}\n";
}

void RtfDevice::Image(const ImageCommand& i) {
  if (!i.exported || !i.drawn) return;  // a rich text's picture: its text is here
  const std::string png = PngBytes(i);
  if (png.empty()) return;
  static const char kHex[] = "0123456789abcdef";
  body_ += "{\\pard\\plain\\pvpg\\phpg\\posx" + N(Twips(i.frame.left)) + "\\posy" + N(Twips(i.frame.top)) + "\\absw" +
           N(Twips(i.frame.width)) + "\\absh-" + N(Twips(i.frame.height)) + "{\\pict\\pngblip\\picwgoal" +
           N(Twips(i.frame.width)) + "\\pichgoal" + N(Twips(i.frame.height)) + "\n";
  for (std::size_t k = 0; k < png.size(); ++k) {
    const auto b = static_cast<unsigned char>(png[k]);
    body_ += kHex[b >> 4];
    body_ += kHex[b & 15];
    if (k % 64 == 63) body_ += '\n';
  }
  body_ += "}\\par}\n";
}

bool RtfDevice::WriteStart(std::ostream& /*out*/, const ReportDocumentInfo& /*info*/, std::string& /*error*/) {
  body_.clear();
  fonts_.clear();
  fontOrder_.clear();
  colours_.clear();
  colourOrder_.clear();
  pages_ = 0;
  FontIndex("Arial");
  return true;
}

bool RtfDevice::WritePage(std::ostream& /*out*/, const ReportPage& page, std::string& /*error*/) {
  if (pages_ == 0) {
    paperWidth_ = page.width;
    paperHeight_ = page.height;
  } else {
    body_ += "\\pard\\plain\\page\n";
  }
  if (page.width != paperWidth_ || page.height != paperHeight_)
    body_ += "\\sect\\sectd\\pgwsxn" + N(Twips(page.width)) + "\\pghsxn" + N(Twips(page.height)) + "\n";
  ++pages_;
  // Drawing objects anchor in the page's first paragraph.
  body_ += "{\\pard\\plain\\fs2 ";
  for (const DrawCommand& command : page.commands) {
    if (const auto* line = std::get_if<LineCommand>(&command)) Line(*line);
    if (const auto* shape = std::get_if<ShapeCommand>(&command)) Shape(*shape);
  }
  body_ += "\\par}\n";
  for (const DrawCommand& command : page.commands) {
    if (const auto* text = std::get_if<TextCommand>(&command)) Text(*text);
    if (const auto* image = std::get_if<ImageCommand>(&command)) Image(*image);
  }
  return true;
}

bool RtfDevice::WriteEnd(std::ostream& out, std::string& /*error*/) {
  out << "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\n{\\fonttbl";
  for (std::size_t i = 0; i < fontOrder_.size(); ++i)
    out << "{\\f" << i << "\\fnil\\fcharset0 " << RtfText(fontOrder_[i]) << ";}";
  out << "}\n{\\colortbl;";
  for (ReportColour c : colourOrder_)
    out << "\\red" << ((c >> 16) & 0xFF) << "\\green" << ((c >> 8) & 0xFF) << "\\blue" << (c & 0xFF) << ";";
  out << "}\n\\paperw" << Twips(paperWidth_ ? paperWidth_ : 210000) << "\\paperh"
      << Twips(paperHeight_ ? paperHeight_ : 297000) << "\\margl0\\margr0\\margt0\\margb0\n"
      << body_ << "}\n";
  body_.clear();
  return true;
}

}  // namespace kelm::reports

#include "reports/devices/html_device.h"

#include <QByteArray>
#include <cmath>
#include <numbers>
#include <string_view>

#include "reports/devices/export_helpers.h"
#include "reports/engine/report_fonts.h"

namespace kelm::reports {

namespace {

std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\n': out += "<br>"; break;
      case '\r': break;
      default: out += c;
    }
  }
  return out;
}

std::string Box(const ReportRect& r) {
  return "left:" + Millimetres(r.left) + "mm;top:" + Millimetres(r.top) + "mm;width:" + Millimetres(r.width) +
         "mm;height:" + Millimetres(r.height) + "mm;";
}

const char* BorderStyle(PenStyle style) {
  switch (style) {
    case PenStyle::Dash:
    case PenStyle::DashDot: return "dashed";
    case PenStyle::Dot: return "dotted";
    case PenStyle::None: return "none";
    case PenStyle::Solid: break;
  }
  return "solid";
}

std::string FontStyle(const ReportFont& font) {
  const std::string installed = InstalledFamily(font.family).toStdString();
  std::string s = "font-family:'" + Escaped(font.family) + "'";
  if (installed != font.family) s += ",'" + Escaped(installed) + "'";
  s += ",'DejaVu Sans'";
  s += ",sans-serif;font-size:" + Decimal(font.pointSize) + "pt;";
  if (font.bold) s += "font-weight:bold;";
  if (font.italic) s += "font-style:italic;";
  if (font.underline || font.strikeOut)
    s += std::string("text-decoration:") + (font.underline ? "underline" : "") +
         (font.underline && font.strikeOut ? " " : "") + (font.strikeOut ? "line-through" : "") + ";";
  return s;
}

const char* AlignName(TextAlign align) {
  switch (align) {
    case TextAlign::Right: return "right";
    case TextAlign::Centre: return "center";
    case TextAlign::Justify: return "justify";
    case TextAlign::Left: break;
  }
  return "left";
}

void WriteText(std::ostream& out, const TextCommand& t) {
  if (t.copyMark) return;  // copies are marked on paper only
  out << "<div";
  if (t.direction == TextDirection::RightToLeft) out << " dir=\"rtl\"";
  out << " style=\"" << Box(t.frame) << FontStyle(t.font) << "color:" << HexColour(TextColour(t))
      << ";text-align:" << AlignName(t.align) << ";";
  if (IsVisible(t.background)) out << "background:" << HexColour(t.background) << ";";
  if (t.rotationDegrees != 0) out << "transform:rotate(" << Decimal(-t.rotationDegrees) << "deg);transform-origin:0 0;";
  out << "\">" << Escaped(t.text) << "</div>\n";
}

void WriteLine(std::ostream& out, const LineCommand& l) {
  if (l.style == PenStyle::None) return;
  const double dx = l.to.x - l.from.x, dy = l.to.y - l.from.y;
  const auto length = static_cast<Micrometres>(std::lround(std::hypot(dx, dy)));
  out << "<div class=\"line\" style=\"left:" << Millimetres(l.from.x) << "mm;top:"
      << Millimetres(l.from.y - l.penWidth / 2) << "mm;width:" << Millimetres(length) << "mm;border-top:"
      << Millimetres(l.penWidth) << "mm " << BorderStyle(l.style) << " " << HexColour(l.colour) << ";";
  if (dy != 0) {
    const double degrees = std::atan2(dy, dx) * 180 / std::numbers::pi;
    out << "transform:rotate(" << Decimal(std::lround(degrees * 100) / 100.0) << "deg);transform-origin:0 0;";
  }
  out << "\"></div>\n";
}

void WriteShape(std::ostream& out, const ShapeCommand& s) {
  out << "<div style=\"" << Box(s.frame) << "box-sizing:border-box;";
  if (s.penStyle != PenStyle::None)
    out << "border:" << Millimetres(s.penWidth) << "mm " << BorderStyle(s.penStyle) << " " << HexColour(s.penColour)
        << ";";
  if (IsVisible(s.fill)) out << "background:" << HexColour(s.fill) << ";";
  if (s.kind == ShapeKind::Ellipse) out << "border-radius:50%;";
  if (s.kind == ShapeKind::RoundRect) out << "border-radius:12.5%;";
  out << "\"></div>\n";
}

void WriteImage(std::ostream& out, const ImageCommand& i) {
  if (!i.exported || !i.drawn) return;  // a rich text's picture: its text is here
  const std::string png = PngBytes(i);
  if (png.empty()) return;
  const QByteArray base64 = QByteArray(png.data(), static_cast<qsizetype>(png.size())).toBase64();
  out << "<img style=\"" << Box(i.frame) << "\" src=\"data:image/png;base64," << base64.constData() << "\">\n";
}

}  // namespace

bool HtmlDevice::WriteStart(std::ostream& out, const ReportDocumentInfo& info, std::string& /*error*/) {
  out << "<!DOCTYPE html>\n<html"
      << (info.direction == TextDirection::RightToLeft ? " dir=\"rtl\"" : "") << ">\n<head>\n<meta charset=\"utf-8\">\n"
      << "<title>" << Escaped(info.title) << "</title>\n<style>\n"
      << ".page{position:relative;overflow:hidden;margin:0 auto 4mm auto;background:#FFFFFF;"
         "page-break-after:always}\n"
      << ".page div,.page img{position:absolute;margin:0;padding:0;white-space:pre-wrap;overflow:hidden}\n"
      << ".page div.line{height:0;overflow:visible}\n"
      << "</style>\n</head>\n<body>\n";
  return true;
}

bool HtmlDevice::WritePage(std::ostream& out, const ReportPage& page, std::string& /*error*/) {
  out << "<div class=\"page\" id=\"page" << page.number << "\" style=\"width:" << Millimetres(page.width)
      << "mm;height:" << Millimetres(page.height) << "mm\">\n";
  for (const DrawCommand& command : page.commands) {
    std::visit(
        [&](const auto& c) {
          using T = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<T, TextCommand>) WriteText(out, c);
          if constexpr (std::is_same_v<T, LineCommand>) WriteLine(out, c);
          if constexpr (std::is_same_v<T, ShapeCommand>) WriteShape(out, c);
          if constexpr (std::is_same_v<T, ImageCommand>) WriteImage(out, c);
        },
        command);
  }
  out << "</div>\n";
  return true;
}

bool HtmlDevice::WriteEnd(std::ostream& out, std::string& /*error*/) {
  out << "</body>\n</html>\n";
  return true;
}

}  // namespace kelm::reports

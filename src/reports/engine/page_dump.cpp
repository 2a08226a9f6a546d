#include "reports/engine/page_dump.h"

#include <QImage>
#include <cstdio>

namespace kelm::reports {

namespace {

std::string RectText(const ReportRect& r) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%d,%d %dx%d", r.left, r.top, r.width, r.height);
  return buffer;
}

const char* AlignText(TextAlign align) {
  switch (align) {
    case TextAlign::Left: return "left";
    case TextAlign::Right: return "right";
    case TextAlign::Centre: return "centre";
    case TextAlign::Justify: return "justify";
  }
  return "";
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string DumpPage(const ReportPage& page, const DumpOptions& options) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "page %d (%dx%d)\n", page.number, page.width, page.height);
  std::string out = buffer;
  for (const DrawCommand& command : page.commands) {
    if (const auto* text = std::get_if<TextCommand>(&command)) {
      out += "  text " + RectText(text->frame) + " " + AlignText(text->align);
      if (text->direction == TextDirection::RightToLeft) out += " rtl";
      if (text->number) {
        std::snprintf(buffer, sizeof buffer, " number=%.*f", text->number->decimals, text->number->value);
        out += buffer;
      }
      if (text->copyMark) out += " copy-mark";
      out += " \"" + Escaped(text->text) + "\"\n";
      if (options.runs) {
        for (const TextRun& run : text->runs) {
          std::snprintf(buffer, sizeof buffer, "    run %d,%d w%d %s \"", run.origin.x, run.origin.y,
                        run.width, run.direction == TextDirection::RightToLeft ? "rtl" : "ltr");
          out += buffer + run.text + "\"\n";
        }
      }
    } else if (const auto* line = std::get_if<LineCommand>(&command)) {
      std::snprintf(buffer, sizeof buffer, "  line %d,%d-%d,%d w%d\n", line->from.x, line->from.y,
                    line->to.x, line->to.y, line->penWidth);
      out += buffer;
    } else if (const auto* shape = std::get_if<ShapeCommand>(&command)) {
      out += "  shape " + RectText(shape->frame) + "\n";
    } else if (const auto* image = std::get_if<ImageCommand>(&command)) {
      std::snprintf(buffer, sizeof buffer, " %dx%d px\n", image->image ? image->image->width() : 0,
                    image->image ? image->image->height() : 0);
      out += "  image " + RectText(image->frame) + buffer;
    }
  }
  return out;
}

std::string DumpPages(const std::vector<ReportPage>& pages, const DumpOptions& options) {
  std::string out;
  for (const ReportPage& page : pages) out += DumpPage(page, options);
  return out;
}

}  // namespace kelm::reports

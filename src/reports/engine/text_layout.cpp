#include "reports/engine/text_layout.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "reports/engine/report_fonts.h"

namespace kelm::reports {

namespace {

// Texts are laid out at 2540 dots per inch: one dot is 10 micrometres.
constexpr double kMicrometresPerDot = 10.0;

const QPaintDevice& LayoutDevice() {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_Mono);
    image.setDotsPerMeterX(100000);
    image.setDotsPerMeterY(100000);
    return image;
  }();
  return device;
}

// The Qt font of a report font, kept: building one costs more than laying
// out a short text.
// Kept for the program's life and never destroyed: Qt's font caches may be
// gone by the time static objects are.
const QFont& LayoutFont(const ReportFont& font) {
  static auto& fonts = *new std::vector<std::pair<ReportFont, QFont>>;
  for (const auto& [reportFont, qfont] : fonts) {
    if (reportFont == font) return qfont;
  }
  if (fonts.size() > 64) fonts.clear();
  fonts.emplace_back(font, ToQFont(font));
  return fonts.back().second;
}

const QFontMetricsF& LayoutMetrics(const ReportFont& font) {
  static auto& metrics = *new std::vector<std::pair<ReportFont, QFontMetricsF>>;
  for (const auto& [reportFont, fm] : metrics) {
    if (reportFont == font) return fm;
  }
  if (metrics.size() > 64) metrics.clear();
  metrics.emplace_back(font, QFontMetricsF(LayoutFont(font), &LayoutDevice()));
  return metrics.back().second;
}

// One line of left-to-right text without tabs: measured without a full
// layout (most texts of a report are such).
bool IsPlainLine(const QString& text) {
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u >= 0x0590 || u == u'\t' || c == QChar::LineSeparator) return false;
  }
  return true;
}

Micrometres ToMicrometres(qreal dots) {
  return static_cast<Micrometres>(std::lround(dots * kMicrometresPerDot));
}

enum class CharDirection : unsigned char { Left, Right, Number, Neutral };

CharDirection DirectionOf(QChar c) {
  switch (c.direction()) {
    case QChar::DirL:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirLRI:
      return CharDirection::Left;
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirRLI:
      return CharDirection::Right;
    case QChar::DirEN:
    case QChar::DirAN:
      return CharDirection::Number;
    default:
      return CharDirection::Neutral;
  }
}

bool HasRightToLeft(const QString& text, int from, int to) {
  for (int i = from; i < to; ++i) {
    if (DirectionOf(text[i]) == CharDirection::Right) return true;
  }
  return false;
}

// The pieces of [from, to) drawn in one direction, in logical order: a
// coarse form of the bidirectional algorithm (numbers after right-to-left
// letters read left to right; blanks take their neighbours' direction when
// both agree, else the paragraph's).
struct DirectionRun {
  int from, to;
  bool rightToLeft;
};

std::vector<DirectionRun> DirectionRuns(const QString& text, int from, int to, bool paragraphRtl) {
  const int n = to - from;
  std::vector<CharDirection> dirs(static_cast<std::size_t>(n));
  bool lastStrongRtl = paragraphRtl;
  for (int i = 0; i < n; ++i) {
    CharDirection d = DirectionOf(text[from + i]);
    if (d == CharDirection::Left) lastStrongRtl = false;
    if (d == CharDirection::Right) lastStrongRtl = true;
    if (d == CharDirection::Number && !lastStrongRtl) d = CharDirection::Left;
    dirs[static_cast<std::size_t>(i)] = d;
  }
  // Resolved direction: true for right to left; numbers count as right to
  // left for their neighbouring blanks but draw left to right.
  auto side = [&](CharDirection d) { return d != CharDirection::Left; };
  std::vector<bool> rtl(static_cast<std::size_t>(n));
  for (int i = 0; i < n;) {
    const auto ui = static_cast<std::size_t>(i);
    if (dirs[ui] != CharDirection::Neutral) {
      rtl[ui] = dirs[ui] == CharDirection::Right;
      ++i;
      continue;
    }
    int j = i;
    while (j < n && dirs[static_cast<std::size_t>(j)] == CharDirection::Neutral) ++j;
    const bool before = i == 0 ? paragraphRtl : side(dirs[ui - 1]);
    const bool after = j == n ? paragraphRtl : side(dirs[static_cast<std::size_t>(j)]);
    const bool value = before == after ? before : paragraphRtl;
    for (int k = i; k < j; ++k) rtl[static_cast<std::size_t>(k)] = value;
    i = j;
  }
  std::vector<DirectionRun> runs;
  for (int i = 0; i < n; ++i) {
    const bool r = rtl[static_cast<std::size_t>(i)];
    if (!runs.empty() && runs.back().rightToLeft == r) {
      runs.back().to = from + i + 1;
    } else {
      runs.push_back({from + i, from + i + 1, r});
    }
  }
  return runs;
}

// Horizontal extent, in dots, of the glyphs of [from, to) on a line.
std::pair<qreal, qreal> GlyphExtent(const QTextLine& line, int from, int to) {
  qreal left = 1e12, right = -1e12;
  for (const QGlyphRun& run : line.glyphRuns(from, to - from)) {
    const QList<QPointF> positions = run.positions();
    const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(run.glyphIndexes());
    for (qsizetype i = 0; i < positions.size(); ++i) {
      left = std::min(left, positions[i].x());
      right = std::max(right, positions[i].x() + (i < advances.size() ? advances[i].x() : 0.0));
    }
  }
  if (left > right) left = right = line.cursorToX(from);
  return {left, right};
}

void AddRuns(LaidOutLine& out, const QString& text, const QTextLine& line, int from, int to,
             const ReportFont& font, ReportColour colour, bool paragraphRtl) {
  const Micrometres baseline = out.top + ToMicrometres(line.ascent());
  auto addRun = [&](int a, int b, qreal left, qreal right, bool rtl) {
    TextRun run;
    run.text = text.mid(a, b - a).toStdString();
    run.origin = {ToMicrometres(left), baseline};
    run.width = ToMicrometres(right - left);
    run.font = font;
    run.colour = colour;
    run.direction = rtl ? TextDirection::RightToLeft : TextDirection::LeftToRight;
    out.runs.push_back(std::move(run));
  };
  if (!HasRightToLeft(text, from, to) && !paragraphRtl) {
    const qreal left = line.cursorToX(from);
    addRun(from, to, left, left + line.naturalTextWidth(), false);
    return;
  }
  const std::vector<DirectionRun> runs = DirectionRuns(text, from, to, paragraphRtl);
  if (runs.size() == 1) {
    // One direction: the line's ends are the run's ends.
    const qreal a = line.cursorToX(from), b = line.cursorToX(to);
    addRun(from, to, std::min(a, b), std::max(a, b), runs.front().rightToLeft);
    return;
  }
  for (const DirectionRun& r : runs) {
    // Blanks between runs draw nothing: leave them out of the runs.
    int a = r.from, b = r.to;
    while (a < b && text[a].isSpace()) ++a;
    while (b > a && text[b - 1].isSpace()) --b;
    if (a == b) continue;
    const auto [left, right] = GlyphExtent(line, a, b);
    addRun(a, b, left, right, r.rightToLeft);
  }
}

}  // namespace

TextDirection DirectionOfText(std::string_view utf8) {
  // Most texts open with a Latin letter or are plain ASCII: no right-to-left
  // character can come before the first byte outside ASCII.
  std::size_t at = 0;
  for (; at < utf8.size(); ++at) {
    const auto byte = static_cast<unsigned char>(utf8[at]);
    if (byte >= 0x80) break;
    if ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z') return TextDirection::LeftToRight;
  }
  if (at == utf8.size()) return TextDirection::LeftToRight;
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  for (QChar c : text) {
    const CharDirection d = DirectionOf(c);
    if (d == CharDirection::Right) return TextDirection::RightToLeft;
    if (d == CharDirection::Left) return TextDirection::LeftToRight;
  }
  return TextDirection::LeftToRight;
}

LaidOutText LayoutText(std::string_view utf8, const ReportFont& font, ReportColour colour,
                       const TextFrame& frame) {
  LaidOutText result;
  QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  text.remove(QChar('\r'));
  text.replace(QChar('\n'), QChar::LineSeparator);
  // Blanks at the end draw nothing and must not push an aligned text aside.
  qsizetype end = text.size();
  while (end > 0 && text[end - 1] == QChar(' ')) --end;
  text.truncate(end);
  if (text.isEmpty()) return result;

  if (!frame.wordWrap && frame.direction == TextDirection::LeftToRight && IsPlainLine(text)) {
    const QFontMetricsF& fm = LayoutMetrics(font);
    int to = static_cast<int>(text.size());
    while (to > 0 && text[to - 1].isSpace()) --to;
    const QString line = text.left(to);
    const qreal width = fm.horizontalAdvance(line);
    const qreal frameWidth = std::max<qreal>(frame.width / kMicrometresPerDot, 1.0);
    qreal left = 0;
    if (frame.align == TextAlign::Right) left = frameWidth - width;
    if (frame.align == TextAlign::Centre) left = (frameWidth - width) / 2;
    LaidOutLine out;
    out.height = ToMicrometres(std::ceil(fm.ascent() + fm.descent() + std::max<qreal>(fm.leading(), 0)));
    out.text = line.toStdString();
    if (to > 0) {
      TextRun run;
      run.text = out.text;
      run.origin = {ToMicrometres(left), ToMicrometres(fm.ascent())};
      run.width = ToMicrometres(width);
      run.font = font;
      run.colour = colour;
      out.runs.push_back(std::move(run));
    }
    result.lineCount = 1;
    result.naturalWidth = ToMicrometres(width);
    result.height = result.neededHeight = out.height;
    result.lines.push_back(std::move(out));
    return result;
  }

  QTextLayout layout(text, LayoutFont(font), const_cast<QPaintDevice*>(&LayoutDevice()));
  QTextOption option;
  Qt::Alignment align = Qt::AlignAbsolute;
  switch (frame.align) {
    case TextAlign::Left: align |= Qt::AlignLeft; break;
    case TextAlign::Right: align |= Qt::AlignRight; break;
    case TextAlign::Centre: align |= Qt::AlignHCenter; break;
    case TextAlign::Justify: align |= Qt::AlignJustify; break;
  }
  option.setAlignment(align);
  const bool rtl = frame.direction == TextDirection::RightToLeft;
  option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
  option.setWrapMode(frame.wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                    : QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.setCacheEnabled(true);

  const qreal width = std::max<qreal>(frame.width / kMicrometresPerDot, 1.0);
  qreal y = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    line.setLeadingIncluded(true);
    line.setPosition(QPointF(0, y));
    y += line.height();
  }
  layout.endLayout();

  result.lineCount = static_cast<std::size_t>(layout.lineCount());
  for (int i = 0; i < layout.lineCount(); ++i) {
    const QTextLine line = layout.lineAt(i);
    LaidOutLine out;
    out.top = ToMicrometres(line.y());
    out.height = ToMicrometres(line.y() + line.height()) - out.top;
    const Micrometres bottom = out.top + out.height;
    result.neededHeight = bottom;
    const bool fits = frame.height <= 0 || bottom <= frame.height || i == 0;
    if (!fits) {
      result.allFits = false;
      continue;
    }
    int from = line.textStart(), to = from + line.textLength();
    while (to > from && (text[to - 1] == QChar::LineSeparator || text[to - 1].isSpace())) --to;
    out.text = text.mid(from, to - from).toStdString();
    result.naturalWidth = std::max(result.naturalWidth, ToMicrometres(line.naturalTextWidth()));
    if (to > from) AddRuns(out, text, line, from, to, font, colour, rtl);
    result.height = bottom;
    result.lines.push_back(std::move(out));
  }
  return result;
}

std::vector<LaidOutLine> LinesFrom(const std::vector<LaidOutLine>& lines, std::size_t first) {
  std::vector<LaidOutLine> rest;
  if (first >= lines.size()) return rest;
  const Micrometres shift = lines[first].top;
  for (std::size_t i = first; i < lines.size(); ++i) {
    LaidOutLine line = lines[i];
    line.top -= shift;
    for (TextRun& run : line.runs) run.origin.y -= shift;
    rest.push_back(std::move(line));
  }
  return rest;
}

ReportRect CalcPrintableSize(std::string_view text, const ReportFont& font, Micrometres width,
                             bool wordWrap, TextAlign align) {
  TextFrame frame;
  frame.width = wordWrap ? width : std::max<Micrometres>(width, 1);
  frame.align = align;
  frame.wordWrap = wordWrap;
  const LaidOutText laid = LayoutText(text, font, kReportBlack, frame);
  return ReportRect{0, 0, laid.naturalWidth, laid.neededHeight};
}

}  // namespace kelm::reports

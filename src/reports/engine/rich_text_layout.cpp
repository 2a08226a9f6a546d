#include "reports/engine/rich_text_layout.h"

#include <QFont>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/text_language.h"
#include "reports/engine/report_fonts.h"

namespace kelm::reports {
namespace {

// Fonts are sized in hundredths of a point: fine enough for every device,
// whatever the screen's resolution.
constexpr double kUnitsPerPoint = 100.0;
constexpr double kMicrometresPerPoint = 25400.0 / 72.0;

Micrometres ToMicrometres(qreal units) {
  return static_cast<Micrometres>(std::lround(units * kMicrometresPerPoint / kUnitsPerPoint));
}
qreal ToUnits(Micrometres micrometres) { return micrometres * kUnitsPerPoint / kMicrometresPerPoint; }

QFont LayoutFont(const ReportFont& font) {
  QFont qfont(InstalledFamily(font.family));
  // Arabic letters come from DejaVu Sans when the face lacks them.
  qfont.setFamilies({InstalledFamily(font.family), QStringLiteral("DejaVu Sans")});
  qfont.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pointSize * kUnitsPerPoint))));
  qfont.setBold(font.bold);
  qfont.setItalic(font.italic);
  qfont.setUnderline(font.underline);
  qfont.setStrikeOut(font.strikeOut);
  qfont.setHintingPreference(QFont::PreferNoHinting);
  qfont.setKerning(true);
  return qfont;
}

ReportFont RunFont(const TRichTextFormat& format, const ReportFont& base) {
  ReportFont font = base;
  if (!format.font.empty()) font.family = format.font;
  font.pointSize = format.halfPoints / 2.0;
  font.bold = format.bold;
  font.italic = format.italic;
  font.underline = format.underline;
  return font;
}

Qt::Alignment ParagraphAlignment(TParagraphAlignment alignment) {
  switch (alignment) {
    case TParagraphAlignment::Center: return Qt::AlignHCenter;
    case TParagraphAlignment::Right: return Qt::AlignRight | Qt::AlignAbsolute;
    case TParagraphAlignment::Justify: return Qt::AlignJustify;
    default: return Qt::AlignLeft | Qt::AlignAbsolute;
  }
}

// The horizontal extent of the glyphs of one piece of a line.
bool PieceExtent(const QTextLine& line, int from, int length, qreal& left, qreal& right) {
  left = std::numeric_limits<qreal>::max();
  right = std::numeric_limits<qreal>::lowest();
  for (const QGlyphRun& run : line.glyphRuns(from, length)) {
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(glyphs);
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
      left = std::min(left, positions[i].x());
      right = std::max(right, positions[i].x() + (i < advances.size() ? advances[i].x() : 0));
    }
  }
  return left <= right;
}

}  // namespace

TRichTextDocument PlainTextDocument(std::string_view text, const ReportFont& font, TextAlign align,
                                    TextDirection direction) {
  TRichTextDocument document;
  TRichTextParagraph& paragraph = document.paragraphs.emplace_back();
  paragraph.rightToLeft = direction == TextDirection::RightToLeft;
  switch (align) {
    case TextAlign::Right: paragraph.alignment = TParagraphAlignment::Right; break;
    case TextAlign::Centre: paragraph.alignment = TParagraphAlignment::Center; break;
    case TextAlign::Justify: paragraph.alignment = TParagraphAlignment::Justify; break;
    default: paragraph.alignment = TParagraphAlignment::Left; break;
  }
  TRichTextFormat format;
  format.font = font.family;
  format.halfPoints = static_cast<int>(std::lround(font.pointSize * 2));
  format.bold = font.bold;
  format.italic = font.italic;
  format.underline = font.underline;
  if (!text.empty()) paragraph.runs.push_back({std::string(text), format});
  return document;
}

RichTextLayout LayoutRichText(const TRichTextDocument& document, ReportPoint topLeft, Micrometres width,
                              const ReportFont& base, ReportColour colour) {
  RichTextLayout result;
  Micrometres top = topLeft.y;
  for (const TRichTextParagraph& paragraph : document.paragraphs) {
    QString text;
    QList<QTextLayout::FormatRange> formats;
    std::vector<ReportFont> fonts;
    for (const TRichTextRun& run : paragraph.runs) {
      QString piece = QString::fromUtf8(run.text.data(), static_cast<qsizetype>(run.text.size()));
      piece.replace(QChar('\n'), QChar::LineSeparator);
      if (piece.isEmpty()) continue;
      fonts.push_back(RunFont(run.format, base));
      QTextLayout::FormatRange range;
      range.start = static_cast<int>(text.size());
      range.length = static_cast<int>(piece.size());
      range.format.setFont(LayoutFont(fonts.back()));
      formats.push_back(range);
      text += piece;
    }
    const ReportFont paragraphFont = fonts.empty() ? base : fonts.front();
    QTextLayout layout(text, LayoutFont(paragraphFont));
    QTextOption option;
    option.setTextDirection(paragraph.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(width > 0 ? ParagraphAlignment(paragraph.alignment) : Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setFormats(formats);
    layout.setCacheEnabled(true);
    const qreal lineWidth = width > 0 ? ToUnits(width) : 1e9;
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(lineWidth);
      line.setPosition(QPointF(0, y));
      y += line.height();
    }
    layout.endLayout();

    for (int l = 0; l < layout.lineCount(); ++l) {
      const QTextLine line = layout.lineAt(l);
      const int lineStart = line.textStart(), lineEnd = line.textStart() + line.textLength();
      const Micrometres baseline = top + ToMicrometres(line.y() + line.ascent());
      result.width = std::max(result.width, ToMicrometres(line.naturalTextWidth()));
      for (qsizetype f = 0; f < formats.size(); ++f) {
        const int from = std::max(lineStart, formats[f].start);
        int to = std::min(lineEnd, formats[f].start + formats[f].length);
        while (to > from && (text[to - 1] == QChar::LineSeparator || text[to - 1].isSpace())) --to;
        if (to <= from) continue;
        qreal left = 0, right = 0;
        if (!PieceExtent(line, from, to - from, left, right)) continue;
        TextRun run;
        run.text = text.mid(from, to - from).toStdString();
        run.origin = {topLeft.x + ToMicrometres(left), baseline};
        run.width = ToMicrometres(right - left);
        run.font = fonts[static_cast<std::size_t>(f)];
        run.colour = colour;
        run.direction = HasArabicChars(run.text) ? TextDirection::RightToLeft : TextDirection::LeftToRight;
        result.runs.push_back(std::move(run));
      }
    }
    top += ToMicrometres(y);
  }
  result.height = top - topLeft.y;
  return result;
}

void DrawTextRuns(QPainter& painter, const std::vector<TextRun>& runs) {
  painter.save();
  const qreal scale = kMicrometresPerPoint / kUnitsPerPoint;
  painter.scale(scale, scale);
  for (const TextRun& run : runs) {
    painter.setFont(LayoutFont(run.font));
    painter.setPen(QColor::fromRgba(run.colour));
    const QString text = QString::fromStdString(run.text);
    QTextLayout layout(text, painter.font());
    QTextOption option;
    option.setTextDirection(run.direction == TextDirection::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e9);
    layout.endLayout();
    // The run's origin is its left end on the baseline.
    layout.draw(&painter, QPointF(ToUnits(run.origin.x), ToUnits(run.origin.y) - line.ascent()));
  }
  painter.restore();
}

}  // namespace kelm::reports

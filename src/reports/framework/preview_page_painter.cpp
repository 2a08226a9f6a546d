#include "reports/framework/preview_page_painter.h"

#include <QColor>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <cmath>

#include "reports/framework/preview_fonts.h"
#include "ui/qt_text.h"

namespace kelm::reports {

namespace {

QColor ToQColor(ReportColour colour) { return QColor::fromRgba(colour); }

Qt::PenStyle ToPenStyle(PenStyle style) {
  switch (style) {
    case PenStyle::Solid: return Qt::SolidLine;
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::None: return Qt::NoPen;
  }
  return Qt::SolidLine;
}

class PagePainter {
 public:
  PagePainter(QPainter& painter, const PreviewPaintScale& scale) : p_(painter), s_(scale) {}

  double X(Micrometres v) const { return v * s_.pixelsPerMicrometre; }
  QPointF Point(ReportPoint at) const { return {X(at.x), X(at.y)}; }
  QRectF Rect(const ReportRect& r) const { return {X(r.left), X(r.top), X(r.width), X(r.height)}; }

  QPen Pen(Micrometres width, ReportColour colour, PenStyle style) const {
    QPen pen(ToQColor(colour), std::max(X(width), 1.0), ToPenStyle(style));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
  }

  void operator()(const TextCommand& text) {
    p_.save();
    if (text.rotationDegrees != 0) {
      // Turned counter-clockwise about the frame's top left.
      const QPointF pivot = Point({text.frame.left, text.frame.top});
      p_.translate(pivot);
      p_.rotate(-text.rotationDegrees);
      p_.translate(-pivot);
    }
    if (qAlpha(text.background) != 0) p_.fillRect(Rect(text.frame), ToQColor(text.background));
    for (const TextRun& run : text.runs) {
      const double pixelSize = run.font.pointSize * 25400.0 / 72.0 * s_.pixelsPerMicrometre;
      const QFont font = PreviewFont(run.font, pixelSize, s_.dotsPerInch);
      const QString shown = ToQString(run.text);
      p_.setFont(font);
      p_.setPen(ToQColor(run.colour));
      p_.setLayoutDirection(run.direction == TextDirection::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
      // The screen's glyphs at this size are a little wider or narrower than
      // the laid-out run: the run is fitted to its width, so that the page
      // looks as it prints.
      const double drawn = QFontMetricsF(font, p_.device()).horizontalAdvance(shown);
      const double wanted = X(run.width);
      const QPointF origin = Point(run.origin);
      if (run.width > 0 && drawn > 0 && std::abs(drawn - wanted) > 0.5) {
        p_.save();
        p_.translate(origin);
        p_.scale(wanted / drawn, 1.0);
        p_.drawText(QPointF(0, 0), shown);
        p_.restore();
      } else {
        p_.drawText(origin, shown);
      }
    }
    p_.restore();
  }

  void operator()(const LineCommand& line) {
    if (line.style == PenStyle::None) return;
    p_.setPen(Pen(line.penWidth, line.colour, line.style));
    p_.drawLine(Point(line.from), Point(line.to));
  }

  void operator()(const ShapeCommand& shape) {
    p_.setPen(shape.penStyle == PenStyle::None ? QPen(Qt::NoPen) : Pen(shape.penWidth, shape.penColour, shape.penStyle));
    p_.setBrush(qAlpha(shape.fill) != 0 ? QBrush(ToQColor(shape.fill)) : QBrush(Qt::NoBrush));
    const QRectF r = Rect(shape.frame);
    switch (shape.kind) {
      case ShapeKind::Rectangle: p_.drawRect(r); break;
      case ShapeKind::RoundRect: p_.drawRoundedRect(r, 25, 25, Qt::RelativeSize); break;
      case ShapeKind::Ellipse: p_.drawEllipse(r); break;
    }
    p_.setBrush(Qt::NoBrush);
  }

  void operator()(const ImageCommand& image) {
    if (image.image && !image.image->isNull()) p_.drawImage(Rect(image.frame), *image.image);
  }

 private:
  QPainter& p_;
  const PreviewPaintScale& s_;
};

}  // namespace

void PaintReportPage(QPainter& painter, const ReportPage& page, const PreviewPaintScale& scale,
                     const std::vector<ReportRect>& marked) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  PagePainter draw(painter, scale);
  painter.fillRect(draw.Rect({0, 0, page.width, page.height}), Qt::white);
  for (const DrawCommand& command : page.commands) std::visit(draw, command);
  for (const ReportRect& r : marked) {
    painter.fillRect(draw.Rect(r), QColor(255, 200, 0, 110));
    painter.setPen(QPen(QColor(230, 120, 0), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(draw.Rect(r));
  }
  painter.restore();
}

}  // namespace kelm::reports

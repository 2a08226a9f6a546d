#include "reports/devices/page_painter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <functional>

#include "reports/engine/report_fonts.h"

namespace kelm::reports {

namespace {

QColor ColourOf(ReportColour colour) { return QColor::fromRgba(colour); }

Qt::PenStyle QtPenStyle(PenStyle style) {
  switch (style) {
    case PenStyle::Solid: return Qt::SolidLine;
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::None: return Qt::NoPen;
  }
  return Qt::SolidLine;
}

QPen PenOf(double width, ReportColour colour, PenStyle style) {
  QPen pen(ColourOf(colour));
  pen.setWidthF(width);
  pen.setStyle(QtPenStyle(style));
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

QString ToQString(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int AlignmentFlags(TextAlign align) {
  switch (align) {
    case TextAlign::Right: return Qt::AlignRight;
    case TextAlign::Centre: return Qt::AlignHCenter;
    case TextAlign::Justify:
    case TextAlign::Left: return Qt::AlignLeft;
  }
  return Qt::AlignLeft;
}

// Turns the painter about a point, counter-clockwise.
void TurnAbout(QPainter& painter, QPointF centre, double degrees) {
  painter.translate(centre);
  painter.rotate(-degrees);
  painter.translate(-centre);
}

}  // namespace

std::size_t PagePainter::FontHash::operator()(const ReportFont& f) const {
  std::size_t h = std::hash<std::string>{}(f.family);
  h = h * 31 + std::hash<double>{}(f.pointSize);
  return h * 31 + (f.bold ? 1 : 0) + (f.italic ? 2 : 0) + (f.underline ? 4 : 0) + (f.strikeOut ? 8 : 0);
}

QPointF PagePainter::At(ReportPoint p) const { return QPointF(p.x * scaleX_, p.y * scaleY_); }

QRectF PagePainter::Box(const ReportRect& r) const {
  return QRectF(r.left * scaleX_, r.top * scaleY_, r.width * scaleX_, r.height * scaleY_);
}

const QFont& PagePainter::FontOf(const ReportFont& font) {
  auto it = fonts_.find(font);
  if (it == fonts_.end()) {
    QFont q = ToQFont(font);
    if (options_.zoom != 1.0) q.setPointSizeF(std::max(q.pointSizeF() * options_.zoom, 0.5));
    it = fonts_.emplace(font, q).first;
  }
  return it->second;
}

void PagePainter::Paint(QPainter& painter, const ReportPage& page, const std::string& copyText) {
  const QPaintDevice& device = *painter.device();
  scaleX_ = options_.zoom * device.logicalDpiX() / 25400.0;
  scaleY_ = options_.zoom * device.logicalDpiY() / 25400.0;
  font_ = nullptr;
  textPen_ = false;
  direction_ = painter.layoutDirection() == Qt::RightToLeft ? TextDirection::RightToLeft : TextDirection::LeftToRight;
  for (const DrawCommand& command : page.commands) {
    std::visit(
        [&](const auto& c) {
          using T = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<T, TextCommand>) PaintText(painter, c, copyText);
          if constexpr (std::is_same_v<T, LineCommand>) PaintLine(painter, c);
          if constexpr (std::is_same_v<T, ShapeCommand>) PaintShape(painter, c);
          if constexpr (std::is_same_v<T, ImageCommand>) PaintImage(painter, c);
        },
        command);
  }
}

void PagePainter::UseTextStyle(QPainter& painter, const ReportFont& font, ReportColour colour,
                               TextDirection direction) {
  const QFont& q = FontOf(font);
  if (font_ != &q) {
    painter.setFont(q);
    font_ = &q;
  }
  if (!textPen_ || textColour_ != colour) {
    painter.setPen(ColourOf(colour));
    textColour_ = colour;
    textPen_ = true;
  }
  if (direction_ != direction) {
    painter.setLayoutDirection(direction == TextDirection::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    direction_ = direction;
  }
}

void PagePainter::PaintText(QPainter& painter, const TextCommand& text, const std::string& copyText) {
  const bool turned = text.rotationDegrees != 0;
  if (turned) {
    painter.save();
    TurnAbout(painter, At({text.frame.left, text.frame.top}), text.rotationDegrees);
  }
  if ((text.background >> 24) != 0) painter.fillRect(Box(text.frame), ColourOf(text.background));
  if (text.copyMark && !(copyText.empty() && options_.copyMarkAsLaidOut)) {
    // The mark was laid out for the document; each copy prints its own text.
    if (!copyText.empty()) {
      const QString mark = ToQString(copyText);
      UseTextStyle(painter, text.font, text.runs.empty() ? kReportBlack : text.runs.front().colour, text.direction);
      painter.drawText(Box(text.frame), AlignmentFlags(text.align) | Qt::AlignVCenter, mark);
    }
  } else {
    for (const TextRun& run : text.runs) DrawRun(painter, run);
  }
  if (turned) {
    painter.restore();
    // The painter is back to its style before the turn.
    font_ = nullptr;
    textPen_ = false;
    direction_ = painter.layoutDirection() == Qt::RightToLeft ? TextDirection::RightToLeft : TextDirection::LeftToRight;
  }
}

void PagePainter::DrawRun(QPainter& painter, const TextRun& run) {
  UseTextStyle(painter, run.font, run.colour, run.direction);
  const QString shown = ToQString(run.text);
  if (options_.fitRunsToWidth && run.width > 0) {
    const double drawn = QFontMetricsF(*font_, painter.device()).horizontalAdvance(shown);
    const double wanted = run.width * scaleX_;
    if (drawn > 0 && std::abs(drawn - wanted) > 0.5) {
      painter.save();
      painter.translate(At(run.origin));
      painter.scale(wanted / drawn, 1.0);
      painter.drawText(QPointF(0, 0), shown);
      painter.restore();
      return;
    }
  }
  painter.drawText(At(run.origin), shown);
}

void PagePainter::PaintLine(QPainter& painter, const LineCommand& line) {
  if (line.style == PenStyle::None) return;
  textPen_ = false;
  painter.setPen(PenOf(std::max(line.penWidth * scaleY_, options_.minimumPenWidth), line.colour, line.style));
  painter.drawLine(At(line.from), At(line.to));
}

void PagePainter::PaintShape(QPainter& painter, const ShapeCommand& shape) {
  textPen_ = false;
  painter.setPen(PenOf(std::max(shape.penWidth * scaleY_, options_.minimumPenWidth), shape.penColour, shape.penStyle));
  painter.setBrush((shape.fill >> 24) != 0 ? QBrush(ColourOf(shape.fill)) : QBrush(Qt::NoBrush));
  const QRectF r = Box(shape.frame);
  switch (shape.kind) {
    case ShapeKind::Rectangle: painter.drawRect(r); break;
    case ShapeKind::RoundRect: painter.drawRoundedRect(r, 12.5, 12.5, Qt::RelativeSize); break;
    case ShapeKind::Ellipse: painter.drawEllipse(r); break;
  }
  painter.setBrush(Qt::NoBrush);
}

void PagePainter::PaintImage(QPainter& painter, const ImageCommand& image) {
  // A picture for the file exports only (a rich text's) is drawn by its text.
  if (image.drawn && image.image && !image.image->isNull()) painter.drawImage(Box(image.frame), *image.image);
}

}  // namespace kelm::reports

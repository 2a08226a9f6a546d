#include "reports/devices/page_painter.h"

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

QRectF RectOf(const ReportRect& r) { return QRectF(r.left, r.top, r.width, r.height); }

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

QPen PenOf(Micrometres width, ReportColour colour, PenStyle style) {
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

// Turns the painter about the frame's top left, counter-clockwise.
void TurnAboutTopLeft(QPainter& painter, const ReportRect& frame, double degrees) {
  if (degrees == 0) return;
  painter.translate(frame.left, frame.top);
  painter.rotate(-degrees);
  painter.translate(-frame.left, -frame.top);
}

}  // namespace

std::size_t PagePainter::FontHash::operator()(const ReportFont& f) const {
  std::size_t h = std::hash<std::string>{}(f.family);
  h = h * 31 + std::hash<double>{}(f.pointSize);
  return h * 31 + (f.bold ? 1 : 0) + (f.italic ? 2 : 0) + (f.underline ? 4 : 0) + (f.strikeOut ? 8 : 0);
}

void PagePainter::ScaleToMicrometres(QPainter& painter, const QPaintDevice& device) {
  painter.scale(device.logicalDpiX() / 25400.0, device.logicalDpiY() / 25400.0);
}

const QFont& PagePainter::FontOf(const ReportFont& font) {
  auto it = fonts_.find(font);
  if (it == fonts_.end()) {
    // The engine's face, sized for a painter that draws in thousandths of a
    // millimetre: a point is 25.4 / 72 mm.
    QFont q = ToQFont(font);
    q.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pointSize * 25400.0 / 72.0))));
    it = fonts_.emplace(font, q).first;
  }
  return it->second;
}

void PagePainter::Paint(QPainter& painter, const ReportPage& page, const std::string& copyText) {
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

void PagePainter::PaintText(QPainter& painter, const TextCommand& text, const std::string& copyText) {
  const bool turned = text.rotationDegrees != 0;
  if (turned) {
    painter.save();
    TurnAboutTopLeft(painter, text.frame, text.rotationDegrees);
  }
  if ((text.background >> 24) != 0) painter.fillRect(RectOf(text.frame), ColourOf(text.background));
  if (text.copyMark) {
    // The mark was laid out for the document; each copy prints its own text.
    if (!copyText.empty()) {
      const QString mark = ToQString(copyText);
      painter.setFont(FontOf(text.font));
      painter.setPen(text.runs.empty() ? QColor(Qt::black) : ColourOf(text.runs.front().colour));
      painter.drawText(RectOf(text.frame), AlignmentFlags(text.align) | Qt::AlignVCenter, mark);
    }
  } else {
    for (const TextRun& run : text.runs) {
      painter.setFont(FontOf(run.font));
      painter.setPen(ColourOf(run.colour));
      painter.setLayoutDirection(run.direction == TextDirection::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
      painter.drawText(QPointF(run.origin.x, run.origin.y), ToQString(run.text));
    }
  }
  if (turned) painter.restore();
}

void PagePainter::PaintLine(QPainter& painter, const LineCommand& line) {
  if (line.style == PenStyle::None) return;
  painter.setPen(PenOf(line.penWidth, line.colour, line.style));
  painter.drawLine(QPointF(line.from.x, line.from.y), QPointF(line.to.x, line.to.y));
}

void PagePainter::PaintShape(QPainter& painter, const ShapeCommand& shape) {
  painter.setPen(PenOf(shape.penWidth, shape.penColour, shape.penStyle));
  painter.setBrush((shape.fill >> 24) != 0 ? QBrush(ColourOf(shape.fill)) : QBrush(Qt::NoBrush));
  const QRectF r = RectOf(shape.frame);
  switch (shape.kind) {
    case ShapeKind::Rectangle: painter.drawRect(r); break;
    case ShapeKind::RoundRect: painter.drawRoundedRect(r, 12.5, 12.5, Qt::RelativeSize); break;
    case ShapeKind::Ellipse: painter.drawEllipse(r); break;
  }
  painter.setBrush(Qt::NoBrush);
}

void PagePainter::PaintImage(QPainter& painter, const ImageCommand& image) {
  if (image.image && !image.image->isNull()) painter.drawImage(RectOf(image.frame), *image.image);
}

}  // namespace kelm::reports

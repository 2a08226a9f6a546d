#include "ui/drawing_helpers.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTextLayout>
#include <algorithm>

#include "ui/colors.h"

namespace kelm {
namespace {

// The shared off-screen image: grown, never shrunk.
QImage& SharedImage() {
  static QImage image;
  return image;
}

int MulDiv(int a, int b, int c) { return c == 0 ? 0 : static_cast<int>((static_cast<long long>(a) * b) / c); }

TAlignment Mirrored(TAlignment a) {
  return a == taLeftJustify ? taRightJustify : a == taRightJustify ? taLeftJustify : a;
}

// Prepares the shared image for the rectangle; R is its area in the image.
QImage& GetDrawBitMap(QPainter& painter, const QRect& rect, QRect& r, TAlignment& alignment) {
  QImage& image = SharedImage();
  if (image.width() < rect.width() || image.height() < rect.height()) {
    QImage bigger(std::max(image.width(), rect.width()), std::max(image.height(), rect.height()),
                  QImage::Format_ARGB32_Premultiplied);
    image.swap(bigger);
  }
  r = QRect(0, 0, rect.width(), rect.height());
  QPainter p(&image);
  p.fillRect(r, painter.brush().color());  // the brush's colour, solid
  if (painter.layoutDirection() == Qt::RightToLeft) alignment = Mirrored(alignment);
  return image;
}

// Plain text (no tab, line break or decoration) on a painter not mirrored:
// one layout gives both the width that places it and the glyphs drawn,
// laid out, placed and clipped as drawing it left-aligned in the rectangle
// of that width does. False for other text, which the caller measures and
// draws.
bool DrawMeasuredOnce(QPainter& painter, const QRect& rect, int dx, int dy, const QString& text,
                      TAlignment alignment) {
  const QFont& font = painter.font();
  if (painter.layoutDirection() == Qt::RightToLeft || text.isEmpty() || font.underline() || font.strikeOut() ||
      font.overline())
    return false;
  for (const QChar c : text)
    if (c == u'\t' || c == u'\n' || c == u'\r' || c == u'&' || c.unicode() == 0x9c) return false;
  QTextLayout layout(text, font);
  QTextOption option;
  option.setTextDirection(painter.layoutDirection());
  option.setAlignment(Qt::AlignLeft);
  option.setFlags(option.flags() | QTextOption::IncludeTrailingSpaces);
  layout.setTextOption(option);
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(0x01000000);
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
  if (layout.lineCount() != 1) return false;
  const int width = qRound(line.horizontalAdvance());
  const int x = TextStartX(rect, dx, width, alignment, font.italic());
  const QRect box(x, rect.top() + dy, width + 1, rect.height() - dy);
  const QRectF bounds(box.x(), box.y(), line.naturalTextWidth(), line.height());
  if (!QRectF(box).contains(bounds)) painter.setClipRect(QRectF(box), Qt::IntersectClip);
  line.draw(&painter, QPointF(box.x(), box.y()));
  return true;
}

}  // namespace

int TextStartX(const QRect& rect, int dx, int textWidth, TAlignment alignment, bool italic) {
  const int right = rect.left() + rect.width();
  switch (alignment) {
    case taRightJustify:
      return right - textWidth - dx - (italic ? 3 : 1);
    case taCenter:
      return rect.left() + rect.width() / 2 - textWidth / 2;
    default:
      return rect.left() + dx;
  }
}

void DrawTextRect(QPainter& painter, const QRect& rect, int dx, int dy, const QString& text, TAlignment alignment,
                  bool rightToLeft) {
  if (painter.brush().style() == Qt::SolidPattern || painter.brush().style() == Qt::NoBrush) {
    if (painter.layoutDirection() == Qt::RightToLeft && !rightToLeft) alignment = Mirrored(alignment);
    painter.save();
    painter.setClipRect(rect);
    if (!DrawMeasuredOnce(painter, rect, dx, dy, text, alignment)) {
      // Other text: measured, then drawn in the rectangle of its width.
      const int width = QFontMetrics(painter.font()).horizontalAdvance(text);
      const int x = TextStartX(rect, dx, width, alignment, painter.font().italic());
      painter.drawText(QRect(x, rect.top() + dy, width + 1, rect.height() - dy),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs, text);
    }
    painter.restore();
    return;
  }
  QRect r;
  QImage& image = GetDrawBitMap(painter, rect, r, alignment);
  {
    QPainter p(&image);
    p.setFont(painter.font());
    p.setPen(painter.pen());
    p.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    QRect textRect;
    int flags = Qt::TextExpandTabs | Qt::AlignTop;
    switch (alignment) {
      case taRightJustify:
        textRect = QRect(QPoint(0, dy), QPoint(r.width() - dx - 2, r.height() - 1));
        flags |= Qt::AlignRight;
        break;
      case taCenter:
        textRect = QRect(QPoint(dx, dy), QPoint(r.width() - 2, r.height() - 1));
        flags |= Qt::AlignHCenter;
        break;
      default:
        textRect = QRect(QPoint(dx, dy), QPoint(r.width() - 1, r.height() - 1));
        flags |= Qt::AlignLeft;
    }
    p.setClipRect(r);
    p.drawText(textRect, flags, text);
  }
  painter.drawImage(rect.topLeft(), image, r);
}

void InternalDrawGlyphRect(QPainter& painter, const QRect& rect, const QPixmap& glyph, bool transparent, int offset) {
  const int x = rect.left() + rect.width() / 2 - glyph.width() / 2 + offset;
  const int y = rect.top() + rect.height() / 2 - glyph.height() / 2 + offset;
  if (!transparent || glyph.isNull()) {
    painter.drawPixmap(x, y, glyph);
    return;
  }
  QPixmap see = glyph;
  const QColor key = glyph.toImage().pixelColor(0, 0);
  see.setMask(glyph.createMaskFromColor(key, Qt::MaskInColor));
  painter.drawPixmap(x, y, see);
}

void DrawGlyphRect(QPainter& painter, const QRect& rect, const QPixmap& glyph, TAlignment alignment) {
  QRect r;
  QImage& image = GetDrawBitMap(painter, rect, r, alignment);
  {
    QPainter p(&image);
    InternalDrawGlyphRect(p, r, glyph, false, 0);
  }
  painter.drawImage(rect.topLeft(), image, r);
}

void DrawButtonRect(QPainter& painter, const QRect& rect, bool pressed, const QPixmap* glyph, const QString& caption) {
  const QPalette pal;
  painter.fillRect(rect, pal.color(QPalette::Button));
  const QColor highlight = pal.color(QPalette::Light), light = pal.color(QPalette::Midlight),
               dark = pal.color(QPalette::Shadow), shadow = pal.color(QPalette::Dark);
  const QColor outerTL = pressed ? dark : highlight, innerTL = pressed ? shadow : light;
  const QColor outerBR = pressed ? highlight : dark, innerBR = pressed ? light : shadow;
  auto frame = [&](QRect r, QColor tl, QColor br) {
    painter.setPen(tl);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(br);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
  };
  frame(rect, outerTL, outerBR);
  frame(rect.adjusted(1, 1, -1, -1), innerTL, innerBR);
  const int shift = pressed ? 1 : 0;
  if (glyph) InternalDrawGlyphRect(painter, rect, *glyph, true, shift);
  if (!caption.isEmpty()) {
    painter.setPen(pal.color(QPalette::ButtonText));
    // Sunken: the whole caption one pixel lower and to the right.
    const QRect area = QRect(QPoint(rect.left() + 2, rect.top() + 2), QPoint(rect.right() - 3, rect.bottom() - 3))
                           .translated(shift, shift);
    painter.drawText(area, Qt::AlignCenter, caption);
  }
}

void GradientFillRect(QPainter& painter, const QRect& rect, QColor start, int bands, int direction, QColor end) {
  if (!SupportsColors16bits() || rect.isEmpty()) return;
  const int n = std::max(bands, 2);
  const int w = rect.width(), h = rect.height();
  QImage image(w, h, QImage::Format_RGB32);
  QPainter p(&image);
  for (int i = 0; i < n; ++i) {
    const QColor c(start.red() + MulDiv(i, end.red() - start.red(), n - 1),
                   start.green() + MulDiv(i, end.green() - start.green(), n - 1),
                   start.blue() + MulDiv(i, end.blue() - start.blue(), n - 1));
    const int x0 = MulDiv(i, w, n), x1 = MulDiv(i + 1, w, n);
    const int y0 = MulDiv(i, h, n), y1 = MulDiv(i + 1, h, n);
    switch (direction) {
      case 0:
        p.fillRect(QRect(QPoint(0, y0), QPoint(w - 1, y1 - 1)), c);
        break;
      case 1:
        p.fillRect(QRect(QPoint(x0, 0), QPoint(x1 - 1, h - 1)), c);
        break;
      case 2:
      case 3: {
        QRect column(QPoint(x0, 0), QPoint(x1 - 1, y1 - 1));
        QRect row(QPoint(0, y0), QPoint(x1 - 1, y1 - 1));
        if (direction == 3) {
          column = QRect(QPoint(w - x1, 0), QPoint(w - x0 - 1, y1 - 1));
          row = QRect(QPoint(w - x1, y0), QPoint(w - 1, y1 - 1));
        }
        p.fillRect(column, c);
        p.fillRect(row, c);
        break;
      }
      default:
        break;
    }
  }
  p.end();
  painter.drawImage(rect.topLeft(), image);
}

void TextureFillRect(QPainter& painter, const QRect& rect, const QPixmap& bitmap) {
  if (bitmap.isNull()) return;
  painter.drawTiledPixmap(rect, bitmap);
}

}  // namespace kelm

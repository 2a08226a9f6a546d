#include "ui/grid/grid_hot_bar_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace kelm {
namespace {

const QColor kInk(40, 40, 40);
const QColor kPaper(Qt::white);
const QColor kMark(51, 102, 204);

// A sheet with its outline and a few lines of text.
void Sheet(QPainter& p, const QRectF& r, int lines) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(kPaper);
  p.drawRect(r);
  p.setPen(QPen(kMark, 1));
  for (int i = 0; i < lines; ++i) {
    const qreal y = r.top() + 2 + 2 * i;
    p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
  }
}

void CopyAll(QPainter& p) {
  Sheet(p, QRectF(0.5, 0.5, 6, 7), 0);
  Sheet(p, QRectF(3.5, 3.5, 6, 7), 3);
}

// A sheet whose second and fourth rows are marked.
void SelectiveStart(QPainter& p) {
  Sheet(p, QRectF(1.5, 0.5, 8, 10), 0);
  for (int i = 0; i < 4; ++i) {
    const qreal y = 2.5 + 2 * i;
    if (i % 2 == 1) {
      p.fillRect(QRectF(2.5, y - 0.5, 6.5, 1.6), kMark);
    } else {
      p.setPen(QPen(kInk, 1));
      p.drawLine(QPointF(3.5, y), QPointF(7.5, y));
    }
  }
}

// A red cross, edged in white so that it shows on the bar's red.
void Cancel(QPainter& p) {
  for (const QPen& pen : {QPen(kPaper, 3.6, Qt::SolidLine, Qt::RoundCap),
                          QPen(QColor(200, 30, 30), 2.2, Qt::SolidLine, Qt::RoundCap)}) {
    p.setPen(pen);
    p.drawLine(QPointF(2, 2), QPointF(9, 9));
    p.drawLine(QPointF(9, 2), QPointF(2, 9));
  }
}

void Accept(QPainter& p) {
  p.setPen(QPen(QColor(20, 150, 40), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF({QPointF(1.5, 5.5), QPointF(4.5, 8.5), QPointF(9.5, 2)}));
}

// A table with its title row, and an arrow turning back over it.
void DefaultLayout(QPainter& p) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(kPaper);
  p.drawRect(QRectF(0.5, 0.5, 8, 7));
  p.fillRect(QRectF(1, 1, 7.5, 2), QColor(160, 160, 160));
  p.drawLine(QPointF(3.5, 0.5), QPointF(3.5, 7.5));
  p.drawLine(QPointF(6, 0.5), QPointF(6, 7.5));
  QPainterPath arc;
  arc.arcMoveTo(QRectF(4, 4, 6, 6), 270);
  arc.arcTo(QRectF(4, 4, 6, 6), 270, 220);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kMark, 1.4));
  p.drawPath(arc);
  p.setBrush(kMark);
  p.setPen(Qt::NoPen);
  p.drawPolygon(QPolygonF({QPointF(7, 8), QPointF(7, 11), QPointF(4.5, 9.5)}));
}

// A wheel with eight teeth.
void Options(QPainter& p) {
  const QPointF c(5.5, 5.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(90, 90, 90));
  for (int i = 0; i < 8; ++i) {
    p.save();
    p.translate(c);
    p.rotate(45.0 * i);
    p.drawRect(QRectF(-1, -5.5, 2, 3));
    p.restore();
  }
  p.drawEllipse(c, 3.6, 3.6);
  p.setBrush(kPaper);
  p.drawEllipse(c, 1.5, 1.5);
}

// Three columns under their titles; the middle one hidden.
void ColumnFields(QPainter& p) {
  for (int i = 0; i < 3; ++i) {
    const QRectF r(0.5 + 3.5 * i, 0.5, 3, 10);
    if (i == 1) {
      p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DotLine));
      p.setBrush(Qt::NoBrush);
      p.drawRect(r);
      continue;
    }
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(r);
    p.fillRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 0.5, 2), kMark);
  }
}

// In the order of the button types.
using DrawGlyph = void (*)(QPainter&);
constexpr DrawGlyph kGlyphs[kHotBarButtons] = {CopyAll,       SelectiveStart, Cancel,      Accept,
                                               DefaultLayout, Options,        ColumnFields};

}  // namespace

QIcon HotBarGlyph(TpGridHotBarBtnType type) {
  QPixmap pixmap(kHotBarGlyphSize, kHotBarGlyphSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  kGlyphs[type](p);
  p.end();
  return QIcon(pixmap);
}

}  // namespace kelm

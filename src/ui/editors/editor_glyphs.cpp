#include "ui/editors/editor_glyphs.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace kelm {
namespace {

const QColor kInk(40, 40, 40);
const QColor kPaper(Qt::white);
const QColor kBinding(200, 40, 40);
const QColor kSun(240, 170, 20);
const QColor kMoon(90, 100, 160);

// A sheet with a red top band, two rings and a grid of days; 10 x 10.
void Calendar(QPainter& p) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(kPaper);
  p.drawRect(QRectF(0.5, 1.5, 9, 8));
  p.fillRect(QRectF(1, 2, 8, 2), kBinding);
  p.setPen(QPen(kInk, 1));
  p.drawLine(QPointF(3.5, 0), QPointF(3.5, 2.5));
  p.drawLine(QPointF(6.5, 0), QPointF(6.5, 2.5));
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col) p.fillRect(QRectF(2 + 2.5 * col, 5 + 2 * row, 1.5, 1), kInk);
}

// A dial with its hands at ten past ten; 10 x 10.
void Clock(QPainter& p) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(kPaper);
  p.drawEllipse(QRectF(0.5, 0.5, 9, 9));
  p.setPen(QPen(kInk, 1.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(5, 5), QPointF(5, 2));
  p.drawLine(QPointF(5, 5), QPointF(7.2, 5));
}

// A sun: a disc and eight rays; 17 x 16.
void Day(QPainter& p) {
  const QPointF c(8.5, 8);
  p.setPen(QPen(kSun, 1.4, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 8; ++i) {
    p.save();
    p.translate(c);
    p.rotate(45.0 * i);
    p.drawLine(QPointF(0, -5.2), QPointF(0, -7));
    p.restore();
  }
  p.setPen(Qt::NoPen);
  p.setBrush(kSun);
  p.drawEllipse(c, 3.6, 3.6);
}

// A crescent moon; 17 x 16.
void Night(QPainter& p) {
  QPainterPath disc;
  disc.addEllipse(QPointF(8.5, 8), 6, 6);
  QPainterPath bite;
  bite.addEllipse(QPointF(11.5, 6), 5.2, 5.2);
  p.setPen(Qt::NoPen);
  p.setBrush(kMoon);
  p.drawPath(disc.subtracted(bite));
}

}  // namespace

QSize EditorGlyphSize(TEditorGlyph glyph) {
  return glyph == TEditorGlyph::Day || glyph == TEditorGlyph::Night ? QSize(17, 16) : QSize(10, 10);
}

QPixmap EditorGlyphPixmap(TEditorGlyph glyph, int pixelRatio) {
  const QSize size = EditorGlyphSize(glyph);
  QPixmap pixmap(size * pixelRatio);
  pixmap.setDevicePixelRatio(pixelRatio);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  switch (glyph) {
    case TEditorGlyph::Calendar: Calendar(p); break;
    case TEditorGlyph::Clock: Clock(p); break;
    case TEditorGlyph::Day: Day(p); break;
    case TEditorGlyph::Night: Night(p); break;
  }
  p.end();
  return pixmap;
}

QIcon EditorGlyph(TEditorGlyph glyph) {
  QIcon icon;
  icon.addPixmap(EditorGlyphPixmap(glyph, 1));
  icon.addPixmap(EditorGlyphPixmap(glyph, 2));
  return icon;
}

void ShowGlyphOnButton(QToolButton& button, TEditorGlyph glyph) {
  button.setArrowType(Qt::NoArrow);
  button.setIcon(EditorGlyph(glyph));
  button.setIconSize(EditorGlyphSize(glyph));
}

void ShowGlyphOnLabel(QLabel& label, TEditorGlyph glyph) {
  const int ratio = label.devicePixelRatio() > 1.0 ? 2 : 1;
  label.setPixmap(EditorGlyphPixmap(glyph, ratio));
}

}  // namespace kelm

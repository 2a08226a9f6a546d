#pragma once
// Free drawing routines shared by grids, panels and message windows: one line
// of text in a cell with alignment and margins, a centred glyph, a button
// face, a colour gradient and a tiled texture. Text over a patterned brush is
// composed in one shared off-screen image so that no seams show.
#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>

#include "ui/alignment.h"

class QPainter;

namespace kelm {


// The x where DrawTextRect starts a text of that width on a solid background.
int TextStartX(const QRect& rect, int dx, int textWidth, TAlignment alignment, bool italic);

void DrawTextRect(QPainter& painter, const QRect& rect, int dx, int dy, const QString& text, TAlignment alignment,
                  bool rightToLeft);
void InternalDrawGlyphRect(QPainter& painter, const QRect& rect, const QPixmap& glyph, bool transparent, int offset);
void DrawGlyphRect(QPainter& painter, const QRect& rect, const QPixmap& glyph, TAlignment alignment);
void DrawButtonRect(QPainter& painter, const QRect& rect, bool pressed, const QPixmap* glyph, const QString& caption);
// Direction 0: stripes top to bottom; 1: left to right; 2: bands around the
// top-left corner; 3: around the top-right corner. Fewer than 2 bands count as 2.
void GradientFillRect(QPainter& painter, const QRect& rect, QColor start, int bands, int direction, QColor end);
void TextureFillRect(QPainter& painter, const QRect& rect, const QPixmap& bitmap);

}  // namespace kelm

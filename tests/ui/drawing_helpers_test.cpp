// Drawing routines checked on the pixels they leave.
#include "ui/drawing_helpers.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace kelm {
namespace {

QRect InkBox(const QImage& image, const QColor& background) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) != background) box |= QRect(x, y, 1, 1);
  return box;
}

TEST(DrawingHelpers, TextPositions) {
  struct Row {
    TAlignment alignment;
    bool italic;
    int expected;
  };
  const QRect cell(10, 0, 100, 20);
  for (const Row& row : {Row{taLeftJustify, false, 14}, Row{taRightJustify, false, 10 + 100 - 30 - 4 - 1},
                         Row{taRightJustify, true, 10 + 100 - 30 - 4 - 3}, Row{taCenter, false, 10 + 50 - 15}})
    EXPECT_EQ(TextStartX(cell, 4, 30, row.alignment, row.italic), row.expected) << row.alignment << row.italic;
}

// A cell text drawn on a plain background leaves the pixels of the text
// measured first and then drawn in the rectangle of its width, whichever
// way it is laid out inside.
TEST(DrawingHelpers, CellTextLeavesThePixelsOfMeasuringThenDrawing) {
  struct Row {
    const char* text;
    TAlignment alignment;
    bool italic, bold;
    Qt::LayoutDirection direction;
    int width;  // of the cell
  };
  const Row rows[] = {
      {"C1000001", taLeftJustify, false, false, Qt::LeftToRight, 80},
      {"-1,234,567.89", taRightJustify, false, false, Qt::LeftToRight, 80},
      {"Sat 13 Apr 2024", taCenter, false, false, Qt::LeftToRight, 80},
      {"a name far too long for its cell", taLeftJustify, false, false, Qt::LeftToRight, 60},
      {"a name far too long for its cell", taRightJustify, false, false, Qt::LeftToRight, 60},
      {"ffj Wavy italic", taRightJustify, true, false, Qt::LeftToRight, 120},
      {"Bold total ", taRightJustify, false, true, Qt::LeftToRight, 120},
      {"trailing   ", taLeftJustify, false, false, Qt::LeftToRight, 120},
      {"\u0627\u0644\u0645\u062c\u0645\u0648\u0639 12", taRightJustify, false, false, Qt::LeftToRight, 120},
      {"\u0627\u0644\u0645\u062c\u0645\u0648\u0639 12", taLeftJustify, false, false, Qt::LayoutDirectionAuto, 120},
      {"mixed \u0639\u0631\u0628\u064a text", taCenter, false, false, Qt::LayoutDirectionAuto, 120},
      {"Mirrored", taLeftJustify, false, false, Qt::RightToLeft, 120},
      {"tab\there", taLeftJustify, false, false, Qt::LeftToRight, 120},
  };
  for (const Row& row : rows) {
    const QRect cell(5, 3, row.width, 17);
    const QString text = QString::fromUtf8(row.text);
    QFont font;
    font.setItalic(row.italic);
    font.setBold(row.bold);
    auto canvas = [&] {
      QImage image(row.width + 20, 26, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::white);
      return image;
    };
    QImage drawn = canvas(), expected = canvas();
    {
      QPainter p(&drawn);
      p.setFont(font);
      p.setLayoutDirection(row.direction);
      DrawTextRect(p, cell, 2, 2, text, row.alignment, row.direction == Qt::RightToLeft);
    }
    {
      QPainter p(&expected);
      p.setFont(font);
      p.setLayoutDirection(row.direction);
      p.setClipRect(cell);
      const int width = QFontMetrics(font).horizontalAdvance(text);
      const int x = TextStartX(cell, 2, width, row.alignment, row.italic);
      p.drawText(QRect(x, cell.top() + 2, width + 1, cell.height() - 2),
                 Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs, text);
    }
    EXPECT_EQ(drawn, expected) << row.text << " " << row.alignment << " " << row.direction;
  }
}

TEST(DrawingHelpers, TextOverAPatternedBrushHasNoSeams) {
  QImage image(120, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setBrush(QBrush(QColor(0, 0, 200), Qt::Dense4Pattern));
  p.setPen(Qt::yellow);
  DrawTextRect(p, QRect(0, 0, 120, 20), 2, 2, "Total", taLeftJustify, false);
  p.end();
  // Behind the text the brush colour lies solid: no white holes of the pattern.
  int holes = 0;
  for (int x = 80; x < 120; ++x)
    for (int y = 0; y < 20; ++y)
      if (image.pixelColor(x, y) == QColor(Qt::white)) ++holes;
  EXPECT_EQ(holes, 0);
  EXPECT_EQ(image.pixelColor(100, 10), QColor(0, 0, 200));
}

TEST(DrawingHelpers, GradientWithTooFewBandsUsesTwo) {
  for (int bands : {0, 1, 2}) {
    QImage image(10, 100, QImage::Format_RGB32);
    QPainter p(&image);
    GradientFillRect(p, image.rect(), Qt::black, bands, 0, Qt::white);
    p.end();
    EXPECT_EQ(image.pixelColor(5, 10), QColor(Qt::black)) << bands;
    EXPECT_EQ(image.pixelColor(5, 49), QColor(Qt::black)) << bands;
    EXPECT_EQ(image.pixelColor(5, 50), QColor(Qt::white)) << bands;
  }
  // Around the top-left corner: the first band is an L along the top and left edges.
  QImage image(100, 100, QImage::Format_RGB32);
  QPainter p(&image);
  GradientFillRect(p, image.rect(), Qt::black, 2, 2, Qt::white);
  p.end();
  EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(90, 10), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(10, 90), QColor(Qt::white));
}

TEST(DrawingHelpers, PressedButtonMovesCaptionAndGlyphOnePixel) {
  QPixmap glyph(6, 6);
  glyph.fill(Qt::magenta);  // the corner colour is transparent
  {
    QPainter g(&glyph);
    g.fillRect(2, 2, 2, 2, Qt::red);
  }
  auto draw = [&](bool pressed, bool withGlyph) {
    QImage image(60, 24, QImage::Format_RGB32);
    QPainter p(&image);
    DrawButtonRect(p, image.rect(), pressed, withGlyph ? &glyph : nullptr, withGlyph ? QString() : QString("Ok"));
    p.end();
    // Inside the bevel only the caption or glyph differs from the face.
    return InkBox(image.copy(3, 3, 54, 18), image.pixelColor(5, 5));
  };
  EXPECT_EQ(draw(true, false).topLeft(), draw(false, false).topLeft() + QPoint(1, 1));
  EXPECT_EQ(draw(true, true).topLeft(), draw(false, true).topLeft() + QPoint(1, 1));
  EXPECT_EQ(draw(false, true).size(), QSize(2, 2));  // the magenta corners stayed transparent
}

TEST(DrawingHelpers, TextureTilesAndCutsAtTheEdges) {
  QPixmap tile(4, 4);
  tile.fill(Qt::green);
  QImage image(10, 6, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  TextureFillRect(p, QRect(1, 1, 7, 3), tile);
  p.end();
  EXPECT_EQ(InkBox(image, Qt::white), QRect(1, 1, 7, 3));
}

}  // namespace
}  // namespace kelm

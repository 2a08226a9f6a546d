// The texts of a grid's cells are laid out once and kept: a kept text must
// draw what DrawTextRect draws, and the texts kept stay few.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>

#include "ui/drawing_helpers.h"
#include "ui/grid/kept_cell_texts.h"

namespace kelm {
namespace {

QImage Blank() {
  QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  return image;
}

TEST(KeptCellTextsTest, AKeptTextDrawsWhatTheMeasuredDrawingDraws) {
  KeptCellTexts kept;
  struct Case {
    QString text;
    TAlignment alignment;
    QRect cell;
  };
  const Case cases[] = {
      {"Cash box", taLeftJustify, QRect(10, 5, 120, 17)},
      {"1,234,567.89", taRightJustify, QRect(10, 5, 120, 17)},
      {"Yes", taCenter, QRect(10, 5, 60, 17)},
      {"A name far too long for its narrow cell", taLeftJustify, QRect(10, 5, 70, 17)},
      {"-98,765.40", taRightJustify, QRect(10, 5, 40, 17)},
      {"\u0635\u0646\u062F\u0648\u0642 12", taLeftJustify, QRect(10, 5, 120, 17)},
      {"trailing  ", taRightJustify, QRect(10, 5, 120, 12)},
  };
  for (const Case& c : cases) {
    QImage expected = Blank(), drawn = Blank();
    {
      QPainter p(&expected);
      DrawTextRect(p, c.cell, 2, 2, c.text, c.alignment, false);
    }
    for (int time = 0; time < 2; ++time) {  // laid out, then kept
      drawn = Blank();
      QPainter p(&drawn);
      kept.UseFont(p.font());
      ASSERT_TRUE(kept.Draw(p, c.cell, 2, 2, c.text, c.alignment)) << c.text.toStdString();
      EXPECT_FALSE(p.hasClipping());
    }
    EXPECT_TRUE(drawn == expected) << c.text.toStdString();
  }
}

TEST(KeptCellTextsTest, TextsLaidOutOtherwiseAreLeftToTheCaller) {
  KeptCellTexts kept;
  QImage image = Blank();
  QPainter p(&image);
  kept.UseFont(p.font());
  for (const char* text : {"a\tb", "two\nlines", "&Save", ""})
    EXPECT_FALSE(kept.Draw(p, QRect(0, 0, 100, 17), 2, 2, text, taLeftJustify)) << text;
  p.setLayoutDirection(Qt::RightToLeft);
  EXPECT_FALSE(kept.Draw(p, QRect(0, 0, 100, 17), 2, 2, "mirrored", taLeftJustify));
  p.setLayoutDirection(Qt::LeftToRight);
  QFont underlined = p.font();
  underlined.setUnderline(true);
  kept.UseFont(underlined);
  EXPECT_FALSE(kept.Draw(p, QRect(0, 0, 100, 17), 2, 2, "underlined", taLeftJustify));
  EXPECT_EQ(kept.Count(), 0);
}

TEST(KeptCellTextsTest, TheTextsKeptStayFewAndGoWithTheFont) {
  KeptCellTexts kept;
  QImage image = Blank();
  QPainter p(&image);
  kept.UseFont(p.font());
  for (int i = 0; i < 5 * KeptCellTexts::kGeneration; ++i)
    ASSERT_TRUE(kept.Draw(p, QRect(0, 0, 100, 17), 2, 2, QString::number(i), taRightJustify));
  EXPECT_LE(kept.Count(), 2 * KeptCellTexts::kGeneration);
  EXPECT_GE(kept.Count(), KeptCellTexts::kGeneration);
  QFont bold = p.font();
  bold.setBold(true);
  kept.UseFont(bold);
  EXPECT_EQ(kept.Count(), 0);
}

}  // namespace
}  // namespace kelm

// Rich texts laid out into runs of several fonts, wrapped in their width,
// Arabic paragraphs right to left, and their picture for spreadsheets.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include "foundation/rtf_reader.h"
#include "reports/engine/rich_text_commands.h"
#include "reports/engine/rich_text_layout.h"

namespace kelm::reports {
namespace {

constexpr const char* kTwoFonts =
    R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}{\f1 Courier New;}}\f0\fs20 Total {\b\fs28 due} {\f1 now}\par second line\par})";

TEST(RichTextLayout, RunsKeepTheirFontsAndFollowEachOther) {
  const RichTextLayout layout =
      LayoutRichText(ReadRtf(kTwoFonts), {10000, 5000}, 150000, {"Arial", 10}, kReportBlack);
  ASSERT_EQ(layout.runs.size(), 4u);
  EXPECT_EQ(layout.runs[0].text, "Total");
  EXPECT_EQ(layout.runs[1].text, "due");
  EXPECT_TRUE(layout.runs[1].font.bold);
  EXPECT_EQ(layout.runs[1].font.pointSize, 14);
  EXPECT_EQ(layout.runs[2].text, "now");
  EXPECT_EQ(layout.runs[2].font.family, "Courier New");
  EXPECT_EQ(layout.runs[3].text, "second line");
  EXPECT_EQ(layout.runs[0].origin.x, 10000);
  EXPECT_LT(layout.runs[0].origin.x + layout.runs[0].width, layout.runs[1].origin.x);
  EXPECT_LT(layout.runs[1].origin.x + layout.runs[1].width, layout.runs[2].origin.x);
  EXPECT_EQ(layout.runs[0].origin.y, layout.runs[1].origin.y) << "one baseline for the line";
  EXPECT_GT(layout.runs[3].origin.y, layout.runs[0].origin.y);
  EXPECT_EQ(layout.runs[3].origin.x, 10000);
  EXPECT_GT(layout.height, 2 * 3528) << "two lines of at least 10 pt";
  EXPECT_EQ(layout, LayoutRichText(ReadRtf(kTwoFonts), {10000, 5000}, 150000, {"Arial", 10})) << "same every time";
}

TEST(RichTextLayout, LinesWrapInTheirWidthAndAlign) {
  const TRichTextDocument long_text =
      PlainTextDocument("one two three four five six seven eight nine ten", {"Arial", 10}, TextAlign::Right,
                        TextDirection::LeftToRight);
  const RichTextLayout wrapped = LayoutRichText(long_text, {0, 0}, 30000, {"Arial", 10});
  ASSERT_GT(wrapped.runs.size(), 1u);
  for (const TextRun& run : wrapped.runs) {
    EXPECT_LE(run.origin.x + run.width, 30000 + 50) << run.text;
    EXPECT_NEAR(run.origin.x + run.width, 30000, 300) << "right-aligned: " << run.text;
  }
}

TEST(RichTextLayout, ArabicParagraphRunsRightToLeft) {
  const std::string arabic = "\xD8\xA7\xD9\x84\xD9\x85\xD8\xA8\xD9\x84\xD8\xBA \xD8\xA7\xD9\x84\xD9\x83\xD9\x84\xD9\x8A";
  const RichTextLayout layout = LayoutRichText(
      PlainTextDocument(arabic, {"DejaVu Sans", 10}, TextAlign::Right, TextDirection::RightToLeft), {0, 0}, 80000,
      {"DejaVu Sans", 10});
  ASSERT_EQ(layout.runs.size(), 1u);
  EXPECT_EQ(layout.runs[0].direction, TextDirection::RightToLeft);
  EXPECT_EQ(layout.runs[0].text, arabic) << "logical order kept";
  EXPECT_NEAR(layout.runs[0].origin.x + layout.runs[0].width, 80000, 300);
}

TEST(RichTextLayout, ARichTextItemIsDrawnAsTextAndExportedAsAPicture) {
  const ReportRect frame{20000, 30000, 100000, 20000};
  const RichTextItemCommands item = RichTextCommands(kTwoFonts, frame, {"Arial", 10});
  EXPECT_FALSE(item.text.exported);
  EXPECT_EQ(item.text.text, "Total due now\nsecond line");
  EXPECT_EQ(item.text.runs.size(), 4u);
  EXPECT_TRUE(item.picture.exported);
  EXPECT_FALSE(item.picture.drawn);
  EXPECT_EQ(item.picture.frame, frame);
  ASSERT_NE(item.picture.image, nullptr);
  EXPECT_NEAR(item.picture.image->width(), 100 * kRichTextPictureDpi / 25.4, 1);
  int dark = 0;
  for (int y = 0; y < item.picture.image->height(); ++y)
    for (int x = 0; x < item.picture.image->width(); ++x) dark += qGray(item.picture.image->pixel(x, y)) < 128;
  EXPECT_GT(dark, 100) << "the text is in the picture";
  const RichTextItemCommands plain = RichTextCommands("line one\nline two", frame, {"Arial", 10});
  EXPECT_EQ(plain.text.runs.size(), 2u) << "a plain text reads line by line";
}

}  // namespace
}  // namespace kelm::reports

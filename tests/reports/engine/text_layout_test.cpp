#include "reports/engine/text_layout.h"

#include <gtest/gtest.h>

namespace kelm::reports {
namespace {

ReportFont Arial10() { return ReportFont{"Arial", 10.0}; }

TEST(TextLayout, OneLineHasOneLeftToRightRunAtTheFrameLeft) {
  const LaidOutText laid = LayoutText("Total", Arial10(), kReportBlack, TextFrame{50000});
  ASSERT_EQ(laid.lines.size(), 1u);
  ASSERT_EQ(laid.lines[0].runs.size(), 1u);
  const TextRun& run = laid.lines[0].runs[0];
  EXPECT_EQ(run.text, "Total");
  EXPECT_EQ(run.origin.x, 0);
  EXPECT_EQ(run.direction, TextDirection::LeftToRight);
  // A 10-point line is about 4.2 mm high, its baseline about 3.2 mm down.
  EXPECT_NEAR(laid.height, 4200, 300);
  EXPECT_NEAR(run.origin.y, 3200, 300);
  EXPECT_GT(run.width, 5000);
  EXPECT_LT(run.width, 12000);
}

TEST(TextLayout, AlignmentPlacesTheRun) {
  struct Case {
    TextAlign align;
    bool atRight, centred;
  };
  for (const Case& c : {Case{TextAlign::Left, false, false}, Case{TextAlign::Right, true, false},
                        Case{TextAlign::Centre, false, true}}) {
    TextFrame frame{60000};
    frame.align = c.align;
    const LaidOutText laid = LayoutText("1,234.50", Arial10(), kReportBlack, frame);
    const TextRun& run = laid.lines.at(0).runs.at(0);
    if (c.atRight) {
      EXPECT_NEAR(run.origin.x + run.width, 60000, 20);
    } else if (c.centred) {
      EXPECT_NEAR(run.origin.x + run.width / 2, 30000, 20);
    } else {
      EXPECT_EQ(run.origin.x, 0);
    }
  }
}

TEST(TextLayout, WordWrapBreaksLinesAndHeightCutsThem) {
  TextFrame frame{20000};
  frame.wordWrap = true;
  const std::string text = "one two three four five six seven eight nine ten";
  const LaidOutText all = LayoutText(text, Arial10(), kReportBlack, frame);
  ASSERT_GT(all.lines.size(), 2u);
  EXPECT_TRUE(all.allFits);
  for (const LaidOutLine& line : all.lines) {
    EXPECT_LE(line.runs.at(0).width, 20000);
  }
  frame.height = all.lines[0].height * 2;
  const LaidOutText cut = LayoutText(text, Arial10(), kReportBlack, frame);
  EXPECT_EQ(cut.lines.size(), 2u);
  EXPECT_FALSE(cut.allFits);
  EXPECT_EQ(cut.neededHeight, all.height);
  const std::vector<LaidOutLine> rest = LinesFrom(all.lines, 2);
  EXPECT_EQ(rest.size(), all.lines.size() - 2);
  EXPECT_EQ(rest.front().top, 0);
  EXPECT_EQ(rest.front().text, all.lines[2].text);
}

TEST(TextLayout, ArabicTextGivesRightToLeftRunsAtTheRight) {
  TextFrame frame{80000};
  frame.direction = TextDirection::RightToLeft;
  frame.align = TextAlign::Right;
  const std::string arabic = "المجموع العام";
  EXPECT_EQ(DirectionOfText(arabic), TextDirection::RightToLeft);
  const LaidOutText laid = LayoutText(arabic, Arial10(), kReportBlack, frame);
  ASSERT_EQ(laid.lines.at(0).runs.size(), 1u);
  const TextRun& run = laid.lines[0].runs[0];
  EXPECT_EQ(run.direction, TextDirection::RightToLeft);
  EXPECT_EQ(run.text, arabic);
  EXPECT_NEAR(run.origin.x + run.width, 80000, 20);
}

TEST(TextLayout, MixedLineSplitsIntoRunsOfEachDirection) {
  TextFrame frame{100000};
  frame.direction = TextDirection::RightToLeft;
  frame.align = TextAlign::Right;
  const LaidOutText laid = LayoutText("مبلغ ABC رقم 12", Arial10(), kReportBlack, frame);
  const auto& runs = laid.lines.at(0).runs;
  ASSERT_EQ(runs.size(), 4u);
  const char* texts[] = {"مبلغ", "ABC", "رقم", "12"};
  const TextDirection directions[] = {TextDirection::RightToLeft, TextDirection::LeftToRight,
                                      TextDirection::RightToLeft, TextDirection::LeftToRight};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(runs[i].text, texts[i]);
    EXPECT_EQ(runs[i].direction, directions[i]);
    // Right to left: each piece stands left of the one before it.
    if (i > 0) {
      EXPECT_LT(runs[i].origin.x + runs[i].width, runs[i - 1].origin.x + 10);
    }
  }
  EXPECT_NEAR(runs[0].origin.x + runs[0].width, 100000, 20);
  // Left to right, digits after Latin letters read with them.
  frame.direction = TextDirection::LeftToRight;
  EXPECT_EQ(LayoutText("ABC 12", Arial10(), kReportBlack, frame).lines.at(0).runs.size(), 1u);
}

TEST(TextLayout, PrintableSizeGrowsWithTheTextAndWraps) {
  const ReportRect one = CalcPrintableSize("abc", Arial10(), 100000, false);
  const ReportRect two = CalcPrintableSize("abcabc", Arial10(), 100000, false);
  EXPECT_GT(two.width, one.width);
  EXPECT_EQ(two.height, one.height);
  const ReportRect bigger = CalcPrintableSize("abc", ReportFont{"Arial", 20.0}, 100000, false);
  EXPECT_GT(bigger.width, one.width * 3 / 2);
  const ReportRect wrapped = CalcPrintableSize("one two three four five", Arial10(), 15000, true);
  EXPECT_GT(wrapped.height, one.height * 2);
  EXPECT_LE(wrapped.width, 15000);
}

TEST(TextLayout, OneLineMeasuredAloneMatchesTheFullLayout) {
  // A plain line is measured without a full layout; a wrapping frame wide
  // enough for it goes through the full layout: both agree.
  for (const TextAlign align : {TextAlign::Left, TextAlign::Right, TextAlign::Centre}) {
    for (const ReportFont& font : {Arial10(), ReportFont{"Courier New", 9.0, true}}) {
      TextFrame plain{120000};
      plain.align = align;
      TextFrame wrapping = plain;
      wrapping.wordWrap = true;
      const std::string text = "Payment of invoice 1,234.50 (AV) ";
      const LaidOutText fast = LayoutText(text, font, kReportBlack, plain);
      const LaidOutText full = LayoutText(text, font, kReportBlack, wrapping);
      ASSERT_EQ(full.lines.size(), 1u);
      EXPECT_EQ(fast.height, full.height);
      EXPECT_EQ(fast.lines.at(0).text, full.lines[0].text);
      const TextRun& a = fast.lines[0].runs.at(0);
      const TextRun& b = full.lines[0].runs.at(0);
      EXPECT_EQ(a.text, b.text);
      EXPECT_NEAR(a.origin.x, b.origin.x, 20);
      EXPECT_EQ(a.origin.y, b.origin.y);
      EXPECT_NEAR(a.width, b.width, 20);
    }
  }
}

}  // namespace
}  // namespace kelm::reports

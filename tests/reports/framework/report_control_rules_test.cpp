// The report controls' rules: mirroring, line sides and alignments, the
// Arabic enlargement and shrink-to-fit, the tilde filter, the semaphore right
// that hides a value and the refusal of shrink-to-fit on auto-size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/company.h"
#include "app/core/company_settings.h"
#include "app/core/group_access_table.h"
#include "foundation/warning_sink.h"
#include "reports/framework/report_control_rules.h"
#include "support/system_fixture.h"

namespace kelm::reports::controls {
namespace {

constexpr Micrometres mm(int millimetres) { return millimetres * 1000; }

TEST(ReportControlRules, MirroringKeepsTheDistanceToTheOppositeEdge) {
  struct Case {
    Micrometres left, width;
    std::optional<RegionSpan> region;
    Micrometres printable, expected;
  };
  const std::vector<Case> cases = {
      {mm(25), mm(10), RegionSpan{mm(20), mm(60)}, mm(190), mm(65)},  // inside the region 20..80 mm
      {mm(0), mm(50), std::nullopt, mm(190), mm(140)},                // across the printable width
      {mm(140), mm(50), std::nullopt, mm(190), mm(0)},                // and back
      {mm(20), mm(60), RegionSpan{mm(20), mm(60)}, mm(190), mm(20)},  // filling its region: stays
      {7144, 2000, std::nullopt, mm(190), mm(190) - 2000 - 7144},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pRbReportSetLeft(c.left, c.width, c.region, c.printable), c.expected) << c.left << "+" << c.width;
}

TEST(ReportControlRules, LineSidesAndAlignmentsFollowTheMirror) {
  EXPECT_EQ(MirroredLineSide(LineSide::Left), LineSide::Right);
  EXPECT_EQ(MirroredLineSide(LineSide::Right), LineSide::Left);
  EXPECT_EQ(MirroredLineSide(LineSide::Top), LineSide::Top);
  EXPECT_EQ(MirroredLineSide(LineSide::Bottom), LineSide::Bottom);

  struct Case {
    TextAlign align;
    bool rightJustify;
    TextAlign expected;
  };
  for (const Case& c : std::vector<Case>{{TextAlign::Left, true, TextAlign::Right},
                                         {TextAlign::Left, false, TextAlign::Left},  // an English caption
                                         {TextAlign::Centre, true, TextAlign::Centre},
                                         {TextAlign::Right, true, TextAlign::Right},
                                         {TextAlign::Justify, true, TextAlign::Right}})
    EXPECT_EQ(MirroredAlignment(c.align, c.rightJustify), c.expected) << static_cast<int>(c.align);
}

// A text 4 mm wide per point: 10 pt needs 40 mm.
Micrometres FourMillimetresAPoint(int points) { return points * mm(4); }

TEST(ReportControlRules, ArabicEnlargementAndShrinkToFit) {
  const std::string arabic = "\xD8\xA7\xD9\x84\xD9\x85\xD8\xA8\xD9\x84\xD8\xBA";  // المبلغ
  struct Case {
    const char* name;
    TextFitRequest request;
    TextFit expected;
  };
  const std::vector<Case> cases = {
      {"fits", {"Amount", 10, false, false, true, false, mm(40)}, {10, false, false}},
      {"twice its width: 7 pt, still too wide", {"Amount", 10, false, false, true, false, mm(20)}, {7, false, false}},
      {"shrinks point by point", {"Amount", 10, false, false, true, false, mm(33)}, {8, false, false}},
      {"auto-size never shrinks", {"Amount", 10, false, false, true, true, mm(20)}, {10, false, false}},
      {"no shrink-to-fit", {"Amount", 10, false, false, false, false, mm(20)}, {10, false, false}},
      {"Arabic: +2 pt, right", {arabic, 10, true, true, false, false, mm(20)}, {12, true, true}},
      {"Arabic, alignment kept", {arabic, 10, true, false, false, false, mm(20)}, {12, false, true}},
      {"Arabic shrinks from 12", {arabic, 10, true, true, true, false, mm(44)}, {11, true, true}},
      {"English with AdaptToArabic", {"Amount", 10, true, true, false, false, mm(20)}, {10, false, false}},
      {"below 7 pt nothing shrinks", {"Amount", 6, false, false, true, false, mm(1)}, {6, false, false}},
  };
  for (const Case& c : cases) {
    const TextFit fit = FitTextSize(c.request, FourMillimetresAPoint);
    EXPECT_EQ(fit.points, c.expected.points) << c.name;
    EXPECT_EQ(fit.rightJustify, c.expected.rightJustify) << c.name;
    EXPECT_EQ(fit.enlarged, c.expected.enlarged) << c.name;
  }
  EXPECT_EQ(FitMemoSize(arabic, 9, true, true).points, 11);
  EXPECT_EQ(FitMemoSize("Notes", 9, true, true).points, 9);
  EXPECT_EQ(FitMemoSize("", 9, true, true).points, 9);
}

TEST(ReportControlRules, TildeTable) {
  struct Case {
    const char* typed;
    const char* oneStep;
    const char* printed;
  };
  for (const Case& c : std::vector<Case>{{"a~b~c", "ac", "ac"},
                                         {"a~b", "a", "a"},
                                         {"~~", "", ""},
                                         {"a~b~c~d", "ac~d", "ac"},
                                         {"price 12~cost 9~", "price 12", "price 12"},
                                         {"no tilde", "no tilde", "no tilde"},
                                         {"~lead", "", ""}}) {
    EXPECT_EQ(FilterText(c.typed), c.oneStep) << c.typed;
    EXPECT_EQ(FilterTildes(c.typed), c.printed) << c.typed;
  }
}

struct RecordedWarnings : WarningSink {
  RecordedWarnings() : previous(InstallWarningSink(this)) {}
  ~RecordedWarnings() override { InstallWarningSink(previous); }
  void ShowWarning(std::string_view message) override { shown.emplace_back(message); }
  WarningSink* previous;
  std::vector<std::string> shown;
};

TEST(ReportControlRules, ShrinkToFitIsRefusedOnAnAutoSizedControl) {
  RecordedWarnings warnings;
  EXPECT_FALSE(CheckedShrinkToFit(false, true, true));
  ASSERT_EQ(warnings.shown.size(), 1u);
  EXPECT_EQ(warnings.shown[0], "AUTOSIZE property must not be activated");
  EXPECT_TRUE(CheckedShrinkToFit(false, true, false));
  EXPECT_FALSE(CheckedShrinkToFit(true, false, true)) << "turning it off is always allowed";
  EXPECT_EQ(warnings.shown.size(), 1u);
}

class ReportControlCompanyRules : public ::kelm::test::SystemTest {};

TEST_P(ReportControlCompanyRules, TildesAreFilteredOnlyWhenTheCompanyAsksForIt) {
  EXPECT_EQ(FilterStringFromTildeChar(true, "a~b~c"), "a~b~c") << "no system";
  ASSERT_NE(CreateStandardSystem(), nullptr);
  LogIn("CLERK", false);
  TpCompany& company = *KELMsystem()->CurrentCompany();
  EXPECT_EQ(FilterStringFromTildeChar(true, "a~b~c"), "a~b~c") << "setting off";
  company.Settings().StoreActivateTildeFiltering(true);
  EXPECT_EQ(FilterStringFromTildeChar(true, "a~b~c"), "ac");
  EXPECT_EQ(FilterStringFromTildeChar(false, "a~b~c"), "a~b~c") << "the control's flag off";
  TpCompanyRecord record = company.CompanyRecord();
  record.options = {HasAccounting, HasStock};
  company.SetCompanyRecord(record);
  EXPECT_EQ(FilterStringFromTildeChar(true, "a~b~c"), "a~b~c") << "without invoicing";
}

TEST_P(ReportControlCompanyRules, AValueGuardedByASemaphoreShowsOnlyToThoseHoldingIt) {
  ASSERT_NE(CreateStandardSystem(), nullptr);
  TTblGroupAccess::PublicTable().SetSempahoreAccessRight(semAllowViewingItemCostsThroughOutKELM2, "01",
                                                         AccessHidden);
  LogIn("CLERK", false);
  EXPECT_FALSE(VisibleForOperator(true, semAllowViewingItemCostsThroughOutKELM2));
  EXPECT_TRUE(VisibleForOperator(true, semNone));
  EXPECT_FALSE(VisibleForOperator(false, semNone)) << "designed invisible stays so";
  LogIn("BOSS", true);
  EXPECT_TRUE(VisibleForOperator(true, semAllowViewingItemCostsThroughOutKELM2));
  EXPECT_FALSE(VisibleForOperator(false, semAllowViewingItemCostsThroughOutKELM2));
}

KELM_INSTANTIATE_ENGINE_TESTS(ReportControlCompanyRules);

}  // namespace
}  // namespace kelm::reports::controls

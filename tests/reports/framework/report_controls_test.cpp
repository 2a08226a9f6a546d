// The program's report controls in a small report, generated in English and
// in Arabic as the report component runs it (each band localized when it is
// about to print): mirrored places, sides and alignments, translated texts,
// Arabic enlargement, shrink-to-fit from the loaded size, the rotated label
// and the grid left as they are, a cost hidden by its right dropped at layout.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <functional>
#include <variant>

#include "app/core/group_access_table.h"
#include "foundation/multi_language.h"
#include "foundation/warning_sink.h"
#include "reports/engine/data_pipeline.h"
#include "reports/engine/report.h"
#include "reports/engine/rotated_label.h"
#include "reports/engine/simple_grid_item.h"
#include "reports/engine/page_collector.h"
#include "reports/engine/page_dump.h"
#include "reports/framework/report_controls.h"
#include "reports/framework/report_controls_graphic.h"
#include "reports/framework/report_controls_text.h"
#include "support/system_fixture.h"

namespace kelm::reports {
namespace {

const std::string kAmount = "\xD8\xA7\xD9\x84\xD9\x85\xD8\xA8\xD9\x84\xD8\xBA";        // المبلغ
const std::string kTotal = "\xD8\xA7\xD9\x84\xD9\x85\xD8\xAC\xD9\x85\xD9\x88\xD8\xB9";  // المجموع
const std::string kNotes = "\xD9\x85\xD9\x84\xD8\xA7\xD8\xAD\xD8\xB8\xD8\xA7\xD8\xAA";  // ملاحظات

const std::string kTyped = "\xD9\x86\xD8\xB5";  // نص

constexpr Micrometres mm(double millimetres) { return static_cast<Micrometres>(millimetres * 1000); }
constexpr Micrometres kMargin = mm(10);

class ReportLanguage : public MultiLanguageEnvironment {
 public:
  ReportLanguage() {
    Add("Amount", "Montant", kAmount);
    Add("Total", "Total", kTotal);
    Add("Notes", "Notes", kNotes);
    InstallMultiLanguage(&multiLanguage);
  }
  ~ReportLanguage() override {
    InstallMultiLanguage(nullptr);
    QApplication::setLayoutDirection(Qt::LeftToRight);
  }
  void Arabic() {
    multiLanguage.SetInterfaceLanguage(InterfaceLanguageArabic);
    QApplication::setLayoutDirection(Qt::RightToLeft);
  }
  UserSettings& Settings() override { return settings; }
  TranslationStore* LanguageTable() override { return &table; }

  InMemoryUserSettings settings;
  InMemoryTranslationStore table{false, 2612};
  TpMultiLanguage multiLanguage{*this};

 private:
  void Add(std::string english, std::string french, std::string arabic) {
    TranslationEntry entry;
    entry.english = std::move(english);
    entry.french = std::move(french);
    entry.arabic = std::move(arabic);
    table.Append(entry);
  }
};

template <class T>
T* Place(Band& band, Micrometres left, Micrometres top, Micrometres width, Micrometres height) {
  T* item = band.Create<T>();
  item->left = left;
  item->top = top;
  item->width = width;
  item->height = height;
  return item;
}

std::vector<ReportPage> Generated(Report& report) {
  // As the report component does: a band's controls are localized when it is
  // about to print, on the pass whose pages are kept.
  const int id = report.SubscribeBandEvents([](Band& band, BandEvent event) {
    if (event == BandEvent::BeforePrint && band.GetReport().FinalPass()) LocalizeBandControls(band);
  });
  test::PageCollector pages;
  std::string error;
  EXPECT_TRUE(report.Generate(pages, error)) << error;
  report.UnsubscribeBandEvents(id);
  return pages.pages;
}

const TextCommand* FindText(const ReportPage& page, const std::string& text) {
  for (const DrawCommand& command : page.commands)
    if (const auto* t = std::get_if<TextCommand>(&command); t != nullptr && t->text == text) return t;
  return nullptr;
}

template <class Command>
std::vector<const Command*> All(const ReportPage& page, const std::function<bool(const Command&)>& wanted = {}) {
  std::vector<const Command*> found;
  for (const DrawCommand& command : page.commands)
    if (const auto* c = std::get_if<Command>(&command); c != nullptr && (!wanted || wanted(*c))) found.push_back(c);
  return found;
}

// One of each control in the title band of an A4 report, printable width 190 mm.
struct ControlsReport {
  ControlsReport() {
    report.marginLeft = report.marginRight = kMargin;
    Band& title = report.AddBand(BandKind::Title);
    title.height = mm(70);
    amount = Place<TpRBLabel>(title, 0, 0, mm(50), mm(5));
    amount->caption = "Amount";
    region = Place<TpRbRegion>(title, mm(20), mm(10), mm(60), mm(10));
    total = Place<TpRBLabel>(title, mm(25), mm(12), mm(10), mm(5));
    total->caption = "Total";
    total->SetRegion(region);
    line = Place<TpRbLine>(title, mm(100), 0, mm(5), mm(10));
    line->position = LinePosition::Left;
    line->Loaded();
    memo = Place<TpRBMemo>(title, 0, mm(25), mm(50), mm(10));
    memo->text = "Notes";
    memo->SetAdaptToArabic(true);
    memo->SetAdaptAlignmentToArabic(true);
    memo->Loaded();
    barcode = Place<TpRbBarcode>(title, mm(60), mm(25), mm(40), mm(10));
    barcode->data = "12345678";
    rotated = Place<TRotatedLabel>(title, mm(120), mm(25), 0, 0);
    rotated->SetCaption("Heading");
    rotated->SetAngle(90);
    grid = Place<TSimpleGrid>(title, mm(140), mm(40), mm(40), mm(10));
    grid->SetColCount(4);
    grid->SetRowCount(2);
    fixed = Place<TpRBLabel>(title, 0, mm(60), mm(30), mm(5));
    fixed->caption = "Fixed";
    fixed->SetLocalized(false);
    typedArabic = Place<TpRBLabel>(title, 0, mm(65), mm(30), mm(5));
    typedArabic->caption = kTyped;
    pageNumber = Place<TpRbSystemVariable>(title, mm(170), mm(60), mm(20), mm(5));
    richText = Place<TpRBRichText>(title, 0, mm(45), mm(80), mm(8));
    richText->rtf = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20 Rich {\b text}\par})";
    check = Place<TpRbMyCheckBox>(title, mm(100), mm(45), mm(4), mm(4));
    check->checked = true;
  }
  Report report;
  TpRBLabel *amount, *total, *fixed, *typedArabic;
  TpRbRegion* region;
  TpRbLine* line;
  TpRBMemo* memo;
  TpRbBarcode* barcode;
  TRotatedLabel* rotated;
  TSimpleGrid* grid;
  TpRbSystemVariable* pageNumber;
  TpRBRichText* richText;
  TpRbMyCheckBox* check;
};

Micrometres BarsLeft(const ReportPage& page) {
  Micrometres left = page.width;
  for (const ShapeCommand* bar : All<ShapeCommand>(page, [](const ShapeCommand& s) { return s.frame.height > mm(5); }))
    left = std::min(left, bar->frame.left);
  return left;
}

TEST(ReportControls, EachControlInEnglishAndInArabic) {
  ReportLanguage language;
  ControlsReport english;
  const std::vector<ReportPage> englishPages = Generated(english.report);
  ASSERT_EQ(englishPages.size(), 1u);
  const ReportPage& en = englishPages[0];
  ASSERT_NE(FindText(en, "Amount"), nullptr);
  EXPECT_EQ(FindText(en, "Amount")->frame.left, kMargin);
  EXPECT_EQ(FindText(en, "Amount")->align, TextAlign::Left);
  EXPECT_EQ(FindText(en, "Total")->frame.left, kMargin + mm(25));
  EXPECT_EQ(FindText(en, "Notes")->font.pointSize, 10) << "English is not enlarged";
  const auto enLines = All<LineCommand>(en, [](const LineCommand& l) { return l.from.x == l.to.x; });
  EXPECT_TRUE(std::any_of(enLines.begin(), enLines.end(), [](const LineCommand* l) { return l->from.x == kMargin + mm(100); }))
      << "the line on the left of its box";
  EXPECT_GE(BarsLeft(en), kMargin + mm(60));
  EXPECT_LT(BarsLeft(en), kMargin + mm(62));

  language.Arabic();
  ControlsReport arabic;
  const std::vector<ReportPage> arabicPages = Generated(arabic.report);
  ASSERT_EQ(arabicPages.size(), 1u);
  const ReportPage& ar = arabicPages[0];
  const TextCommand* amount = FindText(ar, kAmount);
  ASSERT_NE(amount, nullptr) << "the caption translated";
  EXPECT_EQ(amount->frame.left, kMargin + mm(140)) << "0 mm, 50 mm wide: 140 mm across 190 mm";
  EXPECT_EQ(amount->align, TextAlign::Left) << "its caption was English when it was mirrored";
  const TextCommand* typed = FindText(ar, kTyped);
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->align, TextAlign::Right) << "a caption typed in Arabic right-justifies";
  EXPECT_EQ(typed->frame.left, kMargin + mm(160));
  const TextCommand* total = FindText(ar, kTotal);
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->frame.left, kMargin + mm(155))
      << "the region mirrored to 110 mm carries it; inside, 5 mm from the left becomes 5 mm from the right";
  const TextCommand* notes = FindText(ar, kNotes);
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->font.pointSize, 12) << "Arabic memo enlarged by 2 points";
  EXPECT_EQ(notes->align, TextAlign::Right);
  EXPECT_EQ(notes->frame.left, kMargin + mm(140));
  const auto arLines = All<LineCommand>(ar, [](const LineCommand& l) { return l.from.x == l.to.x; });
  EXPECT_TRUE(std::any_of(arLines.begin(), arLines.end(), [](const LineCommand* l) { return l->from.x == kMargin + mm(90); }))
      << "mirrored to 85 mm and drawn on the right of its box";
  EXPECT_GE(BarsLeft(ar), kMargin + mm(90)) << "the barcode mirrored";
  const TextCommand* fixed = FindText(ar, "Fixed");
  ASSERT_NE(fixed, nullptr) << "not localized: kept as typed";
  EXPECT_EQ(fixed->frame.left, kMargin);
  EXPECT_EQ(fixed->align, TextAlign::Left);
  const TextCommand* heading = FindText(ar, "Heading");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->frame.left, FindText(en, "Heading")->frame.left) << "the rotated label is never mirrored";
  EXPECT_EQ(heading->rotationDegrees, 90);
  EXPECT_EQ(All<LineCommand>(ar).size(), All<LineCommand>(en).size());
  const TextCommand* rich = FindText(ar, "Rich text");
  ASSERT_NE(rich, nullptr);
  EXPECT_EQ(rich->frame.left, kMargin + mm(110));
  EXPECT_FALSE(rich->exported);
  EXPECT_TRUE(All<ImageCommand>(ar).empty()) << "drawing devices draw the rich text's runs";
  struct WholeTexts : test::PageCollector {
    bool DrawsTextRuns() const override { return false; }
  } spreadsheet;
  std::string error;
  ASSERT_TRUE(arabic.report.Generate(spreadsheet, error)) << error;
  EXPECT_EQ(All<ImageCommand>(spreadsheet.pages.at(0), [](const ImageCommand& i) { return !i.drawn && i.exported; })
                .size(),
            1u)
      << "the rich text's picture for spreadsheets";
  const TextCommand* page = FindText(ar, "1");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->frame.left, kMargin);
  EXPECT_EQ(page->align, TextAlign::Right);

  // A region that stays: 25 mm inside the region 20..80 mm mirrors to 65 mm.
  ControlsReport keptRegion;
  keptRegion.region->SetLocalized(false);
  EXPECT_EQ(FindText(Generated(keptRegion.report)[0], kTotal)->frame.left, kMargin + mm(65));

  // Printed again, nothing moves twice.
  EXPECT_EQ(DumpPages(Generated(arabic.report)), DumpPages(arabicPages));
  // Moved by report code, a control is mirrored again at its band's next print.
  arabic.amount->SetLeft(mm(10));
  EXPECT_EQ(FindText(Generated(arabic.report)[0], kAmount)->frame.left, kMargin + mm(130));
}

TEST(ReportControls, ShrinkToFitStartsAgainFromTheLoadedSize) {
  Report report;
  MemoryPipeline rows({"name"});
  rows.AddRow({std::string("A rather long name that needs much more room")});
  rows.AddRow({std::string("Short")});
  report.pipeline = &rows;
  Band& detail = report.AddBand(BandKind::Detail);
  detail.height = mm(6);
  auto* loaded = Place<TpRBDBText>(detail, 0, 0, mm(30), mm(5));
  loaded->dataField = "name";
  loaded->SetShrinkToFit(true);
  loaded->Loaded();
  auto* runtime = Place<TpRBDBText>(detail, mm(50), 0, mm(30), mm(5));
  runtime->dataField = "name";
  runtime->SetShrinkToFit(true);
  const std::vector<ReportPage> pages = Generated(report);
  ASSERT_EQ(pages.size(), 1u);
  std::vector<double> loadedSizes, runtimeSizes;
  for (const TextCommand* text : All<TextCommand>(pages[0]))
    (text->frame.left == kMargin ? loadedSizes : runtimeSizes).push_back(text->font.pointSize);
  EXPECT_EQ(loadedSizes, (std::vector<double>{7, 10})) << "down to 7 points, then the designed 10 again";
  EXPECT_EQ(runtimeSizes, (std::vector<double>{7, 7})) << "made by report code: stays at what it shrank to";

  struct Warnings : WarningSink {
    Warnings() : previous(InstallWarningSink(this)) {}
    ~Warnings() override { InstallWarningSink(previous); }
    void ShowWarning(std::string_view message) override { shown.emplace_back(message); }
    WarningSink* previous;
    std::vector<std::string> shown;
  } warnings;
  auto* autoSized = Place<TpRBLabel>(detail, 0, 0, mm(10), mm(5));
  autoSized->autoSize = true;
  autoSized->SetShrinkToFit(true);
  EXPECT_FALSE(autoSized->ShrinkToFit());
  EXPECT_EQ(warnings.shown, std::vector<std::string>{"AUTOSIZE property must not be activated"});
}

class ReportControlRights : public ::kelm::test::SystemTest {};

TEST_P(ReportControlRights, ACostGuardedByItsRightIsDroppedAtLayout) {
  ASSERT_NE(CreateStandardSystem(), nullptr);
  TTblGroupAccess::PublicTable().SetSempahoreAccessRight(semAllowViewingItemCostsThroughOutKELM2, "01",
                                                         AccessHidden);
  const auto printed = [] {
    Report report;
    MemoryPipeline rows({"item", "cost"});
    rows.AddRow({std::string("Chair"), 123.5});
    report.pipeline = &rows;
    Band& detail = report.AddBand(BandKind::Detail);
    detail.height = mm(6);
    auto* item = Place<TpRBDBText>(detail, 0, 0, mm(40), mm(5));
    item->dataField = "item";
    item->Loaded();
    auto* cost = Place<TpRBDBText>(detail, mm(50), 0, mm(30), mm(5));
    cost->dataField = "cost";
    cost->decimals = 2;
    cost->SetSemAccessRightID(semAllowViewingItemCostsThroughOutKELM2);
    cost->Loaded();
    auto* costCaption = Place<TpRBLabel>(detail, mm(90), 0, mm(30), mm(5));
    costCaption->caption = "Cost";
    costCaption->SetSemAccessRightID(semAllowViewingItemCostsThroughOutKELM2);
    costCaption->Loaded();
    std::vector<std::string> texts;
    for (const TextCommand* text : All<TextCommand>(Generated(report)[0])) texts.push_back(text->text);
    return texts;
  };
  LogIn("CLERK", false);
  EXPECT_EQ(printed(), std::vector<std::string>{"Chair"}) << "no command carries the cost";
  LogIn("BOSS", true);
  EXPECT_EQ(printed(), (std::vector<std::string>{"Chair", "123.50", "Cost"}));
}

KELM_INSTANTIATE_ENGINE_TESTS(ReportControlRights);

}  // namespace
}  // namespace kelm::reports

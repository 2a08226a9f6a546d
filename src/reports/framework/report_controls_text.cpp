#include "reports/framework/report_controls_text.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/text_language.h"
#include "reports/engine/rich_text_commands.h"
#include "reports/engine/text_layout.h"
#include "reports/framework/report_control_rules.h"

namespace kelm::reports {
namespace {

// Prints `text` as the item's text: the engine asks its get-text handler,
// which has run already, so it answers with the text worked out here.
void GenerateText(TextItem& item, const std::string& text, GenerationContext& context, Micrometres top,
                  ItemOutput& out) {
  auto handler = std::exchange(item.onGetText, [&text](TextItem&, std::string& printed) { printed = text; });
  struct Restore {
    TextItem& item;
    std::function<void(TextItem&, std::string&)>& handler;
    ~Restore() { item.onGetText = std::move(handler); }
  } restore{item, handler};
  item.TextItem::Generate(context, top, out);
}

std::string TrimBlanksAndLineBreaks(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

// ---- Shared text state

int TpRbTextControl::GetDesignTimeFontSize(const TextItem& item) const {
  return FComponentIsCreatedAtRuntime ? static_cast<int>(std::lround(item.font.pointSize)) : FDesignTimeFontSize;
}

void TpRbTextControl::TextLoaded(const TextItem& item) {
  FEnglishLeft = item.left;
  FHasBeenlocalized = false;
  FComponentIsCreatedAtRuntime = false;
  FDesignTimeFontSize = static_cast<int>(std::lround(item.font.pointSize));
  FDesignTimeAlignment = item.alignment;
}

void TpRbTextControl::AdaptText(TextItem& item, const std::string& text, bool shrinkToFit) {
  controls::TextFitRequest request;
  request.text = text;
  request.designPoints = GetDesignTimeFontSize(item);
  request.adaptToArabic = FAdaptToArabic;
  request.adaptAlignmentToArabic = FAdaptAlignment;
  request.shrinkToFit = shrinkToFit;
  request.autoSize = item.autoSize;
  request.width = item.width;
  const controls::TextFit fit = controls::FitTextSize(request, [&](int points) {
    ReportFont font = item.font;
    font.pointSize = points;
    return CalcPrintableSize(text, font, item.width, item.wordWrap, item.alignment).width;
  });
  item.font.pointSize = fit.points;
  if (fit.rightJustify) item.alignment = TextAlign::Right;
}

void TpRbTextControl::MirrorText(TextItem& item, bool rightJustify) {
  MirrorReportItem(item);
  item.alignment = controls::MirroredAlignment(item.alignment, rightJustify);
}

void TpRbShrinkingText::SetShrinkToFit(const TextItem& item, bool on) {
  FShrinkToFit = controls::CheckedShrinkToFit(FShrinkToFit, on, item.autoSize);
}

// ---- Label

void TpRBLabel::Loaded() {
  TextLoaded(*this);
  FEnglishWidth = width;
  visible = controls::VisibleForOperator(visible, FSemAccessRightID);
}

std::string TpRBLabel::GetText(GenerationContext& context) {
  const std::string text = Text(context);
  return text.empty() ? text : controls::FilterStringFromTildeChar(FFilterTildeChar, text);
}

void TpRBLabel::Localize() {
  if (FHasBeenlocalized || !FLocalized) return;
  if (ReportPrintsRightToLeft()) MirrorText(*this, IsFirstWordArabicString(caption));
  if (!onGetText) caption = TranslateReportText(*this, caption);
  FHasBeenlocalized = true;
}

void TpRBLabel::Generate(GenerationContext& context, Micrometres top, ItemOutput& out) {
  const std::string text = GetText(context);
  AdaptText(*this, text, FShrinkToFit);
  GenerateText(*this, text, context, top, out);
}

// ---- Data-field text

void TpRBDBText::Loaded() {
  TextLoaded(*this);
  visible = controls::VisibleForOperator(visible, FSemAccessRightID);
}

std::string TpRBDBText::GetText(GenerationContext& context) {
  const std::string text = Text(context);
  return text.empty() ? text : controls::FilterStringFromTildeChar(FFilterTildeChar, text);
}

void TpRBDBText::Localize() {
  if (FHasBeenlocalized || !FLocalized) return;
  if (ReportPrintsRightToLeft()) MirrorText(*this, true);
  FHasBeenlocalized = true;
}

void TpRBDBText::Generate(GenerationContext& context, Micrometres top, ItemOutput& out) {
  const std::string text = GetText(context);
  AdaptText(*this, text, FShrinkToFit);
  GenerateText(*this, text, context, top, out);
}

// ---- Calculation and variable

void TpRBDBCalc::Localize() {
  if (FHasBeenlocalized || !FLocalized) return;
  if (ReportPrintsRightToLeft()) MirrorText(*this, true);
  FHasBeenlocalized = true;
}

void TpRBDBCalc::Generate(GenerationContext& context, Micrometres top, ItemOutput& out) {
  const std::string text = Text(context);
  AdaptText(*this, text, FShrinkToFit);
  GenerateText(*this, text, context, top, out);
}

void TpRBVariable::Localize() {
  if (FHasBeenlocalized || !FLocalized) return;
  if (ReportPrintsRightToLeft()) MirrorText(*this, true);
  FHasBeenlocalized = true;
}

void TpRBVariable::Generate(GenerationContext& context, Micrometres top, ItemOutput& out) {
  const std::string text = Text(context);
  AdaptText(*this, text, FShrinkToFit);
  GenerateText(*this, text, context, top, out);
}

// ---- Memos

void TpRBMemo::Loaded() {
  TextLoaded(*this);
  FFontSize = FDesignTimeFontSize;
}

void TpRBMemo::Localize() {
  if (FHasBeenlocalized || !FLocalized) return;
  FFontSize = static_cast<int>(std::lround(font.pointSize));
  if (ReportPrintsRightToLeft()) MirrorText(*this, true);
  if (!onPrint) text = TranslateReportText(*this, text);
  FHasBeenlocalized = true;
}

void TpRBMemo::Generate(GenerationContext& context, Micrometres top, ItemOutput& out) {
  if (!text.empty()) {
    if (FFilterTildeChar) text = controls::FilterStringFromTildeChar(true, TrimBlanksAndLineBreaks(text));
    const controls::TextFit fit =
        controls::FitMemoSize(text, GetDesignTimeFontSize(*this), FAdaptToArabic, FAdaptAlignment);
    if (fit.enlarged) font.pointSize = fit.points;
    if (fit.rightJustify) alignment = TextAlign::Right;
  }
  TextItem::Generate(context, top, out);
}

void TpRBDbMemo::Localize() {
  if (FHasBeenlocalized || !FLocalized) return;
  if (ReportPrintsRightToLeft()) MirrorText(*this, true);
  FHasBeenlocalized = true;
}

void TpRBDbMemo::Generate(GenerationContext& context, Micrometres top, ItemOutput& out) {
  std::string printed = Text(context);
  if (!printed.empty()) {
    if (FFilterTildeChar) printed = controls::FilterStringFromTildeChar(true, printed);
    const controls::TextFit fit =
        controls::FitMemoSize(printed, GetDesignTimeFontSize(*this), FAdaptToArabic, FAdaptAlignment);
    if (fit.enlarged) font.pointSize = fit.points;
    if (fit.rightJustify) alignment = TextAlign::Right;
  }
  GenerateText(*this, printed, context, top, out);
}

// ---- System variable and rich text

void TpRbSystemVariable::Localize() {
  if (FHasBeenlocalized || !FLocalized) return;
  if (ReportPrintsRightToLeft()) {
    MirrorReportItem(*this);
    alignment = controls::MirroredAlignment(alignment, true);
  }
  FHasBeenlocalized = true;
}

void TpRBRichText::Localize() {
  if (FHasBeenlocalized || !FLocalized) return;
  if (ReportPrintsRightToLeft()) MirrorReportItem(*this);
  FHasBeenlocalized = true;
}

void TpRBRichText::Generate(GenerationContext& context, Micrometres top, ItemOutput& out) {
  out.top = top;
  out.height = height;
  if (!stretch && !context.DrawsPages()) return;  // only counted: the height is known
  // The picture is for devices that write texts whole (spreadsheets take a
  // rich text as a picture); drawing devices draw the runs.
  const bool picture = !context.DrawsTextRuns();
  const RichTextItemCommands item = RichTextCommands(
      rtf, {left, top, width, height}, font, transparent ? kReportTransparent : background, picture);
  if (stretch) out.height = std::max(height, item.usedHeight);
  if (item.text.text.empty()) return;
  out.commands.emplace_back(item.text);
  if (picture) out.commands.emplace_back(item.picture);
}

}  // namespace kelm::reports

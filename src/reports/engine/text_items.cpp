#include "reports/engine/text_items.h"

#include <algorithm>

#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/rtf_reader.h"
#include "reports/engine/data_pipeline.h"

namespace kelm::reports {

namespace {

LaidOutText PlainRichText(const std::string& rtf, const ReportFont& font, ReportColour colour,
                          const TextFrame& frame) {
  return LayoutText(ReadRtf(rtf).PlainText(), font, colour, frame);
}

RichTextLayouter& InstalledRichTextLayouter() {
  static RichTextLayouter layouter = &PlainRichText;
  return layouter;
}

std::optional<TextNumber> NumberOfValue(const ReportValue& value, int decimals) {
  if (!IsNumber(value)) return std::nullopt;
  return TextNumber{NumberOf(value), decimals < 0 ? 0 : decimals};
}

// The laid-out lines as one text command of an item.
TextCommand TextCommandOf(const TextItem& item, const std::string& text, const LaidOutText& laid,
                          const ReportRect& frame, TextDirection direction) {
  TextCommand command;
  command.frame = frame;
  command.text = text;
  command.align = item.alignment;
  command.direction = direction;
  command.font = item.font;
  command.background = item.transparent ? kReportTransparent : item.background;
  command.rotationDegrees = item.rotationDegrees;
  command.exported = item.exported;
  for (const LaidOutLine& line : laid.lines) {
    for (TextRun run : line.runs) {
      run.origin.x += frame.left;
      run.origin.y += frame.top;
      command.runs.push_back(std::move(run));
    }
  }
  return command;
}

void GenerateLaidOut(const TextItem& item, const std::string& text, const LaidOutText& laid,
                     TextDirection direction, Micrometres top, ItemOutput& out) {
  out.top = top;
  out.height = item.stretch ? std::max(item.height, laid.height) : item.height;
  ReportRect frame{item.left, top, item.width, out.height};
  if (item.autoSize && !item.wordWrap) {
    frame.width = laid.naturalWidth;
    if (item.alignment == TextAlign::Right) frame.left = item.left + item.width - frame.width;
    if (item.alignment == TextAlign::Centre) frame.left = item.left + (item.width - frame.width) / 2;
  }
  out.textCommand = out.commands.size();
  out.commands.emplace_back(TextCommandOf(item, text, laid, frame, direction));
  if (item.stretch) {
    out.splittable = true;
    out.lines = laid.lines;
  }
}

}  // namespace

RichTextLayouter InstallRichTextLayouter(RichTextLayouter layouter) {
  RichTextLayouter previous = InstalledRichTextLayouter();
  InstalledRichTextLayouter() = layouter ? layouter : &PlainRichText;
  return previous;
}

std::string TextItem::Text(GenerationContext& context) {
  std::string text = BaseText(context);
  if (onGetText) onGetText(*this, text);
  return text;
}

void TextItem::Generate(GenerationContext& context, Micrometres top, ItemOutput& out) {
  const std::string text = Text(context);
  if (!stretch && !context.DrawsPages()) {
    out.top = top;
    out.height = height;
    return;
  }
  const TextDirection dir = direction ? *direction : DirectionOfText(text);
  if (!stretch && !autoSize && !context.DrawsTextRuns()) {
    // Written whole by the device: the lines are not needed.
    GenerateLaidOut(*this, text, LaidOutText{}, dir, top, out);
    auto& whole = std::get<TextCommand>(out.commands[out.textCommand]);
    whole.number = Number(context);
    whole.copyMark = copyMark_;
    return;
  }
  TextFrame frame;
  frame.width = width;
  frame.height = stretch ? 0 : height;
  frame.align = alignment;
  frame.direction = dir;
  frame.wordWrap = wordWrap;
  // Captions and page texts come back on every page; row values seldom do.
  const bool repeats = Kind() == ItemKind::Label || Kind() == ItemKind::Memo ||
                       Kind() == ItemKind::SystemVariable;
  const LaidOutText& laid = context.Layout(text, font, colour, frame, repeats);
  GenerateLaidOut(*this, text, laid, dir, top, out);
  auto& command = std::get<TextCommand>(out.commands[out.textCommand]);
  command.number = Number(context);
  command.copyMark = copyMark_;
}

ReportValue DataText::FieldValue(GenerationContext& context) const {
  DataPipeline* pipeline = context.Pipeline();
  return pipeline ? pipeline->Value(dataField) : ReportValue{};
}

std::string DataText::BaseText(GenerationContext& context) {
  return TextOf(FieldValue(context), decimals);
}

std::optional<TextNumber> DataText::Number(GenerationContext& context) {
  return NumberOfValue(FieldValue(context), decimals);
}

void DataCalc::Traverse(GenerationContext& context) {
  DataPipeline* pipeline = context.Pipeline();
  const ReportValue value = pipeline ? pipeline->Value(dataField) : ReportValue{};
  if (calc != CalcKind::Count && std::holds_alternative<std::monostate>(value)) return;
  const double number = NumberOf(value);
  if (state_.count == 0) {
    state_.min = state_.max = number;
  } else {
    state_.min = std::min(state_.min, number);
    state_.max = std::max(state_.max, number);
  }
  state_.sum += number;
  ++state_.count;
}

double DataCalc::Result() const {
  switch (calc) {
    case CalcKind::Sum: return state_.sum;
    case CalcKind::Count: return static_cast<double>(state_.count);
    case CalcKind::Minimum: return state_.min;
    case CalcKind::Maximum: return state_.max;
    case CalcKind::Average: return state_.count ? state_.sum / static_cast<double>(state_.count) : 0;
  }
  return 0;
}

std::string DataCalc::BaseText(GenerationContext&) {
  return TextOf(ReportValue{Result()}, calc == CalcKind::Count ? 0 : decimals);
}

std::optional<TextNumber> DataCalc::Number(GenerationContext&) {
  return TextNumber{Result(), calc == CalcKind::Count ? 0 : std::max(decimals, 0)};
}

void Variable::Calculate() {
  if (onCalc) onCalc(*this, value_);
}

std::string Variable::BaseText(GenerationContext&) { return TextOf(value_, decimals); }

std::optional<TextNumber> Variable::Number(GenerationContext&) {
  return NumberOfValue(value_, decimals);
}

std::string SystemVariable::BaseText(GenerationContext& context) {
  const PageNumbers& pages = context.Pages();
  switch (variable) {
    case SystemVariableKind::PageNumber:
      return std::to_string(pages.groupPage);
    case SystemVariableKind::PageCount:
      return std::to_string(pages.groupPageCount);
    case SystemVariableKind::PageSet:
      if (!format.empty()) return Format(format, {pages.groupPage, pages.groupPageCount});
      return XFormat("page %d of %d", {pages.groupPage, pages.groupPageCount});
    case SystemVariableKind::PrintDate:
      return context.PrintDate();
    case SystemVariableKind::PrintTime:
      return context.PrintTime();
    case SystemVariableKind::PrintDateTime:
      return context.PrintDate() + " " + context.PrintTime();
    case SystemVariableKind::CopyDescription:
      return format;  // the device puts in each copy's own text
  }
  return {};
}

std::string RichText::BaseText(GenerationContext&) { return ReadRtf(rtf).PlainText(); }

void RichText::Generate(GenerationContext& context, Micrometres top, ItemOutput& out) {
  std::string text = Text(context);
  if (!stretch && !context.DrawsPages()) {
    out.top = top;
    out.height = height;
    return;
  }
  const TextDirection dir = direction ? *direction : DirectionOfText(text);
  TextFrame frame;
  frame.width = width;
  frame.height = stretch ? 0 : height;
  frame.align = alignment;
  frame.direction = dir;
  frame.wordWrap = wordWrap;
  const LaidOutText laid = InstalledRichTextLayouter()(rtf, font, colour, frame);
  GenerateLaidOut(*this, text, laid, dir, top, out);
}

}  // namespace kelm::reports

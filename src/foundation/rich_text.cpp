#include "foundation/rich_text.h"

#include "foundation/rtf_reader.h"
#include "foundation/rtf_writer.h"
#include "foundation/strings.h"

namespace kelm {

std::string TRichTextParagraph::PlainText() const {
  std::string text;
  for (const TRichTextRun& run : runs) text += run.text;
  return text;
}

std::string TRichTextDocument::PlainText() const {
  std::string text;
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    if (i > 0) text += '\n';
    text += paragraphs[i].PlainText();
  }
  return text;
}

void TRichTextDocument::Append(std::string_view text, const TRichTextFormat& format) {
  if (text.empty()) return;
  if (paragraphs.empty()) paragraphs.emplace_back();
  std::vector<TRichTextRun>& runs = paragraphs.back().runs;
  if (!runs.empty() && runs.back().format == format)
    runs.back().text += text;
  else
    runs.push_back({std::string(text), format});
}

bool IsRichText(std::string_view text) { return text.starts_with("{\\rtf"); }

std::string RemoveRichTxtTrailBreakLines(std::string_view text) {
  if (!IsRichText(text)) return MemoTrimTrail(text);
  TRichTextDocument document = ReadRtf(text);
  auto& paragraphs = document.paragraphs;
  while (!paragraphs.empty() && MemoTrimTrail(paragraphs.back().PlainText()).empty()) paragraphs.pop_back();
  if (paragraphs.empty()) return {};
  return WriteRtf(document);
}

}  // namespace kelm

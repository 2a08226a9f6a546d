#pragma once
// A formatted text as the rich-text controls exchange it: paragraphs of runs,
// each run one piece of text in one character format. Read from and written
// to RTF by rtf_reader.h and rtf_writer.h; the window layer maps it onto its
// own editor. Only what the system's texts use is kept: bold, italic,
// underline, font, size, alignment and the reading direction of a paragraph.
#include <string>
#include <string_view>
#include <vector>

namespace kelm {

struct TRichTextFormat {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::string font;        // empty: the reader's default font
  int halfPoints = 20;     // the size in half points, as RTF counts it (10 pt)
  bool operator==(const TRichTextFormat&) const = default;
};

struct TRichTextRun {
  std::string text;  // UTF-8; "\n" is a line break inside the paragraph, "\t" a tab
  TRichTextFormat format;
  bool operator==(const TRichTextRun&) const = default;
};

enum class TParagraphAlignment { Left, Center, Right, Justify };

struct TRichTextParagraph {
  TParagraphAlignment alignment = TParagraphAlignment::Left;
  bool rightToLeft = false;
  std::vector<TRichTextRun> runs;
  std::string PlainText() const;
  bool operator==(const TRichTextParagraph&) const = default;
};

struct TRichTextDocument {
  std::vector<TRichTextParagraph> paragraphs;
  // The paragraphs' texts joined by "\n".
  std::string PlainText() const;
  // Appends text in a format to the last paragraph (one is made when there
  // is none), joining it to the last run when the format is the same.
  void Append(std::string_view text, const TRichTextFormat& format);
  bool operator==(const TRichTextDocument&) const = default;
};

// A rich text begins with the RTF header: an opening brace, a backslash and "rtf".
bool IsRichText(std::string_view text);

// Removes the trailing lines that hold nothing but blanks: from a rich text
// its empty last paragraphs (the text is written again), from any other text
// the blanks and line breaks at its end (MemoTrimTrail). A rich text with no
// paragraph left gives the empty text.
std::string RemoveRichTxtTrailBreakLines(std::string_view text);

}  // namespace kelm

#include "ui/rich_text_document.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

#include "ui/qt_text.h"

namespace kelm {
namespace {

TParagraphAlignment AlignmentOf(Qt::Alignment a) {
  if (a & Qt::AlignHCenter) return TParagraphAlignment::Center;
  if (a & Qt::AlignJustify) return TParagraphAlignment::Justify;
  if (a & (Qt::AlignRight | Qt::AlignTrailing)) return TParagraphAlignment::Right;
  return TParagraphAlignment::Left;
}

Qt::Alignment QtAlignment(TParagraphAlignment a) {
  switch (a) {
    case TParagraphAlignment::Center: return Qt::AlignHCenter;
    case TParagraphAlignment::Right: return Qt::AlignRight | Qt::AlignAbsolute;
    case TParagraphAlignment::Justify: return Qt::AlignJustify;
    case TParagraphAlignment::Left: break;
  }
  return Qt::AlignLeft | Qt::AlignAbsolute;
}

TRichTextFormat FormatOf(const QTextCharFormat& f, const QFont& defaultFont) {
  TRichTextFormat format;
  format.bold = f.fontWeight() >= QFont::Bold;
  format.italic = f.fontItalic();
  format.underline = f.fontUnderline();
  const QStringList families = f.fontFamilies().toStringList();
  format.font = FromQString(families.isEmpty() ? defaultFont.family() : families.first());
  const double points = f.fontPointSize() > 0 ? f.fontPointSize() : defaultFont.pointSizeF();
  format.halfPoints = static_cast<int>(std::lround(points * 2));
  return format;
}

QTextCharFormat QtFormat(const TRichTextFormat& f) {
  QTextCharFormat format;
  format.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(f.italic);
  format.setFontUnderline(f.underline);
  if (!f.font.empty()) format.setFontFamilies({ToQString(f.font)});
  if (f.halfPoints > 0) format.setFontPointSize(f.halfPoints / 2.0);
  return format;
}

}  // namespace

TRichTextDocument FromQTextDocument(const QTextDocument& document) {
  TRichTextDocument rich;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    TRichTextParagraph& paragraph = rich.paragraphs.emplace_back();
    paragraph.alignment = AlignmentOf(block.blockFormat().alignment());
    paragraph.rightToLeft = block.blockFormat().layoutDirection() == Qt::RightToLeft;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      // Qt marks a line break inside a paragraph with U+2028.
      QString text = fragment.text();
      text.replace(QChar(0x2028), QChar('\n'));
      const TRichTextFormat format = FormatOf(fragment.charFormat(), document.defaultFont());
      auto& runs = paragraph.runs;
      if (!runs.empty() && runs.back().format == format) runs.back().text += FromQString(text);
      else runs.push_back({FromQString(text), format});
    }
  }
  // An empty document holds one empty block: no paragraph at all.
  if (rich.paragraphs.size() == 1 && rich.paragraphs[0].runs.empty()) rich.paragraphs.clear();
  return rich;
}

void ToQTextDocument(const TRichTextDocument& rich, QTextDocument& document) {
  document.clear();
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  bool first = true;
  for (const TRichTextParagraph& paragraph : rich.paragraphs) {
    QTextBlockFormat blockFormat;
    blockFormat.setAlignment(QtAlignment(paragraph.alignment));
    blockFormat.setLayoutDirection(paragraph.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    if (first) cursor.setBlockFormat(blockFormat);
    else cursor.insertBlock(blockFormat);
    first = false;
    for (const TRichTextRun& run : paragraph.runs) {
      QString text = ToQString(run.text);
      text.replace(QChar('\n'), QChar(0x2028));
      cursor.insertText(text, QtFormat(run.format));
    }
  }
  cursor.endEditBlock();
}

}  // namespace kelm

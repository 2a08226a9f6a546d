#include "reports/engine/rich_text_commands.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "foundation/rich_text.h"
#include "foundation/rtf_reader.h"
#include "reports/engine/rich_text_layout.h"

namespace kelm::reports {
namespace {

constexpr double kMicrometresPerInch = 25400.0;

std::shared_ptr<const QImage> Picture(const std::vector<TextRun>& runs, const ReportRect& frame,
                                      ReportColour background) {
  const double dotsPerMicrometre = kRichTextPictureDpi / kMicrometresPerInch;
  const int width = std::max(1, static_cast<int>(std::lround(frame.width * dotsPerMicrometre)));
  const int height = std::max(1, static_cast<int>(std::lround(frame.height * dotsPerMicrometre)));
  auto image = std::make_shared<QImage>(width, height, QImage::Format_ARGB32_Premultiplied);
  image->fill(background == kReportTransparent ? Qt::white : QColor::fromRgba(background));
  const int dotsPerMetre = static_cast<int>(std::lround(kRichTextPictureDpi / 0.0254));
  image->setDotsPerMeterX(dotsPerMetre);
  image->setDotsPerMeterY(dotsPerMetre);
  QPainter painter(image.get());
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.scale(dotsPerMicrometre, dotsPerMicrometre);
  painter.translate(-frame.left, -frame.top);
  painter.setClipRect(QRectF(frame.left, frame.top, frame.width, frame.height));
  DrawTextRuns(painter, runs);
  painter.end();
  return image;
}

}  // namespace

RichTextItemCommands RichTextCommands(std::string_view richText, const ReportRect& frame, const ReportFont& base,
                                      ReportColour background, bool withPicture) {
  const TRichTextDocument document = ReadRtf(richText);
  const RichTextLayout layout = LayoutRichText(document, {frame.left, frame.top}, frame.width, base);
  RichTextItemCommands commands;
  TextCommand& text = commands.text;
  text.frame = frame;
  text.text = document.PlainText();
  text.font = base;
  text.background = background;
  text.exported = false;
  if (!document.paragraphs.empty()) {
    const TRichTextParagraph& first = document.paragraphs.front();
    text.direction = first.rightToLeft ? TextDirection::RightToLeft : TextDirection::LeftToRight;
    text.align = first.alignment == TParagraphAlignment::Right    ? TextAlign::Right
                 : first.alignment == TParagraphAlignment::Center ? TextAlign::Centre
                 : first.alignment == TParagraphAlignment::Justify ? TextAlign::Justify
                                                                   : TextAlign::Left;
  }
  text.runs = layout.runs;
  commands.usedHeight = layout.height;
  commands.picture.frame = frame;
  if (withPicture) commands.picture.image = Picture(layout.runs, frame, background);
  commands.picture.exported = true;
  commands.picture.drawn = false;
  return commands;
}

}  // namespace kelm::reports

#pragma once
// Drawing one page of drawing commands on a painter: the one picture the PDF
// file and the printer share. Texts are drawn from their laid-out runs, at
// the runs' origins, so every device shows the lines the engine measured.
// Places are turned from thousandths of a millimetre into the painter's
// device units here, and fonts are sized in points on the device, as a
// program drawing on the device itself would: the device's engine then
// writes its own units, with no extra transformation per text.
#include <QFont>
#include <string>
#include <unordered_map>

#include "reports/engine/display_list.h"

class QPainter;
class QPointF;
class QRectF;

namespace kelm::reports {

class PagePainter {
 public:
  // Draws the page at the top left of the painter's device. A text marked as
  // the copy mark shows `copyText` instead (nothing when it is empty).
  void Paint(QPainter& painter, const ReportPage& page, const std::string& copyText = {});

 private:
  void PaintText(QPainter& painter, const TextCommand& text, const std::string& copyText);
  void PaintLine(QPainter& painter, const LineCommand& line);
  void PaintShape(QPainter& painter, const ShapeCommand& shape);
  void PaintImage(QPainter& painter, const ImageCommand& image);
  const QFont& FontOf(const ReportFont& font);
  QPointF At(ReportPoint p) const;
  QRectF Box(const ReportRect& r) const;

  // Sets the painter's font, pen and direction for a text only when they
  // change: a page draws hundreds of texts in a few fonts.
  void UseTextStyle(QPainter& painter, const ReportFont& font, ReportColour colour, TextDirection direction);

  double scaleX_ = 1, scaleY_ = 1;  // device units per thousandth of a millimetre
  const QFont* font_ = nullptr;     // what the painter holds now (none: unknown)
  ReportColour textColour_ = 0;
  bool textPen_ = false;
  TextDirection direction_ = TextDirection::LeftToRight;
  // Fonts are made once per face and size: a report uses a handful.
  struct FontHash {
    std::size_t operator()(const ReportFont& font) const;
  };
  std::unordered_map<ReportFont, QFont, FontHash> fonts_;
};

}  // namespace kelm::reports

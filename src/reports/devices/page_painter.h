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

// How a page is drawn besides the device's own units; the defaults are a
// printed page's.
struct PagePaintOptions {
  double zoom = 1.0;  // 1: the page's true size on the device
  // A screen's glyphs at a small size are a little wider or narrower than
  // the laid-out run: each run is fitted to the width the engine measured,
  // so the page looks as it prints.
  bool fitRunsToWidth = false;
  double minimumPenWidth = 0;  // in device units: a screen shows no line thinner than a pixel
  // Without a copy's own text, the copy mark is drawn as it was laid out.
  bool copyMarkAsLaidOut = false;
};

class PagePainter {
 public:
  explicit PagePainter(PagePaintOptions options = {}) : options_(options) {}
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

  void DrawRun(QPainter& painter, const TextRun& run);

  PagePaintOptions options_;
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

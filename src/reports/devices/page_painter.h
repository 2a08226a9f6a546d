#pragma once
// Drawing one page of drawing commands on a painter: the one picture the PDF
// file, the printer and the preview share. Texts are drawn from their laid-out
// runs, at the runs' origins, so every device shows the lines the engine
// measured. The painter draws in thousandths of a millimetre: the caller sets
// the scale from its device's resolution (`ScaleToMicrometres`).
#include <QFont>
#include <string>
#include <unordered_map>

#include "reports/engine/display_list.h"

class QPainter;
class QPaintDevice;

namespace kelm::reports {

class PagePainter {
 public:
  // Scales the painter so that one unit is a thousandth of a millimetre on
  // `device`.
  static void ScaleToMicrometres(QPainter& painter, const QPaintDevice& device);

  // Draws the page. A text marked as the copy mark shows `copyText` instead
  // (nothing when it is empty).
  void Paint(QPainter& painter, const ReportPage& page, const std::string& copyText = {});

 private:
  void PaintText(QPainter& painter, const TextCommand& text, const std::string& copyText);
  void PaintLine(QPainter& painter, const LineCommand& line);
  void PaintShape(QPainter& painter, const ShapeCommand& shape);
  void PaintImage(QPainter& painter, const ImageCommand& image);
  const QFont& FontOf(const ReportFont& font);

  // Fonts are made once per face and size: a report uses a handful.
  struct FontHash {
    std::size_t operator()(const ReportFont& font) const;
  };
  std::unordered_map<ReportFont, QFont, FontHash> fonts_;
};

}  // namespace kelm::reports

#pragma once
// Draws one page of drawing commands on a screen: the sheet, then every
// command in its order, texts from their laid-out runs, at a scale of pixels
// per thousandth of a millimetre. Marked places (the text found by a search)
// are drawn over the page.
#include <vector>

#include "reports/engine/display_list.h"

class QPainter;

namespace kelm::reports {

struct PreviewPaintScale {
  double pixelsPerMicrometre = 96.0 / 25400.0;
  double dotsPerInch = 96.0;  // of the device painted on, for font sizes
};

void PaintReportPage(QPainter& painter, const ReportPage& page, const PreviewPaintScale& scale,
                     const std::vector<ReportRect>& marked = {});

}  // namespace kelm::reports

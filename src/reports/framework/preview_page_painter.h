#pragma once
// Draws one page of drawing commands on a screen at a zoom: the sheet, then
// the page as the printer draws it (each run fitted to its measured width,
// no line thinner than a pixel), then the marked places (the text found by a
// search) over it.
#include <vector>

#include "reports/engine/display_list.h"

class QPainter;

namespace kelm::reports {

// `zoom` 1 is the page's true size on the painter's device.
void PaintReportPage(QPainter& painter, const ReportPage& page, double zoom,
                     const std::vector<ReportRect>& marked = {});

}  // namespace kelm::reports

#include "reports/framework/preview_fonts.h"

#include <algorithm>

#include "reports/engine/report_fonts.h"

namespace kelm::reports {

QFont PreviewFont(const ReportFont& font, double pixelSize, double dotsPerInch) {
  QFont f = ToQFont(font);
  // Point sizes carry fractions where pixel sizes do not.
  f.setPointSizeF(std::max(pixelSize, 0.5) * 72.0 / dotsPerInch);
  return f;
}

}  // namespace kelm::reports

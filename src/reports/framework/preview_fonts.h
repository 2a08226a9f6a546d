#pragma once
// The font the preview draws a run with: the face the engine measured the run
// with (the report fonts' mapping of office faces to installed ones), at the
// size the zoom gives it on the screen.
#include <QFont>

#include "reports/engine/display_list.h"

namespace kelm::reports {

// The font of a run at a size in pixels (fractions kept) on a device of
// `dotsPerInch`.
QFont PreviewFont(const ReportFont& font, double pixelSize, double dotsPerInch);

}  // namespace kelm::reports

#pragma once
// Report fonts: reports are designed with the office faces (Arial, Tahoma,
// Courier New); every device that draws takes the installed faces of the same
// metrics in their place (Liberation Sans and Mono), with DejaVu Sans for the
// letters they lack (Arabic), so the preview, the printer and PDF show the
// same lines the engine measured.
#include <QFont>
#include <QString>
#include <string_view>

#include "reports/engine/display_list.h"

namespace kelm::reports {

// The installed family that draws `family`.
QString ReportFontFamily(std::string_view family);

// The font of a report text for a painter that draws in thousandths of a
// millimetre: its pixel size is its point size in thousandths of a millimetre.
QFont ReportQFont(const ReportFont& font);

// A point in thousandths of a millimetre.
constexpr double kMicrometresPerPoint = 25400.0 / 72.0;

}  // namespace kelm::reports

#pragma once
// The fonts a report names and the faces that draw them. Layouts name office
// faces (Arial, Tahoma, Courier New); the installed metric-compatible faces
// stand for them, so that the engine measures and every device draws with
// the same face.
#include <QFont>
#include <QString>

#include "reports/engine/display_list.h"

namespace kelm::reports {

// The installed family that draws `family`.
QString InstalledFamily(const std::string& family);

// The Qt font of a report font, sized in points.
QFont ToQFont(const ReportFont& font);

}  // namespace kelm::reports

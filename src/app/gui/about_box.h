#pragma once
// The About box: the program's version, the installation owner and, for
// administrators, currencies, data locations, system information, upgrade
// links and the disclaimer.
#include <memory>

class QDialog;
class QWidget;

namespace kelm {

// The box, not shown yet (ShowAboutBox shows it modally).
std::unique_ptr<QDialog> CreateAboutBox(QWidget* parent);

}  // namespace kelm

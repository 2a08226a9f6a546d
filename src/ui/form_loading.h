#pragma once
// The loading step of the program's controls: once a form has built its
// controls, each decides what it shows (rights, company modules, region,
// installation), in the order they were made.
class QWidget;

namespace kelm {

void LoadFormControls(QWidget* form);

}  // namespace kelm

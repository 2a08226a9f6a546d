#include "app/gui/opened_forms.h"

#include <QMainWindow>

namespace kelm {

void TranslateOpenedForms(QMainWindow& window) { (void)window; }

void MirrorOpenedForms() {}

}  // namespace kelm

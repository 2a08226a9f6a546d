#include "ui/font_language.h"

#include <QFont>
#include <QWidget>

#include "foundation/multi_language.h"
#include "ui/control_services.h"
#include "ui/qt_text.h"

namespace kelm {

void AdaptFontToLanguage(const QWidget* control, QFont& font) {
  (void)control;
  // Qt fonts carry no character set to reset: without a multi-language
  // object there is nothing to change.
  const TpMultiLanguage* ml = ControlMultiLanguage();
  if (ml == nullptr) return;
  const std::string family = ml->DataFontFamily();
  if (!family.empty()) font.setFamily(ToQString(family));
}

void AdaptFontToLanguage(QWidget* control) {
  QFont font = control->font();
  AdaptFontToLanguage(control, font);
  if (font != control->font()) control->setFont(font);
}

}  // namespace kelm

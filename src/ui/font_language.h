#pragma once
// Fonts of the controls that show data follow the user-data language: with
// Georgian data they take the installation's Georgian data font; for every
// other language, and while no multi-language object runs, they stay as
// designed.
class QFont;
class QWidget;

namespace kelm {

// Adapts `font`, which `control` uses to show data (a cell painter's font).
void AdaptFontToLanguage(const QWidget* control, QFont& font);
// Adapts the control's own font.
void AdaptFontToLanguage(QWidget* control);

}  // namespace kelm

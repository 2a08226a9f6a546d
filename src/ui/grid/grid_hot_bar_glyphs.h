#pragma once
// The pictures on the copy hot bar's buttons, drawn by the program: two
// sheets for copying all rows, a sheet with marked rows for the selective
// copy, a red cross to abandon it, a green tick to copy the marked rows, a
// table with a turning arrow for the default layout, a wheel for the
// options and columns, one of them hidden, for the columns' visibility.
// The greyed look of a disabled button is derived from the same picture.
#include <QIcon>

#include "ui/grid/grid_hot_bar_buttons.h"

namespace kelm {

inline constexpr int kHotBarGlyphSize = 11;

QIcon HotBarGlyph(TpGridHotBarBtnType type);

}  // namespace kelm

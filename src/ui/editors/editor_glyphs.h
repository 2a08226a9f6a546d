#pragma once
// The pictures the date and time editors show, drawn by the program: a
// calendar sheet on the date editor's drop button, a clock face on the time
// editor's, and the sun and the moon beside AM and PM in the clock that
// drops down. Each is drawn for the screen's pixel ratio (1x and 2x), on
// whole pixels so that it stays sharp. None has a direction: a calendar and
// a clock read the same in Arabic, so the pictures are never mirrored.
#include <QIcon>
#include <QPixmap>
#include <QSize>

class QLabel;
class QToolButton;

namespace kelm {

enum class TEditorGlyph { Calendar, Clock, Day, Night };

// The picture's size in device-independent pixels.
QSize EditorGlyphSize(TEditorGlyph glyph);
// The picture drawn for one pixel ratio.
QPixmap EditorGlyphPixmap(TEditorGlyph glyph, int pixelRatio);
// The picture at 1x and 2x.
QIcon EditorGlyph(TEditorGlyph glyph);
// An editor's drop button shows the picture instead of its arrow.
void ShowGlyphOnButton(QToolButton& button, TEditorGlyph glyph);
// A label shows the picture at the screen's pixel ratio.
void ShowGlyphOnLabel(QLabel& label, TEditorGlyph glyph);

}  // namespace kelm

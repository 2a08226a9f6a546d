#pragma once
// Controls placed by position (not by a layout) on the report forms' own
// pages: right to left, each stands as far from its parent's right edge as
// it was placed from the left one, and keeps doing so when the parent is
// resized (a tab page gets its size only when the form shows).
class QWidget;

namespace kelm::reports {

// Records where the named direct children of `parent` stand and places them
// for the parent's layout direction from now on.
void KeepMirroredPlacement(QWidget* parent);

}  // namespace kelm::reports

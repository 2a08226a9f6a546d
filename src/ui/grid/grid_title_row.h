#pragma once
// The title row of the data-aware grids. The style draws each title as a
// shaded button with its text, more work than a row of cells, although the
// titles seldom change while the pages go by; the drawing is kept and
// copied until what it shows changes (sizes and order of the columns,
// titles, alignment, font, state). Under the pointer or while a button is
// pressed the style draws it each time (it shows hover, pressed, moved and
// resized titles then).
#include <QHeaderView>

#include "ui/grid/kept_style_drawing.h"

namespace kelm {

class TpGridTitleRow : public QHeaderView {
  Q_OBJECT
 public:
  explicit TpGridTitleRow(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The whole row as the header view paints it for its whole viewport.
  void DrawAll(QPainter& painter) const;
  KeptStyleDrawing::Look CurrentLook() const;

  KeptStyleDrawing kept_;
  bool opaque_ = false;  // the kept drawing covers the whole row
};

}  // namespace kelm

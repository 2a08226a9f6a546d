#pragma once
// The record scroll bar of the data-aware grids. Every page move sets its
// value, and the style's drawing of a bar as tall as the grid costs more
// than the page's texts; a page's worth of records moves the thumb by less
// than a pixel on a long table, so the style's drawing is kept and copied
// until what it shows changes. Under the pointer or while pressed the style
// draws it each time (it shows hover and pressed parts then).
#include <QScrollBar>

#include "ui/grid/kept_style_drawing.h"

namespace kelm {

class TpRecordScrollBar : public QScrollBar {
  Q_OBJECT
 public:
  explicit TpRecordScrollBar(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  KeptStyleDrawing kept_;
};

}  // namespace kelm

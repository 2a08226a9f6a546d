#pragma once
// A style's drawing of a widget part kept in an image. Tall parts (a
// grid's frame, its record scroll bar) cost the style a fill of every
// pixel row at each paint, more than the page's texts; what the style draws
// depends on a few things only (size, state, palette, position of a
// thumb), so the drawing is made again only when these change and is
// otherwise copied.
#include <QImage>
#include <QRegion>
#include <functional>
#include <vector>

class QPainter;
class QWidget;

namespace kelm {

class KeptStyleDrawing {
 public:
  // What the drawing depends on besides the widget's size, palette,
  // direction and style (which are always part of it).
  using Look = std::vector<long long>;

  // Draws `draw` (given a painter set up as the widget's own) into the kept
  // image when the look changed; true then.
  bool Update(const QWidget& widget, const Look& look, const std::function<void(QPainter&)>& draw);
  // The kept drawing leaves this part of the widget untouched.
  bool Untouched(const QRect& area) const;
  // The kept drawing covers every pixel of the widget, whatever lies below.
  bool Opaque() const;
  // Copies the kept pixels inside `region` onto `painter`.
  void Copy(QPainter& painter, const QRegion& region) const;
  // The image is made again at the next paint.
  void Forget() { image_ = QImage(); }

 private:
  QImage image_;
  QRect rect_;
  Look look_;
};

}  // namespace kelm

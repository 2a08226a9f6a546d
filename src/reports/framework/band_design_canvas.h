#pragma once
// The drawing surface of the band designer: one band drawn at a fixed scale,
// its items as outlines with their texts. A click places the control chosen
// on the palette, or selects the item under the mouse; the selected item
// moves with the mouse or the arrow keys, grows and shrinks from its
// lower-right handle or with Shift and the arrow keys, and goes with Delete.
// The band's lower edge is dragged to change its height. Places are kept in
// thousandths of a millimetre, as the band template stores them.
#include <QWidget>
#include <string>
#include <string_view>

#include "reports/engine/display_list.h"

namespace kelm::reports {

class Band;
class ReportItem;

// Whether a band design keeps controls of the palette class (only those are offered).
bool BandDesignKeeps(std::string_view paletteClass);

class TBandDesignCanvas : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kPixelsPerMm = 4;
  // What one arrow key moves or resizes by.
  static constexpr Micrometres kKeyStep = 250;

  TBandDesignCanvas(Band& band, Micrometres bandWidth, QWidget* parent = nullptr);

  // The palette class the next click places ("" to select instead).
  void SetPlacing(std::string_view paletteClass);
  const std::string& Placing() const { return placing_; }
  ReportItem* Selected() const { return selected_; }
  void Select(ReportItem* item);
  void DeleteSelected();
  void SetBandHeight(Micrometres height);
  Micrometres BandWidth() const { return bandWidth_; }
  // Where a band place shows on the canvas, and back.
  static int ToPixels(Micrometres value) { return static_cast<int>(value * kPixelsPerMm / 1000); }
  static Micrometres FromPixels(int pixels) { return static_cast<Micrometres>(pixels) * 1000 / kPixelsPerMm; }
  QSize sizeHint() const override;

 signals:
  void SelectionChanged();
  // An item was placed, moved, resized or deleted, or the band's height changed.
  void DesignChanged();
  // The control chosen was placed; the palette goes back to selecting.
  void Placed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  enum class Drag { None, Move, Resize, BandEdge };
  ReportItem* ItemAt(QPoint point) const;
  QRect ItemRect(const ReportItem& item) const;
  QRect ResizeHandle(const ReportItem& item) const;
  void Place(QPoint point);
  // Keeps an item within the band's width and below its top.
  void KeepInside(ReportItem& item) const;
  void Changed();

  Band& band_;
  Micrometres bandWidth_;
  std::string placing_;
  ReportItem* selected_ = nullptr;
  Drag drag_ = Drag::None;
  QPoint dragStart_;
  ReportRect startBox_{};
  Micrometres startBandHeight_ = 0;
};

}  // namespace kelm::reports

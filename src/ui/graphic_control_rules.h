#pragma once
// The geometry of the small drawn controls, without widgets: which half of
// the slant spin button a point falls on, where the indicator's pointer
// stands, and the line and heads of an arrow.
#include <array>
#include <climits>

namespace kelm {

enum TSpinButtonState { sbNotDown, sbTopDown, sbBottomDown };
// The button is split by its diagonal from the bottom-left to the top-right
// corner: below it the bottom (decrease) half, anywhere else the top.
TSpinButtonState SlantHalfAt(int x, int y, int width, int height);

// The indicator's scale: the band from the low to the high edge spans
// pixels 20 to 53 of its image.
struct TIndicatorScale {
  static constexpr int kBandStart = 20;
  static constexpr int kBandPixels = 33;
  long double low = 40, high = 60;
  // The pointer's pixel; INT_MAX when the position is too far out to count.
  int PointerPixel(long double position) const;
  bool InBand(long double position) const { return position >= low && position <= high; }
  // Moving one edge onto or past the other pushes that one a unit away.
  void SetLow(long double value);
  void SetHigh(long double value);
};

struct TArrowPoint {
  int x, y;
  bool operator==(const TArrowPoint&) const = default;
};
enum TArrowDirection { drLeftRight, drUpDown, drTopLeftBottomRight, drTopRightBottomLeft };
struct TArrowShape {
  TArrowPoint from, to;
  bool hasHead1 = false, hasHead2 = false;
  std::array<TArrowPoint, 3> head1{}, head2{};
};
TArrowShape ArrowShape(TArrowDirection direction, int width, int height, int penWidth, bool arrow1, bool arrow2,
                       int factor);

}  // namespace kelm

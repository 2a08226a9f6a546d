#include "ui/graphic_control_rules.h"

#include <algorithm>
#include <cmath>

namespace kelm {

TSpinButtonState SlantHalfAt(int x, int y, int width, int height) {
  // Below the line from (0, height) to (width, 0): y > height - x × height / width.
  return static_cast<long long>(y) * width > static_cast<long long>(height) * (width - x) ? sbBottomDown
                                                                                          : sbTopDown;
}

int TIndicatorScale::PointerPixel(long double position) const {
  const long double perPixel = (high - low) / kBandPixels;
  const long double pixels = std::trunc((position - low) / perPixel) + kBandStart;
  if (!std::isfinite(pixels) || pixels > INT_MAX || pixels < INT_MIN) return INT_MAX;
  return static_cast<int>(pixels);
}

void TIndicatorScale::SetLow(long double value) {
  low = value;
  if (low >= high) high = low + 1;
}

void TIndicatorScale::SetHigh(long double value) {
  high = value;
  if (high <= low) low = high - 1;
}

namespace {

// A head whose tip is the line's end, its base across the line (f + 1)
// pixels back from the tip, reaching f pixels to each side.
std::array<TArrowPoint, 3> DiagonalHead(double tipX, double tipY, double dirX, double dirY, int f, int width,
                                        int height) {
  const double bx = tipX + dirX * (f + 1), by = tipY + dirY * (f + 1);
  const double nx = -dirY, ny = dirX;  // across the line
  auto held = [&](double x, double y) {
    return TArrowPoint{std::clamp(static_cast<int>(std::lround(x)), 0, std::max(width - 1, 0)),
                       std::clamp(static_cast<int>(std::lround(y)), 0, std::max(height - 1, 0))};
  };
  return {held(tipX, tipY), held(bx + nx * f, by + ny * f), held(bx - nx * f, by - ny * f)};
}

}  // namespace

TArrowShape ArrowShape(TArrowDirection direction, int width, int height, int penWidth, bool arrow1, bool arrow2,
                       int f) {
  TArrowShape s;
  switch (direction) {
    case drLeftRight: {
      const int y = (height - penWidth) / 2;
      s.from = {arrow1 ? f : 0, y};
      s.to = {arrow2 ? width - f : width, y};
      s.hasHead1 = arrow1;
      s.hasHead2 = arrow2;
      s.head1 = {{{0, y}, {f, y - f}, {f, y + f}}};
      s.head2 = {{{width - 1, y}, {width - f - 1, y - f}, {width - f - 1, y + f}}};
      return s;
    }
    case drUpDown: {
      const int x = (width - penWidth) / 2;
      s.from = {x, arrow1 ? f : 0};
      s.to = {x, arrow2 ? height - f : height};
      s.hasHead1 = arrow1;
      s.hasHead2 = arrow2;
      s.head1 = {{{x, 0}, {x - f, f}, {x + f, f}}};
      s.head2 = {{{x, height - 1}, {x - f, height - f - 1}, {x + f, height - f - 1}}};
      return s;
    }
    case drTopLeftBottomRight:
    case drTopRightBottomLeft: {
      const bool down = direction == drTopLeftBottomRight;
      s.from = {down ? 0 : width - 1, 0};
      s.to = {down ? width - 1 : 0, height - 1};
      if (width <= 0) return s;
      const double theta = std::atan(static_cast<double>(height) / width);
      const double c = std::cos(theta), sn = std::sin(theta);
      const double sx = down ? 1 : -1;  // the line's way across from its start
      s.hasHead1 = arrow1;
      s.hasHead2 = arrow2;
      s.head1 = DiagonalHead(s.from.x, s.from.y, sx * c, sn, f, width, height);
      s.head2 = DiagonalHead(s.to.x, s.to.y, -sx * c, -sn, f, width, height);
      return s;
    }
  }
  return s;
}

}  // namespace kelm

#include "ui/clock_face.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelm {
namespace {

constexpr double kPi = std::numbers::pi;

// Rounds half to even, as the face's positions always have.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

TFacePoint PosAtFrac(int n, int d, int diameter, TFacePoint centre) {
  double angle = (d / 2.0 - n) * 2 * kPi / d;
  if (angle < 0) angle += 2 * kPi;
  const int radius = diameter / 2;
  return {RoundEven(centre.x + radius * std::sin(angle)), RoundEven(centre.y + radius * std::cos(angle))};
}

std::array<TFacePoint, 4> HandPolygon(TFacePoint centre, int n, int d, int widthBase, int length) {
  const int base = std::min(widthBase / 10, 10);
  return {PosAtFrac(n, d, length, centre), PosAtFrac(n + d / 4, d, base, centre),
          PosAtFrac(n + d / 2, d, base, centre), PosAtFrac(n - d / 4, d, base, centre)};
}

int HourHandPosition(TpTime time) {
  const TpTimeRec t = Time2TimeRec(time);
  return static_cast<int>((t.Hours * 60 + t.Minutes) % 720);
}

TFaceGeometry TFaceGeometry::Of(int width, int height) {
  const int side = std::min(width, height);
  return {side, (width - side) / 2, (height - side) / 2};
}

TpTime TimeFromPoint(int x, int y, int width, int height) {
  const int dx = x - width / 2, dy = height / 2 - y;
  double fraction;
  if (dx == 0) {
    fraction = dy < 0 ? 0.25 : 0;
  } else if (dy == 0) {
    fraction = dx < 0 ? 0.375 : 0.125;
  } else {
    const double a = std::atan(std::abs(dy) / static_cast<double>(std::abs(dx))) / (2 * kPi) * 720 / 1440;
    if (dx > 0) fraction = dy > 0 ? 0.125 - a : 0.125 + a;
    else fraction = dy > 0 ? 0.375 + a : 0.375 - a;
  }
  return DateTime2Time(fraction);
}

int MinuteSegFromPoint(int x, int y, int width, int height) {
  const int dx = x - width / 2, dy = height / 2 - y;
  if (dx == 0) return dy < 0 ? 30 : 0;
  if (dy == 0) return dx < 0 ? 45 : 15;
  const int m = RoundEven(std::atan(std::abs(dy) / static_cast<double>(std::abs(dx))) / (2 * kPi) * 60);
  if (dx > 0) return dy > 0 ? 15 - m : 15 + m;
  return dy > 0 ? 45 + m : 45 - m;
}

bool WithinHourHandFromPoint(int x, int y, int width, int height, int innerWidth) {
  const int dx = x - width / 2, dy = y - height / 2;
  return std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy) <= innerWidth / 3;
}

}  // namespace kelm

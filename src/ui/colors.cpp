#include "ui/colors.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "foundation/errors.h"
#include "ui/ui_services.h"

namespace kelm {
namespace {
std::optional<bool> gSupports16;
}

int SystemColorDepth() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->depth() : 32;
}

bool SupportsColors16bits() {
  if (!gSupports16) {
    const int depth = SystemColorDepth();
    if (depth < 8) throw TpExceptionRuntime("KELM2 cannot operate with less than 256-color display");
    gSupports16 = depth >= 16 && !Ui().CommandLine256();
  }
  return *gSupports16;
}

void ResetColorCapability() { gSupports16.reset(); }

void Color2RGB(TColor color, int& red, int& green, int& blue) {
  red = color & 0xFF;
  green = (color >> 8) & 0xFF;
  blue = (color >> 16) & 0xFF;
}

TColor RGB2color(int red, int green, int blue) {
  return TColor(red & 0xFF) | (TColor(green & 0xFF) << 8) | (TColor(blue & 0xFF) << 16);
}

TColor SolidColor(TColor color) { return color; }

TColor AdjustedColor(TColor color) { return SupportsColors16bits() ? color : SolidColor(color); }

double ATan2(double x, double y) {
  if (x == 0) return y > 0 ? std::numbers::pi / 2 : y == 0 ? 0 : -std::numbers::pi / 2;
  double angle = std::atan(y / x);
  if (x < 0) angle += y >= 0 ? std::numbers::pi : -std::numbers::pi;
  return angle;
}

void RGBtoHVC(double red, double green, double blue, double& chroma, double& value, double& hue) {
  const double sqrt3 = std::sqrt(3.0);
  value = (red + green + blue) / 3;
  const double h = ATan2(sqrt3 * (value - green), red - blue);
  if (std::fabs(std::cos(h)) <= 0.2)
    chroma = (red - blue) / (sqrt3 * std::sin(h));
  else
    chroma = (value - green) / std::cos(h);
  hue = h * 57.29577951308232;
  if (hue < 0) hue += 360;
}

void HVCtoRGB(int& red, int& green, int& blue, double chroma, double value, double hue) {
  const double h = hue / 57.29577951308232;
  const double third = 2 * std::numbers::pi / 3;
  // nearbyint rounds ties to even, as the conversion asks.
  red = static_cast<int>(std::nearbyint(value - chroma * std::cos(h + third)));
  green = static_cast<int>(std::nearbyint(value - chroma * std::cos(h)));
  blue = static_cast<int>(std::nearbyint(value - chroma * std::cos(h - third)));
}

TColor ColorAddLum(TColor color, int delta) {
  int r, g, b;
  Color2RGB(color, r, g, b);
  double chroma, value, hue;
  RGBtoHVC(r, g, b, chroma, value, hue);
  value = std::clamp(value + delta, 0.0, 240.0);
  HVCtoRGB(r, g, b, chroma, value, hue);
  return RGB2color(r, g, b);
}

}  // namespace kelm

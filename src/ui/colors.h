#pragma once
// Display capability and colour conversions: packed colours (red in the low
// byte, then green, then blue), red-green-blue components and a
// hue-value-chroma model used to lighten or darken a colour.
#include <QColor>
#include <cstdint>

namespace kelm {

using TColor = uint32_t;

// Bits per pixel of the screen.
int SystemColorDepth();
// Computed once: at least 16 bits per pixel and no "256" on the command line.
// Raises TpExceptionRuntime "KELM2 cannot operate with less than 256-color
// display" below 8 bits per pixel.
bool SupportsColors16bits();
// Forgets the cached answer (tests).
void ResetColorCapability();

void Color2RGB(TColor color, int& red, int& green, int& blue);
TColor RGB2color(int red, int green, int blue);
inline QColor ToQColor(TColor color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }
inline TColor FromQColor(const QColor& c) { return RGB2color(c.red(), c.green(), c.blue()); }
// The nearest colour the screen shows; every supported screen shows true colour.
TColor SolidColor(TColor color);
TColor AdjustedColor(TColor color);

void RGBtoHVC(double red, double green, double blue, double& chroma, double& value, double& hue);
void HVCtoRGB(int& red, int& green, int& blue, double chroma, double value, double hue);
double ATan2(double x, double y);
// The colour with its value raised by delta (lowered when negative), held within 0..240.
TColor ColorAddLum(TColor color, int delta);

}  // namespace kelm

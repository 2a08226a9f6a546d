#include "reports/framework/preview_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace kelm::reports {

namespace {

constexpr int kZoomInLimit = 250;

// A whole number written with digits only, an optional sign first; nothing
// when it is empty, has other characters or does not fit.
std::optional<long long> WholeNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

int ZoomInStep(int zoom) {
  if (zoom >= kZoomInLimit) return zoom;
  if (zoom % 10 == 0) return std::min(zoom + 20, kZoomInLimit);
  while (zoom % 10 != 0 && zoom < kZoomInLimit) ++zoom;
  return zoom;
}

int ZoomOutStep(int zoom) {
  if (zoom <= 0) return 0;
  if (zoom % 10 == 0) return zoom - 20 > 0 ? zoom - 20 : 0;
  while (zoom % 10 != 0 && zoom > 0) --zoom;
  return zoom;
}

int KeypadZoomIn(int zoom) { return zoom + 25; }
int KeypadZoomOut(int zoom) { return std::max(zoom - 25, 25); }

int BoundedPreviewZoom(int zoom) { return std::clamp(zoom, kPreviewMinimumZoom, kPreviewMaximumZoom); }

int PageFromTypedText(std::string_view text, int currentPage, int pageCount) {
  const std::optional<long long> number = WholeNumber(text);
  if (!number || *number == 0) return currentPage;
  if (*number < 0) return 1;
  return static_cast<int>(std::min<long long>(*number, std::max(pageCount, 1)));
}

std::optional<int> ZoomFromTypedText(std::string_view text) {
  std::string digits;
  for (const char c : text)
    if (c != '%') digits += c;
  const std::optional<long long> number = WholeNumber(digits);
  if (!number || *number <= 0) return std::nullopt;
  return static_cast<int>(std::min<long long>(*number, kPreviewMaximumZoom));
}

double PagePixelsAt100(Micrometres length, double dotsPerInch) { return length / 25400.0 * dotsPerInch; }

int ComputedZoom(PreviewZoomSetting setting, int percentage, Micrometres pageWidth, Micrometres pageHeight,
                 int viewerWidth, int viewerHeight, double dotsPerInch) {
  if (setting == PreviewZoomSetting::Percentage) return BoundedPreviewZoom(percentage);
  const double width = PagePixelsAt100(std::max(pageWidth, 1), dotsPerInch);
  const double height = PagePixelsAt100(std::max(pageHeight, 1), dotsPerInch);
  double fit = std::max(viewerWidth, 1) / width;
  if (setting == PreviewZoomSetting::WholePage) fit = std::min(fit, std::max(viewerHeight, 1) / height);
  return BoundedPreviewZoom(static_cast<int>(std::floor(fit * 100)));
}

}  // namespace kelm::reports

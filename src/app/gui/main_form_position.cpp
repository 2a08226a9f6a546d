#include "app/gui/main_form_position.h"

#include <charconv>
#include <algorithm>

#include "app/core/settings_file.h"
#include "foundation/format.h"

namespace kelm {
namespace {

// Exactly four decimal integers separated by commas.
bool DecodeFour(const std::string& text, TFormBounds& bounds) {
  int values[4] = {};
  std::size_t from = 0;
  for (int i = 0; i < 4; ++i) {
    const std::size_t comma = i < 3 ? text.find(',', from) : text.size();
    if (comma == std::string::npos || comma == from) return false;
    const char* first = text.data() + from;
    const char* last = text.data() + comma;
    auto [stop, error] = std::from_chars(first, last, values[i]);
    if (error != std::errc() || stop != last) return false;
    from = comma + 1;
  }
  bounds = {values[0], values[1], values[2], values[3]};
  return true;
}

}  // namespace

TFormBounds SetBoundsCentered(int w, int h) { return {10, 10, w - 20, h - 20}; }

TFormBounds SetBoundsMaximized(int w, int h) { return {0, 0, w + 10, h + 10}; }

TFormBounds SetBoundsCheckInScreen(TFormBounds b, int w, int h) {
  b.width = b.width > w ? w - 20 : std::max(b.width, 350);
  b.height = b.height > h ? h - 20 : std::max(b.height, 200);
  if (b.left < 0)
    b.left = 10;
  else if (b.left + b.width > w)
    b.left = w - b.width - 10;
  if (b.top < 0)
    b.top = 10;
  else if (b.top + b.height > h)
    b.top = h - b.height - 10;
  return b;
}

MainFormPlacement DecodeMainFormPosition(const std::optional<std::string>& stored, int w, int h) {
  MainFormPlacement placement;
  TFormBounds bounds;
  if (stored && *stored == "Max") {
    placement.bounds = SetBoundsMaximized(w, h);
    placement.maximized = true;
  } else if (stored && DecodeFour(*stored, bounds)) {
    placement.bounds = SetBoundsCheckInScreen(bounds, w, h);
  } else {
    placement.bounds = SetBoundsCentered(w, h);
  }
  return placement;
}

std::string EncodeMainFormPosition(const MainFormPlacement& p) {
  if (p.maximized) return "Max";
  return Format("%d,%d,%d,%d", {p.bounds.left, p.bounds.top, p.bounds.width, p.bounds.height});
}

std::string MainFormPositionKey() { return ProgramKeyPath("", "", "", "", pkNoUserCode); }

MainFormPlacement LoadPositionFromRegistry(const SettingsFile& settings, int w, int h) {
  const std::string key = MainFormPositionKey();
  if (!settings.KeyExists(key)) return DecodeMainFormPosition(std::nullopt, w, h);
  return DecodeMainFormPosition(settings.ReadText(key, kMainFormPositionValue), w, h);
}

void SavePositionToRegistry(SettingsFile& settings, const MainFormPlacement& placement) {
  const std::string key = MainFormPositionKey();
  if (!settings.KeyExists(key)) settings.CreateKey(key);
  settings.WriteText(key, kMainFormPositionValue, EncodeMainFormPosition(placement));
}

}  // namespace kelm

#pragma once
// Where the main window opens: the position stored at the last confirmed
// close ("MainForm" under the program key without the user code), kept
// inside the screen.
#include <optional>
#include <string>

namespace kelm {

class SettingsFile;

struct TFormBounds {
  int left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const TFormBounds&, const TFormBounds&) = default;
};

struct MainFormPlacement {
  TFormBounds bounds;
  bool maximized = false;
};

inline constexpr const char* kMainFormPositionValue = "MainForm";

// The whole screen less 10 pixels on every side.
TFormBounds SetBoundsCentered(int screenWidth, int screenHeight);
TFormBounds SetBoundsMaximized(int screenWidth, int screenHeight);
// A stored position kept on the screen and not too small.
TFormBounds SetBoundsCheckInScreen(TFormBounds stored, int screenWidth, int screenHeight);
// The placement a stored value gives: "Max", four integers "l,t,w,h", or
// anything else (missing included) for the default bounds.
MainFormPlacement DecodeMainFormPosition(const std::optional<std::string>& stored, int screenWidth,
                                         int screenHeight);
std::string EncodeMainFormPosition(const MainFormPlacement& placement);

// The settings file's key of the position.
std::string MainFormPositionKey();
MainFormPlacement LoadPositionFromRegistry(const SettingsFile& settings, int screenWidth, int screenHeight);
void SavePositionToRegistry(SettingsFile& settings, const MainFormPlacement& placement);

}  // namespace kelm

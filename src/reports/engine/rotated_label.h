#pragma once
// TRotatedLabel: a caption printed at an angle (column headings of the
// presence sheet, the plain watermark). With auto-size it takes the size of
// its turned box whenever its caption, font or angle change. It is neither
// mirrored nor translated for right-to-left printing; its `Localized` flag is
// kept with layouts only.
#include <cstdint>
#include <string>

#include "reports/engine/report_item.h"
#include "reports/engine/rotated_text.h"

namespace kelm::reports {

class TRotatedLabel : public ReportItem {
 public:
  TRotatedLabel();
  ItemKind Kind() const override { return ItemKind::Custom; }
  void Generate(GenerationContext& context, Micrometres top, ItemOutput& out) override;

  std::uint32_t Angle() const { return FAngle; }
  void SetAngle(std::uint32_t degrees);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  void SetFont(const ReportFont& newFont);
  bool AutoSize() const { return autoSize; }
  void SetAutoSize(bool on);
  // The user name; the caption follows it while it equals the old name.
  void SetUserName(const std::string& userName);
  // After loading from a layout.
  void Loaded();
  // Takes the turned box's size (auto-size) and keeps the text's origin.
  void AdjustBounds();
  UnitPoint Origin() const { return FOrigin; }

  bool FLocalized = true;

 private:
  std::uint32_t FAngle = 0;
  UnitPoint FOrigin;
  std::string caption_;
};

}  // namespace kelm::reports

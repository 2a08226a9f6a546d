#include "reports/engine/rotated_label.h"

namespace kelm::reports {

TRotatedLabel::TRotatedLabel() {
  font.family = "Arial";
  autoSize = true;
  background = kReportWhite;
  transparent = false;
}

void TRotatedLabel::SetAngle(std::uint32_t degrees) {
  if (degrees == FAngle) return;
  FAngle = degrees;
  AdjustBounds();
}

void TRotatedLabel::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  AdjustBounds();
}

void TRotatedLabel::SetFont(const ReportFont& newFont) {
  font = newFont;
  AdjustBounds();
}

void TRotatedLabel::SetAutoSize(bool on) {
  autoSize = on;
  AdjustBounds();
}

void TRotatedLabel::SetUserName(const std::string& userName) {
  const bool follows = caption_ == name;
  name = userName;
  if (follows) SetCaption(userName);
}

void TRotatedLabel::Loaded() { AdjustBounds(); }

void TRotatedLabel::AdjustBounds() {
  RotatedLabelDesign design;
  design.caption = caption_;
  design.font = font;
  design.angleDegrees = FAngle;
  const RotatedBounds bounds = RotatedCaptionBounds(design);
  FOrigin = bounds.origin;
  if (!autoSize) return;
  width = bounds.box.Width();
  height = bounds.box.Height();
}

void TRotatedLabel::Generate(GenerationContext& context, Micrometres top, ItemOutput& out) {
  out.top = top;
  out.height = height;
  if (!context.DrawsPages()) return;  // only counted: the height is fixed
  RotatedLabelDesign design;
  design.caption = caption_;
  design.font = font;
  design.angleDegrees = FAngle;
  design.colour = background;
  design.textColour = colour;
  design.transparent = transparent;
  design.autoSize = autoSize;
  RotatedLabelCommands drawn = RotatedLabelDrawCommands(design, {left, top, width, height});
  for (DrawCommand& command : drawn.commands) out.commands.push_back(std::move(command));
}

}  // namespace kelm::reports

#include "reports/engine/region.h"

#include "reports/engine/band.h"

namespace kelm::reports {

void Region::Generate(GenerationContext&, Micrometres y, ItemOutput& out) {
  out.top = y;
  out.height = printHeight;
  if (penWidth <= 0 && fill == kReportTransparent) return;
  ShapeCommand frame;
  frame.frame = {left, y, width, printHeight};
  frame.penWidth = penWidth;
  frame.penColour = colour;
  frame.penStyle = penWidth > 0 ? penStyle : PenStyle::None;
  frame.fill = fill;
  out.commands.emplace_back(frame);
}

std::vector<ReportItem*> Region::Items() const {
  std::vector<ReportItem*> items;
  if (!GetBand()) return items;
  for (const auto& item : GetBand()->Items()) {
    if (item->GetRegion() == this) items.push_back(item.get());
  }
  return items;
}

bool Region::Stretches() const {
  for (ReportItem* item : Items()) {
    if (item->Stretches()) return true;
  }
  return false;
}

}  // namespace kelm::reports

#pragma once
// A region holds items of its band: they move with it, it grows with the
// ones that stretch, and it can keep them together on one page. Its items
// keep band coordinates. It may draw a frame and a background.
#include <vector>

#include "reports/engine/report_item.h"

namespace kelm::reports {

class Region : public ReportItem {
 public:
  ItemKind Kind() const override { return ItemKind::Region; }
  // Draws the frame and background at the height the generator found.
  void Generate(GenerationContext& context, Micrometres top, ItemOutput& out) override;
  bool Stretches() const override;
  // The items placed in the region, in the band's order.
  std::vector<ReportItem*> Items() const;

  bool keepTogether = false;
  Micrometres penWidth = 0;  // 0: no frame
  PenStyle penStyle = PenStyle::Solid;
  ReportColour fill = kReportTransparent;
  // Set by the generator: the height the region takes in this printing.
  Micrometres printHeight = 0;
};

}  // namespace kelm::reports

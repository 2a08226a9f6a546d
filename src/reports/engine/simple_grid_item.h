#pragma once
// TSimpleGrid: the ruled box as a report item. It is neither mirrored nor
// translated for right-to-left printing; its `Localized` flag is kept with
// layouts only.
#include "reports/engine/report_item.h"
#include "reports/engine/simple_grid.h"

namespace kelm::reports {

class TSimpleGrid : public ReportItem {
 public:
  TSimpleGrid();
  ItemKind Kind() const override { return ItemKind::Custom; }
  void Generate(GenerationContext& context, Micrometres top, ItemOutput& out) override;

  int ColCount() const { return grid_.colCount; }
  int RowCount() const { return grid_.rowCount; }
  // 0 or less becomes 1.
  void SetColCount(int count) { grid_.colCount = SimpleGridCount(count); }
  void SetRowCount(int count) { grid_.rowCount = SimpleGridCount(count); }
  // The pen, the brush and transparency (the item's colour is the pen's).
  Micrometres penWidth = 265;
  PenStyle penStyle = PenStyle::Solid;
  ReportColour brush = kReportWhite;
  // The ruled rectangle inside the item's box at `top` (CalcDimensions).
  ReportRect CalcDimensions(Micrometres top) const;

  bool FLocalized = true;

 private:
  SimpleGridDesign grid_;
};

}  // namespace kelm::reports

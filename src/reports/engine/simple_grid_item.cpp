#include "reports/engine/simple_grid_item.h"

namespace kelm::reports {

// The pixels of the designer's 100 by 100 default, in thousandths of a millimetre.
constexpr Micrometres kDefaultSide = 26458;

TSimpleGrid::TSimpleGrid() {
  width = kDefaultSide;
  height = kDefaultSide;
  transparent = false;
}

ReportRect TSimpleGrid::CalcDimensions(Micrometres atTop) const {
  return SimpleGridInnerRect({left, atTop, width, height}, penWidth, 1);
}

void TSimpleGrid::Generate(GenerationContext& context, Micrometres atTop, ItemOutput& out) {
  out.top = atTop;
  out.height = height;
  if (!context.DrawsPages()) return;  // only counted: the height is fixed
  SimpleGridDesign design = grid_;
  design.penWidth = penWidth;
  design.penColour = colour;
  design.penStyle = penStyle;
  design.brush = brush;
  design.transparent = transparent;
  for (DrawCommand& command : SimpleGridCommands(design, CalcDimensions(atTop))) out.commands.push_back(std::move(command));
}

}  // namespace kelm::reports

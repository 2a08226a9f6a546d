#include "reports/engine/graphic_items.h"

#include <QImage>

#include "reports/engine/data_pipeline.h"

namespace kelm::reports {

void Line::Generate(GenerationContext&, Micrometres y, ItemOutput& out) {
  out.top = y;
  out.height = height;
  LineCommand line;
  line.penWidth = weight;
  line.colour = colour;
  line.style = style;
  const Micrometres right = left + width, bottom = y + height;
  switch (position) {
    case LinePosition::Top: line.from = {left, y}; line.to = {right, y}; break;
    case LinePosition::Bottom: line.from = {left, bottom}; line.to = {right, bottom}; break;
    case LinePosition::Left: line.from = {left, y}; line.to = {left, bottom}; break;
    case LinePosition::Right: line.from = {right, y}; line.to = {right, bottom}; break;
  }
  out.commands.emplace_back(line);
}

void Shape::Generate(GenerationContext&, Micrometres y, ItemOutput& out) {
  out.top = y;
  out.height = height;
  ShapeCommand command;
  command.kind = shape;
  command.frame = {left, y, width, height};
  command.penWidth = penWidth;
  command.penColour = colour;
  command.penStyle = penStyle;
  command.fill = fill;
  out.commands.emplace_back(command);
}

void Image::Generate(GenerationContext&, Micrometres y, ItemOutput& out) {
  out.top = y;
  out.height = height;
  if (!picture || picture->isNull()) return;
  ImageCommand command;
  command.frame = {left, y, width, height};
  command.image = picture;
  command.exported = exported;
  out.commands.emplace_back(command);
}

bool CheckBox::IsChecked(GenerationContext& context) const {
  if (dataField.empty()) return checked;
  DataPipeline* pipeline = context.Pipeline();
  if (!pipeline) return false;
  const ReportValue value = pipeline->Value(dataField);
  if (const auto* text = std::get_if<std::string>(&value)) {
    return *text == "T" || *text == "Y" || *text == "1" || *text == "true";
  }
  return NumberOf(value) != 0;
}

void CheckBox::Generate(GenerationContext& context, Micrometres y, ItemOutput& out) {
  out.top = y;
  out.height = height;
  ShapeCommand box;
  box.frame = {left, y, width, height};
  box.penWidth = penWidth;
  box.penColour = colour;
  box.fill = transparent ? kReportTransparent : background;
  out.commands.emplace_back(box);
  if (!IsChecked(context)) return;
  // A tick: down from the left third, then up to the top right.
  LineCommand down, up;
  down.penWidth = up.penWidth = penWidth * 2;
  down.colour = up.colour = colour;
  down.from = {left + width / 5, y + height / 2};
  down.to = {left + width * 2 / 5, y + height * 4 / 5};
  up.from = down.to;
  up.to = {left + width * 4 / 5, y + height / 5};
  out.commands.emplace_back(down);
  out.commands.emplace_back(up);
}

}  // namespace kelm::reports

#include "reports/engine/barcode_item.h"

#include "reports/engine/data_pipeline.h"

namespace kelm::reports {

std::string BarcodeItem::Data(GenerationContext& context) const {
  if (dataField.empty()) return data;
  DataPipeline* pipeline = context.Pipeline();
  return pipeline != nullptr && !pipeline->Eof() ? TextOf(pipeline->Value(dataField)) : std::string();
}

void BarcodeItem::Generate(GenerationContext& context, Micrometres top, ItemOutput& out) {
  out.top = top;
  out.height = height;
  if (!context.DrawsPages()) return;  // only counted: the height is fixed
  BarcodeDesign design;
  design.type = type;
  design.data = Data(context);
  design.printHumanReadable = printHumanReadable;
  design.colour = colour;
  design.font = font;
  BarcodeCommands drawn = BarcodeDrawCommands(design, {left, top, width, height}, rendering);
  lastError = drawn.error;
  for (DrawCommand& command : drawn.commands) out.commands.push_back(std::move(command));
}

}  // namespace kelm::reports

#pragma once
// A barcode item: the value of a field of the row (or a fixed value) drawn as
// a barcode filling the item's box.
#include <string>

#include "reports/engine/barcode_picture.h"
#include "reports/engine/report_item.h"

namespace kelm::reports {

class BarcodeItem : public ReportItem {
 public:
  ItemKind Kind() const override { return ItemKind::Custom; }
  void Generate(GenerationContext& context, Micrometres top, ItemOutput& out) override;
  // The value printed: the field's when one is named, else `data`.
  std::string Data(GenerationContext& context) const;

  BarcodeType type = BarcodeType::Code128;
  std::string data;
  std::string dataField;
  bool printHumanReadable = true;
  BarcodeRendering rendering = BarcodeRendering::Bars;
  // Zint's reason when the last value could not be encoded (nothing drawn).
  std::string lastError;
};

}  // namespace kelm::reports

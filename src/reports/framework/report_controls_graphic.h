#pragma once
// The program's controls that print no text of their own: line, shape,
// region, sub-report, barcode and the two check boxes. Right to left they
// are mirrored; a line drawn on the left of its box moves to the right (and
// back), from the side it was loaded with. Sub-reports are never localized.
#include "reports/engine/barcode_item.h"
#include "reports/engine/graphic_items.h"
#include "reports/engine/region.h"
#include "reports/engine/sub_report.h"
#include "reports/framework/report_controls.h"

namespace kelm::reports {

class TpRbLine : public Line, public TpRbLocalizable {
 public:
  void Loaded();
  void Localize() override;
  // The side: while the interface is Arabic, the side it was loaded with.
  LinePosition GetPosition() const;
  void SetPosition(LinePosition side) { position = side, FHasBeenlocalized = false; }
  void SetLeft(Micrometres value) { left = value, FHasBeenlocalized = false; }

 private:
  LinePosition FEnglishPosition = LinePosition::Top;
};

// Mirroring only, for the controls that have nothing else to localize.
template <class Item>
class TpRbMirrored : public Item, public TpRbLocalizable {
 public:
  void Loaded() { FEnglishLeft = this->left, FHasBeenlocalized = false; }
  void Localize() override {
    if (FHasBeenlocalized || !FLocalized) return;
    if (ReportPrintsRightToLeft()) MirrorReportItem(*this);
    FHasBeenlocalized = true;
  }
  void SetLeft(Micrometres value) { this->left = value, FHasBeenlocalized = false; }
};

class TpRbShape : public TpRbMirrored<Shape> {};
class TpRbBarcode : public TpRbMirrored<BarcodeItem> {};
class TpRbMyCheckBox : public TpRbMirrored<CheckBox> {};
// The data-field check box: ticked by the row's value of its field.
class TpMyDBCheckBox : public TpRbMirrored<CheckBox> {};

// A mirrored region carries its items along, as a region moved by hand does:
// they then mirror inside it and keep their mirrored offsets.
class TpRbRegion : public TpRbMirrored<Region> {
 public:
  void Localize() override;
  void SetWidth(Micrometres value) { width = value, FHasBeenlocalized = false; }
};

// Sub-reports are neither mirrored nor translated: the report never asks.
class TpRbSubReport : public SubReport {
 public:
  void Loaded() { FEnglishLeft = left, FHasBeenlocalized = false; }
  bool Localized() const { return FLocalized; }
  void SetLocalized(bool on) { FLocalized = on; }

 private:
  bool FLocalized = true;
  bool FHasBeenlocalized = false;
  Micrometres FEnglishLeft = 0;
};

}  // namespace kelm::reports

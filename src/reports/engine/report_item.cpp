#include "reports/engine/report_item.h"

#include "reports/engine/band.h"

namespace kelm::reports {

ReportItem::~ReportItem() = default;

void ReportItem::SetRegion(Region* region) { region_ = region; }

Report* ReportItem::GetReport() const { return band_ ? &band_->GetReport() : nullptr; }

}  // namespace kelm::reports

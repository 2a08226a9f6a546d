#include "reports/engine/sub_report.h"

#include "reports/engine/report.h"

namespace kelm::reports {

SubReport::SubReport() : child_(std::make_unique<Report>()) {
  child_->owner_ = this;
  child_->AddBand(BandKind::Detail);
}

SubReport::~SubReport() = default;

}  // namespace kelm::reports

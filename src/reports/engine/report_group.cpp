#include "reports/engine/report_group.h"

namespace kelm::reports {

Group::Group(Report& report)
    : report_(&report),
      header_(std::make_unique<Band>(report, BandKind::GroupHeader, this)),
      footer_(std::make_unique<Band>(report, BandKind::GroupFooter, this)) {}

Group::~Group() = default;

}  // namespace kelm::reports

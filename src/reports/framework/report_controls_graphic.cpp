#include "reports/framework/report_controls_graphic.h"

#include "reports/framework/report_control_rules.h"

namespace kelm::reports {
namespace {

controls::LineSide SideOf(LinePosition position) {
  switch (position) {
    case LinePosition::Bottom: return controls::LineSide::Bottom;
    case LinePosition::Left: return controls::LineSide::Left;
    case LinePosition::Right: return controls::LineSide::Right;
    default: return controls::LineSide::Top;
  }
}

LinePosition PositionOf(controls::LineSide side) {
  switch (side) {
    case controls::LineSide::Bottom: return LinePosition::Bottom;
    case controls::LineSide::Left: return LinePosition::Left;
    case controls::LineSide::Right: return LinePosition::Right;
    default: return LinePosition::Top;
  }
}

}  // namespace

void TpRbLine::Loaded() {
  FEnglishLeft = left;
  FEnglishPosition = position;
  FHasBeenlocalized = false;
}

LinePosition TpRbLine::GetPosition() const { return ReportInArabicMode() ? FEnglishPosition : position; }

void TpRbLine::Localize() {
  if (FHasBeenlocalized || !FLocalized) return;
  if (ReportPrintsRightToLeft()) {
    position = PositionOf(controls::MirroredLineSide(SideOf(GetPosition())));
    MirrorReportItem(*this);
  }
  FHasBeenlocalized = true;
}

void TpRbRegion::Localize() {
  if (FHasBeenlocalized || !FLocalized) return;
  if (ReportPrintsRightToLeft()) {
    const Micrometres before = left;
    MirrorReportItem(*this);
    for (ReportItem* item : Items()) item->left += left - before;
  }
  FHasBeenlocalized = true;
}

}  // namespace kelm::reports

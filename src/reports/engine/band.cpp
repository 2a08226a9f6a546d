#include "reports/engine/band.h"

#include <algorithm>

#include "reports/engine/region.h"
#include "reports/engine/report.h"

namespace kelm::reports {

Band::Band(Report& report, BandKind kind, Group* group)
    : report_(&report), kind_(kind), group_(group) {}

Band::~Band() = default;

void Band::Adopt(std::unique_ptr<ReportItem> item) {
  item->band_ = this;
  items_.push_back(std::move(item));
}

std::unique_ptr<ReportItem> Band::TakeItem(ReportItem* item) {
  const auto it = std::find_if(items_.begin(), items_.end(),
                               [item](const auto& owned) { return owned.get() == item; });
  if (it == items_.end()) return nullptr;
  std::unique_ptr<ReportItem> taken = std::move(*it);
  items_.erase(it);
  for (const auto& other : items_) {
    if (other->GetRegion() == taken.get()) other->SetRegion(nullptr);
    if (other->shiftRelativeTo == taken.get()) other->shiftRelativeTo = nullptr;
  }
  taken->band_ = nullptr;
  taken->SetRegion(nullptr);
  return taken;
}

void Band::RemoveItem(ReportItem* item) { TakeItem(item); }

ReportItem* Band::FindItem(const std::string& itemName) const {
  for (const auto& item : items_) {
    if (item->name == itemName) return item.get();
  }
  return nullptr;
}

void Band::Fire(BandEvent event) {
  switch (event) {
    case BandEvent::BeforePrint: if (beforePrint) beforePrint(*this); break;
    case BandEvent::BeforeGenerate: if (beforeGenerate) beforeGenerate(*this); break;
    case BandEvent::AfterGenerate: if (afterGenerate) afterGenerate(*this); break;
    case BandEvent::AfterPrint: if (afterPrint) afterPrint(*this); break;
  }
  report_->NotifyBandListeners(*this, event);
}

}  // namespace kelm::reports

#include "reports/engine/report.h"

#include <algorithm>

#include "reports/engine/report_generator.h"
#include "reports/engine/sub_report.h"

namespace kelm::reports {

Report::Report() = default;
Report::~Report() = default;

Micrometres Report::PageWidth() const {
  return orientation == Orientation::Landscape ? paperHeight : paperWidth;
}

Micrometres Report::PageHeight() const {
  return orientation == Orientation::Landscape ? paperWidth : paperHeight;
}

Band& Report::AddBand(BandKind kind) {
  auto& band = bands_[kind];
  if (!band) band = std::make_unique<Band>(*this, kind);
  return *band;
}

Band* Report::FindBand(BandKind kind) const {
  const auto it = bands_.find(kind);
  return it == bands_.end() ? nullptr : it->second.get();
}

void Report::RemoveBand(BandKind kind) { bands_.erase(kind); }

Group& Report::AddGroup() {
  groups_.push_back(std::make_unique<Group>(*this));
  return *groups_.back();
}

void Report::RemoveGroup(Group* group) {
  std::erase_if(groups_, [group](const auto& owned) { return owned.get() == group; });
}

std::vector<Band*> Report::Bands() const {
  std::vector<Band*> bands;
  for (BandKind kind : {BandKind::PageStyle, BandKind::Header, BandKind::Title}) {
    if (Band* band = FindBand(kind)) bands.push_back(band);
  }
  for (const auto& group : groups_) bands.push_back(&group->Header());
  if (Band* band = Detail()) bands.push_back(band);
  for (auto it = groups_.rbegin(); it != groups_.rend(); ++it) bands.push_back(&(*it)->Footer());
  for (BandKind kind : {BandKind::Summary, BandKind::Footer}) {
    if (Band* band = FindBand(kind)) bands.push_back(band);
  }
  return bands;
}

std::vector<ReportItem*> Report::Items() const {
  std::vector<ReportItem*> items;
  for (Band* band : Bands()) {
    for (const auto& item : band->Items()) items.push_back(item.get());
  }
  return items;
}

ReportItem* Report::FindItem(const std::string& itemName) const {
  for (ReportItem* item : Items()) {
    if (item->name == itemName) return item;
  }
  return nullptr;
}

Report& Report::MainReport() {
  Report* report = this;
  while (report->owner_ && report->owner_->GetReport()) report = report->owner_->GetReport();
  return *report;
}

int Report::SubscribeBandEvents(BandListener listener) {
  const int id = nextListener_++;
  listeners_[id] = std::move(listener);
  return id;
}

void Report::UnsubscribeBandEvents(int id) { listeners_.erase(id); }

void Report::NotifyBandListeners(Band& band, BandEvent event) {
  // Listeners of the main report hear the bands of its sub-reports too.
  // A listener may unsubscribe while it hears: call copies.
  Report& main = MainReport();
  std::vector<BandListener> listeners;
  for (const auto& [id, listener] : main.listeners_) listeners.push_back(listener);
  if (&main != this) {
    for (const auto& [id, listener] : listeners_) listeners.push_back(listener);
  }
  for (const BandListener& listener : listeners) listener(band, event);
}

bool Report::Generate(ReportDevice& device, std::string& error) {
  ReportGenerator generator(*this);
  return generator.Generate(device, error);
}

}  // namespace kelm::reports

#include "accounting/events_after_commit.h"

#include "data/table_system.h"

namespace kelm {

EventsAfterCommit::EventsAfterCommit(TableSystem& system) : system_(system), inner_(system.Services()) {
  system_.SetServices(*this);
}

EventsAfterCommit::~EventsAfterCommit() { system_.SetServices(inner_); }

void EventsAfterCommit::Committed() {
  system_.SetServices(inner_);
  for (const Held& e : held_) inner_.LogEvent(e.code, e.kind, e.companyRelated, e.text);
  held_.clear();
}

void EventsAfterCommit::LogEvent(std::string_view code, int kind, bool companyRelated, std::string_view text) {
  held_.push_back({std::string(code), kind, companyRelated, std::string(text)});
}

}  // namespace kelm

#include "reports/engine/data_pipeline.h"

#include <algorithm>

namespace kelm::reports {

void MemoryPipeline::AddRow(std::vector<ReportValue> values) {
  values.resize(fields_.size());
  rows_.push_back(std::move(values));
}

ReportValue MemoryPipeline::Value(const std::string& field) const {
  if (Eof()) return {};
  const auto it = std::find(fields_.begin(), fields_.end(), field);
  if (it == fields_.end()) return {};
  return rows_[static_cast<std::size_t>(index_)][static_cast<std::size_t>(it - fields_.begin())];
}

ReportValue JitPipeline::Value(const std::string& field) const {
  if (Eof() || !onGetFieldValue_) return {};
  return onGetFieldValue_(index_, field);
}

}  // namespace kelm::reports

#pragma once
// A sub-report: a report of its own, over its own rows, printed within a
// band of its parent. Its bands follow the parent band's items from the
// sub-report's top, flowing over pages like the parent's own bands.
#include <memory>

#include "reports/engine/report_item.h"

namespace kelm::reports {

class SubReport : public ReportItem {
 public:
  SubReport();
  ~SubReport() override;
  ItemKind Kind() const override { return ItemKind::SubReport; }
  void Generate(GenerationContext&, Micrometres top, ItemOutput& out) override {
    out.top = top;
    out.height = 0;
  }
  Report& Child() { return *child_; }
  const Report& Child() const { return *child_; }

 private:
  std::unique_ptr<Report> child_;
};

}  // namespace kelm::reports

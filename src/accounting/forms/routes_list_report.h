#pragma once
// The list of routes: each route's code and name within the scope of routes
// and customer categories, and either the number of terminal routes or,
// when asked, the customers of each route in visiting order.
#include "reports/engine/data_pipeline.h"
#include "reports/framework/rb_report_form.h"

class QCheckBox;

namespace kelm::reports {
class Band;
class Memo;
class ReportItem;
}

namespace kelm {

class TReportRoutesList : public reports::TpRBreportForm {
  Q_OBJECT
 public:
  explicit TReportRoutesList(QWidget* parent = nullptr);
  ~TReportRoutesList() override;

  void ButtonGoClick() override;

  QCheckBox* ChkPrintAuxiliaries = nullptr;

 protected:
  void FormCreate() override;
  bool PrepareData() override;

 private:
  reports::MemoryPipeline rows_;
  reports::Memo* scopeHeader_ = nullptr;
  reports::Band* summary_ = nullptr;
  reports::ReportItem* customers_ = nullptr;
  int terminalRoutes_ = 0;
};

}  // namespace kelm

#pragma once
// The salesmen and routes: route by route from one route code to another,
// the customers visited with the route's salesman and weekdays, each
// customer's balance per currency (optionally its address and last invoice
// date), the number of customers and the totals per currency of each route.
#include "reports/engine/data_pipeline.h"
#include "reports/framework/rb_report_form.h"

class QCheckBox;

namespace kelm::reports {
class Band;
class Memo;
class ReportItem;
}

namespace kelm {

class TGetCodeSelect;
class TpCustomTable;
class TpDataSource;

class TReportRoutes : public reports::TpRBreportForm {
  Q_OBJECT
 public:
  explicit TReportRoutes(QWidget* parent = nullptr);
  ~TReportRoutes() override;

  void ButtonGoClick() override;

  TGetCodeSelect* SelFromRoute = nullptr;
  TGetCodeSelect* SelToRoute = nullptr;
  QCheckBox* ChkPrintAddress = nullptr;
  QCheckBox* ChkPrintLastInvoice = nullptr;

 protected:
  void FormCreate() override;
  bool PrepareData() override;

 private:
  void BuildLayout();

  std::unique_ptr<TpCustomTable> fromRoutes_, toRoutes_;
  std::unique_ptr<TpDataSource> fromSource_, toSource_;
  reports::MemoryPipeline rows_;
  reports::Memo* scopeHeader_ = nullptr;
  reports::Memo* clientCount_ = nullptr;
  reports::Memo* routeCount_ = nullptr;
  reports::ReportItem* lastInvoice_ = nullptr;
  reports::ReportItem* lastInvoiceTitle_ = nullptr;
  reports::ReportItem* address_ = nullptr;
  int routes_ = 0;
};

}  // namespace kelm

#pragma once
// The taxation groups report ("Taxation Group List"): the company's groups
// within the chosen scope, in code order, with their VAT and customs rates,
// customs code and date, and their count. The accounting and the stock menus
// launch it, each with its own kind.
#include "reports/engine/data_pipeline.h"
#include "reports/engine/text_items.h"
#include "reports/framework/rb_report_form.h"

namespace kelm {

enum TReporTaxGroupType { rtgAccounting, rtgStock };

class TReportTaxGroups : public reports::TpRBreportForm {
  Q_OBJECT
 public:
  explicit TReportTaxGroups(QWidget* parent = nullptr);

  // Stores the kind, then opens the report modally; the title comes from the menu item.
  static int LaunchTaxGroupsReport(QWidget* owner, QObject* titleComponent, TReporTaxGroupType kind);
  static TReporTaxGroupType LaunchedKind() { return launchedKind_; }
  // Reads the groups, then prints them.
  void ButtonGoClick() override;

 protected:
  // Reads the groups of the scope; an empty list prints nothing.
  bool PrepareData() override;

 private:
  void BuildLayout();

  static TReporTaxGroupType launchedKind_;
  TReporTaxGroupType kind_;
  bool showVat_ = true;
  bool showCustoms_ = true;
  reports::MemoryPipeline rows_;
  reports::Label* count_ = nullptr;
};

}  // namespace kelm

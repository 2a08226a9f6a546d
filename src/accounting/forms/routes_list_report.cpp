#include "accounting/forms/routes_list_report.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "accounting/masters/route_report_rows.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "foundation/amount_text.h"
#include "foundation/multi_language.h"
#include "reports/engine/band.h"
#include "reports/engine/text_items.h"
#include "reports/framework/rb_report.h"
#include "reports/framework/scoping_controls.h"
#include "ui/control_support.h"
#include "ui/yes_no.h"

namespace kelm {

using namespace reports;

namespace {
constexpr Micrometres kMm = 1000;

template <class T>
T* Placed(Band& band, Micrometres left, Micrometres width, Micrometres height = 5 * kMm) {
  T* item = band.Create<T>();
  item->left = left, item->width = width, item->height = height;
  return item;
}
}  // namespace

TReportRoutesList::TReportRoutesList(QWidget* parent) : TpRBreportForm(parent) {
  setObjectName("ReportRoutesList");
  setWindowTitle(TranslatedCaption(this, "List of Routes"));
  PcMain->show();
  auto* column = new QVBoxLayout(TpMainPage);
  ChkPrintAuxiliaries = new QCheckBox(TpMainPage);
  ChkPrintAuxiliaries->setObjectName("ChkPrintAuxiliaries");
  ChkPrintAuxiliaries->setText(TranslatedCaption(ChkPrintAuxiliaries, "print auxiliaries belonging to each route"));
  column->addWidget(ChkPrintAuxiliaries);
  column->addStretch(1);

  rows_.SetFields({"code", "name", "customers"});
  TpRBreport& report = CreateReport<TpRBreport>();
  report.pipeline = &rows_;
  Band& header = report.AddBand(BandKind::Header);
  header.height = 12 * kMm;
  scopeHeader_ = Placed<Memo>(header, 0, 180 * kMm);
  scopeHeader_->stretch = true;
  scopeHeader_->font.pointSize = 8;
  header.beforeGenerate = [this](Band&) {
    std::vector<std::string> lines;
    ScopingControls().Scoping().GetScopeHeaderInfo(lines);
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    scopeHeader_->text = text;
  };
  auto* code = Placed<Label>(header, 0, 40 * kMm);
  code->top = 6 * kMm, code->caption = "Code", code->font.bold = true;
  auto* name = Placed<Label>(header, 45 * kMm, 120 * kMm);
  name->top = 6 * kMm, name->caption = "Name", name->font.bold = true;
  code->shiftRelativeTo = name->shiftRelativeTo = scopeHeader_;

  Band& detail = report.AddBand(BandKind::Detail);
  detail.height = 6 * kMm;
  auto* routeCode = Placed<DataText>(detail, 0, 40 * kMm);
  routeCode->dataField = "code";
  auto* routeName = Placed<DataText>(detail, 45 * kMm, 120 * kMm);
  routeName->dataField = "name";
  auto* customers = Placed<DataMemo>(detail, 10 * kMm, 170 * kMm);
  customers->top = 6 * kMm;
  customers->dataField = "customers";
  customers->stretch = true;
  customers->font.pointSize = 9;
  customers_ = customers;
  detail.beforeGenerate = [this, routeCode, routeName](Band& band) {
    const bool withCustomers = ChkPrintAuxiliaries->isChecked();
    routeCode->font.bold = routeName->font.bold = withCustomers;
    routeCode->transparent = routeName->transparent = !withCustomers;
    routeCode->background = routeName->background = ReportColour{0xFFE0E0E0u};
    customers_->visible = withCustomers;
    band.height = withCustomers ? 12 * kMm : 6 * kMm;
  };

  Band& summary = report.AddBand(BandKind::Summary);
  summary.height = 7 * kMm;
  auto* count = Placed<Label>(summary, 0, 40 * kMm);
  count->top = 1 * kMm, count->caption = "Number of Routes:";
  auto* number = Placed<Memo>(summary, 45 * kMm, 30 * kMm);
  number->top = 1 * kMm;
  number->onPrint = [this](ReportItem& item) {
    static_cast<Memo&>(item).text = StrNumber(terminalRoutes_);
  };
  summary_ = &summary;
}

TReportRoutesList::~TReportRoutesList() = default;

void TReportRoutesList::FormCreate() {
  FScopingTables = {stbAuxCategory, stbRoutes};
  TpRBreportForm::FormCreate();
}

void TReportRoutesList::ButtonGoClick() {
  if (!CheckFormControlValues() || !PrepareData()) return;
  TpRBreportForm::ButtonGoClick();
}

bool TReportRoutesList::PrepareData() {
  if (!TpRBreportForm::PrepareData()) return false;
  TKELMsystem& system = *KELMsystem();
  const CompanyContext& company = *system.CurrentCompany();
  const TReportScoping& scoping = ScopingControls().Scoping();
  SqlFragment scope = scoping.GetScopeCondition(stbRoutes, "Route", "Code");
  scope.Append(" ").Append(scoping.GetScopeCondition(stbAuxCategory, "Aux", "Category"));
  const std::vector<TRouteListRow> routes = RouteListRows(system.Tables(), company, scope);
  if (routes.empty()) {
    WarningMsg(XFormat("Report turned out to be empty"));
    return false;
  }
  const bool withCustomers = ChkPrintAuxiliaries->isChecked();
  rows_.Clear();
  terminalRoutes_ = 0;
  for (const TRouteListRow& route : routes) {
    std::string customers;
    if (!route.father) {
      ++terminalRoutes_;
      if (withCustomers) {
        for (const auto& [code, name] : RouteCustomers(system.Tables(), company, route.code))
          customers += (customers.empty() ? "" : "\n") + code + "    " + name;
        if (customers.empty()) customers = XFormat("No auxiliaries belonging to this route");
      }
    }
    rows_.AddRow({route.code, route.name, customers});
  }
  summary_->visible = !withCustomers;
  return true;
}

}  // namespace kelm
